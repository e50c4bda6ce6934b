// A race whose running horses were left without a round-1 bid: the
// administration's "Procesar Remate" refuses it as the auction window's
// reports do, naming the horses, and writes nothing; once every running
// horse has its bid (or is invalidated or scratched) both settle it. So a
// race is never settled without the report that shows it. A bid being
// stored while the administration settles is waited for.
#include "ProcesarRematePanel.h"
#include "TableroComun.h"

#include "auction/LiquidacionCarrera.h"
#include "auction/MarcoProcesarRemate.h"
#include "core/ConfImpresora.h"
#include "racecontrol/Form_Admin_Win.h"
#include "results/MarcoResultados.h"
#include "results/RegistroResultados.h"
#include "support/Concurrencia.h"
#include "support/Controles.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTimer>

using namespace remates_prueba;

namespace {

constexpr int kCarrera = 4;

class LiquidacionBlancosTest : public TableroFixture, public PanelProcesarRemate {
protected:
    static void SetUpTestSuite()
    {
        OpenSuiteDatabase("au_blancos", true);
        testing_support::insertRacetrack(conn(), kHipodromo, kNombreHipodromo);
        BorrarExtensionesAdmin();
        RegistrarResultados();
        RegistrarProcesarRemate();
    }
    static void TearDownTestSuite()
    {
        BorrarExtensionesAdmin();
        DatabaseFixture::TearDownTestSuite();
    }
    void SetUp() override
    {
        TableroFixture::SetUp();
        imprimir_anterior_ = imprimir_ticket;
        imprimir_ticket = 0;  // a report settles and says so without a printout
        // Race 4, its auction closed: horses 1 to 4 bought in both rounds,
        // 5, 6 and 7 left without bids.
        Carrera(conn(), kCarrera, {1, 2, 3, 4, 5, 6, 7}, false);
        CargarRemate(conn(), kHipodromo, kCarrera, 1, Monto::Unidades(10));
        exec(QStringLiteral("update carreras_remate set tabla1 = 100 * nu_caballo, mesa1 = concat('mesa ', nu_caballo), "
                            "tabla2 = 50 * nu_caballo, mesa2 = 'casa' where nu_caballo <= 4"));
        exec(QStringLiteral("update carreras_remate set monto_casa = 77, win = 0"));
        ASSERT_TRUE(AbrirProcesarRemate());
    }
    void TearDown() override
    {
        imprimir_ticket = imprimir_anterior_;
        admin.reset();
        TableroFixture::TearDown();
    }

    // "Procesar Remate" with horse 2 the winner, for every centre.
    void Procesar()
    {
        panel->Text_Datos[0]->setText(QString::number(kCarrera));
        panel->Combo_Hipodromo->setEditText(kNombreHipodromo);
        panel->Text_Datos[1]->setText(QStringLiteral("2"));
        panel->Text_Datos[5]->setText(QStringLiteral("1"));
        panel->Text_Datos[21]->clear();
        panel->Combo_Hipicos->setEditText(QStringLiteral("TODOS"));
        procesar->Btn_ProcesarRemate->click();
    }
    // "Reporte de la Carrera", "Resumido", for the race.
    void Resumido()
    {
        w->reporte_menu_Click();
        Vista(*w).Combo_Hipo2->setEditText(kNombreHipodromo);
        Vista(*w).DTPicker1->setDate(FechaNegocio(conn()));
        Vista(*w).Combo_Carreras->setEditText(QString::number(kCarrera));
        w->Command_rpt_resumido_Click();
        w->Image7_Click();
    }
    static QString Estado()
    {
        return scalar(QStringLiteral("select group_concat(distinct concat(monto_casa, '/', win)) from carreras_remate "
                                     "where carrera = ? and id_ch = 1"),
                      {kCarrera})
            .toString();
    }

    int imprimir_anterior_ = 0;
};

TEST_F(LiquidacionBlancosTest, ARaceIsSettledOnlyWhenItsReportCanBeMadeAndARefusalNamesTheBlankHorses)
{
    const QString blanco = MensajeCaballosEnBlanco;
    const struct {
        const char* que;
        const char* cambio;  // on horses 5, 6 and 7
        bool liquida;
    } casos[] = {
        {"left without bids", "", false},
        {"a round-2 bid only", "tabla2 = 30, mesa2 = 'mesa 9'", false},
        {"their bids typed", "tabla1 = 10 * nu_caballo, mesa1 = 'mesa 9'", true},
        {"invalidated", "invalidado = 1, mesa1 = 'INV', mesa2 = 'INV'", true},
        {"scratched", "retirado = 1, mesa1 = 'RET', mesa2 = 'RET'", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        exec(QStringLiteral("update carreras_remate set tabla1 = 0, mesa1 = '', tabla2 = 0, mesa2 = '', invalidado = 0, "
                            "retirado = 0 where nu_caballo >= 5"));
        exec(QStringLiteral("update carreras_remate set monto_casa = 77, win = 0"));
        if (*c.cambio)
            exec(QStringLiteral("update carreras_remate set %1 where nu_caballo >= 5").arg(QLatin1String(c.cambio)));
        d.clear();
        Procesar();
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        const ui::MessageRequest procesado = d.messages()[0];
        if (c.liquida) {
            EXPECT_EQ(procesado.text, QStringLiteral("Los Cambios fueron hechos Exitosamente "));
            EXPECT_NE(Estado(), QStringLiteral("77.00/0"));
            EXPECT_EQ(Estado().section(QLatin1Char('/'), 1), QStringLiteral("2"));
        } else {
            EXPECT_TRUE(procesado.text.contains(blanco)) << procesado.text.toStdString();
            EXPECT_TRUE(procesado.text.contains(QLatin1String("5, 6, 7"))) << procesado.text.toStdString();
            EXPECT_EQ(procesado.icon, ui::Icon::Critical);
            EXPECT_FALSE(procesado.text.contains(QLatin1String("Exitosamente")));
            EXPECT_EQ(Estado(), QStringLiteral("77.00/0")) << "nothing written";
        }
        // The race's report: made exactly when the race was settled.
        d.clear();
        Resumido();
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        const bool rehusado = d.messages()[0].text == blanco;
        EXPECT_EQ(rehusado, !c.liquida) << d.summary().toStdString();
        if (c.liquida)
            EXPECT_TRUE(d.messages()[0].text.startsWith(QLatin1String("REMATE LIQUIDADO")))
                << d.summary().toStdString();
    }
}

// The administration reads the race's rows locked: a bid the board is
// storing for the last blank horse is waited for, and the race settles
// with it rather than being refused.
TEST_F(LiquidacionBlancosTest, TheAdministrationWaitsForABidBeingStoredOnABlankHorseAndSettlesWithIt)
{
    exec(QStringLiteral("update carreras_remate set tabla1 = 10 * nu_caballo, mesa1 = 'mesa 9' where nu_caballo in (6, 7)"));
    const auto otra = [] {
        const db::ConnectionPtr c = db::Connection::create();
        c->open(tdb->connectionString());
        return c;
    };
    const db::ConnectionPtr tablero = otra(), administracion = otra();
    tablero->beginTransaction();
    tablero->execute(QStringLiteral("update carreras_remate set tabla1 = 50, mesa1 = 'mesa 5' "
                                    "where carrera = ? and nu_caballo = 5 and id_ch = 1"),
                     {kCarrera});
    ResultadoProcesoRemate r;
    const auto clave = Clave(conn(), kCarrera);
    const auto liquidar = [&] { r = ProcesarRemateCentros(administracion, {clave, 2, 1, {}}); };
    // The board's commit comes only once the server shows the settlement
    // waiting for the row it holds.
    EXPECT_EQ(testing_support::MientrasBloquea(tablero, {liquidar}), QString());
    EXPECT_TRUE(r.omitidos.isEmpty()) << r.omitidos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.filas, 7);
    EXPECT_EQ(Estado().section(QLatin1Char('/'), 1), QStringLiteral("2"));

    // The other way: the board empties horse 5's bid meanwhile; the
    // settlement sees it empty and refuses.
    exec(QStringLiteral("update carreras_remate set monto_casa = 77, win = 0"));
    tablero->beginTransaction();
    tablero->execute(QStringLiteral("update carreras_remate set tabla1 = 0 where carrera = ? and nu_caballo = 5 and id_ch = 1"),
                     {kCarrera});
    EXPECT_EQ(testing_support::MientrasBloquea(tablero, {liquidar}), QString());
    ASSERT_EQ(r.omitidos.size(), 1);
    EXPECT_TRUE(r.omitidos[0].contains(QLatin1String("TANDA 1: 5"))) << r.omitidos[0].toStdString();
    EXPECT_EQ(r.filas, 0);
    EXPECT_EQ(Estado(), QStringLiteral("77.00/0"));
}

}  // namespace
