/*
 * Reads the race card for the sales window: open races, race buttons, pick flags and the horses of
 * a race. The race lists and pick checks take no date; they join the configuracion table and so
 * follow the date stored there. The horse queries get their date from the caller instead. The
 * table holds one row per horse, which is why the race-level queries use distinct. A lookup that
 * finds nothing returns an empty optional, false or an empty vector, while database errors are not
 * caught here.
 */
#include "sales/ListasCarreras.h"

#include "sales/SeleccionVenta.h"
#include "sales/VentaWPS.h"

#include <limits>

namespace {

// The horse rows of one race (race, date, racetrack).
const QString kCaballosCarrera = QStringLiteral(
    "SELECT c.id_carrera,c.nu_caballo,c.caballo,c.retirado FROM carreras c "
    "WHERE c.carrera=? and c.fecha=? and c.id_hipodromo=?");
const QString kCaballosCarreraHora = QStringLiteral(
    "SELECT c.id_carrera,c.nu_caballo,c.caballo,c.retirado,hora FROM carreras c "
    "WHERE c.carrera=? and c.fecha=? and c.id_hipodromo=?");

// The horse of a race on a date at a racetrack.
const QString kCaballo = QStringLiteral(
    "SELECT caballo, retirado, venta FROM carreras WHERE carrera=? and fecha=? and nu_caballo=? and id_hipodromo=?");

}  // namespace

// Used for race and horse numbers alike. A number too large for an int becomes 0 instead of being
// cut to some other number: 2147483647 passes, 2147483648 gives 0.
int NumeroCarreraCampo(const QString& texto)
{
    const qlonglong n = NumeroCampoWPS(texto);
    return n > std::numeric_limits<int>::max() ? 0 : static_cast<int>(n);
}

// Lists the races with venta=1 in race order. With conHora the time is part of the distinct row,
// so a race whose horse rows held two different times would appear twice.
std::vector<CarreraDelDia> CarrerasAbiertas(const db::ConnectionPtr& conexion, int idhipodromo, bool conHora)
{
    const db::RecordsetPtr rs = conexion->query(
        conHora ? QStringLiteral("SELECT distinct c.carrera,c.venta as venta,c.hora FROM carreras c, configuracion f "
                                 "WHERE f.fecha=c.fecha and c.venta=1 and c.id_hipodromo=? order by c.carrera")
                : QStringLiteral("SELECT distinct c.carrera,c.venta as venta FROM carreras c, configuracion f "
                                 "WHERE f.fecha=c.fecha and c.venta=1 and c.id_hipodromo=? order by c.carrera"),
        {idhipodromo});
    std::vector<CarreraDelDia> carreras;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        CarreraDelDia c;
        c.carrera = rs->field(QStringLiteral("carrera")).toInt();
        c.venta = rs->field(QStringLiteral("venta")).toInt();
        // The column is only in the longer query's result, so it is read only when that query ran.
        if (conHora)
            c.hora = rs->field(QStringLiteral("hora")).toTime();
        carreras.push_back(c);
    }
    return carreras;
}

// Unlike CarrerasAbiertas, this keeps closed races too, marked as such, so that each race gets one
// entry.
std::vector<BotonCarrera> BotonesCarreras(const db::ConnectionPtr& conexion, int idhipodromo)
{
    const db::RecordsetPtr rs =
        conexion->query(QStringLiteral("SELECT distinct c.carrera,c.venta as venta FROM carreras c, configuracion f "
                                       "WHERE f.fecha=c.fecha and c.id_hipodromo=? order by c.carrera"),
                        {idhipodromo});
    // The rows come in race order: a race's rows stand together, one per
    // sale flag its horse rows hold.
    std::vector<BotonCarrera> botones;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const int carrera = rs->field(QStringLiteral("carrera")).toInt();
        const bool cerrada = rs->field(QStringLiteral("venta")).toInt() == 0;
        // Comparing with the last button alone is enough because the rows are sorted by race. One
        // closed row closes the whole race: rows (3, 1), (3, 0), (4, 1) give race 3 closed and
        // race 4 open. The empty test must come first, as back() needs an element.
        if (botones.empty() || botones.back().carrera != carrera)
            botones.push_back({carrera, cerrada});
        else if (cerrada)
            botones.back().cerrada = true;
    }
    return botones;
}

// Returns no value when no race of the racetrack has the flag for this number of legs. The column
// name is put into the text because a placeholder can stand only for a value; the racetrack is
// bound.
std::optional<int> PrimeraCarreraPick(const db::ConnectionPtr& conexion, int idhipodromo, int piernas)
{
    // The flag column comes from a fixed table, never from text.
    const db::RecordsetPtr rs =
        conexion->query(QStringLiteral("SELECT distinct c.carrera FROM carreras c, hipodromos h, configuracion f "
                                       "WHERE h.id_hipodromo=c.id_hipodromo and f.fecha=c.fecha and c.%1=1 "
                                       "and h.id_hipodromo=?")
                            .arg(ColumnaPick(piernas)),
                        {idhipodromo});
    if (rs->eof())
        return std::nullopt;
    return rs->field(QStringLiteral("carrera")).toInt();
}

bool PickAbierto(const db::ConnectionPtr& conexion, int idhipodromo, int piernas, int primera)
{
    const db::RecordsetPtr rs = conexion->query(
        QStringLiteral("SELECT distinct c.%1 as ventapss FROM carreras c, hipodromos h, configuracion f "
                       "WHERE h.id_hipodromo=c.id_hipodromo and f.fecha=c.fecha and h.id_hipodromo=? and c.carrera=?")
            .arg(ColumnaPick(piernas)),
        {idhipodromo, primera});
    // A race that is not on the card and one whose flag is 0 both count as not open. Testing eof
    // first keeps the field from being read out of an empty result.
    return !rs->eof() && rs->field(QStringLiteral("ventapss")).toLongLong() != 0;
}

// The query asks for no order, so callers should not rely on one. Withdrawn horses are included,
// with their flag in retirado.
std::vector<CaballoVenta> CaballosVenta(const db::ConnectionPtr& conexion, int carrera, const QDate& fecha,
                                        int idhipodromo, bool conHora)
{
    const db::RecordsetPtr rs =
        conexion->query(conHora ? kCaballosCarreraHora : kCaballosCarrera, {carrera, fecha, idhipodromo});
    std::vector<CaballoVenta> caballos;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        CaballoVenta c;
        c.id_carrera = rs->field(QStringLiteral("id_carrera")).toLongLong();
        c.nu_caballo = rs->field(QStringLiteral("nu_caballo")).toInt();
        c.caballo = rs->field(QStringLiteral("caballo")).toString();
        c.retirado = rs->field(QStringLiteral("retirado")).toInt();
        if (conHora)
            c.hora = rs->field(QStringLiteral("hora")).toTime();
        caballos.push_back(c);
    }
    return caballos;
}

// A horse of a closed race is still returned, with venta 0, so BuscarCaballo can tell "no such
// horse" from "race closed" and show a different message for each. It passes ordenado as true for
// Enter in a field and false for the "Aceptar" key. Only the first row is used.
std::optional<CaballoEntrada> CaballoDeEntrada(const db::ConnectionPtr& conexion, int carrera, const QDate& fecha,
                                               int nu_caballo, int idhipodromo, bool ordenado)
{
    const db::RecordsetPtr rs = conexion->query(ordenado ? kCaballo + QStringLiteral(" order by nu_caballo") : kCaballo,
                                                {carrera, fecha, nu_caballo, idhipodromo});
    if (rs->eof())
        return std::nullopt;
    return CaballoEntrada{rs->field(QStringLiteral("caballo")).toString(),
                          rs->field(QStringLiteral("retirado")).toInt(), rs->field(QStringLiteral("venta")).toInt()};
}
