// The exotic sale over a connection cut after every packet of a whole sale:
// the ticket is stored whole (row and every combination row) or not at all,
// the sale's result says which, and the next sale on the same connection
// works.
#include "VentaExoticaComun.h"

#include "tickets/Sellos.h"
#include "support/FaultProxy.h"
#include "support/VentaPrueba.h"


using namespace venta_exotica;
using namespace exoticas;

namespace {

TEST_F(VentaExoticaFixture, ACutAfterAnyPacketLeavesTheTicketWholeOrAbsent)
{
    const Grilla g = Caja(Superfecta(), {1, 2, 3, 4});
    testing_support::CortarCadaPaquete(
        tdb->name(), [&](const db::ConnectionPtr& c) { return vender(c, Superfecta(), g); }, &boletos, &combinaciones,
        24);
    const db::RecordsetPtr rs = rows(QStringLiteral("select * from ma_exoticas"));
    for (; !rs->eof(); rs->moveNext())
        EXPECT_TRUE(VerificarSellos(LeerFilaSellada(*rs, TablaSellada::Exoticas), 1, M(1)).ok());
}

}  // namespace
