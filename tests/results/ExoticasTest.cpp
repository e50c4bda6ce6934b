// The exacta, trifecta and superfecta buttons of the results panel: marks,
// prizes, refunds and seals per game, caps and rounding, reprocessing, one
// centre, refusals, a winner paid meanwhile, a cut connection and the
// statements of a processing.
#include "ExoticasComun.h"

#include "support/Concurrencia.h"
#include "tickets/CambioBoleto.h"
#include "support/Cortes.h"
#include "support/FaultProxy.h"

#include <functional>
#include <iostream>

using namespace resultados;
using testing_support::FaultProxy;
namespace T = TextosResultados;

namespace {

// Adds nothing to the shared fixture; it gives the tests that run for one fixed game a suite name
// of their own, apart from the parameterised and the concurrency suites below.
class ExoticasTest : public ExoticasFixture {};

// The game arrives as the test parameter, so the one body below runs per game and must take its
// row lengths and expected columns from that parameter instead of fixed numbers.
class ExoticaPorJuego : public ExoticasFixture, public testing::WithParamInterface<JuegoExotico> {};

// Sells a dozen tickets covering the possible outcomes, processes the race once through the panel,
// then checks the tickets, the race rows and finally the seals as the cashing check sees them.
// Tickets created with a status other than sold carry their own starting amount, so a wrong
// overwrite shows.
TEST_P(ExoticaPorJuego, MarksPaysRefundsAndSealsEveryTicketOfTheGame)
{
    const JuegoExotico j = GetParam();
    // Rows must have as many horses as the game has places, 2, 3 or 4. The stored order is 4
    // first, 2 and 7 level for second, 3 third and 5 fourth, and the rows below are built from it
    // or made to miss it.
    const int P = JuegoDe(j).posiciones;
    // Price 2 a combination; the dividend 25 per 2 units is 12,5 per unit.
    const qlonglong recto = exotica(j, {Orden(P)}, 1);
    const qlonglong rectoOtroCentro = exotica(j, {Orden(P)}, 2);
    // The first two rows both win because 2 and 7 share second place, and the third has 8 there
    // and loses. At 2 x 12,5 a row that is 50, with the marks 110.
    const qlonglong empate = exotica(j, {Orden(P), Orden(P, {4, 7}), Orden(P, {4, 8})}, 2);
    const qlonglong caja = exotica(j, Caja(Orden(P, {kRetirado})), 1);
    // One row wins 25 and the other gives back its price of 2, so the ticket is a winner with 27.
    // A refund inside a winning ticket does not change its status.
    const qlonglong ganaYRetira = exotica(j, {Orden(P), Orden(P, {kRetirado})}, 1);
    // No row wins and one of three holds the scratched horse, so just that row's 2 comes back and
    // the ticket becomes a refund, although its other two rows lost.
    const qlonglong parcial = exotica(j, {Orden(P, {1}), Orden(P, {kRetirado}), Orden(P, {8})}, 2);
    const qlonglong perdedor = exotica(j, {Orden(P, {1}), Orden(P, {8})}, 1);
    // Stored as a winner of 9 with a row that misses the order: processing has to take the prize
    // away and set the ticket back to sold.
    const qlonglong viejoGanador = exotica(j, {Orden(P, {1})}, 1, EstadoBoleto::GanadorPorPagar, "9");
    const qlonglong pagado = exotica(j, {Orden(P)}, 1, EstadoBoleto::GanadorPagado, "25");
    const qlonglong reembolsoPagado = exotica(j, {Orden(P, {kRetirado})}, 2, EstadoBoleto::ReembolsoPagado, "2");
    const qlonglong unicaRetirada = exotica(j, {Orden(P, {kRetirado})}, 1, EstadoBoleto::ReembolsoPorPagar, "2");
    // Its first row matches the winning order, yet the ticket must stay a refund of 4. The mark is
    // still set, which is why its expected marks are 10 while its status, amount and seals do not
    // move.
    const qlonglong pocosCorredores =
        exotica(j, {Orden(P), Orden(P, {1})}, 2, EstadoBoleto::ReembolsoPorPagar, "4");

    MarcoResultados& m = panel(j, QStringLiteral("25"), QStringLiteral("2"));
    m.Check_Limpiar->setChecked(true);
    pulsar(m, j);
    // A single message means that the first processing of a game goes straight to the
    // confirmation; the question about an earlier processing appears only when the game is
    // processed again.
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, ConfirmacionExotica(j));
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("CONFIRMACION DE LA EXACTA"));
    EXPECT_TRUE(m.Check_Limpiar->isChecked());

    // The seal is made from the dividend per unit, 25 / 2 = 12,5, and not from the 25 typed in the
    // panel.
    const QByteArray dividendo = SelloDividendo(QStringLiteral("12,5"));
    const QByteArray cero = QByteArrayLiteral("0");
    struct Caso {
        const char* nombre;
        qlonglong codigo;
        EstadoBoleto estatus;
        // Null stands for the whole amount of the ticket, which for the box depends on the game
        // and so cannot be one literal here.
        const char* cobrado;
        // One character per combination row, 1 for a winning row. Null asks just that no row is
        // marked, because the number of rows in the box changes with the game.
        const char* ver;
    };
    const Caso casos[] = {
        {"straight winner", recto, EstadoBoleto::GanadorPorPagar, "25", "1"},
        {"straight winner, other centre", rectoOtroCentro, EstadoBoleto::GanadorPorPagar, "25", "1"},
        {"dead heat: two winning rows at one dividend", empate, EstadoBoleto::GanadorPorPagar, "50", "110"},
        {"box with the scratched horse: full refund", caja, EstadoBoleto::ReembolsoPorPagar, nullptr, nullptr},
        {"winner with a scratched row: prize + refund", ganaYRetira, EstadoBoleto::GanadorPorPagar, "27", "10"},
        {"one scratched row of three: partial refund", parcial, EstadoBoleto::ReembolsoPorPagar, "2", "000"},
        {"loser", perdedor, EstadoBoleto::Vendido, "0", "00"},
        {"old winner undone", viejoGanador, EstadoBoleto::Vendido, "0", "0"},
        {"paid winner", pagado, EstadoBoleto::GanadorPagado, "25", "1"},
        {"paid refund", reembolsoPagado, EstadoBoleto::ReembolsoPagado, "2", "0"},
        {"single-combination scratch refund", unicaRetirada, EstadoBoleto::ReembolsoPorPagar, "2", "0"},
        {"too-few-runners refund", pocosCorredores, EstadoBoleto::ReembolsoPorPagar, "4", "10"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const FilaExotica f = filaExotica(c.codigo);
        EXPECT_EQ(f.estatus, Codigo(c.estatus));
        // Read from the ticket itself, so that the full refund is compared with what the ticket
        // really cost in this game.
        const Monto monto = Monto::DeCampo(
            rows(QStringLiteral("select monto from ma_exoticas where nu_boleto=?"), {c.codigo})->field(0));
        EXPECT_EQ(f.cobrado, c.cobrado ? M(c.cobrado) : monto) << f.cobrado.textoSQL().toStdString();
        if (c.ver)
            EXPECT_EQ(ver(j, c.codigo), QString::fromLatin1(c.ver));
        else
            EXPECT_FALSE(ver(j, c.codigo).contains(QLatin1Char('1')));
        // These four were paid, or already held a refund, before the race was processed. Their
        // marks may be set, but their money and seals must be left as they were, so they get a
        // separate check.
        const bool tocado = c.codigo != pagado && c.codigo != reembolsoPagado && c.codigo != unicaRetirada &&
                            c.codigo != pocosCorredores;
        if (!tocado) {
            EXPECT_EQ(f.llave6, QByteArrayLiteral("ANTES")) << "a paid ticket or a refund made keeps its seals";
            continue;
        }
        EXPECT_EQ(f.llave4, cero);
        // A refund carries no dividend, so its seal here is the same plain 0 as a loser's; only a
        // ticket with a prize is sealed with the dividend.
        EXPECT_EQ(f.llave3, c.estatus == EstadoBoleto::GanadorPorPagar ? dividendo : cero);
        // A ticket left as sold has nothing to collect, so its race seal is not checked. For the
        // rest the seal depends on the selling centre, which the check further down relies on.
        if (c.estatus != EstadoBoleto::Vendido) {
            EXPECT_EQ(f.llave6, SelloCarreraCentro(kCarrera, f.id_ch));
        }
    }

    // The dividend per unit on every row of the race; the fourth place of
    // the superfecta.
    const db::RecordsetPtr r = rows(
        QStringLiteral("select * from carreras where carrera=? and fecha=? and id_hipodromo=?"), {kCarrera, kFecha, kIdNorte});
    // The order must match the values of the game enumeration, since the loop compares the index
    // with the game cast to int. The two columns of the other games have to stay at zero.
    const char* columnas[] = {"div_exacta", "div_trifecta", "div_superfecta"};
    for (; !r->eof(); r->moveNext()) {
        for (int g = 0; g < 3; ++g)
            EXPECT_EQ(r->field(QString::fromLatin1(columnas[g])).toString(),
                      g == static_cast<int>(j) ? QStringLiteral("12.5000") : QStringLiteral("0.0000"));
        // Only the superfecta needs a fourth place, so only it may write one; after the exacta or
        // the trifecta the column is still 0.
        EXPECT_EQ(r->field(QStringLiteral("llegada4a")).toInt(), j == JuegoExotico::Superfecta ? 5 : 0);
        // Processing an exotic must not lose the dead heat for second stored with the race.
        EXPECT_EQ(r->field(QStringLiteral("llegada2b")).toInt(), 7);
    }

    // Every ticket to pay passes the cashing check at its selling centre
    // only, the business date moved on.
    exec(QStringLiteral("update configuracion set fecha=?"), {kFecha.addDays(2)});
    const db::RecordsetPtr b =
        rows(QStringLiteral("select * from ma_exoticas where estatus in (1, 4) and llave6 <> 'ANTES'"));
    // Statuses 1 and 4 are winner and refund still to be paid. The six are the two straight
    // winners, the dead heat, the box, the winner with a scratched row and the partial refund; the
    // two refunds made beforehand drop out through their old seal.
    ASSERT_EQ(b->recordCount(), 6);
    for (; !b->eof(); b->moveNext()) {
        const FilaSellada f = LeerFilaSellada(*b, TablaSellada::Exoticas);
        const int centro = b->field(QStringLiteral("id_ch")).toInt();
        EXPECT_TRUE(VerificarSellos(f, centro, Monto()).ok()) << f.nu_boleto.toStdString();
        if (f.estatus == Codigo(EstadoBoleto::GanadorPorPagar)) {
            // With centres 1 and 2, 3 - centro is the other one: 3 - 1 = 2 and 3 - 2 = 1. Adding a
            // third centre to the sales above would break this.
            EXPECT_FALSE(VerificarSellos(f, 3 - centro, Monto()).ok()) << "only at the selling centre";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TresJuegos, ExoticaPorJuego,
                         testing::Values(JuegoExotico::Exacta, JuegoExotico::Trifecta, JuegoExotico::Superfecta),
                         [](const testing::TestParamInfo<JuegoExotico>& i) {
                             // The text becomes part of the test's name, so it must be unique in
                             // the list and made of letters, digits or underscores.
                             return std::string(i.param == JuegoExotico::Exacta     ? "Exacta"
                                                : i.param == JuegoExotico::Trifecta ? "Trifecta"
                                                                                    : "Superfecta");
                         });

// Processes the same tickets again under different caps and dividends. Each pass has to work out
// the amounts from the ticket and its rows, since a result built on the previous pass would show
// up in the next one.
TEST_F(ExoticasTest, CapsLimitThePrizeOnlyAndPrizesRoundOnceToTheCent)
{
    const JuegoExotico j = JuegoExotico::Exacta;
    const qlonglong recto = exotica(j, {{4, 2}});
    const qlonglong empate = exotica(j, {{4, 2}, {4, 7}});
    const qlonglong ganaYRetira = exotica(j, {{4, 2}, {4, kRetirado}});
    // Amounts no sale makes, for the rounding: a third of 10, two thirds of
    // 10, half of 0,25.
    const qlonglong tercio = exotica(j, {{4, 2}, {1, 2}, {8, 2}}, 1, EstadoBoleto::Vendido, "0", "2", "10");
    // Two winning rows of three on 10 give 6,666..., hence 6.67. Rounding each row first would
    // give 3.33 + 3.33 = 6.66, so this ticket tells the two ways apart.
    const qlonglong dosTercios = exotica(j, {{4, 2}, {4, 7}, {8, 2}}, 1, EstadoBoleto::Vendido, "0", "2", "10");
    // Half of 0,25 is 0,125, exactly between two cents, and it must go up to 0.13.
    const qlonglong medioCentimo = exotica(j, {{4, 2}, {1, 2}}, 1, EstadoBoleto::Vendido, "0", "2", "0.25");
    const qlonglong reembolsoTercio =
        exotica(j, {{1, 2}, {kRetirado, 2}, {8, 2}}, 1, EstadoBoleto::Vendido, "0", "2", "10");

    // The cap applies to the prize of the whole ticket, not to each row: at 25 the dead heat falls
    // from 50 to 25. The refund is added afterwards, so at 24.99 the winner with a scratched row
    // gets 24.99 + 2 = 26.99.
    struct Caso {
        const char* tope;
        const char* dividendo;
        std::vector<std::pair<qlonglong, const char*>> cobrados;
    } casos[] = {
        {"0", "12,5", {{recto, "25"}, {empate, "50"}, {ganaYRetira, "27"}}},           // no limit
        {"25", "12,5", {{recto, "25"}, {empate, "25"}, {ganaYRetira, "27"}}},          // equal to the cap: unchanged
        {"24.99", "12,5", {{recto, "24.99"}, {empate, "24.99"}, {ganaYRetira, "26.99"}}},
        {"-1", "12,5", {{recto, "25"}, {empate, "50"}}},                                 // below 0: no limit
        {"0", "1", {{tercio, "3.33"}, {dosTercios, "6.67"}, {medioCentimo, "0.13"}, {reembolsoTercio, "3.33"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("cap ") + c.tope + ", dividend " + c.dividendo);
        topes(c.tope);
        d.clear();
        // From the second case on the game has been processed before and the panel asks first, so
        // a Yes is made ready. For the same reason the confirmation is looked for as the last
        // message and not as the first.
        d.answer(ui::Answer::Yes);
        MarcoResultados& m = panel(j, QString::fromLatin1(c.dividendo), QStringLiteral("1"));
        pulsar(m, j);
        ASSERT_EQ(d.messages().back().text, ConfirmacionExotica(j)) << d.summary().toStdString();
        for (const auto& [codigo, cobrado] : c.cobrados)
            EXPECT_EQ(filaExotica(codigo).cobrado, M(cobrado)) << cobrado;
    }
}

TEST_F(ExoticasTest, ReprocessingAnotherOrderNeverPaysTheOldCombinationsAndKeepsPaidTickets)
{
    const JuegoExotico j = JuegoExotico::Trifecta;
    const qlonglong viejo = exotica(j, {{4, 2, 3}, {4, 7, 3}});  // both win: 2 x 4 x 10 / 2
    const qlonglong nuevo = exotica(j, {{2, 4, 3}});
    const qlonglong pagado = exotica(j, {{4, 2, 3}});
    MarcoResultados& m = panel(j, QStringLiteral("10"), QStringLiteral("1"));
    pulsar(m, j);
    ASSERT_EQ(filaExotica(viejo).cobrado, M("40"));
    // Status 2 is a paid winner. From here on its 20 must survive, even though its combination
    // stops winning once the order is corrected.
    exec(QStringLiteral("update ma_exoticas set estatus=2 where nu_boleto=?"), {pagado});  // cashed meanwhile

    // The race's order corrected (2 first, 4 second, no dead heat), the box
    // "Limpiar Resultados" unticked.
    exec(QStringLiteral("update carreras set llegada1a=2, llegada2a=4, llegada2b=0 where carrera=? and fecha=? "
                        "and id_hipodromo=?"),
         {kCarrera, kFecha, kIdNorte});
    // The panel's order must agree with the one stored in the race, or the processing is refused,
    // so the same correction is made both in the table and in the boxes.
    m.Text_Datos[1]->setText(QStringLiteral("2"));
    m.Text_Datos[5]->setText(QStringLiteral("4"));
    m.Text_Datos[15]->clear();
    m.Check_Limpiar->setChecked(false);
    // Taken after the race's order was corrected, so the comparison after the No covers just what
    // the panel itself might have written.
    const QString antes = fotoExoticas();
    d.clear();
    d.answer(ui::Answer::No);
    pulsar(m, j);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, T::YaProcesada);
    EXPECT_EQ(d.messages()[0].defaultButton, ui::Answer::No);
    EXPECT_EQ(fotoExoticas(), antes) << "No writes nothing";

    d.clear();
    d.answer(ui::Answer::Yes);
    pulsar(m, j);
    ASSERT_EQ(d.messages().back().text, ConfirmacionExotica(j)) << d.summary().toStdString();
    // Both rows had won under the old order. Their marks, the status, the prize of 40 and the
    // dividend seal all have to go, or the ticket could still be cashed.
    EXPECT_EQ(ver(j, viejo), QStringLiteral("00"));
    EXPECT_EQ(filaExotica(viejo).estatus, Codigo(EstadoBoleto::Vendido));
    EXPECT_EQ(filaExotica(viejo).cobrado, Monto());
    EXPECT_EQ(filaExotica(viejo).llave3, QByteArrayLiteral("0"));
    EXPECT_EQ(ver(j, nuevo), QStringLiteral("1"));
    // One row of price 2 at 10 per unit, now that 2-4-3 is the winning order.
    EXPECT_EQ(filaExotica(nuevo).cobrado, M("20"));
    EXPECT_EQ(filaExotica(pagado).estatus, Codigo(EstadoBoleto::GanadorPagado));
    EXPECT_EQ(filaExotica(pagado).cobrado, M("20"));
}

// When the game is processed again both tickets are refunds still to be paid, so the status alone
// does not tell them apart. The one given by the first processing must be worked out again, and
// the one that existed before it must be left alone.
TEST_F(ExoticasTest, ReprocessingWorksOutItsOwnRefundsAgainAndNeverAScratchs)
{
    const JuegoExotico j = JuegoExotico::Exacta;
    // A refund of its scratched row now, a winner once the order is
    // corrected to 2 first, 4 second.
    const qlonglong retiraYGana = exotica(j, {{kRetirado, 2}, {2, 4}});
    const qlonglong deRetiro = exotica(j, {{kRetirado, 4}}, 1, EstadoBoleto::ReembolsoPorPagar, "2");
    MarcoResultados& m = panel(j, QStringLiteral("10"), QStringLiteral("1"));
    pulsar(m, j);
    ASSERT_EQ(filaExotica(retiraYGana).estatus, Codigo(EstadoBoleto::ReembolsoPorPagar));
    // The ticket costs 4 for two rows. The scratched one returns its 2, and the row 2-4 loses for
    // now because 4 is still first.
    ASSERT_EQ(filaExotica(retiraYGana).cobrado, M("2"));

    exec(QStringLiteral("update carreras set llegada1a=2, llegada2a=4, llegada2b=0 where carrera=? and fecha=? "
                        "and id_hipodromo=?"),
         {kCarrera, kFecha, kIdNorte});
    m.Text_Datos[1]->setText(QStringLiteral("2"));
    m.Text_Datos[5]->setText(QStringLiteral("4"));
    m.Text_Datos[15]->clear();
    d.clear();
    d.answer(ui::Answer::Yes);
    pulsar(m, j);
    ASSERT_EQ(d.messages().back().text, ConfirmacionExotica(j)) << d.summary().toStdString();
    // 1 winning row x 4,00 x 10 / 2, plus the scratched row's 2,00.
    EXPECT_EQ(filaExotica(retiraYGana).estatus, Codigo(EstadoBoleto::GanadorPorPagar));
    EXPECT_EQ(filaExotica(retiraYGana).cobrado, M("22"));
    EXPECT_EQ(filaExotica(deRetiro).estatus, Codigo(EstadoBoleto::ReembolsoPorPagar));
    EXPECT_EQ(filaExotica(deRetiro).cobrado, M("2"));
    EXPECT_EQ(filaExotica(deRetiro).llave6, QByteArrayLiteral("ANTES")) << "a scratch's refund is never taken";
}

// Both centres hold similar tickets and the panel is set to centre 2. Centre 1 is given marks and
// money that a processing would change, so a statement that forgets the centre is caught.
TEST_F(ExoticasTest, OneCentreChangesOnlyItsRows)
{
    const JuegoExotico j = JuegoExotico::Exacta;
    const qlonglong uno = exotica(j, {{4, 2}}, 1);
    const qlonglong unoRetira = exotica(j, {{1, 2}, {kRetirado, 2}}, 1);
    const qlonglong dos = exotica(j, {{4, 2}}, 2);
    const qlonglong dosViejo = exotica(j, {{1, 2}}, 2, EstadoBoleto::GanadorPorPagar, "7");
    const qlonglong dosRetira = exotica(j, {{1, 2}, {kRetirado, 2}}, 2);
    // Centre 1 carries a mark and a prize of an earlier processing.
    exec(QStringLiteral("update ma_exactas_det set ver=1 where c1=1 and id_ch=1"));
    // If centre 1 were processed too, this ticket would become a refund of 2 with the marks 00;
    // the checks below expect the prize of 3 and the marks 10 to remain.
    exec(QStringLiteral("update ma_exoticas set estatus=1, cobrado=3 where nu_boleto=?"), {unoRetira});
    const QString centro2 = scalar(QStringLiteral("select ch from centroshipicos where id_ch=2")).toString();
    MarcoResultados& m = panel(j, QStringLiteral("5"), QStringLiteral("1"), centro2);
    pulsar(m, j);
    ASSERT_EQ(d.messages().back().text, ConfirmacionExotica(j)) << d.summary().toStdString();
    EXPECT_EQ(filaExotica(dos).cobrado, M("10"));
    EXPECT_EQ(filaExotica(dosViejo).estatus, Codigo(EstadoBoleto::Vendido));
    EXPECT_EQ(filaExotica(dosRetira).estatus, Codigo(EstadoBoleto::ReembolsoPorPagar));
    EXPECT_EQ(filaExotica(uno).estatus, Codigo(EstadoBoleto::Vendido));
    // The row 4-2 matches the winning order and would be marked if its centre were included, so
    // the 0 shows that marking keeps to the chosen centre as well.
    EXPECT_EQ(ver(j, uno), QStringLiteral("0"));
    EXPECT_EQ(ver(j, unoRetira), QStringLiteral("10")) << "centre 1's marks untouched";
    EXPECT_EQ(filaExotica(unoRetira).estatus, Codigo(EstadoBoleto::GanadorPorPagar));
    EXPECT_EQ(filaExotica(unoRetira).cobrado, M("3"));
}

// Starts each case from a panel that would be accepted and spoils one thing, so the message
// expected belongs to that one rule. The tickets hold a sold winner and an old prize of 9, both of
// which a real processing would alter.
TEST_F(ExoticasTest, RefusalsChangeNothing)
{
    const JuegoExotico j = JuegoExotico::Superfecta;
    exotica(j, {{4, 2, 3, 5}});
    exotica(j, {{4, 7, 3, 5}, {1, 2, 3, 5}}, 2, EstadoBoleto::GanadorPorPagar, "9");
    const QString centroNo = QStringLiteral("NO EXISTE");
    struct Caso {
        const char* nombre;
        // Receives the panel already filled in and makes the single change that must cause the
        // refusal.
        std::function<void(MarcoResultados&)> cambio;
        QString mensaje;
    };
    const int g = static_cast<int>(j);
    const std::vector<Caso> casos = {
        {"no dividend", [&](MarcoResultados& m) { m.Text_divExoticas[g]->clear(); }, T::DividendoNoPositivo},
        {"negative dividend", [&](MarcoResultados& m) { m.Text_divExoticas[g]->setText(QStringLiteral("-3")); }, T::DividendoNoPositivo},
        {"dividend no number", [&](MarcoResultados& m) { m.Text_divExoticas[g]->setText(QStringLiteral("abc")); },
         QStringLiteral("EL DIVIDENDO \"abc\" NO ES UN NUMERO: ESCRIBA SOLO CIFRAS Y UNA COMA DECIMAL")},
        {"dividend finer than the column", [&](MarcoResultados& m) { m.Text_divExoticas[g]->setText(QStringLiteral("0,00001")); },
         QStringLiteral("EL DIVIDENDO \"0,00001\" CON BASE 2 TIENE MÁS DE 4 DECIMALES POR UNIDAD")},
        {"base 0", [&](MarcoResultados& m) { m.Combo_Factor[g]->setEditText(QStringLiteral("0")); }, MensajeFactorCero},
        {"base -1", [&](MarcoResultados& m) { m.Combo_Factor[g]->setEditText(QStringLiteral("-1")); }, MensajeFactorCero},
        {"base 5", [&](MarcoResultados& m) { m.Combo_Factor[g]->setEditText(QStringLiteral("5")); }, MensajeFactorNoAdmitido},
        {"no racetrack", [&](MarcoResultados& m) { m.Combo_Hipodromo->setEditText(QStringLiteral("NADA")); }, T::SinHipodromo},
        {"class without caps", [&](MarcoResultados& m) { m.Combo_Hipodromo->setEditText(kSur); }, T::SinTopes},
        {"race 0", [&](MarcoResultados& m) { m.Text_Datos[0]->clear(); }, T::SinCarrera},
        {"no fourth", [&](MarcoResultados& m) { m.Text_Datos[10]->clear(); }, TextoCaballoExotica(j)},
        {"horse twice", [&](MarcoResultados& m) { m.Text_Datos[20]->setText(QStringLiteral("4")); }, T::DosPuestos(4)},
        {"scratched horse", [&](MarcoResultados& m) { m.Text_Datos[10]->setText(QStringLiteral("6")); }, T::Retirado(6)},
        {"horse not in the race", [&](MarcoResultados& m) { m.Text_Datos[20]->setText(QStringLiteral("12")); }, T::NoCorre(12)},
        {"no such centre", [&](MarcoResultados& m) { m.Combo_Hipicos->setEditText(centroNo); }, T::HipicoInvalido},
        {"dead heat not in the stored order", [&](MarcoResultados& m) { m.Text_Datos[15]->clear(); }, T::OrdenNoCoincide},
        {"another third", [&](MarcoResultados& m) { m.Text_Datos[8]->setText(QStringLiteral("8")); }, T::OrdenNoCoincide},
    };
    const QString antes = fotoExoticas();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Filled in again for each case, because otherwise the faulty value of the previous case
        // would remain and might be refused first.
        MarcoResultados& m = panel(j, QStringLiteral("40"), QStringLiteral("2"));
        c.cambio(m);
        d.clear();
        pulsar(m, j);
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, c.mensaje);
        EXPECT_EQ(d.messages()[0].title, T::TituloValidacion);
        // The picture dates from before the loop, so a write made by an earlier case would also be
        // noticed here.
        EXPECT_EQ(fotoExoticas(), antes);
    }
    // The win/place/show results not stored yet.
    exec(QStringLiteral("update carreras set div_win1a=0 where carrera=? and fecha=? and id_hipodromo=?"),
         {kCarrera, kFecha, kIdNorte});
    // A new picture is needed because the race row was just changed by the test. The panel itself
    // is valid this time, so the refusal comes from the stored race alone.
    const QString sinResultados = fotoExoticas();
    MarcoResultados& m = panel(j, QStringLiteral("40"), QStringLiteral("2"));
    d.clear();
    pulsar(m, j);
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, T::SinResultadosWPS);
    EXPECT_EQ(fotoExoticas(), sinResultados);
}

// These tests call the preparation and the processing directly, without the panel, so that they
// can choose the connection and decide what happens between the two steps.
class ExoticasConcurrenciaTest : public ExoticasFixture {
protected:
    // A session of its own on the same test database. Two parties need separate ones, since a
    // transaction does not block its own connection.
    static db::ConnectionPtr otra()
    {
        const db::ConnectionPtr c = db::Connection::create();
        c->open(tdb->connectionString());
        return c;
    }
    static ExoticaCarrera preparar(const db::ConnectionPtr& c, const char* dividendo)
    {
        EntradaExotica e;
        e.juego = JuegoExotico::Exacta;
        e.dividendo = QString::fromLatin1(dividendo);
        e.base = QStringLiteral("1");
        e.hipodromo = kNorte;
        e.hipico = QStringLiteral("TODOS");
        for (const auto& [i, t] : ordenExotico())
            e.casillas[i] = t;
        const PreparacionExotica p = PrepararExotica(c, e, {});
        // The message is read only when the check fails, that is, when there is a refusal to read
        // it from.
        EXPECT_FALSE(p.rechazo) << p.rechazo->mensaje.toStdString();
        return p.exotica;
    }
};

// The payment is made but not committed when the second processing starts. The processing must
// wait for it and then respect it: with dividend 30 the ticket would be worth 60, but it has been
// paid at 20.
TEST_F(ExoticasConcurrenciaTest, AWinnerPaidWhileTheRaceIsProcessedIsPaidOnce)
{
    const qlonglong n = exotica(JuegoExotico::Exacta, {{4, 2}});
    ProcesarExotica(conn(), preparar(conn(), "10"));
    ASSERT_EQ(filaExotica(n).cobrado, M("20"));

    // The window pays it and has not committed yet; the game is processed
    // again with another dividend meanwhile.
    const db::ConnectionPtr caja = otra();
    caja->beginTransaction();
    // The change applies only if the ticket is still to be paid, and the result is the number of
    // rows changed. The 1 here proves that the payment took hold and that the open transaction
    // holds the row.
    ASSERT_EQ(CambiarBoletoPorCodigo(caja, LeerCodigoBoleto(QString::number(n)).value(), PorPagar(),
                                     CambioBoleto().estatus(EstadoBoleto::GanadorPagado).fechaCobro(kFecha)),
              1);
    const db::ConnectionPtr admin = otra();
    // Prepared before the payment is committed, so what was read at this point may be out of date
    // by the time the processing writes.
    const ExoticaCarrera r = preparar(admin, "30");
    std::optional<ProcesadoExotica> hecho;
    const QString errores = testing_support::MientrasBloquea(caja, {[&] { hecho = ProcesarExotica(admin, r); }});
    EXPECT_TRUE(errores.isEmpty()) << errores.toStdString();
    ASSERT_TRUE(hecho && !hecho->rechazo);
    EXPECT_EQ(filaExotica(n).estatus, Codigo(EstadoBoleto::GanadorPagado));
    EXPECT_EQ(filaExotica(n).cobrado, M("20"));
    // The same conditional change now matches no row, because the ticket is no longer waiting to
    // be paid.
    EXPECT_EQ(CambiarBoletoPorCodigo(caja, LeerCodigoBoleto(QString::number(n)).value(), PorPagar(),
                                     CambioBoleto().estatus(EstadoBoleto::GanadorPagado).fechaCobro(kFecha)),
              0)
        << "never paid twice";
}

// Said done, the dividend, the marks and every prize and refund stand;
// said not done, nothing of them.
TEST_F(ExoticasConcurrenciaTest, ACutAfterAnyPacketLeavesAllOrNothingAndSaysWhich)
{
    // Each round adds a dead-heat winner, a partial refund and an old winner to undo, with the
    // first two alternating between centres 1, 2 and 1. A cut can therefore fall among several
    // kinds of write.
    for (int i = 0; i < 3; ++i) {
        exotica(JuegoExotico::Exacta, {{4, 2}, {4, 7}}, 1 + i % 2);
        exotica(JuegoExotico::Exacta, {{1, 2}, {kRetirado, 2}}, 1 + i % 2);
        exotica(JuegoExotico::Exacta, {{1, 2}}, 1, EstadoBoleto::GanadorPorPagar, "9");
    }
    // Clears copies that an interrupted run may have left, which would make the creation below
    // fail.
    exec(QStringLiteral("drop table if exists copia_me, copia_md, copia_c"));
    exec(QStringLiteral("create table copia_me as select * from ma_exoticas"));
    exec(QStringLiteral("create table copia_md as select * from ma_exactas_det"));
    exec(QStringLiteral("create table copia_c as select * from carreras"));
    // Puts back the three tables the processing writes, so each cut starts from the same state.
    // The race table is among them because it keeps the dividend.
    const auto restaurar = [this] {
        for (const char* par : {"ma_exoticas:copia_me", "ma_exactas_det:copia_md", "carreras:copia_c"}) {
            const QStringList t = QString::fromLatin1(par).split(QLatin1Char(':'));
            exec(QStringLiteral("delete from %1").arg(t[0]));
            exec(QStringLiteral("insert into %1 select * from %2").arg(t[0], t[1]));
        }
    };
    const QString antes = fotoExoticas();
    // Prepared once over the direct connection and used for each attempt. It stays valid because
    // the restore brings back the very rows it was prepared from, and the cuts fall in the
    // processing and not in the preparation.
    const ExoticaCarrera r = preparar(conn(), "10");

    FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                     FaultProxy::Unit::MySqlPacket);
    const db::ConnectionPtr c = db::Connection::create();
    // Only this connection goes through the proxy. The restore and the pictures use the direct
    // one, so they still work when this one is cut.
    c->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    testing_support::CortarEnCadaPaqueteDiciendo(
        proxy, testing_support::RestaurarPreparando(restaurar, [&] { ProcesarExotica(c, r); }),
        [&] { return ProcesarExotica(c, r).desenlace; }, [&] { return fotoExoticas(); }, antes);
    exec(QStringLiteral("drop table copia_me, copia_md, copia_c"));
}

// Compares the cost of processing one combination row with that of 901 over two tickets. A loop
// that sent a statement per row would make the second figure far larger.
TEST_F(ExoticasConcurrenciaTest, StatementsDoNotGrowWithTheCombinationRows)
{
    const JuegoExotico j = JuegoExotico::Trifecta;
    MarcoResultados& m = panel(j, QStringLiteral("10"), QStringLiteral("1"));
    const auto medir = [&] {
        d.answer(ui::Answer::Yes);
        // Reset just before the button is pressed, so the sales and the filling in of the panel
        // are not counted.
        db::resetStatementCount();
        pulsar(m, j);
        EXPECT_EQ(d.messages().back().text, ConfirmacionExotica(j)) << d.summary().toStdString();
        return std::pair{db::statementCount(), db::roundTripCount()};
    };
    exotica(j, {{4, 2, 3}}, 1);
    medir();  // the connection's statements prepared
    // The first run also had no earlier processing to ask about, so this second one is the fair
    // basis for the comparison.
    const auto uno = medir();
    // 900 more combination rows: a combined ticket of 10 x 10 x 9, at two centres.
    std::vector<std::vector<int>> filas;
    // 4 as first horse becomes 21 and 3 as third becomes 22, and the second horse runs from 11 to
    // 20, so none of the generated rows can win. The one put in at index 0 afterwards is the
    // ticket's only winner.
    for (int a = 1; a <= 10; ++a)
        for (int b = 11; b <= 20; ++b)
            for (int c = 1; c <= 9; ++c)
                filas.push_back({a == 4 ? 21 : a, b, c == 3 ? 22 : c});
    filas[0] = {4, 2, 3};
    exotica(j, filas, 2, EstadoBoleto::Vendido, "0", "0.5");
    medir();  // a second centre: its statements' shapes prepared
    const auto novecientos = medir();
    // One marked row per ticket and two winning tickets show that the large ticket was really
    // processed; equal counts would prove nothing if it had been skipped.
    EXPECT_EQ(count(QStringLiteral("select count(*) from ma_trifecta_det where ver=1")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ma_exoticas where estatus=1")), 2);
    // Compares both figures of the pair, the statements and the round trips, so neither may grow
    // with the number of rows.
    EXPECT_EQ(uno, novecientos);
    EXPECT_LE(uno.second, 12) << "statements " << uno.first;
    std::cout << "exotic processing: " << uno.first << " statements, " << uno.second << " round trips\n";
}

}  // namespace
