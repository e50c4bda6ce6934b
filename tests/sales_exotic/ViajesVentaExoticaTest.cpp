// The round trips of the clerk's exotic sale at the window, on a connection
// that has sold once already: the sale's read with its transaction's start,
// then the ticket with its rows and the commit. Three at most for each
// game, whatever the number of rows.
#include "VentaExoticaComun.h"
#include "sales/SeleccionVenta.h"
#include "sales_exotic/MarcoExoticas.h"
#include "sales_exotic/RegistroExoticas.h"
#include "support/EnlaceLento.h"
#include "support/FaultProxy.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace venta_exotica;
using namespace exoticas;

namespace {

class ViajesVentaExoticaTest : public VentaExoticaFixture {
protected:
    testing_support::ExtensionesPrueba extensiones{RegistrarVentasExoticas, RelojImpresionExacta()};
    QTemporaryDir dir;
};

TEST_F(ViajesVentaExoticaTest, EachGamesSaleTakesAtMostThreeRoundTripsWhateverItsRows)
{
    // The 22-horse rows need every horse running.
    exec(QStringLiteral("update carreras set retirado = 0, estado = 0 where id_hipodromo = ? and carrera = 1"),
         {kIdPrueba});
    auto w = testing_support::AbrirVentaActiva(d);
    testing_support::ElegirHipodromo(*w, kPrueba);
    ASSERT_EQ(w->ValoresActuales().idhipodromo, kIdPrueba);
    imprimir_ticket = 1;
    puerto_impresion = dir.filePath(QStringLiteral("tickets.prn"));
    MarcoExoticas& m = *w->findChild<MarcoExoticas*>();
    const struct {
        const char* que;
        int tipo;
        std::vector<std::vector<int>> columnas;
        qlonglong filas;
    } casos[] = {
        {"straight exacta", TipoJuego::Exacta, {{1}, {2}}, 1},
        {"392-row trifecta", TipoJuego::Trifecta,
         {{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15}, {16, 17, 18, 19, 20, 21, 22}}, 392},
        {"900-row superfecta", TipoJuego::Superfecta,
         {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {13, 14, 15, 16, 17}, {18, 19, 20, 21, 22}}, 900},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        w->Bton_Juegos_Click(c.tipo - 1);
        MarcoExoticas::Controles& x = m.de(c.tipo);
        ASSERT_TRUE(x.marco->isVisible());
        x.carrera->setText(QStringLiteral("1"));
        const auto vender = [&] {
            for (std::size_t p = 0; p < c.columnas.size(); ++p)
                for (int h : c.columnas[p])
                    (*x.columnas[p])[h - 1]->click();
            x.vender->click();
            ASSERT_TRUE(d.messages().empty()) << d.summary().toStdString();
        };
        EXPECT_LE(testing_support::ViajesEnCaliente(vender), 3)
            << "the read with its start, the ticket with its rows and the commit";
        const qlonglong codigo =
            scalar(QStringLiteral("select max(nu_boleto) from ma_exoticas where id_juego = ?"), {x.juego->id_juego})
                .toLongLong();
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where nu_boleto = ? and aptas = ?")
                            .arg(QString::fromLatin1(x.juego->tabla)),
                        {codigo, c.filas}),
                  c.filas);
    }
}

}  // namespace

namespace {

// Behind a link of 15 ms each way: an exacta of one row and a superfecta of
// 900, each sold 7 times on a warm connection. Run by hand with
// --gtest_also_run_disabled_tests; it prints the times.
TEST_F(ViajesVentaExoticaTest, DISABLED_SalesBehindALinkOf15MsEachWay)
{
    exec(QStringLiteral("update carreras set retirado = 0, estado = 0 where id_hipodromo = ? and carrera = 1"),
         {kIdPrueba});
    testing_support::FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()));
    const db::ConnectionPtr c = db::Connection::create();
    c->open(testing_support::serverConnectionString(tdb->name(), proxy.port()));
    proxy.setDelay(std::chrono::milliseconds(15));
    const struct {
        const char* que;
        const Juego& j;
        Grilla g;
    } casos[] = {
        {"exotic sale, straight exacta (1 row)", Exacta(), G(Exacta(), {{1}, {2}})},
        {"exotic sale, superfecta (900 rows)", Superfecta(),
         G(Superfecta(), {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {13, 14, 15, 16, 17}, {18, 19, 20, 21, 22}})},
    };
    for (const auto& x : casos) {
        const testing_support::TiemposAccion t = testing_support::MedirAccion(
            7, [] {}, [&] { ASSERT_EQ(vender(c, x.j, x.g).estado, VentaHechaExotica::Estado::Vendido); });
        testing_support::ImprimirTiempos(x.que, t);
        EXPECT_LE(t.viajes, 3);
    }
}

}  // namespace
