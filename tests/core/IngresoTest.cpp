// The login's and the logout's reads and writes without the window, against
// the real server: the user and his centre as the login reads them, the
// password and workstation rules, the suspension, the stamp (whole or
// absent with its rehash at every cut of the network) and the logout.
#include "core/Cifrado.h"
#include "core/Claves.h"
#include "core/Ingreso.h"
#include "core/Sesion.h"
#include "support/Cortes.h"
#include "support/FaultProxy.h"
#include "support/FixedCipher.h"
#include "support/FixtureBase.h"

#include <gtest/gtest.h>

namespace {

using testing_support::FaultProxy;

// Rebuilds four known users before each test, calls the login and logout functions on them and
// reads the rows back with plain SQL. The UsuarioIngreso found by BuscarUsuarioIngreso is what
// ComprobarClaveIngreso and SesionEnOtraEstacion judge, the latter together with the centre from
// CentroDeIngreso. MarcarIngreso then writes the stamp and, when asked, a new password hash, while
// LiberarEstacion clears the workstation. The last test repeats the stamp over a connection that
// is cut on purpose and compares the whole table with its earlier state.
const QString Aqui = QStringLiteral("11:22:33:44:55:66");
// A workstation other than Aqui; the tests rely on the two being different.
const QString OtraPc = QStringLiteral("AA:BB:CC:DD:EE:F0");

class IngresoTest : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenSuiteDatabase("core_ingreso", true);
        // One hash serves the whole suite, so a test can compare the stored column with it
        // character by character.
        hash1234 = HashClave(QStringLiteral("1234"));
    }
    void SetUp() override
    {
        // The database is shared by the suite, so each test clears what the one before left.
        // Deleting does not restart MySQL's numbering, so ids differ from test to test and are
        // read from the row when needed.
        exec(QStringLiteral("delete from usuarios"));
        agregar(QStringLiteral("ana"), hash1234, 1);
        agregar(QStringLiteral("beto"), hash1234, 1);
        // The one user whose password is enciphered and not hashed, and so the one whose login
        // asks for a rehash.
        agregar(QStringLiteral("vieja"), Encriptar(QStringLiteral("abc12"), testing_support::kTestCipherKey), 1);
        agregar(QStringLiteral("huerfano"), hash1234, 99);  // a centre that does not exist
    }

    static void agregar(const QString& u, const QString& clave, int ch)
    {
        // The columns not named here keep their defaults. The tests count on that: a new user has
        // an empty mac and a null fecha_ingreso.
        exec(QStringLiteral("insert into usuarios (usuario, clave, estatus, id_ch, nombre, nivel) "
                            "values (?, ?, 'Activo', ?, ?, 'Taquilla')"),
             {u, clave, ch, QStringLiteral("Nombre de ") + u});
    }
    static db::RecordsetPtr fila(const QString& u)
    {
        // The name is matched by the column's collation. Callers read fields straight away, so the
        // user must exist.
        return rows(QStringLiteral("select * from usuarios where usuario = ?"), {u});
    }
    // A user's row as one text, the password by its start only.
    static QString Usuarios()
    {
        // concat_ws skips nulls, which would shift the later values, so nullable columns are
        // written as '~'. That also tells a null from an empty text. The fixed order makes two of
        // these texts comparable, and a difference in any listed column of any user shows.
        return scalar(QStringLiteral("select group_concat(concat_ws('/', usuario, left(clave, 10), estatus, mac, "
                                     "ifnull(fecha_ingreso, '~'), ifnull(hora_ingreso, '~'), ip_pc, "
                                     "ifnull(version, '~')) order by usuario separator '|') from usuarios"))
            .toString();
    }

    // As a member it is constructed before SetUp runs, so it is in place when vieja's password is
    // enciphered, and it lasts until the test ends.
    testing_support::FixedCipher cifra;
    // Filled in SetUpTestSuite, before the first SetUp uses it.
    inline static QString hash1234;
};

TEST_F(IngresoTest, TheUserIsFoundByTheColumnsCollationAndOnlyWithHisCentre)
{
    // The new values differ from those agregar and the defaults give, so a field that was not read
    // from the row would be noticed.
    exec(QStringLiteral("update usuarios set mac = ?, fecha_ingreso = '2031-05-20', nivel = 'Gerente' "
                         "where usuario = 'ana'"),
         {OtraPc});
    const std::optional<UsuarioIngreso> ana = BuscarUsuarioIngreso(conn(), QStringLiteral("ANA"));
    ASSERT_TRUE(ana);
    EXPECT_EQ(ana->usuario, QStringLiteral("ana")) << "the stored name, not the typed one";
    EXPECT_EQ(ana->id_usuario, fila(QStringLiteral("ana"))->field(QStringLiteral("id_usuario")).toString());
    EXPECT_EQ(ana->clave, hash1234);
    EXPECT_EQ(ana->nivel, NivelUsuario::Gerente);
    EXPECT_EQ(ana->nombre, QStringLiteral("Nombre de ana"));
    EXPECT_EQ(ana->estatus, QStringLiteral("Activo"));
    EXPECT_EQ(ana->id_ch, 1);
    EXPECT_EQ(ana->mac, OtraPc);
    EXPECT_EQ(ana->fecha_ingreso, QDate(2031, 5, 20));

    const std::optional<UsuarioIngreso> beto = BuscarUsuarioIngreso(conn(), QStringLiteral("beto"));
    ASSERT_TRUE(beto);
    EXPECT_EQ(beto->mac, QString());
    EXPECT_FALSE(beto->fecha_ingreso.isValid()) << "never logged in";

    // Each name fails for its own reason: empty, unknown, a user whose centre 99 does not exist,
    // and a pattern that would find ana if the lookup used like instead of equality.
    for (const char* nadie : {"", "nadie", "huerfano", "an%"}) {
        SCOPED_TRACE(nadie);
        EXPECT_FALSE(BuscarUsuarioIngreso(conn(), QString::fromLatin1(nadie)));
    }
}

TEST_F(IngresoTest, ThePasswordAndTheNameTypedAreCheckedExactly)
{
    const UsuarioIngreso ana = *BuscarUsuarioIngreso(conn(), QStringLiteral("ana"));
    const UsuarioIngreso vieja = *BuscarUsuarioIngreso(conn(), QStringLiteral("vieja"));
    // The altered users exist only in memory. That is enough, because ComprobarClaveIngreso takes
    // no connection and judges just the user it is given and the two typed texts.
    UsuarioIngreso vacia = ana;
    vacia.clave.clear();
    UsuarioIngreso clara = ana;
    clara.clave = QStringLiteral("1234");
    const struct {
        const char* que;
        // A reference to one of the locals above, which therefore have to outlive the table.
        const UsuarioIngreso& u;
        // The lookup ignores case but this check does not: "Ana" would find ana and is still
        // refused, even with the right password.
        const char* tecleado;
        const char* clave;
        bool correcta;
        // True only beside a correct password that is stored enciphered. A wrong password never
        // asks for a rehash.
        bool rehacer;
    } casos[] = {
        {"the hash's password", ana, "ana", "1234", true, false},
        {"another password", ana, "ana", "12345", false, false},
        {"the name in other letters", ana, "Ana", "1234", false, false},
        {"the older enciphered password", vieja, "vieja", "abc12", true, true},
        {"not the enciphered one", vieja, "vieja", "abc1", false, false},
        {"the enciphered one, the name in other letters", vieja, "VIEJA", "abc12", false, false},
        {"an empty stored password, typed empty", vacia, "ana", "", false, false},
        {"a password stored in the clear", clara, "ana", "1234", false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const ClaveIngreso r =
            ComprobarClaveIngreso(c.u, QString::fromLatin1(c.tecleado), QString::fromLatin1(c.clave));
        EXPECT_EQ(r.correcta, c.correcta);
        EXPECT_EQ(r.rehacerHash, c.rehacer);
    }
}

TEST_F(IngresoTest, TheCentreAndTheOneWorkstationRule)
{
    // Both centres get their flag here, so the test does not depend on the values the database was
    // created with.
    exec(QStringLiteral("update centroshipicos set bloqueo = 1 where id_ch = 1"));
    exec(QStringLiteral("update centroshipicos set bloqueo = 0 where id_ch = 2"));
    const CentroIngreso trebol = CentroDeIngreso(conn(), 1);
    EXPECT_EQ(trebol.ch, QStringLiteral("EL TRÉBOL"));
    EXPECT_TRUE(trebol.bloqueo);
    const CentroIngreso herradura = CentroDeIngreso(conn(), 2);
    EXPECT_EQ(herradura.ch, QStringLiteral("LA HERRADURA"));
    EXPECT_FALSE(herradura.bloqueo);
    // A missing centre is an error here, while BuscarUsuarioIngreso answers a missing centre with
    // no user.
    EXPECT_THROW(CentroDeIngreso(conn(), 99), db::DbError) << "a centre gone since the user was read";

    // The rule takes today's date as an argument, so a fixed day works and the result does not
    // depend on the clock.
    const QDate hoy(2031, 5, 20);
    // Sets the name and the three values that the cases vary; the other fields keep their
    // defaults.
    const auto usuario = [&](const QString& mac, const QDate& fecha, const QString& nivel) {
        UsuarioIngreso u;
        u.usuario = QStringLiteral("ana");
        u.nivel = nivel;
        u.mac = mac;
        u.fecha_ingreso = fecha;
        return u;
    };
    const QString taquilla = NivelUsuario::Taquilla;
    const struct {
        const char* que;
        UsuarioIngreso u;
        const CentroIngreso& c;
        // True needs everything at once: a centre with bloqueo, a stored mac that is not empty and
        // differs from Aqui, a last login on the same day, and a level other than
        // AdministradorOculto. With OtraPc and 19 May against 20 May, the date alone makes it
        // false.
        bool otra;
    } casos[] = {
        {"another workstation today", usuario(OtraPc, hoy, taquilla), trebol, true},
        {"this workstation today", usuario(Aqui, hoy, taquilla), trebol, false},
        {"another workstation the day before", usuario(OtraPc, hoy.addDays(-1), taquilla), trebol, false},
        {"no workstation", usuario(QString(), hoy, taquilla), trebol, false},
        {"never logged in", usuario(OtraPc, QDate(), taquilla), trebol, false},
        {"the hidden administrator", usuario(OtraPc, hoy, NivelUsuario::AdministradorOculto), trebol, false},
        {"an administrator is not hidden", usuario(OtraPc, hoy, NivelUsuario::Administrador), trebol, true},
        {"a centre without the rule", usuario(OtraPc, hoy, taquilla), herradura, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(SesionEnOtraEstacion(c.u, c.c, Aqui, hoy), c.otra);
    }
}

TEST_F(IngresoTest, TheSuspensionAndTheLogoutChangeTheirUserOnly)
{
    // Taken before the calls for an unknown user, so the comparison covers all the users and not
    // just the returned count.
    const QString antes = Usuarios();
    EXPECT_EQ(SuspenderUsuario(conn(), QStringLiteral("nadie")), 0);
    EXPECT_EQ(LiberarEstacion(conn(), QStringLiteral("nadie")), 0);
    EXPECT_EQ(Usuarios(), antes);

    EXPECT_EQ(SuspenderUsuario(conn(), QStringLiteral("BETO")), 1) << "found as the lookup finds it";
    EXPECT_EQ(fila(QStringLiteral("beto"))->field(QStringLiteral("estatus")).toString(), QStringLiteral("Baja"));
    EXPECT_EQ(fila(QStringLiteral("ana"))->field(QStringLiteral("estatus")).toString(), QStringLiteral("Activo"));

    // Every user gets a workstation, so that clearing ana's can be told apart from clearing them
    // all.
    exec(QStringLiteral("update usuarios set mac = ?"), {OtraPc});
    EXPECT_EQ(LiberarEstacion(conn(), QStringLiteral("ana")), 1);
    EXPECT_EQ(fila(QStringLiteral("ana"))->field(QStringLiteral("mac")).toString(), QString());
    EXPECT_EQ(fila(QStringLiteral("beto"))->field(QStringLiteral("mac")).toString(), OtraPc);
    // The mac is already empty, so a count of changed rows would be 0. The 1 shows that matched
    // rows are counted, and a caller can read 0 as no such user.
    EXPECT_EQ(LiberarEstacion(conn(), QStringLiteral("ana")), 1) << "a row found counts, changed or not";
}

TEST_F(IngresoTest, TheStampAndTheRehashOfAnOlderPassword)
{
    const QDate fecha(2031, 5, 20);
    const QTime hora(14, 35, 12);
    // The id comes from the current row, as the numbering differs between tests. rehacer is the
    // password in clear to be hashed anew, or nullopt to leave the stored one alone.
    const auto marca = [&](const QString& u, std::optional<QString> rehacer) {
        return MarcaIngreso{fila(u)->field(QStringLiteral("id_usuario")).toString(), u, fecha, hora, Aqui, 10025,
                            std::move(rehacer)};
    };

    // With no rehash asked for, there is no new hash to return.
    EXPECT_FALSE(MarcarIngreso(conn(), marca(QStringLiteral("ana"), std::nullopt)));
    db::RecordsetPtr r = fila(QStringLiteral("ana"));
    EXPECT_EQ(r->field(QStringLiteral("fecha_ingreso")).toDate(), fecha);
    EXPECT_EQ(r->field(QStringLiteral("hora_ingreso")).toTime(), hora);
    EXPECT_EQ(r->field(QStringLiteral("mac")).toString(), Aqui);
    EXPECT_EQ(r->field(QStringLiteral("ip_pc")).toString(), QString());
    EXPECT_EQ(r->field(QStringLiteral("version")).toInt(), 10025);
    EXPECT_EQ(r->field(QStringLiteral("clave")).toString(), hash1234) << "the password stays";
    // The stamp must stay with its own user; beto still has no login date.
    EXPECT_TRUE(fila(QStringLiteral("beto"))->field(QStringLiteral("fecha_ingreso")).isNull());

    const std::optional<QString> hash = MarcarIngreso(conn(), marca(QStringLiteral("vieja"), QStringLiteral("abc12")));
    ASSERT_TRUE(hash);
    r = fila(QStringLiteral("vieja"));
    // The returned hash is the very text now stored, so a caller can go on with it without reading
    // the row again.
    EXPECT_EQ(r->field(QStringLiteral("clave")).toString(), *hash);
    EXPECT_TRUE(EsHashClave(*hash));
    EXPECT_TRUE(VerificarClave(QStringLiteral("abc12"), *hash));
    EXPECT_EQ(r->field(QStringLiteral("mac")).toString(), Aqui);
}

// The rehash and the stamp are one transaction: cut by the network at any
// packet, the row holds both or neither.
TEST_F(IngresoTest, TheRehashAndTheStampAreWholeOrAbsentAtEveryCut)
{
    // The proxy stands between the client and the server and counts in MySQL packets, so a cut
    // falls between protocol messages and not at an arbitrary byte.
    FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                     FaultProxy::Unit::MySqlPacket);
    const db::ConnectionPtr c = db::Connection::create();
    // Only this connection goes through the proxy's port. conn() does not use it, so the table can
    // still be read and restored while c is cut off.
    c->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    // The copy has to be taken before the first run of the action, while vieja still has the
    // enciphered password.
    testing_support::CopiaTablas copia(conn(), {QStringLiteral("usuarios")});
    const MarcaIngreso m{fila(QStringLiteral("vieja"))->field(QStringLiteral("id_usuario")).toString(),
                         QStringLiteral("vieja"),
                         QDate(2031, 5, 20),
                         QTime(9, 0),
                         Aqui,
                         10025,
                         QStringLiteral("abc12")};
    // Runs on c, the connection that gets cut. The returned hash is dropped, because the outcome
    // is judged from the table.
    const auto accion = [&] { MarcarIngreso(c, m); };
    // This is the "neither" state: old password and no stamp. Half a write would differ from it,
    // for example with a new password start beside a '~' date.
    const QString antes = Usuarios();
    const auto volver = testing_support::RestaurarPreparando([&] { copia.restaurar(); }, accion);
    // Usuarios is passed as a function so that the table can be read afresh after a cut and set
    // against antes. Requiring more than 0 keeps a run that exercised nothing from passing.
    EXPECT_GT(testing_support::CortarEnCadaPaquete(proxy, volver, accion, Usuarios, antes), 0);
}

}  // namespace
