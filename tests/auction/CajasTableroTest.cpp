// The boxes shown over the auction board and over the administration's
// auction page: "Abrir Carrera", "REPORTE POR CARRERA", "REPORTE DIARIO" and
// the auction monitor. Each opens at its own size in front of what it
// covers; what lies behind stays whole and still (the same picture, nothing
// hidden) and takes no click while the box is open; closing the box gives
// it back.
#include "TableroComun.h"

#include "MonitorComun.h"
#include "auction/MarcoMonitorRemate.h"
#include "auction/RegistroSubasta.h"
#include "platform/ui/Twips.h"
#include "racecontrol/Form_Admin_Win.h"
#include "racecontrol/Pulsable.h"
#include "support/Controles.h"

#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace remates_prueba;

namespace {

// The controls of `fondo` a user sees (shown, not hidden by any container
// between), in creation order, each by its name (or kind) and place; the
// box `salvo` (a frame of `fondo` shown over it) and its controls left out.
QStringList Visibles(QWidget* fondo, const QWidget* salvo = nullptr)
{
    QStringList v;
    for (QWidget* c : fondo->findChildren<QWidget*>())
        if (!c->isWindow() && c->isVisibleTo(fondo) && c->window() == fondo->window() && c != salvo &&
            !(salvo && salvo->isAncestorOf(c))) {
            const QPoint p = c->mapTo(fondo, QPoint(0, 0));
            v << QStringLiteral("%1@%2,%3")
                     .arg(c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className()) : c->objectName())
                     .arg(p.x())
                     .arg(p.y());
        }
    return v;
}

// How many pixels two pictures of one size differ in, out of `salvo` (the
// place of the box that shows over the picture's board).
int Distintos(const QImage& a, const QImage& b, const QRect& salvo = QRect())
{
    if (a.size() != b.size())
        return a.width() * a.height() + 1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += !salvo.contains(x, y) && a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// The place of a box over its board, in the board's coordinates.
QRect Sitio(const QWidget* caja, const QWidget* tablero)
{
    return QRect(caja->mapTo(tablero, QPoint(0, 0)), caja->size());
}

// A click of the mouse at the middle of a control, delivered to its window
// as the windowing system delivers one (so a modal box can refuse it).
void ClicReal(QWidget* control)
{
    QWidget* ventana = control->window();
    QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, {},
                      control->mapTo(ventana, control->rect().center()));
    QApplication::processEvents();
}

// With TABLERO_FOTOS=<folder>: the window with its open box drawn where the
// screen shows it, saved as <folder>/<nombre>.png.
void Foto(QWidget* ventana, QWidget* caja, const QString& nombre)
{
    const QString carpeta = qEnvironmentVariable("TABLERO_FOTOS");
    if (carpeta.isEmpty())
        return;
    QDir().mkpath(carpeta);
    QImage foto = ventana->grab().toImage();
    if (caja && caja->isVisible() && caja->isWindow()) {
        QPainter p(&foto);
        p.drawImage(ventana->mapFromGlobal(caja->mapToGlobal(QPoint(0, 0))), caja->grab().toImage());
    }
    foto.save(carpeta + QLatin1Char('/') + nombre + QStringLiteral(".png"));
}

// ------------------------------------------------------------ the board

class CajasTableroTest : public TableroFixture {
protected:
    void AbrirDemo()
    {
        Vista(*w).Combo_Hipodromo->setEditText(QStringLiteral("LA RINCONADA"));
        Vista(*w).Combo_C_hip->setEditText(QStringLiteral("3"));
        w->Bton_AbriC_Click();
        Vista(*w).Timer2->stop();
        ASSERT_FALSE(Vista(*w).Label_caballos[0]->text().isEmpty()) << d.summary().toStdString();
    }
    void SetUp() override
    {
        TableroFixture::SetUp();
        // The board at 1366x768 (the offscreen screen is smaller).
        w->setWindowState(Qt::WindowNoState);
        w->resize(1366, 768);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        // The demo's open auction, LA RINCONADA's race 3 (horse 4
        // scratched), with bids and buyers on show.
        AbrirDemo();
        exec(QStringLiteral("update carreras_remate set tabla1 = 100 * nu_caballo, mesa1 = concat('mesa ', nu_caballo), "
                            "tabla2 = 50 * nu_caballo, mesa2 = 'casa', pote = 250 where retirado = 0"));
        AbrirDemo();
        // No field has the focus: its blinking cursor is no part of the
        // board's picture.
        w->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
};

TEST_F(CajasTableroTest, EachBoxOpensInFrontOfAWholeStillBoardThatTakesNoClickUntilItCloses)
{
    const struct {
        const char* caja;
        std::function<void()> abrir;
        QFrame* marco;
        int ancho, alto;  // twips
        const char* titulo;
        std::function<void()> cerrar;
    } casos[] = {
        {"Abrir Carrera", [&] { w->ac_menu_Click(); }, Vista(*w).Frame_OpenRace, 6375, 3015, "Abrir Carrera",
         [&] { w->Image4_Click(); }},
        {"Abrir Carrera from its picture", [&] { w->Image1_Click(); }, Vista(*w).Frame_OpenRace, 6375, 3015, "Abrir Carrera",
         [&] { w->Image4_Click(); }},
        {"Reporte de la Carrera", [&] { w->reporte_menu_Click(); }, Vista(*w).Frame_ReporteCarrera, 6735, 3135,
         "REPORTE POR CARRERA", [&] { w->Image7_Click(); }},
        {"Reporte del Dia", [&] { w->rpt_dia_Click(); }, Vista(*w).Frame_Diario, 6615, 2415, "REPORTE DIARIO",
         [&] { w->Image3_Click(); }},
    };
    QWidget* tablero = Vista(*w).Frame_principal;
    QLineEdit* celda = Vista(*w).Text_Mesa1[0];  // clear of every box
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caja);
        const QImage antes = tablero->grab().toImage();
        const QStringList visibles = Visibles(tablero);
        c.abrir();
        QApplication::processEvents();
        ASSERT_TRUE(c.marco->isVisible());
        Foto(w.get(), c.marco, QStringLiteral("caja-") + c.marco->objectName());

        // The box: its size, its title, in front of the board and within it.
        EXPECT_EQ(c.marco->size(), QSize(ui::twipsToPixels(c.ancho), ui::twipsToPixels(c.alto)));
        bool titulo = false;
        for (QLabel* l : c.marco->findChildren<QLabel*>())
            titulo = titulo || (l->text() == QLatin1String(c.titulo) && l->isVisible());
        EXPECT_TRUE(titulo) << "the box shows its title " << c.titulo;
        const QRect caja(c.marco->mapToGlobal(QPoint(0, 0)), c.marco->size());
        const QRect fondo(tablero->mapToGlobal(QPoint(0, 0)), tablero->size());
        EXPECT_TRUE(fondo.contains(caja));

        // The box in front of the board at its place.
        const QPoint centro = c.marco->mapTo(tablero, c.marco->rect().center());
        QWidget* arriba = tablero->childAt(centro);
        EXPECT_TRUE(arriba == c.marco || c.marco->isAncestorOf(arriba)) << "the box is not in front";
        // The board behind: the same picture beside the box, the same
        // controls in sight.
        EXPECT_EQ(Distintos(tablero->grab().toImage(), antes, Sitio(c.marco, tablero)), 0)
            << "the board's picture changed";
        EXPECT_EQ(Visibles(tablero, c.marco).join(QLatin1Char(' ')).toStdString(),
                  visibles.join(QLatin1Char(' ')).toStdString())
            << "a control of the board hid";

        // The board takes no click meanwhile.
        ClicReal(celda);
        EXPECT_NE(QApplication::focusWidget(), celda) << "a click reached the board under the box";
        EXPECT_NE(w->focusWidget(), celda);
        // Nor the window's menu keys: F3 ("Abrir Carrera") opens no other box.
        QTest::keyClick(c.marco, Qt::Key_F3);
        QApplication::processEvents();
        EXPECT_TRUE(c.marco == Vista(*w).Frame_OpenRace || !Vista(*w).Frame_OpenRace->isVisible())
            << "a menu key of the window acted under the box";

        // Closed, the board is whole and takes the click again.
        c.cerrar();
        QApplication::processEvents();
        EXPECT_FALSE(c.marco->isVisible());
        EXPECT_EQ(Visibles(tablero).join(QLatin1Char(' ')).toStdString(), visibles.join(QLatin1Char(' ')).toStdString());
        ClicReal(celda);
        EXPECT_EQ(w->focusWidget(), celda) << "the board takes a click again once the box is closed";
        w->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

TEST_F(CajasTableroTest, EscapeClosesABoxAndARaceOpenedFromItClosesIt)
{
    w->ac_menu_Click();
    QApplication::processEvents();
    ASSERT_TRUE(Vista(*w).Frame_OpenRace->isVisible());
    QTest::keyClick(Vista(*w).Frame_OpenRace, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(Vista(*w).Frame_OpenRace->isVisible());

    // A race opened from the box closes it and shows on the board.
    Carrera(conn(), 2, {1, 2, 3});
    w->ac_menu_Click();
    Vista(*w).Combo_Hipodromo->setEditText(kNombreHipodromo);
    Vista(*w).Combo_C_hip->setEditText(QStringLiteral("2"));
    Vista(*w).Bton_AbriC->click();
    Vista(*w).Timer2->stop();
    QApplication::processEvents();
    EXPECT_FALSE(Vista(*w).Frame_OpenRace->isVisible());
    EXPECT_EQ(Vista(*w).Label_caballos[2]->text(), QStringLiteral("CABALLO 3"));
    Foto(w.get(), nullptr, QStringLiteral("tablero"));
    ClicReal(Vista(*w).Text_Tabla1[1]);
    EXPECT_EQ(w->focusWidget(), Vista(*w).Text_Tabla1[1]);
}

// A refresh that shows a row's mark (a horse scratched meanwhile) while a
// box is open leaves the box in front, whole.
TEST_F(CajasTableroTest, AMarkARefreshShowsStaysBehindAnOpenBox)
{
    const QString caballo6 = QStringLiteral(
        "update carreras set retirado = ? where carrera = 3 and nu_caballo = 6 and fecha = (select fecha from "
        "configuracion) and id_hipodromo = (select id_hipodromo from hipodromos where hipodromo = 'LA RINCONADA')");
    w->ac_menu_Click();
    QApplication::processEvents();
    QFrame* caja = Vista(*w).Frame_OpenRace;
    ASSERT_TRUE(caja->isVisible());
    QLineEdit* marca = Vista(*w).Text_ETI_RET[5];
    ASSERT_FALSE(marca->isVisible());
    exec(caballo6, {1});
    w->Timer2_Timer();
    QApplication::processEvents();
    exec(caballo6, {0});
    ASSERT_TRUE(marca->isVisible()) << "the refresh shows horse 6 scratched";
    QWidget* tablero = Vista(*w).Frame_principal;
    const QRect debajo = QRect(marca->mapTo(tablero, QPoint(0, 0)), marca->size()).intersected(Sitio(caja, tablero));
    ASSERT_FALSE(debajo.isEmpty()) << "the mark's row lies under the box";
    QWidget* arriba = tablero->childAt(debajo.center());
    EXPECT_TRUE(arriba == caja || caja->isAncestorOf(arriba)) << "the mark covers the box";
    w->Image4_Click();
}

// ------------------------------------------------------------ the monitor

class CajaMonitorTest : public MonitorFixture {
protected:
    static void SetUpTestSuite() { AbrirMonitor("au_cajamonitor"); }
    void SetUp() override
    {
        tdb->useAsCentral();
        w = std::make_unique<Form_Admin_Win>();
        w->Form_Load();
        testing_support::control<QTimer>(*w, QStringLiteral("Timer1"))->stop();
        w->resize(1366, 768);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        m = MarcoMonitorRemate::De(*w);
        tabs = testing_support::control<QTabWidget>(*w, QStringLiteral("SSTab1"));
        pagina = w->contexto().pagina(PaginaAdmin::Remate);
        tabs->setCurrentWidget(pagina);
        w->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        w.reset();
        QApplication::processEvents();
    }

    std::unique_ptr<Form_Admin_Win> w;
    MarcoMonitorRemate* m = nullptr;
    QTabWidget* tabs = nullptr;
    QWidget* pagina = nullptr;
};

TEST_F(CajaMonitorTest, TheMonitorOpensInFrontOfAStillPageBlocksTheWindowAndClosesByItsPictureOrEscape)
{
    ASSERT_NE(m, nullptr);
    auto* cerrar = m->Frame9->findChild<Pulsable*>(QStringLiteral("Image_CerrarMonitor"));
    const struct {
        const char* como;
        std::function<void()> cerrar;
    } casos[] = {
        {"its close picture", [&] { ASSERT_NE(cerrar, nullptr); QTest::mouseClick(cerrar, Qt::LeftButton); }},
        {"Escape", [&] { QTest::keyClick(m->Frame9, Qt::Key_Escape); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        const QImage antes = pagina->grab().toImage();
        const QStringList visibles = Visibles(pagina);
        m->Bton_BuscarRemate->click();
        QApplication::processEvents();
        ASSERT_TRUE(m->Frame9->isVisible());
        Foto(w.get(), m->Frame9, QStringLiteral("caja-Frame9"));
        EXPECT_EQ(m->Frame9->size(), QSize(ui::twipsToPixels(8775), ui::twipsToPixels(6650)));
        // At its place on the page: 120, 240 twips.
        EXPECT_EQ(m->Frame9->mapToGlobal(QPoint(0, 0)),
                  pagina->mapToGlobal(QPoint(ui::twipsToPixels(120), ui::twipsToPixels(240))));
        EXPECT_EQ(Distintos(pagina->grab().toImage(), antes, Sitio(m->Frame9, pagina)), 0)
            << "the page's picture changed";
        EXPECT_EQ(Visibles(pagina, m->Frame9).join(QLatin1Char(' ')).toStdString(),
                  visibles.join(QLatin1Char(' ')).toStdString())
            << "a control of the page hid";
        // The window takes no click meanwhile: its tabs stay.
        QTabBar* barra = tabs->tabBar();
        const int otra = tabs->currentIndex() == 0 ? 1 : 0;
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {},
                          barra->mapTo(w.get(), barra->tabRect(otra).center()));
        QApplication::processEvents();
        EXPECT_EQ(tabs->currentWidget(), pagina) << "a click reached the window under the box";

        c.cerrar();
        QApplication::processEvents();
        EXPECT_FALSE(m->Frame9->isVisible());
        EXPECT_EQ(Visibles(pagina).join(QLatin1Char(' ')).toStdString(), visibles.join(QLatin1Char(' ')).toStdString());
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {},
                          barra->mapTo(w.get(), barra->tabRect(otra).center()));
        QApplication::processEvents();
        EXPECT_EQ(tabs->currentIndex(), otra) << "the window takes a click again once the box is closed";
        tabs->setCurrentWidget(pagina);
        QApplication::processEvents();
    }
}

}  // namespace
