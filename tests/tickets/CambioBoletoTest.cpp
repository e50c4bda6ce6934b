// The guarded ticket change against the real server: a change from an
// expected status, from an unexpected one, two windows changing one ticket
// at once, and the set-based form.
#include "core/Monto.h"
#include "tickets/CambioBoleto.h"
#include "tickets/Sellos.h"
#include "support/Concurrencia.h"
#include "support/FixtureBase.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Runs the ticket change functions against a real ma_principal table and reads the rows back to
// see what was stored. The tests insert tickets through boleto(), then call a change function with
// the statuses it may start from and a CambioBoleto holding the new values. They check the
// returned row count as well as the columns, because a refused change shows as 0 rows and not as
// an error, except in the single-ticket form, which throws. The suite shares one database, so
// TearDown empties the table after each test.
class CambioBoletoTest : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("cambio", false); }
    void TearDown() override { exec(QStringLiteral("delete from ma_principal")); }

    // A sold ticket with the given status, stakes and code; returns its key.
    static qlonglong boleto(EstadoBoleto estatus, const char* win = "10", int caballo = 1, qlonglong codigo = 0)
    {
        // Place is fixed at 2 and show at 0, so a ticket's stakes add up to win + 2; the set-based
        // test counts on this. No payment date or amount is given here, and the tests expect them
        // to start as null and 0.00.
        return testing_support::insertTicketRow(conn(), {.carrera = 1,
                                                         .caballo = caballo,
                                                         .win = QString::fromLatin1(win),
                                                         .place = QStringLiteral("2"),
                                                         .showj = QStringLiteral("0"),
                                                         .id_usuario = 7,
                                                         .id_ch = 1,
                                                         .fecha = QDate(2026, 12, 17),
                                                         .hora = QTime(10, 0),
                                                         .estatus = Codigo(estatus),
                                                         .nu_boleto = codigo});
    }
    static db::RecordsetPtr fila(qlonglong numero)
    {
        // Queries anew on each call, so a check after a change sees the stored row and not an
        // earlier copy. The callers read fields without testing for an empty result, so the key
        // must exist.
        return tdb->conn()->query(QStringLiteral("select * from ma_principal where numero = ?"), {numero});
    }
    static int estatus(qlonglong numero) { return fila(numero)->field(QStringLiteral("estatus")).toInt(); }
};

// Paying a winner: 1 -> 2 with the payment date.
CambioBoleto pago() { return CambioBoleto().estatus(EstadoBoleto::GanadorPagado).fechaCobro(QDate(2026, 12, 17)); }

TEST_F(CambioBoletoTest, ChangesOnlyFromAnExpectedStatus)
{
    // The two payable statuses both end as GanadorPagado, since pago() writes that status whatever
    // the ticket had before. The other three must come back with 0 rows and their status
    // untouched.
    struct Caso {
        EstadoBoleto antes;
        qlonglong filas;
        EstadoBoleto despues;
    } casos[] = {
        {EstadoBoleto::GanadorPorPagar, 1, EstadoBoleto::GanadorPagado},
        {EstadoBoleto::ReembolsoPorPagar, 1, EstadoBoleto::GanadorPagado},
        {EstadoBoleto::GanadorPagado, 0, EstadoBoleto::GanadorPagado},  // never paid twice
        {EstadoBoleto::ReembolsoPagado, 0, EstadoBoleto::ReembolsoPagado},
        {EstadoBoleto::Vendido, 0, EstadoBoleto::Vendido},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(Codigo(c.antes));
        const qlonglong n = boleto(c.antes);
        // A second ticket in the same status shows up an update that filters by status but loses
        // the key.
        const qlonglong otro = boleto(c.antes);
        EXPECT_EQ(CambiarBoleto(tdb->conn(), PrefijoBoleto::Principal, n, PorPagar(), pago()), c.filas);
        EXPECT_EQ(estatus(n), Codigo(c.despues));
        EXPECT_EQ(estatus(otro), Codigo(c.antes)) << "only the ticket of that key";
        if (c.filas == 1) {
            EXPECT_EQ(fila(n)->field(QStringLiteral("fecha_cobro")).toDate(), QDate(2026, 12, 17));
        } else {
            EXPECT_TRUE(fila(n)->field(QStringLiteral("fecha_cobro")).isNull());
            // The refused call above left the ticket as it was, so the single form meets the same
            // unexpected status and must throw.
            EXPECT_THROW(CambiarBoletoUnico(tdb->conn(), PrefijoBoleto::Principal, n, PorPagar(), pago()),
                         BoletoNoCambiado);
        }
    }
    // A key without a row changes nothing and the single form says so.
    EXPECT_EQ(CambiarBoleto(tdb->conn(), PrefijoBoleto::Principal, 999999, PorPagar(), pago()), 0);
    // Caught by hand because the row count inside the exception is checked too.
    try {
        CambiarBoletoUnico(tdb->conn(), PrefijoBoleto::Principal, 999999, PorPagar(), pago());
        ADD_FAILURE() << "no error for a missing ticket";
    } catch (const BoletoNoCambiado& e) {
        EXPECT_EQ(e.filas(), 0);
    }
}

TEST_F(CambioBoletoTest, WritesTheAmountSealAndDateItIsGiven)
{
    const qlonglong n = boleto(EstadoBoleto::Vendido);
    // The length is given because the first byte is zero and would otherwise end the string. The
    // two high bytes would show a seal altered by a text conversion.
    const QByteArray sello("\x00\x80\xff", 3);
    CambiarBoletoUnico(tdb->conn(), PrefijoBoleto::Principal, n, NoPagados(),
                       CambioBoleto()
                           .estatus(EstadoBoleto::GanadorPorPagar)
                           .cobrado(*Monto::DeTexto(QStringLiteral("1.234,56")))
                           .sello(SelloResultado::Llave6, sello));
    const db::RecordsetPtr rs = fila(n);
    EXPECT_EQ(rs->field(QStringLiteral("estatus")).toInt(), 1);
    // The text uses a point for thousands and a comma for decimals, so 1.234,56 is stored as
    // 1234.56.
    EXPECT_EQ(rs->field(QStringLiteral("cobrado")).toString(), QStringLiteral("1234.56"));
    EXPECT_EQ(LeerSello(rs->field(QStringLiteral("llave6"))), sello);
    EXPECT_EQ(LeerSello(rs->field(QStringLiteral("llave3"))), QByteArray("0")) << "columns not named stay";

    // By code, back to sold with nothing to pay and no seal.
    tdb->conn()->execute(QStringLiteral("update ma_principal set nu_boleto = 112170001 where numero = ?"), {n});
    // PorPagar() lets this through only because the first change left the ticket in status 1. The
    // code had to be written to the row first, as boleto() inserted it with code 0.
    EXPECT_EQ(CambiarBoletoPorCodigo(tdb->conn(), *LeerCodigoBoleto(QStringLiteral("112170001")), PorPagar(),
                                     CambioBoleto()
                                         .estatus(EstadoBoleto::Vendido)
                                         .cobrado(Monto())
                                         .sello(SelloResultado::Llave6, QByteArray("0"))),
              1);
    EXPECT_EQ(estatus(n), 0);
    EXPECT_EQ(fila(n)->field(QStringLiteral("cobrado")).toString(), QStringLiteral("0.00"));

    // The first two throw while the change is being built: a status it does not take, and an
    // amount set twice. The third is a change that sets nothing, refused when it is applied.
    EXPECT_THROW(CambioBoleto().estatus(EstadoBoleto::Anulado), std::invalid_argument);
    EXPECT_THROW(CambioBoleto().cobrado(Monto()).cobrado(Monto()), std::invalid_argument);
    EXPECT_THROW(CambiarBoleto(tdb->conn(), PrefijoBoleto::Principal, n, NoPagados(), CambioBoleto()),
                 std::invalid_argument);
}

TEST_F(CambioBoletoTest, TwoWindowsPayingOneTicketAtOnceOnlyOneWins)
{
    const qlonglong n = boleto(EstadoBoleto::GanadorPorPagar);
    // The second window needs its own connection, because a transaction does not wait for row
    // locks it holds itself.
    const db::ConnectionPtr otra = db::Connection::create();
    otra->open(tdb->connectionString());

    for (int ronda = 0; ronda < 2; ++ronda) {
        SCOPED_TRACE(ronda == 0 ? "the first window commits first" : "the first window rolls back");
        // Round 0 leaves the ticket paid, so without this reset round 1 would find nothing to
        // change.
        tdb->conn()->execute(QStringLiteral("update ma_principal set estatus = 1 where numero = ?"), {n});
        // The first window pays inside its transaction and holds the row.
        db::Transaction tx(tdb->conn());
        EXPECT_EQ(CambiarBoleto(tdb->conn(), PrefijoBoleto::Principal, n, PorPagar(), pago()), 1);
        // No row count can be -1, so the value shows that the second call has not returned yet.
        qlonglong segunda = -1;
        std::thread t([&] { segunda = CambiarBoleto(otra, PrefijoBoleto::Principal, n, PorPagar(), pago()); });
        // Without this wait the first window could finish before the second reached the row, and
        // the rounds would not test the lock.
        testing_support::EsperarBloqueados(tdb->conn(), 1);
        EXPECT_EQ(segunda, -1) << "the second window waits for the row";
        // The row must be released before the join, or the thread would wait for a lock that this
        // one still holds.
        if (ronda == 0)
            tx.commit();
        else
            tdb->conn()->rollback();
        t.join();
        // Exactly one of the two payments stands.
        EXPECT_EQ(segunda, ronda == 0 ? 0 : 1);
        EXPECT_EQ(estatus(n), Codigo(EstadoBoleto::GanadorPagado));
    }
}

TEST_F(CambioBoletoTest, SetBasedChangeTakesOnlyTheSelectedRowsInExpectedStatuses)
{
    // Refunds of horse 3: every ticket on it not yet paid gets its stakes
    // times the unit value, computed by the server and kept to the cent.
    const qlonglong a = boleto(EstadoBoleto::Vendido, "10.05", 3);
    const qlonglong b = boleto(EstadoBoleto::GanadorPagado, "10", 3);
    const qlonglong c = boleto(EstadoBoleto::Vendido, "10", 4);
    const qlonglong d = boleto(EstadoBoleto::GanadorPorPagar, "0.01", 3);
    // The condition and the amount each bring their own parameters: 1 and 3 for race and horse,
    // 1.5 for the unit value.
    const qlonglong n = CambiarBoletos(
        tdb->conn(), PrefijoBoleto::Principal, {QString(), QStringLiteral("t.carrera = ? AND t.caballo = ?"), {1, 3}},
        NoPagados(),
        CambioBoleto()
            .estatus(EstadoBoleto::ReembolsoPorPagar)
            .cobradoCalculado(QStringLiteral("(t.win + t.place + t.showj) * ") + MontoSQL,
                              {Monto::DeTexto(QStringLiteral("1,5"))->param()}));
    // Tickets a and d remain: b is already paid and c is on horse 4.
    EXPECT_EQ(n, 2);
    EXPECT_EQ(estatus(a), 4);
    // The stakes are 10.05 + 2 + 0 = 12.05, and the product falls exactly between two cents, so
    // this also checks that the half goes up.
    EXPECT_EQ(fila(a)->field(QStringLiteral("cobrado")).toString(), QStringLiteral("18.08")) << "12.05 x 1.5 = 18.075";
    EXPECT_EQ(estatus(b), 2) << "a paid ticket is never changed";
    EXPECT_EQ(fila(b)->field(QStringLiteral("cobrado")).toString(), QStringLiteral("0.00"));
    EXPECT_EQ(estatus(c), 0) << "another horse";
    EXPECT_EQ(estatus(d), 4);
    // 2.01 x 1.5 = 3.015: the server keeps 3.02, as the money type rounds.
    const Monto esperado = Monto::DeTexto(QStringLiteral("2,01"))->por(*Monto::DeTexto(QStringLiteral("1,5")));
    // Pins the expected amount to a literal first, so the comparison below cannot pass with both
    // sides wrong alike.
    EXPECT_EQ(esperado.textoSQL(), QStringLiteral("3.02"));
    EXPECT_EQ(Monto::DeCampo(fila(d)->field(QStringLiteral("cobrado"))), esperado)
        << "the server's rounding is the money type's";
}

}  // namespace
