// A password stored in the clear never logs anybody in, not even typed
// exactly as stored: a stored password is an Argon2id hash, or an older
// row's enciphered text, and the typed one is checked against it only so.
// A clear text put into the users table by hand (or by a tool that skipped
// the hash) would otherwise be a password that anyone reading the table
// could use, and a login that took it would store its hash for good.
#include "core/Ajustes.h"
#include "core/Cifrado.h"
#include "core/Claves.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "core/Utilidades.h"
#include "core/frmLogin.h"
#include "AjustesLogin.h"
#include "support/FixtureBase.h"
#include "support/ScriptedDialogs.h"

#include <QLineEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class LoginClaveClaraTest : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("core_login_clara", true); }
    static void TearDownTestSuite()
    {
        FijarTerminarPrograma({});
        DatabaseFixture::TearDownTestSuite();
    }
    void SetUp() override
    {
        FijarAjustesLogin(*tdb);
        FijarTerminarPrograma([this] { terminado = true; });
        exec(QStringLiteral("delete from usuarios"));
    }

    // The user "clara" of centre 1, a clerk, with that stored password.
    void agregar(const QString& clave)
    {
        exec(QStringLiteral("delete from usuarios where usuario = 'clara'"));
        exec(QStringLiteral("insert into usuarios (usuario, clave, estatus, id_ch, nombre, nivel) "
                            "values ('clara', ?, 'Activo', 1, 'Clara', ?)"),
             {clave, NivelUsuario::Taquilla});
    }
    db::RecordsetPtr fila() { return rows(QStringLiteral("select * from usuarios where usuario = 'clara'")); }

    // "clara" and the password typed, "Aceptar" pressed: whether the login
    // was accepted, and the boxes it showed.
    bool ingresar(testing_support::ScriptedDialogs& d, const QString& clave)
    {
        d.clear();
        frmLogin f;
        f.Form_Load();
        QSignalSpy aceptado(&f, &frmLogin::ingresoAceptado);
        f.txtUserName->setText(QStringLiteral("clara"));
        f.txtPassword->setText(clave);
        f.cmdOK_Click();
        return aceptado.count() == 1;
    }

    bool terminado = false;
};

TEST_F(LoginClaveClaraTest, APasswordStoredInTheClearNeverLogsIn)
{
    testing_support::ScriptedDialogs d;
    // The same user logs in with the hash of the password: what refuses
    // below is the stored value alone.
    agregar(HashClave(QStringLiteral("1234")));
    ASSERT_TRUE(ingresar(d, QStringLiteral("1234"))) << d.summary().toStdString();

    const char* const claras[] = {
        "1234",
        "abc12",
        "Clave Larga Con Espacios",
        "$argon2id$1234",  // looks like a hash, is none
        "$argon2id$v=19$m=65536,t=2,p=1$clara",
    };
    for (const char* c : claras) {
        const QString clara = QString::fromUtf8(c);
        SCOPED_TRACE(c);
        agregar(clara);
        EXPECT_FALSE(ingresar(d, clara)) << "a password stored in the clear logged in";
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, QStringLiteral("La clave no es válida. Vuelva a intentarlo"));
        const db::RecordsetPtr r = fila();
        EXPECT_TRUE(r->field(QStringLiteral("fecha_ingreso")).isNull()) << "a login was stamped";
        EXPECT_EQ(r->field(QStringLiteral("clave")).toString(), clara) << "the clear password was rewritten";
        EXPECT_FALSE(terminado);
    }
}

}  // namespace
