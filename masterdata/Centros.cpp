/*
 * Turns the typed texts of a centre into numbers that fit its columns, reads centres and groups,
 * and writes them through EscribirConValor. Each write passes two lambdas: the first makes the
 * checks and sends the change, the second reads the tables to see whether a change with a lost
 * reply stands. They share locals, such as the key or the bound values, which the first must fill
 * before it sets enviada. Group names become an id_grupo through ClaveGrupo when saving and turn
 * back into a name in CentroDeFila.
 */
#include "masterdata/Centros.h"

#include <QRegularExpression>

#include <limits>

std::optional<Monto> LeerPorcentajeCentro(const QString& texto)
{
    // The size test works on the value already rounded to hundredths, so it judges what the column
    // would store: 99999,99 fits and 100000 is refused.
    const std::optional<Monto> p = Monto::DeTexto(texto);
    if (!p || !p->cabeEn(7))  // DECIMAL(7,2)
        return std::nullopt;
    return p;
}

QString MotivoPorcentajeCentro(const QString& texto)
{
    // Runs the same reading again to find which step refused the text. If the digits are readable
    // but the percentage is not, only its size can be the reason, and the sign picks the limit to
    // name: "-100000" is below the minimum, "100000" above the maximum.
    CifrasNumero c;
    if (CifrasDecimal(texto, c)) {
        if (LeerPorcentajeCentro(texto))
            return QString();
        return c.negativo ? QStringLiteral("es menor que -99999,99") : QStringLiteral("es mayor que 99999,99");
    }
    // One mark with three digits after it and a whole part that is not 0
    // ("1,005", "12.500"): a thousands group or a third decimal, which a
    // percentage never has.
    static const QRegularExpression tercerDecimal(QStringLiteral("^[-+]?\\s*0*[1-9][0-9]*[.,][0-9]{3}$"));
    // The pattern is anchored at both ends, hence the trim. It needs a digit from 1 to 9 before
    // the mark, so "0,125" does not match, and "1.234.567", with two marks, falls through to the
    // general message.
    if (tercerDecimal.match(texto.trimmed()).hasMatch())
        return QStringLiteral("tiene un tercer decimal: escriba a lo sumo dos decimales, por ejemplo 12,5");
    return QStringLiteral("no es un número válido: escriba por ejemplo 12,5");
}

NumeroTipeado LeerEnteroCentro(const QString& texto)
{
    // Ten digits is the length of 2147483647, but ten digits can also spell 3000000000, so the
    // value is compared as well. A number above the limit keeps its reading but gets the failure
    // MuyGrande and the maximum. No lower limit is needed because LeerEntero refuses a minus.
    NumeroTipeado n = LeerEntero(texto, 10);
    if (n.valido() && n.valorEntero() > std::numeric_limits<qint32>::max()) {
        n.falla = NumeroTipeado::Falla::MuyGrande;
        n.maximo = std::numeric_limits<qint32>::max();
    }
    return n;
}

std::optional<Monto> LeerMontoCentro(const QString& texto) { return Monto::DeTexto(texto); }

// Any number of 18 digits fits a 64-bit integer, whose maximum has 19 digits, so no further range
// test is needed.
NumeroTipeado LeerAfiliacion(const QString& texto) { return LeerEntero(texto, 18); }

namespace {

// Both lists stop after the table name, so that each caller can add its own conditions and order.
// The added text must begin with a blank.
const QString kListaCentros =
    QStringLiteral("SELECT id_ch,ch,contacto,telefono,fecha_ingreso,por_ch,por_casa,por_admin FROM centroshipicos");
const QString kListaGrupo = QStringLiteral(
    "select id_ch, ch, contacto, telefono, grupo, fecha_ingreso, fecha_salida, por_ch, por_casa, por_admin "
    "from centroshipicos");

// The id_grupo of the group whose name is exactly `nombre` (the first or
// the last of several, by key); 0 when none has it.
qlonglong ClaveGrupo(const db::ConnectionPtr& conexion, const QString& nombre, bool ultimo)
{
    // Reads every group and compares in memory, so letter case and accents count whatever the
    // table's collation. With `ultimo` the loop runs to the end and each match replaces the one
    // before: if keys 3 and 8 share the name, the result is 8, otherwise the loop stops at 3.
    const auto rs = conexion->query(QStringLiteral("select id_grupo, nombre from grupos order by id_grupo"));
    qlonglong id = 0;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (rs->field(QStringLiteral("nombre")).toString() == nombre) {
            id = rs->field(QStringLiteral("id_grupo")).toLongLong();
            if (!ultimo)
                break;
        }
    }
    return id;
}

}  // namespace

db::RecordsetPtr ListaCentros(const db::ConnectionPtr& conexion)
{
    return conexion->query(kListaCentros + QStringLiteral(" order by ch "));
}

db::RecordsetPtr CentrosDeGrupo(const db::ConnectionPtr& conexion, const QString& grupo)
{
    // "TODOS" lists the centres of every group.
    if (grupo == QStringLiteral("TODOS"))
        return conexion->query(kListaGrupo + QStringLiteral(" order by ch"));
    // The group whose name is exactly the text, letter case and accents
    // included, as a new or changed centre chooses its group.
    return conexion->query(kListaGrupo + QStringLiteral(" where id_grupo in (select id_grupo from grupos "
                                                        "where nombre collate utf8mb4_bin = ?) order by ch"),
                           {grupo});
}

db::RecordsetPtr BuscarCentros(const db::ConnectionPtr& conexion, const QString& texto)
{
    // With instr, a percent sign or underscore in the text is an ordinary character, which "like"
    // would treat as a wildcard. The same text is bound three times, once for each column
    // searched.
    return conexion->query(kListaCentros + QStringLiteral(" where instr(ch, ?) > 0 or instr(contacto, ?) > 0 "
                                                          "or instr(telefono, ?) > 0 order by id_ch"),
                           {texto, texto, texto});
}

QStringList NombresGrupos(const db::ConnectionPtr& conexion)
{
    // Names come in key order and repeated names stay in the list.
    const auto rs = conexion->query(QStringLiteral("select id_grupo, nombre from grupos order by id_grupo"));
    QStringList nombres;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        nombres << rs->field(QStringLiteral("nombre")).toString();
    return nombres;
}

FichaCentro CentroDeFila(const db::ConnectionPtr& conexion, const db::Recordset& fila)
{
    // These readers take columns by name from the current row without moving it. The row therefore
    // needs every column named below, id_grupo included.
    const auto texto = [&](const char* columna) { return fila.field(QString::fromLatin1(columna)).toString(); };
    const auto entero = [&](const char* columna) { return fila.field(QString::fromLatin1(columna)).toLongLong(); };
    const auto monto = [&](const char* columna) { return Monto::DeCampo(fila.field(QString::fromLatin1(columna))); };
    FichaCentro c;
    c.ch = texto("ch");
    c.contacto = texto("contacto");
    c.telefono = texto("telefono");
    c.name_empresa = texto("name_empresa");
    c.rif_empresa = texto("rif_empresa");
    c.direccion_empresa = texto("direccion_empresa");
    c.correo = texto("correo");
    c.encargado = texto("encargado");
    c.telefono_enc = texto("telefono_enc");
    const db::Field fecha = fila.field(QStringLiteral("fecha_ingreso"));
    if (!fecha.isNull())
        c.fecha_ingreso = fecha.toDate();
    c.por_remate = monto("por_remate");
    c.por_rematecasa = monto("por_rematecasa");
    c.por_ch = monto("por_ch");
    c.por_casa = monto("por_casa");
    c.por_admin = monto("por_admin");
    c.apuesta_maxwin = entero("apuesta_maxwin");
    c.apuesta_maxplace = entero("apuesta_maxplace");
    c.apuesta_maxshow = entero("apuesta_maxshow");
    c.maxapagarjuegos = monto("maxapagarjuegos");
    c.nu_afiliacion = entero("nu_afiliacion");
    // Only a stored 1 counts as ticked; any other value reads as false, and a later save writes it
    // as 0.
    c.automatica = entero("no_aut_3t") == 1;
    // This costs one more query for each row converted. A centre whose id_grupo matches no group
    // gets an empty name.
    const auto g = conexion->query(QStringLiteral("select nombre from grupos where id_grupo = ? order by id_grupo"),
                                   {entero("id_grupo")});
    c.grupo = g->eof() ? QString() : g->field(QStringLiteral("nombre")).toString();
    return c;
}

Escrito<ResultadoCentro> GuardarCentro(const db::ConnectionPtr& conexion, const FichaCentro& c)
{
    // The trimmed name serves the duplicate check, the insert and the look-up alike; with the
    // typed text, the look-up could miss the row just stored.
    const QString nombre = c.ch.trimmed();
    // A centre of exactly that name: after a lost reply, the one this
    // insert stored (there was none just before it).
    const auto deNombre = [&] {
        return conexion
            ->query(QStringLiteral("select count(*) from centroshipicos where ch collate utf8mb4_bin = ?"), {nombre})
            ->field(0)
            .toLongLong();
    };
    return EscribirConValor<ResultadoCentro>(
        conexion,
        [&](bool& enviada) {
            // Compared in memory, so "Norte" and "NORTE" are two different names here. This check
            // also gives the later look-up its meaning: a row of that name found afterwards can be
            // taken for the new one.
            const auto centros = conexion->query(QStringLiteral("select ch from centroshipicos"));
            for (centros->moveFirst(); !centros->eof(); centros->moveNext()) {
                if (centros->field(QStringLiteral("ch")).toString() == nombre)
                    return ResultadoCentro::NombreRepetido;
            }
            // Takes the last group of that name, whereas ModificarCentro takes the first.
            const qlonglong id_grupo = ClaveGrupo(conexion, c.grupo, true);
            if (nombre.isEmpty())
                return ResultadoCentro::FaltaNombre;
            // Set after all the checks, so a refusal above leaves it false: nothing has been sent
            // by then.
            enviada = true;
            // There are 23 columns but 22 parameters, because ticket_cobro is the literal 1. The
            // value after por_admin therefore belongs to apuesta_maxwin; a new column needs its
            // name, mark and value at the same position.
            conexion->execute(
                QStringLiteral("insert into centroshipicos (ch, contacto, telefono, id_grupo, name_empresa, "
                               "rif_empresa, direccion_empresa, correo, encargado, telefono_enc, fecha_ingreso, "
                               "por_remate, por_rematecasa, por_ch, por_casa, por_admin, ticket_cobro, "
                               "apuesta_maxwin, apuesta_maxplace, apuesta_maxshow, maxapagarjuegos, nu_afiliacion, "
                               "no_aut_3t) "
                               "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?)"),
                {nombre, c.contacto.trimmed(), c.telefono.trimmed(), id_grupo, c.name_empresa.trimmed(),
                 c.rif_empresa.trimmed(), c.direccion_empresa.trimmed(), c.correo.trimmed(), c.encargado.trimmed(),
                 c.telefono_enc.trimmed(), c.fecha_ingreso, c.por_remate.param(), c.por_rematecasa.param(),
                 c.por_ch.param(), c.por_casa.param(), c.por_admin.param(), c.apuesta_maxwin, c.apuesta_maxplace,
                 c.apuesta_maxshow, c.maxapagarjuegos.param(), c.nu_afiliacion, c.automatica ? 1 : 0});
            return ResultadoCentro::Hecho;
        },
        [&]() -> std::optional<ResultadoCentro> {
            // Finding no such row does not confirm the insert, so the answer is left empty instead
            // of naming a result.
            return deNombre() > 0 ? std::optional(ResultadoCentro::Hecho) : std::nullopt;
        });
}

Escrito<ResultadoCentro> ModificarCentro(const db::ConnectionPtr& conexion, const FichaCentro& c)
{
    // The name only finds the row and is not among the columns set, so a centre cannot be renamed
    // here.
    const QString nombre = c.ch.trimmed();
    // The columns a change sets, with their values: the statement's SET
    // list, and after a lost reply the look-up's conditions.
    const QStringList columnas = {
        QStringLiteral("por_rematecasa"), QStringLiteral("por_remate"),   QStringLiteral("contacto"),
        QStringLiteral("telefono"),       QStringLiteral("fecha_ingreso"), QStringLiteral("name_empresa"),
        QStringLiteral("rif_empresa"),    QStringLiteral("direccion_empresa"), QStringLiteral("correo"),
        QStringLiteral("encargado"),      QStringLiteral("telefono_enc"), QStringLiteral("por_ch"),
        QStringLiteral("por_casa"),       QStringLiteral("por_admin"),    QStringLiteral("id_grupo"),
        QStringLiteral("apuesta_maxwin"), QStringLiteral("apuesta_maxplace"), QStringLiteral("apuesta_maxshow"),
        QStringLiteral("maxapagarjuegos"), QStringLiteral("nu_afiliacion"), QStringLiteral("no_aut_3t")};
    // Filled by the first lambda and read again by the look-up, which so compares with the very
    // values sent, including the id_grupo found then.
    db::Params valores;
    // Picks the same row as the update's "order by id_ch limit 1" when several centres share the
    // name. Its question mark comes after those of the columns, so the name is the last parameter
    // in the look-up too.
    const QString primero = QStringLiteral(
        "(select id_ch from centroshipicos where ch collate utf8mb4_bin = ? order by id_ch limit 1)");
    return EscribirConValor<ResultadoCentro>(
        conexion,
        [&](bool& enviada) {
            const qlonglong id_grupo = ClaveGrupo(conexion, c.grupo, false);
            if (nombre.isEmpty())
                return ResultadoCentro::NoExiste;
            // These 21 values must stand in the order of columnas, since they are matched by
            // position alone. That order differs from the insert's: por_rematecasa comes before
            // por_remate.
            valores = {c.por_rematecasa.param(), c.por_remate.param(), c.contacto.trimmed(), c.telefono.trimmed(),
                       c.fecha_ingreso, c.name_empresa.trimmed(), c.rif_empresa.trimmed(),
                       c.direccion_empresa.trimmed(), c.correo.trimmed(), c.encargado.trimmed(),
                       c.telefono_enc.trimmed(), c.por_ch.param(), c.por_casa.param(), c.por_admin.param(), id_grupo,
                       c.apuesta_maxwin, c.apuesta_maxplace, c.apuesta_maxshow, c.maxapagarjuegos.param(),
                       c.nu_afiliacion, c.automatica ? 1 : 0};
            db::Params p = valores;
            p.push_back(nombre);
            enviada = true;
            // The join puts " = ?, " between the names and the last " = ?" closes the list:
            // columns a and b would give "a = ?, b = ?". The name is bound last, for the where
            // clause.
            const qlonglong filas = conexion->execute(
                QStringLiteral("update centroshipicos set %1 where ch collate utf8mb4_bin = ? order by id_ch limit 1")
                    .arg(columnas.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?")),
                p);
            return filas > 0 ? ResultadoCentro::Hecho : ResultadoCentro::NoExiste;
        },
        [&]() -> std::optional<ResultadoCentro> {
            db::Params p = valores;
            p.push_back(nombre);
            // The operator <=> gives 1 when both sides are NULL, where a plain = would give NULL
            // and spoil the whole comparison. The columns are joined with "and", so the row yields
            // 1 only if every one holds its value.
            const auto rs = conexion->query(
                QStringLiteral("select %1 from centroshipicos where id_ch = %2")
                    .arg(columnas.join(QStringLiteral(" <=> ? and ")) + QStringLiteral(" <=> ?"), primero),
                p);
            if (rs->eof())
                return ResultadoCentro::NoExiste;
            // A 0 means that at least one column differs from what was sent, so the change is not
            // confirmed.
            return rs->field(0).toLongLong() == 1 ? std::optional(ResultadoCentro::Hecho) : std::nullopt;
        });
}

Escrito<ResultadoCentro> EliminarCentro(const db::ConnectionPtr& conexion, const QString& nombre)
{
    // Kept outside the lambdas because the look-up needs the key: once the centre is deleted, its
    // name finds nothing, or another centre of the same name.
    qlonglong id_ch = 0;
    return EscribirConValor<ResultadoCentro>(
        conexion,
        [&](bool& enviada) {
            if (nombre.isEmpty())
                return ResultadoCentro::NoExiste;
            // The name is resolved to one key first, so both deletes act on the same centre even
            // if others share its name.
            const auto rs = conexion->query(QStringLiteral("select id_ch from centroshipicos "
                                                           "where ch collate utf8mb4_bin = ? order by id_ch limit 1"),
                                            {nombre});
            if (rs->eof())
                return ResultadoCentro::NoExiste;
            id_ch = rs->field(QStringLiteral("id_ch")).toLongLong();
            enviada = true;
            // The centre and its users go together, or neither does.
            db::Transaction tr(conexion);
            conexion->execute(QStringLiteral("delete from centroshipicos where id_ch = ?"), {id_ch});
            conexion->execute(QStringLiteral("delete from usuarios where id_ch = ?"), {id_ch});
            tr.commit();
            return ResultadoCentro::Hecho;
        },
        [&]() -> std::optional<ResultadoCentro> {
            // Adds the remaining centre rows and user rows, so 0 proves that both are gone. With
            // the centre deleted but two users left the sum would be 2, which confirms nothing.
            const qlonglong quedan =
                conexion
                    ->query(QStringLiteral("select (select count(*) from centroshipicos where id_ch = ?) + "
                                           "(select count(*) from usuarios where id_ch = ?)"),
                            {id_ch, id_ch})
                    ->field(0)
                    .toLongLong();
            return quedan == 0 ? std::optional(ResultadoCentro::Hecho) : std::nullopt;
        });
}

Escrito<qlonglong> RenombrarGrupoDeCentro(const db::ConnectionPtr& conexion, const QString& anterior,
                                          const QString& nuevo)
{
    // The look-up goes by this key, since after the update the old name no longer leads to the
    // row.
    qlonglong id_grupo = 0;
    return EscribirConValor<qlonglong>(
        conexion,
        [&](bool& enviada) -> qlonglong {
            if (anterior.isEmpty() || nuevo.isEmpty())
                return 0;  // a blank name is never written
            const auto rs = conexion->query(QStringLiteral("select id_grupo from grupos "
                                                           "where ch collate utf8mb4_bin = ? order by id_grupo limit 1"),
                                            {anterior});
            if (rs->eof())
                return 0;
            id_grupo = rs->field(0).toLongLong();
            enviada = true;
            return conexion->execute(QStringLiteral("update grupos set ch = ? where id_grupo = ?"), {nuevo, id_grupo});
        },
        [&]() -> std::optional<qlonglong> {
            // Answers with a row count like the update's: 0 if the group no longer exists, 1 if
            // its row holds the new name. Any other text leaves the outcome unconfirmed.
            const auto rs = conexion->query(QStringLiteral("select ch from grupos where id_grupo = ?"), {id_grupo});
            if (rs->eof())
                return 0;
            return rs->field(0).toString() == nuevo ? std::optional<qlonglong>(1) : std::nullopt;
        });
}

QStringList NombresCentros(const db::ConnectionPtr& conexion)
{
    const auto rs = conexion->query(QStringLiteral("select id_ch, ch from centroshipicos order by id_ch"));
    QStringList nombres;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        nombres << rs->field(QStringLiteral("ch")).toString();
    return nombres;
}

std::optional<qlonglong> ClaveCentro(const db::ConnectionPtr& conexion, const QString& nombre)
{
    // Compares with the table's own collation, without the binary one used by the writes, so the
    // match may be looser. The lowest key wins among several, and an empty optional keeps "no such
    // centre" apart from a key.
    const auto rs = conexion->query(QStringLiteral("select id_ch from centroshipicos where ch = ? order by id_ch"), {nombre});
    if (rs->eof())
        return std::nullopt;
    return rs->field(QStringLiteral("id_ch")).toLongLong();
}

QString NombreCentro(const db::ConnectionPtr& conexion, qlonglong id_ch)
{
    const auto rs = conexion->query(QStringLiteral("select ch from centroshipicos where id_ch = ?"), {id_ch});
    return rs->eof() ? QString() : rs->field(QStringLiteral("ch")).toString();
}
