/*
 * Checks the typed result of an exacta, trifecta or superfecta and then settles its tickets on the
 * server. Preparation turns the panel's texts into an ExoticaCarrera or stops at the first
 * refusal; processing takes that structure, locks the race and repeats the checks on its rows,
 * since they may have changed in between. It then stores the dividend, marks the winning
 * combinations and updates the tickets from those marks, in that order and in one transaction. Two
 * fixed tables, one of places and one of games, steer both stages, so the three games share the
 * same code.
 */
#include "results/DividendosExoticos.h"

#include "tickets/Boletos.h"
#include "tickets/CambioBoleto.h"
#include "tickets/Sellos.h"
#include "sales_exotic/Exoticas.h"

#include <QStringList>

#include <algorithm>

namespace {

namespace T = TextosResultados;

// A place of the finishing order: its horse box, its dead-heat box and the
// columns of carreras that hold them.
struct Lugar {
    // Positions in the panel's array of boxes, where box 0 is the race number.
    int casilla, empate;
    const char* llegada;
    const char* llegadaEmpate;
};
// Indexed by place less one. The loops over a game run to its posiciones, which must not pass the
// four entries here or the four of caballos and empates.
constexpr std::array<Lugar, 4> kLugares = {{
    {1, 11, "llegada1a", "llegada1b"},
    {5, 15, "llegada2a", "llegada2b"},
    {8, 18, "llegada3a", "llegada3b"},
    {10, 20, "llegada4a", "llegada4b"},
}};
// Places 1 to 3 are stored by the win/place/show results; the fourth is
// written by the superfecta.
constexpr int kLugaresGuardados = 3;

// The three games. With the sale's game table (positions, game code,
// combination table), the only source of the names the processing writes.
struct DefExotica {
    // The function is kept, not its result, so the sale's table is asked at each use.
    const exoticas::Juego& (*juego)();
    const char* dividendo;  // column of carreras
    const char* tope;       // column of hipodromos_reglas
    const char* nombre;     // as the messages spell it
};
// The order must follow the values of JuegoExotico, because def() uses them as the index.
const std::array<DefExotica, NumJuegosExoticos> kExoticas = {{
    {&exoticas::Exacta, "div_exacta", "exacta", "EXACTA"},
    {&exoticas::Trifecta, "div_trifecta", "trifecta", "TRIFECTA"},
    {&exoticas::Superfecta, "div_superfecta", "superfecta", "SUPERFECTA"},
}};

const DefExotica& def(JuegoExotico j) { return kExoticas[static_cast<int>(j)]; }
QString nombreSQL(const char* n) { return QString::fromLatin1(n); }

// Placeholders are bound by position, so values must be appended in the order in which their parts
// stand in the statement.
void agregar(db::Params& a, const db::Params& b) { a.insert(a.end(), b.begin(), b.end()); }

// The race's rows as the checks need them.
struct CarreraExoticaLeida {
    std::vector<CaballoResultado> caballos;
    bool conResultados = true;  // every row has its win dividend stored
    bool procesada = false;     // a row has the game's dividend above 0
    // First index the place, second 0 for the horse and 1 for its dead heat.
    std::array<std::array<int, 2>, kLugaresGuardados> llegadas{};
};

// With bloquear the rows are read FOR UPDATE, which holds them only as long as the caller's
// transaction lasts; without it this is a plain read.
CarreraExoticaLeida leerCarrera(const db::ConnectionPtr& conexion, JuegoExotico j, const CarreraAdmin& c,
                                bool bloquear)
{
    QStringList columnas;
    for (int k = 0; k < kLugaresGuardados; ++k)
        columnas << nombreSQL(kLugares[k].llegada) << nombreSQL(kLugares[k].llegadaEmpate);
    const db::RecordsetPtr rs = conexion->query(
        QStringLiteral("SELECT nu_caballo, retirado, div_win1a > 0 AS con_resultados, %1 > 0 AS procesada, %2 "
                       "FROM carreras WHERE ")
                .arg(nombreSQL(def(j).dividendo), columnas.join(QStringLiteral(", "))) +
            CondicionCarrera + (bloquear ? QStringLiteral(" FOR UPDATE") : QString()),
        ValoresCarrera(c));
    CarreraExoticaLeida l;
    // A race without rows starts as having no results; otherwise the loop below would leave it
    // true with nothing read.
    l.conResultados = !rs->eof();
    for (bool primera = true; !rs->eof(); rs->moveNext(), primera = false) {
        l.caballos.push_back({rs->field(QStringLiteral("nu_caballo")).toInt(),
                              rs->field(QStringLiteral("retirado")).toInt() == Codigo(EstadoRetiro::Retirado)});
        if (rs->field(QStringLiteral("con_resultados")).toInt() == 0)
            l.conResultados = false;
        if (rs->field(QStringLiteral("procesada")).toInt() != 0)
            l.procesada = true;
        // The finishing order is taken from the first row alone, which relies on each row of the
        // race repeating it.
        if (primera)
            for (int k = 0; k < kLugaresGuardados; ++k)
                l.llegadas[k] = {rs->field(nombreSQL(kLugares[k].llegada)).toInt(),
                                 rs->field(nombreSQL(kLugares[k].llegadaEmpate)).toInt()};
    }
    return l;
}

// The horses typed in the game's boxes.
std::vector<int> tipeados(const ExoticaCarrera& r)
{
    // Horse and dead heat alternate, with 0 for an empty dead heat. In a game of two places, 4
    // first and 7 with 9 second give 4, 0, 7, 9.
    std::vector<int> v;
    const int P = def(r.juego).juego().posiciones;
    for (int k = 0; k < P; ++k) {
        v.push_back(r.caballos[k]);
        v.push_back(r.empates[k]);
    }
    return v;
}

// The checks against the race's rows: the horses run, the win/place/show
// results are stored, and the game's places 1 to 3 are the stored order.
std::optional<Rechazo> comprobarCarrera(const ExoticaCarrera& r, const CarreraExoticaLeida& l)
{
    if (auto x = ValidarCaballos(tipeados(r), l.caballos))
        return x;
    if (!l.conResultados)
        return Rechazo{T::SinResultadosWPS};
    // The fourth place is left out because the win/place/show results do not store it; the
    // superfecta writes it itself.
    const int P = std::min(def(r.juego).juego().posiciones, kLugaresGuardados);
    // Horse and dead heat are compared each in its own box, so a stored 4 with 9 is not matched by
    // a typed 9 with 4.
    for (int k = 0; k < P; ++k)
        if (l.llegadas[k][0] != r.caballos[k] || l.llegadas[k][1] != r.empates[k])
            return Rechazo{T::OrdenNoCoincide};
    return std::nullopt;
}

}  // namespace

QString TextosResultados::DividendoPorUnidadNoValido(const QString& dividendo, const QString& base, bool muyGrande)
{
    // The three texts go in with one arg call, so a "%1" typed in a box is not taken for a marker.
    const QString cabeza = QStringLiteral("%1 \"%2\" CON BASE %3 ").arg(ElDividendo, dividendo.trimmed(), base.trimmed());
    if (muyGrande)
        return cabeza + QStringLiteral("ES DEMASIADO GRANDE: A LO SUMO 10 CIFRAS ANTES DE LA COMA POR UNIDAD");
    return cabeza + QStringLiteral("TIENE MÁS DE 4 DECIMALES POR UNIDAD");
}

std::optional<Rechazo> LeerDividendoConBase(const QString& dividendo, const QString& base, Dividendo& d)
{
    // The base decides how the dividend reads.
    const LecturaBase b = LeerBaseDividendo(base);
    // With a base that is not valid the dividend is read on base 1, just to learn whether it is 0
    // or negative, as that refusal comes before the base's: "0" with base 3 is refused for the
    // dividend.
    const LecturaDividendoExotico div =
        LeerDividendoExotico(dividendo, b.estado == LecturaBase::Estado::Valida ? b.base : BaseDividendo{});
    if (div.estado == LecturaDividendoExotico::Estado::NoPositivo)
        return Rechazo{T::DividendoNoPositivo};
    if (b.estado != LecturaBase::Estado::Valida)
        return Rechazo{b.estado == LecturaBase::Estado::Cero ? MensajeFactorCero : MensajeFactorNoAdmitido};
    // Asked after the base, because whether a number fits depends on it. A valid reading here
    // means a number whose value per unit the column cannot hold; otherwise the text itself is at
    // fault.
    if (div.estado == LecturaDividendoExotico::Estado::NoValido)
        return Rechazo{div.lectura.valido() ? T::DividendoPorUnidadNoValido(dividendo, base, div.muyGrande)
                                            : MotivoNumero(div.lectura, T::ElDividendo)};
    // d is written on success alone; after a refusal it keeps what the caller had in it.
    d = div.porUnidad;
    return std::nullopt;
}

const exoticas::Juego& JuegoDeExotica(JuegoExotico j) { return def(j).juego(); }
QString ColumnaDividendoExotica(JuegoExotico j) { return nombreSQL(def(j).dividendo); }
QString NombreExotica(JuegoExotico j) { return nombreSQL(def(j).nombre); }

QString TextoCaballoExotica(JuegoExotico j)
{
    return QStringLiteral("DEBE COLOCAR UN Nº CABALLO VALIDO PARA LA %1").arg(QString::fromLatin1(def(j).nombre));
}

QString ConfirmacionExotica(JuegoExotico j)
{
    return QStringLiteral("%1 PROCESADA CON EXITO").arg(QString::fromLatin1(def(j).nombre));
}

QString NombreExoticaConArticulo(JuegoExotico j) { return QStringLiteral("LA ") + QString::fromLatin1(def(j).nombre); }

PreparacionExotica PrepararExotica(const db::ConnectionPtr& conexion, const EntradaExotica& e,
                                   const std::vector<CentroHipico>& centros)
{
    // On a refusal the structure goes back half filled, so the caller must look at rechazo before
    // using exotica.
    PreparacionExotica p;
    ExoticaCarrera& r = p.exotica;
    r.juego = e.juego;
    const DefExotica& d = def(e.juego);
    const int P = d.juego().posiciones;

    if (auto x = LeerDividendoConBase(e.dividendo, e.base, r.dividendo)) {
        p.rechazo = x;
        return p;
    }

    // Racetrack and its class's cap.
    const HipodromoResultado h = LeerHipodromoResultado(conexion, e.hipodromo, {d.tope});
    if (!h.id_hipodromo) {
        p.rechazo = Rechazo{T::SinHipodromo};
        return p;
    }
    if (!h.conTopes) {
        p.rechazo = Rechazo{T::SinTopes};
        return p;
    }
    // One cap column was asked for, the game's own, so it is the first of topes.
    r.tope = h.topes[0];

    // Race and the game's boxes.
    r.carrera = {0, h.fecha, *h.id_hipodromo};
    if (auto x = LeerNumeroCasilla(e.casillas[0], T::SinCarrera, T::ElNumeroCarrera, r.carrera.carrera)) {
        p.rechazo = x;
        return p;
    }
    // This also stops 0, the number the race carries until its box gives another.
    if (r.carrera.carrera <= 0) {
        p.rechazo = Rechazo{T::SinCarrera};
        return p;
    }
    std::vector<int> vistos;
    for (int k = 0; k < P; ++k) {
        // A horse box holds a whole horse number or nothing.
        for (const auto& [casilla, caballo] : {std::pair{kLugares[k].casilla, &r.caballos[k]},
                                               std::pair{kLugares[k].empate, &r.empates[k]}})
            if (auto x = LeerNumeroCasilla(e.casillas[casilla], TextoCaballoExotica(e.juego), T::ElCaballo, *caballo)) {
                p.rechazo = x;
                return p;
            }
        // Each place of the game needs a horse; a dead-heat box may stay at 0. Boxes of later
        // places are not read and their entries remain 0.
        if (r.caballos[k] <= 0) {
            p.rechazo = Rechazo{TextoCaballoExotica(e.juego)};
            return p;
        }
    }
    for (int n : tipeados(r)) {
        // Empty dead heats are all 0 and would otherwise count as one horse in two places: 4, 0,
        // 7, 0 has no repeated horse.
        if (n == 0)
            continue;
        if (std::find(vistos.begin(), vistos.end(), n) != vistos.end()) {
            p.rechazo = Rechazo{T::DosPuestos(n)};
            return p;
        }
        vistos.push_back(n);
    }
    if (auto x = BuscarCentro(e.hipico, centros, r.id_ch)) {
        p.rechazo = x;
        return p;
    }

    // Read without a lock, so the answer can be out of date by the time the user confirms.
    const CarreraExoticaLeida l = leerCarrera(conexion, e.juego, r.carrera, false);
    if (auto x = comprobarCarrera(r, l)) {
        p.rechazo = x;
        return p;
    }
    // Not a refusal: a dividend above 0 is already stored, and processing again replaces it.
    p.procesada = l.procesada;
    return p;
}

namespace {
// Declared here because ProcesarExotica, outside the unnamed namespace, calls it before its
// definition.
ProcesadoExotica procesarMarcada(const db::ConnectionPtr& conexion, const ExoticaCarrera& r, const QString& marca);
}  // namespace

ProcesadoExotica ProcesarExotica(const db::ConnectionPtr& conexion, const ExoticaCarrera& r)
{
    return ProcesarConMarca<ProcesadoExotica>(
        conexion, [&](const QString& marca) { return procesarMarcada(conexion, r, marca); });
}

namespace {
// Does the writing for one press, under the mark given to it. A refusal returns before the first
// write, with 0 tickets.
ProcesadoExotica procesarMarcada(const db::ConnectionPtr& conexion, const ExoticaCarrera& r, const QString& marca)
{
    const DefExotica& d = def(r.juego);
    const exoticas::Juego& juego = d.juego();
    const int P = juego.posiciones;
    const QString tabla = QString::fromUtf8(juego.tabla);

    db::Transaction tx(conexion);
    // The race's rows locked to the end: a sale, a scratch or another
    // processing of this race waits, and every ticket is already there.
    if (auto x = comprobarCarrera(r, leerCarrera(conexion, r.juego, r.carrera, true)))
        return {x, 0};
    // Written after the checks and inside the transaction, so the mark is stored if and only if
    // the results are.
    DejarMarcaEscritura(conexion, marca);

    // The centres that sold tickets of the game in the race.
    QString condicionBoletos = QStringLiteral("t.carrera=? AND t.fecha=? AND t.id_hipodromo=? AND t.id_juego=?");
    db::Params valoresBoletos = ValoresCarrera(r.carrera);
    valoresBoletos.push_back(juego.id_juego);
    // Without a centre the condition takes in the tickets of every centre. The same text and
    // values serve the list of centres and, later, the choice of tickets.
    if (r.id_ch) {
        condicionBoletos += QStringLiteral(" AND t.id_ch=?");
        valoresBoletos.push_back(*r.id_ch);
    }
    std::vector<qlonglong> centros;
    for (db::RecordsetPtr rs =
             conexion->query(QStringLiteral("SELECT DISTINCT t.id_ch FROM ma_exoticas t WHERE ") + condicionBoletos,
                             valoresBoletos);
         !rs->eof(); rs->moveNext())
        centros.push_back(rs->field(QStringLiteral("id_ch")).toLongLong());

    // The dividend per unit; the superfecta also stores the fourth place.
    {
        QStringList asignaciones = {nombreSQL(d.dividendo) + QStringLiteral("=?")};
        db::Params valores = {r.dividendo.param()};
        // Starts at the fourth place, so it adds columns just for a game with more than three
        // positions.
        for (int k = kLugaresGuardados; k < P; ++k) {
            asignaciones << nombreSQL(kLugares[k].llegada) + QStringLiteral("=?")
                         << nombreSQL(kLugares[k].llegadaEmpate) + QStringLiteral("=?");
            valores.push_back(r.caballos[k]);
            valores.push_back(r.empates[k]);
        }
        agregar(valores, ValoresCarrera(r.carrera));
        // No centre in the condition: the dividend belongs to the race, even when the tickets of
        // one centre alone are processed.
        conexion->execute(QStringLiteral("UPDATE carreras SET ") + asignaciones.join(QLatin1Char(',')) +
                              QStringLiteral(" WHERE ") + CondicionCarrera,
                          valores);
    }

    // ver on the race's combination rows (of the centre): the winners
    // marked, every other row cleared.
    {
        QStringList gana;
        db::Params valores;
        // A position wins with the horse or its dead heat. With 4 first and 7 and 9 tied second,
        // c1 IN (4, 0) and c2 IN (7, 9) make both 4-7 and 4-9 winners.
        for (int k = 0; k < P; ++k) {
            gana << QStringLiteral("d.c%1 IN (?, ?)").arg(k + 1);
            valores.push_back(r.caballos[k]);
            valores.push_back(r.empates[k]);
        }
        // Must come before the tickets are changed, because their winning counts are taken from
        // ver.
        MarcarVer(conexion, tabla, gana, valores, CondicionCarrera, ValoresCarrera(r.carrera), r.id_ch);
    }

    // With no ticket sold, the dividend and the marks are still committed.
    if (centros.empty()) {
        tx.commit();
        return {std::nullopt, 0};
    }

    // Every ticket of the race and game (of the centre) in status 0 or 1,
    // from its counts of winning and scratched rows.
    QStringList retirada;
    for (int k = 1; k <= P; ++k)
        retirada << QStringLiteral("d.ret%1 <> 0").arg(k);
    // The parentheses matter: the count of winners puts NOT before the whole condition, not before
    // its first term.
    const QString conRetiro = QStringLiteral("(") + retirada.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    // The values in the order of the text: the mark, the race, the seal
    // rows, the cap and the dividend.
    SeleccionBoletos s;
    s.valoresUnion = {static_cast<int>(MarcaVer::Ganadora)};
    agregar(s.valoresUnion, ValoresCarrera(r.carrera));
    // Adds the values of its own placeholders to valoresUnion, so it has to run after the race's
    // values and before the cap and the dividend.
    const QString sellos = SellosCarreraCentros(centros, r.carrera.carrera, s.valoresUnion);
    s.valoresUnion.push_back(r.tope.param());
    s.valoresUnion.push_back(r.dividendo.param());
    // A marked row with a scratched horse counts as scratched, not as winning, so no row is both
    // paid and refunded. MAX takes the ticket's aptas and monto, which relies on its rows
    // repeating them. The LEFT JOIN keeps a ticket without combination rows, which then falls to
    // the neither case. The one-row k lets the formulas use the cap and the dividend many times
    // while each is bound once.
    s.union_ = QStringLiteral("LEFT JOIN (SELECT d.nu_boleto, SUM(d.ver = ? AND NOT %2) AS ganadoras, "
                              "SUM(%2) AS retiradas, MAX(d.aptas) AS aptas, MAX(d.monto) AS monto "
                              "FROM %1 d WHERE d.carrera=? AND d.fecha=? AND d.id_hipodromo=? "
                              "GROUP BY d.nu_boleto) c ON c.nu_boleto = t.nu_boleto "
                              "JOIN (%3) s ON s.id_ch = t.id_ch "
                              "JOIN (SELECT %4 AS tope, %5 AS dividendo) k")
                   .arg(tabla, conRetiro, sellos, MontoSQL, DividendoSQL);
    s.condicion = condicionBoletos;
    s.valores = valoresBoletos;

    const QString ganador = QStringLiteral("c.ganadoras > 0");
    const QString reembolsado = QStringLiteral("c.retiradas > 0");
    // One winning row, monto 12.00, dividend 3.2250 and aptas 6 give 38.70 / 6 = 6.45.
    const QString premio = CentimosSQL(QStringLiteral("c.ganadoras * c.monto * k.dividendo"), QStringLiteral("c.aptas"));
    // Two scratched rows of that ticket give 24.00 / 6 = 4.00; with none the formula gives 0.
    const QString reembolso = CentimosSQL(QStringLiteral("c.retiradas * c.monto"), QStringLiteral("c.aptas"));
    // The winner's case comes first, so a ticket with both kinds of rows gets prize and refund.
    // With 6.45, 4.00 and a cap of 5.00 it is 5.00 + 4.00 = 9.00; with a cap of 0 it is 10.45.
    const QString cobrado = QStringLiteral("CASE WHEN %1 THEN IF(k.tope > 0, LEAST(%3, k.tope), %3) + %4 "
                                           "WHEN %2 THEN %4 ELSE 0 END")
                                .arg(ganador, reembolsado, premio, reembolso);
    const QByteArray sinSello = QByteArrayLiteral("0");
    // A refund an earlier processing made is this processing's to redo
    // (the order may have changed); a scratch's refund is never taken.
    s.condicion += QStringLiteral(" AND (t.estatus <> ? OR t.reembolso_resultado = ?)");
    s.valores.push_back(Codigo(EstadoBoleto::ReembolsoPorPagar));
    s.valores.push_back(static_cast<int>(OrigenReembolso::Resultado));
    // Paid states are not among the three listed, so those tickets stay as they are. cobrado
    // carries no values of its own because cap and dividend come from k. The llave3 expression has
    // SelloSQL in both branches, so two seals are bound: first the dividend's, then "0" for
    // tickets that do not win. llave6 keeps its old value when there is neither prize nor refund.
    // A winner with scratched rows does not get the Resultado mark, which is for pure refunds.
    const qlonglong n = CambiarBoletos(
        conexion, PrefijoBoleto::Exoticas, s,
        {EstadoBoleto::Vendido, EstadoBoleto::GanadorPorPagar, EstadoBoleto::ReembolsoPorPagar},
        CambioBoleto()
            .estatusSegun({{ganador, EstadoBoleto::GanadorPorPagar}, {reembolsado, EstadoBoleto::ReembolsoPorPagar}},
                          EstadoBoleto::Vendido)
            .cobradoCalculado(cobrado, {})
            .selloCalculado(SelloResultado::Llave3, QStringLiteral("IF(%1, %2, %2)").arg(ganador, SelloSQL),
                            {ParamSello(SelloDividendo(r.dividendo.texto())), ParamSello(sinSello)})
            .sello(SelloResultado::Llave4, sinSello)
            .selloCalculado(SelloResultado::Llave6,
                            QStringLiteral("IF(%1 OR %2, s.sello, t.llave6)").arg(ganador, reembolsado), {})
            .reembolsoResultado(QStringLiteral("IF(NOT (%1) AND %2, ?, ?)").arg(ganador, reembolsado),
                                {static_cast<int>(OrigenReembolso::Resultado),
                                 static_cast<int>(OrigenReembolso::Retiro)}));
    // Dividend, marks, tickets and the press's own mark become visible together here, and the
    // race's rows are released.
    tx.commit();
    return {std::nullopt, n};
}
}  // namespace
