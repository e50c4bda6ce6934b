/*
 * Reads and writes racetracks and the payout caps of their classes through the connection each
 * caller passes, keeping no state between calls. The writes share one shape: EscribirConValor gets
 * a first lambda that checks the input, sets enviada and runs the statement, and a second that
 * reads the table to learn whether a statement whose reply was lost took effect. Locals declared
 * before both lambdas carry over what the first one counted or wrote. An empty optional from the
 * second means the table does not show the write. Callers name a class by its text, and ClaveClase
 * turns that into the key the racetrack stores.
 */
#include "masterdata/Hipodromos.h"

// Position i is the same cap here, in Titulos and in TopesDeClase::topes. These texts serve as
// field names and are also pasted into the SQL of GuardarTopesClase, so each must be a column of
// hipodromos_reglas.
const std::array<const char*, TopesClase::Cantidad> TopesClase::Columnas = {
    "exacta", "trifecta", "superfecta", "pick2", "pick3", "pick4", "pick5", "pick6", "win", "place", "showj"};
const std::array<const char*, TopesClase::Cantidad> TopesClase::Titulos = {
    "Limite Pago Exactas", "Limite Pago Trifectas", "Limite Pago Superfecta", "Limite Pago PICK2",
    "Limite Pago PICK3",   "Limite Pago PICK4",     "Limite Pago PICK5",      "Limite Pago PICK6",
    "Limite Pago WIN",     "Limite Pago PLACE",     "Limite Pago SHOW"};

std::optional<Monto> LeerTope(const QString& texto) { return Monto::DeTexto(texto); }

namespace {

// The id_clase of the first class of that name; none when no class has it.
std::optional<qlonglong> ClaveClase(const db::ConnectionPtr& conexion, const QString& clase)
{
    // The ascending order makes the lowest key win if a name occurs twice, which is the same row
    // LeerTopesClase picks.
    const auto rs = conexion->query(
        QStringLiteral("select id_clase from hipodromos_reglas where clase = ? order by id_clase"), {clase});
    if (rs->eof())
        return std::nullopt;
    return rs->field(QStringLiteral("id_clase")).toLongLong();
}

}  // namespace

db::RecordsetPtr ListaHipodromos(const db::ConnectionPtr& conexion, const std::optional<QString>& filtro)
{
    QString sql = QStringLiteral(
        "select h.id_hipodromo, h.hipodromo, h.estatus, r.clase from hipodromos h "
        "inner join hipodromos_reglas r on r.id_clase = h.id_clase");
    db::Params valores;
    if (filtro) {
        // instr compares plain text, so % and _ in the filter match only themselves, whereas like
        // would treat them as wildcards.
        sql += QStringLiteral(" where instr(h.hipodromo, ?) > 0");
        valores.push_back(*filtro);
    }
    sql += QStringLiteral(" order by h.id_hipodromo");
    return conexion->query(sql, valores);
}

bool HipodromoExiste(const db::ConnectionPtr& conexion, qlonglong id_hipodromo)
{
    return !conexion->query(QStringLiteral("select id_hipodromo from hipodromos where id_hipodromo = ?"),
                            {id_hipodromo})
                ->eof();
}

QStringList NombresClases(const db::ConnectionPtr& conexion)
{
    const auto rs = conexion->query(QStringLiteral("select id_clase, clase from hipodromos_reglas order by id_clase"));
    QStringList nombres;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        nombres << rs->field(QStringLiteral("clase")).toString();
    return nombres;
}

Escrito<ResultadoHipodromo> GuardarHipodromo(const db::ConnectionPtr& conexion, const FichaHipodromo& h,
                                             const db::RecordsetPtr& listados)
{
    const QString nombre = h.nombre.trimmed();
    // Racetracks of exactly that name: one more after the insert.
    const auto deNombre = [&] {
        // The binary collation tells "Sol" from "SOL", as the QString comparison with the list
        // below does, so a racetrack that differs only in case does not change the count.
        return conexion
            ->query(QStringLiteral("select count(*) from hipodromos where hipodromo collate utf8mb4_bin = ?"), {nombre})
            ->field(0)
            .toLongLong();
    };
    qlonglong antes = 0;
    return EscribirConValor<ResultadoHipodromo>(
        conexion,
        [&](bool& enviada) {
            // A null, closed or empty list skips the comparison and goes straight on to the other
            // checks.
            if (listados && listados->isOpen() && listados->recordCount() > 0) {
                for (listados->moveFirst(); !listados->eof(); listados->moveNext()) {
                    if (listados->field(QStringLiteral("hipodromo")).toString() == nombre)
                        return ResultadoHipodromo::NombreRepetido;
                }
                listados->moveFirst();
            }
            if (nombre.isEmpty())
                return ResultadoHipodromo::FaltaNombre;
            const std::optional<qlonglong> id_clase = ClaveClase(conexion, h.clase);
            if (!id_clase)
                return ResultadoHipodromo::ClaseInvalida;
            // Counted after the checks and right before the insert, so that the lookup measures
            // this insert as closely as it can. A failure up to here happens while enviada is
            // still false.
            antes = deNombre();
            enviada = true;
            // A new racetrack is active.
            conexion->execute(QStringLiteral("insert into hipodromos (hipodromo, estatus, id_clase) values (?, 1, ?)"),
                              {nombre, *id_clase});
            return ResultadoHipodromo::Hecho;
        },
        [&]() -> std::optional<ResultadoHipodromo> {
            // With one racetrack of that name before the insert, a count of 2 confirms it, and a
            // count still at 1 gives no answer.
            return deNombre() > antes ? std::optional(ResultadoHipodromo::Hecho) : std::nullopt;
        });
}

Escrito<ResultadoHipodromo> ModificarHipodromo(const db::ConnectionPtr& conexion,
                                               std::optional<qlonglong> id_hipodromo, const FichaHipodromo& h)
{
    // Kept outside the lambdas because the lookup must compare the row with the class key that was
    // actually sent.
    qlonglong id_clase = 0;
    return EscribirConValor<ResultadoHipodromo>(
        conexion,
        [&](bool& enviada) {
            // Comes first because the statement below dereferences the key; enviada stays false on
            // this path.
            if (!id_hipodromo)
                return ResultadoHipodromo::NoExiste;
            const std::optional<qlonglong> clase = ClaveClase(conexion, h.clase);
            if (!clase)
                return ResultadoHipodromo::ClaseInvalida;
            id_clase = *clase;
            enviada = true;
            // The outcome rests on the row count that execute returns: 0 is reported as NoExiste.
            const qlonglong filas = conexion->execute(
                QStringLiteral("update hipodromos set hipodromo = ?, estatus = ?, id_clase = ? where id_hipodromo = ?"),
                {h.nombre, h.activo ? 1 : 0, id_clase, *id_hipodromo});
            return filas > 0 ? ResultadoHipodromo::Hecho : ResultadoHipodromo::NoExiste;
        },
        [&]() -> std::optional<ResultadoHipodromo> {
            const auto rs = conexion->query(
                QStringLiteral("select hipodromo, estatus, id_clase from hipodromos where id_hipodromo = ?"),
                {*id_hipodromo});
            if (rs->eof())
                return ResultadoHipodromo::NoExiste;
            // All three columns must match. The name is compared exactly and untrimmed, as the
            // update wrote it.
            const bool escrito = rs->field(0).toString() == h.nombre &&
                                 rs->field(1).toLongLong() == (h.activo ? 1 : 0) &&
                                 rs->field(2).toLongLong() == id_clase;
            return escrito ? std::optional(ResultadoHipodromo::Hecho) : std::nullopt;
        });
}

Escrito<ResultadoHipodromo> EliminarHipodromo(const db::ConnectionPtr& conexion,
                                              std::optional<qlonglong> id_hipodromo)
{
    return EscribirConValor<ResultadoHipodromo>(
        conexion,
        [&](bool& enviada) {
            if (!id_hipodromo)
                return ResultadoHipodromo::NoExiste;
            enviada = true;
            const qlonglong filas =
                conexion->execute(QStringLiteral("delete from hipodromos where id_hipodromo = ?"), {*id_hipodromo});
            return filas > 0 ? ResultadoHipodromo::Hecho : ResultadoHipodromo::NoExiste;
        },
        [&]() -> std::optional<ResultadoHipodromo> {
            // A row that is still there leaves the outcome open. A missing row counts as deleted,
            // whoever removed it.
            if (HipodromoExiste(conexion, *id_hipodromo))
                return std::nullopt;
            return ResultadoHipodromo::Hecho;
        });
}

std::optional<TopesDeClase> LeerTopesClase(const db::ConnectionPtr& conexion, const QString& clase)
{
    const auto rs = conexion->query(
        QStringLiteral("select * from hipodromos_reglas where clase = ? order by id_clase"), {clase});
    if (rs->eof())
        return std::nullopt;
    TopesDeClase t;
    for (int i = 0; i < TopesClase::Cantidad; ++i) {
        const db::Field f = rs->field(QString::fromLatin1(TopesClase::Columnas[i]));
        // One NULL cap discards the whole reading, so a partly filled set with zeros in the gaps
        // is not handed out.
        if (f.isNull())
            return std::nullopt;
        t.topes[i] = Monto::DeCampo(f);
    }
    t.id_clase = rs->field(QStringLiteral("id_clase")).toLongLong();
    return t;
}

Escrito<bool> GuardarTopesClase(const db::ConnectionPtr& conexion, const TopesDeClase& t)
{
    // Names and values are gathered in the same pass, so the nth placeholder gets the nth cap. The
    // key goes last because the where clause closes both statements that use this list.
    QStringList columnas;
    db::Params valores;
    for (int i = 0; i < TopesClase::Cantidad; ++i) {
        columnas << QString::fromLatin1(TopesClase::Columnas[i]);
        valores.push_back(t.topes[i].param());
    }
    valores.push_back(t.id_clase);
    return EscribirConValor<bool>(
        conexion,
        [&](bool& enviada) {
            enviada = true;
            // The separator supplies every "= ?" but the last, which the template holds: "set
            // exacta = ?, trifecta = ?, ... showj = ? where id_clase = ?", 11 caps and the key for
            // 12 values.
            return conexion->execute(QStringLiteral("update hipodromos_reglas set %1 = ? where id_clase = ?")
                                         .arg(columnas.join(QStringLiteral(" = ?, "))),
                                     valores) > 0;
        },
        [&]() -> std::optional<bool> {
            // Takes the same 12 values in the same order. The <=> operator yields 1 or 0 even
            // against NULL, so the joined condition is one column that is 1 only when every cap
            // matches.
            const auto rs = conexion->query(QStringLiteral("select %1 <=> ? from hipodromos_reglas where id_clase = ?")
                                                .arg(columnas.join(QStringLiteral(" <=> ? and "))),
                                            valores);
            if (rs->eof())
                return false;
            return rs->field(0).toLongLong() == 1 ? std::optional(true) : std::nullopt;
        });
}
