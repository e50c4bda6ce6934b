// The sales window's work area at 1366x768 on the demo: the frames that
// share it (the sale's frames, the cash frames, the lists) show one at a
// time, whole and in front; what lies outside it shows or hides whole; a
// frame closed brings back exactly what was there before it. And the race
// the clerk types is the race the screen shows.
#include "Estacion.h"

#include "app/Ventanas.h"
#include "core/Ajustes.h"
#include "core/BDLocal.h"
#include "core/MenuPrincipal.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "platform/ui/Twips.h"
#include "sales/Form_Venta.h"
#include "sales/SeleccionVenta.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/VistaVenta.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>

using testing_support::ScriptedDialogs;
using testing_support::TestDatabase;
using testing_support::Vista;

namespace {

class AreaTrabajoVentaTest : public estacion::PruebaEstacion {
protected:
    static void SetUpTestSuite() { AbrirBase(QStringLiteral("app_area_venta")); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(estacion::Arrancar(*tdb, estacion::Instalacion(*tdb, dir.path()), dir.path()));
        ASSERT_TRUE(estacion::Entrar(*tdb, QStringLiteral("taquilla1")));
        menu = estacion::MenuPrincipal();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
        menu->Elegir(QStringLiteral("vg_menu"));
        v = qobject_cast<Form_Venta*>(menu->VentanaAbierta(QStringLiteral("Form_Venta")));
        ASSERT_NE(v, nullptr) << d.summary().toStdString();
        QApplication::setActiveWindow(v->window());
        QTest::qWait(30);
        // LA RINCONADA with its button: its race 1 on show.
        for (QPushButton* b : Vista(*v).Bton_Hipodromos)
            if (b && !b->isHidden() && b->text() == QStringLiteral("LA RINCONADA"))
                b->click();
        QTest::qWait(20);
        ASSERT_EQ(Vista(*v).Text_datos_V1[0]->text(), QStringLiteral("1")) << d.summary().toStdString();
        d.clear();
    }

    // The frames placed in the work area.
    std::vector<QWidget*> MarcosArea() const
    {
        const auto& x = Vista(*v);
        return {x.Frame_wps,         x.Frame_Exacta,      x.Frame_Trifecta,  x.Frame_Superfecta, x.Frame_Pick6,
                x.Frame_CobroBoleto, x.Frame_CuadreFinal, x.Frame_Retirado, x.Frame_Boletos};
    }

    // The work-area frames in sight, by name.
    QStringList MarcosVisibles() const
    {
        QStringList r;
        for (QWidget* m : MarcosArea())
            if (m->isVisible())
                r << m->objectName();
        return r;
    }

    // The groups outside the work area that show or hide as one piece.
    std::map<QString, std::vector<QWidget*>> Grupos() const
    {
        const auto& x = Vista(*v);
        std::map<QString, std::vector<QWidget*>> g;
        g["racetrack buttons"] = {x.Bton_Hipodromos.begin(), x.Bton_Hipodromos.end()};
        g["game buttons"] = {x.Bton_Juegos.begin(), x.Bton_Juegos.end()};
        g["right-hand buttons"] = {x.boton_cobrar, x.boton_cuadrefinal, x.Command1, x.Boton_Buscar, x.Btn_AnularBoletos, x.boton_salir};
        g["keypad"] = {x.Frame_bton_Numericos};
        for (QObject* o : x.Frame_bton_Numericos->children())
            if (auto* c = qobject_cast<QWidget*>(o))
                g["keypad"].push_back(c);
        g["horse list"] = {x.Frame_Caballos};
        for (QObject* o : x.Frame_Caballos->children())
            if (auto* c = qobject_cast<QWidget*>(o))
                g["horse list"].push_back(c);
        return g;
    }

    // The members of each group in sight.
    std::map<QString, std::set<QWidget*>> EnVistaPorGrupo() const
    {
        std::map<QString, std::set<QWidget*>> r;
        for (const auto& [nombre, miembros] : Grupos())
            for (QWidget* m : miembros)
                if (m && m->isVisible())
                    r[nombre].insert(m);
        return r;
    }

    // Where a control is seen in the window: its rectangle cut by every
    // container it lies in.
    QRect EnVentana(const QWidget* w) const
    {
        QRect r(w->mapTo(v, QPoint(0, 0)), w->size());
        for (const QWidget* p = w->parentWidget(); p && p != v; p = p->parentWidget())
            r = r.intersected(QRect(p->mapTo(v, QPoint(0, 0)), p->size()));
        return r;
    }

    // Faults of the window with `marco` in front: another work-area frame
    // in sight, a control in sight that meets the frame (covered in part or
    // whole), a group of `antes` (the sale's groups as they showed) shown in
    // part.
    QStringList Faltas(QWidget* marco, const std::map<QString, std::set<QWidget*>>& antes) const
    {
        QStringList f;
        const QStringList visibles = MarcosVisibles();
        if (visibles != QStringList{marco->objectName()})
            f << QStringLiteral("work-area frames in sight: %1").arg(visibles.join(QStringLiteral(", ")));
        const QRect zona = EnVentana(marco);
        const std::vector<QWidget*> area = MarcosArea();
        // A control in sight outside the frame; the containers of the work
        // area lie under every frame.
        auto cuenta = [&](const QWidget* w) {
            return w && !w->isWindow() && w->isVisible() && w != marco && !marco->isAncestorOf(w) && !w->isAncestorOf(marco) &&
                   std::none_of(area.begin(), area.end(), [w](QWidget* m) { return w->isAncestorOf(m); });
        };
        QStringList bajo;
        for (QWidget* w : v->findChildren<QWidget*>()) {
            if (!cuenta(w) || !EnVentana(w).intersects(zona))
                continue;
            // Only the outermost control that meets the frame is named.
            if (cuenta(w->parentWidget()) && EnVentana(w->parentWidget()).intersects(zona))
                continue;
            bajo << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
        }
        if (!bajo.isEmpty())
            f << QStringLiteral("in sight where the frame lies: %1").arg(bajo.join(QStringLiteral(", ")));
        const auto ahora = EnVistaPorGrupo();
        for (const auto& [nombre, vistos] : antes) {
            const auto it = ahora.find(nombre);
            const std::size_t quedan = it == ahora.end() ? 0 : it->second.size();
            if (quedan != 0 && quedan != vistos.size())
                f << QStringLiteral("%1 shown in part: %2 of %3").arg(nombre).arg(quedan).arg(vistos.size());
        }
        return f;
    }

    // The sale as a clerk sees it: the entry, the race's list, the minutes
    // to post, the controls in sight and the focus.
    struct Venta {
        QStringList campos, lista, enVista;
        QString caballo, minutos, foco;
        bool operator==(const Venta&) const = default;
    };
    Venta EstadoVenta() const
    {
        const auto& x = Vista(*v);
        Venta e;
        for (int i = 0; i < 5; ++i)
            e.campos << x.Text_datos_V1[i]->text();
        for (int r = 0; r < Form_Venta::NumCaballos; ++r)
            e.lista << x.Label_nu[r]->text() + QLatin1Char(' ') + x.Label_caballo_mostrar[r]->text();
        for (QWidget* w : v->findChildren<QWidget*>())
            if (!w->isWindow() && w->isVisible() && !w->objectName().isEmpty())
                e.enVista << w->objectName();
        e.enVista.sort();
        e.caballo = x.Label_caballo->text();
        e.minutos = x.Label_mp->text();
        QWidget* f = QApplication::focusWidget();
        e.foco = f ? f->objectName() : QString();
        return e;
    }
    static std::string Texto(const Venta& e)
    {
        return QStringLiteral("fields [%1] horse \"%2\" mtp %3 focus %4 list [%5] in sight [%6]")
            .arg(e.campos.join(QLatin1Char('|')), e.caballo, e.minutos, e.foco, e.lista.join(QLatin1Char('|')),
                 e.enVista.join(QLatin1Char(' ')))
            .toStdString();
    }

    // The horses of a race of LA RINCONADA on the business date as the
    // list shows them (number and name, or RETIRADO, at the row of the
    // number), and its post time.
    std::pair<QStringList, QTime> CarreraEnBase(int carrera) const
    {
        QStringList lista;
        for (int r = 0; r < Form_Venta::NumCaballos; ++r)
            lista << QStringLiteral(" ");
        QTime hora;
        auto rs = tdb->conn()->query(QStringLiteral("SELECT c.nu_caballo, c.caballo, c.retirado, c.hora FROM carreras c "
                                                    "JOIN configuracion f ON f.fecha = c.fecha "
                                                    "WHERE c.carrera = ? AND c.id_hipodromo = 1"),
                                     {carrera});
        for (; !rs->eof(); rs->moveNext()) {
            const int n = rs->field(QStringLiteral("nu_caballo")).toInt();
            lista[n - 1] = QString::number(n) + QLatin1Char(' ') +
                           (rs->field(QStringLiteral("retirado")).toInt() == 1 ? QStringLiteral("RETIRADO")
                                                                                 : rs->field(QStringLiteral("caballo")).toString());
            hora = rs->field(QStringLiteral("hora")).toTime();
        }
        return {lista, hora};
    }

    ScriptedDialogs d;
    Form_Venta* v = nullptr;
};

// Every frame of the work area, as a clerk calls it from the sale: alone in
// sight, in front, nothing outside it cut, and its "Salir" (or the game
// button WPS) brings the sale back as it was.
TEST_F(AreaTrabajoVentaTest, EachFrameShowsAloneWholeAndInFrontAndItsExitBringsTheSaleBack)
{
    const auto& x = Vista(*v);
    struct Caso {
        const char* nombre;
        std::function<void()> abrir;
        QWidget* marco;
        std::function<void()> salir;
    } casos[] = {
        {"Exacta", [&] { x.Bton_Juegos[0]->click(); }, x.Frame_Exacta, [&] { x.Btn_SalirExacta->click(); }},
        {"Trifecta", [&] { x.Bton_Juegos[1]->click(); }, x.Frame_Trifecta, [&] { x.Btn_SalirTrifecta->click(); }},
        {"Superfecta", [&] { x.Bton_Juegos[2]->click(); }, x.Frame_Superfecta, [&] { x.Btn_SalirSF->click(); }},
        {"Pick 3", [&] { x.Bton_Juegos[4]->click(); }, x.Frame_Pick6, [&] { x.Btn_SalirPS->click(); }},
        {"Exacta left by the game button WPS", [&] { x.Bton_Juegos[0]->click(); }, x.Frame_Exacta, [&] { x.Bton_Juegos[9]->click(); }},
        {"Cobrar (F8)", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8); }, x.Frame_CobroBoleto,
         [&] { x.Btn_SalirCobro->click(); }},
        {"Cobrar (button)", [&] { x.boton_cobrar->click(); }, x.Frame_CobroBoleto, [&] { x.Btn_SalirCobro->click(); }},
        {"Reporte Taquilla (F6)", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6); }, x.Frame_CuadreFinal,
         [&] { x.Btn_SalirCuadre->click(); }},
        {"Reporte (button)", [&] { x.boton_cuadrefinal->click(); }, x.Frame_CuadreFinal, [&] { x.Btn_SalirCuadre->click(); }},
        {"Retirados (F7)", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7); }, x.Frame_Retirado,
         [&] { x.Btn_SalirRetirado->click(); }},
        {"Boletos", [&] { x.Boton_Buscar->click(); }, x.Frame_Boletos, [&] { x.Btn_SalirBoletos->click(); }},
    };
    x.Text_datos_V1[0]->setFocus();
    QTest::qWait(10);
    const Venta venta = EstadoVenta();
    const auto grupos = EnVistaPorGrupo();
    ASSERT_EQ(MarcosVisibles(), QStringList{QStringLiteral("Frame_wps")});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.abrir();
        QTest::qWait(20);
        ASSERT_TRUE(c.marco->isVisible()) << d.summary().toStdString();
        const QStringList f = Faltas(c.marco, grupos);
        EXPECT_TRUE(f.isEmpty()) << "FAULT Form_Venta / " << c.nombre << ": " << f.join(QStringLiteral("; ")).toStdString();
        // A control of the frame takes the keys, none out of sight.
        QWidget* foco = QApplication::focusWidget();
        EXPECT_TRUE(foco && foco->isVisible()) << "focus on " << (foco ? foco->objectName().toStdString() : "nothing");
        c.salir();
        QTest::qWait(20);
        EXPECT_EQ(MarcosVisibles(), QStringList{QStringLiteral("Frame_wps")});
        const Venta despues = EstadoVenta();
        EXPECT_TRUE(despues == venta) << "before: " << Texto(venta) << "\nafter:  " << Texto(despues);
        x.Text_datos_V1[0]->setFocus();
        QTest::qWait(10);
    }
}

// The clerk in the middle of a sale calls the day summary (F6), then
// cashing (F8), then the ticket list ("Boletos"), and leaves them one by
// one ("Salir", Escape, "Salir"): each step shows one frame, whole, the
// frame put aside comes back with what was typed in it, and at the end the
// sale is exactly as it was, the focus where the clerk left it.
TEST_F(AreaTrabajoVentaTest, SummaryThenCashingThenTheListComeBackOneByOneAndTheSaleAsItWas)
{
    const auto& x = Vista(*v);
    // Race 1, horse 2, a WIN amount typed: the sale half done.
    QTest::keyClick(x.Text_datos_V1[0], Qt::Key_Return);
    QTest::keyClicks(x.Text_datos_V1[1], QStringLiteral("2"));
    QTest::keyClick(x.Text_datos_V1[1], Qt::Key_Return);
    QTest::keyClicks(x.Text_datos_V1[2], QStringLiteral("5"));
    QTest::qWait(20);
    ASSERT_TRUE(x.Text_datos_V1[2]->hasFocus()) << d.summary().toStdString();
    const Venta venta = EstadoVenta();
    const auto grupos = EnVistaPorGrupo();
    Captura(QStringLiteral("area-venta"));

    auto paso = [&](const char* nombre, const std::function<void()>& accion, QWidget* esperado) {
        SCOPED_TRACE(nombre);
        accion();
        QTest::qWait(30);
        Captura(QStringLiteral("area-") + QString::fromLatin1(nombre));
        if (esperado == x.Frame_wps) {
            EXPECT_EQ(MarcosVisibles(), QStringList{QStringLiteral("Frame_wps")});
            return;
        }
        ASSERT_TRUE(esperado->isVisible()) << "FAULT " << nombre << ": " << esperado->objectName().toStdString()
                                           << " not in sight; in sight: " << MarcosVisibles().join(QStringLiteral(", ")).toStdString();
        const QStringList f = Faltas(esperado, grupos);
        EXPECT_TRUE(f.isEmpty()) << "FAULT " << nombre << ": " << f.join(QStringLiteral("; ")).toStdString();
    };
    paso("F6", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6); }, x.Frame_CuadreFinal);
    paso("F8", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8); }, x.Frame_CobroBoleto);
    ASSERT_TRUE(x.Text_boletoCobro->hasFocus());
    QTest::keyClicks(x.Text_boletoCobro, QStringLiteral("1234"));
    paso("Boletos", [&] { QTest::mouseClick(x.Boton_Buscar, Qt::LeftButton); }, x.Frame_Boletos);
    paso("Salir1", [&] { QTest::mouseClick(x.Btn_SalirBoletos, Qt::LeftButton); }, x.Frame_CobroBoleto);
    EXPECT_EQ(x.Text_boletoCobro->text(), QStringLiteral("1234")) << "the cashing frame lost what was typed in it";
    EXPECT_TRUE(x.Text_boletoCobro->hasFocus());
    paso("Escape", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, x.Frame_CuadreFinal);
    paso("Salir2", [&] { QTest::mouseClick(x.Btn_SalirCuadre, Qt::LeftButton); }, x.Frame_wps);
    const Venta despues = EstadoVenta();
    EXPECT_TRUE(despues == venta) << "before: " << Texto(venta) << "\nafter:  " << Texto(despues);
    // Escape on the sale itself closes nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::qWait(10);
    EXPECT_EQ(MarcosVisibles(), QStringList{QStringLiteral("Frame_wps")});
    EXPECT_TRUE(v->isVisible());
}

// A frame over a game frame gives the game back as it was; choosing
// another game while a cash frame shows puts the cash frame aside.
TEST_F(AreaTrabajoVentaTest, AFrameOverAGameGivesTheGameBackAndAGameOverAFrameGivesTheFrameBack)
{
    const auto& x = Vista(*v);
    x.Bton_Juegos[1]->click();
    QTest::qWait(20);
    ASSERT_TRUE(x.Frame_Trifecta->isVisible()) << d.summary().toStdString();
    x.Check_CT1[1]->setChecked(true);
    const auto grupos = EnVistaPorGrupo();
    x.Boton_Buscar->click();
    QTest::qWait(20);
    const QStringList f = Faltas(x.Frame_Boletos, grupos);
    EXPECT_TRUE(f.isEmpty()) << f.join(QStringLiteral("; ")).toStdString();
    x.Btn_SalirBoletos->click();
    QTest::qWait(20);
    EXPECT_EQ(MarcosVisibles(), QStringList{QStringLiteral("Frame_Trifecta")});
    EXPECT_TRUE(x.Check_CT1[1]->isChecked());
    EXPECT_EQ(x.Label1[0]->text(), QStringLiteral("TRIFECTA"));

    x.boton_cobrar->click();
    QTest::qWait(20);
    x.Bton_Juegos[0]->click();
    QTest::qWait(20);
    EXPECT_EQ(MarcosVisibles(), QStringList{QStringLiteral("Frame_Exacta")});
    x.Btn_SalirExacta->click();
    QTest::qWait(20);
    EXPECT_EQ(MarcosVisibles(), QStringList{QStringLiteral("Frame_CobroBoleto")});
    x.Btn_SalirCobro->click();
    QTest::qWait(20);
    EXPECT_EQ(MarcosVisibles(), QStringList{QStringLiteral("Frame_wps")});
    EXPECT_EQ(x.Label1[0]->text(), QStringLiteral("VENTA DE GANADORES"));
}

// Every road by which the race number changes brings its horses and its
// minutes to post on screen, as the database holds them: a race typed
// after BackSpace took the clerk back from the horse field, a race button,
// "Nueva Jugada" (F2), a race typed after "Limpiar" emptied the field.
TEST_F(AreaTrabajoVentaTest, TheHorseListAndPostTimeFollowTheRaceNumberByEveryRoad)
{
    const auto& x = Vista(*v);
    QLineEdit* carrera = x.Text_datos_V1[0];
    QLineEdit* caballo = x.Text_datos_V1[1];
    struct Caso {
        const char* nombre;
        std::function<void()> accion;
        int carrera;  // 0: no race
    } casos[] = {
        {"Aceptar, then BackSpace in the empty horse field and 3 typed",
         [&] {
             x.Bton_Ok->click();
             ASSERT_TRUE(caballo->hasFocus());
             QTest::keyClick(caballo, Qt::Key_Backspace);
             ASSERT_TRUE(carrera->hasFocus());
             QTest::keyClicks(carrera, QStringLiteral("3"));
         },
         3},
        {"a click in the horse field, then BackSpace and 5 typed",
         [&] {
             QTest::mouseClick(caballo, Qt::LeftButton);
             QTest::keyClick(caballo, Qt::Key_Backspace);
             QTest::keyClicks(carrera, QStringLiteral("5"));
         },
         5},
        {"the race button 2 with the horse field chosen",
         [&] {
             QTest::mouseClick(caballo, Qt::LeftButton);
             QTest::mouseClick(x.Label_numero[1], Qt::LeftButton);
         },
         2},
        {"Nueva Jugada (F2) with the horse field chosen",
         [&] {
             QTest::mouseClick(caballo, Qt::LeftButton);
             QTest::keyClick(caballo, Qt::Key_F2);
         },
         1},
        {"race 4 typed after Limpiar emptied the field",
         [&] {
             x.Command1->click();
             ASSERT_EQ(carrera->text(), QString());
             QTest::mouseClick(caballo, Qt::LeftButton);
             QTest::keyClick(caballo, Qt::Key_Backspace);
             QTest::keyClicks(carrera, QStringLiteral("4"));
         },
         4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.accion();
        QTest::qWait(10);
        ASSERT_EQ(carrera->text(), c.carrera ? QString::number(c.carrera) : QString()) << d.summary().toStdString();
        const auto [lista, hora] = CarreraEnBase(c.carrera);
        QStringList vista;
        for (int r = 0; r < Form_Venta::NumCaballos; ++r)
            vista << x.Label_nu[r]->text() + QLatin1Char(' ') + x.Label_caballo_mostrar[r]->text();
        EXPECT_EQ(vista, lista) << "FAULT the list shows another race than " << c.carrera;
        const QString minutos =
            c.carrera ? QString::number(MinutosParaPartida(v->ConfiguracionActual().hora, hora)) : QString();
        EXPECT_EQ(x.Label_mp->text(), minutos) << "FAULT the minutes to post are not race " << c.carrera << "'s";
        EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
        d.clear();
    }
}

// The function keys of the sales window work from every state. Each
// sequence of frame changes (every opening of the work area: the seven
// game frames of the demo, cashing, the day summary, the scratched horses
// and the sales list; each followed by Escape, by the game button "WPS" and
// by another game, and the clerk's own road: Pick 3, Exacta, Escape, WPS)
// leaves the focus on a control of the frame in front, and the game button
// of the game on screen highlighted. Then each of F2, F3, F4, F6, F7 and
// F8, sent where a key goes (the control with the focus, or the main
// window when none has it), does what its menu item does.
TEST_F(AreaTrabajoVentaTest, TheFunctionKeysWorkAfterEveryChangeOfFrame)
{
    const auto& x = Vista(*v);
    auto* sub = qobject_cast<QMdiSubWindow*>(v->parentWidget());
    ASSERT_NE(sub, nullptr);
    const auto tecla = [&](Qt::Key k) {
        QWidget* r = QApplication::focusWidget();
        QTest::keyClick(r ? r : v->window(), k);
        QTest::qWait(5);
    };
    std::vector<std::pair<std::string, std::function<void()>>> aperturas;
    for (int i : {0, 1, 2, 3, 4, 5, 6})
        aperturas.emplace_back(x.Bton_Juegos[i]->text().toStdString(), [&x, i] { x.Bton_Juegos[i]->click(); });
    aperturas.emplace_back("F8", [&] { tecla(Qt::Key_F8); });
    aperturas.emplace_back("F6", [&] { tecla(Qt::Key_F6); });
    aperturas.emplace_back("F7", [&] { tecla(Qt::Key_F7); });
    aperturas.emplace_back("Boletos", [&] { x.Boton_Buscar->click(); });
    ASSERT_EQ(aperturas.size(), 11u);
    const std::vector<std::pair<std::string, std::function<void()>>> despues{
        {"Escape", [&] { tecla(Qt::Key_Escape); }},
        {"WPS", [&] { x.Bton_Juegos[9]->click(); }},
        {"another game", [&] { x.Bton_Juegos[x.Frame_Exacta->isVisible() ? 1 : 0]->click(); }},
    };
    std::vector<std::pair<std::string, std::function<void()>>> secuencias;
    for (const auto& [a, abrir] : aperturas)
        for (const auto& [n, luego] : despues)
            secuencias.emplace_back(a + ", " + n, [abrir, luego] {
                abrir();
                QTest::qWait(5);
                luego();
            });
    secuencias.emplace_back("Pick 3, Exacta, Escape, WPS", [&] {
        x.Bton_Juegos[4]->click();
        x.Bton_Juegos[0]->click();
        tecla(Qt::Key_Escape);
        x.Bton_Juegos[9]->click();
    });

    const std::vector<QWidget*> marcos = MarcosArea();
    const auto delante = [&]() -> QWidget* {
        QWidget* f = nullptr;
        for (QWidget* m : marcos)
            if (m->isVisible())
                f = f ? nullptr : m;  // more than one in sight: none
        return f;
    };
    const std::map<QWidget*, int> botonDe{{x.Frame_wps, 9},       {x.Frame_Exacta, 0},    {x.Frame_Trifecta, 1},
                                          {x.Frame_Superfecta, 2}, {x.Frame_Pick6, -1}};
    // Back to the sale as the clerk left it, between two runs.
    const auto aLaVenta = [&] {
        if (QWidget* e = menu->VentanaAbierta(QStringLiteral("Form_BoletosEliminados"))) {
            if (auto* s = qobject_cast<QMdiSubWindow*>(e->parentWidget()))
                s->close();
            else
                e->close();
        }
        QApplication::processEvents();
        menu->Areas->setActiveSubWindow(sub);
        QApplication::setActiveWindow(v->window());
        x.Bton_Juegos[9]->click();
        x.Text_datos_V1[0]->setFocus();
        QTest::qWait(5);
        d.clear();
    };

    struct Tecla {
        Qt::Key k;
        const char* nombre;
        std::function<std::string()> fallo;  // empty: it did its work
    } teclas[] = {
        {Qt::Key_F2, "F2", [&]() -> std::string {
             if (delante() != x.Frame_wps || QApplication::focusWidget() != x.Text_datos_V1[1])
                 return "no new play on the sale";
             return {};
         }},
        {Qt::Key_F3, "F3", [&]() -> std::string { return d.inputs().empty() ? "no cancel asked for a code" : ""; }},
        {Qt::Key_F4, "F4", [&]() -> std::string {
             return menu->VentanaAbierta(QStringLiteral("Form_BoletosEliminados")) || !d.messages().empty()
                        ? ""
                        : "no deleted tickets window";
         }},
        {Qt::Key_F6, "F6", [&]() -> std::string { return delante() == x.Frame_CuadreFinal ? "" : "no day summary in front"; }},
        {Qt::Key_F7, "F7", [&]() -> std::string { return delante() == x.Frame_Retirado ? "" : "no scratched horses in front"; }},
        {Qt::Key_F8, "F8", [&]() -> std::string { return delante() == x.Frame_CobroBoleto ? "" : "no cashing in front"; }},
    };

    int corridas = 0;
    for (const auto& [nombre, secuencia] : secuencias) {
        SCOPED_TRACE(nombre);
        for (const Tecla& t : teclas) {
            aLaVenta();
            secuencia();
            QTest::qWait(10);
            QWidget* f = delante();
            ASSERT_NE(f, nullptr) << "work-area frames in sight: " << MarcosVisibles().join(QStringLiteral(", ")).toStdString()
                                  << "; " << d.summary().toStdString();
            QWidget* foco = QApplication::focusWidget();
            EXPECT_TRUE(foco && foco->isVisible() && foco->isEnabled() && foco->focusPolicy() != Qt::NoFocus &&
                        (foco == f || f->isAncestorOf(foco)))
                << "after " << nombre << " the focus is on " << (foco ? foco->objectName().toStdString() : "nothing")
                << ", not on a field of " << f->objectName().toStdString();
            if (const auto b = botonDe.find(f); b != botonDe.end() && b->second >= 0) {
                for (int i = 0; i < 10; ++i)
                    EXPECT_EQ(x.Bton_Juegos[i]->palette().color(QPalette::Window) == ui::colorBgr(0x0000FFFF), i == b->second)
                        << "game button " << i << " with " << f->objectName().toStdString() << " in front";
            }
            d.clear();
            tecla(t.k);
            QTest::qWait(10);
            const std::string fallo = t.fallo();
            EXPECT_TRUE(fallo.empty()) << t.nombre << " after " << nombre << ": " << fallo << "; focus "
                                       << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                       : "nothing")
                                       << "; " << d.summary().toStdString();
            ++corridas;
        }
    }
    EXPECT_EQ(corridas, 34 * 6);

    // No control has the focus at all (the state the clerk met): each key
    // goes to the main window, still does its work, and the focus comes
    // back to the frame in front.
    for (const Tecla& t : teclas) {
        SCOPED_TRACE(std::string("no focus, ") + t.nombre);
        aLaVenta();
        QApplication::focusWidget()->clearFocus();
        ASSERT_EQ(QApplication::focusWidget(), nullptr);
        tecla(t.k);
        QTest::qWait(10);
        const std::string fallo = t.fallo();
        EXPECT_TRUE(fallo.empty()) << t.nombre << " with no focus: " << fallo << "; " << d.summary().toStdString();
        if (t.k != Qt::Key_F4 && t.k != Qt::Key_F3)
            EXPECT_NE(QApplication::focusWidget(), nullptr) << t.nombre << ": the focus did not come back";
    }
    aLaVenta();

    // Each frame of the work area whole and alone at 1366x768 and at
    // 1024x768 (pictures with VENTANAS_GRAB).
    for (const QSize tamano : {QSize(1366, 768), QSize(1024, 768)}) {
        menu->resize(tamano);
        QTest::qWait(30);
        aLaVenta();
        const auto grupos = EnVistaPorGrupo();
        const QString sufijo = QStringLiteral("-%1").arg(tamano.width());
        Captura(QStringLiteral("foco-venta") + sufijo);
        for (const auto& [nombre, abrir] : aperturas) {
            SCOPED_TRACE(nombre + " at " + std::to_string(tamano.width()));
            aLaVenta();
            abrir();
            QTest::qWait(20);
            QWidget* f = delante();
            ASSERT_NE(f, nullptr);
            const QStringList faltas = Faltas(f, grupos);
            EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QStringLiteral("; ")).toStdString();
            Captura(QStringLiteral("foco-") + QString::fromStdString(nombre).replace(QLatin1Char(' '), QLatin1Char('-')) +
                    sufijo);
        }
    }
    menu->resize(1366, 768);
    aLaVenta();
}

}  // namespace
