// The win/place/show sale over a network that fails: the connection cut
// after every packet of a whole sale, a silent link, a reply lost after the
// ticket was stored. The database holds the ticket whole or not at all, the
// clerk's message says which, and the next sale on the same window works
// without restarting anything.
#include "VentaWPSComun.h"

#include "tickets/Sellos.h"
#include "sales/VentaWPS.h"
#include "support/FaultProxy.h"
#include "support/VistaVenta.h"
#include "tickets/VentasPendientes.h"
#include "sales_exotic/MarcoExoticas.h"
#include "sales_exotic/RegistroExoticas.h"

#include <QCheckBox>

#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <functional>
#include <iostream>

using testing_support::CambiarValores;
using testing_support::Vista;

using namespace venta_wps;
using testing_support::FaultProxy;

namespace {

constexpr int kLimite = 2;  // seconds a statement may wait for the network

class VentaFallasTest : public VentaWPSFixture {
protected:
    void SetUp() override
    {
        VentaWPSFixture::SetUp();
        proxy = std::make_unique<FaultProxy>("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                                             FaultProxy::Unit::MySqlPacket);
        // The program's central connection goes through the proxy.
        conexion_central = db::Connection::create();
        conexion_central->open(testing_support::serverConnectionString(tdb->name(), proxy->port()), kLimite, kLimite);
    }
    void TearDown() override
    {
        proxy->reset();
        conexion_central = db::Connection::create();
        proxy.reset();
        VentaWPSFixture::TearDown();
    }

    // A whole sale of one ticket: race 1, horse 1, WIN 10, PLACE 5.
    static void vender(Form_Venta& w)
    {
        CambiarValores(w, [&](Form_Venta::Valores& valores) { valores.campoactual = 3; });
        const QStringList textos = {"1", "1", "10", "5", ""};
        for (int i = 0; i < 5; ++i)
            Vista(w).Text_datos_V1[i]->setText(textos[i]);
        Vista(w).Boton_procesar->setEnabled(true);
        w.Boton_procesar_Click();
    }

    // Packets from the server in a warm sale (its read prepared by a first
    // one), the last of them the insert's reply; the sold rows are then
    // deleted.
    int respuestasDeUnaVenta(Form_Venta& w)
    {
        vender(w);  // prepares the sale's statements on this connection
        proxy->reset();
        vender(w);
        EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
        const int respuestas = proxy->packets(FaultProxy::Direction::ServerToClient);
        exec(QStringLiteral("delete from ma_principal"));
        return respuestas;
    }

    // The clerk's message for the sale of vender() that could not be
    // confirmed: what it sold (its time as the stored row has it), not its
    // code.
    QString sinConfirmar()
    {
        DatosBoletoWPS d;
        d.carrera = 1;
        d.caballo = 1;
        d.win = Monto::Unidades(10);
        d.place = Monto::Unidades(5);
        d.hora = scalar(QStringLiteral("select hora from ma_principal")).toTime();
        return MensajesVentaWPS::BoletoSinConfirmar(d);
    }

    // Every stored ticket is whole: its code made from its key, its seals
    // as the cashing check recomputes them.
    void todosEnteros()
    {
        const db::RecordsetPtr rs = rows(QStringLiteral("select * from ma_principal"));
        for (; !rs->eof(); rs->moveNext()) {
            const FilaSellada f = LeerFilaSellada(*rs, TablaSellada::Principal);
            EXPECT_EQ(GenerarCodigoBoleto(PrefijoBoleto::Principal, f.fecha, rs->field(QStringLiteral("numero")).toLongLong())
                          .texto,
                      f.nu_boleto);
            EXPECT_TRUE(VerificarSellos(f, 1, Monto::Unidades(1)).ok()) << f.nu_boleto.toStdString();
            EXPECT_EQ(rs->field(QStringLiteral("win")).toString(), QStringLiteral("10.00"));
            EXPECT_EQ(rs->field(QStringLiteral("place")).toString(), QStringLiteral("5.00"));
        }
    }

    std::unique_ptr<FaultProxy> proxy;
    testing_support::FixedCipher cifrado;
};

TEST_F(VentaFallasTest, ACutAfterAnyPacketLeavesTheTicketWholeOrAbsentAndTheClerkToldWhich)
{
    auto w = abrir();
    elegir(*w, kPrueba);
    ASSERT_EQ(w->ValoresActuales().idhipodromo, kIdPrueba);

    // The first sale on a connection prepares its read and its insert: four
    // round trips.
    db::resetStatementCount();
    vender(*w);
    ASSERT_TRUE(d.messages().empty()) << d.summary().toStdString();
    EXPECT_EQ(db::roundTripCount(), 4) << "prepare the read, the read, prepare the insert, the insert";
    // Every later one: two. How many packets it takes.
    proxy->reset();
    db::resetStatementCount();
    vender(*w);
    ASSERT_TRUE(d.messages().empty()) << d.summary().toStdString();
    EXPECT_EQ(db::roundTripCount(), 2) << "one read, one insert";
    const int paquetes = proxy->packets();
    ASSERT_GT(paquetes, 2);
    exec(QStringLiteral("delete from ma_principal"));

    testing_support::CutAllAfter guardia(*proxy, std::chrono::seconds(60));
    int guardados = 0, fallidos = 0;
    for (int k = 0; k < paquetes; ++k) {
        SCOPED_TRACE(QStringLiteral("cut after packet %1 of %2").arg(k).arg(paquetes).toStdString());
        const qlonglong antes = filas();
        d.clear();
        proxy->reset();
        proxy->cutAfter(k);
        vender(*w);
        proxy->reset();

        const bool guardado = filas() == antes + 1;
        ASSERT_TRUE(guardado || filas() == antes) << "one ticket or none";
        if (guardado) {
            ++guardados;
            EXPECT_TRUE(d.messages().empty()) << "a stored ticket is a sale: " << d.summary().toStdString();
            EXPECT_EQ(campos(*w), (QStringList{"1", "", "", "", ""})) << "the entry cleared for the next ticket";
        } else {
            ++fallidos;
            ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
            EXPECT_EQ(d.messages()[0].text, MensajesVentaWPS::Conexion);
            EXPECT_EQ(campos(*w), (QStringList{"1", "1", "10", "5", ""})) << "the entry as it was";
        }
        todosEnteros();

        // The next sale on the same window works.
        d.clear();
        vender(*w);
        EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
        EXPECT_EQ(filas(), antes + (guardado ? 2 : 1));
    }
    // Cuts before the insert reached the server lose the sale; cuts after
    // it (its reply lost) find the ticket by its key.
    EXPECT_GT(fallidos, 0);
    EXPECT_GT(guardados, 0) << "a lost reply to a stored insert is looked up, not reported as a failure";
    todosEnteros();
}

TEST_F(VentaFallasTest, ASilentLinkEndsTheSaleWithinTheTimeLimit)
{
    auto w = abrir();
    elegir(*w, kPrueba);
    testing_support::CutAllAfter guardia(*proxy, std::chrono::seconds(30));
    d.clear();
    proxy->holdReplies();
    QElapsedTimer reloj;
    reloj.start();
    vender(*w);
    const qint64 ms = reloj.elapsed();
    proxy->reset();

    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, MensajesVentaWPS::Conexion);
    EXPECT_LT(ms, (kLimite + 3) * 1000) << "the window waits no longer than the limit";
    EXPECT_EQ(filas(), 0);

    d.clear();
    vender(*w);
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    EXPECT_EQ(filas(), 1);
}

// Counts the paint events that reach a window or its controls.
class Pinturas : public QObject {
public:
    explicit Pinturas(QWidget& ventana) : ventana_(ventana) { qApp->installEventFilter(this); }
    ~Pinturas() override { qApp->removeEventFilter(this); }
    int n = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->window() == &ventana_)
            ++n;
        return false;
    }

private:
    QWidget& ventana_;
};

// While a sale waits on a silent server the busy cursor shows, whatever
// started the sale (here the button pressed by code: no click, no key).
// When the wait ends the window is painted whole before the box that tells
// the clerk opens, and once the box waits for the clerk the cursor is the
// clerk's again.
TEST_F(VentaFallasTest, WhileASaleWaitsTheCursorIsBusyAndTheWindowIsPaintedBeforeItsBox)
{
    ui::BusyCursorDuringActions ocupado;
    // The program waits for the clerk: its event loop blocks (QTest::qWait
    // never does).
    const auto esperarAlCajero = [] {
        QEventLoop espera;
        QTimer::singleShot(50, &espera, &QEventLoop::quit);
        espera.exec();
    };
    auto w = abrir();
    elegir(*w, kPrueba);
    esperarAlCajero();
    ASSERT_FALSE(ui::busyCursorShown());
    Pinturas pinturas(*w);
    struct Caja {
        QString texto;
        bool cursorOcupado;
        int pinturas;
    };
    std::vector<Caja> cajas;
    ui::setMessageHook([&](const ui::MessageRequest& r) {
        cajas.push_back({r.text, ui::busyCursorShown(), pinturas.n});
        return ui::Answer::Ok;
    });
    testing_support::CutAllAfter guardia(*proxy, std::chrono::seconds(30));
    proxy->holdReplies();
    const int antes = pinturas.n;
    vender(*w);
    proxy->reset();
    ui::setMessageHook([](const ui::MessageRequest&) { return ui::Answer::Ok; });

    ASSERT_EQ(cajas.size(), 1u);
    EXPECT_EQ(cajas[0].texto, MensajesVentaWPS::Conexion);
    EXPECT_TRUE(cajas[0].cursorOcupado) << "the busy cursor did not show while the sale waited";
    EXPECT_GT(cajas[0].pinturas, antes) << "the window was not painted before its box opened";
    esperarAlCajero();
    EXPECT_FALSE(ui::busyCursorShown()) << "the program waits for the clerk with the busy cursor";
    EXPECT_EQ(filas(), 0);
}

TEST_F(VentaFallasTest, AReplyLostAfterTheTicketWasStoredAndNoWayToAskTellsTheClerkWhatItSold)
{
    auto w = abrir();
    elegir(*w, kPrueba);
    // The server's last packet of a sale is the insert's reply.
    const int respuestas = respuestasDeUnaVenta(*w);
    ASSERT_FALSE(HasFailure());

    // Everything reaches the server, the insert's reply does not, and the
    // server answers no new connection either.
    testing_support::CutAllAfter guardia(*proxy, std::chrono::seconds(60));
    d.clear();
    proxy->reset();
    proxy->holdAfter(respuestas - 1, FaultProxy::Direction::ServerToClient);
    vender(*w);
    proxy->reset();

    ASSERT_EQ(filas(), 1) << "the insert reached the server";
    const QString codigo = scalar(QStringLiteral("select nu_boleto from ma_principal")).toString();
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, sinConfirmar())
        << "neither a sale nor a failure: the clerk is told what the sale sold";
    EXPECT_FALSE(d.messages()[0].text.contains(codigo)) << "a code not confirmed is never named to the clerk";
    todosEnteros();

    d.clear();
    vender(*w);
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    EXPECT_EQ(filas(), 2);
}

// A sale not known that the window later finds sold leaves nothing to sell
// twice, on the win/place/show frame as on the exacta's: as soon as the
// clerk is told the sale could not be confirmed, the entry is cleared as
// after a sale (the race stays, the sale button is disabled; the exacta's
// boxes free), and it stays so when the window tells "QUEDÓ VENDIDO".
TEST_F(VentaFallasTest, ASaleFoundSoldLaterLeavesNothingToSellTwice)
{
    testing_support::ExtensionesPrueba exoticas{RegistrarVentasExoticas, RelojImpresionExacta()};
    auto w = abrir();
    elegir(*w, QStringLiteral("LA RINCONADA"));
    const auto& x = Vista(*w);
    struct Caso {
        const char* juego;
        std::function<void()> vender;
        std::function<QString()> entrada;  // what is left on screen to sell
        QString limpia;
        QStringList tablas;
    } casos[] = {
        {"win/place/show",
         [&] {
             x.Bton_Juegos[9]->click();
             CambiarValores(*w, [&](Form_Venta::Valores& valores) { valores.campoactual = 3; });
             const QStringList textos = {"2", "1", "10", "5", ""};
             for (int i = 0; i < 5; ++i)
                 x.Text_datos_V1[i]->setText(textos[i]);
             x.Boton_procesar->setEnabled(true);
             w->Boton_procesar_Click();
         },
         [&] {
             return campos(*w).join(QLatin1Char('|')) + (x.Boton_procesar->isEnabled() ? QStringLiteral(" sale button on")
                                                                                       : QString());
         },
         QStringLiteral("2||||"), {QStringLiteral("ma_principal")}},
        {"exacta",
         [&] {
             x.Bton_Juegos[0]->click();
             x.Text_datos_V1[5]->setText(QStringLiteral("2"));
             x.Check_CE1[0]->click();
             x.Check_CE2[1]->click();
             x.Bt_ImprimirExacta->click();
         },
         [&] {
             int marcadas = 0;
             for (const auto* col : {&x.Check_CE1, &x.Check_CE2})
                 for (const QCheckBox* b : *col)
                     marcadas += b->isChecked() ? 1 : 0;
             return QStringLiteral("race %1, %2 boxes ticked").arg(x.Text_datos_V1[5]->text()).arg(marcadas);
         },
         QStringLiteral("race 2, 0 boxes ticked"), {QStringLiteral("ma_exoticas"), QStringLiteral("ma_exactas_det")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.juego);
        const auto borrar = [&] {
            for (const QString& t : c.tablas)
                exec(QStringLiteral("delete from %1").arg(t));
        };
        // The server's last packet of a warm sale is its write's reply.
        c.vender();
        proxy->reset();
        c.vender();
        ASSERT_TRUE(d.messages().empty()) << d.summary().toStdString();
        const int respuestas = proxy->packets(FaultProxy::Direction::ServerToClient);
        borrar();

        testing_support::CutAllAfter guardia(*proxy, std::chrono::seconds(60));
        proxy->reset();
        proxy->holdAfter(respuestas - 1, FaultProxy::Direction::ServerToClient);
        c.vender();
        proxy->reset();
        ASSERT_EQ(count(QStringLiteral("select count(*) from %1").arg(c.tablas[0])), 1) << "the write reached the server";
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_TRUE(d.messages()[0].text.startsWith(QStringLiteral("SE PERDIÓ LA CONEXIÓN AL GUARDAR EL BOLETO (")))
            << d.messages()[0].text.toStdString();
        EXPECT_EQ(c.entrada(), c.limpia) << "left to sell while the sale is not known";

        // The window asks again every 2 s until the server has ended the
        // lost session and answers.
        d.clear();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !d.messages().empty(); }, 20000)) << "the window never told the clerk";
        EXPECT_EQ(VentasPendientes::De(w.get()).pendientes(), 0);
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_TRUE(d.messages()[0].text.endsWith(QStringLiteral("QUEDÓ VENDIDO"))) << d.messages()[0].text.toStdString();
        EXPECT_EQ(c.entrada(), c.limpia) << "left to sell once it was found sold";
        d.clear();
        borrar();
    }
}

// A sale in flight against a server that goes silent (the insert reached
// it, no reply comes back, and no new connection is answered): the clerk
// hears within the connection's time limit, the look-up and its login
// included, although opening a connection may take longer (8 s, the
// default). MORVIK_LIMITE_SEGUNDOS sets another limit to measure it.
TEST_F(VentaFallasTest, ASaleInFlightAgainstASilentServerEndsWithinTheLimitLookUpIncluded)
{
    const int limite = qEnvironmentVariableIsSet("MORVIK_LIMITE_SEGUNDOS")
                           ? qEnvironmentVariableIntValue("MORVIK_LIMITE_SEGUNDOS")
                           : 3;
    constexpr int kLogin = 8;
    conexion_central->open(testing_support::serverConnectionString(tdb->name(), proxy->port()), kLogin, limite);
    auto w = abrir();
    elegir(*w, kPrueba);
    const int respuestas = respuestasDeUnaVenta(*w);
    ASSERT_FALSE(HasFailure());

    testing_support::CutAllAfter guardia(*proxy, std::chrono::seconds(limite + kLogin + 30));
    d.clear();
    proxy->reset();
    proxy->holdAfter(respuestas - 1, FaultProxy::Direction::ServerToClient);
    QElapsedTimer reloj;
    reloj.start();
    vender(*w);
    const qint64 ms = reloj.elapsed();
    proxy->reset();
    std::cout << "sale in flight, silent server, limit " << limite << " s: " << ms << " ms\n";

    ASSERT_EQ(filas(), 1) << "the insert reached the server";
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, sinConfirmar());
    EXPECT_LT(ms, limite * 1000) << "the clerk waits no longer than the limit, the look-up included";
}

}  // namespace
