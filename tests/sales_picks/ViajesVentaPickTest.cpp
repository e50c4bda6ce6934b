// The round trips of the clerk's pick sale at the window, on a connection
// that has sold once already: the sale's read of every leg with its
// transaction's start, then the ticket with its rows and the commit. Three
// at most, whatever the number of rows.
#include "VentaPickComun.h"
#include "sales_picks/RegistroPicks.h"
#include "support/EnlaceLento.h"
#include "support/VistaVenta.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using testing_support::Vista;
using namespace venta_pick;

namespace {

class ViajesVentaPickTest : public VentaPickFixture {
protected:
    testing_support::ExtensionesPrueba extensiones{RegistrarVentasPicks, RelojImpresionPick()};
    QTemporaryDir dir;
};

TEST_F(ViajesVentaPickTest, APickSaleTakesAtMostThreeRoundTripsWhateverItsRows)
{
    auto w = testing_support::AbrirVentaActiva(d);
    testing_support::ElegirHipodromo(*w, kPrueba);
    ASSERT_EQ(w->ValoresActuales().idhipodromo, kIdPrueba);
    imprimir_ticket = 1;
    puerto_impresion = dir.filePath(QStringLiteral("tickets.prn"));
    const struct {
        const char* que;
        int boton;  // Bton_Juegos: 3 pick 2 .. 7 pick 6
        int piernas;
        int caballos;  // horses 1.. of every leg
        qlonglong filas;
    } casos[] = {
        {"pick 2 of one horse a leg", 3, 2, 1, 1},
        {"pick 6 of five horses a leg", 7, 6, 5, 15625},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        w->Bton_Juegos_Click(c.boton);
        Vista(*w).Text_datos_V1[8]->setText(QStringLiteral("1"));
        const auto vender = [&] {
            for (int k = 0; k < c.piernas; ++k)
                for (int h = 1; h <= c.caballos; ++h)
                    Vista(*w).ColumnasPick()[k]->at(h - 1)->click();
            Vista(*w).Bton_ProcesarPS->click();
            ASSERT_TRUE(d.messages().empty()) << d.summary().toStdString();
        };
        EXPECT_LE(testing_support::ViajesEnCaliente(vender), 3)
            << "the read with its start, the ticket with its rows and the commit";
        const qlonglong codigo = scalar(QStringLiteral("select max(nu_boleto) from ma_exoticas")).toLongLong();
        EXPECT_EQ(count(QStringLiteral("select count(*) from ma_pks%1 where nu_boleto = ? and aptas = ?")
                            .arg(c.piernas),
                        {codigo, c.filas}),
                  c.filas);
    }
}

}  // namespace
