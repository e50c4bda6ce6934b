// The round trips of the clerk's cashing and cancelling at the sales
// window, on a connection that has done the same once already: the
// look-up, the pay button (the payment and its receipt) and F3's
// cancellation (look-up, confirmation and cancellation) take three at most
// each, for every kind of ticket.
#include "CajeroComun.h"

#include "cashier/MarcoCobro.h"
#include "cashier/RegistroCajero.h"
#include "core/ConfImpresora.h"
#include "sales/Form_Venta.h"
#include "support/EnlaceLento.h"
#include "support/FaultProxy.h"
#include "support/VistaVenta.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using testing_support::Vista;

namespace cajero {
namespace {

// Drives a Form_Venta through its menu actions and cashing frame, and reads the database layer's
// round-trip counter around each action. In the two tests that run by default, each kind of ticket
// is tried on two fresh tickets in turn: the first warms the connection, and only the second one's
// counts are held to the limit. SetUp turns on receipt printing to a file in a temporary folder,
// so the receipt's own queries are part of what a payment costs.
class ViajesCajeroTest : public CajeroFixture {
protected:
    void SetUp() override
    {
        CajeroFixture::SetUp();
        BorrarExtensionesVenta();
        RegistrarCajero();
        // A failed ASSERT here makes GoogleTest skip the test body, so no window opens without a
        // print path.
        ASSERT_TRUE(dir.isValid());
        puerto_impresion = dir.filePath(QStringLiteral("recibos.prn"));
        imprimir_ticket = 1;
        ticket_cobro_ch = 1;  // the centre prints payment receipts
    }
    void TearDown() override
    {
        // These settings outlive the fixture, so they are switched off again for the next test in
        // the process; the print path would otherwise name a file in a folder that is deleted
        // along with dir.
        BorrarExtensionesVenta();
        imprimir_ticket = 0;
        ticket_cobro_ch = 0;
        puerto_impresion.clear();
    }

    // The window loaded, shown and active; its cashing frame.
    MarcoCobro* abrirCobro(Form_Venta& w)
    {
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void; the callers
        // stop on a null frame instead.
        EXPECT_TRUE(w.Form_Load()) << d.summary().toStdString();
        w.show();
        QApplication::setActiveWindow(&w);
        return MarcoCobro::De(w);
    }

    QTemporaryDir dir;
};

TEST_F(ViajesCajeroTest, ALookUpAndAPaymentClickTakeAtMostThreeRoundTripsEach)
{
    // Fields that a case leaves out keep the defaults of DatosBoleto; tabla is where the ticket's
    // status is read back after the payment.
    const struct {
        const char* que;
        DatosBoleto datos;
        TablaTicket tabla;
    } casos[] = {
        {"win/place/show", {.estatus = 1}, TablaTicket::Principal},
        {"exacta refund", {.estatus = 4, .id_juego = 2}, TablaTicket::Exoticas},
        {"earlier day's pick from the archive", {.estatus = 1, .id_juego = 8, .diasAntes = 1, .archivo = true},
         TablaTicket::ExoticasPasadas},
    };
    Form_Venta w;
    MarcoCobro* m = abrirCobro(w);
    ASSERT_NE(m, nullptr);
    Vista(w).cobrar_menu_opciones->trigger();  // F8
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // Two tickets of the same kind, because a payment changes the ticket's status and the
        // second pass needs one that is still unpaid.
        const Boleto primero = boleto(c.datos);
        const Boleto b = boleto(c.datos);
        qlonglong busqueda = 0;
        qlonglong pago = 0;
        // busqueda and pago are overwritten on each pass, so after the loop they hold the figures
        // of b.
        for (const Boleto& x : {primero, b}) {
            d.clear();
            // Set to zero after the ticket has been made, and again before the click, so that the
            // look-up and the payment are counted apart.
            db::resetStatementCount();
            Vista(w).Text_boletoCobro->setText(x.codigo);
            m->BuscarBoleto();
            busqueda = db::roundTripCount();
            ASSERT_FALSE(m->Boton_Cobrar_Boleto2->isHidden()) << d.summary().toStdString();
            db::resetStatementCount();
            m->Boton_Cobrar_Boleto2->click();
            pago = db::roundTripCount();
            // The status is read after pago was taken, so this query does not count towards the
            // payment.
            EXPECT_TRUE(EsPagado(estatus(x, c.tabla))) << d.summary().toStdString();
        }
        EXPECT_LE(busqueda, 3);
        EXPECT_LE(pago, 3) << "the payment and its receipt";
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cobros_boleto WHERE clave = ?"), {b.clave}), 1);
    }
    EXPECT_TRUE(QFile::exists(puerto_impresion)) << "the receipts were printed";
}

TEST_F(ViajesCajeroTest, TheWindowsCancellationTakesAtMostThreeRoundTrips)
{
    const struct {
        const char* que;
        DatosBoleto datos;
        QString filasPick;  // the pick's combination rows, gone with it
    } casos[] = {
        {"win/place/show", {.estatus = 0, .montoCentimos = 1250}, QString()},
        {"pick 5", {.estatus = 0, .id_juego = 8}, QStringLiteral("ma_pks5")},
    };
    Form_Venta w;
    ASSERT_TRUE(w.Form_Load()) << d.summary().toStdString();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const Boleto primero = boleto(c.datos);
        const Boleto b = boleto(c.datos);
        qlonglong viajes = 0;
        for (const Boleto& x : {primero, b}) {
            // Two combination rows per ticket go in before the counter is reset; the check after
            // the cancellation expects both to be gone.
            if (!c.filasPick.isEmpty())
                exec(QStringLiteral("INSERT INTO %1 (fecha, nu_boleto, aptas) VALUES (CURDATE(), ?, 2), "
                                    "(CURDATE(), ?, 2)")
                         .arg(c.filasPick),
                     {x.codigo.toLongLong(), x.codigo.toLongLong()});
            d.clear();
            // The answers are queued before the action runs, the ticket's number first and then
            // the reason, because trigger() returns only when the cancellation is over.
            d.type(x.codigo);
            d.type(QStringLiteral("CLIENTE SE ARREPINTIO"));
            db::resetStatementCount();
            Vista(w).anular_menu->trigger();  // F3
            viajes = db::roundTripCount();
            // Stops here when no message came, since back() on an empty list is undefined.
            ASSERT_FALSE(d.messages().empty());
            EXPECT_EQ(d.messages().back().text, TextosAnulacion::Exito) << d.summary().toStdString();
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                .arg(NombreTablaTicket(x.tabla), ClaveTablaTicket(x.tabla)),
                            {x.clave}),
                      0);
            if (!c.filasPick.isEmpty()) {
                EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE nu_boleto = ?").arg(c.filasPick),
                                {x.codigo.toLongLong()}),
                          0);
            }
        }
        EXPECT_LE(viajes, 3) << "the look-up and the cancellation";
    }
}

// Behind a link of 15 ms each way, at the window: the pay button on a
// looked-up win/place/show ticket, and F3's cancellation, each 7 times on
// a warm connection. Run by hand with --gtest_also_run_disabled_tests; it
// prints the times.
TEST_F(ViajesCajeroTest, DISABLED_PaymentAndCancellationBehindALinkOf15MsEachWay)
{
    testing_support::FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()));
    conexion_central = db::Connection::create();
    // The same test database, but reached through the proxy's port; this must be in place before
    // the window loads.
    conexion_central->open(testing_support::serverConnectionString(tdb->name(), proxy.port()));
    Form_Venta w;
    MarcoCobro* m = abrirCobro(w);
    ASSERT_NE(m, nullptr);
    // Set only after the window has loaded, so the loading is not slowed. Each round trip now
    // costs at least 30 ms, so three of them take at least 90 ms.
    proxy.setDelay(std::chrono::milliseconds(15));

    Vista(w).cobrar_menu_opciones->trigger();  // F8
    // The first function prepares a looked-up ticket and the second is the action being measured;
    // every repetition needs its own ticket, as a paid one cannot serve again.
    const testing_support::TiemposAccion pago = testing_support::MedirAccion(
        7,
        [&] {
            Vista(w).Text_boletoCobro->setText(boleto({.estatus = 1}).codigo);
            m->BuscarBoleto();
            ASSERT_FALSE(m->Boton_Cobrar_Boleto2->isHidden()) << d.summary().toStdString();
        },
        [&] { m->Boton_Cobrar_Boleto2->click(); });
    testing_support::ImprimirTiempos("payment click (payment and receipt)", pago);
    EXPECT_LE(pago.viajes, 3);

    m->Command5->click();  // the cashing frame closes
    const testing_support::TiemposAccion anulacion = testing_support::MedirAccion(
        7,
        [&] {
            d.clear();
            d.type(boleto({.estatus = 0, .montoCentimos = 1250}).codigo);
            d.type(QStringLiteral("CLIENTE SE ARREPINTIO"));
        },
        [&] {
            Vista(w).anular_menu->trigger();  // F3
            ASSERT_FALSE(d.messages().empty());
            EXPECT_EQ(d.messages().back().text, TextosAnulacion::Exito) << d.summary().toStdString();
        });
    testing_support::ImprimirTiempos("window's cancel (look-up and cancellation)", anulacion);
    EXPECT_LE(anulacion.viajes, 3);
}

}  // namespace
}  // namespace cajero
