/*
 * Turns race-card actions into parameterised SQL on carreras, caballos and hipodromos, and gives
 * the results back as plain values or recordsets. A race travels as a ClaveCarrera, and one
 * condition text paired with one value list addresses its rows in the readers, the store check and
 * the whole-race deletion. Writes go through EscribirConValor as two lambdas: the first runs the
 * statements, the second asks the database whether their effect stands. Single-column changes and
 * deletions share two helpers for this, while storing a horse and purging the log tables open
 * their own transactions. Scratching is delegated to a process-wide hook, which has to be
 * registered before the first call.
 */
#include "masterdata/Carreras.h"

#include "core/Numeros.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace {

// The entry row: all 58 columns of carreras in table order. The key is
// NULL (numbered by the server); then fecha, hora, carrera, caballo;
// retirado, estado, apuesta_max_win 0; nu_caballo, id_hipodromo; venta and
// vv 1; thirty columns 0 (venta_rm, the pick flags, the finishing order,
// the dividends up to div_trifecta); reservado1 and reservado2 1; fourteen
// columns 0.
QString SentenciaFilaEntrada()
{
    // The values follow the table's column order because the insert names no columns, so a column
    // added to or moved in carreras must be matched here. The count is 12 here, then 30, 2 and 14,
    // which makes 58.
    const QString permitida = QString::number(Codigo(EstadoCaballo::VentaPermitida));
    const QString abierta = QString::number(Codigo(BanderasVenta::Abierta));
    // Six placeholders stand in this first group, and GuardarCaballo must bind them in this order:
    // fecha, hora, carrera, caballo, nu_caballo, id_hipodromo.
    QStringList v = {QStringLiteral("NULL"), QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"),
                     QStringLiteral("?"),    QStringLiteral("0"), permitida,          QStringLiteral("0"),
                     QStringLiteral("?"),    QStringLiteral("?"), abierta,            abierta};
    for (int i = 0; i < 30; ++i)
        v << QStringLiteral("0");
    v << QStringLiteral("1") << QStringLiteral("1");
    for (int i = 0; i < 14; ++i)
        v << QStringLiteral("0");
    return QStringLiteral("insert into carreras values (%1)").arg(v.join(QStringLiteral(", ")));
}

// The race's identity as bound values: a race that matches no row binds
// NULL, which no row equals.
db::Params ValoresCarrera(const ClaveCarrera& c)
{
    // This test also guards the dereference of id_hipodromo below. Three empty values are returned
    // rather than an empty list, so the statement still receives one value for each placeholder.
    if (!c.valida())
        return {QVariant(), QVariant(), QVariant()};
    return {c.carrera, c.fecha, *c.id_hipodromo};
}

// The placeholders run carrera, fecha, id_hipodromo, which is the order ValoresCarrera returns and
// not the field order of ClaveCarrera. Change both together; callers that add conditions append
// their values after these three.
const QString kCondicionCarrera = QStringLiteral("carrera = ? and fecha = ? and id_hipodromo = ?");

// A LIKE pattern that finds the text anywhere, with "!" as escape character.
QString PatronContiene(const QString& texto)
{
    QString t = texto;
    // The escape character is doubled first. Done later, it would also double the "!" put before
    // "%" and "_", and those would become wildcards again. For example, "5%!" becomes "5%!!", then
    // "5!%!!", and is returned as "%5!%!!%".
    t.replace(QLatin1Char('!'), QStringLiteral("!!"));
    t.replace(QLatin1Char('%'), QStringLiteral("!%"));
    t.replace(QLatin1Char('_'), QStringLiteral("!_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

}  // namespace

std::optional<int> ClaveHipodromo(const db::ConnectionPtr& conexion, const QString& nombre)
{
    if (nombre.isEmpty())
        return std::nullopt;
    // Ordering by key before the limit makes the answer repeatable when several rows share a name:
    // the lowest id_hipodromo wins.
    const auto rs = conexion->query(
        QStringLiteral("select id_hipodromo from hipodromos where hipodromo = ? order by id_hipodromo limit 1"), {nombre});
    if (rs->eof())
        return std::nullopt;
    return rs->field(QStringLiteral("id_hipodromo")).toInt();
}

QStringList NombresHipodromosActivos(const db::ConnectionPtr& conexion)
{
    const auto rs =
        conexion->query(QStringLiteral("select hipodromo from hipodromos where estatus = 1 order by hipodromo"));
    QStringList nombres;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        nombres << rs->field(QStringLiteral("hipodromo")).toString();
    return nombres;
}

QStringList ListaCarrerasFija()
{
    QStringList l;
    // Numbers are padded to two digits, so 7 gives "07". The list has 33 entries: 16 here, then
    // "00", then 16 from 201 on.
    for (int i = 1; i <= 16; ++i)
        l << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    l << QStringLiteral("00");
    for (int i = 201; i <= 216; ++i)
        l << QString::number(i);
    return l;
}

int LeerEnteroPositivo(const QString& texto)
{
    // The 0 given for unusable text is a value that ClaveCarrera::valida() rejects as a race
    // number, so such input leads to a race that matches no row.
    const NumeroTipeado n = LeerEntero(texto);
    return n.valido() ? static_cast<int>(n.valorEntero()) : 0;
}

std::vector<CaballoCarrera> CaballosDeCarrera(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera)
{
    std::vector<CaballoCarrera> caballos;
    if (!carrera.valida())
        return caballos;
    const auto rs = conexion->query(QStringLiteral("select id_carrera, nu_caballo, caballo, retirado from carreras where ") +
                                        kCondicionCarrera + QStringLiteral(" order by nu_caballo, id_carrera"),
                                    ValoresCarrera(carrera));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        CaballoCarrera c;
        c.id_carrera = rs->field(QStringLiteral("id_carrera")).toLongLong();
        c.nu_caballo = rs->field(QStringLiteral("nu_caballo")).toInt();
        c.caballo = rs->field(QStringLiteral("caballo")).toString();
        // Any value other than Corre reads as scratched, not just Retirado, which agrees with
        // CuentaComoCorredor.
        c.retirado = rs->field(QStringLiteral("retirado")).toInt() != Codigo(EstadoRetiro::Corre);
        caballos.push_back(c);
    }
    return caballos;
}

int ProximoNumeroCaballo(const std::vector<int>& numeros)
{
    const std::set<int> usados(numeros.begin(), numeros.end());
    // Starting from the count means that gaps lower down are not filled. For 1, 2, 4 the count is
    // 3, so the search starts at 4, finds it taken and returns 5, leaving 3 unused. An empty list
    // gives 1.
    int n = static_cast<int>(numeros.size()) + 1;
    while (usados.count(n))
        ++n;
    return n;
}

int ProximoNumeroCaballo(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera)
{
    if (!carrera.valida())
        return 1;
    // Scratched horses are not filtered out: their rows remain in the race, so their numbers stay
    // taken and count towards the proposal.
    const auto rs = conexion->query(QStringLiteral("select nu_caballo from carreras where ") + kCondicionCarrera,
                                    ValoresCarrera(carrera));
    std::vector<int> numeros;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        numeros.push_back(rs->field(QStringLiteral("nu_caballo")).toInt());
    return ProximoNumeroCaballo(numeros);
}

Escrito<ResultadoEntrada> GuardarCaballo(const db::ConnectionPtr& conexion, const EntradaCaballo& e)
{
    // Checked before the write begins, because the insert dereferences id_hipodromo. An incomplete
    // race therefore raises here with no statement sent.
    if (!e.carrera.valida())
        throw db::DbError(QStringLiteral("La carrera no está completa: falta el hipódromo, la fecha o el número"));
    return EscribirConValor<ResultadoEntrada>(
        conexion,
        [&](bool& enviada) {
            // Raised before the transaction opens, so the flag is already set whichever statement
            // below throws.
            enviada = true;
            db::Transaction tr(conexion);
            try {
                conexion->execute(SentenciaFilaEntrada(), {e.carrera.fecha, e.hora, e.carrera.carrera, e.caballo,
                                                           e.nu_caballo, *e.carrera.id_hipodromo});
            } catch (const db::DbError& err) {
                // The only constraint a new row can break is the horse
                // number's uniqueness within its race.
                if (err.sqlState() == QLatin1String("23000"))
                    return ResultadoEntrada::NumeroRepetido;
                // Other database errors go on to EscribirConValor instead of being reported as a
                // repeated number.
                throw;
            }
            // A name is kept once: a name already there (even one another
            // workstation has just added) stays as it is, with its first date.
            conexion->execute(QStringLiteral("insert into caballos (id_caballo, nombre, fecha) values (NULL, ?, ?) "
                                             "on duplicate key update id_caballo = id_caballo"),
                              {e.caballo, e.carrera.fecha});
            // One commit covers both inserts. The repeated-number return above leaves before
            // reaching it, so neither the race row nor the name is kept.
            tr.commit();
            return ResultadoEntrada::Guardado;
        },
        [&]() -> std::optional<ResultadoEntrada> {
            // The row and its name are written together: the row of that
            // number with this name and post time is this entry.
            db::Params p = ValoresCarrera(e.carrera);
            // Appended in the order of the three extra placeholders. The binary collation makes
            // the name match exactly, so a horse stored under the same number with different
            // letter case is not taken for this entry.
            p.insert(p.end(), {e.nu_caballo, e.caballo, e.hora});
            const bool guardado =
                !conexion
                     ->query(QStringLiteral("select id_carrera from carreras where ") + kCondicionCarrera +
                                 QStringLiteral(" and nu_caballo = ? and caballo collate utf8mb4_bin = ? and hora = ?"),
                             p)
                     ->eof();
            return guardado ? std::optional(ResultadoEntrada::Guardado) : std::nullopt;
        });
}

namespace {

// The value a horse row's column holds now; nothing when the row is gone.
std::optional<QString> ColumnaDeFila(const db::ConnectionPtr& conexion, const QString& columna, qlonglong id_carrera)
{
    // A column name cannot be bound as a parameter, so it is put into the statement text. Callers
    // must pass a fixed name from the code, not typed text; the row's key is bound.
    const auto rs =
        conexion->query(QStringLiteral("select %1 from carreras where id_carrera = ?").arg(columna), {id_carrera});
    if (rs->eof())
        return std::nullopt;
    return rs->field(0).toString();
}

// A row action that sets one column of a horse row: done (true) when the
// row holds the value, false when the row is gone.
Escrito<bool> FijarColumnaDeFila(const db::ConnectionPtr& conexion, const QString& columna, qlonglong id_carrera,
                                 const QVariant& valor)
{
    return EscribirConValor<bool>(
        conexion,
        [&](bool& enviada) {
            enviada = true;
            return conexion->execute(QStringLiteral("update carreras set %1 = ? where id_carrera = ?").arg(columna),
                                     {valor, id_carrera}) > 0;
        },
        [&]() -> std::optional<bool> {
            // Three answers are possible after a lost reply. With "LUNA" as the new value, a
            // missing row gives false, a row holding "LUNA" gives true, and a row holding
            // something else gives nothing, meaning the change was not found. Values are compared
            // as text.
            const std::optional<QString> ahora = ColumnaDeFila(conexion, columna, id_carrera);
            if (!ahora)
                return false;
            return *ahora == valor.toString() ? std::optional(true) : std::nullopt;
        });
}

// A deletion by a condition: done when no row matches it any more. The
// rows deleted are known only from the statement's own reply.
Escrito<std::optional<qlonglong>> BorrarDonde(const db::ConnectionPtr& conexion, const QString& tabla,
                                              const QString& condicion, const db::Params& valores,
                                              const QString& limite = QString())
{
    using Filas = std::optional<qlonglong>;
    return EscribirConValor<Filas>(
        conexion,
        [&](bool& enviada) -> Filas {
            enviada = true;
            // Table, condition and limit are inserted as text and must come from the code. The
            // same values are bound here and in the count below, so placeholders belong in the
            // condition and not in the limit, which also has to bring its own leading blank.
            return conexion->execute(QStringLiteral("delete from %1 where %2%3").arg(tabla, condicion, limite), valores);
        },
        [&]() -> std::optional<Filas> {
            // The count leaves out the limit: a deletion is confirmed when no row matches the
            // condition, even if the statement was limited to one row.
            const qlonglong quedan =
                conexion->query(QStringLiteral("select count(*) from %1 where %2").arg(tabla, condicion), valores)
                    ->field(0)
                    .toLongLong();
            if (quedan != 0)
                return std::nullopt;
            // Two optionals are nested here. The outer one is filled, which says the deletion is
            // done; the inner one is empty, which says the row count is unknown. Returning
            // std::nullopt, as above, says it is not confirmed.
            return Filas();  // done; how many rows went is not known
        });
}

}  // namespace

namespace {
ProcedimientoRetiro& procedimientoRetiro()
{
    // A static inside the function is built on first use, so registration works even during the
    // start-up of another source file. It stays empty until a procedure is registered.
    static ProcedimientoRetiro p;
    return p;
}
}  // namespace

void RegistrarProcedimientoRetiro(ProcedimientoRetiro procedimiento)
{
    // A later registration replaces the earlier one; one procedure is held for the whole program.
    procedimientoRetiro() = std::move(procedimiento);
}

QString MensajeRetiroSinConfirmar(int nu_caballo, bool retirar)
{
    const QString verbo = retirar ? QStringLiteral("RETIRAR") : QStringLiteral("REINCORPORAR");
    // The marker %1 appears twice and a single arg call fills both places, so the verb also forms
    // the last instruction by taking the suffix "LO".
    return QStringLiteral("SE PERDIÓ LA CONEXIÓN AL %1 EL CABALLO %2 Y NO SE PUDO CONFIRMAR SI QUEDÓ %3. "
                          "REVISE LA CARRERA ANTES DE %1LO DE NUEVO")
        .arg(verbo)
        .arg(nu_caballo)
        .arg(retirar ? QStringLiteral("RETIRADO") : QStringLiteral("REINCORPORADO"));
}

ResultadoRetiro RetirarOReincorporar(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera, int nu_caballo,
                                     bool retirar)
{
    // Tested first so that a missing registration is reported by name, instead of as the generic
    // error that calling an empty std::function raises.
    if (!procedimientoRetiro())
        throw std::logic_error("No hay procedimiento de retiro registrado");
    return procedimientoRetiro()(conexion, carrera, nu_caballo, retirar);
}

Escrito<bool> RenombrarCaballo(const db::ConnectionPtr& conexion, qlonglong id_carrera, const QString& nombre)
{
    // Changes the race row alone: the new name is not added to caballos, unlike when a horse is
    // stored.
    return FijarColumnaDeFila(conexion, QStringLiteral("caballo"), id_carrera, nombre);
}

Escrito<bool> EliminarCaballo(const db::ConnectionPtr& conexion, qlonglong id_carrera)
{
    // A known count of 0 gives false because the row was already gone, and 1 gives true. An
    // unknown count is read as 1, but a write that was not done gives false whatever the count.
    const Escrito<std::optional<qlonglong>> r =
        BorrarDonde(conexion, QStringLiteral("carreras"), QStringLiteral("id_carrera = ?"), {id_carrera});
    // Gone after a lost reply: this deletion took it (a row's key is never
    // used again).
    return {r.hecho() && r.valor.value_or(1) > 0, r.escritura};
}

Escrito<std::optional<qlonglong>> EliminarCarrera(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera)
{
    // Reported as done with a known count of 0, without a statement, so callers need not treat an
    // incomplete race as a failure.
    if (!carrera.valida())
        return {qlonglong(0), {Desenlace::Hecho, QString()}};
    return BorrarDonde(conexion, QStringLiteral("carreras"), kCondicionCarrera, ValoresCarrera(carrera));
}

Escrito<std::optional<qlonglong>> PurgarCarreras(const db::ConnectionPtr& conexion, const QDate& antesDe)
{
    // The comparison is strict: races dated on antesDe itself are kept.
    return BorrarDonde(conexion, QStringLiteral("carreras"), QStringLiteral("fecha < ?"), {antesDe});
}

ResultadoEscritura PurgarBitacoraYRemates(const db::ConnectionPtr& conexion, const QDate& antesDe)
{
    // Which of the fixed tables this database has: the log and the auction
    // rows come with the subsystems that define them.
    const auto rs = conexion->query(QStringLiteral("select table_name from information_schema.tables "
                                                   "where table_schema = database() and table_name in (?, ?)"),
                                    {TablasPurgaRemates[0], TablasPurgaRemates[1]});
    // The outer loop follows the fixed list and rescans the reply for each name, so the order does
    // not depend on the server's. Names are lowered before comparing because servers may report
    // them in another case. The query above has two placeholders for the list's two entries, so a
    // longer list needs more of them.
    QStringList presentes;  // in the purge's order
    for (const QString& tabla : TablasPurgaRemates) {
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            if (rs->field(0).toString().toLower() == tabla)
                presentes << tabla;
        }
    }
    return EscribirConValor<bool>(
               conexion,
               [&](bool& enviada) {
                   enviada = true;
                   db::Transaction tr(conexion);
                   // When neither table is present, nothing is deleted and the purge still counts
                   // as done.
                   for (const QString& tabla : presentes)
                       conexion->execute(QStringLiteral("delete from %1 where fecha < ?").arg(tabla), {antesDe});
                   tr.commit();
                   return true;
               },
               [&]() -> std::optional<bool> {
                   // Both deletions were committed together, so one older row left in either table
                   // is enough to leave the purge unconfirmed.
                   for (const QString& tabla : presentes) {
                       if (conexion->query(QStringLiteral("select count(*) from %1 where fecha < ?").arg(tabla), {antesDe})
                               ->field(0)
                               .toLongLong() != 0)
                           return std::nullopt;
                   }
                   return true;
               })
        .escritura;
}

db::RecordsetPtr BuscarCaballos(const db::ConnectionPtr& conexion, const QString& texto)
{
    // The pattern and the sort name the same case-insensitive collation, so neither depends on the
    // column's own; the second sort key settles names that it treats as equal. An empty text gives
    // the pattern "%%", which matches every name.
    return conexion->query(QStringLiteral("select nombre from caballos where nombre collate utf8mb4_unicode_ci like ? "
                                          "escape '!' order by nombre collate utf8mb4_unicode_ci, nombre"),
                           {PatronContiene(texto)});
}

Escrito<std::optional<qlonglong>> EliminarNombreCaballo(const db::ConnectionPtr& conexion, const QString& nombre)
{
    // Race rows are untouched because they hold the name as text of their own.
    return BorrarDonde(conexion, QStringLiteral("caballos"), QStringLiteral("nombre = ?"), {nombre},
                       QStringLiteral(" limit 1"));
}

db::RecordsetPtr FilasCarrera(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera)
{
    // Unlike CaballosDeCarrera, this sends the query even for an invalid race: the NULL values
    // match nothing, and the caller still gets a recordset with its columns.
    return conexion->query(QStringLiteral("select id_carrera, nu_caballo, caballo, hora from carreras where ") +
                               kCondicionCarrera + QStringLiteral(" order by nu_caballo, id_carrera"),
                           ValoresCarrera(carrera));
}

std::vector<std::pair<QString, int>> HipodromosConCarreras(const db::ConnectionPtr& conexion, const QDate& fecha)
{
    // The join yields one row per horse entered, so DISTINCT reduces a racetrack with many horses
    // that day to one entry.
    const db::RecordsetPtr rs = conexion->query(
        QStringLiteral("SELECT DISTINCT h.hipodromo, h.id_hipodromo FROM hipodromos h "
                       "JOIN carreras c ON c.id_hipodromo = h.id_hipodromo "
                       "WHERE c.fecha=? AND h.estatus=1 ORDER BY h.hipodromo"),
        {fecha});
    std::vector<std::pair<QString, int>> r;
    // Reading starts at the recordset's current position, with no moveFirst, so the recordset must
    // arrive placed on its first row.
    for (; !rs->eof(); rs->moveNext())
        r.emplace_back(rs->field(QStringLiteral("hipodromo")).toString(),
                       rs->field(QStringLiteral("id_hipodromo")).toInt());
    return r;
}
