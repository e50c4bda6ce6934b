/*
 * Turns the typed boxes of a pick of 2 to 6 legs into stored results, and takes them back. An
 * entry goes through two stages: PrepararPick reads and checks the boxes into a ResultadoPick or a
 * refusal without writing, then ProcesarPick writes the dividend, the log row, the marks of the
 * combination rows and the tickets in one transaction. A reset has the same two stages in
 * PrepararLimpiezaPick and LimpiarPick, with PickSinResultados as the check on its outcome. What
 * differs between the games comes from the kMiembros table, and the rows of one pick are addressed
 * by its first race, last race, date and racetrack. The sale flags are read and set per race,
 * apart from those two paths.
 */
#include "picks_results/ResultadosPicks.h"

#include "masterdata/Carreras.h"
#include "results/DividendosExoticos.h"
#include "core/AvisoEscritura.h"
#include "tickets/Boletos.h"
#include "tickets/CambioBoleto.h"
#include "tickets/Sellos.h"
#include "sales_picks/Picks.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace picks_results {

namespace {

namespace T = TextosResultados;

// The entry at index k must be the pick of k + 2 legs, since MiembroDePiernas indexes by legs. The
// last list holds the first winner box of each leg, four boxes to a leg: pick 3 has its winners in
// boxes 2 to 5, 6 to 9 and 10 to 13, while pick 2 has its own layout with 1 to 4 and 7 to 10. The
// zeros pad legs the game does not have and are not reached, as the loops stop at piernas.
const std::array<MiembroPick, NumPicks> kMiembros = {{
    {2, "PICK2", "ventap2", "div_pick2", "pick2", 11, 6, 5, {1, 7, 0, 0, 0, 0}},
    {3, "PICK3", "ventap3", "div_pick3", "pick3", 15, 1, 14, {2, 6, 10, 0, 0, 0}},
    {4, "PICK4", "ventap4", "div_pick4", "pick4", 19, 1, 18, {2, 6, 10, 14, 0, 0}},
    {5, "PICK5", "ventap5", "div_pick5", "pick5", 23, 1, 22, {2, 6, 10, 14, 18, 0}},
    {6, "PICK6", "ventap6", "div_pick6", "pick6", 27, 1, 26, {2, 6, 10, 14, 18, 22}},
}};

// Column names cannot be bound as parameters, so they are placed in the SQL text; they must come
// from the fixed table above and not from typed text.
QString nombreSQL(const char* n) { return QString::fromLatin1(n); }
// Parameters are matched by position, so the order of the calls has to follow the order of the
// question marks in the finished statement.
void agregar(db::Params& a, const db::Params& b) { a.insert(a.end(), b.begin(), b.end()); }

// The pick's combination rows: first and last race, date, racetrack.
const QString kFilasPick = QStringLiteral("d.carrera_inicio=? AND d.carrera_final=? AND d.fecha=? AND d.id_hipodromo=?");
// Same order as the four question marks of kFilasPick; change both together.
db::Params valoresPick(int inicio, int fin, const QDate& fecha, int id_hipodromo)
{
    return {inicio, fin, fecha, id_hipodromo};
}

// The pick's tickets (of one centre): the game's tickets of the first race
// whose combination rows name the last race too.
SeleccionBoletos boletosPick(const MiembroPick& m, const PickCarreras& p, const std::optional<int>& id_ch)
{
    // Matching on the first race alone would mix games, so id_juego is part of the condition. The
    // last race is not tested here: callers add it through a join in union_ where they need it. A
    // null id_ch takes the tickets of all centres.
    SeleccionBoletos s;
    s.condicion = QStringLiteral("t.carrera=? AND t.fecha=? AND t.id_hipodromo=? AND t.id_juego=?");
    s.valores = {p.inicio, p.fecha, p.id_hipodromo, m.id_juego()};
    if (id_ch) {
        s.condicion += QStringLiteral(" AND t.id_ch=?");
        s.valores.push_back(*id_ch);
    }
    return s;
}

// A race or horse number as the boxes hold it, by the whole rule
// (LeerEntero): an empty box is 0; digits are the number ("05" is 5);
// anything else (a point or a comma the key filter let through, "5.5",
// "5,") or a number too long to be one is nothing.
std::optional<int> leerEntero(const QString& texto)
{
    // An empty box comes back as 0 and not as nothing, so unused winner boxes pass here while the
    // race boxes are refused later by their own test for numbers above 0.
    const NumeroTipeado n = LeerEntero(texto, 9);
    return n.valido() ? std::optional<int>(static_cast<int>(n.valorEntero())) : std::nullopt;
}

// The races of the boxes: both whole numbers above 0 and the last first +
// legs - 1.
std::optional<Rechazo> leerCarreras(const MiembroPick& m, const QString& inicio, const QString& fin, int& i, int& f)
{
    // For a pick 4 that starts in race 3 the last race must be 6 (3 + 4 - 1); 3 and 5 are refused.
    // The outputs i and f are set before that test, so they may hold numbers even when a refusal
    // is returned.
    const std::optional<int> a = leerEntero(inicio), b = leerEntero(fin);
    if (!a || !b)
        return Rechazo{m.mensajeCarrera()};
    i = *a;
    f = *b;
    if (i <= 0 || f <= 0 || f != i + m.piernas - 1)
        return Rechazo{m.mensajeCarrera()};
    return std::nullopt;
}

// The rows of the pick's races locked to the end of the transaction (a
// sale, scratch or another press of these races waits), as the check of
// the winners needs them: the horses of each leg.
std::vector<std::vector<CaballoResultado>> bloquearCarreras(const db::ConnectionPtr& conexion, const PickCarreras& p)
{
    // Must run inside an open transaction, otherwise the row locks would end with the statement
    // itself.
    const db::RecordsetPtr rs = conexion->query(
        QStringLiteral("SELECT carrera, nu_caballo, retirado FROM carreras "
                       "WHERE fecha=? AND id_hipodromo=? AND carrera BETWEEN ? AND ? FOR UPDATE"),
        {p.fecha, p.id_hipodromo, p.inicio, p.fin});
    // One list per leg, present even when the race has no rows, so the caller can index by leg
    // without a size test.
    std::vector<std::vector<CaballoResultado>> v(p.piernas);
    for (; !rs->eof(); rs->moveNext()) {
        // Race to leg index: in a pick that starts in race 3, race 5 gives 2, the third leg. The
        // range test below protects the vector if the race span and the number of legs ever
        // disagree.
        const int k = rs->field(QStringLiteral("carrera")).toInt() - p.inicio;
        if (k >= 0 && k < p.piernas)
            v[k].push_back({rs->field(QStringLiteral("nu_caballo")).toInt(),
                            rs->field(QStringLiteral("retirado")).toInt() == Codigo(EstadoRetiro::Retirado)});
    }
    return v;
}

}  // namespace

// ====================================================================== the members

int MiembroPick::id_juego() const { return picks::JuegoPick(piernas).id_juego; }
QString MiembroPick::tabla() const { return QString::fromLatin1(picks::JuegoPick(piernas).tabla); }
QString MiembroPick::mensajeCarrera() const
{
    return QStringLiteral("DEBE COLOCAR UN Nº CARRERA VALIDO PARA EL %1").arg(nombre());
}
QString MiembroPick::mensajeCaballo() const
{
    return QStringLiteral("DEBE COLOCAR UN Nº CABALLO VALIDO PARA EL %1").arg(nombre());
}
QString MiembroPick::mensajeProcesada() const { return QStringLiteral("%1 PROCESADA CON EXITO").arg(nombre()); }
QString MiembroPick::mensajeLimpiada() const
{
    // Pick 2's own wording, kept as the system has always shown it.
    if (piernas == 2)
        return QStringLiteral("PICK2 LIMPIADA  CON EXITO");
    return QStringLiteral("%1 LIMPIADO CON EXITO").arg(nombre());
}

QString LimpiezaPickDesconocida(const MiembroPick& m)
{
    return TextoDesconocido(QStringLiteral("LIMPIAR EL ") + m.nombre(), QStringLiteral("QUEDÓ LIMPIO"),
                            QStringLiteral("REVÍSELO ANTES DE LIMPIARLO DE NUEVO"));
}

QString PreguntaLimpiarPick(const MiembroPick& m, const PickCarreras& p, const QString& hipodromo)
{
    // The racetrack name is filled in last, so a percent sign followed by a digit inside it cannot
    // be taken for a placeholder still to be filled.
    return QStringLiteral("¿DESEA LIMPIAR EL %1 DE LAS CARRERAS %2 A %3 DE %4?")
        .arg(m.nombre())
        .arg(p.inicio)
        .arg(p.fin)
        .arg(hipodromo);
}

const std::array<MiembroPick, NumPicks>& MiembrosPick() { return kMiembros; }

const MiembroPick& MiembroDePiernas(int piernas)
{
    // The test must come before the indexing: 1 leg would give index -1. Callers therefore need a
    // valid number of legs, as a wrong one throws instead of returning a refusal.
    if (piernas < 2 || piernas > MaxPiernas)
        throw std::out_of_range("pick legs");
    return kMiembros[piernas - 2];
}

const MiembroPick* MiembroDeJuego(const QString& juego)
{
    // Exact comparison, so a different case or an extra space finds no game and gives null, which
    // callers have to test.
    for (const MiembroPick& m : kMiembros)
        if (juego == m.nombre())
            return &m;
    return nullptr;
}

std::vector<QString> JuegosPick(const db::ConnectionPtr& conexion)
{
    std::vector<QString> juegos;
    for (db::RecordsetPtr rs = conexion->query(QStringLiteral("SELECT juego FROM juegos WHERE id_tipojuego=?"),
                                               {TipoJuegoPick});
         !rs->eof(); rs->moveNext())
        juegos.push_back(rs->field(QStringLiteral("juego")).toString());
    return juegos;
}

// ====================================================================== per-race view

std::vector<BanderaPick> LeerBanderasPick(const db::ConnectionPtr& conexion, const MiembroPick& m,
                                          const QDate& fecha, int id_hipodromo)
{
    const QString bandera = nombreSQL(m.bandera);
    // A race has one row per horse, and DISTINCT folds them into one entry. If the rows of a race
    // disagree on the flag, the race comes out twice, once for each value.
    const db::RecordsetPtr rs = conexion->query(
        QStringLiteral("SELECT DISTINCT carrera, %1 AS bandera FROM carreras WHERE fecha=? AND id_hipodromo=? "
                       "ORDER BY carrera, %1")
            .arg(bandera),
        {fecha, id_hipodromo});
    std::vector<BanderaPick> v;
    for (; !rs->eof(); rs->moveNext()) {
        // A null flag counts as open, as does any value other than Cerrada.
        const db::Field b = rs->field(QStringLiteral("bandera"));
        v.push_back({rs->field(QStringLiteral("carrera")).toInt(),
                     b.isNull() || b.toInt() != Codigo(BanderasVenta::Cerrada)});
    }
    return v;
}

qlonglong FijarBanderasPick(const db::ConnectionPtr& conexion, const MiembroPick& m, const QDate& fecha,
                            int id_hipodromo, const std::vector<int>& carreras, bool abrir)
{
    // An empty list would build "IN ()", which MySQL rejects as a syntax error.
    if (carreras.empty())
        return 0;
    QStringList marcas;
    // The flag value, date and racetrack come first and the races are added after them, in the
    // order of the statement's question marks. All horse rows of a race get the same flag.
    db::Params valores = {Codigo(abrir ? BanderasVenta::Abierta : BanderasVenta::Cerrada), fecha, id_hipodromo};
    for (int c : carreras) {
        marcas << QStringLiteral("?");
        valores.push_back(c);
    }
    return conexion->execute(QStringLiteral("UPDATE carreras SET %1=? WHERE fecha=? AND id_hipodromo=? AND carrera IN (%2)")
                                 .arg(nombreSQL(m.bandera), marcas.join(QLatin1Char(','))),
                             valores);
}

// ====================================================================== result entry

QString TextoGanadores(const std::vector<std::array<int, GanadoresPorPierna>>& piernas)
{
    // Unused boxes are written as 0 and then cut out of the text. Winners {5,0,0,0} and {3,7,0,0}
    // first give "5 , 0 , 0 , 0 /  3 , 7 , 0 , 0" and end as "5/3 , 7".
    QStringList legs;
    for (const auto& p : piernas) {
        QStringList casillas;
        for (int n : p)
            casillas << QString::number(n);
        legs << casillas.join(QStringLiteral(" , "));
    }
    QString t = legs.join(QStringLiteral(" /  "));
    // Safe for real horse numbers because QString::number writes no leading zeros, so ", 0" can
    // only be a whole zero. It must run before the removal of double spaces, which clears the gaps
    // it leaves. A 0 in a leg's first box has no comma before it and stays.
    t.replace(QStringLiteral(", 0"), QString());
    t.replace(QStringLiteral("  "), QString());
    return t;
}

PreparacionPick PrepararPick(const db::ConnectionPtr& conexion, const EntradaPick& e,
                             const std::vector<CentroHipico>& centros)
{
    // The first failed check ends the reading, in the order races, winners, dividend, racetrack,
    // cap, centre. On a refusal the pick is only partly filled and must not be processed.
    PreparacionPick p;
    ResultadoPick& r = p.pick;
    const MiembroPick& m = MiembroDePiernas(e.piernas);
    r.piernas = m.piernas;
    // A box beyond the end of the list reads as empty, so a short list leads to a refusal or a 0
    // and not to an access out of range.
    const auto casilla = [&](int i) { return i < static_cast<int>(e.casillas.size()) ? e.casillas[i] : QString(); };

    if (auto x = leerCarreras(m, casilla(0), casilla(m.casillaFinal), r.inicio, r.fin)) {
        p.rechazo = x;
        return p;
    }

    // The winners of each leg; the legs marked are 1 to k when legs 1 to k
    // have winners and no later leg does.
    int conGanadores = 0, ultima = 0;
    // All legs are read even after an empty one, because a gap can only be told from a partial
    // result once the later legs are known.
    for (int k = 0; k < m.piernas; ++k) {
        std::array<int, GanadoresPorPierna> g{};
        bool alguno = false;
        for (int j = 0; j < GanadoresPorPierna; ++j) {
            const std::optional<int> caballo = leerEntero(casilla(m.casillaPierna[k] + j));
            if (!caballo) {
                p.rechazo = Rechazo{m.mensajeCaballo()};
                return p;
            }
            g[j] = *caballo;
            alguno = alguno || g[j] != 0;
        }
        r.ganadores.push_back(g);
        if (alguno) {
            ++conGanadores;
            ultima = k + 1;
        }
    }
    // In a pick 4 with winners in legs 1 and 2, both counters are 2 and two legs are marked. With
    // winners in legs 1 and 3 the count is 2 but the last leg is 3, so the result is 0. Only
    // winners in all legs make the entry complete, and then piernasMarcadas equals the number of
    // legs.
    r.piernasMarcadas = conGanadores == ultima ? ultima : 0;
    r.completa = conGanadores == m.piernas;

    // Dividend and base; an empty box is a dividend of 0.
    const QString textoDividendo = casilla(m.casillaDividendo).trimmed();
    if (textoDividendo.isEmpty()) {
        p.rechazo = Rechazo{T::DividendoNoPositivo};
        return p;
    }
    if (auto x = LeerDividendoConBase(textoDividendo, e.base, r.dividendo)) {
        p.rechazo = x;
        return p;
    }

    // Racetrack, business date and the class's cap.
    const HipodromoResultado h = LeerHipodromoResultado(conexion, e.hipodromo, {m.tope});
    // A racetrack that was not found is refused before its caps are looked at, so the message
    // names the first cause.
    if (!h.id_hipodromo) {
        p.rechazo = Rechazo{T::SinHipodromo};
        return p;
    }
    if (!h.conTopes) {
        p.rechazo = Rechazo{T::SinTopes};
        return p;
    }
    r.id_hipodromo = *h.id_hipodromo;
    r.fecha = h.fecha;
    // Index 0 is the pick's cap because m.tope is the one name asked for in the call above.
    r.tope = h.topes[0];

    // Fills r.id_ch, which narrows the tickets and marks to one centre; left null, the pick is
    // processed for all centres.
    if (auto x = BuscarCentro(e.hipico, centros, r.id_ch))
        p.rechazo = x;
    return p;
}

namespace {
// Declared ahead of its definition so that ProcesarPick can call it.
ProcesadoPick procesarMarcado(const db::ConnectionPtr& conexion, const ResultadoPick& r, qlonglong id_usuario,
                              const QString& marca);
}  // namespace

ProcesadoPick ProcesarPick(const db::ConnectionPtr& conexion, const ResultadoPick& r, qlonglong id_usuario)
{
    // The mark handed to the callback is left by procesarMarcado inside its own transaction, next
    // to the result rows, so it belongs to the same unit of work as they do.
    return ProcesarConMarca<ProcesadoPick>(
        conexion, [&](const QString& marca) { return procesarMarcado(conexion, r, id_usuario, marca); });
}

namespace {
ProcesadoPick procesarMarcado(const db::ConnectionPtr& conexion, const ResultadoPick& r, qlonglong id_usuario,
                              const QString& marca)
{
    const MiembroPick& m = MiembroDePiernas(r.piernas);
    const QString tabla = m.tabla();
    const PickCarreras pc{r.piernas, r.inicio, r.fin, r.fecha, r.id_hipodromo};

    // Locks come first, then the winner check, then the writes. Checking before locking would let
    // a scratch slip in between the check and the marks.
    db::Transaction tx(conexion);
    // Every typed winner runs in its leg's race, checked on the locked rows.
    const std::vector<std::vector<CaballoResultado>> carreras = bloquearCarreras(conexion, pc);
    for (int k = 0; k < r.piernas; ++k) {
        // The unused boxes go along as zeros. A refusal returns before anything has been written
        // and without a commit.
        std::vector<int> tipeados(r.ganadores[k].begin(), r.ganadores[k].end());
        if (auto x = ValidarCaballos(tipeados, carreras[k]))
            return {x, 0};
    }
    DejarMarcaEscritura(conexion, marca);

    // The centres that sold the pick.
    const SeleccionBoletos boletos = boletosPick(m, pc, r.id_ch);
    // Gathered once for two uses: an empty list ends the work early below, and the centres found
    // are the ones the seals are built for.
    std::vector<qlonglong> centros;
    for (db::RecordsetPtr rs = conexion->query(
             QStringLiteral("SELECT DISTINCT t.id_ch FROM ma_exoticas t WHERE ") + boletos.condicion, boletos.valores);
         !rs->eof(); rs->moveNext())
        centros.push_back(rs->field(QStringLiteral("id_ch")).toLongLong());

    // The dividend on the last race and the log row.
    conexion->execute(QStringLiteral("UPDATE carreras SET %1=? WHERE carrera=? AND fecha=? AND id_hipodromo=?")
                          .arg(nombreSQL(m.dividendo)),
                      {r.dividendo.param(), r.fin, r.fecha, r.id_hipodromo});
    // The time is taken from configuracion within the insert itself, so an empty configuracion
    // would log nothing. The races are logged as text, races 3 to 6 as "3 /  6".
    conexion->execute(
        QStringLiteral("INSERT INTO confirmaciones_piks (fecha, hora, id_hipodromo, carreras_pick, dividendo, "
                       "caballos_ganadores, id_usuario, id_juego) SELECT ?, c.hora, ?, ?, ?, ?, ?, ? FROM configuracion c"),
        {r.fecha, r.id_hipodromo, QStringLiteral("%1 /  %2").arg(r.inicio).arg(r.fin), r.dividendo.param(),
         TextoGanadores(r.ganadores), id_usuario, m.id_juego()});

    // ver on the pick's rows (of the centre): the combinations alive after
    // the legs entered marked, every other row cleared, in one statement.
    {
        // One condition per marked leg: with two of three legs entered, c1 and c2 are tested and
        // c3 is left open, so a combination stays alive until its next leg is known. The four
        // question marks must match GanadoresPorPierna, as every box of the leg adds a value,
        // zeros included.
        QStringList viva;
        db::Params valores;
        for (int k = 0; k < r.piernasMarcadas; ++k) {
            viva << QStringLiteral("d.c%1 IN (?, ?, ?, ?)").arg(k + 1);
            for (int n : r.ganadores[k])
                valores.push_back(n);
        }
        MarcarVer(conexion, tabla, viva, valores, kFilasPick, valoresPick(r.inicio, r.fin, r.fecha, r.id_hipodromo),
                  r.id_ch);
    }

    // Without tickets there is nothing to pay, but the dividend, the log row and the marks are
    // still committed.
    if (centros.empty()) {
        tx.commit();
        return {std::nullopt, 0};
    }

    // Every ticket of the pick (of the centre) in status 0 or 1, from its
    // count of marked rows without a scratch mark (rows of aptas below 1
    // never count).
    QStringList sinRetiro;
    for (int k = 1; k <= r.piernas; ++k)
        sinRetiro << QStringLiteral("d.ret%1 = 0").arg(k);
    SeleccionBoletos s = boletos;
    // The values are built in the order of the joins' text: the mark looked for, the four that
    // address the pick, those of the seals, then cap, dividend and completeness.
    // SellosCarreraCentros is given the list at exactly this point so that its values fall in
    // their place; moving the call would shift the values after it.
    s.valoresUnion = {static_cast<int>(MarcaVer::Viva)};
    agregar(s.valoresUnion, valoresPick(r.inicio, r.fin, r.fecha, r.id_hipodromo));
    const QString sellos = SellosCarreraCentros(centros, r.inicio, s.valoresUnion);
    s.valoresUnion.push_back(r.tope.param());
    s.valoresUnion.push_back(r.dividendo.param());
    s.valoresUnion.push_back(static_cast<int>(r.completa));
    // Subquery c brings each ticket down to one row, s gives the seal of its centre, and k is a
    // single row that holds cap, dividend and completeness, so the expressions below can repeat
    // them without binding them again. GREATEST keeps aptas at 1 or more. These are inner joins,
    // so a ticket with no combination row for this pick is left alone.
    s.union_ = QStringLiteral("JOIN (SELECT d.nu_boleto, SUM(d.ver = ? AND d.aptas >= 1 AND %2) AS marcadas, "
                              "GREATEST(MAX(d.aptas), 1) AS aptas, MAX(d.monto) AS monto "
                              "FROM %1 d WHERE %3 GROUP BY d.nu_boleto) c ON c.nu_boleto = t.nu_boleto "
                              "JOIN (%4) s ON s.id_ch = t.id_ch "
                              "JOIN (SELECT %5 AS tope, %6 AS dividendo, ? AS completa) k")
                   .arg(tabla, sinRetiro.join(QStringLiteral(" AND ")), kFilasPick, sellos, MontoSQL, DividendoSQL);

    // A partial entry marks combinations but makes no winners: until all legs are in, the tickets
    // it touches stay at Vendido with 0 to collect.
    const QString ganador = QStringLiteral("(k.completa AND c.marcadas > 0)");
    const QString premio = CentimosSQL(QStringLiteral("c.marcadas * c.monto * k.dividendo"), QStringLiteral("c.aptas"));
    // A cap above 0 limits the prize of the whole ticket: a prize of 150 under a cap of 100
    // becomes 100. A cap of 0 means no limit, and the 150 stands.
    const QString cobrado =
        QStringLiteral("IF(%1, IF(k.tope > 0, LEAST(%2, k.tope), %2), 0)").arg(ganador, premio);
    const QByteArray sinSello = QByteArrayLiteral("0");
    // GanadorPorPagar is among the statuses taken, so pressing again with corrected winners can
    // turn an earlier winner back into Vendido with 0. Tickets in other statuses are not touched.
    // Llave3 has two value slots, bound in the order winner, non-winner; Llave6 changes for
    // winners and otherwise keeps its value.
    const qlonglong n = CambiarBoletos(
        conexion, PrefijoBoleto::Exoticas, s, {EstadoBoleto::Vendido, EstadoBoleto::GanadorPorPagar},
        CambioBoleto()
            .estatusSegun({{ganador, EstadoBoleto::GanadorPorPagar}}, EstadoBoleto::Vendido)
            .cobradoCalculado(cobrado, {})
            .selloCalculado(SelloResultado::Llave3, QStringLiteral("IF(%1, %2, %2)").arg(ganador, SelloSQL),
                            {ParamSello(SelloDividendo(r.dividendo.texto())), ParamSello(sinSello)})
            .sello(SelloResultado::Llave4, sinSello)
            .selloCalculado(SelloResultado::Llave6, QStringLiteral("IF(%1, s.sello, t.llave6)").arg(ganador), {}));
    tx.commit();
    return {std::nullopt, n};
}
}  // namespace

// ====================================================================== reset

PreparacionLimpiezaPick PrepararLimpiezaPick(const db::ConnectionPtr& conexion, int piernas, const QString& inicio,
                                             const QString& fin, const QString& hipodromo)
{
    // Checks the races by the same rule as an entry, but reads no winners or dividend. The date
    // comes from the racetrack lookup and not from the caller.
    PreparacionLimpiezaPick p;
    const MiembroPick& m = MiembroDePiernas(piernas);
    p.pick.piernas = piernas;
    if (auto x = leerCarreras(m, inicio, fin, p.pick.inicio, p.pick.fin)) {
        p.rechazo = x;
        return p;
    }
    // No caps are asked for, so a missing cap does not stop a reset as it stops an entry.
    const HipodromoResultado h = LeerHipodromoResultado(conexion, hipodromo, {});
    if (!h.id_hipodromo) {
        p.rechazo = Rechazo{T::SinHipodromo};
        return p;
    }
    p.pick.fecha = h.fecha;
    p.pick.id_hipodromo = *h.id_hipodromo;
    return p;
}

namespace {

// The pick's tickets as its reset and its check take them: through the
// pick's combination rows, so first and last race both address the pick.
SeleccionBoletos boletosLimpieza(const MiembroPick& m, const PickCarreras& p)
{
    // No centre is given, so a reset covers the tickets of all centres even when the entry was
    // made for one.
    SeleccionBoletos s = boletosPick(m, p, std::nullopt);
    // DISTINCT gives a ticket with many combinations a single joined row; without it the count in
    // PickSinResultados would be too high.
    s.union_ = QStringLiteral("JOIN (SELECT DISTINCT d.nu_boleto FROM %1 d WHERE %2) c ON c.nu_boleto = t.nu_boleto")
                   .arg(m.tabla(), kFilasPick);
    s.valoresUnion = valoresPick(p.inicio, p.fin, p.fecha, p.id_hipodromo);
    return s;
}

void limpiarPick(const db::ConnectionPtr& conexion, const PickCarreras& p)
{
    // Puts back the marks and the tickets in one transaction. The dividend on the last race, the
    // log row and Llave6 are not part of it. Running it twice leaves the same state as running it
    // once.
    const MiembroPick& m = MiembroDePiernas(p.piernas);
    db::Transaction tx(conexion);
    // The marks first, then the tickets: the order in which a press writes
    // them, so a reset and a press of the pick take turns.
    db::Params valores = {static_cast<int>(MarcaVer::No)};
    agregar(valores, valoresPick(p.inicio, p.fin, p.fecha, p.id_hipodromo));
    conexion->execute(QStringLiteral("UPDATE %1 d SET d.ver=? WHERE ").arg(m.tabla()) + kFilasPick, valores);
    const QByteArray sinSello = QByteArrayLiteral("0");
    // Tickets at Vendido are included as well, since a processed loser keeps that status.
    CambiarBoletos(conexion, PrefijoBoleto::Exoticas, boletosLimpieza(m, p),
                   {EstadoBoleto::Vendido, EstadoBoleto::GanadorPorPagar},
                   CambioBoleto()
                       .estatus(EstadoBoleto::Vendido)
                       .cobrado(Monto())
                       .sello(SelloResultado::Llave3, sinSello)
                       .sello(SelloResultado::Llave4, sinSello));
    tx.commit();
}

}  // namespace

bool PickSinResultados(const db::ConnectionPtr& conexion, const PickCarreras& p)
{
    const MiembroPick& m = MiembroDePiernas(p.piernas);
    // Uses the same ticket selection as the reset, so both speak of the same tickets.
    const SeleccionBoletos s = boletosLimpieza(m, p);
    // In the order of the text: the marks' count, then the tickets'.
    db::Params valores = valoresPick(p.inicio, p.fin, p.fecha, p.id_hipodromo);
    valores.push_back(static_cast<int>(MarcaVer::No));
    agregar(valores, s.valoresUnion);
    agregar(valores, s.valores);
    valores.push_back(Codigo(EstadoBoleto::GanadorPorPagar));
    // Adds up what is left: 3 rows still marked and 1 ticket still to be paid give 4, hence false.
    // A pick without rows gives 0 and counts as reset. Amounts and seals are not compared.
    const db::RecordsetPtr rs = conexion->query(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM %1 d WHERE %2 AND d.ver <> ?) + "
                       "(SELECT COUNT(*) FROM ma_exoticas t %3 WHERE %4 AND t.estatus = ?) AS restos")
            .arg(m.tabla(), kFilasPick, s.union_, s.condicion),
        valores);
    return rs->field(QStringLiteral("restos")).toLongLong() == 0;
}

ResultadoEscritura LimpiarPick(const db::ConnectionPtr& conexion, const PickCarreras& p)
{
    // The check reads the stored rows afresh and takes nothing from the write, so its answer holds
    // whatever the write reported.
    return EscribirVerificando(
        conexion, [&] { limpiarPick(conexion, p); }, [&] { return PickSinResultados(conexion, p); });
}

}  // namespace picks_results
