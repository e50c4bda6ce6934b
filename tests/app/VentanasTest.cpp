// Every window of the program as a user first sees it at 1366x768, on the
// demo data: it opens whole inside the main window's child area, every
// caption fits its control and stands clear of the other controls, and
// every text reads on its ground.
#include "Estacion.h"
#include "Legibilidad.h"

#include "app/Ventanas.h"
#include "core/Ajustes.h"
#include "core/BDLocal.h"
#include "core/MenuPrincipal.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "core/frmLogin.h"
#include "platform/ui/Twips.h"
#include "reports/Reportes.h"
#include "sales/Form_Venta.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using testing_support::ScriptedDialogs;
using testing_support::TestDatabase;

namespace {

class VentanasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ui::useDesignDefaults();
        tdb = new TestDatabase(QStringLiteral("app_ventanas"), true);
        RegistrarVentanasCore();
        RegistrarVentanasSubsistemas();
    }
    static void TearDownTestSuite()
    {
        delete tdb;
        tdb = nullptr;
        conexion_central = db::Connection::create();
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        AjustesInstalacion a = estacion::Instalacion(*tdb, dir.path());
        a.carpeta_reportes = QStringLiteral(MORVIK_SOURCE_DIR "/reports/templates");
        FijarAjustes(a);
        ASSERT_NO_THROW(Crear_BDLocal());
        ASSERT_TRUE(estacion::EscribirImpresora(a, dir.path()));
        tdb->useAsCentral();
        Abrir_Configuracion();
        usuario_actual = QStringLiteral("admin");
        nombre_usuario_actual = QStringLiteral("Carlos Administrador");
        nivel_usuario_actual = NivelUsuario::Administrador;
        id_ch_actual = 1;
        nombre_ch_actual = QStringLiteral("CENTRO HÍPICO EL TRÉBOL");
        menu = std::make_unique<Form_MenuPrincipal>();
        menu->Timer_Activo->stop();
        menu->resize(1366, 768);
        menu->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
        // An administrator's login: nothing is missing on the demo.
        ScriptedDialogs ingreso;
        menu->Form_Load();
        ASSERT_TRUE(ingreso.messages().empty()) << ingreso.summary().toStdString();
    }

    void TearDown() override
    {
        if (menu)
            menu->Areas->closeAllSubWindows();
        QApplication::processEvents();
        menu.reset();
    }

    // With VENTANAS_GRAB=<folder>, the main window as it stands is saved as
    // <folder>/<nombre>.png: pictures of the program for its documents.
    void Captura(const QString& nombre)
    {
        if (qEnvironmentVariableIsSet("VENTANAS_GRAB"))
            menu->grab().save(qEnvironmentVariable("VENTANAS_GRAB") + QLatin1Char('/') + nombre + QStringLiteral(".png"));
    }

    // The frame of an open window in the child area, after its placing.
    QMdiSubWindow* Marco(const QString& nombre)
    {
        QWidget* w = menu->VentanaAbierta(nombre);
        if (!w)
            return nullptr;
        QTest::qWait(30);
        return qobject_cast<QMdiSubWindow*>(w->parentWidget());
    }

    static std::map<QString, std::function<void(Form_MenuPrincipal&)>> Aperturas()
    {
        return {
            {QStringLiteral("Form_ConfiguracionGeneral"), [](Form_MenuPrincipal& m) { m.configuracion_menu_Click(); }},
            {QStringLiteral("Form_ConfImpresion"), [](Form_MenuPrincipal& m) { m.pimp_menu_Click(); }},
            {QStringLiteral("frmAbout"), [](Form_MenuPrincipal& m) { m.acerca_menu_Click(); }},
            {QStringLiteral("Form_Usuarios"), [](Form_MenuPrincipal& m) { m.cu_menu_Click(); }},
            {QStringLiteral("Form_Hipodromos"), [](Form_MenuPrincipal& m) { m.hipodromos_menu_Click(); }},
            {QStringLiteral("Form_Hipicos"), [](Form_MenuPrincipal& m) { m.grupos_menu_Click(); }},
            {QStringLiteral("Form_Carreras"), [](Form_MenuPrincipal& m) { m.carreras_menu_Click(); }},
            {QStringLiteral("Form_Venta"), [](Form_MenuPrincipal& m) { m.vg_menu_Click(); }},
            {QStringLiteral("Form_Admin_Win"), [](Form_MenuPrincipal& m) { m.cg_menu_Click(); }},
            {QStringLiteral("Form_SubastaINT_2T"), [](Form_MenuPrincipal& m) { m.Toolbar1_ButtonClick(2); }},
            {QStringLiteral("Form_VeC"), [](Form_MenuPrincipal& m) { m.mcc_Click(); }},
            {QStringLiteral("Form_RVC_WIN"), [](Form_MenuPrincipal& m) { m.gd_menu_Click(); }},
            {QStringLiteral("Form_RPT_CuadreTaqWIn"), [](Form_MenuPrincipal& m) { m.CT_ADMIN_MENU_Click(); }},
            {QStringLiteral("Form_BoletosEliminados"), [](Form_MenuPrincipal& m) { m.bt_menu_Click(); }},
            {QStringLiteral("Form_Rpt_Dividendos"), [](Form_MenuPrincipal& m) { m.dd_admin_menu_Click(); }},
            // The viewer as the daily balance's print button asks for it.
            {QStringLiteral("RPT_Diario_WIN"), [](Form_MenuPrincipal&) { PedirReporte(TipoReporte::Ventas); }},
        };
    }

    inline static TestDatabase* tdb = nullptr;
    QTemporaryDir dir;
    std::unique_ptr<Form_MenuPrincipal> menu;
};

TEST_F(VentanasTest, EveryWindowOpensWholeInsideTheChildAreaWithCaptionsThatFitAndReadableText)
{
    const auto aperturas = Aperturas();
    for (const QString& nombre : VentanasRegistradas()) {
        SCOPED_TRACE(nombre.toStdString());
        const auto it = aperturas.find(nombre);
        ASSERT_NE(it, aperturas.end()) << "a registered window this test does not know how to open";
        ScriptedDialogs d;
        menu->Toolbar1->show();
        it->second(*menu);
        // A separate top-level window opens outside the child area: the
        // auction board maximised on the screen, the race-closing window at
        // its fixed size, whole on the screen.
        if (QWidget* aparte = menu->VentanaAbierta(nombre); aparte && aparte->isWindow()) {
            QTest::qWait(30);
            if (nombre == QStringLiteral("Form_VeC")) {
                EXPECT_FALSE(aparte->windowState() & Qt::WindowMaximized);
                EXPECT_EQ(aparte->minimumSize(), aparte->maximumSize()) << "a fixed border";
                EXPECT_TRUE(aparte->screen()->availableGeometry().contains(aparte->geometry()));
                EXPECT_GE(aparte->width(), aparte->minimumSizeHint().width());
            } else {
                EXPECT_TRUE(aparte->windowState() & Qt::WindowMaximized);
                aparte->resize(1366, 768);
            }
            QTest::qWait(30);
            const QStringList faltas = legibilidad::Faltas(aparte);
            EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
            aparte->close();
            QTest::qWait(30);
            EXPECT_EQ(menu->VentanaAbierta(nombre), nullptr);
            continue;
        }
        QMdiSubWindow* marco = Marco(nombre);
        ASSERT_NE(marco, nullptr) << d.summary().toStdString();
        const QRect area = menu->Areas->viewport()->rect();
        EXPECT_TRUE(area.contains(marco->geometry()))
            << "frame at " << marco->x() << "," << marco->y() << " " << marco->width() << "x" << marco->height()
            << ", child area " << area.width() << "x" << area.height();
        EXPECT_GE(marco->widget()->width(), marco->widget()->minimumSizeHint().width());
        Captura(nombre);
        const QStringList faltas = legibilidad::Faltas(marco->widget());
        EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
        marco->widget()->close();
        QTest::qWait(30);
        EXPECT_EQ(menu->VentanaAbierta(nombre), nullptr);
    }
}

// The main window after an administrator's login on the demo (no message,
// see SetUp): the status bar tells the session, every text reads.
TEST_F(VentanasTest, MainWindowAfterAnAdministratorsLoginReads)
{
    EXPECT_EQ(menu->Panel[3]->text(), QStringLiteral("admin"));
    EXPECT_EQ(menu->Panel[6]->text(), QStringLiteral("CENTRO HÍPICO EL TRÉBOL"));
    QTest::qWait(30);
    Captura(QStringLiteral("Form_MenuPrincipal"));
    const QStringList faltas = legibilidad::Faltas(menu.get());
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}

// The sales window with a card on show: the number column's colours, a
// closed race's number, a scratched horse in the list and its label. On the
// demo card GULFSTREAM PARK's race 1 is closed and horse 4 of LA RINCONADA's
// race 3 is scratched.
TEST_F(VentanasTest, SalesWindowWithACardOnShowReads)
{
    struct Caso {
        const char* hipodromo;
        const char* carrera;
        const char* caballo;
        bool retirado;
        const char* captura;
    } casos[] = {
        {"GULFSTREAM PARK", "1", "", false, "Form_Venta-cerrada"},
        {"LA RINCONADA", "3", "4", true, "Form_Venta-retirado"},
    };
    ScriptedDialogs d;
    menu->vg_menu_Click();
    QMdiSubWindow* marco = Marco(QStringLiteral("Form_Venta"));
    ASSERT_NE(marco, nullptr) << d.summary().toStdString();
    auto* w = qobject_cast<Form_Venta*>(marco->widget());
    ASSERT_NE(w, nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.captura);
        int boton = -1;
        for (int i = 0; i < Form_Venta::NumHipodromos; ++i)
            if (!w->Bton_Hipodromos[i]->isHidden() && w->Bton_Hipodromos[i]->text() == QLatin1String(c.hipodromo))
                boton = i;
        ASSERT_GE(boton, 0) << "no racetrack button " << c.hipodromo;
        w->Bton_Hipodromos_Click(boton);
        QLineEdit* const* campos = w->Text_datos_V1.data();
        campos[0]->setText(QString::fromLatin1(c.carrera));
        if (*c.caballo) {
            campos[1]->setFocus();
            QTest::keyClicks(campos[1], QString::fromLatin1(c.caballo));
            QTest::keyClick(campos[1], Qt::Key_Return);
        }
        QTest::qWait(30);
        ASSERT_FALSE(w->Label_nu[0]->text().isEmpty()) << "the race's horses are listed";
        EXPECT_EQ(w->Label_Retirado->isVisible(), c.retirado);
        EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
        Captura(QString::fromLatin1(c.captura));
        const QStringList faltas = legibilidad::Faltas(w);
        EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(VentanasTest, LoginWindowCaptionsFitAndRead)
{
    frmLogin login;
    login.show();
    login.Form_Load();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&login));
    const QStringList faltas = legibilidad::Faltas(&login);
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}

TEST_F(VentanasTest, AWindowOpenedOverTheMaximisedSalesWindowLeavesItsSize)
{
    ScriptedDialogs d;
    menu->vg_menu_Click();
    QMdiSubWindow* venta = Marco(QStringLiteral("Form_Venta"));
    ASSERT_NE(venta, nullptr) << d.summary().toStdString();
    QTRY_VERIFY(venta->isMaximized());
    const QSize antes = venta->size();
    menu->pimp_menu_Click();
    QMdiSubWindow* puerto = Marco(QStringLiteral("Form_ConfImpresion"));
    ASSERT_NE(puerto, nullptr);
    QTest::qWait(50);
    EXPECT_TRUE(venta->isMaximized());
    EXPECT_EQ(venta->size(), antes);
    EXPECT_FALSE(puerto->isMaximized());
    EXPECT_TRUE(menu->Areas->viewport()->rect().contains(puerto->geometry()));
    EXPECT_EQ(menu->Areas->activeSubWindow(), puerto);
}

}  // namespace
