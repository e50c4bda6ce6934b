// The master-data windows registered with the main window: opened by the
// menu items by name, maximised or centred, and what their closing gives
// back to the main window.
#include "Maestros.h"

#include "core/MenuPrincipal.h"
#include "masterdata/Form_Usuarios.h"
#include "masterdata/RegistroMaestros.h"
#include "platform/ui/Twips.h"

#include <QMdiSubWindow>
#include <QTimer>
#include <QToolBar>

namespace maestros {
namespace {

class RegistroTest : public MaestrosTest {
protected:
    static void SetUpTestSuite() { AbrirBase("md_registro"); }
    static void TearDownTestSuite() { CerrarBase(); }
};

TEST_F(RegistroTest, WindowsOpenFromTheMainWindowByNameAndRestoreItOnClosing)
{
    ScriptedDialogs d;
    RegistrarVentanasMaestros();
    for (const char* n : {"Form_Usuarios", "Form_Hipodromos", "Form_Hipicos"})
        EXPECT_TRUE(VentanaRegistrada(QString::fromLatin1(n))) << n;

    Form_MenuPrincipal m;
    m.show();
    m.Toolbar1->show();
    m.Timer_Activo->stop();
    m.setWindowTitle(QStringLiteral("otro"));
    m.cu_menu_Click();
    auto* w = qobject_cast<Form_Usuarios*>(m.VentanaAbierta(QStringLiteral("Form_Usuarios")));
    ASSERT_NE(w, nullptr) << d.summary().toStdString();
    EXPECT_FALSE(m.Toolbar1->isVisible());
    QTRY_VERIFY(qobject_cast<QMdiSubWindow*>(w->parentWidget())->isMaximized());
    w->Toolbar1_ButtonClick(Mantenimiento::BotonVolver);
    QTRY_VERIFY(m.VentanaAbierta(QStringLiteral("Form_Usuarios")) == nullptr);
    QTest::qWait(50);
    EXPECT_TRUE(m.Toolbar1->isVisible());
    EXPECT_TRUE(m.Timer_Activo->isActive());
    EXPECT_EQ(m.windowTitle(), QStringLiteral("MENU PRINCIPAL -  ") + nombre_ch_actual);

    // Closing the racetracks window gives nothing back.
    m.Timer_Activo->stop();
    m.setWindowTitle(QStringLiteral("otro"));
    m.hipodromos_menu_Click();
    QWidget* h = m.VentanaAbierta(QStringLiteral("Form_Hipodromos"));
    ASSERT_NE(h, nullptr);
    QTest::qWait(50);
    EXPECT_FALSE(qobject_cast<QMdiSubWindow*>(h->parentWidget())->isMaximized());
    EXPECT_EQ(h->size(), QSize(ui::twipsToPixels(9375), ui::twipsToPixels(660 + 8655)));
    h->close();
    QTRY_VERIFY(m.VentanaAbierta(QStringLiteral("Form_Hipodromos")) == nullptr);
    QTest::qWait(50);
    EXPECT_FALSE(m.Timer_Activo->isActive());
    EXPECT_EQ(m.windowTitle(), QStringLiteral("otro"));

    m.grupos_menu_Click();
    QWidget* c = m.VentanaAbierta(QStringLiteral("Form_Hipicos"));
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(m.Timer_Activo->isActive());
    c->close();
    QApplication::processEvents();
    EXPECT_TRUE(m.Timer_Activo->isActive());
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

}  // namespace
}  // namespace maestros
