// The cashing frame of the sales window driven as a clerk does: F8 opens
// it, a code and Enter look the ticket up, the pay button pays it and
// prints the receipt to the workstation's target, and a second look-up of
// the same code says it is paid; F3 cancels a ticket of an open race.
#include "CajeroComun.h"

#include "cashier/MarcoCobro.h"
#include "cashier/RegistroCajero.h"
#include "core/ConfImpresora.h"
#include "sales/Form_Venta.h"
#include "support/Files.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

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

    w.cobrar_menu_opciones->trigger();  // F8
    ASSERT_FALSE(w.Frame_CobroBoleto->isHidden());
    w.Text_boletoCobro->setText(b.codigo);
    m->BuscarBoleto();
    EXPECT_EQ(m->Label_PCB->text(), M(2500).formato()) << d.summary().toStdString();
    EXPECT_FALSE(m->Boton_Cobrar_Boleto2->isHidden()) << "the pay button shows";

    d.clear();
    m->Boton_Cobrar_Boleto2->click();
    EXPECT_EQ(estatus(b, TablaTicket::Principal), Codigo(EstadoBoleto::GanadorPagado)) << d.summary().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cobros_boleto")), 1);
    EXPECT_TRUE(w.Text_boletoCobro->text().isEmpty()) << "the code box empties after the commit";
    const QByteArray recibo = testing_support::readFile(puerto_impresion);
    EXPECT_TRUE(recibo.contains(b.codigo.toLatin1())) << "the receipt names the ticket";

    // A second click, or the same code looked up again, pays nothing more.
    m->Boton_Cobrar_Boleto2->click();
    w.Text_boletoCobro->setText(b.codigo);
    m->BuscarBoleto();
    EXPECT_EQ(m->Label_MCB->text(), TextosCobro::YaPagado);
    EXPECT_TRUE(m->Boton_Cobrar_Boleto2->isHidden()) << "no pay button for a paid ticket";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cobros_boleto")), 1);
}

TEST_F(MarcoCobroTest, F3CancelsTheClerksTicketOfAnOpenRace)
{
    const Boleto b = boleto({.estatus = 0, .montoCentimos = 1250});
    Form_Venta w;
    ASSERT_TRUE(w.Form_Load()) << d.summary().toStdString();
    d.type(b.codigo);
    d.type(QStringLiteral("CLIENTE SE ARREPINTIO"));
    w.anular_menu->trigger();  // F3
    EXPECT_EQ(d.messages().back().text, TextosAnulacion::Exito) << d.summary().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE numero = ?"), {b.clave}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bitacora WHERE estatus = 5")), 1);
}

}  // namespace
}  // namespace cajero
