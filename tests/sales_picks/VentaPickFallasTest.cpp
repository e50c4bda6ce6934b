// The pick sale over a connection cut after every packet of a whole sale:
// the ticket is stored whole (row and every combination row) or not at
// all, the sale's result says which, and the next sale on the same
// connection works.
#include "VentaPickComun.h"

#include "tickets/Sellos.h"
#include "support/FaultProxy.h"
#include "support/VentaPrueba.h"


using namespace venta_pick;
using exoticas::VentaHechaExotica;

namespace {

TEST_F(VentaPickFixture, ACutAfterAnyPacketLeavesTheTicketWholeOrAbsent)
{
    // A pick 4 of 36 rows.
    const picks::GrillaPick g = G({{1, 2, 3}, {4}, {5, 6, 7}, {8, 9, 10, 11}});
    testing_support::CortarCadaPaquete(
        tdb->name(), [&](const db::ConnectionPtr& c) { return vender(c, g); }, &boletos, &combinaciones, 36);
    const db::RecordsetPtr rs = rows(QStringLiteral("select * from ma_exoticas"));
    for (; !rs->eof(); rs->moveNext())
        EXPECT_TRUE(VerificarSellos(LeerFilaSellada(*rs, TablaSellada::Exoticas), 1, M(1)).ok());
}

}  // namespace
