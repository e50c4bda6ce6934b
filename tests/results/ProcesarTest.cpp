// "Procesar Div." and "Limpiar Carrera" through the results panel: the
// prizes of every kind of ticket, caps, rounding, seals and the cashing
// check, one centre, reprocessing, the reset, and the refusals.
#include "ResultadosComun.h"

#include "racecontrol/PanelCarrera.h"
#include "support/ContextoAdminPrueba.h"

using namespace resultados;
namespace T = TextosResultados;

namespace {

// Drives the results panel by its own click handlers and judges the outcome by the ticket, race
// and auction rows left in the database. A case inserts tickets with boleto(), opens the panel
// with abrir(), types the boxes with teclear(), clicks, then reads the captured dialogs in d and
// the rows through fila(), rows() or count(). Tickets go in before the click, since processing
// works on the rows it finds. Refusals and answers of No are proved by comparing foto() before and
// after the click. Where a case clicks more than once, d.clear() comes between, so that message
// counts and indexes belong to the last click.
class ProcesarTest : public ResultadosFixture {};

// One ticket is sold for each way processing can treat a row, then all are settled by a single
// click. That way a rule written too widely shows up as a wrong status or amount on a ticket it
// should have passed over.
TEST_F(ProcesarTest, PaysEveryPlaceWithCapsRoundingAndSealsThatCashingAccepts)
{
    // Centre 1 and centre 2 tickets on the winner (4), the dead-heat winner
    // (7), the second (2), the third (3), a loser (1) and the scratched 6.
    const qlonglong ganaCap = boleto({.id_ch = 1, .caballo = 4, .win = "10"});                  // 10 x 3,2 = 32 -> cap 20
    // The exact product ends in half a cent, and the ticket must be paid 6.68: rounding comes
    // after the multiplication, not on the dividend, since 2,225 cut to 2,23 first would give
    // 6.69.
    const qlonglong ganaPlace = boleto({.id_ch = 1, .caballo = 4, .place = "3"});               // 3 x 2,225 = 6,675
    const qlonglong empate = boleto({.id_ch = 2, .caballo = 7, .win = "5", .place = "5", .showj = "5"});
    // The win stake of 5 earns nothing on a second place, so only the place part counts. 1,665
    // must become 1.67, which also tells rounding halves up from rounding them to the even cent,
    // where the result would be 1.66.
    const qlonglong segundo = boleto({.id_ch = 1, .caballo = 2, .win = "5", .place = "1"});     // 1 x 1,665
    const qlonglong segundoWin = boleto({.id_ch = 2, .caballo = 2, .win = "5"});                // nothing
    const qlonglong tercero = boleto({.id_ch = 1, .caballo = 3, .showj = "2"});                 // 2 x 1,1
    // Stakes are present, but neither pays on a third place, so the ticket must stay as sold
    // although its horse is among the placed ones.
    const qlonglong terceroSinShow = boleto({.id_ch = 1, .caballo = 3, .win = "4", .place = "4"});
    // Starts out as an unpaid winner of 9 from an earlier result. Horse 1 is not placed now, so
    // processing has to take the win back: status to sold and amount to 0, or the centre could
    // still cash it.
    const qlonglong perdedorViejo =
        boleto({.id_ch = 1, .caballo = 1, .win = "2", .estatus = EstadoBoleto::GanadorPorPagar, .cobrado = "9"});
    // The 50 is deliberately not what the dividend gives (2 x 3,2 = 6,40), so recalculating a
    // ticket already paid would be seen in the amount.
    const qlonglong pagado =
        boleto({.id_ch = 1, .caballo = 4, .win = "2", .estatus = EstadoBoleto::GanadorPagado, .cobrado = "50"});
    const qlonglong reembolsoPagado =
        boleto({.id_ch = 1, .caballo = 4, .win = "2", .estatus = EstadoBoleto::ReembolsoPagado, .cobrado = "2"});
    const qlonglong reembolso =
        boleto({.id_ch = 1, .caballo = 6, .win = "10", .estatus = EstadoBoleto::ReembolsoPorPagar, .cobrado = "10"});
    // A refund on the winning horse: treated as a live bet it would earn 3 x 3,2 = 9,60. Keeping 3
    // and its refund status shows that status is looked at before the horse.
    const qlonglong reembolsoGanador =
        boleto({.id_ch = 2, .caballo = 4, .win = "3", .estatus = EstadoBoleto::ReembolsoPorPagar, .cobrado = "3"});
    // Same race number, horse and stake as the capped winner. Only the racetrack differs, so it
    // would turn into a winner if processing selected tickets without the racetrack.
    const qlonglong otroHipodromo = boleto({.id_ch = 1, .caballo = 4, .win = "10", .id_hipodromo = kIdEste});

    MarcoResultados& m = abrir();
    teclear(m, llegada());
    m.Boton_procesar_Click();
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, T::Procesada);
    EXPECT_EQ(d.messages()[0].title, T::TituloProcesada);

    // Winning tickets of the race share this seal, built from the winner's win dividend per unit.
    // The dead-heat ticket on 7 and the place and show tickets carry it too, not one made from
    // their own dividend.
    const QByteArray llave3 = SelloDividendo(QStringLiteral("3,2"));
    // Made from the race number and the race's own date, so it still matches when the ticket is
    // cashed on a later business date.
    const QByteArray llave6 = SelloCarreraFecha(kCarrera, kFecha);
    struct Caso {
        const char* nombre;
        qlonglong numero;
        EstadoBoleto estatus;
        const char* cobrado;
    };
    const Caso casos[] = {
        {"win capped", ganaCap, EstadoBoleto::GanadorPorPagar, "20"},
        {"place, half cent", ganaPlace, EstadoBoleto::GanadorPorPagar, "6.68"},
        {"dead heat at its own dividends", empate, EstadoBoleto::GanadorPorPagar, "37.75"},
        {"second: place only, half cent", segundo, EstadoBoleto::GanadorPorPagar, "1.67"},
        {"second with a win stake only", segundoWin, EstadoBoleto::Vendido, "0"},
        {"third: show", tercero, EstadoBoleto::GanadorPorPagar, "2.2"},
        {"third without show", terceroSinShow, EstadoBoleto::Vendido, "0"},
        {"old winner now a loser", perdedorViejo, EstadoBoleto::Vendido, "0"},
        {"paid winner", pagado, EstadoBoleto::GanadorPagado, "50"},
        {"refund paid", reembolsoPagado, EstadoBoleto::ReembolsoPagado, "2"},
        {"refund to pay", reembolso, EstadoBoleto::ReembolsoPorPagar, "10"},
        {"refund on the winner", reembolsoGanador, EstadoBoleto::ReembolsoPorPagar, "3"},
        {"same race number, other racetrack", otroHipodromo, EstadoBoleto::Vendido, "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Fila f = fila(c.numero);
        EXPECT_EQ(f.estatus, Codigo(c.estatus));
        EXPECT_EQ(f.cobrado, M(c.cobrado)) << f.cobrado.textoSQL().toStdString();
        // The seals follow the status. A winner to pay gets both new seals, a ticket that is
        // merely sold has "0" in llave3, and the remaining statuses must still hold the "ANTES"
        // they had in llave6 before the click.
        if (c.estatus == EstadoBoleto::GanadorPorPagar) {
            EXPECT_EQ(f.llave3, llave3);
            EXPECT_EQ(f.llave6, llave6);
        } else if (c.estatus == EstadoBoleto::Vendido) {
            EXPECT_EQ(f.llave3, QByteArrayLiteral("0"));
        } else {
            EXPECT_EQ(f.llave6, QByteArrayLiteral("ANTES")) << "a paid or refunded ticket keeps its seals";
        }
    }

    // The dividends per unit, stored exactly; the sale closed; the order.
    const db::RecordsetPtr c = rows(
        QStringLiteral("select * from carreras where carrera=? and fecha=? and id_hipodromo=? order by id_carrera"),
        {kCarrera, kFecha, kIdNorte});
    // Compared as text to prove four stored decimals: 2.2250 and 1.6650 would lose their last half
    // cent in a column of two, and the prizes 6.68 and 1.67 depend on it.
    for (; !c->eof(); c->moveNext()) {
        EXPECT_EQ(c->field(QStringLiteral("div_win1a")).toString(), QStringLiteral("3.2000"));
        EXPECT_EQ(c->field(QStringLiteral("div_place1a")).toString(), QStringLiteral("2.2250"));
        EXPECT_EQ(c->field(QStringLiteral("div_show1b")).toString(), QStringLiteral("1.0500"));
        EXPECT_EQ(c->field(QStringLiteral("div_place2a")).toString(), QStringLiteral("1.6650"));
        EXPECT_EQ(c->field(QStringLiteral("div_show3a")).toString(), QStringLiteral("1.1000"));
        EXPECT_EQ(c->field(QStringLiteral("llegada1a")).toInt(), 4);
        EXPECT_EQ(c->field(QStringLiteral("llegada1b")).toInt(), 7);
        EXPECT_EQ(c->field(QStringLiteral("llegada2a")).toInt(), 2);
        EXPECT_EQ(c->field(QStringLiteral("llegada3a")).toInt(), 3);
        EXPECT_EQ(c->field(QStringLiteral("win")).toInt(), 4) << "box 21 empty: the auction winner is the winner";
        for (const char* bandera : {"venta", "venta_rm", "ventap2", "ventap6", "vv"})
            EXPECT_EQ(c->field(QString::fromLatin1(bandera)).toInt(), Codigo(BanderasVenta::Cerrada)) << bandera;
    }
    // The racetrack with the same race number must receive no dividend, the race-table counterpart
    // of the ticket sold there.
    EXPECT_EQ(count(QStringLiteral("select count(*) from carreras where id_hipodromo=? and div_win1a<>0"), {kIdEste}),
              0);

    // Cashed after the business date moved on, at the selling centre.
    exec(QStringLiteral("update configuracion set fecha=?"), {kFecha.addDays(2)});
    // Status 1 is a winner to pay. Five of the cases above end that way: the capped win, the
    // half-cent place, the dead heat, the second and the third with show.
    const db::RecordsetPtr b = rows(QStringLiteral("select * from ma_principal where estatus=1"));
    ASSERT_EQ(b->recordCount(), 5);
    for (; !b->eof(); b->moveNext()) {
        const FilaSellada f = LeerFilaSellada(*b, TablaSellada::Principal);
        const int centro = b->field(QStringLiteral("id_ch")).toInt();
        EXPECT_TRUE(VerificarSellos(f, centro, Monto()).ok()) << f.nu_boleto.toStdString();
        // With centres 1 and 2 in use, 3 - centro gives the other one: 1 becomes 2 and 2 becomes
        // 1. The same row must fail there, so the seals bind a ticket to its centre.
        EXPECT_FALSE(VerificarSellos(f, 3 - centro, Monto()).ok()) << "only at the selling centre";
    }
}

// PRUEBA OESTE caps win at 20, place at 7 and show at 3: each part of a
// prize is capped by its own cap, whatever the other parts of the ticket.
TEST_F(ProcesarTest, EachPartIsCappedByItsOwnCap)
{
    // Dividends per unit: 4 wins 3,2 / places 2,225 / shows 1,5; 2 places
    // 1,665 / shows 1,25; 3 shows 1,1.
    const struct {
        const char* nombre;
        int caballo;
        const char* win;
        const char* place;
        const char* showj;
        const char* cobrado;
    } casos[] = {
        {"win 32 over the win cap", 4, "10", "0", "0", "20"},
        {"place 11,13 over the place cap", 4, "0", "5", "0", "7"},
        {"place 4,45 over the show cap only", 4, "0", "2", "0", "4.45"},
        {"show 7,50 over the show cap", 4, "0", "0", "5", "3"},
        {"show 1,50 under every cap", 4, "0", "0", "1", "1.5"},
        {"all three parts over their caps", 4, "10", "5", "5", "30"},
        {"second: place 8,33 and show 6,25 capped", 2, "0", "5", "5", "10"},
        {"second: place 3,33 and show 2,50 under", 2, "0", "2", "2", "5.83"},
        {"third: show 5,50 capped", 3, "0", "0", "5", "3"},
        {"third: show 2,20 under", 3, "0", "0", "2", "2.2"},
    };
    // Filled in the order of casos, so that the same index later joins a ticket number to its
    // expected amount. All tickets are settled by one click.
    std::vector<qlonglong> numeros;
    for (const auto& c : casos)
        numeros.push_back(boleto({.caballo = c.caballo, .win = c.win, .place = c.place, .showj = c.showj,
                                  .id_hipodromo = kIdOeste}));

    // The parts are capped first and added afterwards. For 10, 5 and 5 on horse 4 they are 32,
    // 11,13 and 7,50, cut to 20 + 7 + 3 = 30. For 2 and 2 on horse 2, 3,33 + 2,50 = 5,83 passes
    // whole, though 3,33 is above the show cap of 3.
    MarcoResultados& m = abrir(kOeste);
    teclear(m, llegada());
    m.Boton_procesar_Click();
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    ASSERT_EQ(d.messages()[0].text, T::Procesada);
    for (size_t i = 0; i < numeros.size(); ++i) {
        SCOPED_TRACE(casos[i].nombre);
        const Fila f = fila(numeros[i]);
        EXPECT_EQ(f.estatus, Codigo(EstadoBoleto::GanadorPorPagar));
        EXPECT_EQ(f.cobrado, M(casos[i].cobrado));
    }
}

// Choosing a centre limits both halves of the work, paying new winners and taking back old ones.
// Ticket uno would win 3,2 as well but must stay sold, while dosViejo, an old winner of centre 2
// on a losing horse, is reset.
TEST_F(ProcesarTest, OneCentreLeavesTheOtherCentresTicketsAlone)
{
    const qlonglong uno = boleto({.id_ch = 1, .caballo = 4, .win = "1"});
    const qlonglong dosViejo =
        boleto({.id_ch = 2, .caballo = 1, .win = "1", .estatus = EstadoBoleto::GanadorPorPagar, .cobrado = "7"});
    const qlonglong dos = boleto({.id_ch = 2, .caballo = 4, .win = "1"});
    // The panel's combo takes the centre's name, not its id, so the name is read from the table to
    // match whatever the database holds.
    const QString centro2 = scalar(QStringLiteral("select ch from centroshipicos where id_ch=2")).toString();
    MarcoResultados& m = abrir();
    teclear(m, llegada());
    m.Combo_Hipicos->setEditText(centro2);
    m.Boton_procesar_Click();
    ASSERT_EQ(d.messages().back().text, T::Procesada) << d.summary().toStdString();
    EXPECT_EQ(fila(uno).estatus, Codigo(EstadoBoleto::Vendido));
    EXPECT_EQ(fila(dos).cobrado, M("3.2"));
    EXPECT_EQ(fila(dosViejo).estatus, Codigo(EstadoBoleto::Vendido));
}

// A second result must first undo the unpaid wins of the first one, otherwise en4 and en5 would
// both be payable for one race. Tickets cashed in between are left out of that undoing.
TEST_F(ProcesarTest, ReprocessingWithAnotherOrderPaysNoTicketForBoth)
{
    const qlonglong en4 = boleto({.id_ch = 1, .caballo = 4, .win = "10"});
    const qlonglong en5 = boleto({.id_ch = 1, .caballo = 5, .win = "10"});
    const qlonglong pagadoEn4 = boleto({.id_ch = 1, .caballo = 4, .win = "1"});
    MarcoResultados& m = abrir();
    // Box 2 holds twice the dividend per unit: 4 pays 2 on a stake of 1, and the later 3 pays 15
    // on a stake of 10. The zeros in boxes 3 and 4 are accepted, unlike a zero win dividend.
    teclear(m, {{0, "5"}, {1, "4"}, {2, "4"}, {3, "0"}, {4, "0"}});
    m.Boton_procesar_Click();
    ASSERT_EQ(fila(en4).estatus, Codigo(EstadoBoleto::GanadorPorPagar));
    // Status 2 is a paid winner. Only the status is changed, so the amount of 2 written by the
    // first processing must survive the second.
    exec(QStringLiteral("update ma_principal set estatus=2 where numero=?"), {pagadoEn4});  // cashed meanwhile

    // The question: No changes nothing.
    teclear(m, {{0, "5"}, {1, "5"}, {2, "3"}, {3, "0"}, {4, "0"}});
    // Taken after the new boxes are typed and before the click, so a difference could only come
    // from processing that went ahead despite the No.
    const QString antes = foto();
    d.clear();
    d.answer(ui::Answer::No);
    m.Boton_procesar_Click();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, T::YaProcesada);
    EXPECT_EQ(d.messages()[0].defaultButton, ui::Answer::No);
    EXPECT_EQ(foto(), antes);

    d.clear();
    d.answer(ui::Answer::Yes);
    m.Boton_procesar_Click();
    EXPECT_EQ(d.messages().back().text, T::Procesada) << d.summary().toStdString();
    EXPECT_EQ(fila(en4).estatus, Codigo(EstadoBoleto::Vendido));
    EXPECT_EQ(fila(en4).cobrado, Monto());
    EXPECT_EQ(fila(en5).estatus, Codigo(EstadoBoleto::GanadorPorPagar));
    EXPECT_EQ(fila(en5).cobrado, M("15"));
    EXPECT_EQ(fila(pagadoEn4).estatus, Codigo(EstadoBoleto::GanadorPagado)) << "a paid winner is never reset";
    EXPECT_EQ(fila(pagadoEn4).cobrado, M("2"));
}

// Race 5 is processed at two racetracks before one of them is reset, so a reset that goes by race
// number and date alone would also wipe the other one's winner.
TEST_F(ProcesarTest, ResetClearsUnpaidResultsOfThePanelsRaceOnly)
{
    const qlonglong ganador = boleto({.id_ch = 1, .caballo = 4, .win = "10"});
    const qlonglong perdedor = boleto({.id_ch = 2, .caballo = 1, .win = "10"});
    const qlonglong pagado = boleto({.id_ch = 1, .caballo = 4, .win = "1"});
    const qlonglong reembolso =
        boleto({.id_ch = 1, .caballo = 6, .win = "10", .estatus = EstadoBoleto::ReembolsoPorPagar, .cobrado = "10"});
    const qlonglong reembolsoPagado =
        boleto({.id_ch = 1, .caballo = 6, .win = "2", .estatus = EstadoBoleto::ReembolsoPagado, .cobrado = "2"});
    const qlonglong este = boleto({.id_ch = 1, .caballo = 4, .win = "10", .id_hipodromo = kIdEste});
    MarcoResultados& m = abrir(kEste);
    teclear(m, llegada());
    m.Boton_procesar_Click();
    // Only the racetrack changes between the two clicks; the boxes keep the result typed for the
    // first. The reset further down therefore applies to PRUEBA NORTE, the racetrack now in the
    // combo.
    m.Combo_Hipodromo->setEditText(kNorte);
    m.Boton_procesar_Click();
    exec(QStringLiteral("update ma_principal set estatus=2 where numero=?"), {pagado});
    ASSERT_EQ(fila(ganador).estatus, Codigo(EstadoBoleto::GanadorPorPagar));
    ASSERT_EQ(fila(este).estatus, Codigo(EstadoBoleto::GanadorPorPagar));
    // Kept after the status change, so the comparison after the reset covers a ticket that is
    // already paid, with the seal it was given when it won.
    const Fila pagadoAntes = fila(pagado);

    // No changes nothing; the question names the race and racetrack.
    const QString antes = foto();
    d.clear();
    d.answer(ui::Answer::No);
    m.BtnLimpiar_Click();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("¿DESEA LIMPIAR LA CARRERA 5 DE PRUEBA NORTE?\r"
                                                   "SE BORRAN LOS RESULTADOS DE: WIN/PLACE/SHOW"));
    EXPECT_EQ(d.messages()[0].defaultButton, ui::Answer::No);
    EXPECT_EQ(foto(), antes);

    d.clear();
    m.BtnLimpiar_Click();
    EXPECT_EQ(d.messages().back().text, T::Limpiada) << d.summary().toStdString();
    // The loser was never a winner, yet its seals must read "0" too: the reset covers sold tickets
    // as well as unpaid winners.
    for (qlonglong n : {ganador, perdedor}) {
        const Fila f = fila(n);
        EXPECT_EQ(f.estatus, Codigo(EstadoBoleto::Vendido));
        EXPECT_EQ(f.cobrado, Monto());
        EXPECT_EQ(f.llave3, QByteArrayLiteral("0"));
        EXPECT_EQ(f.llave6, QByteArrayLiteral("0"));
    }
    const Fila p = fila(pagado);
    EXPECT_EQ(p.estatus, pagadoAntes.estatus);
    EXPECT_EQ(p.llave6, pagadoAntes.llave6);
    EXPECT_EQ(fila(reembolso).estatus, Codigo(EstadoBoleto::ReembolsoPorPagar));
    EXPECT_EQ(fila(reembolso).llave6, QByteArrayLiteral("ANTES"));
    EXPECT_EQ(fila(reembolsoPagado).estatus, Codigo(EstadoBoleto::ReembolsoPagado));
    EXPECT_EQ(fila(este).estatus, Codigo(EstadoBoleto::GanadorPorPagar)) << "race 5 of another racetrack";

    // No longer processed: it can be scratched and processed again; the
    // finishing order stays.
    EXPECT_FALSE(CarreraProcesada(conn(), {kCarrera, kFecha, kIdNorte}));
    EXPECT_TRUE(CarreraProcesada(conn(), {kCarrera, kFecha, kIdEste}));
    EXPECT_EQ(count(QStringLiteral("select max(llegada1a) from carreras where id_hipodromo=?"), {kIdNorte}), 4);
    d.clear();
    // Nothing is typed again, so the panel must still offer a full result after a reset. A single
    // message means that the question about a race already processed was not asked.
    m.Boton_procesar_Click();
    ASSERT_EQ(d.messages().size(), 1u) << "no question: " << d.summary().toStdString();
    EXPECT_EQ(fila(ganador).estatus, Codigo(EstadoBoleto::GanadorPorPagar));
}

// The ticket is an unpaid winner, just what a reset would clear, so an unwanted reset shows in
// foto(). One message per click also means that the refusal comes before the confirmation
// question.
TEST_F(ProcesarTest, ResetRefusesRaceZeroAndAnUnknownRacetrack)
{
    boleto({.id_ch = 1, .caballo = 4, .win = "10", .estatus = EstadoBoleto::GanadorPorPagar, .cobrado = "32"});
    MarcoResultados& m = abrir();
    const QString antes = foto();
    struct Caso {
        const char* carrera;
        QString hipodromo;
        QString mensaje;
    } casos[] = {{"", kNorte, T::SinCarrera}, {"0", kNorte, T::SinCarrera}, {"5", QStringLiteral("TODOS"), T::SinHipodromo}};
    for (const Caso& c : casos) {
        d.clear();
        m.Text_Datos[0]->setText(QString::fromLatin1(c.carrera));
        m.Combo_Hipodromo->setEditText(c.hipodromo);
        m.BtnLimpiar_Click();
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].text, c.mensaje);
        EXPECT_EQ(d.messages()[0].title, T::TituloValidacion);
    }
    EXPECT_EQ(foto(), antes);
}

// Each case changes as little as possible in a valid result, so the message can be put down to
// that change. The old winner on losing horse 1 would be reset, and the ticket on 4 paid, if a
// refusal came after the first write.
TEST_F(ProcesarTest, RefusalsChangeNothing)
{
    boleto({.id_ch = 1, .caballo = 4, .win = "10"});
    boleto({.id_ch = 1, .caballo = 1, .win = "10", .estatus = EstadoBoleto::GanadorPorPagar, .cobrado = "5"});
    const QString antes = foto();
    struct Caso {
        const char* nombre;
        // Boxes to overwrite in llegada(), by index; an empty map leaves the result valid, for the
        // cases where a combo is at fault.
        std::map<int, QString> cambios;
        QString hipodromo;
        QString hipico;
        QString mensaje;
        QString titulo = T::TituloValidacion;
    };
    // Box 0 is the race, 1 the winner with its win and place dividends in 2 and 3, 5 the second, 8
    // the third, 10 the fourth, 11 the dead-heat winner with its win dividend in 12, and 21 the
    // auction winner. Horse 6 is scratched, while 9 and 12 do not run. A horse in box 21 does not
    // stand in for a missing winner.
    const Caso casos[] = {
        {"no race", {{0, ""}}, kNorte, "TODOS", T::SinCarrera},
        {"racetrack TODOS", {}, "TODOS", "TODOS", T::SinHipodromo},
        {"class without caps", {}, kSur, "TODOS", T::SinTopes},
        {"win dividend 0", {{2, "0"}}, kNorte, "TODOS", T::DividendoNoPositivo},
        {"win dividend -3", {{2, "-3"}}, kNorte, "TODOS", T::DividendoNoPositivo},
        {"negative place dividend", {{6, "-1"}}, kNorte, "TODOS", T::DividendoNoPositivo},
        {"box 3 empty", {{3, ""}}, kNorte, "TODOS", T::FaltaDividendo(QStringLiteral("EL DIVIDENDO PLACE DEL 1º"))},
        {"box 12 not a number", {{12, "abc"}}, kNorte, "TODOS",
         QStringLiteral("EL DIVIDENDO WIN DEL 1º (EMPATE) \"abc\" NO ES UN NUMERO: ESCRIBA SOLO CIFRAS Y UNA COMA DECIMAL")},
        {"no winner, an auction winner", {{1, ""}, {21, "7"}}, kNorte, "TODOS", T::SinGanador},
        {"no such centre", {}, kNorte, "CENTRO QUE NO EXISTE", T::HipicoInvalido},
        {"second does not run", {{5, "9"}}, kNorte, "TODOS", T::NoCorre(9)},
        {"third scratched", {{8, "6"}}, kNorte, "TODOS", T::Retirado(6)},
        {"auction winner scratched", {{21, "6"}}, kNorte, "TODOS", T::Retirado(6)},
        {"fourth does not run", {{10, "12"}}, kNorte, "TODOS", T::NoCorre(12)},
        {"winner in a dead heat with itself", {{11, "4"}, {12, "1"}, {13, "1"}, {14, "1"}}, kNorte, "TODOS",
         T::DosPuestos(4)},
        {"fourth also second", {{10, "2"}}, kNorte, "TODOS", T::DosPuestos(2)},
    };
    MarcoResultados& m = abrir();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A fresh copy for each case, and both combos are set again below, so that one case's
        // error is not still there to trigger the message of the next.
        std::map<int, QString> cajas = llegada();
        for (const auto& [i, t] : c.cambios)
            cajas[i] = t;
        teclear(m, cajas);
        m.Combo_Hipodromo->setEditText(c.hipodromo);
        m.Combo_Hipicos->setEditText(c.hipico);
        d.clear();
        m.Boton_procesar_Click();
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, c.mensaje);
        EXPECT_EQ(d.messages()[0].title, c.titulo);
        EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
        EXPECT_EQ(foto(), antes);
    }
}

TEST_F(ProcesarTest, OpeningThePanelAndItsKeys)
{
    // The panel needs of its window only what the context gives it: the
    // racetrack shown, the panel's frame and the "Premiar" click.
    testing_support::ContextoAdminPrueba contexto;
    contexto.instalarYCargar();
    MarcoResultados& m = *MarcoResultados::De(contexto.ventana());
    contexto.nombreHipodromo = kNorte;
    m.Combo_Hipicos->setEditText(QStringLiteral("X"));
    m.Text_Datos[21]->setText(QStringLiteral("3"));
    contexto.premiar();
    EXPECT_FALSE(contexto.marcoProcesar()->isHidden());
    EXPECT_EQ(m.Combo_Hipodromo->currentText(), kNorte);
    EXPECT_EQ(m.Combo_Hipicos->currentText(), QStringLiteral("TODOS"));
    EXPECT_EQ(m.Text_Datos[21]->text(), QStringLiteral("3")) << "nothing is cleared";

    m.Text_Datos[1]->setText(QStringLiteral("8"));
    // 13 is the Enter key. Leaving the winner's box with it copies the 8 into box 21 even though
    // that already held 3, so a different auction winner has to be typed after the winner.
    m.Text_Datos_KeyPress(1, 13);
    EXPECT_EQ(m.Text_Datos[21]->text(), QStringLiteral("8")) << "the auction winner defaults to the winner";

    m.Combo_Hipodromo_GotFocus();
    EXPECT_GE(m.Combo_Hipodromo->findText(kNorte), 0);
    EXPECT_EQ(m.Combo_Hipodromo->itemText(m.Combo_Hipodromo->count() - 1), QStringLiteral("TODOS"));
    EXPECT_EQ(m.Combo_Hipodromo->currentText(), kNorte);
    m.Combo_Hipicos_GotFocus();
    EXPECT_EQ(m.Combo_Hipicos->count(), count(QStringLiteral("select count(*) from centroshipicos")) + 1);

    m.Btn_SalirProcesar_Click();
    EXPECT_TRUE(contexto.marcoProcesar()->isHidden());
}

}  // namespace

namespace resultados {
namespace {

// The auction game's winner (box 21, else the winner) and second place go
// into the race's auction rows of every centre, or of the centre chosen.
TEST_F(ProcesarTest, TheAuctionRowsGetTheWinnerAndSecondOfTheirCentres)
{
    const QString centro2 = scalar(QStringLiteral("select ch from centroshipicos where id_ch=2")).toString();
    struct Caso {
        const char* que;
        QString centro;  // empty: every centre
        const char* remate;  // box 21
        // Two rows per centre, so "1:4:2|1:4:2" means both auction rows of centre 1 got winner 4
        // and second 2. In the one-centre case the rows of centre 1 keep the zeros they were
        // inserted with.
        const char* esperado;  // "id_ch:win:segundolugar" of each row
    } casos[] = {
        {"every centre, box 21 empty", QString(), "", "1:4:2|1:4:2|2:4:2|2:4:2"},
        {"every centre, box 21", QString(), "7", "1:7:2|1:7:2|2:7:2|2:7:2"},
        {"one centre", centro2, "", "1:0:0|1:0:0|2:4:2|2:4:2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Emptied for each case; otherwise the one-centre case would find the 7 and 2 of the case
        // before it in centre 1's rows instead of zeros.
        exec(QStringLiteral("delete from carreras_remate"));
        for (int id_ch : {1, 2})
            for (int n : {1, 2})
                exec(QStringLiteral("insert into carreras_remate (fecha, id_hipodromo, carrera, id_ch, nu_caballo, "
                                    "caballo) values (?, ?, ?, ?, ?, 'X')"),
                     {kFecha, kIdNorte, kCarrera, id_ch, n});
        // Another race's rows stay as they are.
        exec(QStringLiteral("insert into carreras_remate (fecha, id_hipodromo, carrera, id_ch, nu_caballo, caballo) "
                            "values (?, ?, ?, 1, 1, 'Y')"),
             {kFecha, kIdNorte, kCarrera + 1});
        MarcoResultados& m = abrir();
        std::map<int, QString> t = llegada();
        // An empty string leaves the boxes of llegada() as they are, and the auction winner then
        // falls back to the winner, 4.
        if (*c.remate)
            t[21] = QString::fromLatin1(c.remate);
        teclear(m, t);
        if (!c.centro.isEmpty())
            m.Combo_Hipicos->setEditText(c.centro);
        d.clear();
        m.Boton_procesar_Click();
        ASSERT_FALSE(d.messages().empty());
        // Only the last message is checked: the race stays processed from one case to the next, so
        // the question about processing it again can come before the success message.
        ASSERT_EQ(d.messages().back().text, T::Procesada) << d.summary().toStdString();
        QStringList filas;
        const db::RecordsetPtr rs = rows(QStringLiteral("select id_ch, win, segundolugar from carreras_remate "
                                                        "where carrera = ? order by id_ch, nu_caballo"),
                                         {kCarrera});
        for (; !rs->eof(); rs->moveNext())
            filas << QStringLiteral("%1:%2:%3").arg(rs->field(0).toInt()).arg(rs->field(1).toInt()).arg(rs->field(2).toInt());
        EXPECT_EQ(filas.join(QLatin1Char('|')), QString::fromLatin1(c.esperado));
        // The neighbouring race's single row must still have no winner, which fails if the update
        // leaves the race number out of its condition.
        EXPECT_EQ(count(QStringLiteral("select count(*) from carreras_remate where carrera = ? and win = 0"),
                        {kCarrera + 1}),
                  1);
    }
}

}  // namespace
}  // namespace resultados
