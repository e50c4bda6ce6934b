// Typing on the auction board against the server: two workstations on one
// race (the cell the focus sits in shows the other's bid; the totals count
// only what is stored), a row without a horse, the refusal of a bid the
// totals cannot hold, the amount texts, the keys that carry the entry along, the
// automatic round-2 bid, the round-1 buyer's Enter and the house, the
// user levels, the invalidation of a horse, the pot rounding, and a store
// cut by the network.
#include "TableroComun.h"

#include "auction/TotalesRemate.h"
#include "platform/ui/Twips.h"
#include "racecontrol/Pulsable.h"
#include "support/FaultProxy.h"

#include <QFontMetrics>
#include <QTest>
#include <functional>
#include <optional>

using namespace remates_prueba;
using testing_support::FaultProxy;

namespace {

class TableroTest : public TableroFixture {
protected:
    // Race `carrera` of seven horses stored with round-1 bids 100 and 85 and a
    // round-2 bid of 148 (horses 1 and 2), the centre at 0 %.
    static void SieteCaballos(int carrera)
    {
        exec(QStringLiteral("update centroshipicos set por_remate = 0 where id_ch = 1"));
        Carrera(conn(), carrera, {1, 2, 3, 4, 5, 6, 7});
        CargarRemate(conn(), kHipodromo, carrera, 1, Monto());
        exec(QStringLiteral("update carreras_remate set tabla1 = 100, tabla2 = 148 where carrera = ? and nu_caballo = 1"),
             {carrera});
        exec(QStringLiteral("update carreras_remate set tabla1 = 85 where carrera = ? and nu_caballo = 2"), {carrera});
    }
    // Two workstations on race `carrera`: the test's board keeps its
    // connection (returned first); `b`, a second board, gets one of its own
    // (returned second), which is the central one afterwards.
    std::pair<db::ConnectionPtr, db::ConnectionPtr> DosPuestos(int carrera, std::unique_ptr<Form_SubastaINT_2T>& b)
    {
        const db::ConnectionPtr a = conexion_central;
        Abrir(carrera);
        const db::ConnectionPtr otra = db::Connection::create();
        otra->open(tdb->connectionString());
        conexion_central = otra;
        b = Ventana();
        Abrir(*b, carrera);
        return {a, otra};
    }
};

TEST_F(TableroTest, TwoWorkstationsOnOneRaceEachKeepTheLastChangeAndSeeTheOthersAfterATick)
{
    Carrera(conn(), 1, {1, 2, 3});
    std::unique_ptr<Form_SubastaINT_2T> b;
    const auto [conexionA, conexionB] = DosPuestos(1, b);

    // A types 1500 in horse 2's round 1 and leaves the cell.
    conexion_central = conexionA;
    Escribir(Vista(*w).Text_Tabla1[1], QStringLiteral("1500"));
    db::resetStatementCount();
    Entrar(Vista(*w).Text_Mesa1[1]);
    EXPECT_EQ(db::statementCount(), 1);
    EXPECT_EQ(Guardado(1, 2, "tabla1"), QStringLiteral("1500.00"));

    // B still shows it empty, enters it and leaves it untouched: nothing is
    // written over A's bid.
    conexion_central = conexionB;
    EXPECT_EQ(Vista(*b).Text_Tabla1[1]->text(), QString());
    Entrar(Vista(*b).Text_Tabla1[1]);
    db::resetStatementCount();
    Entrar(Vista(*b).Text_Mesa1[1]);
    EXPECT_EQ(db::statementCount(), 0);
    EXPECT_EQ(Guardado(1, 2, "tabla1"), QStringLiteral("1500.00"));

    // B types 1600: stored, the last change wins.
    Escribir(Vista(*b).Text_Tabla1[1], QStringLiteral("1600"));
    Entrar(Vista(*b).Text_Mesa1[1]);
    EXPECT_EQ(Guardado(1, 2, "tabla1"), QStringLiteral("1600.00"));
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();

    // A, with a change of its own not stored yet in another cell, shows
    // B's bid after its next tick and keeps its own change.
    conexion_central = conexionA;
    Escribir(Vista(*w).Text_Tabla1[2], QStringLiteral("300"));
    Entrar(Vista(*w).Text_Pote);
    Vista(*w).Text_Tabla1[2]->setText(QStringLiteral("350"));  // typed after its store, not left yet
    db::resetStatementCount();
    w->Timer2_Timer();
    EXPECT_EQ(db::statementCount(), 1);
    EXPECT_EQ(Vista(*w).Text_Tabla1[1]->text(), QStringLiteral("1600"));
    EXPECT_EQ(Vista(*w).Text_Tabla1[2]->text(), QStringLiteral("350"));
    EXPECT_EQ(Guardado(1, 3, "tabla1"), QStringLiteral("300.00"));
    // Round 1 counts what is stored: 1600 + 300 less 10 %, not the 350 typed.
    EXPECT_EQ(Vista(*w).text_total_t1->text(), QStringLiteral("1710"));
    b.reset();
}

TEST_F(TableroTest, TwoBoardsOnOneRaceTheCellTheFocusSitsInShowsTheOthersBidAndTheTotalsWhatIsStored)
{
    SieteCaballos(11);
    std::unique_ptr<Form_SubastaINT_2T> b;
    const auto [conexionA, conexionB] = DosPuestos(11, b);
    QLineEdit* a7 = Vista(*w).Text_Tabla1[6];
    QLineEdit* b7 = Vista(*b).Text_Tabla1[6];

    // A's operator sits in horse 7's empty round-1 bid.
    conexion_central = conexionA;
    Entrar(a7);
    ASSERT_EQ(w->focusWidget(), a7);
    ASSERT_EQ(Vista(*w).Text_TotalTabla->text(), QStringLiteral("$333,00"));

    // B bids 15 there.
    conexion_central = conexionB;
    Escribir(b7, QStringLiteral("15"));
    Entrar(Vista(*b).Text_Mesa1[6]);
    ASSERT_EQ(Guardado(11, 7, "tabla1"), QStringLiteral("15.00"));

    // A's next tick shows it in the cell A sits in, selected, and counts it.
    conexion_central = conexionA;
    w->Timer2_Timer();
    EXPECT_EQ(a7->text(), QStringLiteral("15"));
    EXPECT_EQ(w->focusWidget(), a7);
    EXPECT_EQ(a7->selectedText(), QStringLiteral("15")) << "what is typed next replaces it";
    EXPECT_EQ(Vista(*w).text_total_t1->text(), QStringLiteral("200"));
    EXPECT_EQ(Vista(*w).Text_TotalTabla->text(), QStringLiteral("$348,00"));
    // Left untouched: nothing written.
    db::resetStatementCount();
    Entrar(Vista(*w).Text_Mesa1[6]);
    EXPECT_EQ(db::statementCount(), 0);

    // A types 2 there; before A leaves, B stores 30: A's cell keeps what is
    // typed, A's totals show what is stored.
    Entrar(a7);
    QTest::keyClicks(a7, QStringLiteral("2"));
    ASSERT_EQ(a7->text(), QStringLiteral("2"));
    EXPECT_EQ(Vista(*w).text_total_t1->text(), QStringLiteral("200")) << "typed, not stored";
    conexion_central = conexionB;
    Escribir(b7, QStringLiteral("30"));
    Entrar(Vista(*b).Text_Mesa1[6]);
    conexion_central = conexionA;
    w->Timer2_Timer();
    EXPECT_EQ(a7->text(), QStringLiteral("2"));
    EXPECT_EQ(Vista(*w).text_total_t1->text(), QStringLiteral("215"));
    EXPECT_EQ(Vista(*w).Text_TotalTabla->text(), QStringLiteral("$363,00"));
    // A leaves it: A's change is the last, stored and counted; B shows it
    // at its next tick.
    Entrar(Vista(*w).Text_Mesa1[6]);
    EXPECT_EQ(Guardado(11, 7, "tabla1"), QStringLiteral("2.00"));
    EXPECT_EQ(Vista(*w).text_total_t1->text(), QStringLiteral("187"));
    conexion_central = conexionB;
    b->Timer2_Timer();
    EXPECT_EQ(b7->text(), QStringLiteral("2"));
    EXPECT_EQ(Vista(*b).Text_TotalTabla->text(), QStringLiteral("$335,00"));
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    b.reset();
    conexion_central = conexionA;
}

TEST_F(TableroTest, ARowWithoutAHorseTakesNoBidAndTheTotalsCountOnlyWhatIsStored)
{
    SieteCaballos(10);
    Abrir(10);
    const auto totales = [this] {
        return QStringList{Vista(*w).text_total_t1->text(), Vista(*w).text_total_t2->text(),
                           Vista(*w).Text_TotalTabla->text()};
    };
    const QStringList guardados = {QStringLiteral("185"), QStringLiteral("148"), QStringLiteral("$333,00")};
    ASSERT_EQ(totales(), guardados);
    const auto filas = [] { return count(QStringLiteral("select count(*) from carreras_remate")); };
    const qlonglong antes = filas();
    EXPECT_FALSE(Vista(*w).Text_Tabla1[6]->isReadOnly()) << "horse 7 takes bids";

    // Row 9 holds no horse: its cells are read-only; typed keys, a text put
    // into them and leaving them change nothing.
    for (QLineEdit* c : {Vista(*w).Text_Tabla1[8], Vista(*w).Text_Mesa1[8], Vista(*w).Text_Tabla2[8],
                         Vista(*w).Text_Mesa2[8]}) {
        SCOPED_TRACE(c->objectName().toStdString());
        EXPECT_TRUE(c->isReadOnly());
        Entrar(c);
        QTest::keyClicks(c, QStringLiteral("172"));
        EXPECT_EQ(c->text(), QString());
        c->setText(QStringLiteral("95,2"));  // as a paste would
        EXPECT_EQ(c->text(), QString());
        QTest::keyClick(c, Qt::Key_Return);
        Entrar(Vista(*w).Text_Pote);
        EXPECT_EQ(totales(), guardados);
    }
    w->Timer2_Timer();
    EXPECT_EQ(Vista(*w).Text_Tabla1[8]->text(), QString());
    EXPECT_EQ(totales(), guardados);
    EXPECT_EQ(filas(), antes);
    EXPECT_EQ(count(QStringLiteral("select count(*) from carreras_remate where tabla1 = 172 or tabla2 = 95.2")), 0);
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();

    // Horse 7's bid counts once it is stored, not while it is typed.
    Escribir(Vista(*w).Text_Tabla1[6], QStringLiteral("15"));
    EXPECT_EQ(totales(), guardados);
    Entrar(Vista(*w).Text_Mesa1[6]);
    EXPECT_EQ(Guardado(10, 7, "tabla1"), QStringLiteral("15.00"));
    EXPECT_EQ(totales(), QStringList({QStringLiteral("200"), QStringLiteral("148"), QStringLiteral("$348,00")}));
}

TEST_F(TableroTest, WhileABidTheTotalsCannotHoldIsRefusedTheBoardShowsWhatIsStored)
{
    // Round 2 near the largest amount: a round-1 bid that fits its round
    // would take the board total past what an amount holds.
    exec(QStringLiteral("update centroshipicos set por_remate = 0 where id_ch = 1"));
    Carrera(conn(), 12, {1, 2});
    CargarRemate(conn(), kHipodromo, 12, 1, Monto());
    exec(QStringLiteral("update carreras_remate set tabla2 = 199999999999 where nu_caballo = 1"));
    exec(QStringLiteral("update carreras_remate set tabla1 = 95.2 where nu_caballo = 2"));
    Abrir(12);
    const QStringList guardados = {QStringLiteral("95,2"), QStringLiteral("199999999999"),
                                   QStringLiteral("$200.000.000.094,20")};
    const auto totales = [this] {
        return QStringList{Vista(*w).text_total_t1->text(), Vista(*w).text_total_t2->text(),
                           Vista(*w).Text_TotalTabla->text()};
    };
    ASSERT_EQ(totales(), guardados);
    // The largest totals show whole in their boxes.
    for (QLineEdit* e : {Vista(*w).text_total_t2, Vista(*w).Text_TotalTabla})
        EXPECT_LE(QFontMetrics(e->font()).horizontalAdvance(e->text()), e->width() - 8) << e->objectName().toStdString();

    // What the board shows while the refusal is on screen.
    std::optional<QStringList> enCaja;
    ui::setMessageHook([&](const ui::MessageRequest& r) {
        enCaja = QStringList{r.text} + totales();
        return ui::Answer::Ok;
    });
    Escribir(Vista(*w).Text_Tabla1[0], QStringLiteral("800000000000"));
    EXPECT_EQ(totales(), guardados) << "typed, not stored";
    Entrar(Vista(*w).Text_Mesa1[0]);
    ui::setMessageHook([](const ui::MessageRequest&) { return ui::Answer::Ok; });
    ASSERT_TRUE(enCaja.has_value()) << "the bid is refused";
    EXPECT_TRUE((*enCaja)[0].contains(QStringLiteral("LOS TOTALES DEL TABLERO PASARÍAN DE"))) << (*enCaja)[0].toStdString();
    EXPECT_EQ(enCaja->mid(1), guardados);
    // Afterwards the cell shows the stored bid (none) again.
    EXPECT_EQ(Vista(*w).Text_Tabla1[0]->text(), QString());
    EXPECT_EQ(Guardado(12, 1, "tabla1"), QStringLiteral("0.00"));
    EXPECT_EQ(totales(), guardados);
}

TEST_F(TableroTest, AmountTextsAreReadAsMoneyAndATextThatIsNoAmountIsNeitherStoredNorShown)
{
    Carrera(conn(), 2, {1, 2});
    CargarRemate(conn(), kHipodromo, 2, 1, Monto());
    exec(QStringLiteral("update carreras_remate set tabla1 = 100, pote = 100"));
    struct Caso {
        const char* texto;
        const char* puja;       // tabla1 of horse 1 after leaving the bid cell
        const char* total1;     // round-1 total (horse 2 holds 100), 10 % off
        const char* pote;       // pote after leaving the pot
        const char* totalTabla; // board total with the pot
        int mensajes;           // one for each cell that refused the text
    } casos[] = {
        {"1500", "1500.00", "1440", "1500.00", "$2.940,00", 0},
        {"12,5", "12.50", "101,25", "12.50", "$113,75", 0},
        {"-40", "-40.00", "54", "-40.00", "$14,00", 0},
        {"-12,5", "-12.50", "78,75", "-12.50", "$66,25", 0},
        {"", "0.00", "90", "0.00", "$90,00", 0},
        {"1,2,3", "100.00", "180", "100.00", "$280,00", 2},
        {"12-3", "100.00", "180", "100.00", "$280,00", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        exec(QStringLiteral("update carreras_remate set tabla1 = 100, pote = 100"));
        Abrir(2);
        d.clear();
        const QString texto = QString::fromUtf8(c.texto);
        Escribir(Vista(*w).Text_Tabla1[0], texto);
        Entrar(Vista(*w).Text_Mesa1[0]);
        Escribir(Vista(*w).Text_Pote, texto);
        Entrar(Vista(*w).Text_Mesa1[1]);
        // A refused text gives way to the stored amount.
        EXPECT_EQ(Vista(*w).Text_Tabla1[0]->text(), c.mensajes ? QStringLiteral("100") : texto);
        EXPECT_EQ(Vista(*w).Text_Pote->text(), c.mensajes ? QStringLiteral("100") : texto);
        EXPECT_EQ(Guardado(2, 1, "tabla1"), QString::fromUtf8(c.puja));
        EXPECT_EQ(Guardado(2, 1, "pote"), QString::fromUtf8(c.pote));
        EXPECT_EQ(Guardado(2, 2, "pote"), QString::fromUtf8(c.pote));
        EXPECT_EQ(Vista(*w).text_total_t1->text(), QString::fromUtf8(c.total1));
        EXPECT_EQ(Vista(*w).Text_TotalTabla->text(), QString::fromUtf8(c.totalTabla));
        EXPECT_EQ(static_cast<int>(d.messages().size()), c.mensajes) << d.summary().toStdString();
        EXPECT_EQ(w->estadoCelda(Vista(*w).Text_Tabla1[0]), Form_SubastaINT_2T::EstadoCelda::Guardada);
        EXPECT_EQ(w->estadoCelda(Vista(*w).Text_Pote), Form_SubastaINT_2T::EstadoCelda::Guardada);
        // Left again unchanged: told once only.
        if (c.mensajes) {
            Entrar(Vista(*w).Text_Tabla1[0]);
            Entrar(Vista(*w).Text_Mesa1[0]);
            EXPECT_EQ(static_cast<int>(d.messages().size()), c.mensajes);
        }
    }
}

TEST_F(TableroTest, KeysCarryTheEntryAlongPastOneHorseOutOfTheAuction)
{
    // Ten horses: 3 invalidated (row 2), 6 scratched (row 5), 8 and 9
    // scratched (rows 7 and 8).
    Carrera(conn(), 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true, {6, 8, 9});
    CargarRemate(conn(), kHipodromo, 3, 1, Monto());
    exec(QStringLiteral("update carreras_remate set invalidado = 1 where nu_caballo = 3"));
    Abrir(3);
    Vista(*w).Text_Tabla1[4]->setText(QStringLiteral("50"));
    using Celdas = std::array<QLineEdit*, Form_SubastaINT_2T::N>;
    const Celdas& T1 = Vista(*w).Text_Tabla1;
    const Celdas& M1 = Vista(*w).Text_Mesa1;
    const Celdas& T2 = Vista(*w).Text_Tabla2;
    const Celdas& M2 = Vista(*w).Text_Mesa2;
    struct Caso {
        const char* nombre;
        QLineEdit* desde;
        int tecla;
        QWidget* hasta;
    } casos[] = {
        {"Enter past the invalidated row", M1[1], Qt::Key_Return, T1[3]},
        {"Enter past the scratched row", M1[4], Qt::Key_Return, T1[6]},
        {"Enter before two scratched rows stays", M1[6], Qt::Key_Return, M1[6]},
        {"Enter after the last horse", M1[9], Qt::Key_Return, T2[0]},
        {"Enter on the last row", M1[15], Qt::Key_Return, T2[0]},
        {"round 2 Enter past the invalidated row", M2[1], Qt::Key_Return, T2[3]},
        {"round 2 Enter after the last horse", M2[9], Qt::Key_Return, Vista(*w).Text_Pote},
        {"round 2 Enter on the last row", M2[15], Qt::Key_Return, Vista(*w).Text_Pote},
        {"round 1 bid Enter", T1[0], Qt::Key_Return, M1[0]},
        {"round 2 bid Enter", T2[3], Qt::Key_Return, M2[3]},
        {"Backspace in an empty round-2 bid", T2[4], Qt::Key_Backspace, M2[3]},
        {"Backspace in an empty first bid", T1[0], Qt::Key_Backspace, T1[0]},
        {"Backspace in a bid with text", T1[4], Qt::Key_Backspace, T1[4]},
        {"Backspace in an empty buyer", M1[4], Qt::Key_Backspace, T1[4]},
        {"Backspace in an empty round-2 buyer", M2[4], Qt::Key_Backspace, T2[4]},
        // Back past the rows out of the auction, whose buyer cells lie under
        // their banners.
        {"Backspace under the scratched row", T1[6], Qt::Key_Backspace, M1[4]},
        {"Backspace under the invalidated row", T1[3], Qt::Key_Backspace, M1[1]},
        {"round 2 Backspace under the invalidated row", T2[3], Qt::Key_Backspace, M2[1]},
        {"round 2 Backspace under two scratched rows", T2[9], Qt::Key_Backspace, M2[6]},
        {"Up on the first row", T1[0], Qt::Key_Up, T1[0]},
        {"Down on the last row", M1[15], Qt::Key_Down, M1[15]},
        {"Down into a scratched row", T1[4], Qt::Key_Down, T1[4]},
        {"Up into a scratched row", T2[6], Qt::Key_Up, T2[6]},
        {"Down into an invalidated row", T1[1], Qt::Key_Down, T1[2]},
        {"Right from a round-2 buyer", M2[0], Qt::Key_Right, M2[0]},
        {"Left from a round-2 bid", T2[1], Qt::Key_Left, M1[1]},
        {"Right from a round-1 buyer", M1[1], Qt::Key_Right, T2[1]},
        {"Left from a round-2 buyer", M2[1], Qt::Key_Left, T2[1]},
        {"Right from a round-1 bid", T1[1], Qt::Key_Right, M1[1]},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Entrar(c.desde);
        ASSERT_EQ(Foco(), c.desde);
        QTest::keyClick(c.desde, static_cast<Qt::Key>(c.tecla));
        EXPECT_EQ(Foco(), c.hasta) << (Foco() ? Foco()->objectName().toStdString() : std::string("none"));
    }
    EXPECT_EQ(Vista(*w).Text_Tabla1[4]->text(), QString());  // Backspace deleted the selected text only
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

TEST_F(TableroTest, TheRound2BidIsProposedFromRound1ForTheModesThatAskForIt)
{
    Carrera(conn(), 4, {1, 2});
    struct Caso {
        int modo;
        const char* puja;
        const char* tanda2;    // the round-2 cell after Enter
        const char* guardada;  // tabla2 stored
    } casos[] = {
        {1, "7", "4", "4.00"},     {2, "7", "4", "4.00"},   {1, "6", "3", "3.00"},  {2, "7,5", "3,75", "3.75"},
        {1, "12,25", "6,13", "6.13"}, {1, "0", "90", "90.00"}, {2, "", "90", "90.00"}, {0, "7", "90", "90.00"},
        {3, "7", "90", "90.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.modo) + " " + c.puja);
        exec(QStringLiteral("update centroshipicos set no_aut_3t = ? where id_ch = 1"), {c.modo});
        exec(QStringLiteral("update carreras_remate set tabla1 = 0, tabla2 = 90"));
        Abrir(4);
        if (Guardado(4, 1, "tabla2").isEmpty()) {  // the first load creates the rows
            exec(QStringLiteral("update carreras_remate set tabla2 = 90"));
            Abrir(4);
        }
        Escribir(Vista(*w).Text_Tabla1[0], QString::fromUtf8(c.puja));
        db::resetStatementCount();
        QTest::keyClick(Vista(*w).Text_Tabla1[0], Qt::Key_Return);
        const bool propuesta = QString::fromUtf8(c.guardada) != QLatin1String("90.00");
        // The proposal is one store; leaving round 1 is another when it changed.
        const bool cambio1 = !LeerMontoCelda(QString::fromUtf8(c.puja))->esCero();
        EXPECT_EQ(db::statementCount(), (propuesta ? 1 : 0) + (cambio1 ? 1 : 0));
        EXPECT_EQ(Vista(*w).Text_Tabla2[0]->text(), QString::fromUtf8(c.tanda2));
        EXPECT_EQ(Guardado(4, 1, "tabla2"), QString::fromUtf8(c.guardada));
        EXPECT_EQ(Foco(), Vista(*w).Text_Mesa1[0]);
    }
    // A text that is no amount proposes nothing, stores nothing, keeps the focus.
    exec(QStringLiteral("update centroshipicos set no_aut_3t = 1 where id_ch = 1"));
    exec(QStringLiteral("update carreras_remate set tabla1 = 0, tabla2 = 90"));
    Abrir(4);
    d.clear();
    Escribir(Vista(*w).Text_Tabla1[0], QStringLiteral("1,2,3"));
    QTest::keyClick(Vista(*w).Text_Tabla1[0], Qt::Key_Return);
    EXPECT_EQ(Foco(), Vista(*w).Text_Tabla1[0]);
    EXPECT_EQ(Vista(*w).Text_Tabla2[0]->text(), QStringLiteral("90"));
    EXPECT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(Guardado(4, 1, "tabla1"), QStringLiteral("0.00"));
}

TEST_F(TableroTest, TheRound1BuyersEnterLowersExpandsCopiesAndMarksTheHouse)
{
    Carrera(conn(), 5, {1, 2, 3});
    const QColor casa = ui::colorBgr(0x0080FFFF), blanco = ui::colorBgr(0x00FFFFFF);
    struct Caso {
        int modo;
        const char* tecleado;
        const char* mesa1;  // round 1 after Enter, as stored once left
        const char* mesa2;  // round 2 after Enter ("" when no copy)
        bool casa;          // the round-1 bid cell in the house colour
    } casos[] = {
        {0, "PEDRO", "pedro", "", false}, {1, "PEDRO", "pedro", "pedro", false}, {2, "c", "casa", "casa", true},
        {0, "C", "casa", "", true},       {1, "Casa", "casa", "casa", true},    {0, "999", "999", "", true},
        {3, "CASA ", "casa ", "", false}, {1, "JOSÉ", "josé", "josé", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.modo) + " " + c.tecleado);
        exec(QStringLiteral("update centroshipicos set no_aut_3t = ? where id_ch = 1"), {c.modo});
        exec(QStringLiteral("update carreras_remate set mesa1 = '', mesa2 = ''"));
        Abrir(5);
        Escribir(Vista(*w).Text_Mesa1[1], QString::fromUtf8(c.tecleado));
        db::resetStatementCount();
        QTest::keyClick(Vista(*w).Text_Mesa1[1], Qt::Key_Return);
        const bool copia = c.modo == 1 || c.modo == 2;
        // The copy is stored at once, round 1 as its cell is left: one each.
        EXPECT_EQ(db::statementCount(), copia ? 2 : 1);
        EXPECT_EQ(Vista(*w).Text_Mesa1[1]->text(), QString::fromUtf8(c.mesa1));
        EXPECT_EQ(Vista(*w).Text_Mesa2[1]->text(), QString::fromUtf8(c.mesa2));
        EXPECT_EQ(Guardado(5, 2, "mesa1"), QString::fromUtf8(c.mesa1));
        EXPECT_EQ(Guardado(5, 2, "mesa2"), QString::fromUtf8(c.mesa2));
        EXPECT_EQ(Vista(*w).Text_Tabla1[1]->palette().color(QPalette::Base), c.casa ? casa : blanco);
        EXPECT_EQ(Foco(), Vista(*w).Text_Tabla1[2]);
    }
    // Round 2 keeps its capitals; the house texts are exact.
    for (const char* t : {"casa", "Casa", "CASA", "999", "CASA ", "cASA", "c"}) {
        SCOPED_TRACE(t);
        Escribir(Vista(*w).Text_Mesa2[0], QString::fromUtf8(t));
        QTest::keyClick(Vista(*w).Text_Mesa2[0], Qt::Key_Return);
        const QString esperado = QString::fromUtf8(t) == QLatin1String("c") ? QStringLiteral("casa") : QString::fromUtf8(t);
        EXPECT_EQ(Vista(*w).Text_Mesa2[0]->text(), esperado);
        EXPECT_EQ(Guardado(5, 1, "mesa2"), esperado);
        EXPECT_EQ(Vista(*w).Text_Tabla2[0]->palette().color(QPalette::Base), CompradorCasa(esperado) ? casa : blanco);
    }
}

TEST_F(TableroTest, EachLevelStoresOnTheWaysItMay)
{
    Carrera(conn(), 6, {1, 2, 3});
    exec(QStringLiteral("update centroshipicos set no_aut_3t = 1, por_remate = 0 where id_ch = 1"));
    struct Camino {
        const char* nombre;
        std::function<void()> hacer;
        const char* columna;  // horse 1's stored column
        const char* valor;    // its value when stored
    };
    const Camino caminos[] = {
        {"leaving a bid", [this] { Escribir(Vista(*w).Text_Tabla2[0], QStringLiteral("80")); Entrar(Vista(*w).Text_Mesa2[0]); },
         "tabla2", "80.00"},
        {"leaving the pot", [this] { Escribir(Vista(*w).Text_Pote, QStringLiteral("-5")); Entrar(Vista(*w).Text_Mesa2[0]); },
         "pote", "-5.00"},
        {"Enter in the pot", [this] { Escribir(Vista(*w).Text_Pote, QStringLiteral("-6")); QTest::keyClick(Vista(*w).Text_Pote, Qt::Key_Return); },
         "pote", "-6.00"},
        {"the automatic round-2 bid", [this] { Escribir(Vista(*w).Text_Tabla1[0], QStringLiteral("9")); QTest::keyClick(Vista(*w).Text_Tabla1[0], Qt::Key_Return); },
         "tabla2", "5.00"},
        {"the pot rounding", [this] { d.type(QStringLiteral("1000")); w->Label2_Click(); }, "pote", "1000.00"},
        {"leaving a buyer", [this] { Escribir(Vista(*w).Text_Mesa1[0], QStringLiteral("ANA")); Entrar(Vista(*w).Text_Tabla2[0]); },
         "mesa1", "ANA"},
        {"the round-2 buyer's copy", [this] { Escribir(Vista(*w).Text_Mesa1[0], QStringLiteral("luis")); QTest::keyClick(Vista(*w).Text_Mesa1[0], Qt::Key_Return); },
         "mesa2", "luis"},
        {"invalidating", [this] { d.answer(ui::Answer::Yes); w->InvalidarFila(0); }, "invalidado", "1"},
    };
    struct Nivel {
        const QString& nivel;
        std::vector<bool> guarda;  // per way, in the order above
    } niveles[] = {
        {NivelUsuario::Subasta, {true, true, true, true, true, true, true, true}},
        {NivelUsuario::Supervisor, {false, false, true, true, true, true, true, true}},
        {NivelUsuario::Socio, {true, true, true, true, true, false, false, true}},
    };
    for (const Nivel& n : niveles) {
        nivel_usuario_actual = n.nivel;
        for (std::size_t k = 0; k < std::size(caminos); ++k) {
            const Camino& c = caminos[k];
            SCOPED_TRACE(n.nivel.toStdString() + ": " + c.nombre);
            exec(QStringLiteral("update carreras_remate set tabla1 = 0, tabla2 = 0, mesa1 = '', mesa2 = '', pote = 0, "
                                "invalidado = 0"));
            Abrir(6);
            const QString antes = Guardado(6, 1, c.columna);
            c.hacer();
            EXPECT_EQ(Guardado(6, 1, c.columna), n.guarda[k] ? QString::fromUtf8(c.valor) : antes);
        }
    }
}

TEST_F(TableroTest, AClickAsksBeforeInvalidatingAndADoubleClickOnlyRestores)
{
    Carrera(conn(), 7, {1, 2, 3, 4, 5});
    CargarRemate(conn(), kHipodromo, 7, 1, Monto());
    exec(QStringLiteral("update carreras_remate set tabla1 = 1000, mesa1 = 'ANA', tabla2 = 500, mesa2 = 'LUIS', "
                        "tablacasa = 20"));
    Abrir(7);
    const auto fila4 = [] {
        return scalar(QStringLiteral("select concat_ws('|', tabla1, mesa1, tabla2, mesa2, tablacasa, invalidado) "
                                     "from carreras_remate where carrera = 7 and nu_caballo = 4"))
            .toString();
    };
    const int intervalo = QApplication::doubleClickInterval();

    // A double-click on a running horse: nothing asked, nothing changed.
    w->Label_numero_Click(3);
    w->Label_numero_DblClick(3);
    QTest::qWait(intervalo + 100);
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    EXPECT_EQ(fila4(), QStringLiteral("1000.00|ANA|500.00|LUIS|20.00|0"));
    EXPECT_EQ(Vista(*w).Text_Tabla1[3]->text(), QStringLiteral("1000"));

    // A click answered No keeps everything.
    d.answer(ui::Answer::No);
    w->Label_numero_Click(3);
    EXPECT_TRUE(w->clicPendiente(3));
    QTest::qWait(intervalo + 100);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].defaultButton, ui::Answer::No);
    EXPECT_EQ(fila4(), QStringLiteral("1000.00|ANA|500.00|LUIS|20.00|0"));
    EXPECT_TRUE(Vista(*w).Text_ETI_RET[3]->isHidden());

    // Yes: one statement, the banner, the totals without the horse.
    d.clear();
    d.answer(ui::Answer::Yes);
    db::resetStatementCount();
    w->Label_numero_Click(3);
    QTest::qWait(intervalo + 100);
    EXPECT_EQ(db::statementCount(), 1);
    EXPECT_EQ(fila4(), QStringLiteral("0.00|INV|0.00|INV|0.00|1"));
    EXPECT_FALSE(Vista(*w).Text_ETI_RET[3]->isHidden());
    EXPECT_EQ(Vista(*w).Text_ETI_RET[3]->text(), QStringLiteral("INVALIDADO"));
    EXPECT_EQ(Vista(*w).Text_Tabla1[3]->text(), QString());
    EXPECT_EQ(Vista(*w).text_total_t1->text(), QStringLiteral("3600"));  // four horses at 1000, less 10 %
    // A tick keeps it so.
    w->Timer2_Timer();
    EXPECT_FALSE(Vista(*w).Text_ETI_RET[3]->isHidden());
    EXPECT_EQ(Vista(*w).text_total_t1->text(), QStringLiteral("3600"));

    // A double-click restores it: only the mark goes.
    d.clear();
    w->Label_numero_Click(3);
    w->Label_numero_DblClick(3);
    QTest::qWait(intervalo + 100);
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    EXPECT_EQ(fila4(), QStringLiteral("0.00|INV|0.00|INV|0.00|0"));
    EXPECT_TRUE(Vista(*w).Text_ETI_RET[3]->isHidden());
}

TEST_F(TableroTest, ThePotRoundingMakesTheBoardTotalTheFinalAmount)
{
    Carrera(conn(), 8, {1, 2});
    exec(QStringLiteral("update centroshipicos set por_remate = 0 where id_ch = 1"));
    CargarRemate(conn(), kHipodromo, 8, 1, Monto());
    exec(QStringLiteral("update carreras_remate set tabla1 = 4200, tabla2 = 300, pote = 100 where nu_caballo = 1"));
    exec(QStringLiteral("update carreras_remate set pote = 100"));
    Abrir(8);
    ASSERT_EQ(Vista(*w).Text_TotalTabla->text(), QStringLiteral("$4.600,00"));
    struct Caso {
        const char* respuesta;
        const char* pote;   // stored and shown
        const char* total;
        int sentencias;
        int mensajes;
    } casos[] = {
        {"5000", "500", "$5.000,00", 1, 0},
        {"5000", "500", "$5.000,00", 0, 0},  // again: the same pot, nothing to store
        {"40000", "35500", "$40.000,00", 1, 0},
        {"40000,5", "35500", "$40.000,00", 0, 0},  // a half to the even whole number
        {"abc", "35500", "$40.000,00", 0, 1},
        {"", "35500", "$40.000,00", 0, 0},  // cancelled
        {"3000", "-1500", "$3.000,00", 1, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.respuesta);
        d.clear();
        d.type(QString::fromUtf8(c.respuesta));
        db::resetStatementCount();
        w->Label2_Click();
        EXPECT_EQ(db::statementCount(), c.sentencias);
        EXPECT_EQ(static_cast<int>(d.messages().size()), c.mensajes) << d.summary().toStdString();
        EXPECT_EQ(Vista(*w).Text_Pote->text(), QString::fromUtf8(c.pote));
        EXPECT_EQ(Vista(*w).Text_TotalTabla->text(), QString::fromUtf8(c.total));
        EXPECT_EQ(LeerMontoCelda(Guardado(8, 2, "pote").replace('.', ',')), LeerMontoCelda(QString::fromUtf8(c.pote)));
        ASSERT_EQ(d.inputs().size(), 1u);
        EXPECT_EQ(d.inputs()[0].title, QStringLiteral("REDONDEAR REMATE"));
    }
}

TEST_F(TableroTest, AStoreTheNetworkCutsMarksItsCellSaysSoOnceAndIsStoredWhenLeftAgain)
{
    Carrera(conn(), 9, {1, 2});
    FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                     FaultProxy::Unit::MySqlPacket);
    conexion_central = db::Connection::create();
    conexion_central->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 5, 5);
    Abrir(9);
    for (const auto sentido : {FaultProxy::Direction::ClientToServer, FaultProxy::Direction::ServerToClient}) {
        SCOPED_TRACE(sentido == FaultProxy::Direction::ClientToServer ? "request cut" : "reply cut");
        exec(QStringLiteral("update carreras_remate set tabla1 = 0"));
        Abrir(9);
        d.clear();
        // The store is cut: the cell says not stored, once.
        Escribir(Vista(*w).Text_Tabla1[0], QStringLiteral("1500"));
        proxy.cutAfter(0, sentido);
        Entrar(Vista(*w).Text_Mesa1[0]);
        EXPECT_EQ(w->estadoCelda(Vista(*w).Text_Tabla1[0]), Form_SubastaINT_2T::EstadoCelda::NoGuardada);
        EXPECT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        // Cut again when left again: still marked, nothing more said.
        conexion_central->reconnect();
        proxy.cutAfter(0, FaultProxy::Direction::ClientToServer);
        Entrar(Vista(*w).Text_Tabla1[0]);
        Entrar(Vista(*w).Text_Mesa1[0]);
        EXPECT_EQ(w->estadoCelda(Vista(*w).Text_Tabla1[0]), Form_SubastaINT_2T::EstadoCelda::NoGuardada);
        EXPECT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        // A tick leaves the cell as typed (whatever the server holds).
        proxy.reset();
        w->Timer2_Timer();
        EXPECT_EQ(Vista(*w).Text_Tabla1[0]->text(), QStringLiteral("1500"));
        // Left once more with the network back: stored, the mark gone.
        Entrar(Vista(*w).Text_Tabla1[0]);
        Entrar(Vista(*w).Text_Mesa1[0]);
        EXPECT_EQ(Guardado(9, 1, "tabla1"), QStringLiteral("1500.00"));
        EXPECT_EQ(w->estadoCelda(Vista(*w).Text_Tabla1[0]), Form_SubastaINT_2T::EstadoCelda::Guardada);
        EXPECT_EQ(d.messages().size(), 1u);
    }
}

}  // namespace
