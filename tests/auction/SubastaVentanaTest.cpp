// The auction window on the server: races put on the board (labels,
// banners, locks, refresh timer, stored rows), the 5-second refresh, the
// percentage change with a manager's password and the house purchase.
#include "TableroComun.h"

#include "auction/Form_SubastaINT_2T.h"
#include "auction/TotalesRemate.h"
#include "platform/ui/Twips.h"
#include "racecontrol/Pulsable.h"
#include "core/Ajustes.h"
#include "core/Claves.h"
#include "core/Sesion.h"
#include "platform/sys/System.h"
#include "support/FaultProxy.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTest>
#include <functional>
#include <memory>

using namespace remates_prueba;
using testing_support::FaultProxy;

namespace {

// Fixture for the board window. It holds a fake clock and helpers that drive the window through
// its own combos and buttons, then read the result back from its widgets or from the database. A
// case normally stores races with SQL or the race helpers, opens one with Abrir and compares what
// the board shows with what the tables hold.
class SubastaVentanaTest : public TableroFixture {
protected:
    // Runs once for the suite, so the racetrack and the two extra managers are shared by its
    // cases. One manager belongs to centre 1, the other to centre 2; the percentage test needs
    // both to show that a correct password from another centre is refused.
    static void SetUpTestSuite()
    {
        OpenSuiteDatabase("au_ventana", true);
        testing_support::insertRacetrack(conn(), kHipodromo, kNombreHipodromo);
        exec(QStringLiteral("insert into usuarios (usuario, clave, id_ch, nivel) values (?, ?, 1, 'Gerente'), "
                            "(?, ?, 2, 'Gerente')"),
             {QStringLiteral("gerente2"), HashClave(QStringLiteral("Segunda7")), QStringLiteral("gerente_otro"),
              HashClave(QStringLiteral("Otra55"))});
    }
    // The order matters: the operator is prepared before the window is built, and the window must
    // exist before the DELETE because the guard's key is read from it.
    void SetUp() override
    {
        PrepararOperador();
        w = std::make_unique<Form_SubastaINT_2T>();
        // The guard's count lives in the central database: every case
        // starts unblocked.
        exec(QStringLiteral("DELETE FROM bloqueos_clave WHERE objeto = ?"), {w->tablero().bloqueo().clave()});
        // The lambda captures the fixture and reads ahora at each call, so a test moves the
        // window's clock just by assigning to ahora, with no waiting. It is installed before
        // Form_Load so that loading already runs on the test's time.
        w->tablero().reloj = [this] { return ahora; };
        w->Form_Load();
    }
    void TearDown() override
    {
        TableroFixture::TearDown();
    }

    // Opens a race as an operator would, by filling in both combos and pressing the button. This
    // one-argument version hides the base fixture's Abrir, so a test that opens a race in another
    // window has to call TableroFixture::Abrir by its full name.
    void Abrir(int carrera)
    {
        Vista(*w).Combo_Hipodromo->setEditText(kNombreHipodromo);
        Vista(*w).Combo_C_hip->setEditText(QString::number(carrera));
        w->Bton_AbriC_Click();
    }
    QStringList Numeros() const
    {
        QStringList l;
        for (auto* n : Vista(*w).Label_numero)
            l << n->text();
        // Only the empty labels at the end are dropped. An empty row between two horses stays in
        // the list as an empty string, so a hole on the board makes the comparison fail.
        while (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
    // Lists the visible banners as "index:text". The index is the zero-based row, so "4:RETIRADO"
    // is the banner of the fifth row.
    QStringList Carteles() const
    {
        QStringList l;
        // isHidden is used rather than isVisible because most cases never show the window, and a
        // child of a window that is not shown reports isVisible as false even when its banner is
        // on.
        for (int i = 0; i < Form_SubastaINT_2T::N; ++i)
            if (!Vista(*w).Text_ETI_RET[i]->isHidden())
                l << QStringLiteral("%1:%2").arg(i).arg(Vista(*w).Text_ETI_RET[i]->text());
        return l;
    }
    // Counts the stored rows of a race number for centre 1. There is no filter by racetrack, so
    // the figure is exact only while no other racetrack has rows under that number.
    static qlonglong Guardadas(int carrera)
    {
        return count(QStringLiteral("select count(*) from carreras_remate where carrera = ? and id_ch = 1"), {carrera});
    }

    // The instant the window takes as now. It stays fixed until a test changes it, which makes
    // block times exact to the minute.
    QDateTime ahora = QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);
};

// Each case prepares race 1 in a different state, opens it and checks the board, the lock and the
// stored rows together. The lock and the CERRADO label are separate results: 17 horses lock the
// board with an empty state label, while a closed or missing race gives both.
TEST_F(SubastaVentanaTest, RacesPutOnTheBoardShowTheirHorsesStateAndLock)
{
    // One situation and its expected result. guardadas counts rows in the database, not on the
    // board, so the two may differ: with 17 horses the board shows 16 numbers, yet 17 rows are
    // stored and one message appears.
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        QStringList numeros;
        QStringList carteles;
        bool bloqueado;
        const char* estado;
        qlonglong guardadas;
        int mensajes;
    } casos[] = {
        {"open", [] { Carrera(conn(), 1, {1, 2, 3}); }, {"1", "2", "3"}, {}, false, "", 3, 0},
        {"closed", [] { Carrera(conn(), 1, {1, 2, 3}, false); }, {"1", "2", "3"}, {}, true, "CERRADO", 3, 0},
        {"gap 1 2 4 5", [] { Carrera(conn(), 1, {1, 2, 4, 5}); }, {"1", "2", "4", "5"}, {}, false, "", 4, 0},
        {"scratch in row 4", [] { Carrera(conn(), 1, {1, 2, 3, 4, 5, 6}, true, {5}); },
         {"1", "2", "3", "4", "5", "6"}, {"4:RETIRADO"}, false, "", 6, 0},
        {"invalidated then scratched",
         [] {
             Carrera(conn(), 1, {1, 2, 3});
             CargarRemate(conn(), kHipodromo, 1, 1, Monto());
             // The row is invalidated first and its horse scratched afterwards, so both states
             // meet in one row. The banner expected is RETIRADO: the scratch wins over the
             // invalidation.
             exec(QStringLiteral("update carreras_remate set invalidado = 1, mesa1 = 'INV' where nu_caballo = 2"));
             exec(QStringLiteral("update carreras set retirado = 1 where id_hipodromo = ? and nu_caballo = 2"),
                  {kHipodromo});
         },
         {"1", "2", "3"}, {"1:RETIRADO"}, false, "", 3, 0},
        {"17 horses", [] { CarreraDeN(conn(), 1, 17); },
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"}, {}, true, "", 17, 1},
        {"missing", [] {}, {}, {}, true, "CERRADO", 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The cases reuse race number 1, so the stored rows and the horses of the previous case
        // must go first, or they would be counted in this one.
        exec(QStringLiteral("delete from carreras_remate"));
        exec(QStringLiteral("delete from carreras where id_hipodromo = ?"), {kHipodromo});
        c.preparar();
        // Drops messages from earlier cases, so that mensajes counts only what this opening shows.
        d.clear();
        Abrir(1);
        EXPECT_EQ(Numeros(), c.numeros);
        EXPECT_EQ(Carteles(), c.carteles);
        EXPECT_EQ(w->tableroBloqueado(), c.bloqueado);
        // The lock has to reach the cells, the pot, the number labels and the cerradoremate value
        // alike; a board that reported itself locked but still took typing would fail here.
        EXPECT_EQ(Vista(*w).Text_Tabla1[0]->isReadOnly(), c.bloqueado);
        EXPECT_EQ(Vista(*w).Text_Pote->isReadOnly(), c.bloqueado);
        EXPECT_EQ(Vista(*w).Label_numero[0]->isEnabled(), !c.bloqueado);
        EXPECT_EQ(w->tablero().valores().cerradoremate, c.bloqueado ? 1 : 0);
        EXPECT_EQ(Vista(*w).Label_estado->text(), QString::fromUtf8(c.estado));
        // The refresh timer must be running in every case, including the locked boards and the
        // race that does not exist.
        EXPECT_TRUE(Vista(*w).Timer2->isActive());
        EXPECT_EQ(Guardadas(1), c.guardadas);
        EXPECT_EQ(static_cast<int>(d.messages().size()), c.mensajes) << d.summary().toStdString();
        EXPECT_EQ(Vista(*w).Label_carrera->text(), QStringLiteral("Carrera:  1"));
        EXPECT_TRUE(Vista(*w).Frame_OpenRace->isHidden());
    }
}

// The horse is scratched after its bids were stored, so opening the race has to clear the row on
// the board and also write the clearing back to the database.
TEST_F(SubastaVentanaTest, AScratchedRowIsEmptiedOnTheBoardAndInItsStoredRow)
{
    Carrera(conn(), 2, {1, 2, 3, 4, 5, 6});
    CargarRemate(conn(), kHipodromo, 2, 1, Monto());
    // There is no where clause: the six rows get the same bids, so the expected totals depend only
    // on how many rows still count.
    exec(QStringLiteral("update carreras_remate set tabla1 = 1000, mesa1 = 'ANA', tabla2 = 500, mesa2 = 'RET'"));
    exec(QStringLiteral("update carreras set retirado = 1 where id_hipodromo = ? and nu_caballo = 5"), {kHipodromo});
    Abrir(2);
    EXPECT_EQ(Vista(*w).Text_Tabla1[4]->text(), QString());
    EXPECT_FALSE(Vista(*w).Text_Tabla1[4]->isEnabled());
    EXPECT_EQ(Vista(*w).Text_Tabla1[3]->text(), QStringLiteral("1000"));
    // The four columns are joined into one string to check them at once. An emptied row gives
    // 0.00, no name, 0.00, no name, which reads "0.000.00".
    EXPECT_EQ(scalar(QStringLiteral("select concat(tabla1, mesa1, tabla2, mesa2) from carreras_remate "
                                    "where nu_caballo = 5"))
                  .toString(),
              QStringLiteral("0.000.00"));
    // Five running horses at 1000 and 500, less 10 %.
    EXPECT_EQ(Vista(*w).text_total_t1->text(), QStringLiteral("4500"));
    EXPECT_EQ(Vista(*w).text_total_t2->text(), QStringLiteral("2250"));
    // The two rounds after the discount: 4500 + 2250 = 6750, written with a dot for thousands and
    // a comma for decimals.
    EXPECT_EQ(Vista(*w).Text_TotalTabla->text(), QStringLiteral("$6.750,00"));
}

TEST_F(SubastaVentanaTest, TheArrowsMoveRaceByRaceAndRefuseWithoutARace)
{
    Carrera(conn(), 1, {1, 2});
    Carrera(conn(), 2, {1, 2, 3}, false);
    // No race has been opened yet, so the arrow has nothing to start from: it must show one
    // message and leave the race at 0.
    w->Btn_Right_Click();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(w->tablero().valores().carreraremate, 0);
    Abrir(1);
    w->Btn_Right_Click();
    EXPECT_EQ(Numeros(), QStringList({"1", "2", "3"}));
    EXPECT_EQ(Vista(*w).Label_estado->text(), QStringLiteral("CERRADO"));
    w->Btn_Left_Click();
    EXPECT_EQ(Numeros(), QStringList({"1", "2"}));
    EXPECT_FALSE(w->tableroBloqueado());
    d.clear();
    // The board is on race 1, the lowest, so a step back is refused with a message instead of
    // going to race 0.
    w->Btn_Left_Click();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("NO SE PUEDE IR MAS ATRAS"));
    // A racetrack name that matches none changes nothing on the board.
    d.clear();
    // The race number typed here exists, so the refusal can only come from the racetrack. The
    // board must remain on race 1.
    Vista(*w).Combo_Hipodromo->setEditText(QStringLiteral("NINGUNO"));
    Vista(*w).Combo_C_hip->setEditText(QStringLiteral("2"));
    w->Bton_AbriC_Click();
    EXPECT_EQ(d.messages().at(0).text, QStringLiteral("DEBE SELECCIONAR UN HIPODROMO"));
    EXPECT_EQ(w->tablero().valores().carreraremate, 1);
    // A race with a fraction is no race (its leading or rounded number would
    // open another race).
    for (const char* texto : {"", "00", "abc", "2.6", "1,5"}) {
        // Cleared on each turn so that the first message belongs to this text. The racetrack is
        // not set again after NINGUNO, yet the first message must be about the race.
        d.clear();
        Vista(*w).Combo_C_hip->setEditText(QString::fromUtf8(texto));
        w->Bton_AbriC_Click();
        EXPECT_EQ(d.messages().at(0).text, QStringLiteral("DEBE SELECCIONAR UNA CARRERA"));
    }
}

// The board windows of one run share their memory: a window closed and a
// new one shown continues from the race last shown, under the same guard of
// the percentage change; a window with a memory of its own starts from no
// race, and is still under the centre's guard.
TEST_F(SubastaVentanaTest, ANewBoardWindowOfTheRunContinuesFromTheRaceAndGuardOfTheOneBefore)
{
    Carrera(conn(), 1, {1, 2});
    Carrera(conn(), 2, {1, 2, 3});
    // The test keeps its own reference to the memory, so it survives the destruction of the first
    // window and can be handed to the second.
    auto memoria = std::make_shared<MemoriaTablero>();
    auto primera = std::make_unique<Form_SubastaINT_2T>(nullptr, memoria);
    primera->tablero().reloj = [this] { return ahora; };
    primera->Form_Load();
    TableroFixture::Abrir(*primera, 1);
    // Wrong answers are reported straight to the guard, as many as it takes to block, without
    // going through the password dialogs.
    for (int i = 0; i < Form_SubastaINT_2T::IntentosClave; ++i)
        primera->tablero().bloqueo().fallo(ahora);
    primera->close();
    primera.reset();

    auto segunda = std::make_unique<Form_SubastaINT_2T>(nullptr, memoria);
    segunda->tablero().reloj = [this] { return ahora; };
    segunda->Form_Load();
    // The race number is remembered but its horses are not loaded: the board stays empty until a
    // race is opened, and the right arrow then goes from 1 to 2.
    EXPECT_EQ(segunda->tablero().valores().carreraremate, 1);
    EXPECT_TRUE(Vista(*segunda).Label_caballos[0]->text().isEmpty()) << "a window shown again starts empty";
    segunda->Btn_Right_Click();
    // Opening a race starts the refresh timer; it is stopped so that no tick falls between the
    // remaining checks.
    Vista(*segunda).Timer2->stop();
    EXPECT_EQ(segunda->tablero().valores().carreraremate, 2);
    EXPECT_EQ(Vista(*segunda).Label_caballos[2]->text(), QStringLiteral("CABALLO 3"));
    d.clear();
    // No answers are scripted, because a blocked change must show its message and ask nothing.
    segunda->cpm_Click();
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_TRUE(d.messages()[0].text.startsWith(QStringLiteral("EL CAMBIO DE PORCENTAJE ESTÁ BLOQUEADO")))
        << d.summary().toStdString();
    segunda.reset();

    // The test's own window has a race of its own, but the guard is the
    // centre's, kept in the central database for every board.
    EXPECT_EQ(w->tablero().valores().carreraremate, 0);
    // This window existed before the failures and has separate memory, yet it sees the block. The
    // full term remains because the clock has not moved since the last failure.
    EXPECT_EQ(w->tablero().bloqueo().minutosRestantes(ahora), BloqueoClave::Minutos);
}

// Another workstation is imitated by writing to the tables directly while the board is open. One
// tick must bring in those changes, keep what the operator is typing and take the totals from the
// stored values.
TEST_F(SubastaVentanaTest, OneTickShowsWhatAnotherWorkstationStoredInEveryCellNotTypedInAndCountsWhatIsStored)
{
    Carrera(conn(), 3, {1, 2, 3, 4});
    Abrir(3);
    w->show();
    QApplication::setActiveWindow(w.get());
    // Row 4 has the focus but no typing, row 3 has typing but no focus. The pair shows that
    // typing, not focus, is what protects a cell from the refresh.
    ui::focusAndSelect(Vista(*w).Text_Mesa1[3]);
    ASSERT_EQ(w->focusWidget(), Vista(*w).Text_Mesa1[3]);
    Vista(*w).Text_Tabla1[2]->setText(QStringLiteral("777"));  // typed, not stored
    exec(QStringLiteral("update carreras_remate set tabla1 = 1500 where nu_caballo = 1"));
    exec(QStringLiteral("update carreras_remate set mesa1 = 'PEDRO' where nu_caballo in (2, 4)"));
    exec(QStringLiteral("update carreras_remate set tabla1 = 200 where nu_caballo = 3"));
    exec(QStringLiteral("update carreras_remate set pote = 300"));
    exec(QStringLiteral("update carreras set venta_rm = 0 where id_hipodromo = ?"), {kHipodromo});
    // Reset after the test's own updates, so the count covers the tick alone. Cells, pot and
    // closing state must all arrive in a single statement.
    db::resetStatementCount();
    w->Timer2_Timer();
    EXPECT_EQ(db::statementCount(), 1);
    EXPECT_EQ(Vista(*w).Text_Tabla1[0]->text(), QStringLiteral("1500"));
    EXPECT_EQ(Vista(*w).Text_Mesa1[1]->text(), QStringLiteral("PEDRO"));
    EXPECT_EQ(Vista(*w).Text_Tabla1[2]->text(), QStringLiteral("777")) << "typed in: kept";
    // The cell the focus sits in, not typed in, shows what is stored.
    EXPECT_EQ(Vista(*w).Text_Mesa1[3]->text(), QStringLiteral("PEDRO"));
    EXPECT_EQ(w->focusWidget(), Vista(*w).Text_Mesa1[3]);
    EXPECT_EQ(Vista(*w).Text_Pote->text(), QStringLiteral("300"));
    EXPECT_EQ(Vista(*w).Label_estado->text(), QStringLiteral("CERRADO"));
    EXPECT_TRUE(w->tableroBloqueado());
    EXPECT_TRUE(Vista(*w).Text_Tabla1[0]->isReadOnly());
    // Round 1 counts what is stored: 1500 + 200 less 10 %, with the pot.
    EXPECT_EQ(Vista(*w).text_total_t1->text(), QStringLiteral("1530"));
    // The pot is added after the discount: 1500 + 200 = 1700, less 10 % is 1530, plus 300 is 1830.
    EXPECT_EQ(Vista(*w).Text_TotalTabla->text(), QStringLiteral("$1.830,00"));
    // The tick only reads: the 777 left in the cell must not have been stored by it.
    EXPECT_EQ(count(QStringLiteral("select count(*) from carreras_remate where tabla1 = 777")), 0);
}

// The server stops answering in the middle of a session. The tick has to give up, leave the board
// as it was, and a later tick has to recover without the race being opened again.
TEST_F(SubastaVentanaTest, ATickOnAStalledServerEndsWithinTheTimeLimitAndLeavesTheBoard)
{
    Carrera(conn(), 4, {1, 2});
    FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()));
    // The central connection is replaced by one that passes through the proxy, so that holding the
    // replies affects the window's own queries.
    conexion_central = db::Connection::create();
    conexion_central->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    Abrir(4);
    ASSERT_EQ(Numeros(), QStringList({"1", "2"}));
    exec(QStringLiteral("update carreras_remate set tabla1 = 900"));
    // Set up before the replies are held: if the tick never gave up, the connections would be cut
    // after 30 seconds instead of hanging the run.
    testing_support::CutAllAfter guardia(proxy, std::chrono::seconds(30));
    proxy.holdReplies();
    QElapsedTimer reloj;
    reloj.start();
    w->Timer2_Timer();
    // The limit is far below the 30 seconds of the guard, so a pass means that the tick ended on
    // its own time limit and not because the proxy was cut.
    EXPECT_LT(reloj.elapsed(), 8000);
    // The stored 900 did not arrive, so the cell stays empty; the failed tick must neither lock
    // the board nor wipe the horses' names.
    EXPECT_EQ(Vista(*w).Text_Tabla1[0]->text(), QString());
    EXPECT_FALSE(w->tableroBloqueado());
    EXPECT_EQ(Vista(*w).Label_caballos[1]->text(), QStringLiteral("CABALLO 2"));
    proxy.reset();
    w->Timer2_Timer();
    EXPECT_EQ(Vista(*w).Text_Tabla1[0]->text(), QStringLiteral("900"));
}

// The cases run in order and depend on each other: the percentage stored by one is what a refused
// one must leave, and the wrong answers add up until the block.
TEST_F(SubastaVentanaTest, ThePercentageChangeTakesOnlyAManagerOfTheCentreAndBlocksAfterThreeWrongAnswers)
{
    Carrera(conn(), 5, {1, 2});
    Abrir(5);
    // Round-1 bids stored by another workstation: the totals count them.
    exec(QStringLiteral("update carreras_remate set tabla1 = 1000 where carrera = 5 and nu_caballo = 1"));
    exec(QStringLiteral("update carreras_remate set tabla1 = 505 where carrera = 5 and nu_caballo = 2"));
    w->Timer2_Timer();
    struct Caso {
        const char* clave;
        const char* porcentaje;
        const char* guardado;  // centroshipicos.por_remate after the answer
        int minutos;           // minutes on the clock before the answer
        int mensajes;          // boxes shown, the question included
    } casos[] = {
        {"1234", "12,5", "12.50", 0, 2},     // the demo's manager: stored, success message
        {"Segunda7", "20", "20.00", 0, 2},   // the centre's second manager
        {"Otra55", "30", "20.00", 0, 1},     // another centre's manager: silent refusal
        {"segunda7", "30", "20.00", 0, 1},   // another case
        {"mala", "30", "20.00", 0, 2},       // third wrong answer in a row: blocked, with a message
        {"1234", "30", "20.00", 4, 1},       // still blocked: its message only, nothing asked
        {"1234", "150", "20.00", 6, 2},      // block over; out of range refused
        {"1234", "10", "10.00", 6, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave + std::string(" ") + c.porcentaje);
        // Minutes count from 10:00, not from the previous case. The third wrong answer falls at
        // minute 0, so at minute 4 the block holds and at minute 6 it is over, for both of the
        // last two cases.
        ahora = QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC).addSecs(c.minutos * 60);
        // A new script for each case: a blocked attempt asks nothing and leaves its answers
        // unused, and these must not reach the next case.
        testing_support::ScriptedDialogs guion;
        guion.answer(ui::Answer::Yes);
        guion.type(QString::fromUtf8(c.clave));
        guion.type(QString::fromUtf8(c.porcentaje));
        w->cpm_Click();
        EXPECT_EQ(static_cast<int>(guion.messages().size()), c.mensajes) << guion.summary().toStdString();
        EXPECT_EQ(scalar(QStringLiteral("select por_remate from centroshipicos where id_ch = 1")).toString(),
                  QString::fromUtf8(c.guardado));
        // The percentage is also kept in each stored row of the race. Both rows must match the
        // centre's figure, after a refusal as well as after a change.
        EXPECT_EQ(count(QStringLiteral("select count(*) from carreras_remate where carrera = 5 and porcentaje = ?"),
                        {QString::fromUtf8(c.guardado)}),
                  2);
        // The value held in memory must follow the database. The database writes 12.50 with a dot,
        // and it is turned into 12,50 before being read as a cell amount.
        EXPECT_EQ(por_remate_ch, LeerMontoCelda(QString::fromUtf8(c.guardado).replace('.', ',')));
    }
    // At 10 %: 1000 and 505 give 1354,5, shown whole.
    EXPECT_EQ(Vista(*w).text_total_t1->text(), QStringLiteral("1355"));
}

// The purchase puts the house's name in both rounds of the rows that can still be bought. Of eight
// horses, 3 is scratched and 6 is invalidated, which leaves six.
TEST_F(SubastaVentanaTest, TheHousePurchaseStoresWhatItShowsInOneStatementAndIsRefusedWhenClosed)
{
    Carrera(conn(), 6, {1, 2, 3, 4, 5, 6, 7, 8}, true, {3});
    CargarRemate(conn(), kHipodromo, 6, 1, Monto());
    exec(QStringLiteral("update carreras_remate set invalidado = 1, mesa1 = 'INV', mesa2 = 'INV' where nu_caballo = 6"));
    Abrir(6);
    d.clear();
    d.answer(ui::Answer::Yes);
    db::resetStatementCount();
    w->dupli_menu_Click();
    EXPECT_EQ(db::statementCount(), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from carreras_remate where mesa1 = 'casa' and mesa2 = 'casa'")), 6);
    QStringList mesas;
    for (int i = 0; i < 8; ++i)
        mesas << Vista(*w).Text_Mesa1[i]->text() + QLatin1Char('/') + Vista(*w).Text_Mesa2[i]->text();
    // The scratched row stays empty and the invalidated one keeps its INV marks, so the board
    // agrees with the six rows counted in the database.
    EXPECT_EQ(mesas, QStringList({"casa/casa", "casa/casa", "/", "casa/casa", "casa/casa", "INV/INV", "casa/casa",
                                  "casa/casa"}));
    EXPECT_EQ(Vista(*w).Text_Tabla1[0]->palette().color(QPalette::Base), ui::colorBgr(0x0080FFFF));

    // The names are wiped so that any "casa" found later must come from the second attempt. The
    // race is then closed and opened again for the board to take in both changes.
    exec(QStringLiteral("update carreras_remate set mesa1 = '', mesa2 = ''"));
    exec(QStringLiteral("update carreras set venta_rm = 0 where id_hipodromo = ?"), {kHipodromo});
    Abrir(6);
    d.clear();
    // The operator says yes again, so the refusal can only come from the race being closed.
    d.answer(ui::Answer::Yes);
    w->dupli_menu_Click();
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(count(QStringLiteral("select count(*) from carreras_remate where mesa1 = 'casa'")), 0);
    EXPECT_EQ(Vista(*w).Text_Mesa1[0]->text(), QString());
}

TEST_F(SubastaVentanaTest, TheCalculatorRunsTheSettingsCommandWithItsArguments)
{
    QString programa;
    QStringList argumentos;
    bool respuesta = true;
    // The hook stands in for starting a program: it records what would be run and returns
    // respuesta, so the test can also play a failed start.
    sys::setStartProgramHook([&](const QString& p, const QStringList& a) {
        programa = p;
        argumentos = a;
        return respuesta;
    });
    AjustesInstalacion a = Ajustes();
    // The quoted part contains a space and must arrive as one argument without its quotes.
    a.comando_calculadora = QStringLiteral("gnome-calculator --mode \"advanced mode\"");
    FijarAjustes(a);
    w->cal_menu_Click();
    EXPECT_EQ(programa, QStringLiteral("gnome-calculator"));
    EXPECT_EQ(argumentos, QStringList({"--mode", "advanced mode"}));
    EXPECT_TRUE(d.messages().empty());
    // From here the start fails. The image must run the same command as the menu, and the failure
    // must be reported with a message.
    respuesta = false;
    w->Image2_Click();
    ASSERT_EQ(d.messages().size(), 1u);
    a.comando_calculadora.clear();
    FijarAjustes(a);
    // Cleared first, so that an empty name afterwards proves the hook was not called: with no
    // command set, the menu only shows a message, the second so far.
    programa.clear();
    w->cal_menu_Click();
    EXPECT_EQ(programa, QString());
    EXPECT_EQ(d.messages().size(), 2u);
    // The hook refers to this test's local variables; left in place, a later program start would
    // write to variables that no longer exist.
    sys::setStartProgramHook({});
}

// Long names read whole on the board: a horse's name in its row and the
// racetrack's under the totals, in a smaller type where the design's does
// not fit.
TEST_F(SubastaVentanaTest, LongHorseAndRacetrackNamesShowWhole)
{
    const QString largo = QStringLiteral("CÓNDOR DE LOS ANDES");
    testing_support::RaceRow r;
    r.carrera = 4;
    r.nu_caballo = 1;
    r.caballo = largo;
    r.id_hipodromo = kHipodromo;
    // Horse 1 is inserted directly to give it the long name; the helper then adds horse 2 with its
    // usual short one, for comparison on the same board.
    testing_support::insertRaceRow(conn(), r);
    Carrera(conn(), 4, {2});
    // A fixed size and a shown window give the labels real widths before the names are fitted to
    // them.
    w->resize(1366, 768);
    w->show();
    Abrir(4);
    // True when the text, measured in the label's current font, fits the width left after the
    // margin on both sides. Measuring with the current font lets a name pass by being shrunk.
    const auto entero = [](const QLabel* l) {
        return l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width() - 2 * l->margin();
    };
    ASSERT_EQ(Vista(*w).Label_caballos[0]->text(), largo);
    EXPECT_TRUE(entero(Vista(*w).Label_caballos[0])) << Vista(*w).Label_caballos[0]->fontMetrics().horizontalAdvance(largo) << " > "
                                              << Vista(*w).Label_caballos[0]->contentsRect().width();
    EXPECT_EQ(Vista(*w).Label_caballos[1]->text(), QStringLiteral("CABALLO 2"));
    EXPECT_TRUE(entero(Vista(*w).Label_caballos[1]));
    EXPECT_EQ(Vista(*w).Label_caballos[1]->font().pointSizeF(), ui::designFont(QStringLiteral("Arial"), 18, true).pointSizeF())
        << "a name that fits keeps the design's type";
    // Saves a picture of the board only when the variable names a folder; the result of the test
    // does not depend on it.
    if (const QString carpeta = qEnvironmentVariable("VENTANAS_GRAB"); !carpeta.isEmpty())
        w->grab().save(carpeta + QStringLiteral("/tablero_nombres.png"));
    ASSERT_EQ(Vista(*w).Label_Hipodromo->text(), kNombreHipodromo);
    EXPECT_TRUE(entero(Vista(*w).Label_Hipodromo)) << Vista(*w).Label_Hipodromo->fontMetrics().horizontalAdvance(kNombreHipodromo)
                                            << " > " << Vista(*w).Label_Hipodromo->contentsRect().width();
}

}  // namespace
