// The master-data windows registered with the main window: opened by the
// menu items by name, maximised or centred, and what their closing gives
// back to the main window.
#include "Maestros.h"

#include "app/Ventanas.h"
#include "core/MenuPrincipal.h"
#include "masterdata/Form_Hipicos.h"
#include "masterdata/Form_Usuarios.h"
#include "masterdata/RegistroMaestros.h"
#include "platform/ui/Twips.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

namespace maestros {
namespace {

// Drives a real main window by its menu item names and checks the master-data windows it opens in
// its MDI area. Both tests call RegistrarVentanasMaestros first, so that the window names are
// known, and then follow the windows through Elegir, VentanaAbierta and close. One looks at size,
// toolbar, timer and title around opening and closing; the other at whose menus stand in the menu
// bar as the active window changes. ScriptedDialogs records the message boxes, so an unexpected
// one shows up in the failure text.
class RegistroTest : public MaestrosTest {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("md_registro", true); }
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
    // The timer is stopped and the title overwritten beforehand, so that the running timer and the
    // "MENU PRINCIPAL" title found after the closing cannot be left over from the start.
    m.Timer_Activo->stop();
    m.setWindowTitle(QStringLiteral("otro"));
    m.Elegir(QStringLiteral("cu_menu"));
    auto* w = qobject_cast<Form_Usuarios*>(m.VentanaAbierta(QStringLiteral("Form_Usuarios")));
    ASSERT_NE(w, nullptr) << d.summary().toStdString();
    EXPECT_FALSE(m.Toolbar1->isVisible());
    QTRY_VERIFY(qobject_cast<QMdiSubWindow*>(w->parentWidget())->isMaximized());
    w->Toolbar1_ButtonClick(Mantenimiento::BotonVolver);
    QTRY_VERIFY(m.VentanaAbierta(QStringLiteral("Form_Usuarios")) == nullptr);
    // The window may be gone from VentanaAbierta before the main window has its toolbar, timer and
    // title back; the wait lets queued events run before they are checked.
    QTest::qWait(50);
    EXPECT_TRUE(m.Toolbar1->isVisible());
    EXPECT_TRUE(m.Timer_Activo->isActive());
    EXPECT_EQ(m.windowTitle(), QStringLiteral("MENU PRINCIPAL -  ") + nombre_ch_actual);

    // Closing the racetracks window gives nothing back.
    m.Timer_Activo->stop();
    m.setWindowTitle(QStringLiteral("otro"));
    m.Elegir(QStringLiteral("hipodromos_menu"));
    QWidget* h = m.VentanaAbierta(QStringLiteral("Form_Hipodromos"));
    ASSERT_NE(h, nullptr);
    QTest::qWait(50);
    EXPECT_FALSE(qobject_cast<QMdiSubWindow*>(h->parentWidget())->isMaximized());
    // The height is 660 + 8655 = 9315 twips; at 15 twips a pixel the size is 625 by 621 pixels. It
    // is the form that is measured, not the subwindow around it with its frame.
    EXPECT_EQ(h->size(), QSize(ui::twipsToPixels(9375), ui::twipsToPixels(660 + 8655)));
    h->close();
    QTRY_VERIFY(m.VentanaAbierta(QStringLiteral("Form_Hipodromos")) == nullptr);
    // What follows checks that nothing happened, so the wait gives a queued restore the time to
    // show; without it the checks could pass too early.
    QTest::qWait(50);
    EXPECT_FALSE(m.Timer_Activo->isActive());
    EXPECT_EQ(m.windowTitle(), QStringLiteral("otro"));

    m.Elegir(QStringLiteral("grupos_menu"));
    QWidget* c = m.VentanaAbierta(QStringLiteral("Form_Hipicos"));
    ASSERT_NE(c, nullptr);
    // Still stopped after the opening, so the timer found running below was started by the
    // closing.
    EXPECT_FALSE(m.Timer_Activo->isActive());
    c->close();
    QApplication::processEvents();
    EXPECT_TRUE(m.Timer_Activo->isActive());
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}


// The visible entries of a menu bar (or of a menu), joined with commas.
QString Entradas(const QList<QAction*>& acciones)
{
    QStringList s;
    for (QAction* a : acciones)
        if (a->isVisible() && !a->isSeparator())
            s << a->text();
    return s.join(QLatin1Char(','));
}

TEST_F(RegistroTest, UsersAndCentresMenuStandsInTheMainMenuBarWhileTheirWindowIsActive)
{
    ScriptedDialogs d;
    RegistrarVentanasMaestros();
    Form_MenuPrincipal m;
    // One menu is hidden before anything opens: when the main window's menus come back later,
    // showing them all without regard to their former state would reveal it.
    m.acer_mnu->menuAction()->setVisible(false);
    Mostrar(&m);
    const QString propias = Entradas(m.menuBar()->actions());
    // An empty list here would let the later comparisons with propias pass on a bar that had lost
    // its menus.
    ASSERT_FALSE(propias.isEmpty());
    ASSERT_FALSE(propias.contains(QStringLiteral("Acerca")));

    m.Elegir(QStringLiteral("cu_menu"));
    auto* u = qobject_cast<Form_Usuarios*>(m.VentanaAbierta(QStringLiteral("Form_Usuarios")));
    ASSERT_NE(u, nullptr) << d.summary().toStdString();
    QTRY_COMPARE(Entradas(m.menuBar()->actions()), QStringLiteral("Acciones"));
    ASSERT_NE(u->acciones_menu, nullptr);
    EXPECT_EQ(Entradas(u->acciones_menu->actions()),
              QStringLiteral("Nuevo,Guardar,Modificar,Buscar,Eliminar,Cancelar,Salir"));
    // Its items do nothing.
    const QString barra = EstadoBarra(*u);
    for (QAction* a : u->acciones_menu->actions())
        a->trigger();
    // A closing may be deferred to the event loop, so pending events run before the window is
    // looked for.
    QApplication::processEvents();
    EXPECT_EQ(m.VentanaAbierta(QStringLiteral("Form_Usuarios")), u) << "\"Salir\" closed the window";
    EXPECT_EQ(EstadoBarra(*u), barra);
    EXPECT_TRUE(d.messages().empty() && d.inputs().empty()) << d.summary().toStdString();

    // The racetracks window has no menu of its own: the main window's menus
    // come back, each as it was, while it is the active one.
    m.Elegir(QStringLiteral("hipodromos_menu"));
    ASSERT_NE(m.VentanaAbierta(QStringLiteral("Form_Hipodromos")), nullptr);
    QTRY_COMPARE(Entradas(m.menuBar()->actions()), propias);

    m.MostrarVentana(QStringLiteral("Form_Usuarios"));
    QTRY_COMPARE(Entradas(m.menuBar()->actions()), QStringLiteral("Acciones"));

    m.Elegir(QStringLiteral("grupos_menu"));
    auto* c = qobject_cast<Form_Hipicos*>(m.VentanaAbierta(QStringLiteral("Form_Hipicos")));
    ASSERT_NE(c, nullptr) << d.summary().toStdString();
    ASSERT_NE(c->acciones_menu, nullptr);
    // The menus of both windows are called "Acciones", so the text cannot tell them apart. The
    // action itself must be that of the centres window, and that of the users window must be gone.
    QTRY_VERIFY(m.menuBar()->actions().contains(c->acciones_menu->menuAction()));
    EXPECT_EQ(Entradas(m.menuBar()->actions()), QStringLiteral("Acciones"));
    EXPECT_FALSE(m.menuBar()->actions().contains(u->acciones_menu->menuAction()));
    EXPECT_EQ(Entradas(c->acciones_menu->actions()), QStringLiteral("Nuevo,Guardar,Modificar,Eliminar,Cancelar,Salir"));

    // Once every window is closed the bar holds its own menus again.
    for (const char* n : {"Form_Hipicos", "Form_Usuarios", "Form_Hipodromos"}) {
        QWidget* w = m.VentanaAbierta(QString::fromLatin1(n));
        ASSERT_NE(w, nullptr) << n;
        w->close();
        QTRY_VERIFY(m.VentanaAbierta(QString::fromLatin1(n)) == nullptr);
    }
    QTRY_COMPARE(Entradas(m.menuBar()->actions()), propias);
    EXPECT_FALSE(m.acer_mnu->menuAction()->isVisible()) << "a menu hidden before must stay hidden";
}

}  // namespace
}  // namespace maestros
