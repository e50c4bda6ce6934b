/*
 * Reads and changes the auction rows that one centre holds for one race. CargarRemate is the entry
 * point for showing a race: it creates the rows from the race card when there are none, and
 * otherwise refreshes their percentage and clears scratched horses. The functions that save bids,
 * buyers, pot and invalidation then update those rows, sharing one race-and-centre condition whose
 * four placeholders ValoresRemate fills. No state is kept here between calls; the database holds
 * it all.
 */
#include "auction/Remates.h"

#include "core/Claves.h"
#include "core/Sesion.h"

#include <stdexcept>

namespace {

// The centre's rows of a race, by the unique key's order of columns.
const QString kCondicionRemate =
    QStringLiteral("r.fecha = ? and r.id_hipodromo = ? and r.carrera = ? and r.id_ch = ?");

// Gives the values for kCondicionRemate in the order of its placeholders; a change to one needs
// the same change in the other. A race without a racetrack is searched with 0.
db::Params ValoresRemate(const ClaveCarrera& c, int id_ch)
{
    return {c.fecha, c.id_hipodromo.value_or(0), c.carrera, id_ch};
}

// The race card's row of each auction row's horse.
const QString kCardDeFila = QStringLiteral(
    "carreras c on c.fecha = r.fecha and c.id_hipodromo = r.id_hipodromo and c.carrera = r.carrera "
    "and c.nu_caballo = r.nu_caballo");

// The left join keeps an auction row whose horse is not on the card, and coalesce then reads it as
// not scratched. The sales flag comes from the race's lowest-numbered card row, so it is the same
// on each line returned.
const QString kLecturaRemate = QStringLiteral(
    "select r.id_carrera, r.nu_caballo, r.caballo, r.tabla1, r.mesa1, r.tabla2, r.mesa2, r.pote, r.invalidado, "
    "coalesce(c.retirado, 0) as retirado, "
    "(select c2.venta_rm from carreras c2 where c2.fecha = r.fecha and c2.id_hipodromo = r.id_hipodromo "
    "and c2.carrera = r.carrera order by c2.nu_caballo limit 1) as venta_rm "
    "from carreras_remate r left join ") + kCardDeFila + QStringLiteral(" where ") + kCondicionRemate +
    QStringLiteral(" order by r.nu_caballo, r.id_carrera");

// MariaDB's duplicate-key error: another workstation created the rows.
constexpr int ErrorClaveRepetida = 1062;

}  // namespace

bool CompradorCasa(const QString& comprador)
{
    // The comparison is exact, capitals included: a buyer's name that differs from a house text
    // only in case counts as a customer.
    return TextosCompradorCasa.contains(comprador, Qt::CaseSensitive);
}

EstadoRemate LeerEstadoRemate(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera, int id_ch)
{
    const auto rs = conexion->query(kLecturaRemate, ValoresRemate(carrera, id_ch));
    EstadoRemate e;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        // The flag belongs to the race and repeats on each row, so the first row is enough.
        // Without rows abierta keeps its initial value.
        if (e.filas.empty())
            e.abierta = rs->field(QStringLiteral("venta_rm")).toInt() == Codigo(BanderasVenta::Abierta);
        FilaRemate f;
        f.id_carrera = rs->field(QStringLiteral("id_carrera")).toLongLong();
        LeerCaballoRemate(rs, f);
        e.filas.push_back(f);
    }
    return e;
}

// Fills the fields of one horse from the current record. The recordset must carry these column
// names, including retirado, which in kLecturaRemate comes from the race card and not from the
// auction row.
void LeerCaballoRemate(const db::RecordsetPtr& rs, CaballoRemate& f)
{
    f.nu_caballo = rs->field(QStringLiteral("nu_caballo")).toInt();
    f.caballo = rs->field(QStringLiteral("caballo")).toString();
    f.tabla1 = Monto::DeCampo(rs->field(QStringLiteral("tabla1")));
    f.mesa1 = rs->field(QStringLiteral("mesa1")).toString();
    f.tabla2 = Monto::DeCampo(rs->field(QStringLiteral("tabla2")));
    f.mesa2 = rs->field(QStringLiteral("mesa2")).toString();
    f.pote = Monto::DeCampo(rs->field(QStringLiteral("pote")));
    f.invalidado = rs->field(QStringLiteral("invalidado")).toInt() == Codigo(EstadoInvalidado::Invalidado);
    f.retirado = rs->field(QStringLiteral("retirado")).toInt() == Codigo(EstadoRetiro::Retirado);
}

CargaRemate CargarRemate(const db::ConnectionPtr& conexion, int id_hipodromo, int carrera, int id_ch,
                         Monto porcentajeActual)
{
    CargaRemate carga;
    // The centre is joined from the left so that an unknown id_ch still yields the business date;
    // its columns are then null and the centre's settings stay unset.
    const auto cfg = conexion->query(
        QStringLiteral("select cfg.fecha, ch.id_ch, ch.por_remate, ch.no_aut_3t from configuracion cfg "
                       "left join centroshipicos ch on ch.id_ch = ?"),
        {id_ch});
    if (cfg->eof())
        throw db::DbError(QStringLiteral("No hay fila de configuración"));
    carga.fecha = cfg->field(QStringLiteral("fecha")).toDate();
    if (!cfg->field(QStringLiteral("id_ch")).isNull()) {
        carga.por_remate = Monto::DeCampo(cfg->field(QStringLiteral("por_remate")));
        carga.no_aut_3t = cfg->field(QStringLiteral("no_aut_3t")).toInt();
    }
    // The centre's own percentage wins over the one passed in: 25 stored and 30 passed gives 25,
    // and 30 applies when the centre was not found.
    const Monto porcentaje = carga.por_remate.value_or(porcentajeActual);
    const ClaveCarrera clave{carga.fecha, id_hipodromo, carrera};

    carga.estado = LeerEstadoRemate(conexion, clave, id_ch);
    if (carga.estado.filas.empty()) {
        bool otraPrimero = false;
        try {
            // One row is made for each horse on the card, with empty bids and buyers. Apostrophes
            // are dropped from the name, so O'BRIEN is stored as OBRIEN.
            const qlonglong creadas = conexion->execute(
                QStringLiteral("insert into carreras_remate (fecha, carrera, nu_caballo, caballo, tabla1, mesa1, "
                               "tabla2, mesa2, pote, retirado, id_ch, porcentaje, id_hipodromo) "
                               "select fecha, carrera, nu_caballo, replace(caballo, '''', ''), 0, '', 0, '', 0, "
                               "retirado, ?, ?, id_hipodromo from carreras "
                               "where fecha = ? and id_hipodromo = ? and carrera = ? order by id_carrera"),
                {id_ch, porcentaje.param(), carga.fecha, id_hipodromo, carrera});
            carga.creadas = creadas > 0;
        } catch (const db::DbError& e) {
            // A duplicate key means the rows appeared between the read above and this insert,
            // which is harmless: they are read back below. Other errors go on to the caller.
            if (e.nativeError() != ErrorClaveRepetida)
                throw;
            otraPrimero = true;
        }
        // A race missing from the card has nothing to read back.
        if (carga.creadas || otraPrimero)
            carga.estado = LeerEstadoRemate(conexion, clave, id_ch);
        // New rows already carry the percentage and have no bids to clear, so the refresh below is
        // for races that had rows from the start.
        return carga;
    }

    // Sets the percentage on all the centre's rows of the race, and empties bids and buyers of
    // horses scratched since. For a row without a card match c.retirado is null, so each if()
    // keeps the stored value.
    conexion->execute(
        QStringLiteral("update carreras_remate r left join ") + kCardDeFila +
            QStringLiteral(" set r.porcentaje = ?, "
                           "r.tabla1 = if(c.retirado = ?, 0, r.tabla1), r.mesa1 = if(c.retirado = ?, '', r.mesa1), "
                           "r.tabla2 = if(c.retirado = ?, 0, r.tabla2), r.mesa2 = if(c.retirado = ?, '', r.mesa2) "
                           "where ") + kCondicionRemate,
        {porcentaje.param(), Codigo(EstadoRetiro::Retirado), Codigo(EstadoRetiro::Retirado),
         Codigo(EstadoRetiro::Retirado), Codigo(EstadoRetiro::Retirado), carga.fecha, id_hipodromo, carrera, id_ch});
    // Repeats in memory what the update just did to scratched horses, which spares a second read.
    // The two must clear the same four fields, or the board would show bids the table no longer
    // has.
    for (FilaRemate& f : carga.estado.filas) {
        if (f.retirado) {
            f.tabla1 = f.tabla2 = Monto();
            f.mesa1.clear();
            f.mesa2.clear();
        }
    }
    return carga;
}

// Tells three cases apart: no value when the centre has no manager, true when the password fits at
// least one of its managers, false when it fits none.
std::optional<bool> ClaveGerenteValida(const db::ConnectionPtr& conexion, int id_ch, const QString& clave)
{
    const auto rs = conexion->query(
        QStringLiteral("select clave from usuarios where nivel = ? and id_ch = ? order by id_usuario"),
        {NivelUsuario::Gerente, id_ch});
    if (rs->eof())
        return std::nullopt;
    bool valida = false;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QString hash = rs->field(QStringLiteral("clave")).toString();
        // A stored value that is not in the hash format is passed over, so it can never match,
        // even if the typed text equals it.
        if (EsHashClave(hash) && VerificarClave(clave, hash))
            valida = true;
    }
    return valida;
}

bool PorcentajeRemateValido(Monto porcentaje)
{
    // Both ends are allowed: 0 and 100 pass, while 100.01 or a negative amount does not.
    return porcentaje >= Monto() && porcentaje <= Monto::Unidades(100);
}

bool CambiarPorcentajeRemate(const db::ConnectionPtr& conexion, int id_ch, Monto porcentaje,
                             const std::optional<ClaveCarrera>& carreraMostrada)
{
    // The centre's setting and the shown race's rows change in one transaction, so a failure in
    // the second update does not leave the new percentage on the centre alone.
    return db::transact(conexion, [&] {
        // When no centre row is updated the function returns false before it touches the race.
        if (conexion->execute(QStringLiteral("update centroshipicos set por_remate = ? where id_ch = ?"),
                              {porcentaje.param(), id_ch}) == 0)
            return false;
        // Without a valid race on the board just the centre's setting changes; rows of other races
        // keep the percentage they had.
        if (carreraMostrada && carreraMostrada->valida()) {
            db::Params p{porcentaje.param()};
            for (const db::Param& v : ValoresRemate(*carreraMostrada, id_ch))
                p.push_back(v);
            conexion->execute(QStringLiteral("update carreras_remate r set r.porcentaje = ? where ") + kCondicionRemate,
                              p);
        }
        return true;
    });
}

qlonglong ComprarTodosParaCasa(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera, int id_ch)
{
    // The order follows the placeholders of the statement: two buyers for the assignments, four
    // values for the race and centre, then the three states tested at the end.
    db::Params p{CompradorCasaTexto, CompradorCasaTexto};
    for (const db::Param& v : ValoresRemate(carrera, id_ch))
        p.push_back(v);
    p.push_back(Codigo(EstadoInvalidado::Valido));
    p.push_back(Codigo(EstadoRetiro::Corre));
    p.push_back(Codigo(BanderasVenta::Abierta));
    // The inner join leaves out rows whose horse is not on the card. The open-sale test is part of
    // the update itself, so a race closed a moment earlier gives 0 rows instead of a late
    // purchase.
    return conexion->execute(QStringLiteral("update carreras_remate r join ") + kCardDeFila +
                                 QStringLiteral(" set r.mesa1 = ?, r.mesa2 = ? where ") + kCondicionRemate +
                                 QStringLiteral(" and r.invalidado = ? and c.retirado = ? and c.venta_rm = ?"),
                             p);
}

namespace {

// The bid and buyer columns of each round, from a fixed table.
const QString& ColumnaPuja(int tanda)
{
    // A column name cannot be bound as a parameter, so it is chosen from this table: round 2 gives
    // c[1], tabla2. Any other round throws before SQL is built.
    static const QString c[2] = {QStringLiteral("tabla1"), QStringLiteral("tabla2")};
    if (tanda != 1 && tanda != 2)
        throw std::invalid_argument("tanda");
    return c[tanda - 1];
}
const QString& ColumnaComprador(int tanda)
{
    static const QString c[2] = {QStringLiteral("mesa1"), QStringLiteral("mesa2")};
    if (tanda != 1 && tanda != 2)
        throw std::invalid_argument("tanda");
    return c[tanda - 1];
}

// One UPDATE of the centre's row `id_carrera` of the race: `asignaciones`
// with their values first, then the row's condition.
qlonglong ActualizarFila(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera, int id_ch,
                         qlonglong id_carrera, const QString& asignaciones, db::Params valores)
{
    // The assigned values are already in the list and must stay first, since set comes before
    // where in the text.
    for (const db::Param& v : ValoresRemate(carrera, id_ch))
        valores.push_back(v);
    // The key is tested together with the race and centre, so an id_carrera belonging to another
    // race or centre changes nothing and returns 0.
    valores.push_back(id_carrera);
    return conexion->execute(QStringLiteral("update carreras_remate r set ") + asignaciones +
                                 QStringLiteral(" where ") + kCondicionRemate + QStringLiteral(" and r.id_carrera = ?"),
                             valores);
}

}  // namespace

// Writes the bid of one round and leaves the other round and the buyer alone. The sale's state is
// not tested here, unlike in ComprarTodosParaCasa, so a caller that needs an open race must check
// it.
qlonglong GuardarPuja(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera, int id_ch, qlonglong id_carrera,
                      int tanda, Monto puja)
{
    return ActualizarFila(conexion, carrera, id_ch, id_carrera, QStringLiteral("r.") + ColumnaPuja(tanda) + " = ?",
                          {puja.param()});
}

qlonglong GuardarComprador(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera, int id_ch,
                           qlonglong id_carrera, int tanda, const QString& comprador)
{
    return ActualizarFila(conexion, carrera, id_ch, id_carrera,
                          QStringLiteral("r.") + ColumnaComprador(tanda) + " = ?", {comprador});
}

qlonglong GuardarPote(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera, int id_ch, Monto pote)
{
    db::Params p{pote.param()};
    for (const db::Param& v : ValoresRemate(carrera, id_ch))
        p.push_back(v);
    // The pot is stored on each of the centre's rows for the race, not on one, so the result
    // counts rows and not pots.
    return conexion->execute(QStringLiteral("update carreras_remate r set r.pote = ? where ") + kCondicionRemate, p);
}

qlonglong InvalidarCaballoRemate(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera, int id_ch,
                                 qlonglong id_carrera)
{
    // Bids, buyers and flag change in a single statement, so no reader finds the horse invalidated
    // with its old bids still counted. The previous values are overwritten, not kept.
    return ActualizarFila(conexion, carrera, id_ch, id_carrera,
                          QStringLiteral("r.tabla1 = 0, r.tabla2 = 0, r.mesa1 = ?, r.mesa2 = ?, r.tablacasa = 0, "
                                         "r.invalidado = ?"),
                          {MarcaMesa::Invalidado, MarcaMesa::Invalidado, Codigo(EstadoInvalidado::Invalidado)});
}

qlonglong RestaurarCaballoRemate(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera, int id_ch,
                                 qlonglong id_carrera)
{
    // Changes the flag alone; the bids and buyers that InvalidarCaballoRemate overwrote do not
    // come back with it.
    return ActualizarFila(conexion, carrera, id_ch, id_carrera, QStringLiteral("r.invalidado = ?"),
                          {Codigo(EstadoInvalidado::Valido)});
}

// ---------------------------------------------------------------- the board's look-ups

QDate FechaNegocioRemate(const db::ConnectionPtr& conexion)
{
    return conexion->query(QStringLiteral("select fecha from configuracion"))->field(QStringLiteral("fecha")).toDate();
}

QStringList HipodromosDelDiaRemate(const db::ConnectionPtr& conexion)
{
    // The card has a row per horse, so distinct brings each racetrack down to one entry.
    // Racetracks whose estatus is not 1 are left out even with races today.
    const auto rs = conexion->query(QStringLiteral(
        "select distinct h.hipodromo, h.id_hipodromo from carreras c join hipodromos h "
        "on h.id_hipodromo = c.id_hipodromo where c.fecha = (select fecha from configuracion) and h.estatus = 1"));
    QStringList nombres;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        nombres << rs->field(QStringLiteral("hipodromo")).toString();
    return nombres;
}

std::vector<int> CarrerasAbiertasRemate(const db::ConnectionPtr& conexion, const QString& hipodromo)
{
    // Uses the business date from configuracion, not the workstation's clock. A race is listed
    // once as soon as one of its card rows is open for sale.
    const auto rs = conexion->query(
        QStringLiteral("select distinct c.carrera from carreras c join hipodromos h on h.id_hipodromo = c.id_hipodromo "
                       "where h.hipodromo = ? and c.fecha = (select fecha from configuracion) and c.venta_rm = ? "
                       "order by c.carrera"),
        {hipodromo, Codigo(BanderasVenta::Abierta)});
    std::vector<int> carreras;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        carreras.push_back(rs->field(QStringLiteral("carrera")).toInt());
    return carreras;
}

ClavesProcesoRemate LeerClavesProcesoRemate(const db::ConnectionPtr& conexion, const QString& hipodromo,
                                            const QString& centro)
{
    // Looking the names up in subqueries keeps the configuration row when a name is unknown: the
    // date still arrives and the missing key is null.
    const auto rs = conexion->query(
        QStringLiteral("select c.fecha, (select h.id_hipodromo from hipodromos h where h.hipodromo = ? limit 1) "
                       "as id_hipodromo, (select ch.id_ch from centroshipicos ch where ch.ch = ? limit 1) as id_ch "
                       "from configuracion c"),
        {hipodromo, centro});
    if (rs->eof())
        throw db::DbError(QStringLiteral("No hay fila de configuración"));
    ClavesProcesoRemate c;
    c.fecha = rs->field(QStringLiteral("fecha")).toDate();
    // A null must stay an unset key. Converted with toInt it would become 0 and pass for a real
    // racetrack, and the caller could not ask for a selection.
    if (!rs->field(QStringLiteral("id_hipodromo")).isNull())
        c.id_hipodromo = rs->field(QStringLiteral("id_hipodromo")).toInt();
    if (!rs->field(QStringLiteral("id_ch")).isNull())
        c.id_ch = rs->field(QStringLiteral("id_ch")).toInt();
    return c;
}
