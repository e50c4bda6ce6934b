// The administration window's boxes on the demo at 1366x768: the results
// panel, the message panel and the picks panel show over the page (or the
// panel) they lie on, which stays whole and as it was beneath them and
// takes no input until they close; after a race is processed the sale
// indicators show what the database holds.
#include "Estacion.h"

#include "app/Ventanas.h"
#include "core/BDLocal.h"
#include "core/MenuPrincipal.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "picks_results/PanelPicks.h"
#include "platform/ui/ModalBox.h"
#include "platform/ui/RefreshedList.h"
#include "racecontrol/Form_Admin_Win.h"
#include "results/MarcoResultados.h"
#include "ticketsearch/BusquedaBoletos.h"
#include "cashier/BoletosAdmin.h"
#include "support/CajaModal.h"
#include "support/Colors.h"
#include "support/Controles.h"
#include "support/MousePick.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRegion>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using testing_support::ScriptedDialogs;
using testing_support::TestDatabase;

namespace {

const QString kRinconada = QStringLiteral("LA RINCONADA");

class CajasAdminTest : public estacion::PruebaEstacion {
protected:
    static void SetUpTestSuite() { AbrirBase(QStringLiteral("app_cajas")); }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Ingresar(QStringLiteral("admin"), estacion::Instalacion(*tdb, dir.path())));
        ScriptedDialogs ingreso;

        // The administration window with LA RINCONADA's race 1 in its panel.
        menu->Elegir(QStringLiteral("cg_menu"));
        w = qobject_cast<Form_Admin_Win*>(menu->VentanaAbierta(QStringLiteral("Form_Admin_Win")));
        ASSERT_NE(w, nullptr) << ingreso.summary().toStdString();
        testing_support::control<QTimer>(*w, QStringLiteral("Timer1"))->stop();
        QApplication::setActiveWindow(menu.get());
        w->Combo_HipodromoP_GotFocus();
        auto* hipodromos = testing_support::control<QComboBox>(*w, QStringLiteral("Combo_HipodromoP"));
        hipodromos->setCurrentIndex(hipodromos->findText(kRinconada));
        w->Combo_HipodromoP_Click();
        testing_support::control<QComboBox>(*w, QStringLiteral("Combo_Carreras"))->setEditText(QStringLiteral("1"));
        QTest::qWait(30);
        ASSERT_TRUE(ingreso.messages().empty()) << ingreso.summary().toStdString();
    }

    template <class T>
    T* Hijo(const QString& nombre)
    {
        return testing_support::control<T>(*w, nombre);
    }

    Form_Admin_Win* w = nullptr;
};

// A control of a board in sight beside a box, a button when there is one,
// and a point of it beside the box (its coordinates), by which a test
// clicks the board.
std::pair<QWidget*, QPoint> ControlAlLado(QWidget* tablero, QWidget* caja)
{
    const QRect sitio(caja->mapTo(tablero, QPoint(0, 0)), caja->size());
    std::pair<QWidget*, QPoint> elegido{nullptr, {}};
    for (QWidget* c : tablero->findChildren<QWidget*>()) {
        if (!c->isVisible() || c == caja || caja->isAncestorOf(c) || !c->findChildren<QWidget*>().isEmpty())
            continue;
        const QRect r(c->mapTo(tablero, QPoint(0, 0)), c->size());
        QRect mayor;
        for (const QRect& parte : QRegion(r.intersected(tablero->rect())) - QRegion(sitio))
            if (parte.width() * parte.height() > mayor.width() * mayor.height())
                mayor = parte;
        if (mayor.width() < 6 || mayor.height() < 6)
            continue;
        const QPoint punto = mayor.center() - r.topLeft();
        if (qobject_cast<QAbstractButton*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QLineEdit*>(c))
            return {c, punto};
        if (!elegido.first)
            elegido = {c, punto};
    }
    return elegido;
}

// Counts the mouse presses a control receives.
class Pulsaciones : public QObject {
public:
    int cuenta = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress)
            ++cuenta;
        return false;
    }
};

// Each box over its board, as a user opens it: the board before and while
// it shows (every control in sight stays, no pixel beside the box
// changes), a click on the board's buttons does nothing and no control of
// the board is in use; once it closes, the board is in use again.
TEST_F(CajasAdminTest, EachBoxLeavesItsBoardWholeAndStillAndTakesItsInput)
{
    struct Caso {
        const char* caja;
        const char* tablero;
        std::function<void()> antes;  // what the user opened first
        std::function<void()> abrir;
        std::function<void()> cerrar;
        std::function<void()> despues;
    };
    auto premiar = [this] { Hijo<QPushButton>(QStringLiteral("Bton_Procesar"))->click(); };
    auto salirProcesar = [this] { Hijo<QPushButton>(QStringLiteral("Btn_SalirProcesar"))->click(); };
    const Caso casos[] = {
        {"Frame_Procesar", "Frame_CAB", {}, premiar, salirProcesar, {}},
        {"Frame_Mensaje", "Frame_CAB", {}, [this] { w->Image4_Click(); }, [this] { w->Image5_Click(); }, {}},
        {"Frame_Picks2", "Frame_Procesar", premiar, [this] { Hijo<QPushButton>(QStringLiteral("Btn_Picks2"))->click(); },
         [this] { Hijo<QPushButton>(QStringLiteral("Btn_SalirFramePIcks"))->click(); }, salirProcesar},
    };
    ScriptedDialogs d;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caja);
        if (c.antes)
            c.antes();
        QTest::qWait(30);
        QWidget* caja = Hijo<QWidget>(QString::fromLatin1(c.caja));
        QWidget* tablero = Hijo<QWidget>(QString::fromLatin1(c.tablero));
        ASSERT_TRUE(caja && tablero);
        ASSERT_TRUE(tablero->isVisible());
        ASSERT_FALSE(caja->isVisible());
        const testing_support::FotoTablero antes = testing_support::fotoTablero(tablero, caja);
        QWidget* enfocado = QApplication::focusWidget();

        c.abrir();
        QTest::qWait(30);
        ASSERT_TRUE(caja->isVisible()) << d.summary().toStdString();
        Captura(QStringLiteral("caja-") + QString::fromLatin1(c.caja));
        const QStringList faltas = testing_support::faltasTablero(antes, tablero, caja, enfocado);
        EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
        // Not a control of the board is in use meanwhile.
        QStringList enUso;
        for (QWidget* x : tablero->findChildren<QWidget*>())
            if (x->isVisible() && x != caja && !caja->isAncestorOf(x) && !ui::blockedByModalBox(x))
                enUso << x->objectName();
        EXPECT_TRUE(enUso.isEmpty()) << "in use beside the box: " << enUso.join(QStringLiteral(", ")).toStdString();
        const auto [control, punto] = ControlAlLado(tablero, caja);
        ASSERT_NE(control, nullptr) << "no control of the board beside the box";
        Pulsaciones pulsaciones;
        control->installEventFilter(&pulsaciones);
        QTest::mouseClick(control, Qt::LeftButton, {}, punto);
        control->removeEventFilter(&pulsaciones);
        EXPECT_EQ(pulsaciones.cuenta, 0) << control->objectName().toStdString() << " of the board took a click";
        EXPECT_TRUE(caja->isVisible());

        c.cerrar();
        QTest::qWait(30);
        EXPECT_FALSE(caja->isVisible());
        EXPECT_FALSE(ui::blockedByModalBox(control)) << "the board is in use again";
        EXPECT_EQ(testing_support::fotoTablero(tablero, caja).enVista, antes.enVista);
        if (c.despues)
            c.despues();
        QTest::qWait(10);
    }
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();

    // The picks panel's view and a result frame, for the pictures.
    Hijo<QPushButton>(QStringLiteral("Bton_Procesar"))->click();
    Hijo<QPushButton>(QStringLiteral("Btn_Picks2"))->click();
    PanelPicks* p = PanelPicks::De(*w);
    ASSERT_NE(p, nullptr);
    p->Combo_Juego2->setEditText(QStringLiteral("PICK3"));
    p->Btn_ConfPicks->click();
    QTest::qWait(30);
    EXPECT_TRUE(p->Frame_PC->isVisible()) << d.summary().toStdString();
    Captura(QStringLiteral("caja-Frame_PC"));
    p->Btn_PremiarPks->click();
    QTest::qWait(30);
    EXPECT_TRUE(p->Marco(3).marco->isVisible()) << d.summary().toStdString();
    Captura(QStringLiteral("caja-FrameP3"));
    p->Btn_SalirFramePIcks->click();
    Hijo<QPushButton>(QStringLiteral("Btn_SalirProcesar"))->click();
}

// The race's sale flags as the database holds them (first row of the race,
// as the panel reads them): Directa, Subasta, Pick2 .. Pick6.
std::vector<bool> BanderasCarrera(const db::ConnectionPtr& c, int carrera)
{
    const db::RecordsetPtr rs = c->query(
        QStringLiteral("SELECT r.venta, r.venta_rm, r.ventap2, r.ventap3, r.ventap4, r.ventap5, r.ventap6 "
                       "FROM carreras r JOIN hipodromos h ON h.id_hipodromo = r.id_hipodromo "
                       "JOIN configuracion c ON c.fecha = r.fecha WHERE h.hipodromo = ? AND r.carrera = ? "
                       "ORDER BY r.id_carrera LIMIT 1"),
        {kRinconada, carrera});
    std::vector<bool> r;
    for (int i = 0; i < 7 && !rs->eof(); ++i)
        r.push_back(rs->at(0, i).toInt() != 0);
    return r;
}

// "Procesar Div." on LA RINCONADA's race 1, open for sale: once the
// processing says the sale closed, every sale indicator of the panel shows
// what the database holds (Directa and Subasta closed), without the race
// being chosen again.
TEST_F(CajasAdminTest, TheSaleIndicatorsShowTheDatabaseAfterAProcessing)
{
    const std::vector<bool> antes = BanderasCarrera(tdb->conn(), 1);
    ASSERT_EQ(antes.size(), 7u);
    ASSERT_TRUE(antes[0]) << "the demo's race 1 is open for sale";
    auto indicador = [this](int i) { return testing_support::backColorText(Hijo<QFrame>(QStringLiteral("Frame_Abrir(%1)").arg(i))); };
    auto color = [](bool abierta) { return testing_support::bgrText(abierta ? ColorAdmin::Abierta : ColorAdmin::Cerrada); };
    for (int i = 0; i < 7; ++i)
        ASSERT_EQ(indicador(i), color(antes[size_t(i)])) << "indicator " << i << " before";

    QStringList caballos;
    const db::RecordsetPtr rs = tdb->conn()->query(
        QStringLiteral("SELECT r.nu_caballo FROM carreras r JOIN hipodromos h ON h.id_hipodromo = r.id_hipodromo "
                       "JOIN configuracion c ON c.fecha = r.fecha WHERE h.hipodromo = ? AND r.carrera = 1 "
                       "AND r.retirado = 0 ORDER BY r.nu_caballo LIMIT 3"),
        {kRinconada});
    for (; !rs->eof(); rs->moveNext())
        caballos << rs->field(QStringLiteral("nu_caballo")).toString();
    ASSERT_EQ(caballos.size(), 3);

    ScriptedDialogs d;
    Hijo<QPushButton>(QStringLiteral("Bton_Procesar"))->click();
    MarcoResultados* r = MarcoResultados::De(*w);
    ASSERT_NE(r, nullptr);
    const std::pair<int, QString> casillas[] = {
        {0, QStringLiteral("1")},    {1, caballos[0]},           {2, QStringLiteral("8,40")}, {3, QStringLiteral("5,00")},
        {4, QStringLiteral("3,20")}, {5, caballos[1]},           {6, QStringLiteral("4,60")}, {7, QStringLiteral("3,00")},
        {8, caballos[2]},            {9, QStringLiteral("2,80")}};
    for (const auto& [i, texto] : casillas)
        r->Text_Datos[size_t(i)]->setText(texto);
    r->Boton_procesar->click();
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, TextosResultados::Procesada);
    // The confirmation answered, the window waits for the user again.
    QTest::qWait(30);

    const std::vector<bool> despues = BanderasCarrera(tdb->conn(), 1);
    ASSERT_EQ(despues.size(), 7u);
    EXPECT_FALSE(despues[0]) << "the processing closes the race's sale";
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(indicador(i), color(despues[size_t(i)])) << "indicator " << i << " after";
    Captura(QStringLiteral("indicadores-procesada"));
}

// The ticket search's boxes on the tab B0LETOS picked with the mouse, five
// horses and every other box of the bar, also while the window's live-sales
// timer refreshes and while each box's list is read again: the pick stays
// in the box, also once "Buscar" is clicked, and the search reads it.
TEST_F(CajasAdminTest, TheSearchBoxesKeepAMousePickAlsoWhileATimerRefreshes)
{
    ScriptedDialogs d;
    testing_support::control<QTabWidget>(*w, QStringLiteral("SSTab1"))
        ->setCurrentWidget(w->contexto().pagina(PaginaAdmin::Boletos));
    QTest::qWait(30);
    BusquedaBoletos* s = BusquedaBoletos::De(*w);
    BoletosAdmin* b = BoletosAdmin::De(*w);
    ASSERT_TRUE(s && b);
    auto* timer = testing_support::control<QTimer>(*w, QStringLiteral("Timer1"));
    // The live-sales refresh runs while the list is open, and the box's own
    // list is read again as its focus handler does.
    const auto refresco = [&](QComboBox* c) {
        return [&, c] {
            timer->start(0);
            QTest::qWait(30);
            timer->stop();
            ui::refreshList(c);
        };
    };
    struct Caso {
        QComboBox* caja;
        QStringList textos;
    };
    const Caso casos[] = {
        {s->Combo9, {QStringLiteral("03"), QStringLiteral("07"), QStringLiteral("12"), QStringLiteral("15"),
                     QStringLiteral("17"), QStringLiteral("TODOS")}},
        {s->Combo7, {QStringLiteral("PAGADOS"), QStringLiteral("PEGADOS")}},
        {s->Combo_Juegos, {QStringLiteral("WPS"), QStringLiteral("TODOS")}},
        {b->Combo6, {QStringLiteral("02"), QStringLiteral("TODAS")}},
    };
    QStringList perdidas;
    for (const Caso& c : casos) {
        for (const QString& t : c.textos) {
            for (const bool conRefresco : {false, true}) {
                s->BtonImprimirBoletos->setFocus();
                QTest::qWait(10);
                const QString visto = testing_support::pickWithWheel(c.caja, t, conRefresco ? refresco(c.caja) : std::function<void()>());
                QTest::mouseClick(s->BtonBuscarBOletos, Qt::LeftButton);
                QTest::qWait(10);
                if (visto != t || c.caja->currentText() != t)
                    perdidas << QStringLiteral("%1: picked \"%2\"%3, the box showed \"%4\" and after Buscar \"%5\"")
                                    .arg(c.caja->objectName(), t, conRefresco ? QStringLiteral(" during a refresh") : QString(),
                                         visto, c.caja->currentText());
            }
        }
    }
    EXPECT_TRUE(perdidas.isEmpty()) << perdidas.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
