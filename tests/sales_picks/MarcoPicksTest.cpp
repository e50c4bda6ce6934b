// The pick frame of the sales window: golden raw tickets, the clerk's road
// on the demo card (LA RINCONADA, a pick 4 from race 2 with every running
// horse ticked: 5,040 rows; the pick 5 of the same horses, 30,240, refused
// by the cap), a horse blocked after the grid was loaded, a printer failure
// after the commit, and the boxes, quantity, column clearing and prices.
#include "VentaPickComun.h"

#include "tickets/ImpresionTicket.h"
#include "sales/SeleccionVenta.h"
#include "sales/VentaWPS.h"
#include "sales_exotic/LineasExotica.h"
#include "sales_picks/MarcoPicks.h"
#include "sales_picks/RegistroPicks.h"
#include "support/Colors.h"
#include "support/ContextoVentaFalso.h"
#include "support/Files.h"
#include "support/VistaVenta.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using testing_support::Vista;

using namespace venta_pick;
using namespace picks;
using testing_support::readFile;

namespace {

QString fondo(const QWidget* w) { return testing_support::backColorText(w); }

TEST(LineasBoletoPick, GoldenRawTickets)
{
    QTemporaryDir dir;
    // One ticket's values; the header and the selling window are the same
    // on both.
    const auto boleto = [](int piernas, QDate fecha, QTime hora, const char* codigo, int carrera, double factor,
                           const char* jugada, int apuestas, int cantidad, int dias, int encabezado) {
        exoticas::DatosImpresionExotica d;
        static_cast<EncabezadoBoleto&>(d) = testing_support::EncabezadoPrueba(encabezado);
        d.juego = &JuegoPick(piernas);
        d.fecha = fecha;
        d.hora = hora;  // the clock at printing
        d.codigo = QString::fromLatin1(codigo);
        d.nombrehipodromo = QStringLiteral("VALPARAÍSO");
        d.carrera = carrera;
        d.factor = M(factor);
        d.jugada = QString::fromUtf8(jugada);
        d.apuestas = apuestas;
        d.cantidad = cantidad;
        d.monto = M(factor).por(static_cast<qlonglong>(apuestas) * cantidad);
        d.dias = dias;
        return d;
    };
    const exoticas::DatosImpresionExotica uno =
        boleto(3, QDate(2024, 2, 3), QTime(10, 31, 5), "2020357", 3, 0.5, "4 / 1 / 7", 1, 1, 3, 1);
    const exoticas::DatosImpresionExotica varios =
        boleto(2, QDate(2023, 12, 31), QTime(23, 59, 59), "2123198765", 5, 1, "+ 3+ 5 / + 2", 2, 3, 7, 2);

    const struct {
        const char* archivo;
        const exoticas::DatosImpresionExotica& d;
    } casos[] = {{"pick3_una.prn", uno}, {"pick2_varias.prn", varios}};
    for (const auto& c : casos)
        testing_support::ExpectGoldenRaw(exoticas::LineasBoletoExotica(c.d), "sales_picks", c.archivo, QDir(dir.path()));

    // The page path: the company lines after their blank, "Aptas.: n Cant.: q".
    const ImpresoBoleto t = exoticas::LineasBoletoExotica(varios);
    const QStringList pagina = {
        QString(38, QLatin1Char('-')),           QStringLiteral("       MORVIK ZADIDOZ"),
        QString(37, QLatin1Char('-')),           QStringLiteral(" Hípica El Trébol C.A."),
        QStringLiteral(" J-98765432-1"),         QStringLiteral(" Av. Bolívar, Local 3"),
        QStringLiteral(" 0212-555.12.34"),       QStringLiteral("Ch. CENTRO HÍPICO EL ÑANDÚ"),
        QStringLiteral("Taq.: María Peña"),      QStringLiteral("F: 31-12-2023 H: 23:59:59"),
        QStringLiteral("H: VALPARAÍSO C: 5 F: $1"), QStringLiteral("P2: + 3+ 5 / + 2"),
        QStringLiteral("Aptas.: 2 Cant.: 3"),    QStringLiteral("Boleto: 2123198765"),
        QStringLiteral("Costo: $6,00"),          QStringLiteral("."),
    };
    EXPECT_EQ(t.lineas_pagina, pagina);
    EXPECT_EQ(t.pie_pagina, (QStringList{QStringLiteral("Boleto caduca a los  7 Días"), QStringLiteral("."),
                                         QStringLiteral(".")}));
    EXPECT_EQ(t.codigo_barras, QStringLiteral("2123198765"));
}

class MarcoPicksTest : public VentaPickFixture {
protected:
    testing_support::ExtensionesPrueba extensiones{RegistrarVentasPicks, RelojImpresionPick()};

    // The window on LA RINCONADA of the demo card.
    std::unique_ptr<Form_Venta> abrir()
    {
        auto w = testing_support::AbrirVentaActiva(d);
        testing_support::ElegirHipodromo(*w, QStringLiteral("LA RINCONADA"));
        EXPECT_EQ(w->ValoresActuales().idhipodromo, 1);
        return w;
    }

    static MarcoPicks& marco(Form_Venta& w) { return *w.findChild<MarcoPicks*>(); }

    // Ticks every enabled box of the first `piernas` columns.
    static void todos(Form_Venta& w, int piernas)
    {
        for (int k = 0; k < piernas; ++k)
            for (QCheckBox* b : *Vista(w).ColumnasPick()[k])
                if (b->isEnabled())
                    b->click();
    }

    static int marcadas(Form_Venta& w) { return testing_support::Ticked(Vista(w).ColumnasPick()); }

    QTemporaryDir dir;
};

TEST_F(MarcoPicksTest, TheClerkSellsAPick4OfEveryRunningHorseAndThePick5IsRefused)
{
    auto w = abrir();
    imprimir_ticket = 1;
    const QString prn = dir.filePath(QStringLiteral("tickets.prn"));
    puerto_impresion = prn;
    MarcoPicks& m = marco(*w);

    w->Bton_Juegos_Click(5);  // Pick 4
    ASSERT_TRUE(Vista(*w).Frame_Pick6->isVisible());
    ASSERT_EQ(Vista(*w).Text_datos_V1[8]->text(), QStringLiteral("2"));
    todos(*w, 4);
    EXPECT_EQ(Combinaciones(m.Grilla()), 5040);
    EXPECT_EQ(m.Text_MontoPKS->text(), QStringLiteral("$10.080,00")) << "5,040 at 2";
    // The amount of the largest ticket at the largest quantity is never cut.
    m.Text_CantidadPS->setText(QStringLiteral("9999"));
    EXPECT_EQ(m.Text_MontoPKS->text(), QStringLiteral("$100.789.920,00"));
    EXPECT_LE(m.Text_MontoPKS->fontMetrics().horizontalAdvance(m.Text_MontoPKS->text()),
              m.Text_MontoPKS->contentsRect().width() - 4);
    m.Text_CantidadPS->setText(QStringLiteral("1"));
    Vista(*w).Bton_ProcesarPS->click();
    ASSERT_TRUE(d.messages().empty()) << d.summary().toStdString();
    const qlonglong codigo = scalar(QStringLiteral("select nu_boleto from ma_exoticas where id_juego = 7")).toLongLong();
    EXPECT_EQ(count(QStringLiteral("select count(*) from ma_pks4 where nu_boleto = ? and carrera_inicio = 2 and "
                                   "carrera_final = 5 and aptas = 5040 and monto = 10080"),
                    {codigo}),
              5040);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ma_pks4 where c2 = 4")), 0) << "race 3's scratched horse";
    const QByteArray impreso = readFile(prn);
    EXPECT_TRUE(impreso.contains("H: LA RINCONADA C: 2 F: $2\x1b\x19\r\n")) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains("P4: + 1+ 2+ 3+ 4+ 5+ 6+ 7+ 8+ 9+ 10 / + 1+ 2+ 3+ 5+ 6+ 7 / + 1")) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains("Apuestas: 5040\x1b\x19\r\nCant: 1 \r\n\x1b\x19\r\n"));
    EXPECT_TRUE(impreso.contains("H: 09:08:07")) << "the clock at printing";
    EXPECT_TRUE(impreso.contains(QByteArray("Boleto: ") + QByteArray::number(codigo)));
    EXPECT_TRUE(impreso.contains("Costo: $10.080,00"));
    // Reset: every box free, quantity 1, first price, amount 0; the legs stay.
    EXPECT_EQ(marcadas(*w), 0);
    EXPECT_EQ(m.Text_CantidadPS->text(), QStringLiteral("1"));
    EXPECT_EQ(m.Text_MontoPKS->text(), QStringLiteral("$0,00"));
    EXPECT_EQ(w->ValoresActuales().montoboleto, M(0));
    EXPECT_EQ(Vista(*w).Text_datos_V1[8]->text(), QStringLiteral("2"));
    EXPECT_EQ(fondo(Vista(*w).ColumnasPick()[1]->at(3)), testing_support::bgrText(ColorVenta::Rojo)) << "scratched stays red";
    EXPECT_FALSE(Vista(*w).ColumnasPick()[1]->at(3)->isEnabled());

    // The pick 5 of the same horses: 30,240 combinations.
    w->Bton_Juegos_Click(6);
    ASSERT_EQ(Vista(*w).Text_datos_V1[8]->text(), QStringLiteral("2"));
    todos(*w, 5);
    EXPECT_EQ(Combinaciones(m.Grilla()), 30240);
    Vista(*w).Bton_ProcesarPS->click();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("NO SE PUEDE VENDER UN PICK DE MAS DE 20000 COMBINACIONES"));
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("Verifique el Hipodromo"));
    EXPECT_EQ(boletos(), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ma_pks5")), 0);
    EXPECT_EQ(marcadas(*w), 10 + 6 + 12 + 7 + 6) << "the grid stays for the clerk to correct";
}

// A pick 2 from the keyboard: the frame opens on its first leg, the Tab
// key goes from the prices to the quantity with its - and + and then to the
// sale, the space bar
// takes the second price and Enter on the sale button sells. The next
// ticket starts at the first leg again.
TEST_F(MarcoPicksTest, APickIsSoldFromTheKeyboardAlone)
{
    auto w = abrir();
    MarcoPicks& m = marco(*w);
    Vista(*w).Bton_Juegos[3]->click();  // Pick 2 from race 2
    QLineEdit* desde = Vista(*w).Text_datos_V1[8];
    ASSERT_TRUE(desde->hasFocus()) << "the frame opens on its first leg";
    QTest::keyClick(desde, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Vista(*w).bt_EliminarPS[0]) << "the last leg, written by the window, is no stop";
    Vista(*w).ColumnasPick()[0]->at(0)->click();
    Vista(*w).ColumnasPick()[1]->at(1)->click();
    Vista(*w).Label_Factor[6]->setFocus();
    QStringList orden;
    for (int k = 0; k < 8; ++k) {
        orden << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(orden, (QStringList{"Label_Factor(6)", "Label_Factor(7)", "Text_CantidadPS", "Btn_RestarPS",
                                  "Btn_IncrementarPS", "Text_MontoPKS", "Bton_ProcesarPS", "Btn_SalirPS"}));

    Vista(*w).Label_Factor[7]->setFocus();
    QTest::keyClick(Vista(*w).Label_Factor[7], Qt::Key_Return);
    EXPECT_EQ(w->ValoresActuales().factoractual, M(1)) << "the second price, chosen without the mouse";
    EXPECT_EQ(m.Text_MontoPKS->text(), QStringLiteral("$1,00"));
    Vista(*w).Bton_ProcesarPS->setFocus();
    QTest::keyClick(Vista(*w).Bton_ProcesarPS, Qt::Key_Return);
    ASSERT_TRUE(d.messages().empty()) << d.summary().toStdString();
    EXPECT_EQ(boletos(), 1) << "Enter on the sale button sold";
    EXPECT_EQ(marcadas(*w), 0);
    EXPECT_EQ(QApplication::focusWidget(), desde) << "the next ticket starts at the first leg";
}

TEST_F(MarcoPicksTest, AHorseBlockedAfterTheGridLoadedIsRefused)
{
    auto w = abrir();
    w->Bton_Juegos_Click(3);  // Pick 2 from race 2
    Vista(*w).ColumnasPick()[0]->at(0)->click();
    Vista(*w).ColumnasPick()[1]->at(1)->click();
    exec(QStringLiteral("update carreras set estado = 1 where id_hipodromo = 1 and carrera = 3 and nu_caballo = 2"));
    Vista(*w).Bton_ProcesarPS->click();
    exec(QStringLiteral("update carreras set estado = 0 where id_hipodromo = 1 and carrera = 3"));
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("SE HA LLENADO EL CUPO DE VENTA AL CABALLO 2"));
    EXPECT_EQ(boletos(), 0);
    EXPECT_EQ(marcadas(*w), 2);
}

TEST_F(MarcoPicksTest, APrinterFailureAfterTheCommitTellsTheClerkAndResetsTheGrid)
{
    auto w = abrir();
    imprimir_ticket = 1;
    puerto_impresion = dir.filePath(QStringLiteral("no/existe/tickets.prn"));
    w->Bton_Juegos_Click(3);
    Vista(*w).ColumnasPick()[0]->at(0)->click();
    Vista(*w).ColumnasPick()[1]->at(1)->click();
    Vista(*w).Bton_ProcesarPS->click();
    EXPECT_EQ(boletos(), 1) << "the ticket is stored";
    EXPECT_EQ(count(QStringLiteral("select count(*) from ma_pks2")), 1);
    const QString codigo = scalar(QStringLiteral("select nu_boleto from ma_exoticas")).toString();
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_TRUE(d.messages()[0].text.startsWith(MensajesVentaWPS::BoletoNoImpreso(codigo, QString())))
        << d.messages()[0].text.toStdString();
    EXPECT_EQ(marcadas(*w), 0) << "a second click must not sell it again";
}

TEST_F(MarcoPicksTest, BoxesQuantityColumnsAndPricesBeforeTheSale)
{
    auto w = abrir();
    MarcoPicks& m = marco(*w);
    w->Bton_Juegos_Click(4);  // Pick 3 from race 2: races 2, 3, 4
    const auto cols = Vista(*w).ColumnasPick();
    EXPECT_FALSE(cols[1]->at(3)->isEnabled()) << "race 3's horse 4 is scratched";
    EXPECT_FALSE(cols[1]->at(7)->isEnabled()) << "race 3 has 7 horses";
    EXPECT_TRUE(cols[2]->at(11)->isEnabled());
    EXPECT_TRUE(cols[3]->at(0)->isHidden());
    cols[0]->at(0)->click();
    cols[0]->at(1)->click();
    cols[1]->at(0)->click();
    cols[2]->at(0)->click();
    cols[2]->at(1)->click();
    cols[2]->at(2)->click();
    EXPECT_EQ(fondo(cols[0]->at(0)), testing_support::bgrText(ColorVenta::Amarillo));
    EXPECT_EQ(m.Text_MontoPKS->text(), QStringLiteral("$12,00")) << "6 combinations at 2";
    m.Btn_IncrementarPS->click();
    EXPECT_EQ(m.Text_CantidadPS->text(), QStringLiteral("2"));
    EXPECT_EQ(m.Text_MontoPKS->text(), QStringLiteral("$24,00"));
    w->Label_Factor_Click(7);  // the second price, 1
    EXPECT_EQ(m.Text_MontoPKS->text(), QStringLiteral("$12,00"));
    EXPECT_EQ(w->ValoresActuales().montoboleto, M(12));
    m.Text_CantidadPS->setText(QStringLiteral("3a"));
    m.Btn_IncrementarPS->click();
    EXPECT_EQ(m.Text_CantidadPS->text(), QStringLiteral("1")) << "a text that is no number counts as 0, never as 3";
    m.Text_CantidadPS->setText(QStringLiteral("1"));
    m.Btn_RestarPS->click();
    EXPECT_EQ(m.Text_CantidadPS->text(), QStringLiteral("1")) << "\"-\" never below 1";
    m.Text_CantidadPS->setText(QStringLiteral("abc"));
    EXPECT_EQ(m.Text_MontoPKS->text(), QStringLiteral("MONTO NO VALIDO"));
    m.Text_CantidadPS->setText(QStringLiteral("1"));
    cols[0]->at(1)->click();
    EXPECT_EQ(fondo(cols[0]->at(1)), testing_support::bgrText(ColorVenta::Plata));
    EXPECT_EQ(m.Text_MontoPKS->text(), QStringLiteral("$3,00"));
    // Clearing column 2: its boxes free, the scratched horse red and locked.
    Vista(*w).bt_EliminarPS[1]->click();
    EXPECT_FALSE(cols[1]->at(0)->isChecked());
    EXPECT_EQ(fondo(cols[1]->at(3)), testing_support::bgrText(ColorVenta::Rojo));
    EXPECT_EQ(m.Text_MontoPKS->text(), QStringLiteral("$0,00"));
    EXPECT_EQ(w->ValoresActuales().montoboleto, M(0));
    // A pick 2 next: column 3's ticks stay but count not.
    w->Bton_Juegos_Click(3);
    EXPECT_TRUE(cols[2]->at(0)->isHidden());
    cols[0]->at(4)->click();
    cols[1]->at(4)->click();
    EXPECT_EQ(m.Text_MontoPKS->text(), QStringLiteral("$2,00"));
}

}  // namespace

namespace {

// What the clerk reads in the pick frame: the legs "1".."n" over the
// columns, the horse numbers beside the rows in their cloth colours, and
// every box's number on its box, free, ticked, scratched or without a
// horse; the strip over the sale names the pick on screen, and the
// win/place/show sale again after the frame's exit.
TEST_F(MarcoPicksTest, LegHeadsAndEveryHorseNumberRead)
{
    auto w = abrir();
    w->Bton_Juegos_Click(4);  // Pick 3 from race 2: races 2, 3, 4
    ASSERT_FALSE(Vista(*w).Frame_Pick6->isHidden());
    EXPECT_EQ(Vista(*w).Label1[0]->text(), QStringLiteral("PICK 3")) << "the strip names the game on screen";
    QStringList cabezas;
    for (int k = 0; k < 3; ++k)
        cabezas << Vista(*w).Label_CAB[k]->text();
    EXPECT_EQ(cabezas, (QStringList{"1", "2", "3"}));
    const auto cols = Vista(*w).ColumnasPick();
    cols[0]->at(0)->click();
    cols[1]->at(0)->click();
    cols[2]->at(1)->click();
    ASSERT_FALSE(cols[1]->at(3)->isEnabled()) << "race 3's horse 4 is scratched";
    ASSERT_FALSE(cols[1]->at(9)->isEnabled()) << "race 3 has 7 horses";
    const QStringList faltas = testing_support::FaltasNumerosCaballos(Vista(*w).Frame_Pick6, {cols[0], cols[1], cols[2]});
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();

    Vista(*w).Btn_SalirPS->click();
    EXPECT_EQ(Vista(*w).Label1[0]->text(), QStringLiteral("VENTA DE GANADORES"));
}

// The frame needs of the window only what its context gives: on a context
// of its own the game, the price and the leg boxes make the amount, which
// becomes the ticket's; a column's button clears it; with no pick being
// entered the frame shows the ticket's amount and leaves it; the reset
// chooses the first pick price again.
TEST(MarcoPicksContexto, TheAmountComesFromTheContextsGamePriceAndBoxes)
{
    testing_support::ContextoVentaFalso ctx;
    ctx.juego = TipoJuego::Pick2 + 1;  // pick 3
    ctx.precioActual = M(2);
    auto* m = new MarcoPicks(ctx);  // the window's child
    ASSERT_EQ(ctx.marcos.size(), 1u);
    const MarcoPickVenta p = ctx.marcoPick();
    EXPECT_EQ(m->Text_MontoPKS->parentWidget(), p.marco);
    EXPECT_EQ(m->Grilla().piernas, 3);

    (*p.columnas[0])[0]->setChecked(true);
    (*p.columnas[0])[1]->setChecked(true);
    (*p.columnas[1])[0]->setChecked(true);
    for (int b = 0; b < 3; ++b)
        (*p.columnas[2])[b]->setChecked(true);
    EXPECT_EQ(m->Text_MontoPKS->text(), QStringLiteral("$12,00")) << "6 combinations at 2";
    EXPECT_EQ(ctx.monto, M(12));
    EXPECT_EQ(ctx.montoRegistrado(ctx.juego, M(2)), M(12));

    p.eliminar[1]->click();
    EXPECT_EQ(testing_support::Ticked(std::vector<ColumnaCasillas*>{p.columnas[1]}), 0);
    EXPECT_EQ(m->Text_MontoPKS->text(), QStringLiteral("$0,00"));
    EXPECT_EQ(ctx.monto, M(0));

    ctx.juego = TipoJuego::Exacta;
    ctx.monto = M(7);
    m->CalcularPKS();
    EXPECT_EQ(m->Text_MontoPKS->text(), M(7).formato());
    EXPECT_EQ(ctx.monto, M(7));

    m->Reiniciar();
    EXPECT_EQ(ctx.preciosElegidos, std::vector<int>{6});
    EXPECT_EQ(m->Text_CantidadPS->text(), QStringLiteral("1"));
    EXPECT_EQ(testing_support::Ticked(p.columnas), 0);
}

}  // namespace
