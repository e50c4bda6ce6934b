// The exotic sale on the real server: the refusals write nothing, sold
// tickets read back whole (row, code, seals, combination rows in order), the
// seals recompute from the stored row, the round trips of the largest
// ticket, two connections (a scratch or a close committed after the grid
// was loaded, the share lock, one user selling on two connections at once),
// and a fault in the combination rows that leaves no ticket.
#include "VentaExoticaComun.h"

#include "tickets/Boletos.h"
#include "tickets/Sellos.h"
#include "sales_exotic/Exoticas.h"
#include "support/BoletosExoticosPrueba.h"

#include <QElapsedTimer>

#include <cstdio>

using namespace venta_exotica;
using namespace exoticas;

namespace {

// Adds to the fixture a way to read stored combination rows back in the form FilasCombinacion
// returns, so that a test can compare what was sold with what was written in a single EXPECT_EQ.
class VentaExoticaTest : public VentaExoticaFixture {
protected:
    // The combination rows of a ticket, in key order.
    static std::vector<FilaCombinacion> filasGuardadas(const Juego& j, qlonglong codigo)
    {
        // Table and column names cannot be bound as parameters, so they are put into the text from
        // the game's own definition; only the ticket code is bound.
        const db::RecordsetPtr rs =
            rows(QStringLiteral("select * from %1 where nu_boleto = ? order by %2")
                     .arg(QString::fromLatin1(j.tabla), QString::fromLatin1(j.clave)),
                 {codigo});
        std::vector<FilaCombinacion> out;
        for (; !rs->eof(); rs->moveNext()) {
            // The zero fill matters: only c1 up to the game's number of positions are read, so an
            // exacta 3-6 comes back as {3, 6, 0, 0} and compares equal to the expected row.
            FilaCombinacion f{};
            for (int p = 0; p < j.posiciones; ++p)
                f[p] = rs->field(QStringLiteral("c%1").arg(p + 1)).toInt();
            out.push_back(f);
        }
        return out;
    }
};

// Each case breaks one rule and names the exact message and title it must produce. The three-horse
// case passes an empty grid and still expects the message about too few runners, which pins that
// check ahead of the ones on the marks.
TEST_F(VentaExoticaTest, RefusalsShowTheirMessageAndWriteNothing)
{
    using namespace MensajesExotica;
    const QString V = TituloValidacion, H = TituloHipodromo;
    const struct {
        const char* que;
        const Juego& j;
        Grilla g;
        int carrera;
        // A double, so that a quantity of 1.5 can reach the sale and be refused there instead of
        // being cut to 1 on the way.
        double cantidad;
        QString mensaje, titulo;
        // Only the case with no racetrack overrides this, with 0; the others leave it out and play
        // at the fixture's racetrack.
        int hipodromo = kIdPrueba;
    } casos[] = {
        {"race not on the card", Exacta(), G(Exacta(), {{1}, {2}}), 9, 1, SinCarrera, V},
        {"empty race field reads race 0", Exacta(), G(Exacta(), {{1}, {2}}), 0, 1, SinCarrera, V},
        {"no racetrack chosen", Exacta(), G(Exacta(), {{1}, {2}}), 1, 1, SinCarrera, V, 0},
        {"closed race", Trifecta(), G(Trifecta(), {{1}, {2}, {3}}), 2, 1, CarreraCerrada, V},
        {"three horses, superfecta minimum 4", Superfecta(), Grilla{4, {}}, 3, 1, PocosCorredores(Superfecta()), H},
        {"trifecta pair 1 and 3", Trifecta(), G(Trifecta(), {{4}, {1}, {4}}), 1, 1, MismoCaballoEnCasillas(Trifecta(), 1, 3), H},
        {"single box horse", Exacta(), G(Exacta(), {{3}, {3}}), 1, 1, MismoCaballo(Exacta()), H},
        {"no amount", Superfecta(), G(Superfecta(), {{1}, {2}, {3}, {}}), 1, 1, SinLlegadas, H},
        {"quantity 1.5", Exacta(), G(Exacta(), {{1}, {2}}), 1, 1.5, Cantidad, H},
        {"two-horse trifecta box", Trifecta(), Caja(Trifecta(), {1, 2}), 1, 1, CajaIncompleta(Trifecta()), H},
        {"exacta 2 and 2", Exacta(), G(Exacta(), {{1, 2}, {3, 4}}), 1, 1, ExactaUnSoloCaballo, H},
        {"scratched horse 20", Trifecta(), G(Trifecta(), {{1}, {20}, {3}}), 1, 1, Retirado(20), H},
        {"quota reached 21", Exacta(), G(Exacta(), {{21}, {2}}), 1, 1, Cupo(21), H},
        {"blocked 22", Superfecta(), G(Superfecta(), {{1}, {2}, {3}, {22}}), 1, 1, Cupo(22), H},
        {"horse 5 of a three-horse race", Exacta(), G(Exacta(), {{1}, {5}}), 3, 1, NoCorre(5), H},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const VentaHechaExotica v = vender(conexion_central, c.j, c.g, c.carrera, c.cantidad, 1, c.hipodromo);
        // The rows are counted after the sale has returned. The tables started empty and no case
        // here sells, so a row left by any refusal makes the sum differ from zero.
        testing_support::ExpectRefusedWritingNothing(v, c.mensaje, c.titulo, boletos() + combinaciones(),
                                                     conexion_central);
    }
}

// Sells each case through the whole path, then checks the ticket row, its code and seals, and last
// the combination rows. All the tickets stay in the tables until the end, so every query picks its
// own by key or code.
TEST_F(VentaExoticaTest, SoldTicketsReadBackWholeWithTheirRowsInOrder)
{
    // The amount is rows x quantity x price. The exacta box 3-6 has 2 rows at 2, so 4.00; the
    // superfecta box has 4 x 3 x 2 x 1 = 24 rows, times 2 is 48.00; the last trifecta has 3 x 3 x
    // 1 = 9 rows, times 9 times 0.2 is 16.20, which shows that a fractional price leaves no binary
    // rounding behind.
    const struct {
        const char* que;
        const Juego& j;
        Grilla g;
        double cantidad, precio;
        const char* jugada;
        const char* monto;
    } casos[] = {
        {"exacta box 3-6 at 2", Exacta(), Caja(Exacta(), {3, 6}), 1, 2, "+ 3+ 6 / + 3+ 6", "4.00"},
        {"trifecta 1,2/3/4,5", Trifecta(), G(Trifecta(), {{1, 2}, {3}, {4, 5}}), 1, 1, "+ 1+ 2 / + 3 / + 4+ 5", "4.00"},
        {"superfecta box 1-4, q 2", Superfecta(), Caja(Superfecta(), {1, 2, 3, 4}), 2, 1, "+ 1+ 2+ 3+ 4-> Comb.", "48.00"},
        {"9 rows, q 9, p 0.2", Trifecta(), G(Trifecta(), {{1, 2, 3}, {4, 5, 6}, {7}}), 9, 0.2,
         "+ 1+ 2+ 3 / + 4+ 5+ 6 / + 7", "16.20"},
        {"exacta 5 / 1,2", Exacta(), G(Exacta(), {{5}, {1, 2}}), 1, 1, "5 / + 1+ 2", "2.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const VentaHechaExotica v = vender(conexion_central, c.j, c.g, 1, c.cantidad, c.precio);
        // ASSERT leaves the whole test, not just this case: without a sold ticket the reads below
        // would have no row to look at.
        ASSERT_EQ(v.estado, VentaHechaExotica::Estado::Vendido) << v.error.toStdString();
        // The hex columns are added under their own aliases beside the star, so the same record
        // still holds every plain column that LeerFilaSellada needs further down.
        const db::RecordsetPtr t =
            rows(QStringLiteral("select *, hex(llave3) h3, hex(llave4) h4, hex(llave6) h6 from ma_exoticas "
                                "where id_exotica = ?"),
                 {v.boleto.numero});
        ASSERT_FALSE(t->eof());
        const QDate fecha = t->field(QStringLiteral("fecha")).toDate();
        // Holds because SetUp set the configured date to CURDATE().
        EXPECT_EQ(fecha, QDate::currentDate());
        // The code is worked out again from the stored date and the ticket number, not taken from
        // the sale's result, so a code built from another date or key would show here.
        const CodigoBoleto codigo = GenerarCodigoBoleto(PrefijoBoleto::Exoticas, fecha, v.boleto.numero);
        EXPECT_EQ(t->field(QStringLiteral("nu_boleto")).toString(), codigo.texto);
        EXPECT_EQ(t->field(QStringLiteral("jugada")).toString(), QString::fromUtf8(c.jugada));
        // Compared as text, so the two decimals count too: 4.00 must not come back as 4.
        EXPECT_EQ(t->field(QStringLiteral("monto")).toString(), QString::fromLatin1(c.monto));
        EXPECT_EQ(t->field(QStringLiteral("cobrado")).toString(), QStringLiteral("0.00"));
        EXPECT_EQ(t->field(QStringLiteral("estatus")).toInt(), 0);
        EXPECT_TRUE(t->field(QStringLiteral("fecha_cobro")).isNull());
        EXPECT_EQ(t->field(QStringLiteral("id_hipodromo")).toInt(), kIdPrueba);
        EXPECT_EQ(t->field(QStringLiteral("carrera")).toInt(), 1);
        EXPECT_EQ(t->field(QStringLiteral("cantidad")).toInt(), static_cast<int>(c.cantidad));
        EXPECT_EQ(t->field(QStringLiteral("id_usuario")).toString(), id_usuario_actual);
        EXPECT_EQ(t->field(QStringLiteral("id_ch")).toInt(), 1);
        // factor keeps the price of one combination, not the total: 0.2 for the ticket of 16.20.
        EXPECT_EQ(Monto::DeCampo(t->field(QStringLiteral("factor"))), M(c.precio));
        EXPECT_EQ(t->field(QStringLiteral("id_juego")).toInt(), c.j.id_juego);
        // These three are the same for every case, whatever the game, amount or play. Comparing
        // them in hex checks the stored bytes, free of any text conversion.
        EXPECT_EQ(t->field(QStringLiteral("h3")).toString(), QStringLiteral("30"));
        EXPECT_EQ(t->field(QStringLiteral("h4")).toString(), QStringLiteral("30"));
        EXPECT_EQ(t->field(QStringLiteral("h6")).toString(), QStringLiteral("30"));
        EXPECT_TRUE(VerificarSellos(LeerFilaSellada(*t, TablaSellada::Exoticas), 1, M(1)).ok());

        // The mode is the one the sale itself settled on, since the same grid type serves boxes
        // and plain columns alike.
        const ModoJugada modo = v.jugada.modo;
        // These rows are computed, not written out by hand, so the comparison proves that they
        // were stored whole and in order. Rows spelled out by hand are in the test with two
        // connections.
        const std::vector<FilaCombinacion> esperadas = FilasCombinacion(c.j, modo, c.g);
        EXPECT_EQ(filasGuardadas(c.j, codigo.numero), esperadas) << "rows in the order of the plays";
        // Every row carries the ticket's values and unset marks.
        const db::RecordsetPtr r = rows(
            QStringLiteral("select count(*) n, count(distinct monto) m, min(monto) monto, min(aptas) a1, max(aptas) a2, "
                           "max(ver) ver, max(ret1 + ret2) ret, min(fecha) f, min(carrera) ca, min(id_ch) ch, "
                           "min(id_hipodromo) hi from %1 where nu_boleto = ?")
                .arg(QString::fromLatin1(c.j.tabla)),
            {codigo.numero});
        EXPECT_EQ(r->field(QStringLiteral("n")).toLongLong(), static_cast<qlonglong>(esperadas.size()));
        EXPECT_EQ(r->field(QStringLiteral("m")).toInt(), 1);
        EXPECT_EQ(r->field(QStringLiteral("monto")).toString(), QString::fromLatin1(c.monto));
        // The smallest and the largest aptas both equal the row count, so every row carries the
        // size of the whole ticket. With 24 rows, each one says 24.
        EXPECT_EQ(r->field(QStringLiteral("a1")).toLongLong(), static_cast<qlonglong>(esperadas.size()));
        EXPECT_EQ(r->field(QStringLiteral("a2")).toLongLong(), static_cast<qlonglong>(esperadas.size()));
        EXPECT_EQ(r->field(QStringLiteral("ver")).toInt(), 0);
        EXPECT_EQ(r->field(QStringLiteral("ret")).toInt(), 0);
        EXPECT_EQ(r->field(QStringLiteral("f")).toDate(), fecha);
        EXPECT_EQ(r->field(QStringLiteral("ca")).toInt(), 1);
        EXPECT_EQ(r->field(QStringLiteral("ch")).toInt(), 1);
        EXPECT_EQ(r->field(QStringLiteral("hi")).toInt(), kIdPrueba);
        // One combination is monto / aptas = quantity x price.
        EXPECT_EQ(M(QString::fromLatin1(c.monto).toDouble()).fraccion(1, static_cast<qlonglong>(esperadas.size())),
                  M(c.precio).por(static_cast<qlonglong>(c.cantidad)));
    }
    // One code per case; a repeated code would bring the count below five.
    EXPECT_EQ(count(QStringLiteral("select count(distinct nu_boleto) from ma_exoticas")), 5);
}

TEST_F(VentaExoticaTest, SealsOfA7_5TicketRecomputeAndAChangedColumnFailsThem)
{
    // Quantity 3 at 2.5, straight: 7.5.
    const VentaHechaExotica v = vender(conexion_central, Trifecta(), G(Trifecta(), {{7}, {3}, {10}}), 1, 3, 2.5);
    ASSERT_EQ(v.estado, VentaHechaExotica::Estado::Vendido) << v.error.toStdString();
    // Reads the row again on each call, so the checks below see the stored row after each update
    // and not a copy from before it.
    const auto fila = [&] {
        const db::RecordsetPtr rs = rows(QStringLiteral("select * from ma_exoticas where id_exotica = ?"), {v.boleto.numero});
        return LeerFilaSellada(*rs, TablaSellada::Exoticas);
    };
    EXPECT_EQ(scalar(QStringLiteral("select monto from ma_exoticas")).toString(), QStringLiteral("7.50"));
    // The combination row repeats the ticket's total, not the price: 3 x 2.5 = 7.50, although the
    // price was 2.5.
    EXPECT_EQ(scalar(QStringLiteral("select min(monto) from ma_trifecta_det")).toString(), QStringLiteral("7.50"));
    EXPECT_TRUE(VerificarSellos(fila(), 1, M(1)).ok());
    // The centre is not changed in the row, only in the call: the ticket was sold under centre 1,
    // so asking with 2 must fail at the first seal.
    EXPECT_EQ(VerificarSellos(fila(), 2, M(1)).fallido, SelloFallido::Llave1) << "another centre";

    // Each change names the one seal that must be reported: the amount shows in Llave2, the race
    // in Llave5, the game in Llave1. The third column is therefore tied to which columns each seal
    // covers.
    const struct {
        const char* cambio;
        const char* deshacer;
        SelloFallido fallo;
    } cambios[] = {
        {"monto = 8", "monto = 7.5", SelloFallido::Llave2},
        {"carrera = 2", "carrera = 1", SelloFallido::Llave5},
        {"id_juego = 4", "id_juego = 3", SelloFallido::Llave1},
    };
    for (const auto& c : cambios) {
        // No where clause is needed: this ticket is the only row of the table.
        exec(QStringLiteral("update ma_exoticas set %1").arg(QString::fromLatin1(c.cambio)));
        EXPECT_EQ(VerificarSellos(fila(), 1, M(1)).fallido, c.fallo) << c.cambio;
        // Undone before the next case, so that changes do not pile up and the seal reported
        // belongs to one column alone. The check that follows proves that the row is whole again.
        exec(QStringLiteral("update ma_exoticas set %1").arg(QString::fromLatin1(c.deshacer)));
        EXPECT_TRUE(VerificarSellos(fila(), 1, M(1)).ok());
    }
}

TEST_F(VentaExoticaTest, AnySellableTicketCostsAtMostSixRoundTrips)
{
    // The 22-horse 900-row ticket needs every horse running.
    exec(QStringLiteral("update carreras set retirado = 0, estado = 0 where id_hipodromo = ? and carrera = 1"), {kIdPrueba});
    // The four columns share no horse, so no combination has to be dropped for repeating one: 6 x
    // 6 x 5 x 5 = 900 rows. The same holds for the trifecta below, 8 x 7 x 7 = 392.
    const Grilla g900 = G(Superfecta(), {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {13, 14, 15, 16, 17},
                                         {18, 19, 20, 21, 22}});
    const struct {
        const char* que;
        const Juego& j;
        Grilla g;
        std::size_t filas;
    } casos[] = {
        {"900-row superfecta", Superfecta(), g900, 900},
        {"straight exacta", Exacta(), G(Exacta(), {{1}, {2}}), 1},
        {"392-row trifecta", Trifecta(), G(Trifecta(), {{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15},
                                                         {16, 17, 18, 19, 20, 21, 22}}), 392},
        {"superfecta box", Superfecta(), Caja(Superfecta(), {1, 2, 3, 4}), 24},
    };
    // The limits are the same for 1 row and for 900. A sale that sent its combination rows one by
    // one would pass with the straight exacta and break the limit with every other case.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // A new connection: the read is prepared by this sale.
        conexion_central = db::Connection::create();
        conexion_central->open(testing_support::serverConnectionString(tdb->name()));
        // Reset after the connection is open, so that what it takes to connect is not charged to
        // the sale.
        db::resetStatementCount();
        QElapsedTimer reloj;
        reloj.start();
        const VentaHechaExotica v = vender(conexion_central, c.j, c.g);
        const qint64 ms = reloj.elapsed();
        ASSERT_EQ(v.estado, VentaHechaExotica::Estado::Vendido) << v.error.toStdString();
        EXPECT_LE(db::statementCount(), 5) << "START, read, ticket, rows, COMMIT";
        EXPECT_LE(db::prepareCount(), 3) << "the read, the ticket and its rows, the first time on a connection";
        EXPECT_EQ(v.boleto.aptas, static_cast<int>(c.filas));
        // Filtered by the ticket's code, because the table still holds the tickets of the earlier
        // cases, the repeated sales included.
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where nu_boleto = ?").arg(QString::fromLatin1(c.j.tabla)),
                        {v.boleto.codigo.numero}),
                  static_cast<qlonglong>(c.filas));
        // The same sale again on the prepared connection: one round trip less.
        db::resetStatementCount();
        reloj.restart();
        ASSERT_EQ(vender(conexion_central, c.j, c.g).estado, VentaHechaExotica::Estado::Vendido);
        const qint64 ms2 = reloj.elapsed();
        EXPECT_LE(db::roundTripCount(), 5);
        // The times are only printed. They depend on the machine, so no check rests on them; the
        // counts above are what the test enforces.
        std::printf("[ timing ] %s: %zu rows, first sale %lld ms, next %lld ms\n", c.que, c.filas,
                    static_cast<long long>(ms), static_cast<long long>(ms2));
    }
    // The loop left conexion_central on a connection of its own. If an ASSERT skips this line,
    // SetUp does the same before the next test.
    tdb->useAsCentral();
}

TEST_F(VentaExoticaTest, AScratchOrCloseCommittedAfterTheGridLoadedRefusesTheSale)
{
    // The clerk's grid holds horse 5; another window scratches it.
    exec(QStringLiteral("update carreras set retirado = 1 where id_hipodromo = ? and carrera = 1 and nu_caballo = 5"),
         {kIdPrueba});
    // The same grid, 5 over 1 and 2, is sold three times; only the stored race changes in between.
    // Each refusal must then come from what the sale reads on the server, since nothing in the
    // grid tells the cases apart.
    VentaHechaExotica v = vender(conexion_central, Exacta(), G(Exacta(), {{5}, {1, 2}}));
    // An ASSERT, because the next line reads through rechazo, which has to be set for that.
    ASSERT_EQ(v.estado, VentaHechaExotica::Estado::Rechazado);
    EXPECT_EQ(v.rechazo->mensaje, MensajesExotica::Retirado(5));
    // Quota reached on horse 2.
    exec(QStringLiteral("update carreras set retirado = 0 where id_hipodromo = ? and carrera = 1"), {kIdPrueba});
    // Horse 5 was cleared just before, so the message has to name horse 2, which is only one of
    // the two marked in the second column.
    exec(QStringLiteral("update carreras set estado = 2 where id_hipodromo = ? and carrera = 1 and nu_caballo = 2"),
         {kIdPrueba});
    v = vender(conexion_central, Exacta(), G(Exacta(), {{5}, {1, 2}}));
    ASSERT_EQ(v.estado, VentaHechaExotica::Estado::Rechazado);
    EXPECT_EQ(v.rechazo->mensaje, MensajesExotica::Cupo(2));
    // The race closed.
    exec(QStringLiteral("update carreras set estado = 0, venta = 0 where id_hipodromo = ? and carrera = 1"), {kIdPrueba});
    v = vender(conexion_central, Exacta(), G(Exacta(), {{5}, {1, 2}}));
    ASSERT_EQ(v.estado, VentaHechaExotica::Estado::Rechazado);
    EXPECT_EQ(v.rechazo->mensaje, MensajesExotica::CarreraCerrada);
    exec(QStringLiteral("update carreras set venta = 1 where id_hipodromo = ? and carrera = 1"), {kIdPrueba});
    // Counted once for all three attempts: none of them may have left a row.
    EXPECT_EQ(boletos(), 0);
    EXPECT_EQ(combinaciones(), 0);
}

// A race whose rows disagree on the sale flag (a close that reached some
// of them) is closed: one closed row, the first or the last, refuses the
// sale and writes nothing.
TEST_F(VentaExoticaTest, OneClosedRowOfTheRaceRefusesTheSale)
{
    // Horse 1 is part of the play and horse 22 is not, so the second pass proves that a closed row
    // counts even for a horse nobody marked. The update writes the flag of every row, which also
    // opens horse 1 again on that pass.
    for (const int caballo : {1, 22}) {
        SCOPED_TRACE(caballo == 1 ? "first row closed" : "last row closed");
        exec(QStringLiteral("update carreras set venta = (nu_caballo <> ?) where id_hipodromo = ? and carrera = 1"),
             {caballo, kIdPrueba});
        const VentaHechaExotica v = vender(conexion_central, Exacta(), G(Exacta(), {{5}, {1, 2}}));
        testing_support::ExpectRefusedWritingNothing(v, MensajesExotica::CarreraCerrada,
                                                     MensajesExotica::TituloValidacion, boletos() + combinaciones(),
                                                     conexion_central);
    }
    exec(QStringLiteral("update carreras set venta = 1 where id_hipodromo = ? and carrera = 1"), {kIdPrueba});
    // The very sale that was refused twice now goes through, so the refusals came from the sale
    // flag and from nothing else in the play.
    const VentaHechaExotica v = vender(conexion_central, Exacta(), G(Exacta(), {{5}, {1, 2}}));
    EXPECT_EQ(v.estado, VentaHechaExotica::Estado::Vendido) << "every row open: sold";
}

TEST_F(VentaExoticaTest, NoScratchSlipsBetweenTheChecksAndTheWrite)
{
    // The sale's read holds its race rows under a share lock until the
    // commit: a scratch from another connection waits for it.
    conexion_central->beginTransaction();
    // Read inside the transaction begun above: row locks last only until their transaction ends,
    // and without one there would be nothing left to hold the scratch back.
    const LecturaServidorExotica l = LeerServidorVentaExotica(conexion_central, 1, kIdPrueba);
    EXPECT_TRUE(l.carrera.encontrada);
    // Only the scratched horse is left out of the count; 21 and 22 cannot be played but still run.
    EXPECT_EQ(l.carrera.corredores, 21) << "22 rows, horse 20 scratched";
    const db::ConnectionPtr otra = db::Connection::create();
    otra->open(testing_support::serverConnectionString(tdb->name()));
    // The wait happens in this same thread, so the commit that would end it cannot come. The short
    // timeout turns the wait into an error after one second instead of the server's much longer
    // default.
    otra->execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    EXPECT_THROW(otra->execute(QStringLiteral("update carreras set retirado = 1 where id_hipodromo = ? and carrera = 1 "
                                              "and nu_caballo = 5"),
                               {kIdPrueba}),
                 db::DbError)
        << "the scratch went through while a sale of the race was between its checks and its write";
    conexion_central->commit();
    // The same update as before, now expected to change one row: it was the lock that stopped it,
    // not the statement. Horse 5 stays scratched until the next SetUp.
    EXPECT_EQ(otra->execute(QStringLiteral("update carreras set retirado = 1 where id_hipodromo = ? and carrera = 1 and "
                                           "nu_caballo = 5"),
                            {kIdPrueba}),
              1)
        << "after the commit the scratch goes through";
    // A second read takes another key: one key per sale.
    conexion_central->beginTransaction();
    // Exactly one more, as no other sale draws a key in between. The sequence is outside the
    // transaction, so the rollback below does not give the key back.
    EXPECT_EQ(LeerServidorVentaExotica(conexion_central, 1, kIdPrueba).clave, l.clave + 1);
    conexion_central->rollback();
}

TEST_F(VentaExoticaTest, OneUserSellingOnTwoConnectionsAtOnceGetsTwoTickets)
{
    // Both sales read (and take their keys) before either writes: the
    // "newest key of the user" would give both the same row.
    const db::ConnectionPtr a = conexion_central;
    // A separate connection means a separate transaction. Both can hold the race rows at once
    // because share locks do not exclude each other; with exclusive locks the second read would
    // wait for the first, in this one thread.
    const db::ConnectionPtr b = db::Connection::create();
    b->open(testing_support::serverConnectionString(tdb->name()));
    // The first half of a sale by hand: begin, read and take a key, validate, fill in the ticket.
    // It returns with the transaction still open, so the caller decides when each connection
    // writes and commits.
    const auto preparar = [&](const db::ConnectionPtr& c, const Juego& j, const Grilla& g) {
        c->beginTransaction();
        const LecturaServidorExotica l = LeerServidorVentaExotica(c, 1, kIdPrueba);
        const ValidacionExotica val = ValidarVentaExotica(j, {1, 1, M(1), g}, l.carrera, 2);
        // EXPECT and not ASSERT: an ASSERT can only be used in a function that returns void, and
        // this lambda returns the ticket data.
        EXPECT_FALSE(val.rechazo);
        DatosBoletoExotico d;
        // The key comes from this connection's own read, which is what keeps the two tickets apart
        // although the user is the same.
        d.numero = l.clave;
        // Only a pointer is kept, so the game has to outlive the data returned here.
        d.juego = &j;
        d.id_ch = 1;
        d.fecha = l.conf.fecha;
        d.hora = l.conf.hora;
        d.jugada = val.jugada.jugada;
        d.monto = val.jugada.monto;
        d.factor = M(1);
        d.id_hipodromo = kIdPrueba;
        d.carrera = 1;
        d.cantidad = 1;
        d.id_usuario = id_usuario_actual.toLongLong();
        d.filas = val.jugada.filas;
        return d;
    };
    const DatosBoletoExotico da = preparar(a, Exacta(), Caja(Exacta(), {3, 6}));
    const DatosBoletoExotico db_ = preparar(b, Exacta(), G(Exacta(), {{1}, {2}}));
    ASSERT_NE(da.numero, db_.numero);
    const BoletoExotico ba = PrepararBoletoExotico(da), bb = PrepararBoletoExotico(db_);
    // The writes are crossed on purpose: b took its key last but writes its ticket first, and a's
    // rows go in before b's. A link made through the latest ticket, rather than through the code
    // in ba or bb, would mix them up.
    testing_support::InsertarBoletoExotico(b, db_, bb);
    testing_support::InsertarBoletoExotico(a, da, ba);
    testing_support::InsertarCombinaciones(a, da, ba);
    testing_support::InsertarCombinaciones(b, db_, bb);
    a->commit();
    b->commit();

    EXPECT_EQ(boletos(), 2);
    EXPECT_NE(ba.codigo.numero, bb.codigo.numero);
    // Written out by hand: the box 3-6 gives 3-6 and then 6-3, under a's code alone, while b's
    // straight play gives its single row.
    EXPECT_EQ(filasGuardadas(Exacta(), ba.codigo.numero), (std::vector<FilaCombinacion>{{3, 6, 0, 0}, {6, 3, 0, 0}}));
    EXPECT_EQ(filasGuardadas(Exacta(), bb.codigo.numero), (std::vector<FilaCombinacion>{{1, 2, 0, 0}}));
    const db::RecordsetPtr rs = rows(QStringLiteral("select * from ma_exoticas order by id_exotica"));
    for (; !rs->eof(); rs->moveNext())
        EXPECT_TRUE(VerificarSellos(LeerFilaSellada(*rs, TablaSellada::Exoticas), 1, M(1)).ok());
    EXPECT_EQ(count(QStringLiteral("select count(*) from ma_exoticas where jugada = '+ 3+ 6 / + 3+ 6' and nu_boleto = ?"),
                    {ba.codigo.numero}),
              1);

    // And through the whole sale, each on its own connection.
    EXPECT_EQ(vender(a, Trifecta(), G(Trifecta(), {{1}, {2}, {3}})).estado, VentaHechaExotica::Estado::Vendido);
    EXPECT_EQ(vender(b, Trifecta(), G(Trifecta(), {{4}, {5}, {6}})).estado, VentaHechaExotica::Estado::Vendido);
    // The tickets before these were exactas, so this table holds only the two trifectas just sold.
    EXPECT_EQ(count(QStringLiteral("select count(distinct nu_boleto) from ma_trifecta_det")), 2);
}

TEST_F(VentaExoticaTest, AFaultInTheCombinationRowsLeavesNoTicket)
{
    // The server refuses the 13th row of the ticket.
    exec(QStringLiteral("CREATE TRIGGER tr_falla_exotica BEFORE INSERT ON ma_sf_det FOR EACH ROW "
                        "BEGIN IF NEW.c1 = 3 AND NEW.c2 = 1 THEN "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'; END IF; END"));
    // The box is stored in the order of its plays: 6 rows start with 1, 6 with 2, and 3-1-2-4 is
    // the 13th. The fault thus comes in the middle of the rows, with the ticket itself already
    // written.
    const VentaHechaExotica v = vender(conexion_central, Superfecta(), Caja(Superfecta(), {1, 2, 3, 4}));
    // Fallido is the outcome for an error from the server; Rechazado is kept for a rule of the
    // sale that was not met.
    EXPECT_EQ(v.estado, VentaHechaExotica::Estado::Fallido);
    EXPECT_TRUE(v.error.contains(QStringLiteral("falla de prueba"))) << v.error.toStdString();
    EXPECT_EQ(boletos(), 0) << "a ticket without its rows stayed";
    EXPECT_EQ(combinaciones(), 0);
    // An open transaction here would be carried into the next sale on this connection.
    EXPECT_FALSE(conexion_central->inTransaction());
    exec(QStringLiteral("DROP TRIGGER tr_falla_exotica"));
    // The next sale on the same connection works.
    EXPECT_EQ(vender(conexion_central, Superfecta(), Caja(Superfecta(), {1, 2, 3, 4})).estado,
              VentaHechaExotica::Estado::Vendido);
    // Exactly 24, all from the second sale: a row left over from the failed one would raise the
    // count.
    EXPECT_EQ(combinaciones(), 24);
}

TEST_F(VentaExoticaTest, AKeyAnotherTicketAlreadyHoldsIsLeftForAFreshOne)
{
    // As a cluster node can for a moment after its membership changed: the
    // sequence's next key is already another ticket's.
    const qlonglong tomada = conexion_central
                                 ->query(QStringLiteral("SELECT NEXT VALUE FOR seq_ma_exoticas + "
                                                        "@@auto_increment_increment"))
                                 ->field(0)
                                 .toLongLong();
    // The select above used up one key, N, and added the server's step, so tomada is the key the
    // next sale will draw. This row occupies it; id_juego 9 and nu_boleto 1 are marks to recognise
    // it by later.
    exec(QStringLiteral("INSERT INTO ma_exoticas (id_exotica, fecha, hora, id_juego, nu_boleto) "
                        "VALUES (?, CURDATE(), '10:00:00', 9, 1)"),
         {tomada});
    // Counts the row just placed, so the difference further down is due to the sale alone.
    const qlonglong antes = boletos() + combinaciones();
    const VentaHechaExotica v = vender(conexion_central, Exacta(), G(Exacta(), {{5}, {1, 2}}));
    ASSERT_EQ(v.estado, VentaHechaExotica::Estado::Vendido) << v.error.toStdString();
    // Only greater, not a set number: what counts is that the sale moved past the taken key.
    EXPECT_GT(v.boleto.numero, tomada) << "sold under a fresh key";
    // One ticket plus the rows 5-1 and 5-2. A first attempt that left something behind, or a
    // ticket written twice, would give a larger sum.
    EXPECT_EQ(boletos() + combinaciones(), antes + 1 + 2) << "the ticket and its two rows, once";
    const auto otro = conexion_central->query(
        QStringLiteral("SELECT id_juego, nu_boleto FROM ma_exoticas WHERE id_exotica = ?"), {tomada});
    ASSERT_FALSE(otro->eof());
    EXPECT_EQ(otro->field(0).toInt(), 9) << "the other ticket untouched";
    EXPECT_EQ(otro->field(1).toLongLong(), 1);
    exec(QStringLiteral("DELETE FROM ma_exoticas WHERE id_exotica = ?"), {tomada});
}

}  // namespace
