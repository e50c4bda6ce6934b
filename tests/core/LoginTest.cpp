// The login window against the real server, its boxes answered by script.
#include "core/Ajustes.h"
#include "core/Cifrado.h"
#include "core/Claves.h"
#include "core/EsquemaCentral.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "core/Utilidades.h"
#include "core/frmLogin.h"
#include "AjustesLogin.h"
#include "sales/Form_Venta.h"
#include "support/ScriptedDialogs.h"
#include "support/FixtureBase.h"
#include "support/VistaVenta.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include <sodium.h>

using testing_support::Vista;

using testing_support::ScriptedDialogs;

namespace {

// The login has two refusal texts, and the tests tell its paths apart by them: this one for a name
// that is not in the table, the next one for a name that was found but refused. They are compared
// character by character, so any change of wording in the window has to be made here too.
const QString NoValido = QStringLiteral("EL usuario ó la clave no es válida. Vuelva a intentarlo");
const QString ClaveNoValida = QStringLiteral("La clave no es válida. Vuelva a intentarlo");
// Stands for another workstation. It must differ from what ObtenerMac() returns on the machine
// that runs the tests, or the "otra pc" cases would look like the same pc.
const QString OtraPc = QStringLiteral("AA:BB:CC:DD:EE:F0");

// Each test drives a real frmLogin through ingresar and then reads the user's row back with fila,
// so what is checked is what reached the database and not only what the window showed. All tests
// share the suite's one database, and SetUp rebuilds the users because tests suspend names, stamp
// logins and replace stored passwords. ScriptedDialogs is declared before the window where boxes
// matter, since Form_Load can already show one.
class LoginTest : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenSuiteDatabase("core_login", true);
        // Argon2id is slow on purpose, so the hash is made once for the suite. SetUp stores this
        // same text in six rows before every test, and no test changes the variable.
        hash1234 = HashClave(QStringLiteral("1234"));
    }
    static void TearDownTestSuite()
    {
        // The function set in SetUp captures the fixture object of the last test, which no longer
        // exists here. Setting an empty one drops that pointer before anything else could call it.
        FijarTerminarPrograma({});
        DatabaseFixture::TearDownTestSuite();
    }

    void SetUp() override
    {
        FijarAjustesLogin(*tdb);
        terminado = false;
        // Takes the place of ending the program: the request is only noted, and the test goes on
        // and can check it. It is set again for every test because it captures that test's own
        // object.
        FijarTerminarPrograma([this] { terminado = true; });
        auto c = tdb->conn();
        c->execute(QStringLiteral("delete from usuarios"));
        // Centre 1 holds its users to one workstation a day and centre 2 does not, which
        // OneWorkstationPerUserAndBusinessDay relies on. These are updates, so both centres must
        // already be in the suite's database.
        c->execute(QStringLiteral("update centroshipicos set bloqueo = 1 where id_ch = 1"));
        c->execute(QStringLiteral("update centroshipicos set bloqueo = 0 where id_ch = 2"));
        for (const char* u : {"ana", "beto", "carla"})
            agregar(QString::fromLatin1(u), hash1234, QStringLiteral("Activo"), 1, NivelUsuario::Taquilla);
        agregar(QStringLiteral("suspendido"), hash1234, QStringLiteral("Baja"), 1, NivelUsuario::Taquilla);
        // Belongs to the locking centre on purpose: only the level sets this user apart from "ana"
        // in the workstation test.
        agregar(QStringLiteral("oculto"), hash1234, QStringLiteral("Activo"), 1, NivelUsuario::AdministradorOculto);
        agregar(QStringLiteral("libre"), hash1234, QStringLiteral("Activo"), 2, NivelUsuario::Taquilla);
        // The one row stored as enciphered text and not as a hash.
        // OlderEncipheredPasswordLogsInAndIsStoredHashed needs it in this form, and its clear
        // password is "abc12", not the "1234" of the others.
        agregar(QStringLiteral("vieja"), Encriptar(QStringLiteral("abc12"), testing_support::kTestCipherKey),
                QStringLiteral("Activo"), 1, NivelUsuario::Gerente);
        // The business date comes from the configuration row, not from the clock of the pc. The
        // login stamps this date in fecha_ingreso, so the tests compare with it and not with
        // today's date.
        fecha = c->query(QStringLiteral("select fecha from configuracion"))->field(0).toDate();
    }

    // The columns left out, among them fecha_ingreso and mac, take their defaults. Tests that
    // expect "no login stamped" on a new row count on fecha_ingreso starting as NULL.
    void agregar(const QString& u, const QString& clave, const QString& estatus, int ch, const QString& nivel)
    {
        tdb->conn()->execute(QStringLiteral("insert into usuarios (usuario, clave, estatus, id_ch, nombre, nivel) "
                                            "values (?, ?, ?, ?, ?, ?)"),
                             {u, clave, estatus, ch, QStringLiteral("Nombre de ") + u, nivel});
    }

    // Queries again on each call, so a row fetched before a login does not hide what the login
    // wrote. Call it after the step to be checked.
    db::RecordsetPtr fila(const QString& u)
    {
        return tdb->conn()->query(QStringLiteral("select * from usuarios where usuario = ?"), {u});
    }

    // Types a name and a password and presses "Aceptar".
    void ingresar(frmLogin& f, const QString& u, const QString& clave)
    {
        f.txtUserName->setText(u);
        f.txtPassword->setText(clave);
        f.cmdOK_Click();
    }

    // How many more wrong passwords the window takes before it suspends a
    // name (the window counts them across names and suspends the name of
    // the third): 3 when it has counted none yet, 0 when none suspends.
    int fallosHastaSuspender(frmLogin& f)
    {
        // "carla" is made active first, or a suspension left by an earlier call would be read as
        // one caused by the first attempt here. With one wrong password already counted, the
        // second attempt is the window's third and the result is 2. The call uses up the window's
        // count, leaves "carla" suspended and adds its own boxes to the script, so it belongs at
        // the end of a check.
        tdb->conn()->execute(QStringLiteral("update usuarios set estatus = 'Activo' where usuario = 'carla'"));
        for (int n = 1; n <= 3; ++n) {
            ingresar(f, QStringLiteral("carla"), QStringLiteral("mala"));
            if (fila(QStringLiteral("carla"))->field(QStringLiteral("estatus")).toString() == QStringLiteral("Baja"))
                return n;
        }
        return 0;
    }

    static QString hash1234;
    bool terminado = false;
    QDate fecha;
};
QString LoginTest::hash1234;

TEST_F(LoginTest, UnknownNameIsRefusedWithoutCountingAWrongPassword)
{
    ScriptedDialogs d;
    frmLogin f;
    f.Form_Load();
    // The same version is stamped as the number 10025 in the user's row, see
    // SuccessfulLoginStampsTheRowAndFillsTheSession. Both expectations change together when the
    // version does.
    EXPECT_EQ(f.Label3->text(), QStringLiteral("....:::: MORVIK 1.00.25::::...."));
    for (const char* u : {"", "nadie"}) {
        // Forgets the box of the previous name, so that the size of 1 below speaks of this attempt
        // alone.
        d.clear();
        ingresar(f, QString::fromLatin1(u), QStringLiteral("secreta"));
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, NoValido);
        EXPECT_EQ(d.messages()[0].title, QStringLiteral("Inicio de sesión"));
        EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
        // The refused password stays in the box, selected, so the next key typed replaces it.
        EXPECT_EQ(f.txtPassword->selectedText(), QStringLiteral("secreta"));
    }
    EXPECT_FALSE(terminado);
    // Two refusals have gone by on this window. Had they counted, a single further wrong password
    // would suspend and the result would be 1.
    EXPECT_EQ(fallosHastaSuspender(f), 3) << "no wrong password counted";
}

// A database whose schema is older or newer than the one the program was
// built for (or one made before the schema had a version) is refused at
// "Aceptar" with the versions and what to do, before the user is looked
// up: no login, no stamp, no wrong password counted. The same version lets
// the user in.
TEST_F(LoginTest, ADatabaseOfAnotherSchemaVersionIsRefused)
{
    // The version is the value of a one-row view, so replacing the view is enough to make the
    // database look older or newer. No table is touched.
    const auto versionEnLaBase = [&](int v) {
        tdb->conn()->execute(QStringLiteral("CREATE OR REPLACE SQL SECURITY INVOKER VIEW version_esquema AS SELECT %1 AS version")
                                 .arg(v));
    };
    // A failed ASSERT leaves the test at once, and the view outlives it in the shared database.
    // The destructor writes the right version back on every way out; otherwise the logins of later
    // tests would be refused for the version.
    struct Restaurar {
        testing_support::TestDatabase* t;
        ~Restaurar() { t->runScript(QStringLiteral("db/version.sql")); }
    } restaurar{tdb};
    const QString esperada = QString::number(VersionEsquema);
    const QString anterior = QString::number(VersionEsquema - 1);
    const QString posterior = QString::number(VersionEsquema + 1);
    const QString mensajeAnterior = QStringLiteral("LA BASE DE DATOS TIENE LA VERSIÓN ") + anterior +
                                    QStringLiteral(" DEL ESQUEMA Y ESTE PROGRAMA ESPERA LA ") + esperada +
                                    QStringLiteral(": ACTUALÍCELA CON scripts/esquema.sh");
    // The preparations are functions so that each one changes the database only when its turn
    // comes in the loop, not while the table is built. A database without the view is reported as
    // version 1.
    const struct {
        const char* nombre;
        std::function<void()> preparar;
        QString mensaje;  // empty: the login goes on
    } casos[] = {
        {"older", [&] { versionEnLaBase(VersionEsquema - 1); }, mensajeAnterior},
        {"before versions (the first)", [&] { tdb->conn()->execute(QStringLiteral("DROP VIEW version_esquema")); },
         QStringLiteral("LA BASE DE DATOS TIENE LA VERSIÓN 1 DEL ESQUEMA Y ESTE PROGRAMA ESPERA LA ") + esperada +
             QStringLiteral(": ACTUALÍCELA CON scripts/esquema.sh")},
        {"newer", [&] { versionEnLaBase(VersionEsquema + 1); },
         QStringLiteral("LA BASE DE DATOS TIENE LA VERSIÓN ") + posterior +
             QStringLiteral(" DEL ESQUEMA Y ESTE PROGRAMA ESPERA LA ") + esperada +
             QStringLiteral(": INSTALE LA VERSIÓN DEL PROGRAMA QUE CORRESPONDE A LA BASE DE DATOS")},
        {"equal, as db/version.sql writes it", [&] { tdb->runScript(QStringLiteral("db/version.sql")); }, QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Clears what a login may have stamped before, so that a NULL date after the refusal
        // proves that nothing was written, and a date after the accepted login proves that this
        // one wrote it.
        tdb->conn()->execute(QStringLiteral("update usuarios set fecha_ingreso = NULL, mac = '' where usuario = 'ana'"));
        c.preparar();
        ScriptedDialogs d;
        terminado = false;
        // A new window for each case starts with no wrong password counted, which the count at the
        // end of the loop needs.
        frmLogin f;
        f.Form_Load();
        QSignalSpy aceptado(&f, &frmLogin::ingresoAceptado);
        ingresar(f, QStringLiteral("ana"), QStringLiteral("1234"));
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
            EXPECT_EQ(aceptado.count(), 1);
            EXPECT_EQ(fila(QStringLiteral("ana"))->field(QStringLiteral("fecha_ingreso")).toDate(), fecha);
            continue;
        }
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, c.mensaje);
        EXPECT_EQ(d.messages()[0].title, QStringLiteral("VERSIÓN DE LA BASE DE DATOS"));
        EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
        EXPECT_EQ(aceptado.count(), 0);
        EXPECT_FALSE(terminado);
        EXPECT_TRUE(fila(QStringLiteral("ana"))->field(QStringLiteral("fecha_ingreso")).isNull()) << "no stamp";
        // The right version has to be back before counting. With the wrong one every attempt is
        // refused before its password is looked at, nobody would be suspended and the helper would
        // return 0.
        tdb->runScript(QStringLiteral("db/version.sql"));
        EXPECT_EQ(fallosHastaSuspender(f), 3) << "no wrong password counted";
    }
}

TEST_F(LoginTest, ThirdWrongPasswordAcrossNamesSuspendsTheThirdName)
{
    ScriptedDialogs d;
    frmLogin f;
    f.Form_Load();
    ingresar(f, QStringLiteral("ana"), QStringLiteral("mala"));
    ingresar(f, QStringLiteral("ANA"), QStringLiteral("1234"));    // other case: found, refused
    // Two refusals so far, both on this row, and it is still active: the limit is reached only by
    // the third.
    EXPECT_EQ(fila(QStringLiteral("ana"))->field(QStringLiteral("estatus")).toString(), QStringLiteral("Activo"));
    ingresar(f, QStringLiteral("  BETO"), QStringLiteral("1234"));  // blanks and other case: found, refused
    ASSERT_EQ(d.messages().size(), 3u) << d.summary().toStdString();
    // The third refusal shows the same text as the first two. The suspension is not announced; it
    // is only seen in the row.
    for (const auto& m : d.messages())
        EXPECT_EQ(m.text, ClaveNoValida);
    // "beto" is suspended at his first refusal because the count belongs to the window, while
    // "ana", refused twice, stays active.
    EXPECT_EQ(fila(QStringLiteral("beto"))->field(QStringLiteral("estatus")).toString(), QStringLiteral("Baja"));
    EXPECT_EQ(fila(QStringLiteral("ana"))->field(QStringLiteral("estatus")).toString(), QStringLiteral("Activo"));
    // Suspending a name does not end the program by itself. That happens when the suspended name
    // is used again, as below.
    EXPECT_FALSE(terminado);

    // The suspended name, now with its right password, ends the program.
    d.clear();
    ingresar(f, QStringLiteral("beto"), QStringLiteral("1234"));
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("Su cuenta se encuetra suspendida,Comuniquese con el Administrador"));
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("DEPARTAMENTO DE COBRANZA"));
    EXPECT_TRUE(terminado);
}

// A name is stored without outer blanks (the users window trims it): the
// name typed with blanks around it is that name; its letter case still
// counts.
TEST_F(LoginTest, BlanksAroundTheTypedNameAreNoPartOfIt)
{
    // Only the outer blanks go, a tab included. The one inside "a na" stays and makes it another
    // name.
    const struct {
        const char* tecleado;
        bool entra;
    } casos[] = {
        {"ana", true},   {"  ana", true},  {"ana  ", true},  {" \tana ", true},
        {"ANA", false},  {" Ana ", false}, {"a na", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        // Clears the stamps and suspensions of all users, so each case starts alike whatever the
        // one before it did.
        tdb->conn()->execute(QStringLiteral("update usuarios set fecha_ingreso = NULL, mac = '', estatus = 'Activo'"));
        ScriptedDialogs d;
        frmLogin f;
        f.Form_Load();
        QSignalSpy aceptado(&f, &frmLogin::ingresoAceptado);
        ingresar(f, QString::fromLatin1(c.tecleado), QStringLiteral("1234"));
        EXPECT_EQ(aceptado.count(), c.entra ? 1 : 0) << d.summary().toStdString();
        if (c.entra) {
            EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
            // The session holds the name without its blanks. It is a global that keeps its value
            // from case to case, so the stamp checked next, cleared at the top of the loop, is
            // what ties the login to this case.
            EXPECT_EQ(usuario_actual, QStringLiteral("ana"));
            EXPECT_EQ(fila(QStringLiteral("ana"))->field(QStringLiteral("fecha_ingreso")).toDate(), fecha);
        } else {
            ASSERT_FALSE(d.messages().empty());
            // Either text will do: a name that differs only in case is found and refused as a
            // wrong password, while "a na" is not found at all.
            EXPECT_TRUE(d.messages()[0].text == ClaveNoValida || d.messages()[0].text == NoValido)
                << d.summary().toStdString();
        }
    }
}

// A login is refused only when everything holds at once: the row has another pc's address, its
// date is the current business date, the centre locks and the user is not an "Administrador
// Oculto".
TEST_F(LoginTest, OneWorkstationPerUserAndBusinessDay)
{
    const QString aqui = ObtenerMac();
    struct Case {
        const char* nombre;
        const char* usuario;
        QVariant mac;
        QVariant fechaIngreso;
        // The first case meets every condition of the lock, and each of the others breaks just one
        // of them. A new exception to the rule fits here as one more row.
        bool bloqueado;
    } cases[] = {
        {"otra pc hoy", "ana", OtraPc, fecha, true},
        {"esta pc hoy", "ana", aqui, fecha, false},
        {"otra pc antes", "ana", OtraPc, fecha.addDays(-1), false},
        {"sin dirección", "ana", QString(), fecha, false},
        {"sin fecha", "ana", OtraPc, QVariant(), false},
        {"Administrador Oculto", "oculto", OtraPc, fecha, false},
        {"centro sin bloqueo", "libre", OtraPc, fecha, false},
    };
    for (const auto& c : cases) {
        const QString u = QString::fromLatin1(c.usuario);
        // Writes the state an earlier login would have left. "ana" serves several cases, so this
        // also overwrites the stamp of the login before.
        tdb->conn()->execute(QStringLiteral("update usuarios set mac = ?, fecha_ingreso = ? where usuario = ?"),
                             {c.mac.isNull() ? QString() : c.mac.toString(), c.fechaIngreso, u});
        ScriptedDialogs d;
        terminado = false;
        frmLogin f;
        f.Form_Load();
        QSignalSpy aceptado(&f, &frmLogin::ingresoAceptado);
        ingresar(f, u, QStringLiteral("1234"));
        if (c.bloqueado) {
            ASSERT_EQ(d.messages().size(), 1u) << c.nombre;
            EXPECT_EQ(d.messages()[0].text, QStringLiteral("Esta Sesión ya fue abierta en otra pc, Comuniquese con el Administrador"));
            EXPECT_EQ(d.messages()[0].title, QStringLiteral("Control Manager"));
            EXPECT_TRUE(terminado) << c.nombre;
            EXPECT_EQ(aceptado.count(), 0) << c.nombre;
            // The refused pc must not put its own address in the row, or a second attempt from it
            // would pass as "esta pc hoy".
            EXPECT_EQ(fila(u)->field(QStringLiteral("mac")).toString(), OtraPc) << "nothing is written";
        } else {
            EXPECT_TRUE(d.messages().empty()) << c.nombre << ": " << d.summary().toStdString();
            EXPECT_FALSE(terminado) << c.nombre;
            EXPECT_EQ(aceptado.count(), 1) << c.nombre;
            // An accepted login takes the row over for this pc, also where the row had another
            // address, so the lock follows the latest pc.
            EXPECT_EQ(fila(u)->field(QStringLiteral("mac")).toString(), aqui) << c.nombre << ": re-stamped";
        }
    }
}

TEST_F(LoginTest, SuccessfulLoginStampsTheRowAndFillsTheSession)
{
    ScriptedDialogs d;
    frmLogin f;
    f.Form_Load();
    QSignalSpy aceptado(&f, &frmLogin::ingresoAceptado);
    // One second of slack, in case the time is stored without fractions: a login at 10:00:05.300
    // may read back as 10:00:05, which is before the moment taken here but not before
    // 10:00:04.300.
    const QTime antes = QTime::currentTime().addSecs(-1);
    ingresar(f, QStringLiteral("oculto"), QStringLiteral("1234"));
    ASSERT_EQ(aceptado.count(), 1) << d.summary().toStdString();
    auto r = fila(QStringLiteral("oculto"));
    EXPECT_EQ(r->field(QStringLiteral("fecha_ingreso")).toDate(), fecha);
    EXPECT_EQ(r->field(QStringLiteral("mac")).toString(), ObtenerMac());
    EXPECT_EQ(r->field(QStringLiteral("ip_pc")).toString(), QString());
    // Version 1.00.25 of the window's caption, written as one number.
    EXPECT_EQ(r->field(QStringLiteral("version")).toInt(), 10025);
    EXPECT_GE(r->field(QStringLiteral("hora_ingreso")).toTime(), antes);
    EXPECT_EQ(usuario_actual, QStringLiteral("oculto"));
    EXPECT_EQ(id_usuario_actual, r->field(QStringLiteral("id_usuario")).toString());
    EXPECT_EQ(nivel_usuario_actual, QStringLiteral("Administrador Oculto"));
    EXPECT_EQ(nombre_usuario_actual, QStringLiteral("Nombre de oculto"));
    EXPECT_EQ(id_ch_actual, 1);
    EXPECT_EQ(nombre_ch_actual, QStringLiteral("EL TRÉBOL"));
    // Checked with VerificarClave and not compared as text, since the session does not have to
    // hold the password as typed.
    EXPECT_TRUE(VerificarClave(QStringLiteral("1234"), clave_usuario_actual));
}

// The demo's centres are named as the sales window's header expects: its
// own words "CENTRO HÍPICO" once, then the centre's name.
TEST_F(LoginTest, TheSalesHeaderNamesTheDemoCentreOnce)
{
    ScriptedDialogs d;
    // One user of each centre. The blank at the end of each header is part of the expected text.
    const struct {
        const char* usuario;
        const char* encabezado;
    } casos[] = {{"ana", "CENTRO HÍPICO EL TRÉBOL "}, {"libre", "CENTRO HÍPICO LA HERRADURA "}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usuario);
        frmLogin f;
        f.Form_Load();
        QSignalSpy aceptado(&f, &frmLogin::ingresoAceptado);
        ingresar(f, QString::fromLatin1(c.usuario), QStringLiteral("1234"));
        ASSERT_EQ(aceptado.count(), 1) << d.summary().toStdString();
        // Opened only after an accepted login: the header names the centre of the user who has
        // just logged in, so the order matters.
        Form_Venta w;
        ASSERT_TRUE(w.Form_Load()) << d.summary().toStdString();
        EXPECT_EQ(Vista(w).Label_Barner->text(), QString::fromUtf8(c.encabezado));
        // Fails if a centre's own name repeats the words of the header, as in "CENTRO HÍPICO
        // CENTRO HÍPICO EL TRÉBOL".
        EXPECT_EQ(Vista(w).Label_Barner->text().count(QStringLiteral("HÍPICO")), 1);
    }
}

TEST_F(LoginTest, OlderEncipheredPasswordLogsInAndIsStoredHashed)
{
    ScriptedDialogs d;
    frmLogin f;
    f.Form_Load();
    const QString antes = fila(QStringLiteral("vieja"))->field(QStringLiteral("clave")).toString();
    // A wrong password that is the beginning of the right one: it must not pass as a partial
    // match, and a refused login must leave the stored text as it was.
    ingresar(f, QStringLiteral("vieja"), QStringLiteral("abc1"));
    EXPECT_EQ(fila(QStringLiteral("vieja"))->field(QStringLiteral("clave")).toString(), antes);

    // Attached after the refused attempt, so the count of 1 belongs to the second one.
    QSignalSpy aceptado(&f, &frmLogin::ingresoAceptado);
    ingresar(f, QStringLiteral("vieja"), QStringLiteral("abc12"));
    ASSERT_EQ(aceptado.count(), 1) << d.summary().toStdString();
    const QString ahora = fila(QStringLiteral("vieja"))->field(QStringLiteral("clave")).toString();
    // One accepted login is enough to convert the row: the new value is a hash of the same
    // password, so the user goes on typing "abc12", and the clear text cannot be read in it.
    EXPECT_TRUE(EsHashClave(ahora));
    EXPECT_TRUE(VerificarClave(QStringLiteral("abc12"), ahora));
    EXPECT_FALSE(ahora.contains(QStringLiteral("abc12")));
}

// Stored passwords that let nobody in, whatever is typed: an empty one (the
// empty password typed too), and an Argon2i hash, which is not one of ours
// (only Argon2id is), even of the very password typed.
TEST_F(LoginTest, AnEmptyStoredPasswordOrAnArgon2iHashLetsNobodyIn)
{
    char argon2i[crypto_pwhash_argon2i_STRBYTES];
    // Returns 0 when the hash was made; it can fail for lack of memory. The 4 is the length of
    // "1234" without its final null, while the result is written as a null-terminated string.
    ASSERT_EQ(crypto_pwhash_argon2i_str(argon2i, "1234", 4, crypto_pwhash_argon2i_OPSLIMIT_INTERACTIVE,
                                        crypto_pwhash_argon2i_MEMLIMIT_INTERACTIVE),
              0);
    const QString hashArgon2i = QString::fromLatin1(argon2i);
    // The closing "$" matters: "$argon2id$" has a "d" in that place, so this prefix cannot match
    // one of the accepted hashes.
    ASSERT_TRUE(hashArgon2i.startsWith(QStringLiteral("$argon2i$"))) << argon2i;
    EXPECT_FALSE(EsHashClave(hashArgon2i));
    EXPECT_FALSE(VerificarClave(QStringLiteral("1234"), hashArgon2i));
    agregar(QStringLiteral("vacia"), QStringLiteral(""), QStringLiteral("Activo"), 1, NivelUsuario::Taquilla);
    agregar(QStringLiteral("argon2i"), hashArgon2i, QStringLiteral("Activo"), 1, NivelUsuario::Taquilla);

    const struct {
        const char* usuario;
        const char* clave;
    } casos[] = {{"vacia", ""}, {"argon2i", "1234"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usuario);
        ScriptedDialogs d;
        frmLogin f;
        f.Form_Load();
        QSignalSpy aceptado(&f, &frmLogin::ingresoAceptado);
        // The argon2i user types the very password the hash was made from, so only the kind of
        // hash can be the reason for the refusal.
        ingresar(f, QString::fromLatin1(c.usuario), QString::fromLatin1(c.clave));
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, ClaveNoValida);
        EXPECT_EQ(d.messages()[0].title, QStringLiteral("Inicio de sesión"));
        EXPECT_EQ(aceptado.count(), 0) << "no session";
        const auto r = fila(QString::fromLatin1(c.usuario));
        EXPECT_TRUE(r->field(QStringLiteral("fecha_ingreso")).isNull()) << "no login stamped";
        EXPECT_EQ(r->field(QStringLiteral("mac")).toString(), QString());
        EXPECT_FALSE(terminado);
        // Unlike an unknown name, these users exist, so the refusal counts: one here and two more
        // make the three that suspend.
        EXPECT_EQ(fallosHastaSuspender(f), 2) << "counted as one wrong password";
    }
    // Read after all the attempts. The helper that counts failures works on "carla" alone, so
    // these two rows have seen only their own refused login.
    EXPECT_EQ(fila(QStringLiteral("vacia"))->field(QStringLiteral("clave")).toString(), QString());
    EXPECT_EQ(fila(QStringLiteral("argon2i"))->field(QStringLiteral("clave")).toString(), hashArgon2i)
        << "a refused password is not rewritten";
}

TEST_F(LoginTest, EnterInThePasswordBoxLogsInAndEscapeEnds)
{
    ScriptedDialogs d;
    frmLogin f;
    f.Form_Load();
    QSignalSpy aceptado(&f, &frmLogin::ingresoAceptado);
    f.txtUserName->setText(QStringLiteral("ana"));
    // Enter in the name box neither tries the login nor shows a box, although the password is
    // still empty. Only in the password box does it act as "Aceptar".
    QTest::keyClick(f.txtUserName, Qt::Key_Return);
    EXPECT_EQ(aceptado.count(), 0);
    EXPECT_TRUE(d.messages().empty());
    f.txtPassword->setText(QStringLiteral("1234"));
    QTest::keyClick(f.txtPassword, Qt::Key_Return);
    EXPECT_EQ(aceptado.count(), 1) << d.summary().toStdString();

    // A second window, without Form_Load: Esc has to work even before anything is loaded.
    frmLogin g;
    QTest::keyClick(&g, Qt::Key_Escape);
    EXPECT_TRUE(terminado);

    // Esc presses "Cancelar" wherever the focus stands.
    for (int caja = 0; caja < 2; ++caja) {
        // The Esc in the window above has already set the flag, so it has to be cleared or the
        // checks below would pass by themselves.
        terminado = false;
        frmLogin h;
        h.txtUserName->setText(QStringLiteral("ana"));
        h.txtPassword->setText(QStringLiteral("1234"));
        QTest::keyClick(caja == 0 ? h.txtUserName : h.txtPassword, Qt::Key_Escape);
        EXPECT_TRUE(terminado) << (caja == 0 ? "Esc in the user name" : "Esc in the password");
    }
}

// The password box shows each typed character as "*", in its own font.
TEST_F(LoginTest, PasswordShowsAsStars)
{
    frmLogin f;
    f.show();
    // The fonts and the text are read from a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    for (const char* clave : {"1234", "ñandú 7"}) {
        f.txtPassword->setText(QString::fromUtf8(clave));
        // One star for each character, accents and blanks included: "1234" gives four and "ñandú
        // 7" gives seven.
        EXPECT_EQ(f.txtPassword->displayText(), QString(f.txtPassword->text().size(), QLatin1Char('*'))) << clave;
    }
    EXPECT_EQ(f.txtPassword->font().family(), f.txtUserName->font().family());
    EXPECT_EQ(f.txtPassword->font().pointSizeF(), 12.0);
    EXPECT_TRUE(f.txtPassword->font().bold());
}

TEST_F(LoginTest, UnreachableServerReportsTheConnectionOnEveryAccept)
{
    // Works on a copy of the settings and changes only the connection, so the rest stays as SetUp
    // left it.
    AjustesInstalacion a = Ajustes();
    // Points at a port of this same machine where no server is expected, so the connection is
    // refused without depending on the network.
    a.conexion_central = QStringLiteral("DRIVER={MariaDB Unicode};SERVER=127.0.0.1;PORT=1;UID=x;PWD=y;");
    FijarAjustes(a);
    // Lets go of the shared configuration recordset, so the window cannot go on with data obtained
    // through the earlier, working connection.
    rs_configuracion.reset();
    ScriptedDialogs d;
    frmLogin f;
    f.Form_Load();
    // Loading the window already tries the server and reports it with a title of its own,
    // different from the one shown at "Aceptar".
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("CONEXION CON EL SERVIDOR"));
    // Twice, because the first failure must not leave the window silent or stuck: each "Aceptar"
    // reports the connection again, with one box and never as a wrong password.
    for (int i = 0; i < 2; ++i) {
        d.clear();
        ingresar(f, QStringLiteral("ana"), QStringLiteral("1234"));
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].text, QStringLiteral("Su conexión de internet es inestable ó no tiene, verifique e intente nuevamente"));
        EXPECT_EQ(d.messages()[0].title, QStringLiteral("Problemas en su Conexión"));
    }
}

}  // namespace
