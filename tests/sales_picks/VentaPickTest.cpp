// The pick sale on the real server: the refusals in their order write
// nothing; sold tickets read back whole (row, code, seals) with their rows
// in the order of the plays; sold exactly when the combinations are within
// the cap; the round trips of a 15,625-row pick 6; the amount seal of a
// half-unit price; two connections (one user on both at once, a leg closed
// meanwhile, the share lock on a later leg); a fault in the rows.
#include "VentaPickComun.h"

#include "tickets/Boletos.h"
#include "tickets/Sellos.h"
#include "sales_exotic/Exoticas.h"
#include "support/BoletosExoticosPrueba.h"

#include <QElapsedTimer>

#include <cstdio>
#include <random>
#include <set>

using namespace venta_pick;
using namespace picks;
using exoticas::FilaCombinacion;
using exoticas::VentaHechaExotica;

namespace {

// Adds nothing to the fixture. A suite takes the name of its class, so these tests are reported
// apart from others written on the same fixture.
class VentaPickTest : public VentaPickFixture {};

// Writes out the expected rows of a two-leg ticket by hand, in the order given, so that a
// comparison with stored rows does not depend on FilasPick.
std::vector<FilaCombinacion> F2(std::initializer_list<std::pair<int, int>> l)
{
    std::vector<FilaCombinacion> v;
    for (const auto& [a, b] : l)
        v.push_back(FilaCombinacion{a, b});
    return v;
}

// The table goes down the checks in their order: card and closing first, then races left, missing
// horses or amount, quantity, the cap, later legs and single horses. A new refusal belongs at the
// place where the sale makes its check.
TEST_F(VentaPickTest, RefusalsComeInTheirOrderAndWriteNothing)
{
    using namespace exoticas::MensajesExotica;
    // V heads the refusals about a race that is missing or closed; H heads those about races left,
    // the grid, the amounts, the cap and the horses.
    const QString V = TituloValidacion, H = TituloHipodromo;
    const std::vector<int> uno{1};
    const struct {
        const char* que;
        GrillaPick g;
        // The race of the first leg; the following legs take the next races. A pick 3 from race 10
        // covers 10, 11 and 12, so it passes the check on races left and is refused for race 11. A
        // pick 6 from race 8 would need race 13, past the last one.
        int carrera;
        double cantidad;
        QString mensaje, titulo;
        // The two defaulted members come last so that most rows can leave them out. A row that
        // sets the price has to give the racetrack too.
        int hipodromo = kIdPrueba;
        double precio = 1;
    } casos[] = {
        {"first leg not on the card", G({uno, uno}), 11, 1, SinCarrera, V},
        {"empty first-leg field", G({uno, uno}), 0, 1, SinCarrera, V},
        {"race field 1,5", G({uno, uno}), exoticas::LeerCarreraCampo(QStringLiteral("1,5")), 1, SinCarrera, V},
        {"no racetrack chosen", G({uno, uno}), 1, 1, SinCarrera, V, 0},
        {"pick 3 closed on race 4", G({uno, uno, uno}), 4, 1, CarreraCerrada, V},
        {"pick 6 from race 8, last race 12", G({uno, uno, uno, uno, uno, uno}), 8, 1, MensajesPick::YaNoSePuede(6), H},
        {"pick 2 from race 12", G({uno, uno}), 12, 1, MensajesPick::YaNoSePuede(2), H},
        {"leg 3 without a horse", G({uno, uno, {}, uno}), 1, 1, MensajesPick::SinMonto, H},
        {"quantity 0", G({uno, uno}), 1, 0, MensajesPick::SinMonto, H},
        {"price 0", G({uno, uno}), 1, 1, MensajesPick::SinMonto, H, kIdPrueba, 0},
        {"quantity 1.5", G({uno, uno}), 1, 1.5, Cantidad, H},
        {"negative quantity", G({uno, uno}), 1, -2, Cantidad, H},
        {"quantity 10000", G({uno, uno}), 1, 10000, Cantidad, H},
        {"22,500 combinations", G({{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4},
                                   {1, 2, 3, 4, 5, 6, 7, 8, 9}}),
         1, 1, MensajesPick::Tope(20000), H},
        {"leg race 9 closed", G({uno, uno}), 8, 1, MensajesPick::CarreraCerrada(9), V},
        {"leg race 11 missing", G({uno, uno, uno}), 10, 1, SinCarrera, V},
        {"scratched 20 in leg race 7", G({uno, {20}}), 6, 1, Retirado(20), H},
        {"quota reached 21 in leg race 8", G({uno, uno, {1, 21}}), 6, 1, Cupo(21), H},
        {"blocked 22 in leg race 8", G({uno, {22}}), 7, 1, Cupo(22), H},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const VentaHechaExotica v = vender(conexion_central, c.g, c.carrera, c.cantidad, c.precio, c.hipodromo);
        // The two counts are taken after the sale and added, so a leftover ticket row or a
        // leftover combination row would both show in the one number.
        testing_support::ExpectRefusedWritingNothing(v, c.mensaje, c.titulo, boletos() + combinaciones(),
                                                     conexion_central);
    }
    // A horse not in its leg's field: race 10 has horses 1 to 8.
    exec(QStringLiteral("update carreras set venta = 1 where id_hipodromo = ? and carrera = 9"), {kIdPrueba});
    // The second leg is race 10, where horse 9 does not run. Race 9 had to be opened first: it is
    // the first leg, and a closed race is refused before the horses are looked at.
    const VentaHechaExotica v = vender(conexion_central, G({uno, {9}}), 9);
    // Stops here unless the sale was refused, because the next check reads through rechazo.
    ASSERT_EQ(v.estado, VentaHechaExotica::Estado::Rechazado);
    EXPECT_EQ(v.rechazo->mensaje, NoCorre(9));
    EXPECT_EQ(boletos(), 0);
}

// Compares the ticket row with literals written by hand, then the combination rows with FilasPick
// for their order and with one summary query for the values they share.
TEST_F(VentaPickTest, SoldTicketsReadBackWholeWithTheirRowsInOrder)
{
    const struct {
        const char* que;
        GrillaPick g;
        int carrera;
        double cantidad, precio;
        // A ticket of a single combination is written plain, as "4 / 1 / 7". Once one leg has two
        // horses, every leg takes the plus signs, even a leg of one horse: "+ 9 / + 1+ 2 / ...".
        const char* jugada;
        // Compared as text, so the two decimals count as well. It is combinations by quantity by
        // price: 3,8 / 6 has 2 combinations, and 2 x 3 x 2 gives "12.00".
        const char* monto;
    } casos[] = {
        {"1,4,7 / 2,5", G({{1, 4, 7}, {2, 5}}), 1, 1, 1, "+ 1+ 4+ 7 / + 2+ 5", "6.00"},
        {"1,4 / 2,5,8", G({{1, 4}, {2, 5, 8}}), 2, 1, 1, "+ 1+ 4 / + 2+ 5+ 8", "6.00"},
        {"3,8 / 6 at 2, q 3", G({{3, 8}, {6}}), 5, 3, 2, "+ 3+ 8 / + 6", "12.00"},
        {"1,2 / 3,4 / 5,6", G({{1, 2}, {3, 4}, {5, 6}}), 1, 1, 1, "+ 1+ 2 / + 3+ 4 / + 5+ 6", "8.00"},
        {"1,2,3 / 4,5 / 6,7 at 0.5", G({{1, 2, 3}, {4, 5}, {6, 7}}), 3, 1, 0.5, "+ 1+ 2+ 3 / + 4+ 5 / + 6+ 7", "6.00"},
        {"9 / 1,2 / 3,4 / 5,6 from race 5", G({{9}, {1, 2}, {3, 4}, {5, 6}}), 5, 1, 1,
         "+ 9 / + 1+ 2 / + 3+ 4 / + 5+ 6", "8.00"},
        {"4 / 1 / 7, q 5 at 2.5", G({{4}, {1}, {7}}), 1, 5, 2.5, "4 / 1 / 7", "12.50"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const VentaHechaExotica v = vender(conexion_central, c.g, c.carrera, c.cantidad, c.precio);
        ASSERT_EQ(v.estado, VentaHechaExotica::Estado::Vendido) << v.error.toStdString();
        const int N = c.g.piernas;
        const db::RecordsetPtr t = rows(QStringLiteral("select * from ma_exoticas where id_exotica = ?"), {v.boleto.numero});
        ASSERT_FALSE(t->eof());
        // Taken from the stored row and not from the clock, so a run that crosses midnight still
        // builds the code for the ticket's own day.
        const QDate fecha = t->field(QStringLiteral("fecha")).toDate();
        // Made again from the date and the ticket's number. The ticket row is compared with the
        // text form of the code, while the combination rows are looked up by its numeric form.
        const CodigoBoleto codigo = GenerarCodigoBoleto(PrefijoBoleto::Exoticas, fecha, v.boleto.numero);
        EXPECT_EQ(t->field(QStringLiteral("nu_boleto")).toString(), codigo.texto);
        EXPECT_EQ(t->field(QStringLiteral("jugada")).toString(), QString::fromUtf8(c.jugada));
        EXPECT_EQ(t->field(QStringLiteral("monto")).toString(), QString::fromLatin1(c.monto));
        EXPECT_EQ(t->field(QStringLiteral("carrera")).toInt(), static_cast<int>(c.carrera)) << "the first leg";
        // The game's number follows from the legs: 5 for a pick 2, up to 9 for a pick 6.
        EXPECT_EQ(t->field(QStringLiteral("id_juego")).toInt(), N + 3);
        EXPECT_EQ(t->field(QStringLiteral("cantidad")).toInt(), static_cast<int>(c.cantidad));
        EXPECT_EQ(Monto::DeCampo(t->field(QStringLiteral("factor"))), M(c.precio));
        EXPECT_EQ(t->field(QStringLiteral("estatus")).toInt(), 0);
        EXPECT_TRUE(VerificarSellos(LeerFilaSellada(*t, TablaSellada::Exoticas), 1, M(1)).ok());

        // A comparison of whole vectors, so a missing, extra or misplaced row fails it, not just a
        // wrong horse.
        EXPECT_EQ(filasGuardadas(N, codigo.numero), FilasPick(c.g)) << "rows in the order of the plays";
        // Summarises the ticket's rows in one query: one distinct amount plus its minimum fixes
        // the amount, and equal minimum and maximum fix aptas. The game's number replaces both %1
        // marks, so a pick 4 reads ma_pks4 and adds ret1 and ret4.
        const db::RecordsetPtr r = rows(
            QStringLiteral("select count(*) n, count(distinct monto) m, min(monto) monto, min(aptas) a1, max(aptas) a2, "
                           "max(ver) ver, max(ret1 + ret%1) ret, min(fecha) f, min(carrera_inicio) ci, "
                           "max(carrera_final) cf, min(id_ch) ch, min(id_hipodromo) hi from ma_pks%1 where nu_boleto = ?")
                .arg(N),
            {codigo.numero});
        const qlonglong P = Combinaciones(c.g);
        EXPECT_EQ(r->field(QStringLiteral("n")).toLongLong(), P);
        EXPECT_EQ(r->field(QStringLiteral("m")).toInt(), 1);
        // A row carries the amount of the whole ticket, not its share: the 6 rows of 1,4,7 / 2,5
        // hold 6.00, not 1.00.
        EXPECT_EQ(r->field(QStringLiteral("monto")).toString(), QString::fromLatin1(c.monto));
        // aptas holds the ticket's number of combinations, repeated on its rows; for 1,4,7 / 2,5
        // it is 6.
        EXPECT_EQ(r->field(QStringLiteral("a1")).toLongLong(), P);
        EXPECT_EQ(r->field(QStringLiteral("a2")).toLongLong(), P);
        EXPECT_EQ(r->field(QStringLiteral("ver")).toInt(), 0);
        EXPECT_EQ(r->field(QStringLiteral("ret")).toInt(), 0);
        EXPECT_EQ(r->field(QStringLiteral("f")).toDate(), fecha);
        EXPECT_EQ(r->field(QStringLiteral("ci")).toInt(), static_cast<int>(c.carrera));
        // The last leg's race, counting the first one: a pick 4 from race 5 ends on race 8.
        EXPECT_EQ(r->field(QStringLiteral("cf")).toInt(), static_cast<int>(c.carrera) + N - 1);
        EXPECT_EQ(r->field(QStringLiteral("ch")).toInt(), 1);
        EXPECT_EQ(r->field(QStringLiteral("hi")).toInt(), kIdPrueba);
    }
}

// The expected outcome comes from the product of the leg sizes alone, so the same loop serves the
// chosen edges and the random grids.
TEST_F(VentaPickTest, SoldExactlyWithinTheCapWithOneRowPerCombination)
{
    // A table of edges, then seeded random grids of 2-6 legs of 1-22 horses
    // on races 1-6 (every horse running).
    struct Caso {
        std::string que;
        GrillaPick g;
    };
    // The horses 1 to n, which gives a leg of an exact size.
    const auto primeros = [](int n) {
        std::vector<int> l(n);
        std::iota(l.begin(), l.end(), 1);
        return l;
    };
    // The cap itself is sold: 5 x 5 x 5 x 5 x 4 x 8 is 20,000. One more horse in the last leg
    // makes 22,500 and is refused. The last two set full fields on both sides of the cap.
    std::vector<Caso> casos = {
        {"5,5,5,5,4,8: 20,000", G({primeros(5), primeros(5), primeros(5), primeros(5), primeros(4), primeros(8)})},
        {"5,5,5,5,4,9: 22,500", G({primeros(5), primeros(5), primeros(5), primeros(5), primeros(4), primeros(9)})},
        {"22 a leg: 113,379,904",
         G({primeros(22), primeros(22), primeros(22), primeros(22), primeros(22), primeros(22)})},
        {"pick 3 of three full fields: 10,648", G({primeros(22), primeros(22), primeros(22)})},
    };
    // A fixed seed repeats the same grids from run to run. The distributions and the shuffle are
    // left to the standard library, so another library may draw different ones.
    std::mt19937 azar(1217);
    for (int i = 0; i < 14; ++i) {
        const int N = std::uniform_int_distribution<int>(2, 6)(azar);
        std::vector<std::vector<int>> piernas;
        for (int k = 0; k < N; ++k) {
            std::vector<int> caballos = primeros(22);
            // Shuffling the field and then cutting it to n gives n different horses; drawing them
            // one by one could repeat a horse.
            std::shuffle(caballos.begin(), caballos.end(), azar);
            // Mostly small legs, so that most tickets fit the cap.
            const int n = std::uniform_int_distribution<int>(1, k % 2 == 0 ? 22 : 6)(azar);
            caballos.resize(n);
            piernas.push_back(caballos);
        }
        casos.push_back({"random " + std::to_string(i), G(piernas)});
    }
    int vendidos = 0, rechazados = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const qlonglong P = Combinaciones(c.g);
        // Tickets pile up from case to case, so a refusal is checked against the count just before
        // it and not against zero.
        const qlonglong antes = combinaciones();
        // Two units at 0.5 make one unit of money for each combination, so a ticket of 10,648 rows
        // costs 10,648.00.
        const VentaHechaExotica v = vender(conexion_central, c.g, 1, 2, 0.5);
        if (P > MaxCombinacionesPorDefecto) {
            ++rechazados;
            ASSERT_EQ(v.estado, VentaHechaExotica::Estado::Rechazado) << P << " combinations";
            // The figure is written out here while the branch uses the constant, so a change of
            // the default cap has to be made in both.
            EXPECT_EQ(v.rechazo->mensaje, MensajesPick::Tope(20000));
            EXPECT_EQ(combinaciones(), antes);
            continue;
        }
        ++vendidos;
        ASSERT_EQ(v.estado, VentaHechaExotica::Estado::Vendido) << v.error.toStdString();
        const int N = c.g.piernas;
        const std::vector<FilaCombinacion> filas = filasGuardadas(N, v.boleto.codigo.numero);
        ASSERT_EQ(static_cast<qlonglong>(filas.size()), P);
        // With the row count equal to P, no repeats, and the marked horses checked below, the
        // stored rows can be nothing but the full set of combinations.
        EXPECT_EQ(std::set<FilaCombinacion>(filas.begin(), filas.end()).size(), filas.size()) << "a repeated row";
        // Checks against the marks of the grid and not against FilasPick, so a mistake shared by
        // the sale and FilasPick would still show. Horse numbers start at 1 and the marks at 0,
        // hence the subtraction.
        for (const FilaCombinacion& f : filas)
            for (int k = 0; k < N; ++k)
                ASSERT_TRUE(c.g.marcada[k][f[k] - 1]) << "horse " << f[k] << " is not in leg " << k + 1;
        EXPECT_EQ(filas, FilasPick(c.g));
        // Charged = rows x quantity x price, stored on the ticket and every row.
        const Monto cobrado = M(0.5).por(P * 2);
        EXPECT_EQ(Monto::DeCampo(scalar(QStringLiteral("select monto from ma_exoticas where id_exotica = ?"),
                                        {v.boleto.numero})),
                  cobrado);
        // Counting the rows that hold the right code, amount and aptas together proves all three
        // for the whole ticket in one query.
        EXPECT_EQ(count(QStringLiteral("select count(*) from ma_pks%1 where nu_boleto = ? and monto = ? and aptas = ?")
                            .arg(N),
                        {v.boleto.codigo.numero, cobrado.param(), P}),
                  P);
    }
    // The edge cases give two sales and two refusals by themselves, so the third sale has to come
    // from a random grid.
    EXPECT_GE(vendidos, 3);
    EXPECT_GE(rechazados, 2);
}

// The trips are counted twice: for a first sale, which also prepares its statements, and for the
// next one on the same connection. The number of rows must not add trips.
TEST_F(VentaPickTest, APick6OfFiveALegCostsAtMostTwelveRoundTrips)
{
    // Five horses in six legs make 5^6 = 15,625 combinations.
    const GrillaPick g = G({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}, {16, 17, 18, 19, 20},
                            {1, 3, 5, 7, 9}, {2, 4, 6, 8, 10}});
    // A new connection: the read is prepared by this sale.
    conexion_central = db::Connection::create();
    conexion_central->open(testing_support::serverConnectionString(tdb->name()));
    // Reset after the connection is open, so that connecting is not charged to the sale.
    db::resetStatementCount();
    QElapsedTimer reloj;
    reloj.start();
    const VentaHechaExotica v = vender(conexion_central, g);
    const qint64 ms = reloj.elapsed();
    ASSERT_EQ(v.estado, VentaHechaExotica::Estado::Vendido) << v.error.toStdString();
    EXPECT_LE(db::roundTripCount(), 12);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ma_pks6 where nu_boleto = ?"), {v.boleto.codigo.numero}), 15625);
    // Starts again from zero so that the second sale is counted without the first one or the
    // checking query above.
    db::resetStatementCount();
    reloj.restart();
    ASSERT_EQ(vender(conexion_central, g).estado, VentaHechaExotica::Estado::Vendido);
    const qint64 ms2 = reloj.elapsed();
    // Read before the next sale, which would add its own trips to the counter.
    const qlonglong viajes = db::roundTripCount();
    EXPECT_LE(viajes, 5) << "START, read, ticket, rows, COMMIT";
    // The largest ticket under the cap.
    const GrillaPick g20000 = G({{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4},
                                 {1, 2, 3, 4, 5, 6, 7, 8}});
    reloj.restart();
    ASSERT_EQ(vender(conexion_central, g20000).estado, VentaHechaExotica::Estado::Vendido);
    const qint64 ms3 = reloj.elapsed();
    // The times are printed and not checked, because they depend on the machine; the trip counts
    // are the part that can fail.
    std::printf("[ timing ] pick 6, 15,625 rows: first sale %lld ms, next %lld ms (%lld round trips); "
                "20,000 rows: %lld ms\n",
                static_cast<long long>(ms), static_cast<long long>(ms2), static_cast<long long>(viajes),
                static_cast<long long>(ms3));
    // The test put its own connection in conexion_central, so the test database is made the
    // central one again before leaving.
    tdb->useAsCentral();
}

// Three combinations at 0.5 cost 1.50, an amount whose stored text and sealed text differ.
TEST_F(VentaPickTest, AHalfUnitPriceSealsTheAmountItStores)
{
    const VentaHechaExotica v = vender(conexion_central, G({{1, 2, 3}, {4}}), 1, 1, 0.5);
    ASSERT_EQ(v.estado, VentaHechaExotica::Estado::Vendido) << v.error.toStdString();
    const db::RecordsetPtr rs = rows(QStringLiteral("select * from ma_exoticas where id_exotica = ?"), {v.boleto.numero});
    EXPECT_EQ(rs->field(QStringLiteral("monto")).toString(), QStringLiteral("1.50"));
    const FilaSellada fila = LeerFilaSellada(*rs, TablaSellada::Exoticas);
    EXPECT_TRUE(VerificarSellos(fila, 1, M(1)).ok());
    const ClavesSelloVenta claves = ClavesVenta(v.boleto.codigo.texto, JuegoPick(2).id_juego, Monto::DeCampo(rs->field(QStringLiteral("monto"))),
                                                1, 1);
    // The sealed text has a decimal comma and no trailing zero, "1,5", where the column reads
    // "1.50". The keys are therefore built from the Monto and not from the column's text.
    EXPECT_TRUE(claves.llave2.startsWith(QStringLiteral("1,5") + QStringLiteral("1") + v.boleto.codigo.texto))
        << claves.llave2.toStdString();
    EXPECT_EQ(rs->field(QStringLiteral("id_juego")).toInt(), 5);
    // A changed amount fails the amount seal.
    exec(QStringLiteral("update ma_exoticas set monto = 2"));
    // The row is read again because rs was filled before the update. The seal that failed is then
    // checked by name, since any other broken seal would also make ok() false.
    const db::RecordsetPtr cambiado = rows(QStringLiteral("select * from ma_exoticas"));
    EXPECT_EQ(VerificarSellos(LeerFilaSellada(*cambiado, TablaSellada::Exoticas), 1, M(1)).fallido, SelloFallido::Llave2);
}

// Three stages: both connections hold open reads at once, then each makes a whole sale, then one
// sale runs between the ticket row and the combination rows of another.
TEST_F(VentaPickTest, OneUserSellingOnTwoConnectionsAtOnceGetsTwoTicketsWithTheirOwnRows)
{
    const db::ConnectionPtr a = conexion_central;
    const db::ConnectionPtr b = db::Connection::create();
    b->open(testing_support::serverConnectionString(tdb->name()));
    // Both read and take their keys before either writes.
    a->beginTransaction();
    b->beginTransaction();
    const exoticas::LecturaServidorExotica la = exoticas::LeerServidorVentaExotica(a, 1, kIdPrueba, 3);
    // This read overlaps a's on races 2 and 3 while a's transaction is open. It goes through
    // because share locks do not exclude each other.
    const exoticas::LecturaServidorExotica lb = exoticas::LeerServidorVentaExotica(b, 2, kIdPrueba, 2);
    // The keys must differ already here, before a write: two equal ones would give two tickets the
    // same number.
    ASSERT_NE(la.clave, lb.clave);
    // Nothing was written; ending both transactions releases their locks before the whole sales
    // begin.
    a->rollback();
    b->rollback();
    // Whole sales, one on each connection.
    const VentaHechaExotica va = vender(a, G({{1, 2}, {3}, {4, 5}}), 1);
    const VentaHechaExotica vb = vender(b, G({{6}, {7, 8}}), 2);
    ASSERT_EQ(va.estado, VentaHechaExotica::Estado::Vendido) << va.error.toStdString();
    ASSERT_EQ(vb.estado, VentaHechaExotica::Estado::Vendido) << vb.error.toStdString();
    EXPECT_NE(va.boleto.codigo.numero, vb.boleto.codigo.numero);
    EXPECT_EQ(filasGuardadas(3, va.boleto.codigo.numero), FilasPick(G({{1, 2}, {3}, {4, 5}})));
    EXPECT_EQ(filasGuardadas(2, vb.boleto.codigo.numero), FilasPick(G({{6}, {7, 8}})));
    // Interleaved: a's ticket row, b's whole sale, then a's rows and commit.
    a->beginTransaction();
    const exoticas::LecturaServidorExotica l1 = exoticas::LeerServidorVentaExotica(a, 1, kIdPrueba, 2);
    // From here a's sale is taken through its steps by hand, read, validation, ticket and rows, so
    // that b's sale can be placed between the last two.
    exoticas::VentaHechaExotica r;
    r.servidor = l1;
    const exoticas::VendedorExotico v{id_usuario_actual.toLongLong(), 1, kIdPrueba};
    const LecturaPick lp{1, 1, M(1), G({{9, 10}, {11}})};
    // Must accept the sale before r.datos is used: the ticket and its rows below are made from it.
    ASSERT_TRUE(exoticas::AplicarValidacion(r, ValidarVentaPick(JuegoPick(2), lp, l1, 20000), JuegoPick(2), v, M(1), 1));
    const exoticas::BoletoExotico bo = exoticas::PrepararBoletoExotico(r.datos);
    testing_support::InsertarBoletoExotico(a, r.datos, bo);
    // Everything runs on one thread and a commits further down, so if this sale had to wait for
    // a's ticket row it would end in a lock timeout instead of a sale.
    const VentaHechaExotica vc = vender(b, G({{12}, {13, 14}}), 1);
    ASSERT_EQ(vc.estado, VentaHechaExotica::Estado::Vendido) << vc.error.toStdString();
    testing_support::GuardarCombinacionesPick(a, r.datos, bo, lp.grilla.listas());
    a->commit();
    EXPECT_EQ(filasGuardadas(2, bo.codigo.numero), F2({{9, 11}, {10, 11}}));
    EXPECT_EQ(filasGuardadas(2, vc.boleto.codigo.numero), F2({{12, 13}, {12, 14}}));
    // Two whole sales, b's sale in the middle and a's sale made by steps.
    EXPECT_EQ(boletos(), 4);
    const db::RecordsetPtr rs = rows(QStringLiteral("select * from ma_exoticas"));
    for (; !rs->eof(); rs->moveNext())
        EXPECT_TRUE(VerificarSellos(LeerFilaSellada(*rs, TablaSellada::Exoticas), 1, M(1)).ok());
}

// A race whose rows disagree on a flag (a close that reached some of them)
// is closed: one closed row, the first or the last, of a leg's sale flag or
// of the first leg's pick flag refuses the sale and writes nothing.
TEST_F(VentaPickTest, OneClosedRowOfARaceRefusesTheSale)
{
    using exoticas::MensajesExotica::TituloValidacion;
    const struct {
        const char* que;
        const char* bandera;
        int carrera;
        QString mensaje;
    } casos[] = {
        {"sale flag of leg 3", "venta", 3, MensajesPick::CarreraCerrada(3)},
        {"pick 4 flag of the first leg", "ventap4", 1, exoticas::MensajesExotica::CarreraCerrada},
    };
    // The first and the last row are tried in turn, because a check that looked at a single row of
    // the race could miss one of them.
    for (const auto& c : casos)
        for (const int caballo : {1, 22}) {
            SCOPED_TRACE(std::string(c.que) + (caballo == 1 ? ", first row" : ", last row"));
            // Restores the card first, so that the row closed next is the only closed one in this
            // case.
            reponerCarta();
            // A column name cannot be a bound parameter, so it goes into the text from the fixed
            // table above; the values stay bound.
            exec(QStringLiteral("update carreras set %1 = 0 where id_hipodromo = ? and carrera = ? and nu_caballo = ?")
                     .arg(QLatin1String(c.bandera)),
                 {kIdPrueba, c.carrera, caballo});
            const VentaHechaExotica v = vender(conexion_central, G({{1}, {2}, {3}, {4}}), 1);
            testing_support::ExpectRefusedWritingNothing(v, c.mensaje, TituloValidacion, boletos() + combinaciones(),
                                                         conexion_central);
        }
    // The same grid sells once the card is restored, which shows that the refusals came from the
    // closed row and not from the grid.
    reponerCarta();
    const VentaHechaExotica v = vender(conexion_central, G({{1}, {2}, {3}, {4}}), 1);
    EXPECT_EQ(v.estado, VentaHechaExotica::Estado::Vendido) << "every row open: sold";
}

// First the sale meets changes already committed by the other connection, then the other
// connection meets a sale still in progress.
TEST_F(VentaPickTest, ALegClosedOnAnotherConnectionRefusesAndWaitsForTheSale)
{
    const db::ConnectionPtr otra = db::Connection::create();
    otra->open(testing_support::serverConnectionString(tdb->name()));
    // Closed on the other connection after the clerk built the grid.
    otra->execute(QStringLiteral("update carreras set venta = 0 where id_hipodromo = ? and carrera = 3"), {kIdPrueba});
    VentaHechaExotica v = vender(conexion_central, G({{1}, {2}, {3}, {4}}), 1);
    ASSERT_EQ(v.estado, VentaHechaExotica::Estado::Rechazado);
    EXPECT_EQ(v.rechazo->mensaje, MensajesPick::CarreraCerrada(3));
    // A horse blocked in leg 4 the same way.
    otra->execute(QStringLiteral("update carreras set venta = 1 where id_hipodromo = ? and carrera = 3"), {kIdPrueba});
    // Race 3 was opened again just before, so the blocked horse is the only obstacle left and its
    // refusal cannot be hidden by the closed leg.
    otra->execute(QStringLiteral("update carreras set estado = 1 where id_hipodromo = ? and carrera = 4 and nu_caballo = 4"),
                  {kIdPrueba});
    v = vender(conexion_central, G({{1}, {2}, {3}, {4}}), 1);
    ASSERT_EQ(v.estado, VentaHechaExotica::Estado::Rechazado);
    EXPECT_EQ(v.rechazo->mensaje, exoticas::MensajesExotica::Cupo(4));
    EXPECT_EQ(boletos(), 0);
    reponerCarta();
    // While a sale is between its checks and its write, closing its last
    // leg waits for it.
    conexion_central->beginTransaction();
    // Called for its locks, not its result: the four legs stay share-locked until this transaction
    // ends. Race 4 is tried below because it is the last of them.
    exoticas::LeerServidorVentaExotica(conexion_central, 1, kIdPrueba, 4);
    // The update below has to wait on the same thread that would release the lock, so it can only
    // end by timing out; one second keeps the test short. The setting applies to this session
    // alone.
    otra->execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    EXPECT_THROW(otra->execute(QStringLiteral("update carreras set venta = 0 where id_hipodromo = ? and carrera = 4"),
                               {kIdPrueba}),
                 db::DbError)
        << "a leg closed while a sale of it was between its checks and its write";
    conexion_central->commit();
    // The same update now changes rows, which shows that the lock was what stopped it before and
    // that the failed try left the leg open.
    EXPECT_GT(otra->execute(QStringLiteral("update carreras set venta = 0 where id_hipodromo = ? and carrera = 4"),
                            {kIdPrueba}),
              0);
}

// The ticket row is written before its combinations, so a failure among the rows must take the
// ticket back with it.
TEST_F(VentaPickTest, AFaultInTheCombinationRowsLeavesNoTicket)
{
    // Fails on 2, 4, 6, the highest horse of all three legs and so the last of the eight
    // combinations in ascending order, whichever leg changes fastest. The others come before the
    // fault.
    exec(QStringLiteral("CREATE TRIGGER tr_falla_pick BEFORE INSERT ON ma_pks3 FOR EACH ROW "
                        "BEGIN IF NEW.c1 = 2 AND NEW.c2 = 4 AND NEW.c3 = 6 THEN "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'; END IF; END"));
    const GrillaPick g = G({{1, 2}, {3, 4}, {5, 6}});
    const VentaHechaExotica v = vender(conexion_central, g);
    // Fallido and not Rechazado: the server raised an error, no rule of the sale refused it, and
    // the text is in error instead of rechazo.
    EXPECT_EQ(v.estado, VentaHechaExotica::Estado::Fallido);
    EXPECT_TRUE(v.error.contains(QStringLiteral("falla de prueba"))) << v.error.toStdString();
    EXPECT_EQ(boletos(), 0) << "a ticket without its rows stayed";
    EXPECT_EQ(combinaciones(), 0);
    // A transaction left open here would take the next sale on this connection into it.
    EXPECT_FALSE(conexion_central->inTransaction());
    exec(QStringLiteral("DROP TRIGGER tr_falla_pick"));
    EXPECT_EQ(vender(conexion_central, g).estado, VentaHechaExotica::Estado::Vendido);
    // 2 x 2 x 2 rows, all from the second sale; a higher count would mean that rows of the failed
    // one had stayed.
    EXPECT_EQ(combinaciones(), 8);
}

}  // namespace
