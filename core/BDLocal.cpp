/*
 * Builds the local MySQL report database and keeps its columns up to date. The table layouts are
 * data from which the CREATE statements are generated, and a second, short list names the columns
 * that older databases lack or hold too narrow. Creation runs in a fixed order: check the name,
 * connect with no database, create it, connect again inside it, make the tables, then alter old
 * columns. The two actions with a confirmation box wrap this and answer false when the user
 * declines or something throws.
 */
#include "core/BDLocal.h"

#include "core/Ajustes.h"
#include "core/ModuloDatos.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

#include <QRegularExpression>
#include <QStringList>

#include <optional>
#include <vector>

namespace {

// Each text goes into the SQL as written, so defecto carries its own quotes: "'0'" is a text
// default, "0" a number.
struct ColumnaRpt {
    const char* nombre;
    const char* tipo;
    const char* defecto = nullptr;  // when not the type's own (0, '0000-00-00', '')
};

struct TablaRpt {
    const char* nombre;
    std::vector<ColumnaRpt> columnas;  // the first is the key
};

// The report tables, in the order they are created.
const std::vector<TablaRpt>& TablasRpt()
{
    // Built on the first call and kept for the run, so the returned reference stays good. A type
    // changed here reaches only tables not made yet, because CREATE TABLE IF NOT EXISTS leaves an
    // existing one alone; a database already in use also needs a row in ColumnasPosteriores.
    static const std::vector<TablaRpt> tablas{
    {"rpt_diario", {
        {"id_rpt", "double"}, {"ch", "varchar(100)"}, {"venta", "double"}, {"fecha", "date"},
        {"chipico", "varchar(45)"}, {"fecha_inicio", "varchar(45)"}, {"fecha_final", "varchar(45)"},
        {"saldo", "double"}, {"cobrado", "double"}, {"por_ch", "double"}, {"por_casa", "double"},
        {"id_ch", "int(11)"},
    }},
    {"rpt_jugadas", {
        {"id_rpt", "double"}, {"numero", "int(11)"}, {"boleto", "varchar(45)"}, {"monto", "double"},
        {"carrera", "int(11)"}, {"caballo", "int(11)"}, {"puesto", "double"}, {"tablas", "double"},
        {"ganadores", "double"}, {"fecha", "varchar(45)"}, {"ch", "varchar(45)"}, {"grupo", "varchar(45)"},
        {"cobrado", "double"}, {"estatus", "int(10) unsigned"}, {"porcobrar", "double"},
        {"cobradoreal", "double"},
    }},
    {"rpt_diarioremate", {
        {"id", "double"}, {"numero", "int(11)"}, {"carrera", "int(11)"}, {"fecha", "varchar(45)"},
        {"caballo", "varchar(45)"}, {"tabla1", "double"}, {"mesa1", "varchar(15)"}, {"tabla2", "double"},
        {"mesa2", "varchar(15)"}, {"tabla3", "double"}, {"mesa3", "varchar(15)"}, {"pote", "double"},
        {"porcentaje", "double"}, {"casa1", "double"}, {"casa2", "double"}, {"casa3", "double"},
        {"tablazo", "double"}, {"montocasa", "double"}, {"caballocasa", "int(11)"},
        {"centrohipico", "varchar(45)"}, {"tablaz1", "double"}, {"tablaz2", "double"}, {"tablaz3", "double"},
        {"tablaz4", "double"}, {"tabla4", "double"}, {"casa4", "double"}, {"mesa4", "varchar(15)"},
        {"pote2", "double"}, {"montocasa2", "double"}, {"tabla5", "double"}, {"mesa5", "varchar(15)", "'0'"},
        {"casa5", "double"}, {"tabla6", "double"}, {"mesa6", "varchar(15)"}, {"casa6", "double"},
        {"tabla7", "double"}, {"mesa7", "varchar(15)"}, {"casa7", "double"}, {"tabla8", "double"},
        {"mesa8", "varchar(15)"}, {"casa8", "double"}, {"tabla9", "double"}, {"mesa9", "varchar(15)"},
        {"casa9", "double"}, {"tabla10", "double"}, {"mesa10", "varchar(15)"}, {"casa10", "double"},
        {"tablacasa", "double"}, {"tablacasa2", "double"}, {"porfinal1", "double"}, {"porfinal2", "double"},
        {"porfinal3", "double"}, {"porfinal4", "double"}, {"t1", "double"}, {"t2", "double"}, {"t3", "double"},
        {"t4", "double"}, {"t5", "double"}, {"porfinal5", "double"},
    }},
    {"rpt_bitacora", {
        {"id", "double"}, {"numero", "int(11)"}, {"carrera", "int(11)"}, {"caballo", "int(11)"},
        {"ganadores", "double"}, {"taquilla", "char(15)"}, {"grupo", "char(5)"}, {"hora", "varchar(15)"},
        {"fecha", "date"}, {"nu_boleto", "varchar(25)"}, {"cobrado", "double"}, {"motivo", "varchar(255)"},
        {"usuario", "varchar(10)"}, {"tipo_motivo", "varchar(15)"}, {"fecha_inicio", "varchar(45)"},
        {"fecha_final", "varchar(45)"}, {"estatus", "int(11)"}, {"monto", "double"}, {"tablas", "int(11)"},
    }},
    {"rpt_diariorematefinal", {
        {"id", "double"}, {"carrera", "int(11)"}, {"fecha", "varchar(45)"}, {"venta", "double"},
        {"porcentaje", "double"}, {"casanueve", "double"}, {"premios", "double"}, {"monto_casa", "double"},
        {"tablazo", "double"}, {"pote", "double"}, {"ganancia", "double"}, {"caballocasa", "int(11)"},
        {"centrohipico", "varchar(45)"}, {"venta2", "double"}, {"porcentaje2", "double"},
        {"casanueve2", "double"}, {"premios2", "double"}, {"monto_casa2", "double"}, {"tablazo2", "double"},
        {"pote2", "double"}, {"ganancia2", "double"}, {"caballocasa2", "double"}, {"tab1gan", "double"},
        {"tab2gan", "double"}, {"tab3gan", "double"}, {"tab4gan", "double"}, {"tab5gan", "double"},
    }},
    {"rpt_general", {
        {"id", "double"}, {"fecha", "date"}, {"ganadores", "double"}, {"tablafija", "double"},
        {"remate", "double"}, {"macuare", "double"}, {"puestos", "double"}, {"polla", "double"},
        {"fecha_inicio", "varchar(45)"}, {"fecha_final", "varchar(45)"}, {"ch", "varchar(45)"},
        {"dinamicas", "double"}, {"descargas", "double"},
    }},
    {"rpt_resultadoscarreras", {
        {"id", "double"}, {"ch", "varchar(45)"}, {"fecha", "varchar(45)"}, {"carrera", "int(11)"},
        {"jugado", "double"}, {"cobrado", "double"}, {"total", "double"}, {"monto_porpagar", "double"},
    }},
    {"rpt_resultadostaqs", {
        {"id", "double"}, {"ch", "varchar(100)"}, {"fecha", "varchar(45)"}, {"venta", "double"},
        {"monto_cobrado", "double"}, {"monto_porpagar", "double"}, {"saldo", "double"},
        {"taquilla", "varchar(50)", "'0'"}, {"monto_caja", "double"},
    }},
    {"rpt_jugadores_remate", {
        {"id", "double"}, {"jugador", "varchar(45)"}, {"monto", "double"},
    }},
    };
    return tablas;
}

// Report columns that came after the first local databases: the columns
// that hold a centre's or a user's name, made as wide as the central
// columns they copy (centroshipicos.ch, usuarios.usuario), so that no long
// name is refused or cut; and the centre key of the daily balance, which
// keeps two centres of one name apart in its subtotals. A database made
// before gets each of them altered or added once.
struct ColumnaPosterior {
    const char* tabla;
    const char* columna;
    const char* tipo;
    int largo;  // of a text column; 0: a number
    const char* defecto;
};
// Each row repeats the type given in TablasRpt, and largo repeats the number inside that type. A
// largo above the real width would make ActualizarColumnasBDLocal alter the column again on every
// run.
constexpr ColumnaPosterior ColumnasPosteriores[] = {
    {"rpt_diario", "ch", "varchar(100)", 100, "''"},
    {"rpt_resultadostaqs", "ch", "varchar(100)", 100, "''"},
    {"rpt_resultadostaqs", "taquilla", "varchar(50)", 50, "'0'"},
    {"rpt_diario", "id_ch", "int(11)", 0, "0"},
};

QString DefectoDe(const ColumnaRpt& c)
{
    if (c.defecto)
        return QString::fromLatin1(c.defecto);
    const QString tipo = QString::fromLatin1(c.tipo);
    // The start of the type decides: "varchar(45)" and "char(15)" take an empty text, while
    // "double" and "int(10) unsigned" fall through to 0.
    if (tipo.startsWith(QLatin1String("varchar")) || tipo.startsWith(QLatin1String("char")))
        return QStringLiteral("''");
    if (tipo == QLatin1String("date"))
        return QStringLiteral("'0000-00-00'");
    return QStringLiteral("0");
}

// For rpt_jugadores_remate the parts are "`id` double NOT NULL auto_increment", "`jugador`
// varchar(45) NOT NULL default ''", "`monto` double NOT NULL default 0" and "PRIMARY KEY (`id`)".
// The table must have at least one column, as front() is read unchecked.
QString CrearTablaSql(const TablaRpt& t)
{
    QStringList partes;
    for (size_t i = 0; i < t.columnas.size(); ++i) {
        const ColumnaRpt& c = t.columnas[i];
        // MySQL takes no default on an auto_increment column and wants that column to be a key,
        // hence the separate form here and the PRIMARY KEY part below.
        if (i == 0)
            partes << QStringLiteral("`%1` %2 NOT NULL auto_increment").arg(QLatin1String(c.nombre), QLatin1String(c.tipo));
        else
            partes << QStringLiteral("`%1` %2 NOT NULL default %3").arg(QLatin1String(c.nombre), QLatin1String(c.tipo), DefectoDe(c));
    }
    partes << QStringLiteral("PRIMARY KEY (`%1`)").arg(QLatin1String(t.columnas.front().nombre));
    return QStringLiteral("CREATE TABLE IF NOT EXISTS `%1` (%2) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4")
        .arg(QLatin1String(t.nombre), partes.join(QStringLiteral(", ")));
}

// Splits an ODBC connection string into its KEY=value pairs; a value in
// braces runs to its closing brace ("}}" stands for one "}").
QStringList ParesConexion(const QString& cadena)
{
    // The pairs keep their braces and doubled braces as written, so joining them with ";" gives a
    // valid string again. "A={x;y}};z};B=1" splits into "A={x;y}};z}" and "B=1": the semicolons
    // inside the braces do not separate.
    QStringList pares;
    QString actual;
    bool enLlaves = false;
    for (int i = 0; i < cadena.size(); ++i) {
        const QChar c = cadena[i];
        if (enLlaves) {
            actual += c;
            if (c == QLatin1Char('}')) {
                // The second brace of "}}" is consumed here together with the first; read on its
                // own in the next turn it would close the value too early.
                if (i + 1 < cadena.size() && cadena[i + 1] == QLatin1Char('}'))
                    actual += cadena[++i];
                else
                    enLlaves = false;
            }
        } else if (c == QLatin1Char(';')) {
            // Blank pieces, as from ";;" or a final ";", give no pair.
            if (!actual.trimmed().isEmpty())
                pares << actual;
            actual.clear();
        } else {
            if (c == QLatin1Char('{'))
                enLlaves = true;
            actual += c;
        }
    }
    // The last pair may come without a semicolon. A brace that is never closed also ends here,
    // with the rest of the string as one pair.
    if (!actual.trimmed().isEmpty())
        pares << actual;
    return pares;
}

}  // namespace

// The name is spliced between backquotes in CREATE DATABASE and DROP SCHEMA, where no parameter
// can be bound, so its characters are checked on each call. An empty name, or one with a
// backquote, blank or hyphen, throws; 64 is MySQL's longest database name.
QString NombreBDLocal()
{
    const QString nombre = Ajustes().base_local;
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    if (!valido.match(nombre).hasMatch())
        throw db::DbError(QStringLiteral("El nombre de la base de datos local no es válido"));
    return nombre;
}

// "Server=h;Database=x;UID=u" gives "Server=h;UID=u;". Every pair kept ends in ";", which lets
// Crear_BDLocal append its own DATABASE pair directly.
QString CadenaSinBaseDeDatos(const QString& cadena)
{
    QString resultado;
    for (const QString& par : ParesConexion(cadena)) {
        // Only the text before the first "=" is the key, so a value that itself holds "=" does not
        // disturb the comparison.
        const QString clave = par.section(QLatin1Char('='), 0, 0).trimmed();
        if (clave.compare(QLatin1String("DATABASE"), Qt::CaseInsensitive) == 0
            || clave.compare(QLatin1String("DB"), Qt::CaseInsensitive) == 0)
            continue;
        resultado += par + QLatin1Char(';');
    }
    return resultado;
}

QStringList NombresTablasRpt()
{
    QStringList nombres;
    for (const TablaRpt& t : TablasRpt())
        nombres << QString::fromLatin1(t.nombre);
    return nombres;
}

void Crear_BDLocal()
{
    const QString nombre = NombreBDLocal();
    const QString servidor = CadenaSinBaseDeDatos(Ajustes().conexion_local);

    // The database may not exist yet, and a connection string naming it could then fail to open;
    // this first connection therefore names none.
    const db::ConnectionPtr conexion_servidor_local = db::Connection::create();
    conexion_servidor_local->open(servidor, Ajustes().tiempo_conexion, Ajustes().limite_segundos);
    conexion_servidor_local->query(QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1`").arg(nombre));

    // The table statements carry no database name, so they need a connection whose current
    // database is the one just made.
    const db::ConnectionPtr conexion_bd_local = db::Connection::create();
    conexion_bd_local->open(servidor + QStringLiteral("DATABASE=%1;").arg(nombre), Ajustes().tiempo_conexion,
                             Ajustes().limite_segundos);
    for (const TablaRpt& t : TablasRpt())
        conexion_bd_local->query(CrearTablaSql(t));
    // Must follow the table creation, since ALTER TABLE needs the tables to exist. On a new
    // database every listed column already has its full width and nothing is altered.
    ActualizarColumnasBDLocal(conexion_bd_local);
}

// Reads the present width of all listed columns in one query, then alters only those that differ.
// The connection must have a current database: with none, database() is NULL, no row matches and
// every column would be taken as missing.
void ActualizarColumnasBDLocal(const db::ConnectionPtr& conexion)
{
    QStringList casos;
    db::Params valores;
    for (const ColumnaPosterior& c : ColumnasPosteriores) {
        casos << QStringLiteral("(table_name = ? and column_name = ?)");
        // The values go in table first, column second, matching the two marks of each condition
        // added above.
        valores.insert(valores.end(), {QString::fromLatin1(c.tabla), QString::fromLatin1(c.columna)});
    }
    // A number column has a NULL character length; it is read as 0, so that a row with 0 means
    // "present" and only the lack of a row means "missing".
    const auto existentes = conexion->query(
        QStringLiteral("select table_name, column_name, coalesce(character_maximum_length, 0) "
                       "from information_schema.columns where table_schema = database() and (%1)")
            .arg(casos.join(QStringLiteral(" or "))),
        valores);
    for (const ColumnaPosterior& c : ColumnasPosteriores) {
        std::optional<int> largo;
        // The same result is walked again for each listed column, so it has to be rewound every
        // time.
        for (existentes->moveFirst(); !existentes->eof(); existentes->moveNext())
            if (existentes->field(0).toString() == QLatin1String(c.tabla) &&
                existentes->field(1).toString() == QLatin1String(c.columna))
                largo = existentes->field(2).toInt();
        QString cambio;
        // With rpt_diario.ch at varchar(45), 45 < 100 gives MODIFY; at 100 or wider it is left
        // alone, so a column is never narrowed. A missing id_ch gives ADD; once there, its largo
        // of 0 skips the width test, which makes repeated runs harmless.
        if (!largo)
            cambio = QStringLiteral("ADD");
        else if (c.largo > 0 && *largo < c.largo)
            cambio = QStringLiteral("MODIFY");
        else
            continue;
        // MODIFY replaces the whole column definition, so NOT NULL and the default are stated
        // again or they would be lost. With ADD, the default also fills the rows already stored:
        // older rpt_diario rows get id_ch 0.
        conexion->execute(QStringLiteral("ALTER TABLE `%1` %2 `%3` %4 NOT NULL default %5")
                              .arg(QLatin1String(c.tabla), cambio, QLatin1String(c.columna), QLatin1String(c.tipo),
                                   QLatin1String(c.defecto)));
    }
}

// True only once the database is made and Conectar_BDLocal has returned. A "no" and a caught
// exception both give false, and the exception's text is not shown here.
bool CrearCredencialesImpresion()
{
    try {
        if (ui::msgBox(PreguntaCrearBDLocal, ui::Buttons::YesNo, ui::Icon::Question, TituloConfirmar) != ui::Answer::Yes)
            return false;
        Crear_BDLocal();
        Conectar_BDLocal();
        ui::msgBox(MensajeBDLocalCreada, ui::Buttons::Ok, ui::Icon::Information, TituloAdministracion);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Drops the local database with all its report rows and makes it again with empty tables. False
// does not mean that nothing changed: an exception after the DROP also ends in false, with the old
// database already gone.
bool BorrarCredencialesImpresion()
{
    try {
        if (ui::msgBox(PreguntaBorrarBDLocal, ui::Buttons::YesNo, ui::Icon::Question, TituloConfirmar) != ui::Answer::Yes)
            return false;
        // Runs on the shared conexion_local, which must be open by now; NombreBDLocal throws on a
        // bad name before any statement is sent.
        conexion_local->query(QStringLiteral("DROP SCHEMA `%1`").arg(NombreBDLocal()));
        ui::msgBox(MensajeBDLocalBorrada, ui::Buttons::Ok, ui::Icon::Information, TituloAdministracion);
        // Creation opens connections of its own, so it does not depend on conexion_local, whose
        // database was just dropped; Conectar_BDLocal comes after it because the database must
        // exist again first.
        Crear_BDLocal();
        Conectar_BDLocal();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
