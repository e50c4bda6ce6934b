/*
 * Takes a race's win/place/show result from typed boxes to paid tickets. PrepararResultado reads
 * the race and racetrack through PrepararLimpieza, the boxes through LeerCasillas, the centre and
 * the horses, and stops at the first refusal without writing. Its ResultadoCarrera then goes to
 * ProcesarResultado, which checks the horses again under lock and does the whole change in one
 * transaction. The table kPuestos ties each place to its boxes and its columns, so reading,
 * writing and column listing follow the same order. The last functions build ticket selections,
 * marks and seals for the race.
 */
#include "results/Resultados.h"

#include "masterdata/CarrerasRemate.h"

#include "core/Numeros.h"
#include "core/AvisoEscritura.h"
#include "tickets/Boletos.h"
#include "tickets/CambioBoleto.h"
#include "tickets/Sellos.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace TextosResultados {
QString NoCorre(int caballo) { return QStringLiteral("EL CABALLO %1 NO CORRE EN ESTA CARRERA").arg(caballo); }
QString Retirado(int caballo) { return QStringLiteral("EL CABALLO %1 ESTA RETIRADO").arg(caballo); }
QString DosPuestos(int caballo) { return QStringLiteral("EL CABALLO %1 ESTA EN DOS PUESTOS").arg(caballo); }
QString NumeroNoValido(const QString& mensaje, const QString& que, const NumeroTipeado& n)
{
    return mensaje + QLatin1Char('\n') + MotivoNumero(n, que);
}
QString FaltaDividendo(const QString& dividendo) { return QStringLiteral("DEBE COLOCAR ") + dividendo; }
QString SinConfirmar(const QString& que)
{
    return TextoDesconocido(QStringLiteral("PROCESAR ") + que, QStringLiteral("QUEDÓ GUARDADO"),
                            QStringLiteral("REVISE LA CARRERA ANTES DE PROCESAR DE NUEVO"));
}
QString PreguntaLimpiar(int carrera, const QString& hipodromo, const QStringList& juegos)
{
    // The racetrack's name is filled in last, so a percent sign inside it is not taken for a
    // placeholder. The list of games belongs to the second branch alone: with no games the text
    // ends at the sentence that says so.
    return QStringLiteral("¿DESEA LIMPIAR LA CARRERA %1 DE %2?\r").arg(carrera).arg(hipodromo) +
           (juegos.isEmpty() ? QStringLiteral("LA CARRERA NO TIENE RESULTADOS PROCESADOS")
                             : QStringLiteral("SE BORRAN LOS RESULTADOS DE: ") + juegos.join(QStringLiteral(", ")));
}
QString LimpiezaDesconocida(int carrera)
{
    return TextoDesconocido(QStringLiteral("LIMPIAR LA CARRERA %1").arg(carrera), QStringLiteral("QUEDÓ LIMPIA"),
                            QStringLiteral("REVÍSELA ANTES DE LIMPIARLA DE NUEVO"));
}
}  // namespace TextosResultados

namespace {

namespace T = TextosResultados;

// The places in the money: the boxes of the panel and the columns of
// carreras of each (0 / empty: the place has no such dividend).
struct DefPuesto {
    int caballo, win, place, show;
    const char* llegada;
    const char* divWin;
    const char* divPlace;
    const char* divShow;
};
// The row order is relied on elsewhere: index 0 is the winner, 2 the second and 4 the third, and
// odd rows are their dead heats. Row 2, for example, takes its horse from box 5, place from box 6
// and show from box 7. Boxes 10 and 20 have no row: their horses are checked, but pay nothing.
constexpr std::array<DefPuesto, NumPuestos> kPuestos = {{
    {1, 2, 3, 4, "llegada1a", "div_win1a", "div_place1a", "div_show1a"},
    {11, 12, 13, 14, "llegada1b", "div_win1b", "div_place1b", "div_show1b"},
    {5, 0, 6, 7, "llegada2a", "", "div_place2a", "div_show2a"},
    {15, 0, 16, 17, "llegada2b", "", "div_place2b", "div_show2b"},
    {8, 0, 0, 9, "llegada3a", "", "", "div_show3a"},
    {18, 0, 0, 19, "llegada3b", "", "", "div_show3b"},
}};
// How the messages name each place's dividends ("EL DIVIDENDO WIN DEL 1º").
constexpr std::array<const char*, NumPuestos> kNombresPuesto = {"1º", "1º (EMPATE)", "2º", "2º (EMPATE)", "3º",
                                                                "3º (EMPATE)"};
constexpr int kTercero = 4;  // the third's show box is read only when it rounds to a whole number other than 0

const QString kCondicionCarrera = QStringLiteral("carrera=? AND fecha=? AND id_hipodromo=?");

// The order has to match the placeholders of kCondicionCarrera and of the condition in
// boletosCarrera: race, date, racetrack.
db::Params valoresCarrera(const CarreraAdmin& c) { return {c.carrera, c.fecha, c.id_hipodromo}; }

// The race's tickets (of one centre, when one is chosen).
SeleccionBoletos boletosCarrera(const CarreraAdmin& c, const std::optional<int>& id_ch)
{
    // The condition names the ticket table as t, the alias the prize expression uses too. The
    // centre goes last in both the text and the values, which keeps each value on its own
    // placeholder.
    SeleccionBoletos s;
    s.condicion = QStringLiteral("t.carrera = ? AND t.fecha = ? AND t.id_hipodromo = ?");
    s.valores = valoresCarrera(c);
    if (id_ch) {
        s.condicion += QStringLiteral(" AND t.id_ch = ?");
        s.valores.push_back(*id_ch);
    }
    return s;
}

// A dividend box: Valido with its value per unit, or the refusal that says
// what is wrong with it (`nombre` names the box).
std::optional<Rechazo> leerDividendo(const QString& texto, const QString& nombre, Dividendo& d)
{
    // The dividend is assigned only when the text is valid, so a refusal leaves the caller's value
    // as it was. Zero is not refused here; LeerCasillas demands more than zero just for the
    // winner's win dividend.
    const LecturaDividendo l = LeerDividendoTipeado(texto);
    switch (l.estado) {
    case LecturaDividendo::Estado::NoConvierte:
        if (l.lectura.vacio)
            return Rechazo{T::FaltaDividendo(nombre)};
        return Rechazo{MotivoNumero(l.lectura, nombre)};
    case LecturaDividendo::Estado::Negativo:
        return Rechazo{T::DividendoNoPositivo};
    case LecturaDividendo::Estado::Valido:
        break;
    }
    d = l.porUnidad;
    return std::nullopt;
}

// Whether the third's show box holds a dividend: its leading number,
// rounded to a whole number, is not 0 (an empty box pays no third).
bool terceroPaga(const QString& texto)
{
    // A box with 0.3 rounds to 0 and is skipped, leaving the third's show dividend at its default.
    // The horse keeps its place in the finishing order, but its tickets get no prize.
    try {
        return Redondear(texto.trimmed()) != QStringLiteral("0");
    } catch (const std::out_of_range&) {
        return true;  // read as a dividend, which refuses it
    }
}

std::vector<CaballoResultado> leerCaballos(const db::ConnectionPtr& conexion, const CarreraAdmin& c, bool bloquear)
{
    // The lock lasts as long as the surrounding transaction, so asking for it makes sense only
    // inside one. A race that does not exist gives an empty list, and the first horse typed is
    // then refused as not running.
    const db::RecordsetPtr rs = conexion->query(QStringLiteral("SELECT nu_caballo, retirado FROM carreras WHERE ") +
                                                    kCondicionCarrera +
                                                    (bloquear ? QStringLiteral(" FOR UPDATE") : QString()),
                                                valoresCarrera(c));
    std::vector<CaballoResultado> v;
    for (; !rs->eof(); rs->moveNext())
        v.push_back({rs->field(QStringLiteral("nu_caballo")).toInt(),
                     rs->field(QStringLiteral("retirado")).toInt() == Codigo(EstadoRetiro::Retirado)});
    return v;
}

// The horses typed: the horse boxes, then the auction winner.
std::vector<int> tipeados(const std::array<int, NumCasillas>& caballos)
{
    // Empty boxes come along as 0; ValidarCaballos skips them.
    std::vector<int> v;
    for (int i : CasillasCaballo)
        v.push_back(caballos[i]);
    v.push_back(caballos[CasillaRemate]);
    return v;
}

// A part of a prize: the stake times the dividend, rounded to cents, then
// capped when the cap is above 0.
QString parte(const QString& apuesta, const QString& dividendo, const QString& tope)
{
    // The product stays in SQL because each ticket carries its own stake, which lets one statement
    // pay them all. A stake of 5.00 at 4.20 gives 21.00; a cap of 20.00 lowers it to 20.00, and a
    // cap of 0 leaves 21.00.
    const QString producto = QStringLiteral("ROUND(t.%1 * p.%2, 2)").arg(apuesta, dividendo);
    return QStringLiteral("IF(k.%1 > 0, LEAST(%2, k.%1), %2)").arg(tope, producto);
}

}  // namespace

HipodromoResultado LeerHipodromoResultado(const db::ConnectionPtr& conexion, const QString& nombre,
                                          const std::vector<const char*>& columnasTope)
{
    // Each cap gets an alias by its position (tope0, tope1), so the values are read back in the
    // order the caller asked for, whatever the columns are called.
    QString topes;
    for (size_t i = 0; i < columnasTope.size(); ++i)
        topes += QStringLiteral(", r.%1 AS tope%2").arg(QString::fromLatin1(columnasTope[i])).arg(i);
    const db::RecordsetPtr rs = conexion->query(
        QStringLiteral("SELECT c.fecha, h.id_hipodromo, r.id_clase AS clase_topes") + topes +
            QStringLiteral(" FROM configuracion c LEFT JOIN hipodromos h ON h.hipodromo = ? "
                           "LEFT JOIN hipodromos_reglas r ON r.id_clase = h.id_clase "
                           "ORDER BY h.id_hipodromo LIMIT 1"),
        {nombre});
    // Both joins are left joins, so an unknown racetrack or a class without caps still gives a row
    // with nulls. No row at all means that configuracion is empty, and there is no business date
    // to work with.
    if (rs->eof())
        throw db::DbError(QStringLiteral("No hay fila de configuración"));
    HipodromoResultado h;
    h.fecha = rs->field(QStringLiteral("fecha")).toDate();
    if (!rs->field(QStringLiteral("id_hipodromo")).isNull())
        h.id_hipodromo = rs->field(QStringLiteral("id_hipodromo")).toInt();
    // Without a row of caps the list stays empty, so callers must look at conTopes before they
    // index it.
    h.conTopes = !rs->field(QStringLiteral("clase_topes")).isNull();
    if (h.conTopes)
        for (size_t i = 0; i < columnasTope.size(); ++i)
            h.topes.push_back(Monto::DeCampo(rs->field(QStringLiteral("tope%1").arg(i))));
    return h;
}

std::optional<Rechazo> BuscarCentro(const QString& hipico, const std::vector<CentroHipico>& centros,
                                    std::optional<int>& id_ch)
{
    // An empty id_ch stands for every centre, and it is also what a refusal leaves behind. The
    // caller must therefore test the refusal first, or a mistyped centre would turn into all of
    // them.
    id_ch.reset();
    if (ValorTodos(hipico))
        return std::nullopt;
    const auto c =
        std::find_if(centros.begin(), centros.end(), [&](const CentroHipico& x) { return x.ch == hipico; });
    if (c == centros.end())
        return Rechazo{T::HipicoInvalido};
    id_ch = c->id_ch;
    return std::nullopt;
}

LecturaCasillas LeerCasillas(const CasillasResultado& casillas)
{
    // The first refusal ends the reading, so the order of the checks decides which message the
    // user sees when several boxes are wrong.
    LecturaCasillas l;
    if (auto r = LeerNumeroCasilla(casillas[0], T::SinCarrera, T::ElNumeroCarrera, l.carrera)) {
        l.rechazo = r;
        return l;
    }
    // An empty box and a typed 0 both read as 0 without a refusal, so the missing race number is
    // caught here.
    if (l.carrera <= 0) {
        l.rechazo = Rechazo{T::SinCarrera};
        return l;
    }
    // Every horse box holds a whole horse number or nothing.
    for (int i : CasillasCaballo)
        if (auto r = LeerNumeroCasilla(casillas[i], T::SinGanador, T::ElCaballo, l.caballos[i])) {
            l.rechazo = r;
            return l;
        }
    // Read apart from the other horse boxes because it may repeat a horse that is already in a
    // place; the search for duplicates below leaves it out.
    if (auto r = LeerNumeroCasilla(casillas[CasillaRemate], T::SinGanador, T::ElCaballo, l.caballos[CasillaRemate])) {
        l.rechazo = r;
        return l;
    }
    for (int k = 0; k < NumPuestos; ++k) {
        const DefPuesto& d = kPuestos[k];
        Puesto& p = l.puestos[k];
        p.caballo = l.caballos[d.caballo];
        // The winner's dividends are always read; the others' when the
        // place has a horse.
        if (k > 0 && p.caballo <= 0)
            continue;
        // Links a box to the field of the place it fills. Box 0 holds the race number, so the
        // index 0 is free to mean that the place has no such dividend.
        struct Caja {
            int caja;
            Dividendo* dividendo;
            const char* tipo;
        };
        const std::array<Caja, 3> cajas = {{{d.win, &p.win, "WIN"}, {d.place, &p.place, "PLACE"}, {d.show, &p.show, "SHOW"}}};
        for (const auto& [caja, dividendo, tipo] : cajas) {
            if (caja == 0 || (k == kTercero && !terceroPaga(casillas[caja])))
                continue;
            const QString nombre = QStringLiteral("%1 %2 DEL %3")
                                       .arg(T::ElDividendo, QString::fromLatin1(tipo), QString::fromUtf8(kNombresPuesto[k]));
            if (auto r = leerDividendo(casillas[caja], nombre, *dividendo)) {
                l.rechazo = r;
                return l;
            }
        }
    }
    // A typed 0 gets through leerDividendo, and a winner paying 0 would make the win part of every
    // prize 0.
    if (!l.puestos[0].win.positivo()) {
        l.rechazo = Rechazo{T::DividendoNoPositivo};
        return l;
    }
    if (l.caballos[1] == 0) {
        l.rechazo = Rechazo{T::SinGanador};
        return l;
    }
    // No horse in two places; a dead heat is another horse of the place.
    std::vector<int> vistos;
    // Each horse may appear once because the prizes join tickets to places by horse: the same
    // number in boxes 1 and 11 would match one ticket twice. Zeros are empty boxes and may repeat.
    for (int i : CasillasCaballo) {
        const int n = l.caballos[i];
        if (n == 0)
            continue;
        if (std::find(vistos.begin(), vistos.end(), n) != vistos.end()) {
            l.rechazo = Rechazo{T::DosPuestos(n)};
            return l;
        }
        vistos.push_back(n);
    }
    // The fallback goes into remate alone; caballos keeps the 0 as typed. The substituted horse is
    // still checked against the race, through box 1.
    l.remate = l.caballos[CasillaRemate] != 0 ? l.caballos[CasillaRemate] : l.caballos[1];
    return l;
}

std::optional<Rechazo> LeerNumeroCasilla(const QString& texto, const QString& mensaje, const QString& que, int& numero)
{
    // Cleared first, so a refused text leaves 0 and not the number of an earlier reading.
    numero = 0;
    const NumeroTipeado n = LeerEntero(texto, CifrasNumeroCasilla);
    if (!n.valido())
        return Rechazo{T::NumeroNoValido(mensaje, que, n)};
    // The digit limit keeps the value at 9999 or less, so the narrowing to int loses nothing.
    numero = static_cast<int>(n.valorEntero());
    return std::nullopt;
}

std::optional<Rechazo> ValidarCaballos(const std::vector<int>& tipeados, const std::vector<CaballoResultado>& carrera)
{
    // Stops at the first horse that fails, in the order given. An empty box is no error here;
    // whether a box may be empty is for the caller to decide.
    for (int n : tipeados) {
        if (n == 0)
            continue;
        const auto c = std::find_if(carrera.begin(), carrera.end(),
                                    [n](const CaballoResultado& x) { return x.nu_caballo == n; });
        if (c == carrera.end())
            return Rechazo{T::NoCorre(n)};
        if (c->retirado)
            return Rechazo{T::Retirado(n)};
    }
    return std::nullopt;
}

Preparacion PrepararResultado(const db::ConnectionPtr& conexion, const CasillasResultado& casillas,
                              const QString& hipodromo, const QString& hipico,
                              const std::vector<CentroHipico>& centros)
{
    // Race number and racetrack are settled by the same function the reset uses, so both address a
    // race in the same way. The resultado is complete only when rechazo is empty; after a refusal
    // it may be half filled.
    Preparacion p;
    ResultadoCarrera& r = p.resultado;
    const PreparacionLimpieza c = PrepararLimpieza(conexion, casillas[0], hipodromo);
    if (c.rechazo) {
        p.rechazo = c.rechazo;
        return p;
    }
    const HipodromoResultado& h = c.hipodromoLeido;
    if (!h.conTopes) {
        p.rechazo = Rechazo{T::SinTopes};
        return p;
    }
    r.carrera = c.carrera;
    r.hipodromo = hipodromo;
    // The positions follow the column list that PrepararLimpieza passes (win, place, showj).
    // Reordering that list without changing these lines would swap the caps.
    r.topeWin = h.topes[0];
    r.topePlace = h.topes[1];
    r.topeShow = h.topes[2];

    const LecturaCasillas l = LeerCasillas(casillas);
    if (l.rechazo) {
        p.rechazo = l.rechazo;
        return p;
    }
    r.puestos = l.puestos;
    r.remate = l.remate;
    r.caballos = l.caballos;

    if (auto x = BuscarCentro(hipico, centros, r.id_ch)) {
        p.rechazo = x;
        return p;
    }

    // Read without a lock, since the user may still have to answer a question before anything is
    // written. A horse scratched in the meantime is caught by the locked check in procesarMarcado.
    if (auto x = ValidarCaballos(tipeados(r.caballos), leerCaballos(conexion, r.carrera, false))) {
        p.rechazo = x;
        return p;
    }
    p.procesada = CarreraProcesada(conexion, r.carrera);
    return p;
}

namespace {
Procesado procesarMarcado(const db::ConnectionPtr& conexion, const ResultadoCarrera& r, const QString& marca);
}  // namespace

Procesado ProcesarResultado(const db::ConnectionPtr& conexion, const ResultadoCarrera& r)
{
    return ProcesarConMarca<Procesado>(conexion,
                                       [&](const QString& marca) { return procesarMarcado(conexion, r, marca); });
}

namespace {
Procesado procesarMarcado(const db::ConnectionPtr& conexion, const ResultadoCarrera& r, const QString& marca)
{
    db::Transaction tx(conexion);
    // The race's rows locked for the rest of the transaction: a second
    // processing, a reset or a sale of this race waits here until it ends.
    if (auto x = ValidarCaballos(tipeados(r.caballos), leerCaballos(conexion, r.carrera, true)))
        return {x, 0};
    // Written in the same transaction as the results, the mark exists exactly when they were
    // committed, which is what settles a lost reply. It follows the horse check, so a refusal
    // returns before anything is written.
    DejarMarcaEscritura(conexion, marca);

    // The reset has to run before the prizes: the final change takes only tickets in state
    // Vendido, so winners of an earlier processing must first return to it to be judged again.
    const SeleccionBoletos boletos = boletosCarrera(r.carrera, r.id_ch);
    // The earlier results of the race undone: an old winner is never paid
    // with a new one. Paid winners and refunds (2, 3, 4) are not taken.
    CambiarBoletos(conexion, PrefijoBoleto::Principal, boletos,
                   {EstadoBoleto::Vendido, EstadoBoleto::GanadorPorPagar},
                   CambioBoleto()
                       .estatus(EstadoBoleto::Vendido)
                       .cobrado(Monto())
                       .sello(SelloResultado::Llave3, QByteArrayLiteral("0"))
                       .sello(SelloResultado::Llave4, QByteArrayLiteral("0")));

    // Finishing order, dividends per unit, auction winner, and the sale
    // closed on every row of the race: no ticket is sold on a known result.
    QStringList asignaciones;
    // Values are bound by position, so each one is added together with its assignment and those of
    // the WHERE come last.
    db::Params valores;
    for (int k = 0; k < NumPuestos; ++k) {
        const DefPuesto& d = kPuestos[k];
        const Puesto& p = r.puestos[k];
        asignaciones << QString::fromLatin1(d.llegada) + QStringLiteral("=?");
        // Places without a horse are written too, with 0 and their default dividends, so nothing
        // of an earlier processing remains in their columns.
        valores.push_back(std::max(p.caballo, 0));
        const std::array<std::pair<const char*, Dividendo>, 3> divs = {
            {{d.divWin, p.win}, {d.divPlace, p.place}, {d.divShow, p.show}}};
        for (const auto& [columna, dividendo] : divs) {
            if (*columna == '\0')
                continue;
            asignaciones << QString::fromLatin1(columna) + QStringLiteral("=?");
            valores.push_back(dividendo.param());
        }
    }
    // This column takes the auction winner, which can differ from the horse in llegada1a when box
    // 21 was filled.
    asignaciones << QStringLiteral("win=?");
    valores.push_back(r.remate);
    const int cerrada = Codigo(BanderasVenta::Cerrada);
    for (int i = 0; i < NumProductos; ++i) {
        asignaciones << ColumnaBandera(static_cast<ProductoVenta>(i)) + QStringLiteral("=?");
        valores.push_back(cerrada);
    }
    asignaciones << QStringLiteral("vv=?");
    valores.push_back(cerrada);
    // The race is updated as a whole even when one centre was chosen; the centre narrows the
    // tickets and the auction rows, not the finishing order or the closing of the sale.
    for (const db::Param& v : valoresCarrera(r.carrera))
        valores.push_back(v);
    conexion->execute(QStringLiteral("UPDATE carreras SET ") + asignaciones.join(QLatin1Char(',')) +
                          QStringLiteral(" WHERE ") + kCondicionCarrera,
                      valores);
    // The auction game's winner and second place, in every centre's auction
    // rows of the race, or the chosen centre's.
    ClaveCarrera clave;
    clave.fecha = r.carrera.fecha;
    clave.id_hipodromo = r.carrera.id_hipodromo;
    clave.carrera = r.carrera.carrera;
    // Index 2 is the second place; index 1 would be the dead heat for first. With no second horse
    // typed, 0 is written.
    EscribirLlegadaRemate(conexion, clave, r.remate, std::max(r.puestos[2].caballo, 0), r.id_ch);

    // The prizes: the places in the money as bound rows, the caps as one
    // more; each part stake x dividend rounded to cents, then capped; the
    // prize their sum. Only a prize above 0 makes a winner.
    SeleccionBoletos ganadores = boletos;
    // There is at least one row, because LeerCasillas refuses a race without a winner; with none,
    // the derived table would be empty and the SQL invalid.
    QStringList filas;
    for (const Puesto& p : r.puestos) {
        if (p.caballo <= 0)
            continue;
        // The column names of a UNION come from its first SELECT, so the later rows need no
        // aliases.
        filas << (filas.isEmpty()
                      ? QStringLiteral("SELECT ? AS caballo, %1 AS dw, %1 AS dp, %1 AS ds").arg(DividendoSQL)
                      : QStringLiteral("SELECT ?, %1, %1, %1").arg(DividendoSQL));
        ganadores.valoresUnion.insert(ganadores.valoresUnion.end(),
                                      {p.caballo, p.win.param(), p.place.param(), p.show.param()});
    }
    // The caps form a single row joined without a condition, so every ticket sees them. Their
    // three values must follow those of all the places, as their placeholders do.
    ganadores.union_ = QStringLiteral("JOIN (%1) p ON p.caballo = t.caballo "
                                      "JOIN (SELECT %2 AS tw, %2 AS tp, %2 AS ts) k")
                           .arg(filas.join(QStringLiteral(" UNION ALL ")), MontoSQL);
    ganadores.valoresUnion.insert(ganadores.valoresUnion.end(),
                                  {r.topeWin.param(), r.topePlace.param(), r.topeShow.param()});
    // Caps apply to each part, not to the sum. A ticket on the second horse with 5.00 to win and
    // 10.00 to place, at a place dividend of 1.50, gets 0 + 15.00 + 0; with a place cap of 12.00
    // it gets 12.00.
    const QString premio = parte(QStringLiteral("win"), QStringLiteral("dw"), QStringLiteral("tw")) +
                           QStringLiteral(" + ") +
                           parte(QStringLiteral("place"), QStringLiteral("dp"), QStringLiteral("tp")) +
                           QStringLiteral(" + ") +
                           parte(QStringLiteral("showj"), QStringLiteral("ds"), QStringLiteral("ts"));
    // Having its horse in the money is not enough: a ticket with only a win stake on the second
    // horse adds up to 0 and stays as sold. The filter reuses the text of the amount, so the two
    // cannot drift apart.
    ganadores.condicion += QStringLiteral(" AND (") + premio + QStringLiteral(") > 0");
    // llave3 seals the winner's win dividend as stored; llave6 the race and
    // the ticket's own date (every ticket taken has the race's date), which
    // is what the cashing recomputes from the stored row.
    const qlonglong pagados = CambiarBoletos(
        conexion, PrefijoBoleto::Principal, ganadores, {EstadoBoleto::Vendido},
        CambioBoleto()
            .cobradoCalculado(premio, {})
            .estatus(EstadoBoleto::GanadorPorPagar)
            .sello(SelloResultado::Llave3, SelloDividendo(r.puestos[0].win.texto()))
            .sello(SelloResultado::Llave6, SelloCarreraFecha(r.carrera.carrera, r.carrera.fecha)));
    // The count returned comes from the prize step alone; tickets put back by the reset are not in
    // it.
    tx.commit();
    return {std::nullopt, pagados};
}
}  // namespace

PreparacionLimpieza PrepararLimpieza(const db::ConnectionPtr& conexion, const QString& carrera,
                                     const QString& hipodromo)
{
    // The number is checked before the database is asked, so a bad box costs no statement. The
    // date comes from configuracion and not from the panel, which ties the race to the current
    // business date.
    PreparacionLimpieza p;
    if (auto r = LeerNumeroCasilla(carrera, T::SinCarrera, T::ElNumeroCarrera, p.carrera.carrera)) {
        p.rechazo = r;
        return p;
    }
    if (p.carrera.carrera <= 0) {
        p.rechazo = Rechazo{T::SinCarrera};
        return p;
    }
    // The caps are read here for PrepararResultado, which saves it a second statement. Their
    // absence is not refused at this point, so a reset can go ahead at a racetrack without caps.
    const HipodromoResultado h = LeerHipodromoResultado(conexion, hipodromo, {"win", "place", "showj"});
    if (!h.id_hipodromo) {
        p.rechazo = Rechazo{T::SinHipodromo};
        return p;
    }
    p.carrera.fecha = h.fecha;
    p.carrera.id_hipodromo = *h.id_hipodromo;
    p.hipodromo = hipodromo;
    p.hipodromoLeido = h;
    return p;
}

std::vector<QString> ColumnasDividendoWPS()
{
    // Built from the table the processing writes with, so a column added there appears here as
    // well. The order is by place: the three of 1a, the three of 1b, then two for each second and
    // one for each third.
    std::vector<QString> v;
    for (const DefPuesto& d : kPuestos)
        for (const char* columna : {d.divWin, d.divPlace, d.divShow})
            if (*columna != '\0')
                v.push_back(QString::fromLatin1(columna));
    return v;
}

// Passes no centre, so the selection covers the tickets of all of them.
SeleccionBoletos BoletosCarrera(const CarreraAdmin& carrera) { return boletosCarrera(carrera, std::nullopt); }

void MarcarVer(const db::ConnectionPtr& conexion, const QString& tabla, const QStringList& condiciones,
               db::Params valores, const QString& filas, const db::Params& valoresFilas,
               const std::optional<int>& id_ch)
{
    // The placeholders of the mark stand in the SET part, ahead of those of the rows and the
    // centre, and the values are added in that order. With two conditions a and b the text becomes
    // IF(a AND b, ?, ?); a condition that gives NULL counts as not met and marks 0.
    QString marca = QStringLiteral("?");
    if (condiciones.isEmpty()) {
        // Here the mark is one placeholder, so valores must arrive empty when there are no
        // conditions; an extra value would shift the rest.
        valores.push_back(static_cast<int>(MarcaVer::No));
    } else {
        marca = QStringLiteral("IF(%1, ?, ?)").arg(condiciones.join(QStringLiteral(" AND ")));
        valores.push_back(static_cast<int>(MarcaVer::Ganadora));
        valores.push_back(static_cast<int>(MarcaVer::No));
    }
    valores.insert(valores.end(), valoresFilas.begin(), valoresFilas.end());
    QString sql = QStringLiteral("UPDATE %1 d SET d.ver = %2 WHERE ").arg(tabla, marca) + filas;
    // The centre is joined with AND behind the caller's text, so a filas with OR at its top level
    // needs its own parentheses, or the centre would limit just its last alternative.
    if (id_ch) {
        sql += QStringLiteral(" AND d.id_ch=?");
        valores.push_back(*id_ch);
    }
    conexion->execute(sql, valores);
}

QString SellosCarreraCentros(const std::vector<qlonglong>& centros, qlonglong carrera, db::Params& valores)
{
    // An empty list of centres gives an empty text, which cannot serve as a derived table, so the
    // caller needs at least one centre before using it in a join.
    QStringList sellos;
    for (const qlonglong id_ch : centros) {
        sellos << (sellos.isEmpty() ? QStringLiteral("SELECT ? AS id_ch, %1 AS sello") : QStringLiteral("SELECT ?, %1"))
                      .arg(SelloSQL);
        // Centre and seal alternate as their placeholders do: centres 3 and 8 add 3, the seal for
        // 3, 8, the seal for 8. They go behind what valores already holds, so this text must come
        // after the placeholders of those values.
        valores.push_back(id_ch);
        valores.push_back(ParamSello(SelloCarreraCentro(carrera, id_ch)));
    }
    return sellos.join(QStringLiteral(" UNION ALL "));
}
