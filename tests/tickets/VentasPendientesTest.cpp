// The sales window's pending sales (tickets/VentasPendientes): a sale whose
// reply was lost and could not be looked up in time is told to the clerk,
// and printed when sold, only once the server can say what became of it.
// While the lost session still runs on the server its insert may yet
// commit or roll back: a tick then tells nothing and prints nothing. A tick
// that comes while the window's own connection is inside a transaction
// tells nothing either: a look-up there would read the transaction's own
// uncommitted rows as sales.
#include "tickets/GuardarBoleto.h"
#include "tickets/VentasPendientes.h"
#include "support/FixtureBase.h"
#include "support/MontoPrueba.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

class VentasPendientesTest : public testing_support::DialogFixture {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("sales_pendientes", false); }
    void TearDown() override { exec(QStringLiteral("delete from ma_principal")); }

    // A connection of the workstations' account, as the window's.
    static db::ConnectionPtr estacion()
    {
        const db::ConnectionPtr c = db::Connection::create();
        c->open(tdb->connectionString());
        return c;
    }

    // A win/place/show ticket under a key of its own, as the window keeps
    // it when its sale could not be confirmed; its lost session is set by
    // the test.
    struct Venta {
        DatosBoletoWPS datos;
        BoletoGuardado boleto;
        db::Connection::Session sesionPerdida;
    };
    Venta venta()
    {
        Venta v;
        v.datos.numero = ProximaClaveBoletoWPS(conn());
        v.datos.carrera = 3;
        v.datos.caballo = 5;
        v.datos.win = M(10);
        v.datos.place = M(5);
        v.datos.id_usuario = 21;
        v.datos.id_ch = 1;
        v.datos.hora = QTime(14, 5, 9);
        v.datos.fecha = QDate(2024, 3, 5);
        v.datos.id_hipodromo = 4;
        v.boleto = PrepararBoletoWPS(v.datos);
        return v;
    }

    // The sale kept by the window, looked up on `conexion` by all it sold;
    // its printout counted in `impresos`. Returns what the clerk is told it
    // sold.
    static QString agregar(VentasPendientes& pendientes, const db::ConnectionPtr& conexion, const Venta& v,
                           int& impresos)
    {
        const DatosBoletoWPS d = v.datos;
        const BoletoGuardado b = v.boleto;
        VentaPendiente pendiente{QStringLiteral("CARRERA 3, CABALLO 5, WIN $10,00, PLACE $5,00, SHOW $0,00"),
                                 b.codigo.texto, conexion, v.sesionPerdida,
                                 [conexion, d, b] { return BoletoWPSGuardado(conexion, d, b); }};
        pendiente.imprimir = [&impresos] { ++impresos; };
        const QString descripcion = pendiente.descripcion;
        pendientes.agregar(std::move(pendiente));
        return descripcion;
    }

    // Closes `c` and waits until the server has ended its session.
    static void terminar(const db::ConnectionPtr& c)
    {
        const qlonglong id = c->serverId();
        c->close();
        ASSERT_TRUE(conn()->waitForSessionEnd(id, 10000)) << "the session never ended on the server";
    }

    testing_support::FixedCipher cifrado;
};

TEST_F(VentasPendientesTest, NothingIsToldOrPrintedWhileTheLostSessionRunsThenOneBoxAndOnePrintout)
{
    const struct {
        const char* que;
        bool confirma;  // the lost session's insert commits
    } casos[] = {{"the insert commits", true}, {"the insert rolls back", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        d.clear();
        QWidget ventana;
        const db::ConnectionPtr conexion = estacion();
        // The lost session: its insert made, its commit still to come.
        const db::ConnectionPtr perdida = estacion();
        Venta v = venta();
        perdida->beginTransaction();
        InsertarBoletoWPS(perdida, v.datos, v.boleto);
        v.sesionPerdida = perdida->session();
        int impresos = 0;
        VentasPendientes& pendientes = VentasPendientes::De(&ventana);
        const QString descripcion = agregar(pendientes, conexion, v, impresos);

        for (int tick = 0; tick < 3; ++tick)
            EXPECT_EQ(pendientes.revisar(), 0) << "tick " << tick;
        EXPECT_TRUE(d.messages().empty()) << "told while the lost session still runs: " << d.summary().toStdString();
        EXPECT_EQ(impresos, 0) << "printed while the lost session still runs";
        EXPECT_EQ(pendientes.pendientes(), 1);

        if (c.confirma)
            perdida->commit();
        else
            perdida->rollback();
        terminar(perdida);
        EXPECT_EQ(pendientes.revisar(), 1);
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, c.confirma
                                            ? MensajesVentaPendiente::Vendido(descripcion, v.boleto.codigo.texto)
                                            : MensajesVentaPendiente::NoVendido(descripcion));
        EXPECT_EQ(d.messages()[0].title, MensajesVentaPendiente::Titulo);
        EXPECT_EQ(impresos, c.confirma ? 1 : 0);
        EXPECT_EQ(pendientes.pendientes(), 0);
        // Told once.
        EXPECT_EQ(pendientes.revisar(), 0);
        EXPECT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(impresos, c.confirma ? 1 : 0);
        exec(QStringLiteral("delete from ma_principal"));
    }
}

// The lost sale was never stored and its session has ended; the window's
// connection holds, in a transaction of its own not yet committed, a row
// with all the lost sale sold. A tick then looks nothing up; once the
// transaction is rolled back the clerk is told the sale was not stored.
TEST_F(VentasPendientesTest, NoTickLooksUpInsideATransactionOfTheWindow)
{
    QWidget ventana;
    const db::ConnectionPtr conexion = estacion();
    const db::ConnectionPtr perdida = estacion();
    Venta v = venta();
    v.sesionPerdida = perdida->session();
    terminar(perdida);
    int impresos = 0;
    VentasPendientes& pendientes = VentasPendientes::De(&ventana);
    const QString descripcion = agregar(pendientes, conexion, v, impresos);

    conexion->beginTransaction();
    InsertarBoletoWPS(conexion, v.datos, v.boleto);
    db::resetStatementCount();
    EXPECT_EQ(pendientes.revisar(), 0);
    EXPECT_EQ(db::statementCount(), 0) << "a look-up was sent inside the window's transaction";
    EXPECT_TRUE(d.messages().empty()) << "the window's own uncommitted row was told as the sale: "
                                      << d.summary().toStdString();
    EXPECT_EQ(impresos, 0);
    EXPECT_TRUE(conexion->inTransaction());
    EXPECT_EQ(pendientes.pendientes(), 1);

    conexion->rollback();
    EXPECT_EQ(pendientes.revisar(), 1);
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, MensajesVentaPendiente::NoVendido(descripcion));
    EXPECT_EQ(impresos, 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ma_principal")), 0);
}

}  // namespace
