// Every master-data write cut by the network at every packet: users,
// centres, racetracks and race rows. The data is whole or untouched after
// each cut, and the write says which: done when its reply was lost after
// it stood (looked up, never "Lost connection"), not done when it never
// stood; not known only when the server cannot be asked again.
#include "CarrerasComun.h"
#include "masterdata/Carreras.h"
#include "masterdata/Centros.h"
#include "masterdata/Hipodromos.h"
#include "masterdata/Usuarios.h"
#include "core/Sesion.h"
#include "support/Cortes.h"
#include "support/FaultProxy.h"
#include "support/FixtureBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using testing_support::FaultProxy;

// Sends the master-data writes through a proxy that breaks the connection at MySQL packet
// boundaries, and compares the tables before and after. Each write is an entry in a list: the
// tables it touches, the action, and sometimes a statement that prepares the rows. For each entry
// the demo rows are loaded, prepared and copied, then the action is repeated under cuts, with the
// copy put back in between. The action runs on the proxied connection, while copies and checks use
// the fixture's own one and so still work after a cut. A second test covers the single outcome the
// first cannot reach, a write whose fate cannot be looked up.
const QString Herradura = QStringLiteral("LA HERRADURA");
const QString Trebol = QStringLiteral("EL TRÉBOL");

class CortesMaestrosTest : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("md_cortes", true); }
    void SetUp() override { tdb->reloadDemoRows(); }

    // The rows of a table as one text, without its key numbered by the
    // server (a row stored again takes a new one). usuarios: a password
    // shows only as a hash's start, since a new hash differs at each run.
    static QString Tabla(const QString& tabla)
    {
        // The column list comes from the server, so a column added to a table is compared without
        // a change here. The order by position keeps the text the same from call to call.
        const auto cols = rows(QStringLiteral("select column_name from information_schema.columns "
                                              "where table_schema = database() and table_name = ? "
                                              "and extra not like '%auto_increment%' order by ordinal_position"),
                               {tabla});
        QStringList c;
        for (cols->moveFirst(); !cols->eof(); cols->moveNext()) {
            const QString n = cols->field(0).toString();
            // Hex digits cannot contain the separators '/' and '|', so two different rows cannot
            // run together into the same text. A null becomes '~', which no hex text contains, and
            // stays distinct from an empty value.
            c << (n == QLatin1String("clave") && tabla == QLatin1String("usuarios")
                      ? QStringLiteral("left(clave, 10)")
                      : QStringLiteral("ifnull(hex(`%1`), '~')").arg(n));
        }
        const QString fila = QStringLiteral("concat_ws('/', %1)").arg(c.join(QStringLiteral(", ")));
        // The rows are sorted by their whole text, because the numbered key is left out and a row
        // stored again may come back in another place. The md5 keeps a failure message short.
        return scalar(QStringLiteral("select md5(group_concat(%1 order by %1 separator '|')) from %2").arg(fila, tabla))
            .toString();
    }

    // One write to be cut. tablas has to name every table the action changes: the copy, the
    // restoring and the comparison all go by this list, and a table left out would be neither put
    // back nor checked.
    struct Caso {
        const char* nombre;
        std::vector<QString> tablas;
        std::function<Desenlace(const db::ConnectionPtr&)> accion;
        const char* preparar = nullptr;  // a statement that sets the rows up first
    };

    static FichaUsuario Usuario(const QString& usuario, const QString& clave, const QString& nombre)
    {
        return {usuario, clave, QStringLiteral("Activo"), Herradura, nombre, NivelUsuario::Taquilla,
                QDate(2031, 5, 20)};
    }
    static FichaCentro Centro(const QString& ch, const QString& contacto)
    {
        FichaCentro f;
        f.ch = ch;
        f.contacto = contacto;
        f.fecha_ingreso = QDate(2031, 5, 20);
        f.por_ch = Monto::Centimos(1250);
        f.apuesta_maxwin = 500;
        return f;
    }
    // The key of a demo horse row now (the demo rows are loaded again for
    // each case, with new keys).
    static qlonglong FilaCaballo(int carrera, int numero)
    {
        // Takes the earliest day among the rows, the same one the test reads into fecha. The key
        // goes by track 1, race and horse number, which stay the same when the rows are loaded
        // again.
        return count(QStringLiteral("select id_carrera from carreras where id_hipodromo = 1 and carrera = ? "
                                    "and nu_caballo = ? and fecha = (select min(fecha) from carreras)"),
                     {carrera, numero});
    }
};

TEST_F(CortesMaestrosTest, EveryWriteIsWholeOrAbsentAndToldTrulyAtEveryCut)
{
    const QDate fecha = scalar(QStringLiteral("select min(fecha) from carreras")).toDate();
    // Both rows must exist before the list is run. Otherwise the rename and the deletion of a
    // horse would have nothing to change, and each cut would look harmless.
    ASSERT_GT(FilaCaballo(1, 2), 0);
    ASSERT_GT(FilaCaballo(2, 3), 0);
    TopesDeClase topes;
    topes.id_clase = 2;
    // Each cap gets its own value, 1000.00, 1000.01 and so on, so that caps stored in the wrong
    // order would change the table's text.
    for (int i = 0; i < TopesClase::Cantidad; ++i)
        topes.topes[i] = Monto::Centimos(100000 + i);

    // The actions are functions and not results, as each one runs again for every cut. Those on
    // horse rows look up the key inside the action, so that it is the current one, and they do it
    // without using c. The purge is given the day after the earliest one, which puts the rows of
    // that first day before the limit.
    const std::vector<Caso> casos = {
        {"a new user", {QStringLiteral("usuarios")},
         [](const db::ConnectionPtr& c) {
             return GuardarUsuario(c, Usuario(QStringLiteral("nuevo"), QStringLiteral("s3cr3t"), QStringLiteral("N")))
                 .escritura.desenlace;
         }},
        {"a user changed, with a new password", {QStringLiteral("usuarios")},
         [](const db::ConnectionPtr& c) {
             return ModificarUsuario(c, Usuario(QStringLiteral("socio"), QStringLiteral("otra"), QStringLiteral("C")))
                 .escritura.desenlace;
         }},
        {"a user deleted", {QStringLiteral("usuarios")},
         [](const db::ConnectionPtr& c) { return EliminarUsuario(c, QStringLiteral("socio")).escritura.desenlace; }},
        {"a centre's users suspended", {QStringLiteral("usuarios")},
         [](const db::ConnectionPtr& c) {
             return AplicarAUsuariosDeCentro(c, AccionUsuariosCentro::Suspender, Herradura).escritura.desenlace;
         }},
        {"a centre's workstations released", {QStringLiteral("usuarios")},
         [](const db::ConnectionPtr& c) {
             // The statement given after this action fills mac and ip_pc for the users of centre
             // 2. With nothing to release, the table would look the same before and after, and a
             // lost write could not be told from a finished one.
             return AplicarAUsuariosDeCentro(c, AccionUsuariosCentro::Liberar, Herradura).escritura.desenlace;
         },
         "update usuarios set mac = 'AA', ip_pc = '1.2.3.4' where id_ch = 2"},
        {"a new centre", {QStringLiteral("centroshipicos")},
         [](const db::ConnectionPtr& c) {
             return GuardarCentro(c, Centro(QStringLiteral("CENTRO NUEVO"), QStringLiteral("ANA"))).escritura.desenlace;
         }},
        {"a centre changed", {QStringLiteral("centroshipicos")},
         [](const db::ConnectionPtr& c) {
             return ModificarCentro(c, Centro(Herradura, QStringLiteral("OTRO"))).escritura.desenlace;
         }},
        {"a centre and its users deleted", {QStringLiteral("centroshipicos"), QStringLiteral("usuarios")},
         [](const db::ConnectionPtr& c) { return EliminarCentro(c, Herradura).escritura.desenlace; }},
        {"a group renamed", {QStringLiteral("grupos")},
         [](const db::ConnectionPtr& c) {
             return RenombrarGrupoDeCentro(c, Trebol, QStringLiteral("TRÉBOL NUEVO")).escritura.desenlace;
         }},
        {"a new racetrack", {QStringLiteral("hipodromos")},
         [](const db::ConnectionPtr& c) {
             return GuardarHipodromo(c, {QStringLiteral("PALERMO"), true, QStringLiteral("NACIONAL")}, nullptr)
                 .escritura.desenlace;
         }},
        {"a racetrack changed", {QStringLiteral("hipodromos")},
         [](const db::ConnectionPtr& c) {
             return ModificarHipodromo(c, 3, {QStringLiteral("SANTA ANITA PARK"), true, QStringLiteral("NACIONAL")})
                 .escritura.desenlace;
         }},
        {"a racetrack deleted", {QStringLiteral("hipodromos")},
         [](const db::ConnectionPtr& c) { return EliminarHipodromo(c, 3).escritura.desenlace; }},
        {"a class's caps", {QStringLiteral("hipodromos_reglas")},
         [&](const db::ConnectionPtr& c) { return GuardarTopesClase(c, topes).escritura.desenlace; }},
        {"a horse entered", {QStringLiteral("carreras"), QStringLiteral("caballos")},
         [&](const db::ConnectionPtr& c) {
             // Entering a horse names two tables, so a cut that left the row in one and not in the
             // other would show in the joined text.
             return GuardarCaballo(c, {{fecha, 1, 9}, QTime(18, 30), QStringLiteral("CORTADO"), 1}).escritura.desenlace;
         }},
        {"a horse renamed", {QStringLiteral("carreras")},
         [&](const db::ConnectionPtr& c) {
             return RenombrarCaballo(c, FilaCaballo(1, 2), QStringLiteral("NOMBRE NUEVO")).escritura.desenlace;
         }},
        {"a horse row deleted", {QStringLiteral("carreras")},
         [&](const db::ConnectionPtr& c) { return EliminarCaballo(c, FilaCaballo(2, 3)).escritura.desenlace; }},
        {"a race deleted", {QStringLiteral("carreras")},
         [&](const db::ConnectionPtr& c) { return EliminarCarrera(c, {fecha, 1, 3}).escritura.desenlace; }},
        {"old races purged", {QStringLiteral("carreras")},
         [&](const db::ConnectionPtr& c) { return PurgarCarreras(c, fecha.addDays(1)).escritura.desenlace; }},
    };

    FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                     FaultProxy::Unit::MySqlPacket);
    // One connection through the proxy serves the whole list. After the cuts of one case it has to
    // be usable again for the next, so the loop also shows that it recovers.
    const db::ConnectionPtr c = db::Connection::create();
    c->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        tdb->reloadDemoRows();
        if (caso.preparar)
            exec(QString::fromLatin1(caso.preparar));
        // The copy comes after the reload and the preparing statement, and has to: what it holds
        // is what is put back between cuts, so a copy taken earlier would lose the prepared
        // values.
        testing_support::CopiaTablas copia(conn(), caso.tablas);
        const auto foto = [&] {
            QStringList t;
            for (const QString& tabla : caso.tablas)
                t << Tabla(tabla);
            return t.join(QLatin1Char('#'));
        };
        // Taken before the first run. After a cut the tables must either equal this text or hold
        // the complete write, and the reported outcome has to agree with which of the two it is.
        const QString antes = foto();
        const auto accion = [&] { return caso.accion(c); };
        // Joins the restoring of the copied tables with the action, for use between one cut and
        // the next. Without restoring, a write that stood after one cut would be the starting
        // point of the next.
        const auto volver = testing_support::RestaurarPreparando([&] { copia.restaurar(); }, accion);
        testing_support::CortarEnCadaPaqueteDiciendo(proxy, volver, accion, foto, antes);
    }
}

// The reply of the last packet held and the server unreachable for a new
// connection: the user's insert stands, and the action says it is not
// known, never that it failed.
TEST_F(CortesMaestrosTest, AWriteThatCannotBeLookedUpIsNotKnown)
{
    FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                     FaultProxy::Unit::MySqlPacket);
    const db::ConnectionPtr c = db::Connection::create();
    c->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    testing_support::CopiaTablas copia(conn(), {QStringLiteral("usuarios")});
    const auto accion = [&] {
        return AplicarAUsuariosDeCentro(c, AccionUsuariosCentro::Suspender, Herradura).escritura.desenlace;
    };
    // The suspension is the only write here, and its outcome has to be Desconocido. NoHecho would
    // invite the user to repeat a change that already stands, and Hecho would claim more than the
    // client can know.
    EXPECT_EQ(testing_support::SinPoderComprobar(proxy, [&] { copia.restaurar(); }, accion), Desenlace::Desconocido);
    // Read without the proxied connection, so it works although c cannot reach the server. Both
    // users of centre 2 are suspended, which shows the outcome was unknown to the client and not
    // undone.
    EXPECT_EQ(count(QStringLiteral("select count(*) from usuarios where id_ch = 2 and estatus = 'Baja'")), 2)
        << "the suspension reached the server";
}

}  // namespace
