// The results panel as it shows over the race panel: it paints its own
// background, so nothing of the race beneath shows through it, and no
// control of its own (the auction settlement's and the picks panel's
// buttons included) lies on another.
#include "ResultadosComun.h"

#include "auction/MarcoProcesarRemate.h"
#include "picks_results/PanelPicks.h"
#include "support/Controles.h"

#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QPushButton>

namespace resultados {
namespace {

class PanelVistaTest : public ResultadosFixture {
protected:
    static void SetUpTestSuite()
    {
        ResultadosFixture::SetUpTestSuite();
        RegistrarResultadosPicks();
        RegistrarProcesarRemate();
    }

    // The window at 1366 x 768 with race 5 of PRUEBA NORTE in its race
    // panel, and the results panel opened over it.
    MarcoResultados& abrirSobreLaCarrera()
    {
        w = std::make_unique<Form_Admin_Win>();
        w->Form_Load();
        testing_support::control<QTimer>(*w, QStringLiteral("Timer1"))->stop();
        testing_support::control<QDateEdit>(*w, QStringLiteral("DTPicker1"))->setDate(kFecha);
        w->Combo_HipodromoP_GotFocus();
        testing_support::control<QComboBox>(*w, QStringLiteral("Combo_HipodromoP"))->setCurrentIndex(testing_support::control<QComboBox>(*w, QStringLiteral("Combo_HipodromoP"))->findText(kNorte));
        w->Combo_HipodromoP_Click();
        testing_support::control<QComboBox>(*w, QStringLiteral("Combo_Carreras"))->setEditText(QString::number(kCarrera));
        w->resize(1366, 768);
        w->show();
        QApplication::processEvents();
        MarcoResultados* m = MarcoResultados::De(*w);
        m->Bton_Procesar_Click();
        QApplication::processEvents();
        return *m;
    }
};

TEST_F(PanelVistaTest, TheOpenPanelHidesTheRaceBeneathIt)
{
    abrirSobreLaCarrera();
    ASSERT_EQ(testing_support::control<QLabel>(*w, QStringLiteral("Label_caballos(0)"))->text(), QStringLiteral("CABALLO 1"));
    QFrame* panel = w->contexto().marcoProcesar();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->autoFillBackground());

    // Where the panel has no control of its own, the page shows the panel's
    // background, also over the race panel's names, boxes and pictures.
    const QImage pagina = testing_support::control<QWidget>(*w, QStringLiteral("Frame_CAB"))->grab().toImage();
    const QColor fondo = panel->palette().color(QPalette::Window);
    const QRect area = panel->geometry().intersected(testing_support::control<QWidget>(*w, QStringLiteral("Frame_CAB"))->rect()).adjusted(3, 3, -3, -3);
    int vistos = 0;
    int ajenos = 0;
    QString primero;
    for (int y = area.top(); y <= area.bottom(); y += 3)
        for (int x = area.left(); x <= area.right(); x += 3) {
            const QPoint local = panel->mapFrom(testing_support::control<QWidget>(*w, QStringLiteral("Frame_CAB")), QPoint(x, y));
            if (panel->childAt(local))
                continue;
            ++vistos;
            const QPoint enPagina = QPoint(x, y) * pagina.devicePixelRatio();
            if (pagina.pixelColor(enPagina) != fondo && ajenos++ == 0)
                primero = QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(pagina.pixelColor(enPagina).name());
        }
    ASSERT_GT(vistos, 1000);
    if (const QString carpeta = qEnvironmentVariable("VENTANAS_GRAB"); !carpeta.isEmpty())
        w->grab().save(carpeta + QStringLiteral("/panel_resultados.png"));
    EXPECT_EQ(ajenos, 0) << "first at " << primero.toStdString() << " where the panel's "
                         << fondo.name().toStdString() << " was expected";

    // Every race panel control under the panel lies beneath it.
    const auto hijos = testing_support::control<QWidget>(*w, QStringLiteral("Frame_CAB"))->children();
    const qsizetype indicePanel = hijos.indexOf(panel);
    for (qsizetype i = indicePanel + 1; i < hijos.size(); ++i) {
        auto* c = qobject_cast<QWidget*>(hijos[i]);
        if (c && c->isVisible())
            EXPECT_FALSE(c->geometry().intersects(panel->geometry()))
                << c->objectName().toStdString() << " shows over the panel";
    }
}

TEST_F(PanelVistaTest, NoControlOfThePanelLiesOnAnother)
{
    abrirSobreLaCarrera();
    const MarcoProcesarRemate* remate = MarcoProcesarRemate::De(*w);
    const PanelPicks* picks = PanelPicks::De(*w);
    ASSERT_NE(remate, nullptr);
    ASSERT_NE(picks, nullptr);
    ASSERT_TRUE(remate->Btn_ProcesarRemate->isVisible());
    ASSERT_TRUE(picks->Btn_Picks2->isVisible());

    std::vector<QWidget*> controles;
    for (QObject* o : w->contexto().marcoProcesar()->children())
        if (auto* c = qobject_cast<QWidget*>(o); c && c->isVisible())
            controles.push_back(c);
    ASSERT_GT(controles.size(), 40u);
    const auto nombre = [](const QWidget* c) {
        if (const auto* l = qobject_cast<const QLabel*>(c); l && c->objectName().isEmpty())
            return QStringLiteral("label \"%1\"").arg(l->text());
        return c->objectName();
    };
    for (std::size_t i = 0; i < controles.size(); ++i)
        for (std::size_t j = i + 1; j < controles.size(); ++j)
            EXPECT_FALSE(controles[i]->geometry().intersects(controles[j]->geometry()))
                << nombre(controles[i]).toStdString() << " and " << nombre(controles[j]).toStdString();

    // Every caption whole.
    for (const QWidget* c : controles)
        if (const auto* l = qobject_cast<const QLabel*>(c); l && !l->text().isEmpty())
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width()) << nombre(c).toStdString();

    // The column top to bottom: "Procesar Remate", "Procesar Div.",
    // "Limpiar Carrera", "Piks", "Salir".
    const MarcoResultados* m = MarcoResultados::De(*w);
    const std::vector<const QWidget*> columna = {remate->Btn_ProcesarRemate, m->Boton_procesar, m->BtnLimpiar,
                                                 picks->Btn_Picks2, m->Btn_SalirProcesar};
    for (std::size_t i = 1; i < columna.size(); ++i)
        EXPECT_LT(columna[i - 1]->geometry().bottom(), columna[i]->geometry().top()) << nombre(columna[i]).toStdString();
    EXPECT_LE(m->Btn_SalirProcesar->geometry().bottom(), w->contexto().marcoProcesar()->height());
}

}  // namespace
}  // namespace resultados
