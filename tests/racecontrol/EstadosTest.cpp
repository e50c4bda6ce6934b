// Horse states and maximum win bets: the lock's click and double-click,
// the colours of the states, the row boxes and the bulk box with their
// refusals, and two windows on one race.
#include "AdminComun.h"

#include "racecontrol/Pulsable.h"
#include "support/FaultProxy.h"

#include <QTest>

#include <chrono>

using namespace control_carreras;

namespace {

// The tests enter horses with caballo, choose the race with elegir and drive the controls or their
// handlers, then check the rows left in carreras, often along with what the panel shows. Panel
// rows are indexed from 0 in order of entry, so the first horse entered is row 0.
class EstadosTest : public AdminFixture {
protected:
    // Reads the maximums of one race of kIdNorte in id_carrera order, which lines up with the
    // panel rows. They come back as text with two decimals, so a horse without a maximum reads
    // "0.00".
    static QStringList maximos(int carrera)
    {
        QStringList r;
        const db::RecordsetPtr rs = rows(QStringLiteral("select apuesta_max_win from carreras where id_hipodromo=? "
                                                        "and carrera=? order by id_carrera"),
                                         {kIdNorte, carrera});
        for (; !rs->eof(); rs->moveNext())
            r << rs->field(0).toString();
        return r;
    }
};

TEST_F(EstadosTest, ClickBlocksDoubleClickEndsSaleAllowedAndEachStateHasItsColour)
{
    const qlonglong c1 = caballo(kIdNorte, 1, 1);
    const qlonglong c2 = caballo(kIdNorte, 1, 2, 2);  // quota reached, set outside the program
    Form_Admin_Win& v = abrir();
    elegir(v, kNorte, QStringLiteral("1"));
    EXPECT_EQ(fondo(ctl(v).Label_numero[0]), color(ColorAdmin::Permitida));
    EXPECT_EQ(fondo(ctl(v).Label_numero[1]), color(ColorAdmin::Cupo));

    // Through the mouse: a click, then a double-click (its first press is a click).
    QTest::mouseClick(ctl(v).Bton_Bloquear[0], Qt::LeftButton);
    EXPECT_EQ(estado(c1), 1);
    EXPECT_EQ(fondo(ctl(v).Label_numero[0]), color(ColorAdmin::Bloqueada));
    // Counting starts after the mouse click, so only this second click on a horse already at 1 is
    // measured.
    db::resetStatementCount();
    v.Bton_Bloquear_Click(0);
    EXPECT_EQ(db::statementCount(), 0) << "a click on a blocked horse writes nothing and leaves nothing pending";
    // A double-click arrives with a click before it, so the handlers run in that order: the click
    // leaves the state at 1, the double-click takes it to 0.
    v.Bton_Bloquear_Click(0);
    v.Bton_Bloquear_DblClick(0);
    EXPECT_EQ(estado(c1), 0) << "click then double-click ends sale-allowed";
    EXPECT_EQ(fondo(ctl(v).Label_numero[0]), color(ColorAdmin::Permitida));

    // The quota horse: a click blocks it, a double-click allows it.
    v.Bton_Bloquear_Click(1);
    EXPECT_EQ(estado(c2), 1);
    v.Bton_Bloquear_DblClick(1);
    EXPECT_EQ(estado(c2), 0);
    EXPECT_EQ(fondo(ctl(v).Label_numero[1]), color(ColorAdmin::Permitida));

    // A load after all this writes nothing.
    exec(QStringLiteral("update carreras set estado=2 where id_carrera=?"), {c1});
    // State 2 was written behind the window, which last showed 0 for this horse. Finding 2
    // afterwards shows that the load takes the stored state and does not write the displayed one
    // back.
    v.CargarCarreraPrincipal();
    EXPECT_EQ(estado(c1), 2);
    EXPECT_EQ(estado(c2), 0);
    EXPECT_EQ(fondo(ctl(v).Label_numero[0]), color(ColorAdmin::Cupo));
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from ma_principal")), 0) << "no money moved";
}

TEST_F(EstadosTest, ALockOnAHorseAnotherWindowDeletedWritesNothingAndReloads)
{
    const qlonglong c1 = caballo(kIdNorte, 1, 1);
    caballo(kIdNorte, 1, 2);
    Form_Admin_Win& v = abrir();
    elegir(v, kNorte, QStringLiteral("1"));
    exec(QStringLiteral("delete from carreras where id_carrera=?"), {c1});
    // The new row repeats the race and horse number, but the window still holds the deleted key. A
    // lock that looked the horse up by its number would block this row by mistake.
    const qlonglong otro = caballo(kIdNorte, 1, 1);  // entered again: another row, another key
    v.Bton_Bloquear_Click(0);
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, TextosAdmin::CaballoNoEsta);
    EXPECT_EQ(estado(otro), 0);
    EXPECT_EQ(numeros(v), (QStringList{"2", "1"})) << "the race as it is now";
}

TEST_F(EstadosTest, TheBulkMaximumRefusesWhatIsNotAWholeAmountAndWritesRows1To16InOneStatement)
{
    // Twenty horses put four rows beyond the 16 the bulk box reaches, so a write that went too far
    // would show.
    for (int n = 1; n <= 20; ++n)
        caballo(kIdNorte, 2, n);
    Form_Admin_Win& v = abrir();
    elegir(v, kNorte, QStringLiteral("2"));
    const QStringList ceros(20, QStringLiteral("0.00"));
    // Ten digits is the longest amount taken: "12345678901" has eleven and is refused,
    // "9999999999" below has ten and is stored. Fractions are refused, not rounded, with a point
    // or a comma.
    for (const QString& malo : {QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("12.5"),
                                QStringLiteral("12,5"), QStringLiteral(""), QStringLiteral("-5"),
                                QStringLiteral("12345678901")}) {
        SCOPED_TRACE(malo.toStdString());
        d.clear();
        ctl(v).Text_mv->setText(malo);
        QTest::keyClick(ctl(v).Text_mv, Qt::Key_Return);
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, TextosAdmin::MaximoInvalido);
        EXPECT_EQ(maximos(2), ceros);
        // A refusal must leave the row boxes alone too, or they would show a maximum the table
        // does not hold.
        EXPECT_TRUE(ctl(v).Text_maxventa[0]->text().isEmpty());
    }
    d.clear();
    ctl(v).Text_mv->setText(QStringLiteral("9999999999"));
    db::resetStatementCount();
    QTest::keyClick(ctl(v).Text_mv, Qt::Key_Return);
    EXPECT_EQ(db::statementCount(), 1) << "one statement for the 16 rows";
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    QStringList esperado = QStringList(16, QStringLiteral("9999999999.00")) + QStringList(4, QStringLiteral("0.00"));
    EXPECT_EQ(maximos(2), esperado);
    // Index 15 is row 16, the last one written; index 16 is row 17 and stays empty.
    EXPECT_EQ(ctl(v).Text_maxventa[15]->text(), QStringLiteral("9999999999"));
    EXPECT_TRUE(ctl(v).Text_maxventa[16]->text().isEmpty());
}

TEST_F(EstadosTest, TheRowBoxWritesAWholeAmountAboveZeroForItsHorseOnly)
{
    for (int n = 1; n <= 3; ++n)
        caballo(kIdNorte, 3, n);
    Form_Admin_Win& v = abrir();
    elegir(v, kNorte, QStringLiteral("3"));
    struct Caso {
        QString texto;
        QStringList maximos;
        int mensajes;
    };
    // The cases run on the same row and build on each other: the last one still expects 150.00
    // because the twelve-digit amount is refused and the earlier value stays. An empty box and "0"
    // write nothing and give no message.
    const std::vector<Caso> casos = {
        {"", {"0.00", "0.00", "0.00"}, 0},
        {"0", {"0.00", "0.00", "0.00"}, 0},
        {"150", {"0.00", "150.00", "0.00"}, 0},
        {"123456789012", {"0.00", "150.00", "0.00"}, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        d.clear();
        ctl(v).Text_maxventa[1]->setText(c.texto);
        v.Text_maxventa_LostFocus(1);
        EXPECT_EQ(maximos(3), c.maximos);
        EXPECT_EQ(static_cast<int>(d.messages().size()), c.mensajes) << d.summary().toStdString();
    }
    // Keys: digits pass, others are dropped.
    ctl(v).Text_maxventa[2]->clear();
    // The handler returns true when the key is to be dropped.
    EXPECT_FALSE(v.Text_maxventa_KeyPress(2, '7'));
    EXPECT_TRUE(v.Text_maxventa_KeyPress(2, 'a'));
    EXPECT_TRUE(v.Text_maxventa_KeyPress(2, ','));
}

TEST_F(EstadosTest, ACutBulkMaximumLeavesAllSixteenRowsOrNone)
{
    for (int n = 1; n <= 16; ++n)
        caballo(kIdNorte, 4, n);
    testing_support::FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                                      testing_support::FaultProxy::Unit::MySqlPacket);
    // The program's connection is replaced before the window opens, so that what the window sends
    // passes through the proxy and can be cut.
    conexion_central = db::Connection::create();
    conexion_central->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    Form_Admin_Win& v = abrir();
    elegir(v, kNorte, QStringLiteral("4"));
    ctl(v).Text_mv->setText(QStringLiteral("300"));
    // A first store without a cut counts the packets it takes. That count sets the cut points of
    // the loop below.
    proxy.reset();
    v.Text_mv_Enter();
    const int paquetes = proxy.packets();
    ASSERT_GT(paquetes, 1);
    testing_support::CutAllAfter guardia(proxy, std::chrono::seconds(60));
    // Cuts the store after 0, 1, 2 and so on up to paquetes - 1 packets, so every run loses at
    // least the last packet of a full store.
    for (int k = 0; k < paquetes; ++k) {
        SCOPED_TRACE(k);
        exec(QStringLiteral("update carreras set apuesta_max_win=0 where id_hipodromo=?"), {kIdNorte});
        proxy.reset();
        proxy.cutAfter(k);
        v.Text_mv_Enter();
        // The cut is lifted before the rows are counted.
        proxy.reset();
        const qlonglong escritas =
            count(QStringLiteral("select count(*) from carreras where id_hipodromo=? and apuesta_max_win=300"),
                  {kIdNorte});
        // Both results are valid, since a cut can lose the statement itself or only its reply. A
        // count between 1 and 15 would mean a store that was half applied.
        EXPECT_TRUE(escritas == 0 || escritas == 16) << escritas;
    }
    w.reset();
    // The proxy ends with this test, so the shared pointer must not keep a connection that runs
    // through it.
    conexion_central = db::Connection::create();
}

}  // namespace
