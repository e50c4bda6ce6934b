// The users without the window, against the real server: a new user and
// its refusals in their order, what the password column holds, a change
// with and without a new password, the deletion, the actions on every user
// of a centre and the lists.
#include "core/Claves.h"
#include "core/Sesion.h"
#include "masterdata/Usuarios.h"
#include "support/FixtureBase.h"
#include "Escritos.h"

#include <gtest/gtest.h>

namespace {

const QString Trebol = QStringLiteral("EL TRÉBOL");
const QString Herradura = QStringLiteral("LA HERRADURA");
const QDate Fecha(2031, 5, 20);

// The demo rows hold 8 users: six in centre 1, EL TRÉBOL, and two in centre 2, LA HERRADURA. The
// counts below start from these, for example 9 after one insert and 7 after one deletion.
class UsuariosDatosTest : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("md_usuarios_datos", true); }
    void SetUp() override { tdb->reloadDemoRows(); }

    static FichaUsuario Ficha(const QString& usuario, const QString& clave, const QString& centro = Herradura)
    {
        return {usuario, clave, QStringLiteral("Activo"), centro, QStringLiteral("María Pérez"), NivelUsuario::Taquilla,
                Fecha};
    }
    // The binary collation compares letter case too, so a lookup of "maria" would miss a row
    // stored as "Maria".
    static db::RecordsetPtr Usuario(const QString& u)
    {
        return rows(QStringLiteral("select * from usuarios where usuario = ? collate utf8mb4_bin"), {u});
    }
    static QString Clave(const QString& u) { return Usuario(u)->field(QStringLiteral("clave")).toString(); }
    // Every user row but the password, for "nothing changed" checks.
    static QString Todos()
    {
        // concat_ws leaves out NULL arguments, so a NULL date is turned into '-' and a date lost
        // or gained shows in the string. Ordering by id_usuario makes two readings of an unchanged
        // table equal.
        const auto rs = rows(QStringLiteral(
            "select group_concat(concat_ws('/', usuario, estatus, id_ch, nombre, nivel, mac, ip_pc, "
            "ifnull(fecha_ingreso, '-')) order by id_usuario separator '|') from usuarios"));
        return rs->field(0).toString();
    }
};

TEST_F(UsuariosDatosTest, ANewUserIsCheckedInOrderAndStoredOnce)
{
    using R = ResultadoUsuario;
    const auto con = [](FichaUsuario f, auto cambio) {
        cambio(f);
        return f;
    };
    // Some rows have two faults, to fix which one is told: an unknown centre comes before missing
    // data, and a taken name before a missing password. A missing person's name is no fault.
    const struct {
        const char* que;
        FichaUsuario ficha;
        R resultado;
    } casos[] = {
        {"a new user", Ficha(QStringLiteral("maria"), QStringLiteral("s3cr3t")), R::Hecho},
        {"a centre no centre has", Ficha(QStringLiteral("maria"), QStringLiteral("x"), QStringLiteral("NINGUNO")),
         R::CentroInvalido},
        {"no centre", Ficha(QStringLiteral("maria"), QStringLiteral("x"), QString()), R::CentroInvalido},
        {"the centre in other letters", Ficha(QStringLiteral("maria"), QStringLiteral("x"), QStringLiteral("la herradura")),
         R::Hecho},
        {"a name taken", Ficha(QStringLiteral("gerente"), QStringLiteral("x")), R::NombreRepetido},
        {"a name taken in other letters", Ficha(QStringLiteral("GeRente"), QStringLiteral("x")), R::NombreRepetido},
        {"a name taken and no password", Ficha(QStringLiteral("gerente"), QString()), R::NombreRepetido},
        {"an unknown centre and nothing else", Ficha(QString(), QString(), QStringLiteral("NINGUNO")),
         R::CentroInvalido},
        {"no name", Ficha(QString(), QStringLiteral("x")), R::FaltanDatos},
        {"no password", Ficha(QStringLiteral("maria"), QString()), R::FaltanDatos},
        {"no status", con(Ficha(QStringLiteral("maria"), QStringLiteral("x")), [](FichaUsuario& f) { f.estatus.clear(); }),
         R::FaltanDatos},
        {"no level", con(Ficha(QStringLiteral("maria"), QStringLiteral("x")), [](FichaUsuario& f) { f.nivel.clear(); }),
         R::FaltanDatos},
        {"no person's name", con(Ficha(QStringLiteral("maria"), QStringLiteral("x")), [](FichaUsuario& f) { f.nombre.clear(); }),
         R::Hecho},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const QString antes = Todos();
        EXPECT_EQ(ValorHecho(GuardarUsuario(conn(), c.ficha)), c.resultado);
        if (c.resultado != R::Hecho) {
            EXPECT_EQ(Todos(), antes) << "a refusal wrote something";
            continue;
        }
        EXPECT_EQ(count(QStringLiteral("select count(*) from usuarios")), 9);
        const auto u = Usuario(c.ficha.usuario);
        ASSERT_FALSE(u->eof());
        EXPECT_EQ(u->field(QStringLiteral("estatus")).toString(), c.ficha.estatus);
        // Holds for "la herradura" as well: the centre is found without regard to letter case and
        // its key is stored.
        EXPECT_EQ(u->field(QStringLiteral("id_ch")).toInt(), 2);
        EXPECT_EQ(u->field(QStringLiteral("nombre")).toString(), c.ficha.nombre);
        EXPECT_EQ(u->field(QStringLiteral("nivel")).toString(), c.ficha.nivel);
        EXPECT_EQ(u->field(QStringLiteral("fecha_ingreso")).toDate(), Fecha);
        EXPECT_EQ(u->field(QStringLiteral("mac")).toString(), QString());
        EXPECT_EQ(u->field(QStringLiteral("ip_pc")).toString(), QString());
        EXPECT_TRUE(u->field(QStringLiteral("hora_ingreso")).isNull());
        EXPECT_TRUE(u->field(QStringLiteral("version")).isNull());
        EXPECT_GT(u->field(QStringLiteral("id_usuario")).toLongLong(),
                  count(QStringLiteral("select max(id_usuario) from usuarios where usuario <> ?"), {c.ficha.usuario}));
        // The name maria comes back in later cases, and the count of 9 needs the table at 8 again,
        // so the row is removed.
        exec(QStringLiteral("delete from usuarios where usuario = ?"), {c.ficha.usuario});
    }
}

// The password column holds an Argon2id hash of the typed password: never
// the clear text, a fresh salt for every hash, and the typed password (with
// its letter case) is what verifies against it.
TEST_F(UsuariosDatosTest, ThePasswordIsStoredAsItsHashOnly)
{
    // Has capital and small letters and one beyond ASCII: toUpper gives "CLAVE#1Ñ", a different
    // password that must not verify. Two users get the same password so that their hashes can be
    // compared.
    const QString clave = QStringLiteral("Clave#1ñ");
    ASSERT_EQ(ValorHecho(GuardarUsuario(conn(), Ficha(QStringLiteral("uno"), clave))), ResultadoUsuario::Hecho);
    ASSERT_EQ(ValorHecho(GuardarUsuario(conn(), Ficha(QStringLiteral("dos"), clave))), ResultadoUsuario::Hecho);
    const QString h1 = Clave(QStringLiteral("uno")), h2 = Clave(QStringLiteral("dos"));
    for (const QString& h : {h1, h2}) {
        EXPECT_TRUE(h.startsWith(QStringLiteral("$argon2id$"))) << h.toStdString();
        EXPECT_TRUE(EsHashClave(h));
        EXPECT_FALSE(h.contains(clave)) << "the clear text is in the column";
        EXPECT_TRUE(VerificarClave(clave, h));
        EXPECT_FALSE(VerificarClave(clave.toUpper(), h));
        EXPECT_FALSE(VerificarClave(QString(), h));
    }
    EXPECT_NE(h1, h2) << "two hashes of one password share their salt";
    EXPECT_EQ(count(QStringLiteral("select count(*) from usuarios where clave = ?"), {clave}), 0);

    // A change without a password keeps the hash; with one, a new hash of it.
    FichaUsuario f = Ficha(QStringLiteral("uno"), QString());
    f.nombre = QStringLiteral("Cambiado");
    // f has an empty clave here, which ModificarUsuario takes as keeping the stored one. h1 must
    // stay to the letter, as hashing again would give another salt and so another text.
    ASSERT_EQ(ValorHecho(ModificarUsuario(conn(), f)), ResultadoUsuario::Hecho);
    EXPECT_EQ(Clave(QStringLiteral("uno")), h1);
    f.clave = QStringLiteral("otra");
    ASSERT_EQ(ValorHecho(ModificarUsuario(conn(), f)), ResultadoUsuario::Hecho);
    const QString h3 = Clave(QStringLiteral("uno"));
    EXPECT_TRUE(EsHashClave(h3));
    EXPECT_TRUE(VerificarClave(QStringLiteral("otra"), h3));
    EXPECT_FALSE(VerificarClave(clave, h3));
    EXPECT_EQ(Clave(QStringLiteral("dos")), h2) << "another user's hash changed";
}

// A name taken by another workstation between the check and the insert
// comes back from the unique key as a repeated name.
TEST_F(UsuariosDatosTest, ANameTakenMeanwhileIsARepeatedName)
{
    // The name check finds no maria, so the record gets as far as the insert, where the trigger
    // raises error 1062, MySQL's duplicate-key error. It plays the other workstation without a
    // second connection.
    exec(QStringLiteral("create trigger t_usuarios_tomado before insert on usuarios for each row "
                        "signal sqlstate '23000' set message_text = 'Duplicate entry', mysql_errno = 1062"));
    // The result is kept and the trigger dropped before anything is expected, as the trigger would
    // refuse later inserts into usuarios too.
    const ResultadoUsuario r = ValorHecho(GuardarUsuario(conn(), Ficha(QStringLiteral("maria"), QStringLiteral("x"))));
    exec(QStringLiteral("drop trigger t_usuarios_tomado"));
    EXPECT_EQ(r, ResultadoUsuario::NombreRepetido);
    EXPECT_EQ(count(QStringLiteral("select count(*) from usuarios")), 8);
}

TEST_F(UsuariosDatosTest, AChangeAddressesTheUserByNameAndChecksTheCentreFirst)
{
    using R = ResultadoUsuario;
    // Unlike for a new user, a missing password is accepted and an empty name is told as NoExiste,
    // not as missing data. The row with the unknown centre names an existing user, so the centre
    // is its only fault.
    const struct {
        const char* que;
        FichaUsuario ficha;
        R resultado;
    } casos[] = {
        {"the user", Ficha(QStringLiteral("taquilla1"), QString()), R::Hecho},
        {"the user in other letters", Ficha(QStringLiteral("TAQUILLA1"), QString()), R::Hecho},
        {"a name no user has", Ficha(QStringLiteral("fantasma"), QStringLiteral("x")), R::NoExiste},
        {"no name", Ficha(QString(), QStringLiteral("x")), R::NoExiste},
        {"a centre no centre has", Ficha(QStringLiteral("taquilla1"), QStringLiteral("x"), QStringLiteral("NINGUNO")),
         R::CentroInvalido},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // Both accepted cases write the same values to the same user; without the reload the
        // second would find them already there and prove nothing.
        tdb->reloadDemoRows();
        const QString antes = Todos();
        const QString clave = Clave(QStringLiteral("taquilla1"));
        EXPECT_EQ(ValorHecho(ModificarUsuario(conn(), c.ficha)), c.resultado);
        if (c.resultado != R::Hecho) {
            EXPECT_EQ(Todos(), antes);
            EXPECT_EQ(Clave(QStringLiteral("taquilla1")), clave);
            continue;
        }
        // Looked up in small letters even after the change addressed to "TAQUILLA1": the stored
        // name must keep its own letters.
        const auto u = Usuario(QStringLiteral("taquilla1"));
        EXPECT_EQ(u->field(QStringLiteral("id_ch")).toInt(), 2);
        EXPECT_EQ(u->field(QStringLiteral("nombre")).toString(), QStringLiteral("María Pérez"));
        EXPECT_EQ(u->field(QStringLiteral("fecha_ingreso")).toDate(), Fecha);
        EXPECT_EQ(u->field(QStringLiteral("clave")).toString(), clave);
        // No demo user has this name, so a count of 1 means the update reached a single row.
        EXPECT_EQ(count(QStringLiteral("select count(*) from usuarios where nombre = 'María Pérez'")), 1)
            << "one user changed";
    }
}

TEST_F(UsuariosDatosTest, DeletionTakesOneUserOfThatName)
{
    EXPECT_FALSE(ValorHecho(EliminarUsuario(conn(), QStringLiteral("fantasma"))));
    // An equal number of statements before and after shows that the empty name was turned down
    // without asking the server.
    const qlonglong antes = db::statementCount();
    EXPECT_FALSE(ValorHecho(EliminarUsuario(conn(), QString())));
    EXPECT_EQ(db::statementCount(), antes) << "an empty name is sent to the server";
    EXPECT_EQ(count(QStringLiteral("select count(*) from usuarios")), 8);
    EXPECT_TRUE(ValorHecho(EliminarUsuario(conn(), QStringLiteral("socio"))));
    EXPECT_EQ(count(QStringLiteral("select count(*) from usuarios where usuario = 'socio'")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from usuarios")), 7);
    EXPECT_FALSE(ValorHecho(EliminarUsuario(conn(), QStringLiteral("socio"))));
}

TEST_F(UsuariosDatosTest, CentreActionsReachEveryUserOfThatCentreOnly)
{
    // All rows get the same mac and ip_pc, so that Liberar has something to clear and the distinct
    // list below comes down to one entry per centre.
    exec(QStringLiteral("update usuarios set mac = 'AA', ip_pc = '10.0.0.1'"));
    const auto estado = [](int id_ch) {
        return rows(QStringLiteral("select group_concat(distinct concat(estatus, '/', mac, '/', ip_pc)) from usuarios "
                                   "where id_ch = ?"),
                    {id_ch})
            ->field(0)
            .toString();
    };
    // Each step runs on the result of the one before, so the order matters: after Liberar mac and
    // ip_pc are empty ("Activo//") and stay so in the last two steps, where an unknown and an
    // empty centre reach 0 rows.
    const struct {
        AccionUsuariosCentro accion;
        QString centro;
        qlonglong filas;
        const char* trebol;
    } pasos[] = {
        {AccionUsuariosCentro::Suspender, Trebol, 6, "Baja/AA/10.0.0.1"},
        {AccionUsuariosCentro::Activar, Trebol, 6, "Activo/AA/10.0.0.1"},
        {AccionUsuariosCentro::Liberar, Trebol, 6, "Activo//"},
        {AccionUsuariosCentro::Suspender, QStringLiteral("NINGUNO"), 0, "Activo//"},
        {AccionUsuariosCentro::Suspender, QString(), 0, "Activo//"},
    };
    for (const auto& p : pasos) {
        EXPECT_EQ(ValorHecho(AplicarAUsuariosDeCentro(conn(), p.accion, p.centro)), p.filas) << p.centro.toStdString();
        EXPECT_EQ(estado(1), QString::fromUtf8(p.trebol));
        EXPECT_EQ(estado(2), QStringLiteral("Activo/AA/10.0.0.1")) << "another centre's users changed";
    }
}

TEST_F(UsuariosDatosTest, ListsAndTheUserShown)
{
    QStringList nombres;
    // The administrator gets seven of the eight users: oculto is not in the list. The names are
    // compared in sequence, so the order of the list is fixed too.
    const auto todos = UsuariosVisibles(conn(), NivelUsuario::Administrador, QStringLiteral("admin"));
    for (todos->moveFirst(); !todos->eof(); todos->moveNext())
        nombres << todos->field(QStringLiteral("usuario")).toString();
    EXPECT_EQ(nombres.join(QLatin1Char(',')), QStringLiteral("admin,gerente,supervisor,taquilla1,taquilla2,subasta,socio"));
    const auto propio = UsuariosVisibles(conn(), NivelUsuario::AdministradorOculto, QStringLiteral("oculto"));
    ASSERT_EQ(propio->recordCount(), 1);
    EXPECT_EQ(propio->field(QStringLiteral("usuario")).toString(), QStringLiteral("oculto"));

    const auto grid = UsuariosDeCentro(conn(), Herradura);
    EXPECT_EQ(grid->recordCount(), 2);
    EXPECT_EQ(grid->field(0).toString(), QStringLiteral("taquilla2")) << "the grid's key is the user's name";
    EXPECT_FALSE(grid->hasColumn(QStringLiteral("clave"))) << "the grid carries the password column";
    EXPECT_EQ(UsuariosDeCentro(conn(), QStringLiteral("NINGUNO"))->recordCount(), 0);

    // The user shown: its centre's name, or none when no centre has its key.
    exec(QStringLiteral("update usuarios set fecha_ingreso = NULL, id_ch = 9 where usuario = 'socio'"));
    // taquilla2 is the ordinary row. socio has just been given the key 9, which belongs to no
    // centre, and a NULL date: they come out as an empty centre name and an invalid QDate, not as
    // a failure.
    const struct {
        const char* usuario;
        const char* centro;
        bool fecha;
    } mostrados[] = {{"taquilla2", "LA HERRADURA", true}, {"socio", "", false}};
    for (const auto& m : mostrados) {
        const auto rs = UsuarioPorNombre(conn(), QString::fromLatin1(m.usuario));
        ASSERT_FALSE(rs->eof()) << m.usuario;
        const UsuarioMostrado u = UsuarioDeFila(conn(), *rs);
        EXPECT_EQ(u.usuario, QString::fromLatin1(m.usuario));
        EXPECT_EQ(u.centro, QString::fromUtf8(m.centro)) << m.usuario;
        EXPECT_EQ(u.fecha_ingreso.isValid(), m.fecha) << m.usuario;
        EXPECT_EQ(u.nivel, QString::fromLatin1(m.usuario) == QLatin1String("socio") ? NivelUsuario::Socio
                                                                                   : NivelUsuario::Taquilla);
    }
    EXPECT_TRUE(UsuarioPorNombre(conn(), QStringLiteral("fantasma"))->eof());
}

}  // namespace
