// The scratch and the auction rows: "Retirar Para Remate" decides only
// whether every centre's auction rows of the horse are scratched and
// wiped; the race card is always marked, so the sale refuses the horse.
#include "RetiroComun.h"
#include "auction/Remates.h"
#include "sales/VentaWPS.h"

#include <QCheckBox>
#include <QTest>

using namespace control_carreras;

namespace {

class RetiroRemateTest : public RetiroFixture {};

TEST_F(RetiroRemateTest, TheBoxDecidesTheAuctionRowsOnlyAndAReinstatementClearsTheirScratch)
{
    const QString retirada = QStringLiteral("1 0.00 RET 0.00 RET 0.00 0.00 0 0 75.00");
    const QString reincorporada = QStringLiteral("0 0.00 RET 0.00 RET 0.00 0.00 0 0 75.00");
    for (const bool paraRemate : {true, false}) {
        SCOPED_TRACE(paraRemate ? "box ticked" : "box unticked");
        exec(QStringLiteral("delete from carreras_remate"));
        exec(QStringLiteral("delete from carreras where id_hipodromo=?"), {kIdNorte});
        caballos(4);
        caballos(4, 2);
        for (const int id_ch : {kCentroA, kCentroB}) {
            remate(1, id_ch);
            remate(2, id_ch);
            remate(1, id_ch, 2);
        }
        ASSERT_EQ(RetirarCaballo(conexion_central, carrera(), 1, paraRemate), ResultadoRetiro::Hecho);
        EXPECT_EQ(retirado(1), 1) << "the card is marked either way";
        for (const int id_ch : {kCentroA, kCentroB}) {
            EXPECT_EQ(remateEs(1, id_ch), paraRemate ? retirada : kRemateIntacto) << id_ch;
            EXPECT_EQ(remateEs(2, id_ch), kRemateIntacto) << "another horse";
            EXPECT_EQ(remateEs(1, id_ch, 2), kRemateIntacto) << "another race";
        }

        // The sale refuses the scratched horse.
        VendedorWPS vendedor;
        vendedor.id_usuario = 5;
        vendedor.id_ch = kCentroA;
        vendedor.idhipodromo = kIdNorte;
        vendedor.max_win = vendedor.max_place = vendedor.max_show = Monto::Unidades(100);
        const VentaHechaWPS venta = VenderWPS(
            conexion_central,
            LeerCamposVentaWPS(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("10"), QString(), QString()),
            vendedor);
        ASSERT_TRUE(venta.rechazo.has_value()) << venta.error.toStdString();
        EXPECT_EQ(venta.rechazo->mensaje, QStringLiteral("EL CABALLO ESTA RETIRADO"));

        // Reinstating clears the auction rows' scratch; what the scratch
        // wiped stays wiped.
        ASSERT_EQ(ReincorporarCaballo(conexion_central, carrera(), 1), ResultadoRetiro::Hecho);
        for (const int id_ch : {kCentroA, kCentroB})
            EXPECT_EQ(remateEs(1, id_ch), paraRemate ? reincorporada : kRemateIntacto) << id_ch;
        EXPECT_EQ(remateEs(2, kCentroA), kRemateIntacto);
    }
}

// The board reads the same scratch the administration wrote: the card's
// mark, and the auction rows' wiped bids.
TEST_F(RetiroRemateTest, TheBoardSeesTheScratchTheWindowWrote)
{
    caballos(4);
    remate(3, kCentroA);
    remate(3, kCentroB);
    Form_Admin_Win& v = abrir();
    ASSERT_TRUE(ctl(v).Check_RetRemate->isChecked()) << "ticked when the window opens";
    elegir(v, kNorte, QStringLiteral("1"));
    const int k3 = filaDe(v, 3);
    ASSERT_GE(k3, 0);
    v.Label_numero_Click(k3);
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_EQ(retirado(3), 1);
    const EstadoRemate e = LeerEstadoRemate(conn(), ClaveCarrera{fecha, kIdNorte, 1}, kCentroB);
    ASSERT_EQ(e.filas.size(), 1u);
    EXPECT_TRUE(e.filas[0].retirado);
    EXPECT_EQ(e.filas[0].mesa1, MarcaMesa::Retirado);
    EXPECT_EQ(e.filas[0].tabla1, Monto());
    EXPECT_FALSE(e.filas[0].invalidado);
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

}  // namespace
