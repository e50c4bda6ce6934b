// The fewest runners of a game as the sale and the scratch count them: the
// horses of the race that run, scratched rows left out. On a race of seven
// rows the sale takes a superfecta exactly when the scratch leaves the game
// standing, and a scratch and a sale that meet at the race's rows never
// leave a ticket standing on too few runners.
#include "VentaExoticaComun.h"

#include "racecontrol/RetiroCaballo.h"
#include "tickets/Boletos.h"
#include "sales_exotic/Exoticas.h"
#include "support/Concurrencia.h"

#include <functional>

using namespace venta_exotica;
using namespace exoticas;

namespace {

class CorredoresTest : public VentaExoticaFixture {
protected:
    static constexpr int kCarrera = 4;
    static constexpr int kFilas = 7;

    void SetUp() override
    {
        VentaExoticaFixture::SetUp();
        borrarCarrera();
        for (int h = 1; h <= kFilas; ++h)
            testing_support::insertRaceRow(conn(), {.fecha = testing_support::BusinessDate,
                                                    .carrera = kCarrera,
                                                    .nu_caballo = h,
                                                    .caballo = QStringLiteral("SIETE %1").arg(h),
                                                    .id_hipodromo = kIdPrueba});
    }
    void TearDown() override
    {
        borrarCarrera();
        VentaExoticaFixture::TearDown();
    }
    static void borrarCarrera()
    {
        exec(QStringLiteral("delete from carreras where id_hipodromo = ? and carrera = ?"), {kIdPrueba, kCarrera});
    }
    // Every horse above `corren` scratched by hand, no ticket changed.
    static void dejarCorriendo(int corren)
    {
        exec(QStringLiteral("update carreras set retirado = (nu_caballo > ?) where id_hipodromo = ? and carrera = ?"),
             {corren, kIdPrueba, kCarrera});
    }
    static void vaciarBoletos()
    {
        for (const char* t : {"ma_exoticas", "ma_sf_det"})
            exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
    }
    static CarreraAdmin carrera()
    {
        return {kCarrera, scalar(QStringLiteral("select fecha from configuracion")).toDate(), kIdPrueba};
    }
    // A superfecta box of horses 1 to 4 (none of them ever scratched here).
    static VentaHechaExotica superfecta(const db::ConnectionPtr& c)
    {
        return vender(c, Superfecta(), Caja(Superfecta(), {1, 2, 3, 4}), kCarrera);
    }
    static int estatus(const VentaHechaExotica& v)
    {
        return static_cast<int>(
            count(QStringLiteral("select estatus from ma_exoticas where id_exotica = ?"), {v.boleto.numero}));
    }
    // Tickets of the race still standing as sold (not refunded).
    static qlonglong enPie()
    {
        return count(QStringLiteral("select count(*) from ma_exoticas where id_hipodromo = ? and carrera = ? and "
                                    "estatus = ?"),
                     {kIdPrueba, kCarrera, Codigo(EstadoBoleto::Vendido)});
    }
    static db::ConnectionPtr otraConexion()
    {
        db::ConnectionPtr c = db::Connection::create();
        c->open(testing_support::serverConnectionString(tdb->name()));
        return c;
    }
};

TEST_F(CorredoresTest, TheSaleTakesTheGameExactlyWhenTheScratchLeavesItStanding)
{
    const struct {
        int minimo;  // super_cantcab
        int corren;  // horses left running of the seven rows
    } casos[] = {{7, 6}, {4, 3}, {4, 4}, {4, 5}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "minimum " << c.minimo << ", " << c.corren << " running of 7 rows");
        vaciarBoletos();
        dejarCorriendo(kFilas);
        exec(QStringLiteral("update configuracion_datos set super_cantcab = ?"), {c.minimo});

        // A ticket sold while all seven ran, then the scratches one by one.
        const VentaHechaExotica antes = superfecta(conexion_central);
        ASSERT_EQ(antes.estado, VentaHechaExotica::Estado::Vendido) << antes.error.toStdString();
        for (int h = kFilas; h > c.corren; --h)
            ASSERT_EQ(RetirarCaballo(conexion_central, carrera(), h), ResultadoRetiro::Hecho) << h;
        const bool reembolsado = estatus(antes) == Codigo(EstadoBoleto::ReembolsoPorPagar);

        const VentaHechaExotica despues = superfecta(conexion_central);
        const bool vendido = despues.estado == VentaHechaExotica::Estado::Vendido;
        EXPECT_EQ(vendido, c.corren >= c.minimo) << "the sale counted the scratched rows";
        EXPECT_EQ(reembolsado, !vendido) << "the scratch and the sale read the runners differently";
        if (!vendido) {
            ASSERT_TRUE(despues.rechazo);
            EXPECT_EQ(despues.rechazo->mensaje, MensajesExotica::PocosCorredores(Superfecta()));
            EXPECT_EQ(enPie(), 0);
        }
    }
}

TEST_F(CorredoresTest, AScratchAndASaleThatMeetNeverSellOnTooFewRunners)
{
    // Five of seven run and the superfecta needs five: the scratch of
    // horse 5 leaves four. Another connection holds the race's rows while
    // both start. Held for update, both wait and the scratch, whose lock
    // comes first, goes first: the sale then sees four runners. Held for
    // reading, the sale goes on at once and the scratch waits for it: the
    // scratch then refunds the sold ticket whole. Either way no ticket
    // stands on four runners afterwards.
    exec(QStringLiteral("update configuracion_datos set super_cantcab = 5"));
    for (const bool paraActualizar : {true, false, true, false}) {
        SCOPED_TRACE(paraActualizar ? "rows held for update" : "rows held for reading");
        vaciarBoletos();
        dejarCorriendo(5);
        const CarreraAdmin c = carrera();
        const db::ConnectionPtr bloqueo = otraConexion(), a = otraConexion(), b = otraConexion();
        bloqueo->beginTransaction();
        bloqueo->query(QStringLiteral("select id_carrera from carreras where id_hipodromo = ? and carrera = ? ") +
                           (paraActualizar ? QStringLiteral("for update") : QStringLiteral("lock in share mode")),
                       {kIdPrueba, kCarrera});
        ResultadoRetiro retiro = ResultadoRetiro::SinCaballo;
        VentaHechaExotica venta;
        const std::function<void()> retirar = [&] { retiro = RetirarCaballo(a, c, 5); };
        const std::function<void()> vender = [&] { venta = superfecta(b); };
        // Rows held for update: the scratch waits first, and the sale once
        // the server shows the scratch waiting; both wait. Rows held for
        // reading: the sale's shared read goes through, then the scratch
        // waits.
        const QString errores =
            paraActualizar
                ? testing_support::MientrasBloquea(bloqueo, {retirar,
                                                             [&] {
                                                                 if (testing_support::EsperarBloqueadosAparte(b, 1))
                                                                     vender();
                                                             }})
                : testing_support::MientrasBloquea(bloqueo, {[&] {
                                                                 vender();
                                                                 retirar();
                                                             }});
        EXPECT_TRUE(errores.isEmpty()) << errores.toStdString();
        EXPECT_EQ(retiro, ResultadoRetiro::Hecho);
        EXPECT_EQ(count(QStringLiteral("select count(*) from carreras where id_hipodromo = ? and carrera = ? and "
                                       "retirado = 0"),
                        {kIdPrueba, kCarrera}),
                  4);
        EXPECT_EQ(enPie(), 0) << "a superfecta stands on four runners";
        if (paraActualizar) {
            // The scratch first: the sale refused on the runners it sees.
            EXPECT_EQ(venta.estado, VentaHechaExotica::Estado::Rechazado) << venta.error.toStdString();
            ASSERT_TRUE(venta.rechazo);
            EXPECT_EQ(venta.rechazo->mensaje, MensajesExotica::PocosCorredores(Superfecta()));
        } else {
            // The sale first: the scratch refunded it whole.
            ASSERT_EQ(venta.estado, VentaHechaExotica::Estado::Vendido) << venta.error.toStdString();
            EXPECT_EQ(estatus(venta), Codigo(EstadoBoleto::ReembolsoPorPagar));
            EXPECT_EQ(count(QStringLiteral("select cobrado = monto from ma_exoticas where id_exotica = ?"),
                            {venta.boleto.numero}),
                      1);
        }
    }
}

}  // namespace
