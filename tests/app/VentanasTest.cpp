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
#include "picks_results/PanelPicks.h"
#include "racecontrol/Form_Admin_Win.h"
#include "support/Controles.h"
#include "reports/Reportes.h"
#include "sales/Form_Venta.h"
#include "auction/Form_SubastaINT_2T.h"
#include "auction/MarcoMonitorRemate.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/VistaTablero.h"
#include "support/VistaVenta.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMessageBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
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
#include <utility>
#include <iostream>
#include <map>
#include <memory>
#include <set>

using testing_support::Vista;

using testing_support::ScriptedDialogs;
using testing_support::TestDatabase;

namespace {

class VentanasTest : public estacion::PruebaEstacion {
protected:
    static void SetUpTestSuite()
    {
        AbrirBase(QStringLiteral("app_ventanas"));
        // The demo as the run script loads it: its tickets too, so that the
        // lists show rows.
        tdb->runScript(QStringLiteral("db/demo_boletos.sql"));
        // The clerk's day on show has an exotic sale of each kind too, so
        // that his list of exotic sales has rows with long plays.
        tdb->conn()->execute(
            QStringLiteral("INSERT INTO ma_exoticas (id_exotica, id_ch, fecha, jugada, monto, cobrado, estatus, id_hipodromo, carrera, "
                           "hora, cantidad, id_usuario, factor, id_juego, nu_boleto) "
                           "SELECT NEXT VALUE FOR seq_ma_exoticas, u.id_ch, c.fecha, t.jugada, t.monto, 0, 0, 1, t.carrera, t.hora, 1, u.id_usuario, t.monto, "
                           "t.id_juego, 0 FROM configuracion c JOIN usuarios u ON u.usuario = ? "
                           "JOIN (SELECT 2 AS id_juego, 1 AS carrera, 'EX: 1-2' AS jugada, 4.00 AS monto, '10:30:01' AS hora "
                           "UNION ALL SELECT 4, 2, 'SF: 10-11-12-13', 24.00, '10:30:02' "
                           "UNION ALL SELECT 6, 1, 'P3: + 5+ 6+ 7+ 8 / 1+ 2+ 3 / 2+ 4+ 6+ 8', 36.00, '10:30:03') t"),
            {QStringLiteral("taquilla1")});
    }

    void SetUp() override
    {
        AjustesInstalacion a = estacion::Instalacion(*tdb, dir.path());
        a.carpeta_reportes = QStringLiteral(MORVIK_SOURCE_DIR "/reports/templates");
        // An administrator's login: nothing is missing on the demo.
        ASSERT_NO_FATAL_FAILURE(Ingresar(QStringLiteral("admin"), a));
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
            {QStringLiteral("Form_ConfiguracionGeneral"), [](Form_MenuPrincipal& m) { m.Elegir(QStringLiteral("configuracion_menu")); }},
            {QStringLiteral("Form_ConfImpresion"), [](Form_MenuPrincipal& m) { m.Elegir(QStringLiteral("pimp_menu")); }},
            {QStringLiteral("frmAbout"), [](Form_MenuPrincipal& m) { m.Elegir(QStringLiteral("acerca_menu")); }},
            {QStringLiteral("Form_Usuarios"), [](Form_MenuPrincipal& m) { m.Elegir(QStringLiteral("cu_menu")); }},
            {QStringLiteral("Form_Hipodromos"), [](Form_MenuPrincipal& m) { m.Elegir(QStringLiteral("hipodromos_menu")); }},
            {QStringLiteral("Form_Hipicos"), [](Form_MenuPrincipal& m) { m.Elegir(QStringLiteral("grupos_menu")); }},
            {QStringLiteral("Form_Carreras"), [](Form_MenuPrincipal& m) { m.Elegir(QStringLiteral("carreras_menu")); }},
            {QStringLiteral("Form_Venta"), [](Form_MenuPrincipal& m) { m.Elegir(QStringLiteral("vg_menu")); }},
            {QStringLiteral("Form_Admin_Win"), [](Form_MenuPrincipal& m) { m.Elegir(QStringLiteral("cg_menu")); }},
            {QStringLiteral("Form_SubastaINT_2T"), [](Form_MenuPrincipal& m) { m.Toolbar1_ButtonClick(2); }},
            {QStringLiteral("Form_VeC"), [](Form_MenuPrincipal& m) { m.Elegir(QStringLiteral("mcc")); }},
            {QStringLiteral("Form_RVC_WIN"), [](Form_MenuPrincipal& m) { m.Elegir(QStringLiteral("gd_menu")); }},
            {QStringLiteral("Form_RPT_CuadreTaqWIn"), [](Form_MenuPrincipal& m) { m.Elegir(QStringLiteral("CT_ADMIN_MENU")); }},
            {QStringLiteral("Form_BoletosEliminados"), [](Form_MenuPrincipal& m) { m.Elegir(QStringLiteral("bt_menu")); }},
            {QStringLiteral("Form_Rpt_Dividendos"), [](Form_MenuPrincipal& m) { m.Elegir(QStringLiteral("dd_admin_menu")); }},
            // The viewer as the daily balance's print button asks for it.
            {QStringLiteral("RPT_Diario_WIN"), [](Form_MenuPrincipal&) { PedirReporte(TipoReporte::Ventas); }},
        };
    }

    // The session of a user of the demo as the login leaves it (user, name,
    // level, centre and the centre's name as stored).
    static void Sesion(const QString& usuario) { ASSERT_TRUE(estacion::Entrar(*tdb, usuario)); }

    // The user whose level works at a window.
    static QString UsuarioDe(const QString& ventana)
    {
        if (ventana == QStringLiteral("Form_Venta"))
            return QStringLiteral("taquilla1");
        if (ventana == QStringLiteral("Form_SubastaINT_2T"))
            return QStringLiteral("subasta");
        if (ventana.startsWith(QStringLiteral("Form_R")) || ventana == QStringLiteral("RPT_Diario_WIN"))
            return QStringLiteral("gerente");
        return QStringLiteral("admin");
    }

    // A frame a window can show and how a user brings it up. An empty
    // frame name is a step that prepares the window (a racetrack and a
    // race chosen), checked as the window then stands.
    struct MarcoVentana {
        QString ventana;
        QString marco;
        std::function<void(QWidget&)> mostrar;
        // Puts the window back as it was before the frame (default: the
        // frame hidden).
        std::function<void(QWidget&)> cerrar = {};
    };

    template <class T>
    static T* Hijo(QWidget& w, const QString& nombre)
    {
        return w.findChild<T*>(nombre);
    }

    static void Clic(QWidget& w, const QString& nombre)
    {
        if (auto* b = Hijo<QAbstractButton>(w, nombre))
            b->click();
    }

    // A racetrack chosen in a box that fills its list when it takes the
    // focus, as the keyboard chooses it.
    static void Elegir(QComboBox* c, const QString& texto)
    {
        if (!c)
            return;
        c->setFocus();
        QTest::qWait(1);
        const int i = c->findText(texto);
        c->setCurrentIndex(i);
        emit c->activated(i);
    }

    // What a frame's showing found wrong on its way (a cell a click leaves
    // unticked), taken by the walk.
    inline static QStringList faltasAlMostrar;

    // One horse ticked in every column of a frame's grid, another horse in
    // each (the first column's first horse, the second's second...), as a
    // clerk ticks them: a click in the middle of its cell.
    static void MarcarCasillas(QWidget& marco)
    {
        static const QRegularExpression casilla(QStringLiteral("^(\\w+)\\((\\d+)\\)$"));
        std::map<QString, std::map<int, QCheckBox*>> columnas;
        for (QCheckBox* c : marco.findChildren<QCheckBox*>())
            if (const auto m = casilla.match(c->objectName()); m.hasMatch())
                columnas[m.captured(1)][m.captured(2).toInt()] = c;
        int k = 0;
        for (auto& [nombre, col] : columnas) {
            if (QCheckBox* c = col[k++]; c && c->isVisible() && c->isEnabled()) {
                QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
                if (!c->isChecked())
                    faltasAlMostrar << c->objectName() + QStringLiteral(": a click in its middle ticks nothing");
            }
        }
    }

    // The administration window opened by an administrator, its live-sales
    // timer stopped; null when it does not open.
    Form_Admin_Win* AbrirAdministracion()
    {
        Sesion(QStringLiteral("admin"));
        menu->Elegir(QStringLiteral("cg_menu"));
        auto* w = qobject_cast<Form_Admin_Win*>(menu->VentanaAbierta(QStringLiteral("Form_Admin_Win")));
        if (w)
            testing_support::control<QTimer>(*w, QStringLiteral("Timer1"))->stop();
        return w;
    }

    // LA RINCONADA chosen with its button at the sales window (a pick in
    // the racetrack box before may have chosen another).
    static void Rinconada(Form_Venta& v)
    {
        for (QPushButton* b : Vista(v).Bton_Hipodromos)
            if (b && !b->isHidden() && b->text() == QStringLiteral("LA RINCONADA"))
                b->click();
    }

    static std::vector<MarcoVentana> Marcos()
    {
        const QString rinconada = QStringLiteral("LA RINCONADA");
        auto venta = [](QWidget& w) -> Form_Venta& { return static_cast<Form_Venta&>(w); };
        auto admin = [](QWidget& w) -> Form_Admin_Win& { return static_cast<Form_Admin_Win&>(w); };
        auto remate = [](QWidget& w) -> Form_SubastaINT_2T& { return static_cast<Form_SubastaINT_2T&>(w); };
        std::vector<MarcoVentana> m;
        // The sales window: a racetrack and its first race on show, then
        // every game's frame, the cash frames and the lists.
        m.push_back({QStringLiteral("Form_Venta"), QString(), [=](QWidget& w) {
                         Form_Venta& v = venta(w);
                         Rinconada(v);
                         Vista(v).Text_datos_V1[0]->setFocus();
                         Vista(v).Text_datos_V1[0]->selectAll();
                         QTest::keyClicks(Vista(v).Text_datos_V1[0], QStringLiteral("1"));
                         QTest::keyClick(Vista(v).Text_datos_V1[0], Qt::Key_Return);
                     }});
        const char* juegos[] = {"Frame_Exacta", "Frame_Trifecta", "Frame_Superfecta"};
        for (int i = 0; i < 3; ++i)
            m.push_back({QStringLiteral("Form_Venta"), QString::fromLatin1(juegos[i]), [=](QWidget& w) {
                             Rinconada(venta(w));
                             Vista(venta(w)).Bton_Juegos[i]->click();
                             if (QWidget* f = Hijo<QWidget>(w, QString::fromLatin1(juegos[i])))
                                 MarcarCasillas(*f);
                         }});
        for (int i = 3; i < 8; ++i)
            m.push_back({QStringLiteral("Form_Venta"), QStringLiteral("Frame_Pick6"), [=](QWidget& w) {
                             Rinconada(venta(w));
                             Vista(venta(w)).Bton_Juegos[i]->click();
                             if (QWidget* f = Hijo<QWidget>(w, QStringLiteral("Frame_Pick6")); f && f->isVisible())
                                 MarcarCasillas(*f);
                         }});
        m.push_back({QStringLiteral("Form_Venta"), QStringLiteral("Frame_wps"), [=](QWidget& w) { Vista(venta(w)).Bton_Juegos[9]->click(); },
                     [](QWidget&) {}});
        m.push_back({QStringLiteral("Form_Venta"), QStringLiteral("Frame_CobroBoleto"), [=](QWidget& w) {
                         Form_Venta& v = venta(w);
                         Vista(v).cobrar_menu_opciones->trigger();
                         // A code that is no ticket: the frame's answer.
                         QTest::keyClicks(Vista(v).Text_boletoCobro, QStringLiteral("ABC123"));
                         QTest::keyClick(Vista(v).Text_boletoCobro, Qt::Key_Return);
                     }});
        m.push_back({QStringLiteral("Form_Venta"), QStringLiteral("Frame_CuadreFinal"),
                     [=](QWidget& w) { Vista(venta(w)).tpt_menu_opciones->trigger(); }});
        // F8 while the day summary is open: the frame asked for in front.
        m.push_back({QStringLiteral("Form_Venta"), QStringLiteral("Frame_CobroBoleto"),
                     [=](QWidget& w) {
                         Vista(venta(w)).tpt_menu_opciones->trigger();
                         Vista(venta(w)).cobrar_menu_opciones->trigger();
                     },
                     [=](QWidget& w) {
                         Vista(venta(w)).Frame_CobroBoleto->hide();
                         Vista(venta(w)).Frame_CuadreFinal->hide();
                     }});
        m.push_back({QStringLiteral("Form_Venta"), QStringLiteral("Frame_Retirado"), [=](QWidget& w) { Vista(venta(w)).ret_menu->trigger(); }});
        for (const char* lista : {"Command10", "Command12"})
            for (int opcion = 0; opcion < 2; ++opcion)
                m.push_back({QStringLiteral("Form_Venta"), QStringLiteral("Frame_Boletos"), [=](QWidget& w) {
                                 venta(w).Boton_Buscar_Click();
                                 const auto radios = Vista(venta(w)).Frame_Boletos->findChildren<QRadioButton*>();
                                 for (QRadioButton* r : radios)
                                     if (r->text() == (opcion ? QStringLiteral("Exoticas") : QStringLiteral("Directa")))
                                         QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(8, r->height() / 2));
                                 Clic(w, QString::fromLatin1(lista));
                             }});
        m.push_back({QStringLiteral("Form_Venta"), QStringLiteral("anular"), [=](QWidget& w) { Vista(venta(w)).anular_menu->trigger(); },
                     [](QWidget&) {}});

        // The administration window: LA RINCONADA's race 1 in the panel,
        // then its pop-up frames.
        m.push_back({QStringLiteral("Form_Admin_Win"), QString(), [=](QWidget& w) {
                         Form_Admin_Win& a = admin(w);
                         testing_support::control<QTimer>(a, QStringLiteral("Timer1"))->stop();
                         a.Combo_HipodromoP_GotFocus();
                         QComboBox* hipodromos = testing_support::control<QComboBox>(a, QStringLiteral("Combo_HipodromoP"));
                         hipodromos->setCurrentIndex(hipodromos->findText(rinconada));
                         a.Combo_HipodromoP_Click();
                         testing_support::control<QComboBox>(a, QStringLiteral("Combo_Carreras"))->setEditText(QStringLiteral("1"));
                     }});
        m.push_back({QStringLiteral("Form_Admin_Win"), QStringLiteral("Frame_Procesar"), [=](QWidget& w) { testing_support::control<QPushButton>(w, QStringLiteral("Bton_Procesar"))->click(); },
                     [](QWidget& w) { Clic(w, QStringLiteral("Btn_SalirProcesar")); }});
        m.push_back({QStringLiteral("Form_Admin_Win"), QStringLiteral("Frame_Picks2"),
                     [=](QWidget& w) {
                         testing_support::control<QPushButton>(w, QStringLiteral("Bton_Procesar"))->click();
                         Clic(w, QStringLiteral("Btn_Picks2"));
                     },
                     [](QWidget& w) {
                         Clic(w, QStringLiteral("Btn_SalirFramePIcks"));
                         Clic(w, QStringLiteral("Btn_SalirProcesar"));
                     }});
        m.push_back({QStringLiteral("Form_Admin_Win"), QStringLiteral("Frame_PC"),
                     [=](QWidget& w) {
                         testing_support::control<QPushButton>(w, QStringLiteral("Bton_Procesar"))->click();
                         Clic(w, QStringLiteral("Btn_Picks2"));
                         if (auto* j = Hijo<QComboBox>(w, QStringLiteral("Combo_Juego2"))) {
                             j->setFocus();
                             QTest::qWait(1);
                             j->setCurrentIndex(0);
                             emit j->activated(0);
                         }
                         Clic(w, QStringLiteral("Btn_ConfPicks"));
                     },
                     [](QWidget& w) {
                         if (auto* f = Hijo<QWidget>(w, QStringLiteral("Frame_PC")))
                             f->hide();
                         Clic(w, QStringLiteral("Btn_SalirFramePIcks"));
                         Clic(w, QStringLiteral("Btn_SalirProcesar"));
                     }});
        m.push_back({QStringLiteral("Form_Admin_Win"), QStringLiteral("Frame_Mensaje"), [=](QWidget& w) { admin(w).Image4_Click(); },
                     [=](QWidget& w) { admin(w).Image5_Click(); }});
        m.push_back({QStringLiteral("Form_Admin_Win"), QStringLiteral("Frame_Bloqueo"),
                     [=](QWidget& w) { admin(w).Bton_Bloquear_Frame1_Click(); }});
        m.push_back({QStringLiteral("Form_Admin_Win"), QStringLiteral("Frame_bloqueo2"),
                     [=](QWidget& w) { admin(w).Bton_Bloquear_frame2_Click(); }});
        m.push_back({QStringLiteral("Form_Admin_Win"), QStringLiteral("Frame9"),
                     [=](QWidget& w) {
                         testing_support::control<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentWidget(admin(w).contexto().pagina(PaginaAdmin::Remate));
                         Clic(w, QStringLiteral("Bton_BuscarRemate"));
                     },
                     [=](QWidget& w) {
                         if (auto* f = Hijo<QWidget>(w, QStringLiteral("Frame9")))
                             f->hide();
                         testing_support::control<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(0);
                     }});
        // The auction board: a race opened from its frame, then its report
        // frames.
        m.push_back({QStringLiteral("Form_SubastaINT_2T"), QStringLiteral("Frame_OpenRace"), [=](QWidget& w) {
                         Form_SubastaINT_2T& r = remate(w);
                         r.ac_menu_Click();
                     }});
        m.push_back({QStringLiteral("Form_SubastaINT_2T"), QString(), [=](QWidget& w) {
                         Form_SubastaINT_2T& r = remate(w);
                         r.ac_menu_Click();
                         Elegir(Vista(r).Combo_Hipodromo, QStringLiteral("GULFSTREAM PARK"));
                         r.Combo_Hipodromo_Click();
                         Vista(r).Combo_C_hip->setCurrentIndex(0);
                         r.Bton_AbriC_Click();
                         Vista(r).Frame_OpenRace->hide();
                     }});
        m.push_back({QStringLiteral("Form_SubastaINT_2T"), QStringLiteral("Frame_ReporteCarrera"),
                     [=](QWidget& w) { remate(w).reporte_menu_Click(); }});
        m.push_back({QStringLiteral("Form_SubastaINT_2T"), QStringLiteral("Frame_Diario"),
                     [=](QWidget& w) { remate(w).rpt_dia_Click(); }});
        return m;
    }

    // The faults of every window and every frame it can show, each line
    // "window / frame: fault", once. Walked once for the suite.
    QStringList Recorrido()
    {
        static QStringList resultado;
        static bool hecho = false;
        if (hecho)
            return resultado;
        hecho = true;
        std::set<QString> vistas;
        QString ventanaActual;
        auto anotar = [&](const QString& donde, const QStringList& faltas) {
            for (const QString& f : faltas)
                if (vistas.insert(ventanaActual + QLatin1Char('|') + f).second)
                    resultado << donde + QStringLiteral(": ") + f;
        };
        const auto aperturas = Aperturas();
        const auto marcos = Marcos();
        for (const QString& nombre : VentanasRegistradas()) {
            ventanaActual = nombre;
            const auto it = aperturas.find(nombre);
            if (it == aperturas.end())
                continue;
            Sesion(UsuarioDe(nombre));
            ScriptedDialogs d;
            menu->Toolbar1->show();
            it->second(*menu);
            QWidget* w = menu->VentanaAbierta(nombre);
            if (!w) {
                resultado << nombre + QStringLiteral(": the window does not open ") + d.summary();
                continue;
            }
            QTest::qWait(30);
            if (w->isWindow() && (w->windowState() & Qt::WindowMaximized))
                w->resize(1366, 768);
            QTest::qWait(30);
            auto mensajes = [&](const QString& donde) {
                QStringList f;
                for (const ui::MessageRequest& r : d.messages())
                    f << legibilidad::FaltasMensaje(r);
                anotar(donde, f);
                d.clear();
            };
            anotar(nombre, legibilidad::Faltas(w));
            // Every tab of every tab set.
            for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
                if (!tabs->isVisibleTo(w))
                    continue;
                for (int i = 0; i < tabs->count(); ++i) {
                    tabs->setCurrentIndex(i);
                    QTest::qWait(20);
                    const QString donde = nombre + QStringLiteral(" / tab ") + tabs->tabText(i);
                    anotar(donde, legibilidad::Faltas(w));
                    if (i > 0)
                        anotar(donde, legibilidad::FaltasEleccion(w, tabs->widget(i)));
                    mensajes(donde);
                }
                tabs->setCurrentIndex(0);
            }
            for (const MarcoVentana& m : marcos) {
                if (m.ventana != nombre)
                    continue;
                const QString donde = nombre + QStringLiteral(" / ") + (m.marco.isEmpty() ? QStringLiteral("prepared") : m.marco);
                m.mostrar(*w);
                QTest::qWait(30);
                anotar(donde, std::exchange(faltasAlMostrar, {}));
                // Pictures for the documents: the results panel over a
                // race, an exotic sale with its horses ticked.
                if (m.marco == QStringLiteral("Frame_Procesar"))
                    Captura(QStringLiteral("resultados"));
                else if (m.marco == QStringLiteral("Frame_Trifecta"))
                    Captura(QStringLiteral("venta-exotica"));
                QWidget* marco = m.marco.isEmpty() ? w : Hijo<QWidget>(*w, m.marco);
                if (marco && marco != w && !marco->isVisible())
                    marco = nullptr;
                if (marco) {
                    anotar(donde, legibilidad::Faltas(w));
                    // A modal box is a window of its own in front: checked
                    // on its own.
                    if (marco != w && marco->isWindow())
                        anotar(donde, legibilidad::Faltas(marco));
                    else if (marco != w)
                        anotar(donde, legibilidad::FaltasDelante(w, marco));
                    anotar(donde, legibilidad::FaltasEleccion(w, marco));
                    // A clerk's list of sales or payments shows every
                    // column of a ticket at once.
                    if (m.marco == QStringLiteral("Frame_Boletos"))
                        anotar(donde, legibilidad::FaltasColumnasFuera(marco));
                } else if (m.marco != QStringLiteral("anular") && m.marco != QStringLiteral("Frame_Pick6")) {
                    anotar(donde, {QStringLiteral("the frame does not show (%1)").arg(d.summary())});
                } else {
                    std::cout << "NOTE " << donde.toStdString() << " not shown: " << d.summary().toStdString() << '\n';
                }
                mensajes(donde);
                if (m.cerrar)
                    m.cerrar(*w);
                else if (marco && marco != w)
                    marco->hide();
                QTest::qWait(10);
            }
            // The window's own boxes last: a pick changes what it shows.
            anotar(nombre, legibilidad::FaltasEleccion(w, w));
            mensajes(nombre);
            w->close();
            QTest::qWait(30);
            menu->Areas->closeAllSubWindows();
            QApplication::processEvents();
        }
        for (const QString& f : resultado)
            std::cout << "FAULT " << f.toStdString() << '\n';
        return resultado;
    }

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
    EXPECT_EQ(menu->Panel[6]->text(), QStringLiteral("EL TRÉBOL"));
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
    menu->Elegir(QStringLiteral("vg_menu"));
    QMdiSubWindow* marco = Marco(QStringLiteral("Form_Venta"));
    ASSERT_NE(marco, nullptr) << d.summary().toStdString();
    auto* w = qobject_cast<Form_Venta*>(marco->widget());
    ASSERT_NE(w, nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.captura);
        int boton = -1;
        for (int i = 0; i < Form_Venta::NumHipodromos; ++i)
            if (!Vista(*w).Bton_Hipodromos[i]->isHidden() && Vista(*w).Bton_Hipodromos[i]->text() == QLatin1String(c.hipodromo))
                boton = i;
        ASSERT_GE(boton, 0) << "no racetrack button " << c.hipodromo;
        w->Bton_Hipodromos_Click(boton);
        QLineEdit* const* campos = Vista(*w).Text_datos_V1.data();
        campos[0]->setText(QString::fromLatin1(c.carrera));
        if (*c.caballo) {
            campos[1]->setFocus();
            QTest::keyClicks(campos[1], QString::fromLatin1(c.caballo));
            QTest::keyClick(campos[1], Qt::Key_Return);
        }
        QTest::qWait(30);
        ASSERT_FALSE(Vista(*w).Label_nu[0]->text().isEmpty()) << "the race's horses are listed";
        EXPECT_EQ(Vista(*w).Label_Retirado->isVisible(), c.retirado);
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
    menu->Elegir(QStringLiteral("vg_menu"));
    QMdiSubWindow* venta = Marco(QStringLiteral("Form_Venta"));
    ASSERT_NE(venta, nullptr) << d.summary().toStdString();
    QTRY_VERIFY(venta->isMaximized());
    const QSize antes = venta->size();
    menu->Elegir(QStringLiteral("pimp_menu"));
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

namespace {

// Every window, every tab and every frame a window can show, on the demo
// at 1366x768 for the level that works at it: each fault one line.
TEST_F(VentanasTest, EveryFrameOfEveryWindowHidesWhatItCoversReadsWholeAndKeepsAMousePick)
{
    const QStringList faltas = Recorrido();
    EXPECT_TRUE(faltas.isEmpty()) << faltas.size() << " faults:\n" << faltas.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

namespace {

// A race number typed in the administration window's race box loads that
// race exactly, on a card of LA RINCONADA that has races 1, 2, 10 and 201
// (races 10 and 201 added for the test, with the horses of races 3 and 4).
TEST_F(VentanasTest, ATypedRaceNumberLoadsExactlyThatRace)
{
    auto c = tdb->conn();
    for (const auto& [nueva, modelo] : {std::pair{10, 3}, std::pair{201, 4}})
        c->execute(QStringLiteral("INSERT INTO carreras (fecha, hora, carrera, caballo, retirado, estado, nu_caballo, "
                                  "id_hipodromo, venta, vv) SELECT fecha, hora, ?, caballo, 0, 0, nu_caballo, id_hipodromo, "
                                  "venta, vv FROM carreras WHERE id_hipodromo = 1 AND carrera = ?"),
                   {nueva, modelo});
    struct Limpieza {
        db::ConnectionPtr c;
        ~Limpieza() { c->execute(QStringLiteral("DELETE FROM carreras WHERE id_hipodromo = 1 AND carrera IN (10, 201)")); }
    } limpieza{c};

    ScriptedDialogs d;
    Form_Admin_Win* w = AbrirAdministracion();
    ASSERT_NE(w, nullptr) << d.summary().toStdString();
    w->Combo_HipodromoP_GotFocus();
    QComboBox* hipodromos = testing_support::control<QComboBox>(*w, QStringLiteral("Combo_HipodromoP"));
    hipodromos->setCurrentIndex(hipodromos->findText(QStringLiteral("LA RINCONADA")));
    w->Combo_HipodromoP_Click();
    QComboBox* carreras = testing_support::control<QComboBox>(*w, QStringLiteral("Combo_Carreras"));
    QApplication::setActiveWindow(w->window());
    for (const int carrera : {1, 2, 10, 201}) {
        SCOPED_TRACE(carrera);
        QStringList esperados;
        auto rs = c->query(QStringLiteral("SELECT caballo FROM carreras WHERE id_hipodromo = 1 AND carrera = ? AND "
                                          "fecha = (SELECT fecha FROM configuracion) ORDER BY id_carrera"),
                           {carrera});
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            esperados << rs->field(QStringLiteral("caballo")).toString();
        ASSERT_FALSE(esperados.isEmpty());
        carreras->setFocus();
        carreras->lineEdit()->selectAll();
        QTest::keyClick(carreras->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(carreras->lineEdit(), QString::number(carrera));
        QTest::qWait(20);
        EXPECT_EQ(w->CarreraSeleccionada().carrera, carrera) << "the box reads \"" << carreras->currentText().toStdString() << '"';
        QStringList vistos;
        for (int k = 0; k < esperados.size() && k < Form_Admin_Win::Filas; ++k)
            vistos << testing_support::control<QLabel>(*w, QStringLiteral("Label_caballos(%1)").arg(k))->text();
        EXPECT_EQ(vistos, esperados) << "FAULT Form_Admin_Win: race number typed " << carrera << " loads race "
                                     << w->CarreraSeleccionada().carrera;
    }
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

}  // namespace

namespace {

// The captions a frame shows (labels and buttons in sight).
QStringList Rotulos(QWidget* marco)
{
    QStringList r;
    for (QLabel* l : marco->findChildren<QLabel*>())
        if (l->isVisible())
            r << l->text();
    for (QAbstractButton* b : marco->findChildren<QAbstractButton*>())
        if (b->isVisible())
            r << b->text();
    return r;
}

// The exotic frames with their title, their instruction, column heads
// "1".."n" and, beside each row of the grid, its number on its cloth
// colour; the window's title names the game, not the win sale.
TEST_F(VentanasTest, ExoticFramesShowTheirTitleHeadsAndClothNumbers)
{
    Sesion(QStringLiteral("taquilla1"));
    ScriptedDialogs d;
    menu->Elegir(QStringLiteral("vg_menu"));
    auto* v = qobject_cast<Form_Venta*>(menu->VentanaAbierta(QStringLiteral("Form_Venta")));
    ASSERT_NE(v, nullptr) << d.summary().toStdString();
    for (QPushButton* b : Vista(*v).Bton_Hipodromos)
        if (b && !b->isHidden() && b->text() == QStringLiteral("LA RINCONADA"))
            b->click();
    struct Caso {
        int boton;
        const char* marco;
        const char* titulo;
        int columnas;
    } casos[] = {{0, "Frame_Exacta", "EXACTA", 2}, {1, "Frame_Trifecta", "TRIFECTA", 3}, {2, "Frame_Superfecta", "SUPERFECTA", 4}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.marco);
        Vista(*v).Bton_Juegos[c.boton]->click();
        QTest::qWait(20);
        auto* marco = v->findChild<QWidget*>(QString::fromLatin1(c.marco));
        ASSERT_TRUE(marco && marco->isVisible()) << d.summary().toStdString();
        const QStringList rotulos = Rotulos(v);
        EXPECT_TRUE(rotulos.contains(QString::fromLatin1(c.titulo)))
            << "FAULT Form_Venta / " << c.marco << ": no title \"" << c.titulo << '"';
        EXPECT_TRUE(rotulos.contains(QStringLiteral("Seleccione los Caballos para la Apuesta")))
            << "FAULT Form_Venta / " << c.marco << ": no subtitle \"Seleccione los Caballos para la Apuesta\"";
        EXPECT_FALSE(rotulos.contains(QStringLiteral("VENTA DE GANADORES")))
            << "FAULT Form_Venta / " << c.marco << ": the title still says \"VENTA DE GANADORES\"";
        const QStringList enMarco = Rotulos(marco);
        for (int k = 1; k <= c.columnas; ++k)
            EXPECT_TRUE(enMarco.contains(QString::number(k)) && !enMarco.contains(QStringLiteral("%1º").arg(k)))
                << "FAULT Form_Venta / " << c.marco << ": column head \"" << k << "\" missing";
        // The number labels beside the rows: a label per runner of race 1
        // with its number, on a ground of its own.
        int numeros = 0;
        for (QLabel* l : marco->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == QStringLiteral("3") && l->autoFillBackground())
                ++numeros;
        EXPECT_GE(numeros, 1) << "FAULT Form_Venta / " << c.marco << ": no cloth-coloured number beside the rows";
    }
}

// The controls of a window in sight now but those of `salvo`, by name and
// place (arrays share a name: their index is in it).
QStringList EnVista(QWidget* ventana, const QWidget* salvo)
{
    QStringList r;
    for (QWidget* w : ventana->findChildren<QWidget*>())
        if (!w->isWindow() && w->isVisible() && w != salvo && !salvo->isAncestorOf(w) && !w->objectName().isEmpty())
            r << w->objectName();
    r.sort();
    return r;
}

// A clerk at the sales window with a race on show, typing in the race box,
// calls each of the frames shown over the sale (F7 scratched, F6 day
// summary, F8 cashing, the ticket list) and leaves it with its "Salir": while
// the frame shows, no control it hides keeps the focus and what the code
// hid (the games the racetrack does not offer, the empty rows) stays hidden;
// once it is gone, the window shows what it showed before and the race box
// has the focus again, so that the clerk types on.
TEST_F(VentanasTest, AFrameOverTheSaleGivesBackTheControlsAndTheFocusAsTheyWere)
{
    Sesion(QStringLiteral("taquilla1"));
    ScriptedDialogs d;
    menu->Elegir(QStringLiteral("vg_menu"));
    auto* v = qobject_cast<Form_Venta*>(menu->VentanaAbierta(QStringLiteral("Form_Venta")));
    ASSERT_NE(v, nullptr) << d.summary().toStdString();
    QApplication::setActiveWindow(v->window());
    Rinconada(*v);
    QTest::qWait(30);
    struct Caso {
        const char* nombre;
        QWidget* marco;
        QAction* abrir;
        QPushButton* salir;
    } casos[] = {
        {"Frame_Retirado", Vista(*v).Frame_Retirado, Vista(*v).ret_menu, Vista(*v).Btn_SalirRetirado},
        {"Frame_CuadreFinal", Vista(*v).Frame_CuadreFinal, Vista(*v).tpt_menu_opciones, Vista(*v).Btn_SalirCuadre},
        {"Frame_CobroBoleto", Vista(*v).Frame_CobroBoleto, Vista(*v).cobrar_menu_opciones, Vista(*v).Btn_SalirCobro},
        {"Frame_Boletos", Vista(*v).Frame_Boletos, nullptr, Vista(*v).Btn_SalirBoletos},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QLineEdit* carrera = Vista(*v).Text_datos_V1[0];
        carrera->setFocus();
        QTest::qWait(10);
        ASSERT_TRUE(carrera->hasFocus());
        const QStringList antes = EnVista(v, c.marco);
        if (c.abrir)
            c.abrir->trigger();
        else
            v->Boton_Buscar_Click();
        QTest::qWait(30);
        ASSERT_TRUE(c.marco->isVisible()) << d.summary().toStdString();
        QWidget* foco = QApplication::focusWidget();
        EXPECT_TRUE(foco && (foco == c.marco || c.marco->isAncestorOf(foco)))
            << "the focus is on " << (foco ? foco->objectName().toStdString() : "nothing") << ", out of the frame";
        QStringList ocultos;
        for (const QString& n : EnVista(v, c.marco))
            if (!antes.contains(n))
                ocultos << n;
        EXPECT_TRUE(ocultos.isEmpty()) << "shown under the frame: " << ocultos.join(QStringLiteral(", ")).toStdString();
        QTest::mouseClick(c.salir, Qt::LeftButton);
        QTest::qWait(30);
        EXPECT_FALSE(c.marco->isVisible());
        EXPECT_EQ(EnVista(v, c.marco), antes);
        EXPECT_TRUE(carrera->hasFocus()) << "the focus is on "
                                         << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    }
    d.clear();
}

// The settlement's help pictures: Image1 in the results panel, Image2 on
// the page "CUADRE DE CAJA".
TEST_F(VentanasTest, TheAdministrationWindowShowsTheSettlementsHelpPictures)
{
    ScriptedDialogs d;
    Form_Admin_Win* w = AbrirAdministracion();
    ASSERT_NE(w, nullptr) << d.summary().toStdString();
    testing_support::control<QPushButton>(*w, QStringLiteral("Bton_Procesar"))->click();
    auto* imagen1 = w->contexto().marcoProcesar()->findChild<QLabel*>(QStringLiteral("Image1"));
    EXPECT_TRUE(imagen1 && imagen1->isVisible() && !imagen1->pixmap().isNull())
        << "FAULT Form_Admin_Win / Frame_Procesar: no help picture Image1";
    testing_support::control<QTabWidget>(*w, QStringLiteral("SSTab1"))->setCurrentWidget(w->contexto().pagina(PaginaAdmin::Cuadre));
    auto* imagen2 = w->contexto().pagina(PaginaAdmin::Cuadre)->findChild<QLabel*>(QStringLiteral("Image2"));
    EXPECT_TRUE(imagen2 && imagen2->isVisible() && !imagen2->pixmap().isNull())
        << "FAULT Form_Admin_Win / tab CUADRE DE CAJA: no help picture Image2";
}

// A report window closed while the administration window is open leaves
// the main window as the administration window had it: no toolbar, the
// administration window where it was.
TEST_F(VentanasTest, ClosingAReportWindowLeavesTheAdministrationWindowInPlace)
{
    ScriptedDialogs d;
    Form_Admin_Win* w = AbrirAdministracion();
    ASSERT_NE(w, nullptr) << d.summary().toStdString();
    QTest::qWait(30);
    const bool barra = menu->Toolbar1->isVisible();
    const QPoint lugar = w->mapTo(menu.get(), QPoint(0, 0));
    for (const auto& [nombre, abrir] : Aperturas()) {
        if (!nombre.startsWith(QStringLiteral("Form_R")) && nombre != QStringLiteral("Form_BoletosEliminados"))
            continue;
        SCOPED_TRACE(nombre.toStdString());
        abrir(*menu);
        QWidget* reporte = menu->VentanaAbierta(nombre);
        ASSERT_NE(reporte, nullptr);
        QTest::qWait(20);
        reporte->close();
        QTest::qWait(30);
        EXPECT_EQ(menu->Toolbar1->isVisible(), barra) << "FAULT " << nombre.toStdString() << ": closing it brings the main toolbar back";
        EXPECT_EQ(w->mapTo(menu.get(), QPoint(0, 0)), lugar)
            << "FAULT " << nombre.toStdString() << ": closing it moves the administration window";
    }
}

// "WINDOWS2:" picked in the printer window: the page printer's font size
// and barcode boxes show the workstation's values.
TEST_F(VentanasTest, ThePagePrinterPickedWithTheMouseShowsItsFontSizeAndBarcode)
{
    ScriptedDialogs d;
    menu->Elegir(QStringLiteral("pimp_menu"));
    auto* w = menu->VentanaAbierta(QStringLiteral("Form_ConfImpresion"));
    ASSERT_NE(w, nullptr);
    auto* puerto = w->findChild<QComboBox*>(QStringLiteral("Combo2"));
    ASSERT_NE(puerto, nullptr);
    const int i = puerto->findText(QStringLiteral("WINDOWS2:"));
    ASSERT_GE(i, 0);
    ASSERT_EQ(legibilidad::ElegirConRaton(puerto, i), std::optional<QString>(QStringLiteral("WINDOWS2:")));
    for (const char* caja : {"Combo3", "Combo4"}) {
        auto* c = w->findChild<QComboBox*>(QString::fromLatin1(caja));
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->isVisible());
        EXPECT_FALSE(c->currentText().isEmpty()) << "FAULT Form_ConfImpresion: " << caja << " empty after picking WINDOWS2:";
    }
    // Its save answers in a message box whose title shows whole.
    if (auto* guardar = w->findChild<QPushButton*>(QStringLiteral("Command1")))
        guardar->click();
    ASSERT_FALSE(d.messages().empty());
    for (const ui::MessageRequest& r : d.messages()) {
        const QStringList faltas = legibilidad::FaltasMensaje(r);
        EXPECT_TRUE(faltas.isEmpty()) << "FAULT Form_ConfImpresion: " << faltas.join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace

namespace {

// The faults found on the demo, a row each, as the walk over every window
// and frame words them: none may come back.
TEST_F(VentanasTest, NoKnownFaultComesBack)
{
    struct Fila {
        const char* donde;   // "window" or "window / frame" the line starts with
        const char* patron;  // what the line says
        const char* falta;
    } filas[] = {
        {"Form_Admin_Win / Frame_Procesar", "Frame_Procesar does not hide what it covers", "the results panel is transparent"},
        {"Form_Admin_Win / Frame_Procesar", "Btn_ProcesarRemate lies over Btn_Picks2|\"Piks\" is covered",
         "\"Procesar Remate\" lies over \"Piks\""},
        {"Form_Admin_Win / tab B0LETOS", "Combo_Juegos: a mouse pick .* is lost", "\"JUEGO\" loses a mouse pick"},
        {"Form_Admin_Win / tab B0LETOS", "Combo_Grupo2: a mouse pick .* is lost", "\"HIPICO\" loses a mouse pick"},
        {"Form_SubastaINT_2T / Frame_OpenRace", "Combo_Hipodromo: a mouse pick .* is lost",
         "\"Abrir Carrera\" racetrack box loses a mouse pick"},
        {"Form_SubastaINT_2T / Frame_ReporteCarrera", "Combo_Hipo2: a mouse pick .* is lost",
         "\"REPORTE POR CARRERA\" racetrack box loses a mouse pick"},
        {"Form_Venta / Frame_CobroBoleto", "Label_MCB: .*contrast", "the cashing answer does not read"},
        {"Form_Venta / Frame_", "Check_C(E|T|SF)\\d\\(\\d+\\): .*contrast", "an exotic grid's horse number does not read"},
        {"Form_Venta / Frame_Pick6", "Check_PS\\d\\(\\d+\\): .*contrast", "a pick grid's horse number does not read"},
        {"Form_BoletosEliminados", "Option1_\\d: its tick", "the ticked radio button of \"Boletos Eliminados\" cannot be seen"},
        {"Form_BoletosEliminados", "ListView1: .*(needs|leave the list's view)", "\"Boletos Eliminados\" cuts its columns"},
        {"Form_Venta / Frame_Boletos", "DataGrid1: .*(needs|leave the list's view)", "the sales list cuts its columns"},
        {"Form_SubastaINT_2T", "Label_(Hipodromo|caballos)\\(?\\d*\\)?: .* needs", "the auction board clips a long name"},
        {"Form_Admin_Win / Frame_Picks2", "QLabel lies over Combo_Juego2", "the picks panel's \"Juego\" lies under its box"},
        {"Form_ConfImpresion", "Combo2: text .* needs", "the printer window's PUERTO box clips a usual path"},
        {"Form_Venta / Frame_CuadreFinal", "(is cut by|lies outside) Frame_CuadreFinal", "the day summary cuts its rows or buttons"},
        {"Form_Venta / Frame_CobroBoleto", "Frame_CobroBoleto \\(asked for\\) lies beneath Label_Resultados",
         "grid rows show over the cashing frame"},
        {"Form_Venta / Frame_CobroBoleto", "Frame_CobroBoleto \\(asked for\\) lies beneath Frame_CuadreFinal",
         "F8 after F6 opens the cashing frame beneath the day summary"},
        {"Form", "the date picker speaks", "a date picker speaks the machine's language"},
        {"Form_Venta", "says \"CENTRO HÍPICO\" twice", "the sales window's header says the centre's kind twice"},
        {"", "message box .* its title", "a message box's title is cut"},
        {"Form_Hipicos", "Check1 lies over", "\"Automatica\" lies over the auction frame's captions"},
        {"Form_Carreras", "Command5: .*contrast", "the disabled \"Borrar Boletos Viejos\" does not read on its pink"},
        {"Form_Venta / Frame_", "a click in its middle ticks nothing", "a click in the middle of a grid's cell ticks nothing"},
        {"Form_", "hides part of", "a frame shown over others leaves part of a control showing beside it"},
    };
    const QStringList faltas = Recorrido();
    for (const Fila& f : filas) {
        const QRegularExpression re(QStringLiteral("^") + QRegularExpression::escape(QString::fromUtf8(f.donde)) +
                                    QStringLiteral("[^:]*: .*(") + QString::fromUtf8(f.patron) + QLatin1Char(')'));
        const QStringList vistas = faltas.filter(re);
        EXPECT_TRUE(vistas.isEmpty()) << f.falta << ":\n" << vistas.join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace
