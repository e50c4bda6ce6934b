// Pick result entry, prizes and reset: leg by leg on a pick 3, a changed
// leg, one centre, the reset, the readings and refusals of every member,
// a winner paid meanwhile, a cut connection and the statements of a press.
#include "PicksComun.h"

#include "results/DividendosExoticos.h"
#include "tickets/CambioBoleto.h"
#include "support/Concurrencia.h"
#include "support/Cortes.h"
#include "support/FaultProxy.h"

#include <algorithm>
#include <iostream>
#include <thread>

using namespace pruebas_picks;
using testing_support::FaultProxy;
namespace T = TextosResultados;

namespace {

// Single-session tests of the whole press: an entry is prepared, processed and then checked in the
// tickets, the combination marks, the race dividends and the log. Prizes follow one formula
// throughout: amount x winning rows / aptas x dividend per unit, capped at 50.
class ResultadosPicksTest : public PicksFixture {};

QString S(const char* t) { return QString::fromUtf8(t); }

// Presses the same pick with one, two and three legs known and then with a corrected leg. Each
// press recomputes the marks from the whole entry, so the order of the presses is the order in
// which results arrive on a race day.
TEST_F(ResultadosPicksTest, LegByLegMarksThenPaysCapsAndSealsEveryTicketOnce)
{
    // A: one winning combination of two; B: a dead heat in leg 2, two of
    // two win (60, capped at 50); C: its winning row has a scratch mark;
    // D paid, E a refund to pay; F another centre; G a prize of 10/3.
    const qlonglong A = pick({{{1, 2, 3}}, {{4, 2, 3}}});
    // 6 x 2 / 2 x 10 = 60, above the cap of 50, so this ticket shows the cap at work.
    const qlonglong B = pick({{{1, 2, 3}}, {{1, 7, 3}}}, 1, EstadoBoleto::Vendido, "0", "6");
    // The second row, 8-8-8, never wins, so any prize here could only come from the scratched row.
    const qlonglong C = pick({{{1, 2, 3}, {0, 1, 0}}, {{8, 8, 8}}});
    const qlonglong D = pick({{{1, 2, 3}}}, 1, EstadoBoleto::GanadorPagado, "20");
    const qlonglong E = pick({{{1, 2, 3}}}, 1, EstadoBoleto::ReembolsoPorPagar, "4");
    const qlonglong F = pick({{{1, 2, 3}}}, 2, EstadoBoleto::Vendido, "0", "2");
    // 1 x 1 / 3 x 10 = 3.33. Rounding the third first would give 0.33 x 10 = 3.30, which is how
    // the test tells one rounding from two.
    const qlonglong G = pick({{{1, 2, 3}}, {{1, 2, 4}}, {{1, 2, 5}}}, 2, EstadoBoleto::Vendido, "0", "1");

    // Dividend 20 for 2 units: 10 per unit.
    pulsar(entrada({{S("1")}}, S("20"), S("2")));
    // With one leg known a mark means "still alive": a row keeps it if its horse of leg 1 is 1.
    // Row 4-2-3 of A has already lost it.
    EXPECT_EQ(ver(A), QStringLiteral("10"));
    EXPECT_EQ(ver(B), QStringLiteral("11"));
    // The scratched row is marked like any other, as its horses match; the scratch counts later,
    // when the prize is worked out.
    EXPECT_EQ(ver(C), QStringLiteral("10"));
    EXPECT_EQ(ver(G), QStringLiteral("111"));
    for (qlonglong x : {A, B, C, F, G})
        EXPECT_EQ(boleto(x).estatus, Codigo(EstadoBoleto::Vendido)) << "no prize before the last leg";

    pulsar(entrada({{S("1")}, {S("2"), S("7")}}, S("20"), S("2")));
    EXPECT_EQ(ver(A), QStringLiteral("10"));
    EXPECT_EQ(ver(B), QStringLiteral("11"));
    EXPECT_EQ(ver(C), QStringLiteral("10"));
    // Counts the whole table, so a ticket not named in the loop above would be noticed too.
    EXPECT_EQ(count(QStringLiteral("select count(*) from ma_exoticas where estatus=1")), 0);

    pulsar(entrada({{S("1")}, {S("2"), S("7")}, {S("3")}}, S("20"), S("2")));
    EXPECT_EQ(ver(A), QStringLiteral("10"));
    EXPECT_EQ(ver(B), QStringLiteral("11"));
    // Rows 1-2-4 and 1-2-5 fall in leg 3, leaving one of three.
    EXPECT_EQ(ver(G), QStringLiteral("100"));
    // The seal is made from the dividend per unit, 20 / 2 = 10, and not from the 20 typed.
    const QByteArray sello3 = SelloDividendo(QStringLiteral("10"));
    struct Caso {
        const char* nombre;
        qlonglong codigo;
        EstadoBoleto estatus;
        const char* cobrado;
        int id_ch;  // llave6 of the centre, or 0: unchanged
    };
    // A pays 4 x 1 / 2 x 10 = 20 and F pays 2 x 1 / 1 x 10 = 20, so equal prizes come from
    // different amounts and shares.
    const Caso casos[] = {
        {"one combination of two", A, EstadoBoleto::GanadorPorPagar, "20", 1},
        {"dead heat, capped", B, EstadoBoleto::GanadorPorPagar, "50", 1},
        {"scratch-marked winning row never counts", C, EstadoBoleto::Vendido, "0", 0},
        {"paid stays paid", D, EstadoBoleto::GanadorPagado, "20", 0},
        {"refund untouched", E, EstadoBoleto::ReembolsoPorPagar, "4", 0},
        {"other centre", F, EstadoBoleto::GanadorPorPagar, "20", 2},
        {"rounded once: 1 x 1 / 3 x 10", G, EstadoBoleto::GanadorPorPagar, "3.33", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Boleto b = boleto(c.codigo);
        EXPECT_EQ(b.estatus, Codigo(c.estatus));
        EXPECT_EQ(b.cobrado, M(c.cobrado));
        // A winner gets its seals from this press; the paid ticket and the refund must keep the
        // seal they had before. The sold one is left out, since pick gave it no recognisable seal.
        if (c.estatus == EstadoBoleto::GanadorPorPagar) {
            EXPECT_EQ(b.llave3, sello3);
            EXPECT_EQ(b.llave4, QByteArrayLiteral("0"));
            EXPECT_EQ(b.llave6, SelloCarreraCentro(kPrimera, c.id_ch));
        } else if (c.estatus != EstadoBoleto::Vendido) {
            EXPECT_EQ(b.llave6, QByteArrayLiteral("ANTES"));
        }
    }
    // The winner passes the seal check at its centre.
    EXPECT_EQ(SelloCarreraCentro(kPrimera, 1), boleto(A).llave6);
    // One log row per press, also for the two that paid nothing.
    EXPECT_EQ(count(QStringLiteral("select count(*) from confirmaciones_piks")), 3);
    const db::RecordsetPtr log = rows(QStringLiteral(
        "select carreras_pick, dividendo, caballos_ganadores, id_usuario, id_juego, id_hipodromo, fecha, hora "
        "from confirmaciones_piks order by id_confirmacion desc limit 1"));
    // The race numbers are padded to two places, which explains the double blank before the 5.
    EXPECT_EQ(log->field(QStringLiteral("carreras_pick")).toString(), QStringLiteral("3 /  5"));
    EXPECT_EQ(log->field(QStringLiteral("dividendo")).toString(), QStringLiteral("10.0000"));
    EXPECT_EQ(log->field(QStringLiteral("caballos_ganadores")).toString(), QStringLiteral("1/2 , 7 /3 "));
    EXPECT_EQ(log->field(QStringLiteral("id_usuario")).toInt(), 7);
    EXPECT_EQ(log->field(QStringLiteral("id_juego")).toInt(), 6);
    EXPECT_EQ(log->field(QStringLiteral("fecha")).toDate(), kFecha);
    EXPECT_FALSE(log->field(QStringLiteral("hora")).isNull());
    // The dividend is stored on the last race of the pick; the next check makes sure that no other
    // race of the racetrack got it.
    EXPECT_EQ(scalar(QStringLiteral("select max(div_pick3) from carreras where id_hipodromo=? and carrera=5"), {kIdNorte})
                  .toString(),
              QStringLiteral("10.0000"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from carreras where id_hipodromo=? and carrera<>5 and div_pick3<>0"),
                    {kIdNorte}),
              0);

    // Leg 2 changed to 8: nothing holds; marks and prizes recomputed, D and
    // E as they were.
    pulsar(entrada({{S("1")}, {S("8")}, {S("3")}}, S("20"), S("2")));
    // No row has 1, 8, 3: the only one with 8 in leg 2 is 8-8-8 of C, which fails in leg 1.
    // Tickets that had won go back to sold with amount and dividend seal cleared.
    for (qlonglong x : {A, B, C, F, G}) {
        EXPECT_EQ(boleto(x).estatus, Codigo(EstadoBoleto::Vendido));
        EXPECT_EQ(boleto(x).cobrado, Monto());
        EXPECT_EQ(boleto(x).llave3, QByteArrayLiteral("0"));
    }
    // Two, two and three rows, so seven zeros.
    EXPECT_EQ(ver(A) + ver(B) + ver(G), QStringLiteral("0000000"));
    EXPECT_EQ(boleto(D).estatus, Codigo(EstadoBoleto::GanadorPagado));
    EXPECT_EQ(boleto(D).cobrado, M("20"));
    EXPECT_EQ(boleto(E).estatus, Codigo(EstadoBoleto::ReembolsoPorPagar));
    EXPECT_EQ(boleto(E).cobrado, M("4"));
}

// Guards against marks left from an earlier press: when one centre is reprocessed, its old marks
// must go before the new ones count, and the other centre must keep both marks and prizes.
TEST_F(ResultadosPicksTest, OneCentreAfterAChangedLegPaysNoStaleMark)
{
    const qlonglong A = pick({{{1, 2, 3}}, {{1, 5, 3}}});
    const qlonglong F = pick({{{1, 2, 3}}}, 2, EstadoBoleto::Vendido, "0", "2");
    pulsar(entrada({{S("1")}, {S("2")}, {S("3")}}, S("10")));
    // One row of two wins: 4 x 1 / 2 x 10 = 20.
    ASSERT_EQ(boleto(A).cobrado, M("20"));

    // Leg 2 was 5: centre 1 alone reprocessed.
    pulsar(entrada({{S("1")}, {S("5")}, {S("3")}}, S("10"), S("1"), QStringLiteral("CENTRO UNO")));
    EXPECT_EQ(ver(A), QStringLiteral("01"));
    EXPECT_EQ(boleto(A).estatus, Codigo(EstadoBoleto::GanadorPorPagar));
    // Only 1-5-3 may count, which gives 20 again. With the mark of 1-2-3 still in place it would
    // be 4 x 2 / 2 x 10 = 40.
    EXPECT_EQ(boleto(A).cobrado, M("20")) << "the stale mark of 1-2-3 paid too";
    // The other centre is not touched.
    EXPECT_EQ(ver(F), QStringLiteral("1"));
    // F holds 1-2-3, which no longer wins with 5 in leg 2, yet its prize stays because the press
    // named centre 1 only.
    EXPECT_EQ(boleto(F).cobrado, M("20"));

    // Leg 2 now 8 at centre 1: nothing of A holds.
    pulsar(entrada({{S("1")}, {S("8")}, {S("3")}}, S("10"), S("1"), QStringLiteral("CENTRO UNO")));
    // With no row left the prize given a moment ago is withdrawn, not merely left as it was.
    EXPECT_EQ(ver(A), QStringLiteral("00"));
    EXPECT_EQ(boleto(A).estatus, Codigo(EstadoBoleto::Vendido));
    EXPECT_EQ(boleto(A).cobrado, Monto());
}

// The reset takes back unpaid prizes and marks of one pick. Paid tickets, refunds, the stored
// dividend, the log and picks of another size stay as they are.
TEST_F(ResultadosPicksTest, ResetClearsUnpaidTicketsAndMarksAndKeepsTheRest)
{
    const qlonglong A = pick({{{1, 2, 3}}});
    const qlonglong D = pick({{{1, 2, 3}}}, 1, EstadoBoleto::GanadorPagado, "20");
    const qlonglong R3 = pick({{{1, 2, 3}}}, 2, EstadoBoleto::ReembolsoPagado, "4");
    const qlonglong E = pick({{{1, 2, 3}}}, 2, EstadoBoleto::ReembolsoPorPagar, "4");
    // A pick 4 from the same first race and racetrack: the reset has to tell it apart by the game,
    // as the first race is the same.
    const qlonglong otroPick = pick({{{1, 2, 3, 4}}}, 1, EstadoBoleto::Vendido, "0", "4", 4);
    pulsar(entrada({{S("1")}, {S("2")}, {S("3")}}, S("10")));
    // Several winners in a leg are alternatives, so 1-2-3-4 wins by having one of them in each
    // leg.
    pulsar(entrada({{S("1"), S("2"), S("3"), S("4")}, {S("1"), S("2")}, {S("3")}, {S("4")}}, S("10"), S("1"),
                   S("TODOS"), 4));
    ASSERT_EQ(boleto(A).estatus, Codigo(EstadoBoleto::GanadorPorPagar));
    ASSERT_EQ(boleto(otroPick).estatus, Codigo(EstadoBoleto::GanadorPorPagar));
    // Kept to compare later: the reset clears the dividend seal but leaves this one.
    const QByteArray llave6 = boleto(A).llave6;

    // The limit of five covers the preparation as well as the reset, since limpiar does both.
    db::resetStatementCount();
    limpiar();
    EXPECT_LE(db::statementCount(), 5);

    EXPECT_EQ(boleto(A).estatus, Codigo(EstadoBoleto::Vendido));
    EXPECT_EQ(boleto(A).cobrado, Monto());
    EXPECT_EQ(boleto(A).llave3, QByteArrayLiteral("0"));
    EXPECT_EQ(boleto(A).llave6, llave6);
    EXPECT_EQ(ver(A), QStringLiteral("0"));
    EXPECT_EQ(boleto(D).estatus, Codigo(EstadoBoleto::GanadorPagado));
    EXPECT_EQ(boleto(R3).estatus, Codigo(EstadoBoleto::ReembolsoPagado));
    EXPECT_EQ(boleto(E).estatus, Codigo(EstadoBoleto::ReembolsoPorPagar));
    EXPECT_EQ(boleto(E).cobrado, M("4"));
    EXPECT_EQ(boleto(otroPick).estatus, Codigo(EstadoBoleto::GanadorPorPagar)) << "another game";
    // Two presses made two rows; the reset neither adds nor removes any.
    EXPECT_EQ(count(QStringLiteral("select count(*) from confirmaciones_piks")), 2);
    EXPECT_EQ(scalar(QStringLiteral("select max(div_pick3) from carreras where carrera=5 and id_hipodromo=?"), {kIdNorte})
                  .toString(),
              QStringLiteral("10.0000"));
}

// Needs no database. Unused places in a leg are 0 and are not written; a leg without any winner is
// written as a single 0. Winners of one leg are joined by " , " with a blank after the last, legs
// by "/", and the text ends in a blank.
TEST(TextoGanadoresTest, AsTheLogWritesThem)
{
    struct Caso {
        std::vector<std::array<int, 4>> piernas;
        const char* texto;
    } casos[] = {
        {{{5}, {3, 7}, {1}, {10}, {2}, {8}}, "5/3 , 7 /1/10/2/8 "},
        {{{5}, {}, {}, {}, {}, {}}, "5/0/0/0/0/0 "},
        {{{1}, {2, 7}, {3}}, "1/2 , 7 /3 "},
        {{{10, 20}, {}}, "10 , 20 /0 "},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoGanadores(c.piernas), QString::fromLatin1(c.texto));
}

// Dividends and bases, per member: the dividend stored on the last race and
// in the log, or the refusal with nothing written.
TEST_F(ResultadosPicksTest, DividendsAndBasesOfEveryMember)
{
    // Each case sets either guardado or mensaje and leaves the other null; mensaje decides which
    // branch the loop takes. The stored value is dividend / base: 25 / 2 = 12.5 and 25 / 0.1 =
    // 250.
    struct Caso {
        const char* dividendo;
        const char* base;
        const char* guardado;  // div_pickN, or null
        const char* mensaje;   // the refusal, or null
    } casos[] = {
        {"25", "2", "12.5000", nullptr},
        {"25", "1", "25.0000", nullptr},
        {"25", "0,5", "50.0000", nullptr},
        {"25", "0.5", "50.0000", nullptr},
        {"25", "0,1", "250.0000", nullptr},
        {"12.5", "1", "12.5000", nullptr},
        {"12,5", "1", "12.5000", nullptr},
        {"0,80", "1", "0.8000", nullptr},
        {"0", "1", nullptr, "DEBE COLOCAR UN DIVIDENDO MAYOR A CERO"},
        {"", "1", nullptr, "DEBE COLOCAR UN DIVIDENDO MAYOR A CERO"},
        {"25", "0", nullptr, "DEBE COLOCAR UN FACTOR MAYOR A CERO"},
        {"25", "", nullptr, "DEBE COLOCAR UN FACTOR MAYOR A CERO"},
        {"25", "x", nullptr, "EL FACTOR DEBE SER 0,5 - 1 - 2 Ó 0,1"},
        {"25", "3", nullptr, "EL FACTOR DEBE SER 0,5 - 1 - 2 Ó 0,1"},
    };
    for (const MiembroPick& m : MiembrosPick()) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(QStringLiteral("%1 %2 base %3").arg(m.nombre(), QString::fromUtf8(c.dividendo),
                                                              QString::fromUtf8(c.base)).toStdString());
            // Cleared for each case, so a value left by the previous one cannot pass for the one
            // expected now.
            exec(QStringLiteral("update carreras set div_pick2=0, div_pick3=0, div_pick4=0, div_pick5=0, div_pick6=0"));
            exec(QStringLiteral("delete from confirmaciones_piks"));
            // Only leg 1 is typed: the dividend and the log row are written even before the pick
            // is complete.
            const EntradaPick e = entrada({{S("1")}}, S(c.dividendo), S(c.base), S("TODOS"), m.piernas);
            const PreparacionPick p = PrepararPick(conn(), e, kCentros);
            if (c.mensaje) {
                // These refusals come from the preparation, so ProcesarPick is not called for
                // them.
                ASSERT_TRUE(p.rechazo);
                EXPECT_EQ(p.rechazo->mensaje, S(c.mensaje));
                continue;
            }
            ASSERT_FALSE(p.rechazo) << p.rechazo->mensaje.toStdString();
            ProcesarPick(conn(), p.pick, 1);
            // The last race depends on the member: race 4 for pick 2, race 8 for pick 6.
            EXPECT_EQ(scalar(QStringLiteral("select max(%1) from carreras where carrera=? and id_hipodromo=?")
                                 .arg(QString::fromLatin1(m.dividendo)),
                             {kPrimera + m.piernas - 1, kIdNorte})
                          .toString(),
                      S(c.guardado));
            EXPECT_EQ(scalar(QStringLiteral("select dividendo from confirmaciones_piks where id_juego=?"), {m.id_juego()})
                          .toString(),
                      S(c.guardado));
        }
    }
}

// Races, racetrack, caps, centre and winners: each refusal with its
// message, nothing written.
TEST_F(ResultadosPicksTest, RefusalsWriteNothing)
{
    // This ticket starts with the typed winner, so a press that went through by mistake would mark
    // its row and change the photo.
    pick({{{1, 2, 3}}});
    const QString antes = foto();
    struct Caso {
        const char* nombre;
        EntradaPick e;
        const char* mensaje;
    };
    // Takes the entry by value and changes the copy, so each case differs from a valid entry in
    // one point.
    const auto con = [](EntradaPick e, auto f) {
        f(e);
        return e;
    };
    // The wrong last races are one off: race 6 instead of 5 for pick 3, 5 instead of 4 for pick 2,
    // 7 instead of 8 for pick 6. Races 0 and 2 do fit the rule first + legs - 1, so that case is
    // refused for its first race.
    const std::vector<Caso> casos = {
        {"first race empty", entrada({{S("1")}}, S("10"), S("1"), S("TODOS"), 3, 0, 2),
         "DEBE COLOCAR UN Nº CARRERA VALIDO PARA EL PICK3"},
        {"last race 0", con(entrada({{S("1")}}, S("10")), [](EntradaPick& e) { e.casillas[1] = S("0"); }),
         "DEBE COLOCAR UN Nº CARRERA VALIDO PARA EL PICK3"},
        {"last race not first + legs - 1", entrada({{S("1")}}, S("10"), S("1"), S("TODOS"), 3, 3, 6),
         "DEBE COLOCAR UN Nº CARRERA VALIDO PARA EL PICK3"},
        {"pick 2's last race in box 6", entrada({{S("1")}}, S("10"), S("1"), S("TODOS"), 2, 3, 5),
         "DEBE COLOCAR UN Nº CARRERA VALIDO PARA EL PICK2"},
        {"pick 6", entrada({{S("1")}}, S("10"), S("1"), S("TODOS"), 6, 3, 7),
         "DEBE COLOCAR UN Nº CARRERA VALIDO PARA EL PICK6"},
        {"racetrack TODOS", con(entrada({{S("1")}}, S("10")), [](EntradaPick& e) { e.hipodromo = S("TODOS"); }),
         "DEBE SELECCIONAR UN HIPODROMO"},
        {"class without caps", con(entrada({{S("1")}}, S("10")), [](EntradaPick& e) { e.hipodromo = kSur; }),
         "EL HIPODROMO NO TIENE TOPES DE PAGO"},
        {"centre naming no centre", entrada({{S("1")}}, S("10"), S("1"), S("CENTRO TRES")),
         "DEBE SELECCIONAR UN HIPICO VALIDO"},
        {"winner not in its race", entrada({{S("1")}, {S("9")}}, S("10")), "EL CABALLO 9 NO CORRE EN ESTA CARRERA"},
        {"winner scratched in its race", entrada({{S("1")}, {S("6")}}, S("10")), "EL CABALLO 6 ESTA RETIRADO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const PreparacionPick p = PrepararPick(conn(), c.e, kCentros);
        // A refusal may come from either step. The second runs only if the first let the entry
        // through, and the photo must be unchanged in both cases.
        std::optional<Rechazo> r = p.rechazo;
        if (!r)
            r = ProcesarPick(conn(), p.pick, 1).rechazo;
        ASSERT_TRUE(r);
        EXPECT_EQ(r->mensaje, S(c.mensaje));
        EXPECT_EQ(foto(), antes);
    }
    // "Todos" and "todos" are every centre.
    for (const char* t : {"Todos", "todos", ""}) {
        const PreparacionPick p = PrepararPick(conn(), entrada({{S("1")}}, S("10"), S("1"), S(t)), kCentros);
        ASSERT_FALSE(p.rechazo);
        EXPECT_FALSE(p.pick.id_ch);
    }
}

// Races and horses are whole numbers: a point or a comma the key filter
// let through is refused with the entry's message, never read as the
// number before it.
TEST_F(ResultadosPicksTest, RacesAndWinnersAreWholeNumbers)
{
    // The row starts with 5, so "5.5" read as 5 would mark it and show in the photo.
    const qlonglong A = pick({{{5, 2, 3}}});
    const QString antes = foto();
    const auto conCarreras = [](const char* inicio, const char* fin) {
        EntradaPick e = entrada({{S("5")}}, S("10"));
        e.casillas[0] = S(inicio);
        e.casillas[1] = S(fin);
        return e;
    };
    const QString caballo = S("DEBE COLOCAR UN Nº CABALLO VALIDO PARA EL PICK3");
    const QString carrera = S("DEBE COLOCAR UN Nº CARRERA VALIDO PARA EL PICK3");
    // The last winner case has eleven digits, more than a 32-bit integer holds, and must be
    // refused instead of wrapping to another number.
    const struct {
        const char* nombre;
        EntradaPick e;
        QString mensaje;
    } casos[] = {
        {"winner 5.5", entrada({{S("5.5")}}, S("10")), caballo},
        {"winner 5,5", entrada({{S("5,5")}}, S("10")), caballo},
        {"winner 5.", entrada({{S("5.")}}, S("10")), caballo},
        {"second winner of leg 2", entrada({{S("5")}, {S("2"), S("7.0")}}, S("10")), caballo},
        {"winner too long", entrada({{S("12345678901")}}, S("10")), caballo},
        {"first race 3.5", conCarreras("3.5", "5"), carrera},
        {"last race 5,0", conCarreras("3", "5,0"), carrera},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const PreparacionPick p = PrepararPick(conn(), c.e, kCentros);
        ASSERT_TRUE(p.rechazo);
        EXPECT_EQ(p.rechazo->mensaje, c.mensaje);
        EXPECT_EQ(foto(), antes);
    }
    // Digits are the number, leading zeros and blanks aside.
    for (const char* t : {"5", "05", " 5 "}) {
        SCOPED_TRACE(t);
        pulsar(entrada({{S(t)}}, S("10")));
        EXPECT_EQ(ver(A), QStringLiteral("1"));
        // Cleared after each text, so the mark found in the next round comes from that round's
        // press.
        exec(QStringLiteral("update ma_pks3 set ver = 0"));
    }
}

// The panel's game box lists the games of the pick type, whatever their
// text, and nothing else; none when no game is of that type.
TEST_F(ResultadosPicksTest, TheGameBoxListsTheGamesOfThePickType)
{
    // Both sides are compared sorted, so the order in which the games are listed is not part of
    // the check.
    const auto ordenados = [](std::vector<QString> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(ordenados(JuegosPick(conn())),
              (std::vector<QString>{"PICK2", "PICK3", "PICK4", "PICK5", "PICK6"}));

    // Two opposite baits: a game of the pick type with an unusual name, which must be listed, and
    // one named like a pick but of type 2, which must not.
    exec(QStringLiteral("insert into juegos (id_juego, juego, id_tipojuego) values (10, 'PICK DOBLE', ?), (11, 'PICK7', 2)"),
         {TipoJuegoPick});
    const std::vector<QString> conOtros = ordenados(JuegosPick(conn()));
    // Moves the pick games to type 9 for one reading and back again. This relies on no other game
    // having type 9, or it would come back as a pick.
    exec(QStringLiteral("update juegos set id_tipojuego = 9 where id_tipojuego = ?"), {TipoJuegoPick});
    const std::vector<QString> ninguno = JuegosPick(conn());
    exec(QStringLiteral("update juegos set id_tipojuego = ? where id_tipojuego = 9"), {TipoJuegoPick});
    // The table is put back before the results are compared, because SetUp does not restore
    // juegos.
    exec(QStringLiteral("delete from juegos where id_juego in (10, 11)"));

    // "PICK DOBLE" sorts first because a blank comes before a digit.
    EXPECT_EQ(conOtros, (std::vector<QString>{"PICK DOBLE", "PICK2", "PICK3", "PICK4", "PICK5", "PICK6"}));
    EXPECT_TRUE(ninguno.empty());
}

// Both rows have 2 in leg 2. If the empty first leg were skipped, the second press would give
// "11"; it has to leave "00" and remove the mark of the first press.
TEST_F(ResultadosPicksTest, ALegWithoutWinnersBeforeATypedLegMarksNothing)
{
    const qlonglong A = pick({{{1, 2, 3}}, {{4, 2, 3}}});
    pulsar(entrada({{S("1")}}, S("10")));
    ASSERT_EQ(ver(A), QStringLiteral("10"));
    pulsar(entrada({{}, {S("2")}}, S("10")));
    EXPECT_EQ(ver(A), QStringLiteral("00"));
    // A press that marks nothing still succeeds and writes its log row.
    EXPECT_EQ(count(QStringLiteral("select count(*) from confirmaciones_piks")), 2);
}

// Tests with more than one session or a connection that breaks, plus the cost of a press in
// statements and round trips.
class PicksConcurrenciaTest : public PicksFixture {};

// A payment and a press meet on the same ticket. The press has to wait for the payment and then
// see the ticket as paid, without writing over it.
TEST_F(PicksConcurrenciaTest, AWinnerPaidWhileThePickIsPressedIsPaidOnce)
{
    const qlonglong n = pick({{{1, 2, 3}}});
    pulsar(entrada({{S("1")}, {S("2")}, {S("3")}}, S("10")));
    ASSERT_EQ(boleto(n).cobrado, M("40"));

    // The window pays it and has not committed yet; a press meanwhile.
    const db::ConnectionPtr caja = otra();
    // The change stays uncommitted, so its row lock is what the press runs into below.
    caja->beginTransaction();
    ASSERT_EQ(CambiarBoletoPorCodigo(caja, LeerCodigoBoleto(QString::number(n)).value(), PorPagar(),
                                     CambioBoleto().estatus(EstadoBoleto::GanadorPagado).fechaCobro(kFecha)),
              1);
    const db::ConnectionPtr admin = otra();
    // At 30 the prize would be 4 x 30 = 120, capped at 50, so an overwritten ticket would show 50
    // instead of 40.
    const PreparacionPick p = PrepararPick(admin, entrada({{S("1")}, {S("2")}, {S("3")}}, S("30")), kCentros);
    ASSERT_FALSE(p.rechazo);
    std::optional<ProcesadoPick> hecho;
    std::thread t([&] { hecho = ProcesarPick(admin, p.pick, 1); });
    // Commits only once a session is really waiting; committing earlier could let the press start
    // after the payment, and nothing would be tested.
    testing_support::EsperarBloqueados(caja, 1);
    caja->commit();
    t.join();
    // hecho is written by the thread and read only after join, so it needs no lock.
    ASSERT_TRUE(hecho && !hecho->rechazo);
    EXPECT_EQ(boleto(n).estatus, Codigo(EstadoBoleto::GanadorPagado)) << "never back to 1";
    EXPECT_EQ(boleto(n).cobrado, M("40"));
    // The change applies only to a ticket still to be paid, so a second payment finds no row and
    // returns 0.
    EXPECT_EQ(CambiarBoletoPorCodigo(caja, LeerCodigoBoleto(QString::number(n)).value(), PorPagar(),
                                     CambioBoleto().estatus(EstadoBoleto::GanadorPagado).fechaCobro(kFecha)),
              0)
        << "never paid twice";
    // A reset after the payment leaves it paid too.
    limpiar();
    EXPECT_EQ(boleto(n).estatus, Codigo(EstadoBoleto::GanadorPagado));
}

// Said done, the dividend, the log row, the marks and every prize stand;
// said not done, nothing of them.
TEST_F(PicksConcurrenciaTest, ACutAfterAnyPacketLeavesAllOrNothingAndSaysWhich)
{
    // The first ticket of each round becomes a winner and the second, with a prize of 9, loses it.
    // A press cut halfway would therefore show in both directions, at both centres.
    for (int i = 0; i < 3; ++i) {
        pick({{{1, 2, 3}}, {{1, 7, 3}}}, 1 + i % 2);
        pick({{{4, 2, 3}}}, 1 + i % 2, EstadoBoleto::GanadorPorPagar, "9");
    }
    const testing_support::CopiaTablas copia = copiaPick();
    const QString antes = foto();
    // Prepared over the normal connection, so the cuts fall on the processing alone.
    const PreparacionPick p = PrepararPick(conn(), entrada({{S("1")}, {S("2")}, {S("3")}}, S("10")), kCentros);
    ASSERT_FALSE(p.rechazo);

    FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                     FaultProxy::Unit::MySqlPacket);
    const db::ConnectionPtr c = db::Connection::create();
    // Only this connection goes through the proxy; restoring the tables and taking the photo use
    // conn(), which is never cut.
    c->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    // Each round starts from the restored tables, and the outcome told is compared with the photo:
    // not done must equal antes.
    testing_support::CortarEnCadaPaqueteDiciendo(
        proxy, testing_support::RestaurarPreparando([&] { copia.restaurar(); }, [&] { ProcesarPick(c, p.pick, 1); }),
        [&] { return ProcesarPick(c, p.pick, 1).desenlace; }, [&] { return foto(); }, antes);
}

TEST_F(PicksConcurrenciaTest, AResetCutAfterAnyPacketIsToldAsTheDatabaseHoldsIt)
{
    for (int i = 0; i < 3; ++i) {
        pick({{{1, 2, 3}}, {{1, 7, 3}}}, 1 + i % 2);
        pick({{{4, 2, 3}}}, 1 + i % 2);
        pick({{{1, 2, 3}}}, 1 + i % 2, EstadoBoleto::ReembolsoPorPagar, "6");
    }
    // The press comes before the copy, so each round resets a pick that has prizes and marks to
    // take back. The refunds must come through unchanged.
    pulsar(entrada({{S("1")}, {S("2")}, {S("3")}}, S("10")));
    const testing_support::CopiaTablas copia = copiaPick();
    const QString antes = foto();
    const PreparacionLimpiezaPick p =
        PrepararLimpiezaPick(conn(), 3, QString::number(kPrimera), QString::number(kPrimera + 2), kNorte);
    ASSERT_FALSE(p.rechazo);

    FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                     FaultProxy::Unit::MySqlPacket);
    const db::ConnectionPtr c = db::Connection::create();
    c->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    const testing_support::DesenlacesCortados dichos = testing_support::CortarEnCadaPaqueteDiciendo(
        proxy, testing_support::RestaurarPreparando([&] { copia.restaurar(); }, [&] { LimpiarPick(c, p.pick); }),
        [&] { return LimpiarPick(c, p.pick).desenlace; },
        [&] { return foto(); }, antes);
    // Both outcomes must appear over the run, or only one side of the rule would have been tested.
    EXPECT_GT(dichos.noHechos, 0);
    EXPECT_GT(dichos.hechos, 0) << "a lost reply to a reset that stands is told done";
}

// The cost of a press must not depend on how many combination rows there are, so the same entry is
// measured with ten rows and with 5,010.
TEST_F(PicksConcurrenciaTest, StatementsDoNotGrowWithTheCombinationRows)
{
    const EntradaPick e = entrada({{S("1")}, {S("2")}, {S("3")}}, S("10"));
    const auto medir = [&] {
        // Reset just before the press, so the preparation is counted and the inserts of the test
        // are not.
        db::resetStatementCount();
        pulsar(e);
        return std::pair{db::statementCount(), db::roundTripCount()};
    };
    std::vector<Fila> diez;
    for (int a = 1; a <= 10; ++a)
        diez.push_back({{a, 2, 3}});
    pick(diez, 1, EstadoBoleto::Vendido, "10");
    // Its figures are thrown away: preparing statements for the first time would make the small
    // case look dearer than the large one.
    medir();  // the connection's statements prepared
    const auto pocos = medir();
    // 5,000 more rows: 10 x 20 x 25, at another centre.
    exec(QStringLiteral("insert into ma_pks3 (id_hipodromo, carrera_inicio, carrera_final, monto, c1, c2, c3, fecha, "
                        "nu_boleto, id_ch, aptas) "
                        "select ?, 3, 5, 5000, a.seq, b.seq, c.seq, ?, 999, 2, 5000 "
                        "from seq_1_to_10 a, seq_1_to_20 b, seq_1_to_25 c"),
         {kIdNorte, kFecha});
    const auto muchos = medir();
    // One row of the ticket and one of the 5,000 hold 1-2-3; this shows that the press did reach
    // the added rows and was not cheap by passing them over.
    EXPECT_EQ(count(QStringLiteral("select count(*) from ma_pks3 where ver=1")), 2);
    // Compares statements and round trips together; the limit of 12 below is for round trips
    // alone.
    EXPECT_EQ(pocos, muchos);
    EXPECT_LE(pocos.second, 12) << "statements " << pocos.first;
    std::cout << "pick press: " << pocos.first << " statements, " << pocos.second << " round trips\n";
}

}  // namespace
