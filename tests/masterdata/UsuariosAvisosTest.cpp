// The users window tells what became of a write whose reply was lost and
// that the server cannot be asked about again: the not-known box, with
// what to look at first; never a lost connection for a change that
// stands.
#include "Maestros.h"

#include "masterdata/Form_Usuarios.h"
#include "support/FaultProxy.h"

#include <QComboBox>
#include <QLineEdit>

#include <chrono>

namespace maestros {
namespace {

using testing_support::FaultProxy;

const QString Herradura = QStringLiteral("LA HERRADURA");

class UsuariosAvisosTest : public MaestrosTest {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("md_usuarios_avisos", true); }

    void SetUp() override
    {
        MaestrosTest::SetUp();
        conexion_central = db::Connection::create();
        conexion_central->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
        f = std::make_unique<Form_Usuarios>();
        f->Form_Load();
    }

    void Suspender()
    {
        f->Combo_Carreras2->setEditText(Herradura);
        f->Command1_Click();
    }

    FaultProxy proxy{"127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                     FaultProxy::Unit::MySqlPacket};
    std::unique_ptr<Form_Usuarios> f;
};

// The suspension's reply held and the server not reachable again: the
// window says it does not know, with what to look at first.
TEST_F(UsuariosAvisosTest, ASuspensionThatCannotBeLookedUpIsToldNotKnown)
{
    ScriptedDialogs d;
    Suspender();
    exec(QStringLiteral("update usuarios set estatus = 'Activo'"));
    proxy.reset();
    Suspender();
    exec(QStringLiteral("update usuarios set estatus = 'Activo'"));
    // The suspension is the click's first statement; the grid's fill
    // follows it.
    ASSERT_GE(proxy.packets(FaultProxy::Direction::ServerToClient), 2);
    f->Combo_Carreras2->setEditText(Herradura);
    d.clear();
    proxy.reset();
    testing_support::CutAllAfter guardia(proxy, std::chrono::seconds(60));
    proxy.holdAfter(0, FaultProxy::Direction::ServerToClient);
    f->Command1_Click();
    proxy.reset();
    ASSERT_FALSE(d.messages().empty());
    EXPECT_TRUE(d.messages()[0].text.startsWith(
        QStringLiteral("SE PERDIÓ LA CONEXIÓN AL SUSPENDER LOS USUARIOS DEL CENTRO Y NO SE PUDO CONFIRMAR SI "
                       "QUEDARON SUSPENDIDOS. REVISE LOS USUARIOS DEL CENTRO ANTES DE HACERLO DE NUEVO")))
        << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("Información del Sistema"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from usuarios where id_ch = 2 and estatus = 'Baja'")), 2)
        << "the suspension reached the server";
}

}  // namespace
}  // namespace maestros
