// The exotic frames of the sales window: golden raw tickets of the three
// games, and the clerk's road on the demo card (LA RINCONADA race 2): an
// exacta box 3-6, a trifecta 1,2/3/4,5 and a superfecta box 1-4, each
// stored and printed, the frame reset after each; a two-horse trifecta box
// refused; a printer failure after the commit; the box colours, Combinar,
// Eliminar, the quantity buttons and the price labels.
#include "VentaExoticaComun.h"

#include "sales/EtiquetaClic.h"
#include "tickets/ImpresionTicket.h"
#include "sales/SeleccionVenta.h"
#include "sales/VentaWPS.h"
#include "sales_exotic/LineasExotica.h"
#include "sales_exotic/MarcoExoticas.h"
#include "sales_exotic/RegistroExoticas.h"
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

using namespace venta_exotica;
using namespace exoticas;
using testing_support::readFile;

namespace {

QString fondo(const QWidget* w) { return testing_support::backColorText(w); }

DatosImpresionExotica muestra(const Juego& j)
{
    DatosImpresionExotica d;
    d.juego = &j;
    d.nombrehipodromo = QStringLiteral("VALPARAÍSO");
    static_cast<EncabezadoBoleto&>(d) = testing_support::EncabezadoPrueba(0);
    d.direccion_empresa_ch = QString();
    d.dias = 3;
    return d;
}

TEST(LineasBoletoExotica, GoldenRawTicketsOfTheThreeGames)
{
    QTemporaryDir dir;
    DatosImpresionExotica ex = muestra(Exacta());
    ex.fecha = QDate(2024, 3, 5);
    ex.hora = QTime(9, 8, 7);  // the clock at printing
    ex.codigo = QStringLiteral("203051234");
    ex.carrera = 3;
    ex.factor = M(2);
    ex.jugada = QStringLiteral("+ 3+ 6 / + 3+ 6");
    ex.apuestas = 2;
    ex.cantidad = 1;
    ex.monto = M(4);
    ex.impresion_datos = 0;

    DatosImpresionExotica tf = muestra(Trifecta());
    tf.fecha = QDate(2023, 12, 3);
    tf.hora = QTime(14, 5, 7);
    tf.codigo = QStringLiteral("212034521");
    tf.carrera = 3;
    tf.factor = M(0.5);
    tf.jugada = QStringLiteral("+ 1+ 2 / + 3 / + 4+ 5");
    tf.apuestas = 4;
    tf.cantidad = 3;
    tf.monto = M(6);
    tf.impresion_datos = 1;

    DatosImpresionExotica sf = muestra(Superfecta());
    sf.fecha = QDate(2024, 1, 3);
    sf.hora = QTime(10, 0);
    sf.codigo = QStringLiteral("201035");
    sf.carrera = 2;
    sf.factor = M(1);
    sf.jugada = QStringLiteral("+ 1+ 2+ 3+ 4-> Comb.");
    sf.apuestas = 24;
    sf.cantidad = 2;
    sf.monto = M(48);
    sf.dias = 7;
    sf.impresion_datos = 2;  // a centre without an address prints one blank

    const struct {
        const char* archivo;
        const DatosImpresionExotica& d;
    } casos[] = {{"exacta.prn", ex}, {"trifecta.prn", tf}, {"superfecta.prn", sf}};
    for (const auto& c : casos)
        testing_support::ExpectGoldenRaw(LineasBoletoExotica(c.d), "sales_exotic", c.archivo, QDir(dir.path()));

    // The page path: the ticket's lines, the barcode between "." and the
    // validity line.
    const ImpresoBoleto t = LineasBoletoExotica(tf);
    const QStringList pagina = {
        QString(38, QLatin1Char('-')),          QStringLiteral("       MORVIK ZADIDOZ"),
        QString(37, QLatin1Char('-')),          QStringLiteral("Inversiones Hípicas C.A. "),
        QStringLiteral("J-12345678-9 "),        QStringLiteral("Ch. CENTRO HÍPICO EL ÑANDÚ"),
        QStringLiteral("Taq.: María Peña"),     QStringLiteral("F: 03-12-2023 H: 14:05:07"),
        QStringLiteral("H: VALPARAÍSO C: 3 F: $0,5"), QStringLiteral("TF.: + 1+ 2 / + 3 / + 4+ 5"),
        QStringLiteral("Apuestas: 4"),          QStringLiteral("Cant.: 3"),
        QStringLiteral("Boleto: 212034521"),    QStringLiteral("Costo: $6,00"),
        QStringLiteral("."),
    };
    EXPECT_EQ(t.lineas_pagina, pagina);
    EXPECT_EQ(t.pie_pagina, (QStringList{QStringLiteral("Boleto caduca a los  3 Días"), QStringLiteral("."),
                                         QStringLiteral(".")}));
    EXPECT_EQ(t.codigo_barras, QStringLiteral("212034521"));
    EXPECT_TRUE(LineasBoletoExotica(ex).lineas_pagina.contains(QStringLiteral("Ex: + 3+ 6 / + 3+ 6")));
    EXPECT_TRUE(LineasBoletoExotica(sf).lineas_pagina.contains(QStringLiteral("SF.: + 1+ 2+ 3+ 4-> Comb.")));
}

class MarcoExoticasTest : public VentaExoticaFixture {
protected:
    testing_support::ExtensionesPrueba extensiones{RegistrarVentasExoticas, RelojImpresionExacta()};

    std::unique_ptr<Form_Venta> abrir() { return testing_support::AbrirVentaActiva(d); }
    static void elegir(Form_Venta& w, const QString& nombre) { testing_support::ElegirHipodromo(w, nombre); }

    static MarcoExoticas& marco(Form_Venta& w) { return *w.findChild<MarcoExoticas*>(); }

    // Ticks horses in the columns of a frame, as clicks.
    static void marcar(const MarcoExoticas::Controles& c, std::vector<std::vector<int>> columnas)
    {
        for (std::size_t p = 0; p < columnas.size(); ++p)
            for (int h : columnas[p])
                (*c.columnas[p])[h - 1]->click();
    }

    static int marcadas(const MarcoExoticas::Controles& c) { return testing_support::Ticked(c.columnas); }

    QTemporaryDir dir;
};

TEST_F(MarcoExoticasTest, TheClerkSellsTheThreeGamesOnTheDemoCard)
{
    auto w = abrir();
    elegir(*w, QStringLiteral("LA RINCONADA"));
    ASSERT_EQ(w->ValoresActuales().idhipodromo, 1);
    imprimir_ticket = 1;
    const QString prn = dir.filePath(QStringLiteral("tickets.prn"));
    puerto_impresion = prn;
    MarcoExoticas& m = marco(*w);

    // Exacta box 3-6 on race 2 with Combinar, at the first price (2).
    w->Bton_Juegos_Click(0);
    ASSERT_TRUE(Vista(*w).Frame_Exacta->isVisible());
    Vista(*w).Text_datos_V1[5]->setText(QStringLiteral("2"));
    MarcoExoticas::Controles& ex = m.de(TipoJuego::Exacta);
    marcar(ex, {{3, 6}});
    EXPECT_EQ(fondo(ex.columnas[0]->at(2)), testing_support::bgrText(ColorVenta::Amarillo));
    ex.combinar->click();
    EXPECT_TRUE(ex.columnas[1]->at(2)->isChecked() && ex.columnas[1]->at(5)->isChecked());
    EXPECT_EQ(ex.monto->text(), QStringLiteral("$4,00"));
    ex.vender->click();
    ASSERT_TRUE(d.messages().empty()) << d.summary().toStdString();
    const qlonglong codigoEx =
        scalar(QStringLiteral("select nu_boleto from ma_exoticas where id_juego = 2")).toLongLong();
    EXPECT_EQ(count(QStringLiteral("select count(*) from ma_exactas_det where nu_boleto = ?"), {codigoEx}), 2);
    QByteArray impreso = readFile(prn);
    EXPECT_TRUE(impreso.contains("EX: + 3+ 6 / + 3+ 6\x1b\x19\r\n")) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains("H: 09:08:07")) << "the exacta prints the clock at printing";
    EXPECT_TRUE(impreso.contains(QByteArray("Boleto: ") + QByteArray::number(codigoEx)));
    EXPECT_TRUE(impreso.contains("Costo: $4,00"));
    // Reset: grid free, quantity 1, first price, amount of an empty grid;
    // the race stays.
    EXPECT_EQ(marcadas(ex), 0);
    EXPECT_EQ(ex.cantidad->text(), QStringLiteral("1"));
    EXPECT_EQ(ex.monto->text(), QStringLiteral("$0,00"));
    EXPECT_EQ(Vista(*w).Text_datos_V1[5]->text(), QStringLiteral("2"));
    EXPECT_EQ(fondo(ex.columnas[1]->at(2)), testing_support::bgrText(ColorVenta::Plata));
    // A second click sells nothing.
    ex.vender->click();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, MensajesExotica::SinLlegadas);
    EXPECT_EQ(boletos(), 1);
    d.clear();

    // Trifecta 1,2 / 3 / 4,5 at the second price (1), quantity 3 by "+".
    w->Bton_Juegos_Click(1);
    Vista(*w).Text_datos_V1[6]->setText(QStringLiteral("2"));
    MarcoExoticas::Controles& tf = m.de(TipoJuego::Trifecta);
    marcar(tf, {{1, 2}, {3}, {4, 5}});
    w->Label_Factor_Click(3);
    tf.mas->click();
    tf.mas->click();
    EXPECT_EQ(tf.cantidad->text(), QStringLiteral("3"));
    EXPECT_EQ(tf.monto->text(), QStringLiteral("$12,00"));
    tf.vender->click();
    ASSERT_TRUE(d.messages().empty()) << d.summary().toStdString();
    impreso = readFile(prn);
    EXPECT_TRUE(impreso.contains("TF: + 1+ 2 / + 3 / + 4+ 5\x1b\x19\r\nApuestas: 4\x1b\x19\r\nCant: 3 \r\n\x1b\x19\r\n"))
        << impreso.toStdString();
    EXPECT_TRUE(impreso.contains("F: $1\x1b\x19"));
    EXPECT_EQ(scalar(QStringLiteral("select monto from ma_exoticas where id_juego = 3")).toString(), QStringLiteral("12.00"));
    EXPECT_EQ(w->ValoresActuales().factoractual, w->Factor(2)) << "back at the first price";
    EXPECT_EQ(fondo(Vista(*w).Label_Factor[2]), testing_support::bgrText(ColorVenta::Amarillo));
    EXPECT_EQ(fondo(Vista(*w).Label_Factor[3]), testing_support::bgrText(ColorVenta::Amarillo))
        << "the second price label keeps its colour";

    // A two-horse trifecta box is refused with our message; nothing stored.
    marcar(tf, {{1, 2}});
    tf.combinar->click();
    EXPECT_EQ(tf.monto->text(), QStringLiteral("$16,00")) << "2 x 2 x 2 at 2";
    tf.vender->click();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text,
              QStringLiteral("LA TRIFECTA COMBINADA DEBE TENER EXACTAMENTE 3 CABALLOS EN TODAS LAS CASILLAS"));
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("Verifique el Hipodromo"));
    EXPECT_EQ(marcadas(tf), 6) << "the grid stays for the clerk to correct";
    EXPECT_EQ(boletos(), 2);
    d.clear();
    tf.eliminar[1]->click();
    tf.eliminar[2]->click();
    EXPECT_EQ(marcadas(tf), 2);

    // Superfecta: Combinar with three horses refused, with four a box.
    w->Bton_Juegos_Click(2);
    Vista(*w).Text_datos_V1[7]->setText(QStringLiteral("2"));
    MarcoExoticas::Controles& sf = m.de(TipoJuego::Superfecta);
    marcar(sf, {{1, 2, 3}});
    sf.combinar->click();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, MensajesExotica::SuperfectaMenosDeCuatro);
    EXPECT_EQ(marcadas(sf), 3);
    d.clear();
    marcar(sf, {{4}});
    sf.combinar->click();
    EXPECT_EQ(sf.monto->text(), QStringLiteral("$48,00"));
    sf.vender->click();
    ASSERT_TRUE(d.messages().empty()) << d.summary().toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from ma_sf_det")), 24);
    EXPECT_TRUE(readFile(prn).contains("SF: + 1+ 2+ 3+ 4-> Comb."));
    EXPECT_EQ(w->ValoresActuales().montoboleto, M(48));
    EXPECT_EQ(boletos(), 3);
}

// An exacta sold from the keyboard alone: the frame opens on its race,
// the Tab key walks the screen (race, each column's clearing button and
// boxes, the quantity with its - and + before the amount and "Combinar",
// the two prices, the sale and the exit), the space bar ticks a box and
// takes the second price, and Enter on the sale button sells. The next
// ticket starts at the race again.
TEST_F(MarcoExoticasTest, AnExactaIsSoldFromTheKeyboardAlone)
{
    auto w = abrir();
    elegir(*w, QStringLiteral("LA RINCONADA"));
    MarcoExoticas::Controles& ex = marco(*w).de(TipoJuego::Exacta);
    Vista(*w).Bton_Juegos[0]->click();
    QLineEdit* carrera = Vista(*w).Text_datos_V1[5];
    ASSERT_TRUE(carrera->hasFocus()) << "the frame opens on its race";
    carrera->selectAll();
    QTest::keyClicks(carrera, QStringLiteral("2"));

    // Tab from the race: the walk, stop by stop.
    std::vector<QWidget*> esperado{carrera, ex.eliminar[0]};
    for (QCheckBox* b : *ex.columnas[0])
        if (b->isEnabled())
            esperado.push_back(b);
    esperado.push_back(ex.eliminar[1]);
    for (QCheckBox* b : *ex.columnas[1])
        if (b->isEnabled())
            esperado.push_back(b);
    for (QWidget* c : std::initializer_list<QWidget*>{ex.cantidad, ex.menos, ex.mas, ex.monto, ex.combinar,
                                                      Vista(*w).Label_Factor[0], Vista(*w).Label_Factor[1], ex.vender,
                                                      Vista(*w).Btn_SalirExacta})
        esperado.push_back(c);
    std::vector<QWidget*> visto{QApplication::focusWidget()};
    for (std::size_t k = 1; k < esperado.size(); ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visto.push_back(QApplication::focusWidget());
    }
    const auto nombres = [](const std::vector<QWidget*>& ws) {
        QStringList r;
        for (QWidget* x : ws)
            r << (x ? x->objectName() : QStringLiteral("(none)"));
        return r.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(visto, esperado) << "saw      " << nombres(visto) << "\nexpected " << nombres(esperado);

    // Horse 3 first, 6 second: the space bar on each box.
    carrera->setFocus();
    const auto tabHasta = [&](QWidget* destino) {
        for (int k = 0; k < 80 && QApplication::focusWidget() != destino; ++k)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), destino) << destino->objectName().toStdString();
    };
    tabHasta(ex.columnas[0]->at(2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    tabHasta(ex.columnas[1]->at(5));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_EQ(marcadas(ex), 2);
    tabHasta(Vista(*w).Label_Factor[1]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(w->ValoresActuales().factoractual, Monto::Unidades(1)) << "the second price, chosen without the mouse";
    EXPECT_EQ(ex.monto->text(), QStringLiteral("$1,00"));
    tabHasta(ex.vender);
    QTest::keyClick(ex.vender, Qt::Key_Return);
    ASSERT_TRUE(d.messages().empty()) << d.summary().toStdString();
    EXPECT_EQ(boletos(), 1) << "Enter on the sale button sold";
    EXPECT_EQ(scalar(QStringLiteral("select monto from ma_exoticas")).toString(), QStringLiteral("1.00"));
    EXPECT_EQ(marcadas(ex), 0);
    EXPECT_EQ(QApplication::focusWidget(), carrera) << "the next ticket starts at the race";
}

TEST_F(MarcoExoticasTest, APrinterFailureAfterTheCommitTellsTheClerkAndResetsTheFrame)
{
    auto w = abrir();
    elegir(*w, QStringLiteral("LA RINCONADA"));
    imprimir_ticket = 1;
    puerto_impresion = dir.filePath(QStringLiteral("no/existe/tickets.prn"));
    w->Bton_Juegos_Click(0);
    Vista(*w).Text_datos_V1[5]->setText(QStringLiteral("2"));
    MarcoExoticas::Controles& ex = marco(*w).de(TipoJuego::Exacta);
    marcar(ex, {{5}, {1, 2}});
    ex.vender->click();
    EXPECT_EQ(boletos(), 1) << "the ticket is stored";
    const QString codigo = scalar(QStringLiteral("select nu_boleto from ma_exoticas")).toString();
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_TRUE(d.messages()[0].text.startsWith(MensajesVentaWPS::BoletoNoImpreso(codigo, QString())))
        << d.messages()[0].text.toStdString();
    EXPECT_EQ(marcadas(ex), 0) << "a second click must not sell it again";
}

TEST_F(MarcoExoticasTest, BoxesQuantityAndPricesBeforeTheSale)
{
    auto w = abrir();
    elegir(*w, QStringLiteral("LA RINCONADA"));
    w->Bton_Juegos_Click(0);
    Vista(*w).Text_datos_V1[5]->setText(QStringLiteral("3"));  // horse 4 scratched, 7 horses
    MarcoExoticas::Controles& ex = marco(*w).de(TipoJuego::Exacta);
    EXPECT_FALSE(ex.columnas[0]->at(3)->isEnabled());
    marcar(ex, {{1}, {2}});
    EXPECT_EQ(ex.monto->text(), QStringLiteral("$2,00"));
    ex.menos->click();
    EXPECT_EQ(ex.cantidad->text(), QStringLiteral("1")) << "\"-\" never below 1";
    ex.cantidad->setText(QStringLiteral("9998"));
    ex.mas->click();
    ex.mas->click();
    EXPECT_EQ(ex.cantidad->text(), QStringLiteral("9999")) << "\"+\" stops at 9999";
    ex.cantidad->setText(QStringLiteral("1"));
    w->Label_Factor_Click(1);  // second price, 1
    EXPECT_EQ(ex.monto->text(), QStringLiteral("$1,00"));
    EXPECT_EQ(w->ValoresActuales().montoboleto, M(1));
    EXPECT_EQ(fondo(Vista(*w).Label_Factor[2]), testing_support::bgrText(ColorVenta::Plata));
    // Eliminar on a column with a scratched horse keeps it red and disabled.
    ex.eliminar[0]->click();
    EXPECT_FALSE(ex.columnas[0]->at(0)->isChecked());
    EXPECT_EQ(fondo(ex.columnas[0]->at(3)), testing_support::bgrText(ColorVenta::Rojo));
    EXPECT_EQ(ex.monto->text(), QStringLiteral("$0,00"));
    // Combinar with three horses in the exacta is refused.
    marcar(ex, {{1, 2, 3}});
    ex.combinar->click();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("NO SE PUEDE SELECCIONAR MAS DE 2 EJEMPLARES PARA LA EXACTA COMBINADA"));
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("Validación del Sistema"));
}

}  // namespace

namespace {

// What the clerk reads in each exotic frame: the game's title over what to
// do, the finishing positions "1".."n" over the columns, the horse numbers
// beside the rows in their cloth colours, and every box's number on its
// box, free, ticked, scratched or without a horse; the strip over the sale
// names the game on screen, and the win/place/show sale again after the
// frame's exit.
TEST_F(MarcoExoticasTest, TitlesHeadsAndEveryHorseNumberReadInTheThreeFrames)
{
    auto w = abrir();
    elegir(*w, QStringLiteral("LA RINCONADA"));
    const struct {
        int tipojuego;
        const char* titulo;
        QPushButton* salir;
    } juegos[] = {{TipoJuego::Exacta, "EXACTA", Vista(*w).Btn_SalirExacta},
                  {TipoJuego::Trifecta, "TRIFECTA", Vista(*w).Btn_SalirTrifecta},
                  {TipoJuego::Superfecta, "SUPERFECTA", Vista(*w).Btn_SalirSF}};
    for (const auto& j : juegos) {
        SCOPED_TRACE(j.titulo);
        w->Bton_Juegos_Click(j.tipojuego - 1);
        MarcoExoticas::Controles& c = marco(*w).de(j.tipojuego);
        ASSERT_FALSE(c.marco->isHidden());
        c.carrera->setText(QStringLiteral("3"));  // horse 4 scratched, 7 horses
        EXPECT_EQ(Vista(*w).Label1[0]->text(), QString::fromLatin1(j.titulo)) << "the strip names the game on screen";
        const auto* titulo = c.marco->findChild<QLabel*>(QStringLiteral("Label_Juego"));
        const auto* seleccione = c.marco->findChild<QLabel*>(QStringLiteral("Label16"));
        ASSERT_TRUE(titulo && seleccione);
        EXPECT_EQ(titulo->text(), QString::fromLatin1(j.titulo));
        EXPECT_EQ(seleccione->text(), QStringLiteral("Seleccione los Caballos para la Apuesta"));
        for (const QLabel* l : {titulo, seleccione})
            EXPECT_GE(testing_support::textContrast(l), ui::MinimumTextContrast) << l->text().toStdString();
        QStringList cabezas;
        for (std::size_t p = 0; p < c.columnas.size(); ++p) {
            const auto* l = c.marco->findChild<QLabel*>(QStringLiteral("Label_Puesto(%1)").arg(p));
            cabezas << (l ? l->text() : QStringLiteral("<none>"));
        }
        const QStringList esperadas = QStringList{"1", "2", "3", "4"}.mid(0, static_cast<int>(c.columnas.size()));
        EXPECT_EQ(cabezas, esperadas);

        // Horse 1 in every column, horse 2 in the first: ticked, free,
        // scratched (4) and absent (8 to 22) boxes side by side.
        std::vector<std::vector<int>> marcas(c.columnas.size(), std::vector<int>{1});
        marcas[0].push_back(2);
        marcar(c, marcas);
        ASSERT_TRUE(c.columnas[0]->at(0)->isChecked());
        ASSERT_FALSE(c.columnas[0]->at(3)->isEnabled());
        ASSERT_FALSE(c.columnas[0]->at(9)->isEnabled());
        const QStringList faltas = testing_support::FaltasNumerosCaballos(c.marco, c.columnas);
        EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();

        j.salir->click();
        EXPECT_EQ(Vista(*w).Label1[0]->text(), QStringLiteral("VENTA DE GANADORES"));
    }
}

// The frames need of the window only what their context gives: on a
// context of their own the boxes, the quantity and the context's price make
// each frame's amount, the price labels' recomputation answers through the
// frame registered for the three games, and the reset chooses the frame's
// first price again.
TEST(MarcoExoticasContexto, AmountsComeFromTheContextsPriceAndBoxes)
{
    testing_support::ContextoVentaFalso ctx;
    ctx.precioActual = M(2);
    auto* m = new MarcoExoticas(ctx);  // the window's child
    ASSERT_EQ(ctx.marcos.size(), 1u);
    EXPECT_EQ(ctx.marcos[0].juegos, (std::vector<int>{TipoJuego::Exacta, TipoJuego::Trifecta, TipoJuego::Superfecta}));

    const struct {
        int juego;
        std::size_t columnas;
        int primeraEtiqueta;
    } casos[] = {{TipoJuego::Exacta, 2, 0}, {TipoJuego::Trifecta, 3, 2}, {TipoJuego::Superfecta, 4, 4}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.juego);
        MarcoExoticas::Controles& e = m->de(c.juego);
        const MarcoExoticaVenta shell = ctx.marcoExotica(c.juego);
        EXPECT_EQ(e.marco, shell.marco);
        EXPECT_EQ(e.vender, shell.vender);
        EXPECT_EQ(e.carrera, shell.carrera);
        ASSERT_EQ(e.columnas.size(), c.columnas);
        EXPECT_EQ(e.cantidad->parentWidget(), shell.marco);
        // One horse per position, each another: one combination.
        ctx.precioActual = M(2);
        for (std::size_t p = 0; p < c.columnas; ++p)
            (*e.columnas[p])[p]->setChecked(true);
        EXPECT_EQ(e.monto->text(), M(2).formato());
        e.cantidad->setText(QStringLiteral("3"));
        EXPECT_EQ(e.monto->text(), M(6).formato());
        ctx.precioActual = M(1);
        EXPECT_EQ(ctx.montoRegistrado(c.juego, M(1)), M(3));
        EXPECT_EQ(e.monto->text(), M(3).formato());
        ctx.preciosElegidos.clear();
        m->Reiniciar(e);
        EXPECT_EQ(ctx.preciosElegidos, std::vector<int>{c.primeraEtiqueta});
        EXPECT_EQ(e.cantidad->text(), QStringLiteral("1"));
        EXPECT_EQ(testing_support::Ticked(e.columnas), 0);
    }
}

}  // namespace
