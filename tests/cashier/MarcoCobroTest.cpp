// The cashing frame of the sales window driven as a clerk does: F8 opens
// it, a code and Enter look the ticket up, the pay button pays it and
// prints the receipt to the workstation's target, and a second look-up of
// the same code says it is paid; F3 cancels a ticket of an open race.
#include "CajeroComun.h"

#include "cashier/AccionesAdmin.h"
#include "cashier/MarcoCobro.h"
#include "cashier/RegistroCajero.h"
#include "core/ConfImpresora.h"
#include "core/FiltrosTeclado.h"
#include "platform/ui/FieldNotice.h"
#include "sales/Form_Venta.h"
#include "support/Colors.h"
#include "support/ContextoVentaFalso.h"
#include "support/Files.h"
#include "support/PegarConMenu.h"
#include "support/Pitidos.h"
#include "support/VentaPrueba.h"
#include "support/VistaVenta.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using testing_support::Vista;

namespace cajero {
namespace {

class MarcoCobroTest : public CajeroFixture {
protected:
    void SetUp() override
    {
        CajeroFixture::SetUp();
        BorrarExtensionesVenta();
        RegistrarCajero();
    }
    void TearDown() override
    {
        BorrarExtensionesVenta();
        imprimir_ticket = 0;
        puerto_impresion.clear();
    }
};

TEST_F(MarcoCobroTest, F8PaysATicketPrintsItsReceiptAndALaterLookUpSaysItIsPaid)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    puerto_impresion = dir.filePath(QStringLiteral("tickets.prn"));
    imprimir_ticket = 1;
    ticket_cobro_ch = 1;  // the centre prints payment receipts
    const Boleto b = boleto({.estatus = 1, .cobradoCentimos = 2500});

    Form_Venta w;
    ASSERT_TRUE(w.Form_Load()) << d.summary().toStdString();
    w.show();
    QApplication::setActiveWindow(&w);
    MarcoCobro* m = MarcoCobro::De(w);
    ASSERT_NE(m, nullptr);

    Vista(w).cobrar_menu_opciones->trigger();  // F8
    ASSERT_FALSE(Vista(w).Frame_CobroBoleto->isHidden());
    Vista(w).Text_boletoCobro->setText(b.codigo);
    m->BuscarBoleto();
    EXPECT_EQ(m->Label_PCB->text(), M(2500).formato()) << d.summary().toStdString();
    EXPECT_FALSE(m->Boton_Cobrar_Boleto2->isHidden()) << "the pay button shows";

    d.clear();
    m->Boton_Cobrar_Boleto2->click();
    EXPECT_EQ(estatus(b, TablaTicket::Principal), Codigo(EstadoBoleto::GanadorPagado)) << d.summary().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cobros_boleto")), 1);
    EXPECT_TRUE(Vista(w).Text_boletoCobro->text().isEmpty()) << "the code box empties after the commit";
    const QByteArray recibo = testing_support::readFile(puerto_impresion);
    EXPECT_TRUE(recibo.contains(b.codigo.toLatin1())) << "the receipt names the ticket";

    // A second click, or the same code looked up again, pays nothing more.
    m->Boton_Cobrar_Boleto2->click();
    Vista(w).Text_boletoCobro->setText(b.codigo);
    m->BuscarBoleto();
    EXPECT_EQ(m->Label_MCB->text(), TextosCobro::YaPagado);
    EXPECT_TRUE(m->Boton_Cobrar_Boleto2->isHidden()) << "no pay button for a paid ticket";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cobros_boleto")), 1);
}

// The clerk looked a winner up whose prize equals its stake; before the pay
// button, the administration's "Anular Carrera" made it a refund of the
// same amount on its own connection. The payment pays nothing, the ticket
// stays a refund to pay, and the frame shows it as it is now.
TEST_F(MarcoCobroTest, AWinnerMadeARefundAfterTheLookUpIsNotPaidAsAWinner)
{
    exec(QStringLiteral("UPDATE configuracion_datos SET valor_ganador = 1"));
    const Boleto b = boleto({.estatus = 1, .cobradoCentimos = 1250, .montoCentimos = 1250});
    Form_Venta w;
    ASSERT_TRUE(w.Form_Load()) << d.summary().toStdString();
    MarcoCobro* m = MarcoCobro::De(w);
    ASSERT_NE(m, nullptr);
    Vista(w).cobrar_menu_opciones->trigger();  // F8
    Vista(w).Text_boletoCobro->setText(b.codigo);
    m->BuscarBoleto();
    ASSERT_EQ(m->Label_MCB->text(), TextosCobro::Ganador) << d.summary().toStdString();

    const db::ConnectionPtr admin = db::Connection::create();
    admin->open(tdb->connectionString());
    const ResultadoAnularCarrera a = AnularCarreraAdmin(admin, 2, 1, std::nullopt);
    ASSERT_EQ(a.escritura.desenlace, Desenlace::Hecho) << a.escritura.error.toStdString();
    ASSERT_EQ(a.cambiados.value_or(0), 1);

    d.clear();
    m->Boton_Cobrar_Boleto2->click();
    EXPECT_EQ(estatus(b, TablaTicket::Principal), Codigo(EstadoBoleto::ReembolsoPorPagar)) << "paid as a winner";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cobros_boleto")), 0);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT fecha_cobro FROM ma_principal WHERE numero = ?"), {b.clave}).isNull());
    EXPECT_EQ(m->Label_MCB->text(), TextosCobro::Retirado) << "the clerk sees the refund it is now";
    EXPECT_EQ(m->Label_PCB->text(), M(1250).formato());
}

// The frame needs of the window only its frame and code box: on a context
// of its own, Enter in the code box looks the ticket up, the pay button
// pays it and empties the box; it brings the window's cancel and nothing
// else.
TEST_F(MarcoCobroTest, OnAContextOfItsOwnTheFramePaysThroughTheCodeBox)
{
    const Boleto b = boleto({.estatus = 1, .cobradoCentimos = 2500});
    testing_support::ContextoVentaFalso ctx;
    auto* m = new MarcoCobro(ctx);  // the window's child
    EXPECT_EQ(MarcoCobro::De(ctx.ventana()), m);
    ASSERT_EQ(ctx.cajas.size(), 1u);
    EXPECT_TRUE(ctx.cajas[0].anularBoleto);
    EXPECT_FALSE(ctx.cajas[0].totalizarDia);
    EXPECT_EQ(m->Boton_Cobrar_Boleto2->parentWidget(), ctx.marcoCobro());

    ctx.codigoCobro()->setText(b.codigo);
    QTest::keyClick(ctx.codigoCobro(), Qt::Key_Return);
    EXPECT_EQ(m->Label_PCB->text(), M(2500).formato()) << d.summary().toStdString();
    m->Boton_Cobrar_Boleto2->click();
    EXPECT_EQ(estatus(b, TablaTicket::Principal), Codigo(EstadoBoleto::GanadorPagado)) << d.summary().toStdString();
    EXPECT_TRUE(ctx.codigoCobro()->text().isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cobros_boleto")), 1);
}

// The code box refuses a character a code never holds, typed or pasted by
// either way, under the box and with the beep; a lower-case letter goes in
// upper case.
TEST_F(MarcoCobroTest, TheCodeBoxRefusesWhatACodeNeverHoldsUnderIt)
{
    testing_support::ContextoVentaFalso ctx;
    new MarcoCobro(ctx);
    QLineEdit* codigo = ctx.codigoCobro();
    for (const int via : {0, 1, 2}) {
        SCOPED_TRACE(via);
        testing_support::Pitidos pitidos;
        codigo->setText(QStringLiteral("AB1"));
        codigo->setCursorPosition(3);
        QApplication::clipboard()->setText(QStringLiteral("C-2"));
        if (via == 0) {
            QKeyEvent guion(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"));
            QApplication::sendEvent(codigo, &guion);
        } else if (via == 1) {
            QTest::keyClick(codigo, Qt::Key_V, Qt::ControlModifier);
        } else {
            testing_support::PegarConElMenu(codigo);
        }
        EXPECT_EQ(codigo->text(), QStringLiteral("AB1"));
        EXPECT_EQ(ui::fieldNotice(codigo), AvisosTeclado::CodigoBoleto);
        EXPECT_EQ(pitidos.n, 1);
        QTest::keyClicks(codigo, QStringLiteral("c"));
        EXPECT_EQ(codigo->text(), QStringLiteral("AB1C"));
        EXPECT_EQ(ui::fieldNotice(codigo), QString());
    }
}

TEST_F(MarcoCobroTest, F3CancelsTheClerksTicketOfAnOpenRace)
{
    const Boleto b = boleto({.estatus = 0, .montoCentimos = 1250});
    Form_Venta w;
    ASSERT_TRUE(w.Form_Load()) << d.summary().toStdString();
    d.type(b.codigo);
    d.type(QStringLiteral("CLIENTE SE ARREPINTIO"));
    Vista(w).anular_menu->trigger();  // F3
    EXPECT_EQ(d.messages().back().text, TextosAnulacion::Exito) << d.summary().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE numero = ?"), {b.clave}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bitacora WHERE estatus = 5")), 1);
}

// Every answer of a look-up reads on the frame's purple; the design's dark
// grey (&H00404040, 1.57:1 there) would not.
TEST_F(MarcoCobroTest, EveryAnswerReadsOnTheFrame)
{
    const Boleto ganador = boleto({.estatus = 1, .cobradoCentimos = 2500});
    const Boleto pagado = boleto({.estatus = 2, .cobradoCentimos = 2500});
    Form_Venta w;
    ASSERT_TRUE(w.Form_Load()) << d.summary().toStdString();
    MarcoCobro* m = MarcoCobro::De(w);
    ASSERT_NE(m, nullptr);
    Vista(w).cobrar_menu_opciones->trigger();  // F8
    const struct {
        QString codigo;
        QString respuesta;
    } casos[] = {{ganador.codigo, TextosCobro::Ganador},
                 {pagado.codigo, TextosCobro::YaPagado},
                 {QStringLiteral("999999999"), TextosCobro::VerifiqueNumero}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.respuesta.toStdString());
        Vista(w).Text_boletoCobro->setText(c.codigo);
        m->BuscarBoleto();
        ASSERT_EQ(m->Label_MCB->text(), c.respuesta) << d.summary().toStdString();
        EXPECT_GE(testing_support::textContrast(m->Label_MCB), ui::MinimumTextContrast)
            << testing_support::bgrText(m->Label_MCB->palette().color(QPalette::WindowText)).toStdString() << " on "
            << testing_support::backColorText(m->Label_MCB).toStdString();
    }
    EXPECT_GE(testing_support::textContrast(m->Label_PCB), ui::MinimumTextContrast);
}

// The amount of a look-up never stays beside a refusal: the clerk looks a
// winner up ($25,00 to pay), the ticket is deleted at another workstation,
// and Enter again on the same code says "VERIFIQUE EL NUMERO DEL BOLETO"
// with no amount in sight. The Tab key then goes from the code to
// "Cobrar", "Limpiar" and "Salir", as they stand on the frame.
TEST_F(MarcoCobroTest, ARefusalLeavesNoAmountOfTheLookUpBeforeAndTabFollowsTheFrame)
{
    const Boleto ganador = boleto({.estatus = 1, .cobradoCentimos = 2500});
    Form_Venta w;
    ASSERT_TRUE(w.Form_Load()) << d.summary().toStdString();
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    MarcoCobro* m = MarcoCobro::De(w);
    ASSERT_NE(m, nullptr);
    QLineEdit* codigo = Vista(w).Text_boletoCobro;
    QTest::keyClick(codigo, Qt::Key_F8);
    ASSERT_TRUE(Vista(w).Frame_CobroBoleto->isVisible());
    ASSERT_TRUE(codigo->hasFocus()) << "the code takes the keys when the frame opens";
    codigo->setText(ganador.codigo);
    QTest::keyClick(codigo, Qt::Key_Return);
    ASSERT_EQ(m->Label_PCB->text(), M(2500).formato()) << d.summary().toStdString();
    ASSERT_TRUE(m->Label_PCB->isVisible());

    exec(QStringLiteral("DELETE FROM ma_principal WHERE numero = ?"), {ganador.clave});
    QTest::keyClick(codigo, Qt::Key_Return);
    EXPECT_EQ(m->Label_MCB->text(), TextosCobro::VerifiqueNumero) << d.summary().toStdString();
    EXPECT_TRUE(m->Label_MCB->isVisible());
    EXPECT_FALSE(m->Label_PCB->isVisible()) << "the amount " << m->Label_PCB->text().toStdString()
                                            << " stays beside the refusal";
    EXPECT_EQ(m->Label_PCB->text(), QString());

    // A payable ticket again: the Tab key across the frame.
    const Boleto otro = boleto({.estatus = 1, .cobradoCentimos = 500});
    codigo->setText(otro.codigo);
    QTest::keyClick(codigo, Qt::Key_Return);
    ASSERT_TRUE(m->Boton_Cobrar_Boleto2->isVisible());
    QStringList orden{codigo->objectName()};
    for (int k = 0; k < 3; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        orden << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(orden, (QStringList{"Text_boletoCobro", "Boton_Cobrar_Boleto2", "Command5", "Btn_SalirCobro"}));
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

// The cashing frame takes the work area alone: the sale's frame under it
// (the win/place/show frame, or a game's) is put aside, out of sight with
// the keypad where the frame meets it, and comes back as it was with the
// cashing frame's "Salir". No box row of a game's grid and no control of
// the sale shows beside or beneath it.
TEST_F(MarcoCobroTest, TheCashingFramePutsTheSaleFramesAsideAndGivesThemBack)
{
    Form_Venta w;
    ASSERT_TRUE(w.Form_Load()) << d.summary().toStdString();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    testing_support::ElegirHipodromo(w, QStringLiteral("LA RINCONADA"));
    const struct {
        const char* caso;
        int boton;  // game button (9: win/place/show)
        std::vector<QWidget*> marcos;
    } casos[] = {{"WPS", 9, {Vista(w).Frame_wps, Vista(w).Frame_bton_Numericos}},
                 {"Exacta", 0, {Vista(w).Frame_Exacta}},
                 {"Trifecta", 1, {Vista(w).Frame_Trifecta}},
                 {"Superfecta", 2, {Vista(w).Frame_Superfecta}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        w.Bton_Juegos_Click(c.boton);
        for (QWidget* m : c.marcos)
            ASSERT_TRUE(m->isVisible());
        Vista(w).cobrar_menu_opciones->trigger();  // F8
        ASSERT_TRUE(Vista(w).Frame_CobroBoleto->isVisible());
        const QRect cobro = Vista(w).Frame_CobroBoleto->geometry();
        for (QWidget* m : c.marcos)
            EXPECT_FALSE(m->isVisible()) << m->objectName().toStdString() << " shows with the cashing frame";
        // The container of the sale's frames lies under every frame.
        for (QWidget* control : Vista(w).Frame_principal->findChildren<QWidget*>()) {
            if (!control->isVisible() || control == Vista(w).Frame_CobroBoleto ||
                Vista(w).Frame_CobroBoleto->isAncestorOf(control) || control->isAncestorOf(Vista(w).Frame_wps))
                continue;
            const QRect r(control->mapTo(Vista(w).Frame_principal, QPoint(0, 0)), control->size());
            EXPECT_FALSE(cobro.intersects(r)) << control->objectName().toStdString() << " in sight under the cashing frame";
        }
        Vista(w).Btn_SalirCobro->click();
        EXPECT_FALSE(Vista(w).Frame_CobroBoleto->isVisible());
        for (QWidget* m : c.marcos)
            EXPECT_TRUE(m->isVisible()) << m->objectName().toStdString() << " does not come back";
    }
}

// The frame of the key pressed last is the one in front: F8 after F6 shows
// the cashing frame over the day summary, F6 after F8 the summary over it.
TEST_F(MarcoCobroTest, TheFrameAskedForComesToTheFront)
{
    Form_Venta w;
    ASSERT_TRUE(w.Form_Load()) << d.summary().toStdString();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The frame painted at the centre of `m`: the one holding the control
    // found there.
    const auto enFrente = [&](QWidget* m) {
        QWidget* visto = Vista(w).Frame_principal->childAt(m->geometry().center());
        while (visto && visto != Vista(w).Frame_CobroBoleto && visto != Vista(w).Frame_CuadreFinal)
            visto = visto->parentWidget();
        return visto == m;
    };
    Vista(w).tpt_menu_opciones->trigger();  // F6
    Vista(w).cobrar_menu_opciones->trigger();  // F8
    EXPECT_TRUE(Vista(w).Frame_CuadreFinal->isHidden()) << "the summary put aside, not shown beneath";
    EXPECT_TRUE(enFrente(Vista(w).Frame_CobroBoleto)) << "F8 after F6: the cashing frame lies beneath the summary";
    Vista(w).tpt_menu_opciones->trigger();
    EXPECT_TRUE(enFrente(Vista(w).Frame_CuadreFinal)) << "F6 after F8: the summary lies beneath the cashing frame";
    Vista(w).boton_cobrar->click();
    EXPECT_TRUE(enFrente(Vista(w).Frame_CobroBoleto)) << "\"Cobrar\" after F6";
}

}  // namespace
}  // namespace cajero
