// The pick sale over a connection cut after every packet of a whole sale:
// the ticket is stored whole (row and every combination row) or not at
// all, the sale's result says which, and the next sale on the same
// connection works.
#include "VentaPickComun.h"

#include "sales/Sellos.h"
#include "support/FaultProxy.h"

#include <chrono>

using namespace venta_pick;
using exoticas::VentaHechaExotica;
using testing_support::FaultProxy;

namespace {

TEST_F(VentaPickFixture, ACutAfterAnyPacketLeavesTheTicketWholeOrAbsent)
{
    FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()), FaultProxy::Unit::MySqlPacket);
    const db::ConnectionPtr c = db::Connection::create();
    c->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    // A pick 4 of 36 rows.
    const picks::GrillaPick g = G({{1, 2, 3}, {4}, {5, 6, 7}, {8, 9, 10, 11}});
    ASSERT_EQ(vender(c, g).estado, VentaHechaExotica::Estado::Vendido);
    proxy.reset();
    ASSERT_EQ(vender(c, g).estado, VentaHechaExotica::Estado::Vendido);
    const int paquetes = proxy.packets();
    ASSERT_GT(paquetes, 4);

    testing_support::CutAllAfter guardia(proxy, std::chrono::seconds(120));
    int guardados = 0, fallidos = 0;
    for (int k = 0; k < paquetes; ++k) {
        SCOPED_TRACE(QStringLiteral("cut after packet %1 of %2").arg(k).arg(paquetes).toStdString());
        const qlonglong antes = boletos();
        proxy.reset();
        proxy.cutAfter(k);
        const VentaHechaExotica v = vender(c, g);
        proxy.reset();
        const qlonglong despues = boletos();
        ASSERT_TRUE(despues == antes || despues == antes + 1);
        EXPECT_EQ(combinaciones(), despues * 36) << "a ticket without all its rows, or rows without a ticket";
        if (despues == antes + 1) {
            ++guardados;
            EXPECT_EQ(v.estado, VentaHechaExotica::Estado::Vendido) << v.error.toStdString();
        } else {
            ++fallidos;
            EXPECT_EQ(v.estado, VentaHechaExotica::Estado::Fallido) << v.error.toStdString();
        }
        EXPECT_EQ(vender(c, g).estado, VentaHechaExotica::Estado::Vendido) << "the next sale works";
    }
    EXPECT_GT(fallidos, 0);
    EXPECT_GT(guardados, 0) << "a lost reply to a stored ticket is looked up by its key";
    const db::RecordsetPtr rs = rows(QStringLiteral("select * from ma_exoticas"));
    for (; !rs->eof(); rs->moveNext())
        EXPECT_TRUE(VerificarSellos(LeerFilaSellada(*rs, TablaSellada::Exoticas), 1, M(1)).ok());
}

}  // namespace
