// The main window: menus by level, the load's messages and offer, the
// exits, and the configuration window it opens.
#include "app/Ventanas.h"
#include "core/Ajustes.h"
#include "core/BDLocal.h"
#include "core/ConfImpresora.h"
#include "core/Form_ConfiguracionGeneral.h"
#include "core/MenuPrincipal.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "core/Utilidades.h"
#include "platform/sys/System.h"
#include "platform/ui/Twips.h"
#include "support/ScriptedDialogs.h"
#include "support/FixtureBase.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSet>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>

using testing_support::ScriptedDialogs;

namespace {

// Tests share one suite database and one local database name. SetUp writes the configuration
// columns most tests lean on, the user's stamp, the settings and the session again before each
// test, so a test may change those freely. Window registrations, other configuration columns and
// globals such as apuesta_maxwin_ch are not reset here; a test that depends on them sets them
// itself.
class MenuPrincipalTest : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenSuiteDatabase("core_menu", true);
        // The process id keeps two runs against the same server apart: neither uses nor drops the
        // local database of the other.
        local = QStringLiteral("t_menu_local_%1").arg(QCoreApplication::applicationPid());
        // Owned by the suite: deleting it in TearDownTestSuite also removes the directory with the
        // printer settings file in it.
        dir = new QTemporaryDir();
        // The whole bar: every subsystem's windows and menu items.
        RegistrarVentanasCore();
        RegistrarVentanasSubsistemas();
    }
    static void TearDownTestSuite()
    {
        // The local database is dropped through the suite's connection, so this comes before the
        // base class's teardown.
        tdb->conn()->execute(QStringLiteral("drop database if exists `%1`").arg(local));
        delete dir;
        // Both hooks hold lambdas that captured the last test object, which is gone by now. Empty
        // functions replace them so that nothing can call into it.
        FijarTerminarPrograma({});
        sys::setOpenAddressHook({});
        DatabaseFixture::TearDownTestSuite();
    }

    // The order matters. The settings come first, because they name the local database and the
    // printer file; the configuration row is updated before Abrir_Configuracion, which loads it
    // for the program. A test that changes the row later has to call Abrir_Configuracion again for
    // the change to be seen.
    void SetUp() override
    {
        AjustesInstalacion a;
        a.conexion_central = tdb->connectionString();
        a.conexion_local = testing_support::serverConnectionString(local);
        a.base_local = local;
        a.tiempo_conexion = 3;
        // Each test points the program at a file inside the temporary directory, so no real
        // workstation settings are read or overwritten.
        a.archivo_estacion = dir->filePath(QStringLiteral("MK2.bin"));
        FijarAjustes(a);
        QFile f(a.archivo_estacion);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Tests compare puerto_impresion with this port after a load.
        f.write(LineaConfImpresion(QStringLiteral("/tmp/ticket.prn"), 1, 1, 10));
        f.close();
        // Emptied so that finding the port in it later proves the load read the file, and not that
        // an earlier test left it there.
        puerto_impresion.clear();
        tdb->useAsCentral();
        Crear_BDLocal();
        // The quiet baseline: with mora 0 there is no administrator's message, with version 10025
        // there is no download offer, and ver_derechosa 1 shows the "Acerca" menu. A load on this
        // row raises no message, which is what lets tests demand an empty list.
        tdb->conn()->execute(QStringLiteral("update configuracion set mora = 0, version = 10025, ver_derechosa = 1, "
                                            "web = 'https://descargas.example.com/morvik'"));
        // A known stamp, so that the closing tests can tell an exit that clears it from one that
        // keeps it.
        tdb->conn()->execute(QStringLiteral("update usuarios set mac = 'AA:AA:AA:AA:AA:AA' where usuario = 'admin'"));
        Abrir_Configuracion();
        sesion(NivelUsuario::Administrador);
        terminado = false;
        // Ending the program becomes a flag; a real exit would take the test process down with it.
        FijarTerminarPrograma([this] { terminado = true; });
        // The address is recorded and reported as opened, so no browser starts during the tests.
        sys::setOpenAddressHook([this](const QUrl& u) {
            abierta = u;
            return true;
        });
    }

    // Sets the session globals directly, with no login. They have to be set before Form_Load,
    // which reads the level to decide menus and buttons and the centre's name for the title.
    // Centre 1 has a row with parameters, which the sales and auction tests rely on.
    void sesion(const QString& nivel)
    {
        usuario_actual = QStringLiteral("admin");
        nombre_usuario_actual = QStringLiteral("Carlos Administrador");
        nivel_usuario_actual = nivel;
        id_ch_actual = 1;
        nombre_ch_actual = QStringLiteral("EL TRÉBOL");
    }

    static QString local;
    // Static like the database name, because SetUpTestSuite fills it before the first test object
    // exists.
    static QTemporaryDir* dir;
    // Set by the hook from SetUp and not cleared by it, so a test that checks two exits puts it
    // back to false in between.
    bool terminado = false;
    // Empty as long as no address has been opened; it keeps the last one otherwise.
    QUrl abierta;
};
QString MenuPrincipalTest::local;
QTemporaryDir* MenuPrincipalTest::dir = nullptr;

// Each row gives what one level sees after the load. The "Acciones", "Configuración" and "Acerca"
// menus show for all eight levels, so they are checked without a column. The supervisor is the
// narrowest case: of the columns only the reports are true, and all three toolbar buttons are off,
// the exit included.
TEST_F(MenuPrincipalTest, MenusAndToolbarByLevel)
{
    struct Case {
        QString nivel;
        bool aplicaciones, admin, configuracion, reportes, venta, subasta, salir;
    } cases[] = {
        {NivelUsuario::Taquilla, true, false, true, false, true, false, true},
        {NivelUsuario::Gerente, true, false, true, true, true, true, true},
        {NivelUsuario::Subasta, false, false, true, false, false, true, true},
        {NivelUsuario::Supervisor, false, false, false, true, false, false, false},
        {NivelUsuario::Administrador, true, true, true, true, true, true, true},
        {NivelUsuario::AdministradorOculto, true, true, true, true, true, true, true},
        {NivelUsuario::Socio, true, false, true, false, true, false, true},
        {NivelUsuario::AdminTF, true, false, true, false, true, false, true},
    };
    for (const auto& c : cases) {
        // Built before the window and so destroyed after it: a message raised while the window
        // goes away would still be caught here.
        ScriptedDialogs d;
        sesion(c.nivel);
        Form_MenuPrincipal m;
        m.Form_Load();
        const std::string n = c.nivel.toStdString();
        EXPECT_EQ(m.windowTitle(), QStringLiteral("MENU PRINCIPAL -  EL TRÉBOL")) << n;
        // An action's visibility is its own property and does not depend on the window being on
        // screen, so the window need not be shown for these checks.
        EXPECT_TRUE(m.acciones_menu->menuAction()->isVisible()) << n;
        EXPECT_EQ(m.aplicaciones_menu->menuAction()->isVisible(), c.aplicaciones) << n;
        EXPECT_EQ(m.admin_menu->menuAction()->isVisible(), c.admin) << n;
        EXPECT_EQ(m.Elemento(QStringLiteral("configuracion_menu"))->isVisible(), c.configuracion) << n;
        EXPECT_EQ(m.reportes_admin->menuAction()->isVisible(), c.reportes) << n;
        EXPECT_TRUE(m.conf_menu_pc->menuAction()->isVisible()) << n;
        EXPECT_TRUE(m.acer_mnu->menuAction()->isVisible()) << n << " (ver_derechosa is 1)";
        // Botones counts from 0 while Toolbar1_ButtonClick counts from 1: Botones[0] is the sales
        // button that ButtonClick(1) presses, and Botones[2] is the exit of ButtonClick(3).
        EXPECT_EQ(m.Botones[0]->isEnabled(), c.venta) << n;
        EXPECT_EQ(m.Botones[1]->isEnabled(), c.subasta) << n;
        EXPECT_EQ(m.Botones[2]->isEnabled(), c.salir) << n;
        EXPECT_TRUE(d.messages().empty()) << n << ": " << d.summary().toStdString();
        EXPECT_EQ(m.Panel[5]->text(), c.nivel) << n;
        EXPECT_EQ(puerto_impresion, QStringLiteral("/tmp/ticket.prn")) << n;
    }
}

// Two conditions must both hold: mora is 1 and the level is one of those named. The first part
// varies the level with mora on; the second takes a level that did get the message and turns mora
// off.
TEST_F(MenuPrincipalTest, AdministratorsMessageOnlyWithMoraAndToTheNamedLevels)
{
    tdb->conn()->execute(QStringLiteral("update configuracion set mora = 1, mensaje = 'Pague su mensualidad'"));
    // The load works from the configuration opened last, so the changed row has to be opened again
    // before a window is built.
    Abrir_Configuracion();
    struct Case {
        QString nivel;
        bool ve;
    } cases[] = {{NivelUsuario::Gerente, true}, {NivelUsuario::Administrador, true}, {NivelUsuario::Supervisor, true},
                 {NivelUsuario::Taquilla, false}, {NivelUsuario::AdministradorOculto, false}};
    for (const auto& c : cases) {
        ScriptedDialogs d;
        sesion(c.nivel);
        Form_MenuPrincipal m;
        m.Form_Load();
        if (c.ve) {
            ASSERT_EQ(d.messages().size(), 1u) << c.nivel.toStdString();
            EXPECT_EQ(d.messages()[0].text, QStringLiteral("Pague su mensualidad"));
            EXPECT_EQ(d.messages()[0].title, QStringLiteral("ATENCION MENSAJE DEL ADMINISTRADOR"));
            EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
        } else {
            EXPECT_TRUE(d.messages().empty()) << c.nivel.toStdString() << ": " << d.summary().toStdString();
        }
    }
    // The message text stays in the row, so an empty list below shows that mora alone holds it
    // back.
    tdb->conn()->execute(QStringLiteral("update configuracion set mora = 0"));
    Abrir_Configuracion();
    ScriptedDialogs d;
    sesion(NivelUsuario::Gerente);
    Form_MenuPrincipal m;
    m.Form_Load();
    EXPECT_TRUE(d.messages().empty());
}

// The baseline row matches the program's version, so 10026 is one newer. The cases are: answered
// No, answered Yes, answered Yes with an address that is not for the web, and the same version
// again.
TEST_F(MenuPrincipalTest, NewerVersionOffersTheDownload)
{
    tdb->conn()->execute(QStringLiteral("update configuracion set version = 10026"));
    Abrir_Configuracion();
    {
        ScriptedDialogs d;
        // The offer is raised inside Form_Load, so the answer has to be queued before that call.
        d.answer(ui::Answer::No);
        Form_MenuPrincipal m;
        m.Form_Load();
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].text, QStringLiteral("Ya existe una nueva versión del sistema, ¿desea descargarla ahora?"));
        EXPECT_EQ(d.messages()[0].title, QStringLiteral("Actualización de Sistema"));
        EXPECT_EQ(d.messages()[0].buttons, ui::Buttons::YesNo);
        // isHidden tells whether the widget itself was hidden. isVisible would be false here in
        // any case, because the main window has not been shown. Refusing the offer leaves the
        // download bar in place.
        EXPECT_FALSE(m.Picture1->isHidden());
        EXPECT_FALSE(terminado);
        EXPECT_TRUE(abierta.isEmpty());
        // The bar's picture has its tool tip and does nothing when clicked.
        ASSERT_NE(m.Image1, nullptr);
        EXPECT_EQ(m.Image1->parentWidget(), m.Picture1);
        EXPECT_EQ(m.Image1->toolTip(), QStringLiteral("DESCARGAR"));
        // Drops the offer from the list, so that whatever is found after the clicks comes from the
        // clicks.
        d.clear();
        QTest::mouseClick(m.Image1, Qt::LeftButton);
        QTest::mouseDClick(m.Image1, Qt::LeftButton);
        EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
        EXPECT_TRUE(abierta.isEmpty());
        EXPECT_FALSE(terminado);
    }
    {
        ScriptedDialogs d;
        d.answer(ui::Answer::Yes);
        Form_MenuPrincipal m;
        m.Form_Load();
        // Accepting does two things: it opens the address from the row's web column and ends the
        // program.
        EXPECT_EQ(abierta, QUrl(QStringLiteral("https://descargas.example.com/morvik")));
        EXPECT_TRUE(terminado);
    }
    // An address that is not a web address is never opened.
    tdb->conn()->execute(QStringLiteral("update configuracion set web = 'file:///etc/passwd'"));
    Abrir_Configuracion();
    // The accepted offer above left both values set; without this reset the checks below would be
    // looking at its results.
    abierta.clear();
    terminado = false;
    ScriptedDialogs d;
    d.answer(ui::Answer::Yes);
    Form_MenuPrincipal m;
    m.Form_Load();
    EXPECT_TRUE(abierta.isEmpty());
    EXPECT_FALSE(terminado);
    EXPECT_FALSE(m.Picture1->isHidden());
    // The offer itself and one more message. Since the address was not opened, the program goes on
    // running and the download bar stays.
    EXPECT_EQ(d.messages().size(), 2u) << d.summary().toStdString();

    // The same version: no offer.
    tdb->conn()->execute(QStringLiteral("update configuracion set version = 10025"));
    Abrir_Configuracion();
    ScriptedDialogs d2;
    Form_MenuPrincipal m2;
    m2.Form_Load();
    EXPECT_TRUE(d2.messages().empty());
    EXPECT_TRUE(m2.Picture1->isHidden());
}

// An administrator's load needs the local database and stops when it can't be reached. What has
// been done by then is checked against what has not: menus are set and the printer port is read,
// but the status bar and the download offer are not reached.
TEST_F(MenuPrincipalTest, WithoutTheLocalDatabaseTheLoadStopsButPrinterSettingsAreRead)
{
    AjustesInstalacion a = Ajustes();
    // Nothing is expected to listen on port 1, so the connection fails while the central database
    // goes on working.
    a.conexion_local = QStringLiteral("DRIVER={MariaDB Unicode};SERVER=127.0.0.1;PORT=1;UID=x;PWD=y;DATABASE=bd_morvik;");
    FijarAjustes(a);
    // A newer version is pending on purpose: if the load went past the failure, the offer would
    // show up as a second message.
    tdb->conn()->execute(QStringLiteral("update configuracion set version = 10030"));
    Abrir_Configuracion();
    {
        ScriptedDialogs d;
        Form_MenuPrincipal m;
        m.Form_Load();
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, QStringLiteral("NO TIENE INSTALADO TODOS LOS COMPONENTES PARA LOS REPORTES"));
        EXPECT_EQ(d.messages()[0].title, QStringLiteral("CONTACTE CON SOPORTE TECNICO"));
        EXPECT_TRUE(m.admin_menu->menuAction()->isVisible());
        // Still the panel's initial text. A load that runs to its end puts the user's name there,
        // "admin" in this session.
        EXPECT_EQ(m.Panel[3]->text(), QStringLiteral("Usuario"));
        EXPECT_EQ(puerto_impresion, QStringLiteral("/tmp/ticket.prn"));
        EXPECT_TRUE(m.Picture1->isHidden());
    }
    // A clerk never opens the local database: no message.
    sesion(NivelUsuario::Taquilla);
    // The same broken connection and the same pending version as above, with only the level
    // changed. The single message is now the offer, so this load got past the point where the
    // administrator's stopped.
    ScriptedDialogs d;
    d.answer(ui::Answer::No);
    Form_MenuPrincipal m;
    m.Form_Load();
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("Actualización de Sistema"));
}

// There are two ways out with different questions and different effects. Closing the window, also
// through toolbar button 3, clears the user's mac when answered Yes; the menu's exit ends the
// program and leaves mac alone.
TEST_F(MenuPrincipalTest, ClosingAsksAndClearsTheWorkstation)
{
    {
        ScriptedDialogs d;
        Form_MenuPrincipal m;
        m.Form_Load();
        // Queued after the load and before the close, because the question is asked from within
        // close().
        d.answer(ui::Answer::No);
        m.close();
        EXPECT_FALSE(terminado);
        // Read from the database again, as the clearing would happen there and not in the window.
        EXPECT_EQ(tdb->conn()->query(QStringLiteral("select mac from usuarios where usuario = 'admin'"))->field(0).toString(),
                  QStringLiteral("AA:AA:AA:AA:AA:AA"));
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].text, QStringLiteral("Esta seguro de salir del sistema"));
        EXPECT_EQ(d.messages()[0].title, QStringLiteral("SALIR DEL SISTEMA"));
        d.answer(ui::Answer::Yes);
        m.Toolbar1_ButtonClick(3);
        EXPECT_TRUE(terminado);
        // In Qt a null string equals an empty one, so this holds whether the column was set to
        // null or to an empty text.
        EXPECT_EQ(tdb->conn()->query(QStringLiteral("select mac from usuarios where usuario = 'admin'"))->field(0).toString(),
                  QString());
    }
    // The menu's exit ends the program and keeps the stamp.
    tdb->conn()->execute(QStringLiteral("update usuarios set mac = 'AA:AA:AA:AA:AA:AA' where usuario = 'admin'"));
    terminado = false;
    ScriptedDialogs d;
    Form_MenuPrincipal m;
    m.Form_Load();
    d.answer(ui::Answer::Yes);
    m.Elegir(QStringLiteral("cerrar_menu"));
    // One message, so the menu's exit does not go on to ask the closing question as well.
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, QStringLiteral(" SALIR DEL SISTEMA, ¿DESEA CONTINUAR? "));
    EXPECT_TRUE(terminado);
    EXPECT_EQ(tdb->conn()->query(QStringLiteral("select mac from usuarios where usuario = 'admin'"))->field(0).toString(),
              QStringLiteral("AA:AA:AA:AA:AA:AA"));
}

// Elegir runs an item by its name even if its menu is hidden for the level: the supervisor does
// not see configuracion_menu but still reaches it here. So this tests the check inside the item,
// which has to hold without help from the menu's visibility.
TEST_F(MenuPrincipalTest, LevelCheckRefusesAndChangesNothing)
{
    for (const QString& nivel : {NivelUsuario::Gerente, NivelUsuario::Supervisor}) {
        ScriptedDialogs d;
        sesion(nivel);
        Form_MenuPrincipal m;
        m.Form_Load();
        m.Elegir(QStringLiteral("bt_menu"));
        m.Elegir(QStringLiteral("configuracion_menu"));
        // One refusal for each of the two items chosen.
        ASSERT_EQ(d.messages().size(), 2u);
        for (const auto& msg : d.messages()) {
            EXPECT_EQ(msg.text, QStringLiteral(" Usted no posee acceso a esta parte del sistema"));
            EXPECT_EQ(msg.title, QStringLiteral("Morvik"));
            EXPECT_EQ(msg.icon, ui::Icon::Critical);
        }
        // Both items hide the toolbar when they are allowed, so a toolbar still in place shows the
        // level is checked before the window is touched.
        EXPECT_FALSE(m.Toolbar1->isHidden());
        EXPECT_EQ(m.Areas->subWindowList().size(), 0);
    }
}

// A stand-in for the sales window: its close gives the main window back as
// the sales window does.
class VentaFicticia : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // The sales form shows the toolbar and sets the plain title without the centre's name; it
        // does not start the timer.
        RestaurarMenuPrincipal(FormaRestauracion::Venta);
        QWidget::closeEvent(e);
    }
};

// A window that gives the main window back in one form when it closes.
class VentaQueRestaura : public QWidget {
public:
    VentaQueRestaura(QWidget* p, FormaRestauracion forma) : QWidget(p), forma_(forma) {}

protected:
    void closeEvent(QCloseEvent* e) override
    {
        RestaurarMenuPrincipal(forma_);
        QWidget::closeEvent(e);
    }

private:
    // Fixed when the window is built, so that one class can stand in for several windows that
    // differ only in what they give back.
    FormaRestauracion forma_;
};

// While the administration window is open the toolbar stays hidden, and
// the child area stays where it is, whichever other window closes; it comes
// back when the last window that hid it closes.
TEST_F(MenuPrincipalTest, TheToolbarStaysHiddenWhileAWindowThatHidItIsOpen)
{
    const auto registrar = [](const char* nombre, FormaRestauracion forma) {
        RegistrarVentana(QString::fromLatin1(nombre),
                         [forma](QWidget* p) -> QWidget* { return new VentaQueRestaura(p, forma); });
    };
    registrar("Form_Admin_Win", FormaRestauracion::Completa);
    registrar("Form_Rpt_Dividendos", FormaRestauracion::Administradores);
    registrar("Form_RPT_CuadreTaqWIn", FormaRestauracion::Administradores);
    registrar("Form_BoletosEliminados", FormaRestauracion::Administradores);
    registrar("Form_Usuarios", FormaRestauracion::Completa);
    sesion(NivelUsuario::Administrador);
    ScriptedDialogs d;
    Form_MenuPrincipal m;
    m.Form_Load();
    m.resize(1366, 768);
    // Shown and laid out for real, because the geometry of the child area is compared below.
    m.show();
    m.Elegir(QStringLiteral("cg_menu"));
    QApplication::processEvents();
    ASSERT_TRUE(m.Toolbar1->isHidden());
    // Taken with the toolbar hidden. If the toolbar came back even without being noticed
    // otherwise, the layout would move or shrink this area.
    const QRect area = m.Areas->geometry();
    // A fatal assertion in a lambda leaves the lambda only, not the test; the test goes on with
    // its next check.
    const auto cerrar = [&](const char* nombre) {
        QWidget* v = m.VentanaAbierta(QString::fromLatin1(nombre));
        ASSERT_NE(v, nullptr) << nombre;
        v->close();
        // A window deleted on close is destroyed when its DeferredDelete event is delivered, and
        // processEvents called straight from a test does not deliver it. Sending these events by
        // hand makes sure the closed window is really gone before the toolbar is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    };
    // The first two items leave the toolbar as it is when they open, the last two hide it
    // themselves. Closing must behave the same for both kinds.
    const struct {
        const char* nombre;
        const char* click;  // the menu item
    } otras[] = {
        {"Form_Rpt_Dividendos", "dd_admin_menu"},
        {"Form_RPT_CuadreTaqWIn", "CT_ADMIN_MENU"},
        {"Form_BoletosEliminados", "bt_menu"},
        {"Form_Usuarios", "cu_menu"},
    };
    for (const auto& o : otras) {
        SCOPED_TRACE(o.nombre);
        m.Elegir(QString::fromLatin1(o.click));
        cerrar(o.nombre);
        EXPECT_TRUE(m.Toolbar1->isHidden());
        EXPECT_EQ(m.Areas->geometry(), area);
    }
    cerrar("Form_Admin_Win");
    EXPECT_FALSE(m.Toolbar1->isHidden()) << "the last window that hid it closed";
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

// The two routes to sales differ in the timer: the menu item stops it, toolbar button 1 leaves it
// running. Both copy the centre's parameters before opening the window.
TEST_F(MenuPrincipalTest, SalesFromTheMenuStopsTheTimerFromTheToolbarItDoesNot)
{
    RegistrarVentana(QStringLiteral("Form_Venta"), [](QWidget* p) -> QWidget* { return new VentaFicticia(p); });
    sesion(NivelUsuario::Taquilla);
    ScriptedDialogs d;
    Form_MenuPrincipal m;
    m.Form_Load();
    // Zeroed so that the 5000 checked below must have been copied from the centre's row by this
    // choice.
    apuesta_maxwin_ch = 0;
    m.Elegir(QStringLiteral("vg_menu"));
    QWidget* v = m.VentanaAbierta(QStringLiteral("Form_Venta"));
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(m.Timer_Activo->isActive());
    EXPECT_TRUE(m.Toolbar1->isHidden());
    EXPECT_EQ(apuesta_maxwin_ch, 5000);
    // Opening it again brings the same window.
    m.Elegir(QStringLiteral("vg_menu"));
    EXPECT_EQ(m.VentanaAbierta(QStringLiteral("Form_Venta")), v);
    v->close();
    EXPECT_FALSE(m.Toolbar1->isHidden());
    EXPECT_EQ(m.windowTitle(), QStringLiteral("MENU PRINCIPAL"));
    // The sales form of the restore does not start the timer again, so it is still stopped from
    // the menu's choice.
    EXPECT_FALSE(m.Timer_Activo->isActive());

    // Running before the button is pressed, so that finding it active afterwards means the
    // toolbar's route did not stop it.
    m.Timer_Activo->start();
    m.Toolbar1_ButtonClick(1);
    ASSERT_NE(m.VentanaAbierta(QStringLiteral("Form_Venta")), nullptr);
    EXPECT_TRUE(m.Timer_Activo->isActive());
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

// Text_datos[8] is the box behind the column factor. A comma and a point both work as the decimal
// sign, so "1,5" and "1.5" are stored as 1.50; "1.500", which could also be read as fifteen
// hundred, is refused instead of being stored as either.
TEST_F(MenuPrincipalTest, ConfigurationWindowReadsTypedDecimalsWithoutShiftingDigits)
{
    ScriptedDialogs d;
    Form_MenuPrincipal m;
    m.Form_Load();
    // Stopped by hand so that the check at the end, where it runs again, shows that closing this
    // window started it.
    m.Timer_Activo->stop();
    m.Elegir(QStringLiteral("configuracion_menu"));
    // The cast gives null both when the window is not open and when a different class is
    // registered under the name, so the assertion below covers the two.
    auto* w = qobject_cast<Form_ConfiguracionGeneral*>(m.VentanaAbierta(QStringLiteral("Form_ConfiguracionGeneral")));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(m.Toolbar1->isHidden());
    // Runs the query anew at each call, so comparisons are made against what is stored at that
    // moment.
    auto fila = [this] { return tdb->conn()->query(QStringLiteral("select * from configuracion")); };
    const auto antes = fila();

    // Saved as loaded: the same values come back, the date included.
    w->Btn_GuardarGeneral_Click();
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("Los cambios se han realizado con exito"));
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("Configuración del Sistema"));
    auto despues = fila();
    for (const char* c : {"fecha", "dias", "valor_ganador", "cab_max", "nu_administrador", "factor", "factor2", "factorpk1"})
        EXPECT_EQ(despues->field(QString::fromLatin1(c)).toString(), antes->field(QString::fromLatin1(c)).toString()) << c;

    struct Case {
        const char* factor1;
        bool guarda;
        const char* guardado;
    } cases[] = {{"1,5", true, "1.50"}, {"1.5", true, "1.50"}, {"2", true, "2.00"}, {"1.500", false, nullptr},
                 {"", false, nullptr}, {"abc", false, nullptr},
                 // Rounded to the cent once; the largest the column holds, and one more.
                 {"0,005", true, "0.01"}, {"9999999999,99", true, "9999999999.99"},
                 {"10000000000", false, nullptr}};
    for (const auto& c : cases) {
        // No accepted case stores 9, so a value still at 9.00 means nothing was written and any
        // other value means the save went through.
        tdb->conn()->execute(QStringLiteral("update configuracion set factor = 9"));
        d.clear();
        w->Text_datos[8]->setText(QString::fromUtf8(c.factor1));
        w->Btn_GuardarGeneral_Click();
        ASSERT_EQ(d.messages().size(), 1u) << c.factor1;
        const QString guardado = fila()->field(QStringLiteral("factor")).toString();
        if (c.guarda) {
            EXPECT_EQ(d.messages()[0].icon, ui::Icon::Information) << c.factor1;
            EXPECT_EQ(guardado, QString::fromLatin1(c.guardado)) << c.factor1;
        } else {
            EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical) << c.factor1;
            EXPECT_EQ(guardado, QStringLiteral("9.00")) << c.factor1 << ": nothing is written";
        }
    }
    // The last case left a refused text in this box. It has to be valid again, or the save below
    // would be refused before reaching the other fields.
    w->Text_datos[8]->setText(QStringLiteral("2"));
    // An empty box for dias is stored as 0, unlike the empty factor, which was refused above.
    w->Text_datos[0]->setText(QString());
    // The apostrophes check that the text reaches the column as typed and does not end the string
    // in the SQL.
    w->Text_datos[3]->setText(QStringLiteral("0212-555 'central'"));
    w->DTPicker1->setDate(QDate(2027, 1, 2));
    d.clear();
    w->Btn_GuardarGeneral_Click();
    despues = fila();
    EXPECT_EQ(despues->field(QStringLiteral("dias")).toInt(), 0);
    EXPECT_EQ(despues->field(QStringLiteral("nu_administrador")).toString(), QStringLiteral("0212-555 'central'"));
    EXPECT_EQ(despues->field(QStringLiteral("fecha")).toDate(), QDate(2027, 1, 2));

    // Leaving gives the main window back complete: toolbar shown, timer running and the centre's
    // name in the title. The sales window's close does only the first of these.
    w->Btn_Salir_Click();
    EXPECT_FALSE(m.Toolbar1->isHidden());
    EXPECT_TRUE(m.Timer_Activo->isActive());
    EXPECT_EQ(m.windowTitle(), QStringLiteral("MENU PRINCIPAL -  EL TRÉBOL"));
}

// The whole-number boxes of the configuration: an empty "Cab Max" or
// minimum-runners box stores 0 and the save goes through; a box that holds
// no whole number is refused with why, and nothing is written (never "1,5"
// stored as 1).
TEST_F(MenuPrincipalTest, ConfigurationWindowWholeNumberBoxesStoreWhatTheyShowOrAreRefused)
{
    ScriptedDialogs d;
    Form_MenuPrincipal m;
    m.Form_Load();
    m.Elegir(QStringLiteral("configuracion_menu"));
    auto* w = qobject_cast<Form_ConfiguracionGeneral*>(m.VentanaAbierta(QStringLiteral("Form_ConfiguracionGeneral")));
    ASSERT_NE(w, nullptr);
    // The table stores this same pointer, which is why comparing c.mensaje with hecho further down
    // works as a test for a successful save; equal text from another literal would not do.
    const char* const hecho = "Los cambios se han realizado con exito";
    struct Case {
        int caja;
        const char* columna;
        const char* texto;
        // 99 is written into the column before each case and no accepted text stores it, so
        // finding it afterwards shows that the save did not touch the column.
        int guardado;         // what the column holds after the save (99: unchanged)
        const char* mensaje;  // the one message the user gets
    } cases[] = {
        {2, "cab_max", "", 0, hecho},
        {2, "cab_max", "14", 14, hecho},
        {2, "cab_max", " ", 0, hecho},
        {0, "dias", "", 0, hecho},
        {0, "dias", "3", 3, hecho},
        {5, "exacta_cantcab", "", 0, hecho},
        {6, "trifecta_cantcab", "", 0, hecho},
        {7, "super_cantcab", "06", 6, hecho},
        {7, "super_cantcab", "6x", 99, "EL CAMPO MIN CABALLOS SUPERFECTA \"6x\" NO ES UN NUMERO: ESCRIBA SOLO CIFRAS"},
        {0, "dias", "1,5", 99,
         "EL CAMPO DURACIÓN DE LOS BOLETOS \"1,5\" DEBE SER UN NUMERO ENTERO, SIN COMA NI DECIMALES"},
        {2, "cab_max", "14.5", 99, "EL CAMPO CAB MAX \"14.5\" DEBE SER UN NUMERO ENTERO, SIN COMA NI DECIMALES"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.columna) + " = '" + c.texto + "'");
        // A column's name cannot be a bound parameter, so it is put into the statement's text; the
        // names come from the table above.
        tdb->conn()->execute(QStringLiteral("update configuracion set %1 = 99").arg(QLatin1String(c.columna)));
        // One save takes in all the boxes. The old text is put back after each case, since a "6x"
        // left in box 7 would make the later cases fail for the wrong reason.
        const QString antes = w->Text_datos[c.caja]->text();
        w->Text_datos[c.caja]->setText(QString::fromUtf8(c.texto));
        d.clear();
        w->Btn_GuardarGeneral_Click();
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, QString::fromUtf8(c.mensaje));
        if (c.mensaje != hecho) {
            EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
            // A refusal must not reload or blank the box, so that the user can correct the text.
            EXPECT_EQ(w->Text_datos[c.caja]->text(), QString::fromUtf8(c.texto)) << "the box keeps what was typed";
        }
        EXPECT_EQ(tdb->conn()->query(QStringLiteral("select %1 from configuracion").arg(QLatin1String(c.columna)))
                      ->field(0)
                      .toInt(),
                  c.guardado);
        w->Text_datos[c.caja]->setText(antes);
    }
    w->close();
}

// Keys on "SALIR": Enter goes to "Valor Ganador" with its text selected;
// other keys are the button's own (a letter does nothing, Tab leaves the
// button, Space presses it and closes the window).
TEST_F(MenuPrincipalTest, ConfigurationWindowKeysOnTheExitButton)
{
    ScriptedDialogs d;
    Form_MenuPrincipal m;
    m.Form_Load();
    m.resize(1000, 800);
    m.show();
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    m.Elegir(QStringLiteral("configuracion_menu"));
    // A QPointer turns null when its object is destroyed. This lets the test see the window close
    // without holding a dangling pointer.
    QPointer<Form_ConfiguracionGeneral> w =
        qobject_cast<Form_ConfiguracionGeneral*>(m.VentanaAbierta(QStringLiteral("Form_ConfiguracionGeneral")));
    ASSERT_NE(w, nullptr);
    // Lets the new window finish opening before focus is moved; focus it took later would undo the
    // setFocus below.
    QCoreApplication::processEvents();
    const QString valor = w->Text_datos[1]->text();
    // With an empty box the comparison of the selected text would pass without anything being
    // selected.
    ASSERT_FALSE(valor.isEmpty());

    w->Btn_Salir->setFocus();
    ASSERT_TRUE(w->Btn_Salir->hasFocus());
    QTest::keyClick(w->Btn_Salir, Qt::Key_Return);
    EXPECT_TRUE(w->Text_datos[1]->hasFocus()) << "Enter on SALIR";
    EXPECT_EQ(w->Text_datos[1]->selectedText(), valor) << "Enter on SALIR selects the whole text";

    w->Btn_Salir->setFocus();
    QTest::keyClick(w->Btn_Salir, Qt::Key_A);
    EXPECT_TRUE(w->Btn_Salir->hasFocus()) << "a letter on SALIR";
    EXPECT_FALSE(w.isNull()) << "a letter on SALIR closed the window";

    QTest::keyClick(w->Btn_Salir, Qt::Key_Tab);
    EXPECT_FALSE(w->Btn_Salir->hasFocus()) << "Tab did not leave SALIR";

    // Tab has just moved the focus away, so it is brought back before the next key.
    w->Btn_Salir->setFocus();
    QTest::keyClick(w->Btn_Salir, Qt::Key_Space);
    // Space only closes the window; its deletion waits for this event, and without it the pointer
    // would not be null yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull()) << "Space did not press SALIR";
    EXPECT_FALSE(m.Toolbar1->isHidden());
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

// The printer settings and the about window sit in the child area in a fixed
// frame with a close button only, centred in the child area by their load.
TEST_F(MenuPrincipalTest, PrinterSettingsAndAboutOpenInAFixedCentredFrame)
{
    ScriptedDialogs d;
    Form_MenuPrincipal m;
    m.Form_Load();
    m.resize(1000, 800);
    m.show();
    struct Case {
        const char* ventana;
        const char* item;  // the menu item
        const char* titulo;
    } cases[] = {{"Form_ConfImpresion", "pimp_menu", "CONFIGURACION DE IMPRESIÓN"},
                 {"frmAbout", "acerca_menu", "ACERCA MORVIK"}};
    for (const auto& c : cases) {
        m.Elegir(QString::fromLatin1(c.item));
        QWidget* w = m.VentanaAbierta(QString::fromLatin1(c.ventana));
        ASSERT_NE(w, nullptr) << c.ventana;
        // Any layout and moves still pending are carried out before the frame is measured.
        QCoreApplication::processEvents();
        // The registered window is the content; the title bar, the buttons and the position belong
        // to the QMdiSubWindow around it.
        auto* marco = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(marco, nullptr) << c.ventana;
        EXPECT_TRUE(marco->isVisible()) << c.ventana;
        EXPECT_EQ(marco->windowTitle(), QString::fromUtf8(c.titulo)) << c.ventana;
        const Qt::WindowFlags f = marco->windowFlags();
        EXPECT_FALSE(f.testFlag(Qt::WindowMinimizeButtonHint)) << c.ventana << ": the frame has a minimise button";
        EXPECT_FALSE(f.testFlag(Qt::WindowMaximizeButtonHint)) << c.ventana << ": the frame has a maximise button";
        EXPECT_TRUE(f.testFlag(Qt::WindowCloseButtonHint)) << c.ventana;
        // The child area stands for the screen: centred there, and whole.
        const QSize area = m.Areas->viewport()->size();
        // The program's own function gives the expected point, so rounding of odd sizes is the
        // same on both sides.
        const QPoint centro = PosicionCentrada(area.width(), area.height(), marco->width(), marco->height());
        EXPECT_EQ(marco->pos(), centro) << c.ventana << ": the frame is not centred in the child area";
        EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(marco->geometry())) << c.ventana;
        w->close();
    }
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

// "Venta" and "Admin Premiación" are drawn with a check mark, chosen or not.
TEST_F(MenuPrincipalTest, CheckMarkedItemsKeepTheirMark)
{
    ScriptedDialogs d;
    Form_MenuPrincipal m;
    m.Form_Load();
    for (QAction* a : {m.Elemento(QStringLiteral("vg_menu")), m.Elemento(QStringLiteral("cg_menu"))}) {
        const std::string n = a->text().toStdString();
        EXPECT_TRUE(a->isCheckable()) << n;
        EXPECT_TRUE(a->isChecked()) << n;
        a->trigger();
        EXPECT_TRUE(a->isChecked()) << n << ": choosing it cleared the mark";
        a->trigger();
        EXPECT_TRUE(a->isChecked()) << n;
    }
    // Choosing the items also tried to open their windows. Whichever of them did open is closed
    // before the main window is destroyed.
    for (QWidget* w : {m.VentanaAbierta(QStringLiteral("Form_Venta")), m.VentanaAbierta(QStringLiteral("Form_Admin_Win"))})
        if (w)
            w->close();
}

// The menus hold their items in order, separators included; the reports
// menu's last line is drawn.
TEST_F(MenuPrincipalTest, MenuBarItemsInOrder)
{
    ScriptedDialogs d;
    Form_MenuPrincipal m;
    m.Form_Load();
    // Separators become "-", so their places are compared along with the items' texts.
    const auto textos = [](QMenu* menu) {
        QStringList t;
        for (QAction* a : menu->actions())
            t << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return t.join(QStringLiteral(" | "));
    };
    struct Case {
        QMenu* menu;
        const char* titulo;
        const char* items;
    } cases[] = {
        {m.acciones_menu, "Accio&nes", "Dividendos del Dia | - | Salir del Sistema"},
        {m.aplicaciones_menu, "A&plicaciones", "Venta"},
        {m.admin_menu, "&Administración",
         "Configuración | - | Admin Premiación | - | Centros Hípicos | Hipodromos | Carreras | Usuarios | Control de Carreras"},
        {m.reportes_admin, "&Reportes", "Cuadre del día | Cuadre por Taquilla | Boletos Eliminados | -"},
        {m.conf_menu_pc, "Con&figuración",
         "Puerto de Impresión | Crear Credenciales de Impresión | Borrar Credenciales de Impresión"},
        {m.acer_mnu, "Acerca", "Acerca"},
    };
    // The size is asserted first because the loop indexes the bar and the table together; a
    // seventh menu would fail here as well.
    const QList<QAction*> barra = m.menuBar()->actions();
    ASSERT_EQ(barra.size(), 6);
    for (int i = 0; i < 6; ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(barra[i], c.menu->menuAction()) << c.titulo;
        EXPECT_EQ(c.menu->title(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(textos(c.menu), QString::fromUtf8(c.items)) << c.titulo;
    }
    // The strings above show that a separator is there; these lines check that it is the object
    // the named member points to.
    EXPECT_EQ(m.acciones_menu->actions()[1], m.linea);
    EXPECT_EQ(m.admin_menu->actions()[1], m.liena4);
    EXPECT_EQ(m.admin_menu->actions()[3], m.linea3);
    EXPECT_EQ(m.reportes_admin->actions().last(), m.linea2);
    // By default QMenu folds away a separator at the end of a menu and gives it no area. An area
    // that is not empty means this menu has that folding turned off.
    EXPECT_FALSE(m.reportes_admin->actionGeometry(m.linea2).isEmpty()) << "the reports menu's last line is not drawn";
    EXPECT_EQ(m.Elemento(QStringLiteral("vg_menu"))->shortcut(), QKeySequence(Qt::Key_F2));
}

// Every registered item opens a registered window or runs an action of its
// own, and the main window lays each out once, in its menu.
TEST_F(MenuPrincipalTest, EveryRegisteredItemIsLaidOutAndLeadsSomewhere)
{
    ScriptedDialogs d;
    Form_MenuPrincipal m;
    const std::vector<ElementoMenu> elementos = ElementosMenu();
    ASSERT_FALSE(elementos.empty());
    QSet<QString> vistos;
    for (const ElementoMenu& e : elementos) {
        const std::string n = e.nombre.toStdString();
        EXPECT_FALSE(vistos.contains(e.nombre)) << n;
        vistos.insert(e.nombre);
        // With a window and no action this compares false with true and passes. With both it
        // compares false with false, with neither true with true, and those two fail.
        EXPECT_NE(e.ventana.isEmpty(), !e.accion) << n << ": a window or an action, not both nor none";
        if (!e.ventana.isEmpty()) {
            EXPECT_TRUE(VentanaRegistrada(e.ventana)) << n << " opens " << e.ventana.toStdString() << ", not registered";
        }
        QAction* a = m.Elemento(e.nombre);
        ASSERT_NE(a, nullptr) << n;
        EXPECT_EQ(a->text(), e.texto) << n;
        // Counted over all six menus, so an item missing from them gives 0 and one placed twice
        // gives 2.
        int enMenus = 0;
        for (QMenu* menu : {m.acciones_menu, m.aplicaciones_menu, m.admin_menu, m.reportes_admin, m.conf_menu_pc, m.acer_mnu})
            enMenus += static_cast<int>(menu->actions().count(a));
        EXPECT_EQ(enMenus, 1) << n;
    }
}

// The configuration row decides the "Acerca" menu; the status bar shows the
// company and the session.
TEST_F(MenuPrincipalTest, StatusBarAndAboutMenuFromTheConfigurationRow)
{
    tdb->conn()->execute(QStringLiteral("update configuracion set empresa = 'ADMINISTRADORA HÍPICA'"));
    // The value 2 shows that the menu asks for exactly 1, not for anything other than 0.
    for (int derechos : {1, 0, 2}) {
        tdb->conn()->execute(QStringLiteral("update configuracion set ver_derechosa = ?"), {derechos});
        Abrir_Configuracion();
        ScriptedDialogs d;
        Form_MenuPrincipal m;
        m.Form_Load();
        EXPECT_EQ(m.acer_mnu->menuAction()->isVisible(), derechos == 1) << "ver_derechosa " << derechos;
        // In panel order, starting from Panel[2]: company, user, user's name, level and centre.
        const QString esperado[5] = {QStringLiteral("ADMINISTRADORA HÍPICA"), usuario_actual, nombre_usuario_actual,
                                     nivel_usuario_actual, nombre_ch_actual};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(m.Panel[i + 2]->text(), esperado[i]) << "panel " << i + 3;
        EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    }
}

// Every menu item with a level rule refuses other levels and changes
// nothing; an allowed item makes its changes to the main window and opens
// its window. Stand-in windows take the places of other subsystems' ones.
TEST_F(MenuPrincipalTest, EachItemChecksItsLevelsThenChangesTheMainWindow)
{
    const QList<QString> admins = {NivelUsuario::Administrador, NivelUsuario::AdministradorOculto};
    struct Item {
        const char* ventana;
        const char* click;  // the menu item
        QList<QString> niveles;  // empty: every level
        // What an allowed choice does to the main window: stops the timer, hides the toolbar, or
        // opens a window of its own outside the child area.
        bool paraTimer;
        bool ocultaBarra;
        bool separada;
    } items[] = {
        {"Form_Rpt_Dividendos", "dd_admin_menu", {}, false, false, false},
        {"Form_Admin_Win", "cg_menu", admins + QList<QString>{NivelUsuario::Supervisor}, true, true, false},
        {"Form_Hipicos", "grupos_menu", admins, true, true, false},
        {"Form_Hipodromos", "hipodromos_menu", {}, false, false, false},
        {"Form_Carreras", "carreras_menu", admins, true, true, false},
        {"Form_Usuarios", "cu_menu", admins, false, true, false},
        {"Form_VeC", "mcc", {}, false, false, true},
        {"Form_RVC_WIN", "gd_menu", {}, false, false, false},
        {"Form_RPT_CuadreTaqWIn", "CT_ADMIN_MENU", {}, false, false, false},
        {"Form_BoletosEliminados", "bt_menu", admins, false, true, false},
    };
    // Plain widgets that give nothing back when closed, so the checks see only what the item
    // itself did to the main window.
    for (const Item& it : items)
        RegistrarVentana(QString::fromLatin1(it.ventana), [](QWidget* p) -> QWidget* { return new QWidget(p); },
                         it.separada);
    for (const QString& nivel : {NivelUsuario::Taquilla, NivelUsuario::Gerente, NivelUsuario::Subasta,
                                 NivelUsuario::Supervisor, NivelUsuario::Administrador,
                                 NivelUsuario::AdministradorOculto, NivelUsuario::Socio}) {
        sesion(nivel);
        ScriptedDialogs d;
        Form_MenuPrincipal m;
        m.Form_Load();
        for (const Item& it : items) {
            const std::string n = nivel.toStdString() + " / " + it.ventana;
            d.clear();
            m.Timer_Activo->start();
            m.Toolbar1->show();
            m.Elegir(QString::fromLatin1(it.click));
            QWidget* w = m.VentanaAbierta(QString::fromLatin1(it.ventana));
            if (it.niveles.isEmpty() || it.niveles.contains(nivel)) {
                EXPECT_TRUE(d.messages().empty()) << n << ": " << d.summary().toStdString();
                ASSERT_NE(w, nullptr) << n;
                EXPECT_EQ(w->isWindow(), it.separada) << n;
                EXPECT_EQ(m.Timer_Activo->isActive(), !it.paraTimer) << n;
                EXPECT_EQ(m.Toolbar1->isHidden(), it.ocultaBarra) << n;
                w->close();
                // Destroys the closed window now, before the next item runs, instead of leaving it
                // waiting in the event queue.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            } else {
                ASSERT_EQ(d.messages().size(), 1u) << n;
                EXPECT_EQ(d.messages()[0].text, QStringLiteral(" Usted no posee acceso a esta parte del sistema")) << n;
                EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical) << n;
                EXPECT_EQ(w, nullptr) << n;
                // A refusal has to come before any change, so the timer and the toolbar are as
                // they were set above.
                EXPECT_TRUE(m.Timer_Activo->isActive()) << n;
                EXPECT_FALSE(m.Toolbar1->isHidden()) << n;
            }
        }
    }
}

// The three forms of what a closing window gives back, for each level.
TEST_F(MenuPrincipalTest, RestoringTheMainWindowInItsThreeForms)
{
    const QString conCentro = QStringLiteral("MENU PRINCIPAL -  EL TRÉBOL");
    for (const QString& nivel : {NivelUsuario::Taquilla, NivelUsuario::Gerente, NivelUsuario::Supervisor,
                                 NivelUsuario::Administrador, NivelUsuario::AdministradorOculto, NivelUsuario::AdminTF}) {
        sesion(nivel);
        ScriptedDialogs d;
        Form_MenuPrincipal m;
        m.Form_Load();
        const bool admin = nivel == NivelUsuario::Administrador || nivel == NivelUsuario::AdministradorOculto;
        struct Case {
            FormaRestauracion forma;
            const char* nombre;
            bool timer, barra;
            QString titulo;
        } cases[] = {
            {FormaRestauracion::Completa, "full", true, true, conCentro},
            {FormaRestauracion::Venta, "sales", false, true, QStringLiteral("MENU PRINCIPAL")},
            {FormaRestauracion::Administradores, "administrators", false, admin,
             admin ? conCentro : QStringLiteral("OTRA")},
        };
        for (const Case& c : cases) {
            const std::string n = nivel.toStdString() + " / " + c.nombre;
            // Starts from the opposite of a restored window, with a title no form sets. Whatever a
            // form changes shows up, and whatever it leaves alone stays as set here.
            m.Timer_Activo->stop();
            m.Toolbar1->hide();
            m.setWindowTitle(QStringLiteral("OTRA"));
            // Takes no window: it acts on the main window that is open, so exactly one exists here
            // at a time.
            RestaurarMenuPrincipal(c.forma);
            EXPECT_EQ(m.Timer_Activo->isActive(), c.timer) << n;
            EXPECT_EQ(!m.Toolbar1->isHidden(), c.barra) << n;
            EXPECT_EQ(m.windowTitle(), c.titulo) << n;
        }
        EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    }
}

// Closing the main window closes its child windows first, each with its own
// close handling; answered No, the main window stays without them.
TEST_F(MenuPrincipalTest, ClosingAnsweredNoKeepsTheMainWindowWithoutItsChildren)
{
    RegistrarVentana(QStringLiteral("Form_Venta"), [](QWidget* p) -> QWidget* { return new VentaFicticia(p); });
    sesion(NivelUsuario::Administrador);
    ScriptedDialogs d;
    Form_MenuPrincipal m;
    m.Form_Load();
    m.Elegir(QStringLiteral("acerca_menu"));
    m.Elegir(QStringLiteral("vg_menu"));
    ASSERT_NE(m.VentanaAbierta(QStringLiteral("Form_Venta")), nullptr);
    ASSERT_NE(m.VentanaAbierta(QStringLiteral("frmAbout")), nullptr);
    ASSERT_TRUE(m.Toolbar1->isHidden());
    d.answer(ui::Answer::No);
    // close() returns false when the window refuses to close, here because of the No.
    EXPECT_FALSE(m.close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A single question: closing the two children asked nothing of its own.
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("Esta seguro de salir del sistema"));
    EXPECT_EQ(d.messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(d.messages()[0].icon, ui::Icon::Question);
    EXPECT_FALSE(terminado);
    EXPECT_EQ(m.VentanaAbierta(QStringLiteral("Form_Venta")), nullptr);
    EXPECT_EQ(m.VentanaAbierta(QStringLiteral("frmAbout")), nullptr);
    EXPECT_TRUE(m.Areas->subWindowList().isEmpty());
    EXPECT_FALSE(m.Toolbar1->isHidden()) << "the sales window's own close did not run";
    EXPECT_EQ(m.windowTitle(), QStringLiteral("MENU PRINCIPAL"));
}

// When the centre's parameters cannot be copied (no centre row): the menu
// item "Venta" says so and gives the toolbar back; the toolbar's buttons fail
// silently, "Venta" with the toolbar already hidden, "Subasta" with the timer
// already off. Neither opens its window.
TEST_F(MenuPrincipalTest, FailedParametersFromTheMenuAndTheToolbar)
{
    RegistrarVentana(QStringLiteral("Form_Venta"), [](QWidget* p) -> QWidget* { return new VentaFicticia(p); });
    RegistrarVentana(QStringLiteral("Form_SubastaINT_2T"), [](QWidget* p) -> QWidget* { return new QWidget(p); }, true);
    sesion(NivelUsuario::Administrador);
    ScriptedDialogs d;
    Form_MenuPrincipal m;
    m.Form_Load();
    // Changed after the load, so that the load itself runs with a valid centre and only the later
    // copying fails.
    id_ch_actual = 9999;
    struct Case {
        const char* nombre;
        std::function<void()> accion;
        const char* ventana;
        size_t mensajes;
        bool timer, barra;
    } cases[] = {
        {"menu Venta", [&m] { m.Elegir(QStringLiteral("vg_menu")); }, "Form_Venta", 1, false, true},
        {"toolbar Venta", [&m] { m.Toolbar1_ButtonClick(1); }, "Form_Venta", 0, true, false},
        {"toolbar Subasta", [&m] { m.Toolbar1_ButtonClick(2); }, "Form_SubastaINT_2T", 0, false, true},
    };
    for (const Case& c : cases) {
        d.clear();
        // Each route leaves something off or hidden, so both are turned on again before the next
        // one.
        m.Timer_Activo->start();
        m.Toolbar1->show();
        c.accion();
        EXPECT_EQ(m.VentanaAbierta(QString::fromLatin1(c.ventana)), nullptr) << c.nombre;
        EXPECT_EQ(d.messages().size(), c.mensajes) << c.nombre << ": " << d.summary().toStdString();
        EXPECT_EQ(m.Timer_Activo->isActive(), c.timer) << c.nombre;
        EXPECT_EQ(!m.Toolbar1->isHidden(), c.barra) << c.nombre;
    }

    // With its centre, "Subasta" copies the parameters and opens its own
    // top-level window; the toolbar stays.
    id_ch_actual = 1;
    // Zeroed so that 5000 can only come from the copying done by this button.
    apuesta_maxwin_ch = 0;
    d.clear();
    m.Timer_Activo->start();
    m.Toolbar1_ButtonClick(2);
    QWidget* w = m.VentanaAbierta(QStringLiteral("Form_SubastaINT_2T"));
    ASSERT_NE(w, nullptr) << d.summary().toStdString();
    EXPECT_TRUE(w->isWindow());
    EXPECT_FALSE(m.Timer_Activo->isActive());
    EXPECT_FALSE(m.Toolbar1->isHidden());
    EXPECT_EQ(apuesta_maxwin_ch, 5000);
    w->close();
}

// The about window: its version line and a frame around its contents.
TEST_F(MenuPrincipalTest, AboutWindowFramesItsContents)
{
    frmAbout a;
    EXPECT_EQ(a.windowTitle(), QStringLiteral("ACERCA MORVIK"));
    EXPECT_EQ(a.Label1->text(), QStringLiteral("....:::: MORVIK 1.00.25::::...."));
    ASSERT_NE(a.Shape1, nullptr);
    EXPECT_EQ(a.Shape1->frameShape(), QFrame::Box);
    EXPECT_GT(a.Shape1->lineWidth(), 0);
    // geometry() is given in the parent's coordinates, which makes the frame and its contents
    // comparable as children of the same window.
    for (QWidget* w : std::initializer_list<QWidget*>{a.Image1, a.Label1, a.lblDescription})
        EXPECT_TRUE(a.Shape1->geometry().contains(w->geometry())) << w->objectName().toStdString();
    EXPECT_TRUE(a.rect().contains(a.Shape1->geometry()));
}

// The toolbar is shown and hidden only by the program: a right click on the
// toolbar or the menu bar offers no menu to show or hide it.
TEST_F(MenuPrincipalTest, NoMenuToShowOrHideTheToolbar)
{
    ScriptedDialogs d;
    Form_MenuPrincipal m;
    m.Form_Load();
    m.resize(1000, 800);
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
    for (QWidget* w : std::initializer_list<QWidget*>{m.Toolbar1, m.menuBar()}) {
        // A point close to the right edge at half height, inside the widget.
        const QPoint p(w->width() - 3, w->height() / 2);
        QContextMenuEvent ev(QContextMenuEvent::Mouse, p, w->mapToGlobal(p));
        // Sent through the application, so that an event the bar ignores travels on to its
        // parents, the main window among them, as a real click would.
        QCoreApplication::sendEvent(w, &ev);
        // QMainWindow opens its menu without waiting for it, so it would already be the active
        // popup when sendEvent returns. It is closed if found, so that it does not stay open for
        // the next widget.
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_EQ(popup, nullptr) << w->metaObject()->className() << " offered a menu";
        if (popup)
            popup->close();
    }
    EXPECT_FALSE(m.Toolbar1->isHidden());
}

}  // namespace

namespace {

// Without a window manager nobody maximises the main window: it takes the
// screen's available size itself, shown as the program shows it or not.
TEST_F(MenuPrincipalTest, TheMainWindowTakesTheScreensAvailableSizeItself)
{
    sesion(NivelUsuario::Taquilla);
    ScriptedDialogs d;
    for (const bool maximizada : {false, true}) {
        SCOPED_TRACE(maximizada ? "showMaximized" : "show");
        Form_MenuPrincipal m;
        if (maximizada)
            m.showMaximized();
        else
            m.show();
        // Resizing and moving after the show can arrive as events, so they are handled before the
        // geometry is read.
        QApplication::processEvents();
        const QRect pantalla = m.screen()->availableGeometry();
        // The frame's rectangle is compared, not the inner one, so a title bar or border has to
        // fit on the screen too.
        EXPECT_EQ(m.frameGeometry(), pantalla) << "the main window is " << m.frameGeometry().width() << "x"
                                               << m.frameGeometry().height() << " on " << pantalla.width() << "x"
                                               << pantalla.height();
    }
}

}  // namespace
