// The race-closing window: the automatic closing at the edges of the post
// time (the server clock fixed with SET timestamp), what it must never
// touch, its bounded statements, the lists, and the shift of post times
// with its refusals, all or nothing.
#include "AdminComun.h"
#include "racecontrol/CierreCarreras.h"
#include "platform/ui/RecordsetModel.h"
#include "racecontrol/Form_VeC.h"
#include "support/Cortes.h"
#include "support/FaultProxy.h"

#include <QComboBox>
#include <QStringList>

#include <thread>

using namespace control_carreras;
using testing_support::FaultProxy;

namespace {

// Drives the race-closing window against a private database, with two test racetracks whose races
// the tests make themselves. Rows are inserted, the server clock is pinned through the window's
// own connection, the closing tick or a button handler is called by hand, and the outcome is read
// back from the table, the grid and the recorded message boxes. The shift of post times is also
// called directly, through a proxy that cuts the connection, to compare what it reports with what
// the rows hold. A separate fixture at the end checks the demo card against the real clock.
class CierreTest : public AdminFixture {
protected:
    void SetUp() override
    {
        // The base goes first: it makes the test database the central one, removes the races left
        // by the previous test and reads `fecha`, which the helpers below use.
        AdminFixture::SetUp();
        // The demo's races are not these tests' concern.
        exec(QStringLiteral("update carreras set venta=0 where id_hipodromo not in (?, ?)"), {kIdNorte, kIdSur});
        v = std::make_unique<Form_VeC>();
        v->Form_Load();
        v->Timer1->stop();  // the tests tick by hand
    }
    void TearDown() override
    {
        // The window is destroyed before the base processes pending events, so none of them
        // reaches it half torn down.
        v.reset();
        AdminFixture::TearDown();
    }

    // The server clock of the window's connection at that time of the
    // business date.
    void reloj(const char* hora)
    {
        // SET timestamp holds for one session, so the clock is fixed on whatever connection
        // `conexion_central` points to at the time of the call. It stays frozen there until set
        // again, which lets a case sit exactly on 14:30:59 however long the test takes.
        conexion_central->execute(QStringLiteral("SET timestamp = UNIX_TIMESTAMP(CONCAT(?, ' ', ?))"),
                                  {fecha, QString::fromLatin1(hora)});
    }

    // A race of horses 1..n at a post time, open or closed.
    static void carrera(int id_hipodromo, int numero, const char* hora, int venta = 1, int n = 2,
                        QDate otraFecha = QDate())
    {
        // Inserts one row per horse, all with the same hour and flags. With n = 6 the race takes
        // six rows, so a change that reached just some of them would be noticed. An invalid
        // `otraFecha`, the default, means the business date.
        for (int k = 1; k <= n; ++k)
            testing_support::insertRaceRow(
                conn(), {.fecha = otraFecha.isValid() ? otraFecha : testing_support::BusinessDate,
                         .hora = QTime::fromString(QString::fromLatin1(hora), QStringLiteral("HH:mm")),
                         .carrera = numero, .nu_caballo = k, .caballo = QStringLiteral("C%1").arg(k),
                         .id_hipodromo = id_hipodromo, .venta = venta});
    }

    // "venta venta_rm p2 p3 p4 p5 p6 vv" of every row of a race, rows joined by "|".
    static QString banderas(int id_hipodromo, int numero, QDate f = QDate())
    {
        // An invalid date is sent as null, so coalesce falls back to the date in configuracion.
        // Rows come in key order to keep the text comparable. A two-horse race on sale with its
        // other flags at zero reads "1 0 0 0 0 0 0 0|1 0 0 0 0 0 0 0".
        return scalar(QStringLiteral("select group_concat(concat_ws(' ', venta, venta_rm, ventap2, ventap3, ventap4, "
                                     "ventap5, ventap6, vv) order by id_carrera separator '|') from carreras "
                                     "where id_hipodromo=? and carrera=? and fecha=coalesce(?, (select fecha from "
                                     "configuracion))"),
                      {id_hipodromo, numero, f.isValid() ? db::Param(f) : db::Param()})
            .toString();
    }

    static QString horas(int id_hipodromo)
    {
        // Distinct folds the rows of a race into one entry when they agree; rows that disagree
        // would show the race twice, as in "1@14:55,1@15:05". There is no filter by date, so races
        // of other dates are included.
        return scalar(QStringLiteral("select group_concat(distinct concat(carrera, '@', time_format(hora, '%H:%i')) "
                                     "order by carrera) from carreras where id_hipodromo=?"),
                      {id_hipodromo})
            .toString();
    }

    // The grid's rows of a racetrack as "race hour status".
    QStringList lista(const QString& hipodromo) const
    {
        QStringList l;
        // The hour is cut to its first five characters, so a race 3 at 14:30 that is closed reads
        // "3 14:30 0". Grid order is kept, which lets the tests check the sorting too.
        for (int r = 0; r < v->DataGrid1->rows(); ++r)
            if (v->DataGrid1->cellText(r, 0) == hipodromo)
                l << v->DataGrid1->cellText(r, 1) + QLatin1Char(' ') + v->DataGrid1->cellText(r, 2).left(5) +
                         QLatin1Char(' ') + v->DataGrid1->cellText(r, 3);
        return l;
    }

    // Types into the combos instead of choosing from their lists, so a test can give values no
    // list would offer, such as "a", "1.5" or an empty race. Button 0 adds the minutes and 1
    // subtracts them.
    void desplazar(const QString& hipodromo, const QString& numero, const QString& minutos, int boton)
    {
        v->Combo_Hipodromo->setEditText(hipodromo);
        v->Combo1->setEditText(numero);
        v->Combo_Tiempo->setEditText(minutos);
        v->Btn_Minutes_Click(boton);
    }

    std::unique_ptr<Form_VeC> v;
};

TEST_F(CierreTest, ARaceClosesFromTheMinuteAfterItsPostTime)
{
    // The post time is 14:30, and the whole of that minute still sells: 14:30:59 leaves the race
    // open and 14:31:00 closes it. The last case shows that a race long overdue closes as well.
    struct Caso {
        const char* reloj;
        bool cerrada;
    } casos[] = {{"14:29:59", false}, {"14:30:00", false}, {"14:30:59", false}, {"14:31:00", true},
                 {"18:00:00", true}};
    // Two horses give two groups of eight flags, with every flag set beforehand so that the ones
    // the tick clears stand out. In the closed text the eighth, vv, is still 1.
    const QString abierta = QStringLiteral("1 1 1 1 1 1 1 1|1 1 1 1 1 1 1 1");
    const QString cerrada = QStringLiteral("0 0 0 0 0 0 0 1|0 0 0 0 0 0 0 1");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.reloj);
        exec(QStringLiteral("delete from carreras where id_hipodromo=?"), {kIdNorte});
        carrera(kIdNorte, 3, "14:30");
        exec(QStringLiteral("update carreras set venta_rm=1, ventap2=1, ventap3=1, ventap4=1, ventap5=1, ventap6=1, "
                            "vv=1 where id_hipodromo=?"),
             {kIdNorte});
        // Empties the grid so that what it shows afterwards can come only from this tick.
        // Otherwise the list left by an earlier case could pass for a refresh.
        v->DataGrid1->setRecordset(nullptr);
        reloj(c.reloj);
        v->Timer1_Timer();
        EXPECT_EQ(banderas(kIdNorte, 3), c.cerrada ? cerrada : abierta) << "vv is never closed here";
        // Only a tick that closed a race refreshes the list, with every race.
        EXPECT_EQ(lista(kNorte), c.cerrada ? QStringList{QStringLiteral("3 14:30 0")} : QStringList{});
    }
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

TEST_F(CierreTest, ClosedRacesOtherDatesAndLaterRacesAreNeverTouched)
{
    // At 15:00 race 1 is due and race 3 is not. Race 2 is past its time but already closed, so its
    // remaining flags must survive as "0 1 1 0 1 0 0 0". The races of PRUEBA SUR at 09:00 belong
    // to the day before and the day after: comparing the hour without the date would close them
    // wrongly.
    carrera(kIdNorte, 1, "10:00");
    carrera(kIdNorte, 2, "10:00", 0);  // closed, its auction and picks still open
    exec(QStringLiteral("update carreras set venta_rm=1, ventap2=1, ventap4=1 where id_hipodromo=? and carrera=2"),
         {kIdNorte});
    carrera(kIdNorte, 3, "16:00");
    carrera(kIdSur, 1, "09:00", 1, 2, fecha.addDays(-1));
    carrera(kIdSur, 2, "09:00", 1, 2, fecha.addDays(1));
    reloj("15:00:00");
    db::resetStatementCount();
    v->Timer1_Timer();
    // Read right after the tick, before the checks below run statements of their own.
    const qlonglong sentencias = db::statementCount();
    EXPECT_EQ(banderas(kIdNorte, 1), QStringLiteral("0 0 0 0 0 0 0 0|0 0 0 0 0 0 0 0"));
    EXPECT_EQ(banderas(kIdNorte, 2), QStringLiteral("0 1 1 0 1 0 0 0|0 1 1 0 1 0 0 0"));
    EXPECT_EQ(banderas(kIdNorte, 3), QStringLiteral("1 0 0 0 0 0 0 0|1 0 0 0 0 0 0 0"));
    EXPECT_EQ(banderas(kIdSur, 1, fecha.addDays(-1)), QStringLiteral("1 0 0 0 0 0 0 0|1 0 0 0 0 0 0 0"));
    EXPECT_EQ(banderas(kIdSur, 2, fecha.addDays(1)), QStringLiteral("1 0 0 0 0 0 0 0|1 0 0 0 0 0 0 0"));
    // Configuration, the one UPDATE, the list.
    EXPECT_EQ(sentencias, 3);

    // Forty more races due: still one UPDATE.
    for (int k = 10; k < 50; ++k)
        carrera(kIdSur, k, "11:00");
    // The forty new races have two rows each, so 80 rows are due, yet the count must equal that of
    // the first tick, which closed a single race. This keeps the cost of a tick independent of how
    // many races are due.
    db::resetStatementCount();
    v->Timer1_Timer();
    EXPECT_EQ(db::statementCount(), sentencias);
    // The date is part of the filter because the two races of the neighbouring days are still
    // open, as checked above.
    EXPECT_EQ(count(QStringLiteral("select count(*) from carreras where id_hipodromo=? and fecha=? and venta=1"),
                    {kIdSur, fecha}),
              0);

    // A tick with nothing due: two statements, the list stays.
    const int filas = v->DataGrid1->rows();
    // With an empty grid the comparison of row counts below would hold without proving that the
    // list stayed.
    ASSERT_GT(filas, 0);
    db::resetStatementCount();
    v->Timer1_Timer();
    EXPECT_EQ(db::statementCount(), 2);
    EXPECT_EQ(v->DataGrid1->rows(), filas);
}

TEST_F(CierreTest, ATickThatFailsShowsNoBoxAndTheNextOneCloses)
{
    carrera(kIdNorte, 1, "10:00");
    // The window works through the global connection, so replacing it makes the tick fail. The
    // good one has to be back before `reloj` runs, since that statement goes through the same
    // global.
    const db::ConnectionPtr buena = conexion_central;
    conexion_central = db::Connection::create();  // never opened: every statement fails
    v->Timer1_Timer();
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    conexion_central = buena;
    reloj("12:00:00");
    v->Timer1_Timer();
    EXPECT_EQ(banderas(kIdNorte, 1), QStringLiteral("0 0 0 0 0 0 0 0|0 0 0 0 0 0 0 0"));
}

TEST_F(CierreTest, TheSquareStopsAndStartsTheClosing)
{
    EXPECT_EQ(fondo(v->Frame_Cerrador), color(0x0000FF00));
    // SetUp left the timer stopped, so it is started here; otherwise the click would have nothing
    // to stop and the check after it would prove nothing.
    v->Timer1->start();
    v->Frame_Cerrador_Click();
    EXPECT_FALSE(v->Timer1->isActive());
    // Colours are written blue, green, red from the high byte down: 0x000000FF is red for stopped
    // and 0x0000FF00 green for running.
    EXPECT_EQ(fondo(v->Frame_Cerrador), color(0x000000FF));
    v->Frame_Cerrador_DblClick();
    EXPECT_TRUE(v->Timer1->isActive());
    // The interval is in milliseconds, so the closing runs every ten seconds once restarted.
    EXPECT_EQ(v->Timer1->interval(), 10000);
    EXPECT_EQ(fondo(v->Frame_Cerrador), color(0x0000FF00));
    EXPECT_EQ(v->windowTitle(), QStringLiteral("CONTROL DE CIERRE DE CARRERAS"));
}

TEST_F(CierreTest, TheListsFilterByRacetrackAndState)
{
    carrera(kIdNorte, 1, "15:00");
    carrera(kIdNorte, 2, "13:00", 0);
    carrera(kIdNorte, 3, "12:00");
    carrera(kIdSur, 1, "11:00");
    v->Combo_Hip_GotFocus();
    ASSERT_GE(v->Combo_Hip->findText(kNorte), 0);
    EXPECT_EQ(v->Combo_Hip->itemText(v->Combo_Hip->count() - 1), QStringLiteral("TODOS"));
    v->Combo_Hipodromo_GotFocus();
    EXPECT_EQ(v->Combo_Hipodromo->findText(QStringLiteral("TODOS")), -1);

    v->Combo_Hip->setEditText(kNorte);
    v->Command1_Click();
    // Rows follow the post time, not the race number: race 3 at 12:00 comes before race 2 at 13:00
    // and race 1 at 15:00. The three buttons then show all races, the open ones and the closed
    // ones.
    EXPECT_EQ(lista(kNorte), (QStringList{"3 12:00 1", "2 13:00 0", "1 15:00 1"}));
    EXPECT_EQ(v->DataGrid1->rows(), 3) << "one racetrack only";
    v->Command2_Click();
    EXPECT_EQ(lista(kNorte), (QStringList{"3 12:00 1", "1 15:00 1"}));
    v->Command3_Click();
    EXPECT_EQ(lista(kNorte), (QStringList{"2 13:00 0"}));
    v->Combo_Hip->setEditText(QStringLiteral("TODOS"));
    v->Command1_Click();
    EXPECT_EQ(lista(kSur), (QStringList{"1 11:00 1"}));
    EXPECT_EQ(v->DataGrid1->recordsetModel()->headerData(2, Qt::Horizontal).toString(), QStringLiteral(" HORA "));
    v->Combo_Hip->setEditText(QString());
    v->Command1_Click();
    EXPECT_EQ(v->DataGrid1->rows(), 0) << "an empty filter is no racetrack";

    // The shift's race list: the open races in post-time order, then "Todas".
    v->Combo_Hipodromo->setEditText(kNorte);
    v->Combo1_GotFocus();
    QStringList carreras;
    for (int i = 0; i < v->Combo1->count(); ++i)
        carreras << v->Combo1->itemText(i);
    // Race 2 is missing because it is closed, and race 3 leads because it runs at 12:00, before
    // race 1 at 15:00.
    EXPECT_EQ(carreras, (QStringList{"3", "1", "Todas"}));
}

TEST_F(CierreTest, TheShiftMovesOpenRacesAllOrNone)
{
    // Each case starts from races at 14:55, 15:05 and 23:55 plus a closed one at 10:00. Adding 10
    // to all would take race 3 to 00:05, so none moves and the message names race 3; adding 4
    // reaches 23:59 and is accepted. 15:05 is 905 minutes into the day, so minus 905 lands on
    // 00:00 and minus 916 is refused. "Todas" and an empty race both mean all open races. Minutes
    // that are not a whole number give the message without a race number.
    struct Caso {
        const char* nombre;
        const char* carreraCombo;
        const char* minutos;
        int boton;  // 0 "+", 1 "-"
        const char* despues;  // the post times of PRUEBA NORTE after the click
        const char* mensaje;  // nullptr: none
    } casos[] = {
        {"14:55 plus 10", "1", "10", 0, "1@15:05,2@15:05,3@23:55,4@10:00", nullptr},
        {"15:05 minus 10", "2", "10", 1, "1@14:55,2@14:55,3@23:55,4@10:00", nullptr},
        {"00 changes nothing", "Todas", "00", 0, "1@14:55,2@15:05,3@23:55,4@10:00", nullptr},
        {"a moves nothing", "Todas", "a", 0, "1@14:55,2@15:05,3@23:55,4@10:00", "Error actualizando la carrera:  "},
        {"1.5 moves nothing", "1", "1.5", 0, "1@14:55,2@15:05,3@23:55,4@10:00", "Error actualizando la carrera:  "},
        {"past midnight refuses all", "Todas", "10", 0, "1@14:55,2@15:05,3@23:55,4@10:00",
         "Error actualizando la carrera: 3 "},
        {"to 23:59 moves", "Todas", "4", 0, "1@14:59,2@15:09,3@23:59,4@10:00", nullptr},
        {"before midnight refuses", "2", "916", 1, "1@14:55,2@15:05,3@23:55,4@10:00",
         "Error actualizando la carrera: 2 "},
        {"to 00:00 moves", "2", "905", 1, "1@14:55,2@00:00,3@23:55,4@10:00", nullptr},
        {"all open ones, the closed stays", "", "5", 1, "1@14:50,2@15:00,3@23:50,4@10:00", nullptr},
        {"a closed race alone: nothing", "4", "5", 0, "1@14:55,2@15:05,3@23:55,4@10:00", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        exec(QStringLiteral("delete from carreras where id_hipodromo in (?, ?)"), {kIdNorte, kIdSur});
        carrera(kIdNorte, 1, "14:55");
        carrera(kIdNorte, 2, "15:05");
        carrera(kIdNorte, 3, "23:55");
        carrera(kIdNorte, 4, "10:00", 0);
        carrera(kIdSur, 1, "14:55");
        // One row with the same race number and hour on the next day: a shift that forgot the date
        // would move it.
        carrera(kIdNorte, 1, "14:55", 1, 1, fecha.addDays(1));
        // Messages pile up across clicks, so they are cleared for the size check below to count
        // this click's alone.
        d.clear();
        desplazar(kNorte, QString::fromLatin1(c.carreraCombo), QString::fromLatin1(c.minutos), c.boton);
        EXPECT_EQ(scalar(QStringLiteral("select group_concat(distinct concat(carrera, '@', time_format(hora, "
                                        "'%H:%i')) order by carrera) from carreras where id_hipodromo=? and fecha=?"),
                         {kIdNorte, fecha})
                      .toString(),
                  QString::fromLatin1(c.despues));
        // Counts the different hours within each race and keeps the highest count, so 1 means that
        // no race of the date was split by a partial update.
        EXPECT_EQ(count(QStringLiteral("select count(distinct hora) from carreras where id_hipodromo=? and fecha=? "
                                       "group by carrera order by 1 desc limit 1"),
                        {kIdNorte, fecha}),
                  1)
            << "every row of a race keeps one post time";
        EXPECT_EQ(horas(kIdSur), QStringLiteral("1@14:55")) << "another racetrack never moves";
        EXPECT_EQ(count(QStringLiteral("select count(*) from carreras where id_hipodromo=? and fecha<>? and "
                                       "hora='14:55:00'"),
                        {kIdNorte, fecha}),
                  1)
            << "another date never moves";
        if (c.mensaje) {
            // Stops the test here when there is no message, since the lines below index the first
            // one.
            ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
            EXPECT_EQ(d.messages()[0].text, QString::fromLatin1(c.mensaje));
            EXPECT_EQ(d.messages()[0].title, QStringLiteral("VERIFICARLA AL RATO"));
            EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
        } else {
            EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
        }
    }
}

TEST_F(CierreTest, ShiftStatementsAndACutAtEveryPacketLeaveAllOrNothing)
{
    carrera(kIdNorte, 1, "14:55", 1, 6);
    carrera(kIdNorte, 2, "15:05", 1, 6);
    const QString antes = horas(kIdNorte);
    db::resetStatementCount();
    // No race number means all open races: 14:55 and 15:05 both move ten minutes, which gives the
    // `despues` text that the cut runs are compared with.
    ASSERT_EQ(CorrerHoras(conexion_central, fecha, kNorte, std::nullopt, 10).estado,
              ResultadoCorrimiento::Estado::Hecho);
    // Begin, the locking read, the UPDATE, commit.
    EXPECT_LE(db::statementCount(), 4);
    const QString despues = horas(kIdNorte);
    ASSERT_EQ(despues, QStringLiteral("1@15:05,2@15:15"));

    // Cut after every packet: done when every row moved, not done when
    // none did; a reply lost after the commit is found by the rows' new
    // post times. A shift must never be said not done when it stands: the
    // next click would move the races twice.
    FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                     FaultProxy::Unit::MySqlPacket);
    // Only this connection passes through the proxy. The rows are restored and read over another
    // one, so the cuts do not disturb them.
    const db::ConnectionPtr c = db::Connection::create();
    c->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    const auto datos = [&] {
        exec(QStringLiteral("update carreras set hora = if(carrera = 1, '14:55', '15:05') where id_hipodromo = ?"),
             {kIdNorte});
    };
    datos();
    // Confirms that the restoring statement gives back exactly the starting hours; the cut runs
    // take `antes` as the picture of a shift not done.
    ASSERT_EQ(horas(kIdNorte), antes);
    const auto foto = [&] { return horas(kIdNorte); };
    const auto accion = [&] { return CorrerHoras(c, fecha, kNorte, std::nullopt, 10).escritura.desenlace; };
    // The same shift once before each cut run: a connection reopened after
    // a cut prepares its statements again there, so every cut falls on the
    // packets counted.
    const auto volver = testing_support::RestaurarPreparando(datos, accion);
    const testing_support::DesenlacesCortados r =
        testing_support::CortarEnCadaPaqueteDiciendo(proxy, volver, accion, foto, antes);
    // Both counts must be above zero: together they show that the cuts fell on both sides of the
    // commit, so neither answer goes untested.
    EXPECT_GT(r.noHechos, 0);
    EXPECT_GT(r.hechos, 0) << "a reply lost after the commit is found by the post times";
    // Here the reply is lost and the rows cannot be read again, so the honest answer is not known.
    // The hours checked next show that the shift did stand, which is why "not done" would have
    // been wrong.
    EXPECT_EQ(testing_support::SinPoderComprobar(proxy, volver, accion), Desenlace::Desconocido);
    EXPECT_EQ(horas(kIdNorte), despues) << "the commit reached the server";
}

// The window says it does not know when the reply was lost and the server
// cannot be asked: the administrator looks at the post times before
// shifting again.
TEST_F(CierreTest, TheShiftSaysNotKnownWhenTheServerCannotBeAsked)
{
    carrera(kIdNorte, 1, "14:55");
    FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                     FaultProxy::Unit::MySqlPacket);
    const db::ConnectionPtr propia = conexion_central;
    // The window shifts over the global connection, so that is the one led through the proxy. The
    // original is kept in `propia` and put back at the end, before TearDown.
    conexion_central = db::Connection::create();
    conexion_central->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    const auto volver = [] {
        exec(QStringLiteral("update carreras set hora = '14:55' where id_hipodromo = ?"), {kIdNorte});
    };
    // Turns what the window tells the user into an outcome: no box means done, the error text with
    // race "1 " means not done, and the other text means not known. Messages are cleared on entry
    // because the lambda may run more than once.
    const auto correr = [&] {
        d.clear();
        desplazar(kNorte, QStringLiteral("1"), QStringLiteral("10"), 0);
        if (d.messages().empty())
            return Desenlace::Hecho;
        // EXPECT is used because GoogleTest's ASSERT macros need a function returning void, and
        // this lambda returns an outcome.
        EXPECT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].title, TextosVeC::TituloError);
        if (d.messages()[0].text == TextosVeC::ErrorCarrera + QStringLiteral("1 "))
            return Desenlace::NoHecho;
        EXPECT_TRUE(d.messages()[0].text.startsWith(TextosVeC::CorrimientoDesconocido))
            << d.messages()[0].text.toStdString();
        return Desenlace::Desconocido;
    };
    EXPECT_EQ(testing_support::SinPoderComprobar(proxy, volver, correr), Desenlace::Desconocido);
    // Ten minutes from 14:55, added once: the shift reached the server although the window could
    // not confirm it.
    EXPECT_EQ(horas(kIdNorte), QStringLiteral("1@15:05"));
    conexion_central = propia;
}

}  // namespace

namespace {

// The demo card as made at the suite's start, untouched.
class CierreDemoTest : public AdminFixture {};

// Has a fixture of its own because CierreTest closes the demo races in its SetUp. The server clock
// is not pinned here, so the card is measured against the real time.
TEST_F(CierreDemoTest, TheDemoCardStartsHalfAnHourAfterItIsMadeAndTheClosingLeavesItOpen)
{
    // One row per race, with the highest and lowest hour of its horses to show whether they agree.
    // The server's own time comes in the same query, so hours and clock are read together.
    const db::RecordsetPtr rs = rows(QStringLiteral(
        "select carrera, id_hipodromo, max(time_to_sec(hora)) as s, min(time_to_sec(hora)) as s0, max(venta) as venta, "
        "time_to_sec(curtime()) as ahora from carreras where fecha = curdate() and id_hipodromo in (1, 2) "
        "group by id_hipodromo, carrera order by id_hipodromo, carrera"));
    ASSERT_FALSE(rs->eof());
    const qlonglong ahora = rs->field(QStringLiteral("ahora")).toLongLong();
    const qlonglong primera = rs->field(QStringLiteral("s")).toLongLong();  // LA RINCONADA race 1
    const qlonglong tope = 23 * 3600 + 59 * 60;
    // The card was made within the last minutes: its first race is at most
    // 30 minutes away and still to come (23:59 at the latest).
    EXPECT_LE(primera - ahora, 30 * 60);
    // The cap matters near midnight. At 23:59:30 a first race held at 23:59 is already behind the
    // clock, so the bound becomes 23:58 and the check still passes.
    EXPECT_GT(primera, std::min(ahora, tope - 60));
    // Race 1 runs half an hour after the card is made, so taking 30 minutes off gives the moment
    // it was made.
    const qlonglong base = primera - 30 * 60;
    int abiertas = 0;
    for (; !rs->eof(); rs->moveNext()) {
        const int n = rs->field(QStringLiteral("carrera")).toInt();
        const int hip = rs->field(QStringLiteral("id_hipodromo")).toInt();
        SCOPED_TRACE(QStringLiteral("racetrack %1 race %2").arg(hip).arg(n).toStdString());
        EXPECT_EQ(rs->field(QStringLiteral("s0")).toLongLong(), rs->field(QStringLiteral("s")).toLongLong())
            << "one post time per race";
        // When the first race itself was held at 23:59, the base can no longer be worked out from
        // it, so the spacing is not checked.
        if (primera < tope) {
            // Races are 30 minutes apart and racetrack 2 runs five minutes later. With a base of
            // 10:00, race 3 of racetrack 2 falls at 11:35, and anything past 23:59 is held there.
            EXPECT_EQ(rs->field(QStringLiteral("s")).toLongLong(),
                      std::min(base + (30LL * n + (hip == 2 ? 5 : 0)) * 60, tope));
        }
        abiertas += rs->field(QStringLiteral("venta")).toInt();
    }
    // Without an open race the final comparison would be zero against zero and say nothing about
    // the tick.
    ASSERT_GT(abiertas, 0);

    // A tick now closes none of them.
    Form_VeC v;
    v.Form_Load();
    v.Timer1->stop();
    v.Timer1_Timer();
    // Counts pairs of racetrack and race instead of rows, to match `abiertas`, which added one
    // venta value per race.
    EXPECT_EQ(count(QStringLiteral("select count(distinct id_hipodromo, carrera) from carreras where fecha = curdate() "
                                   "and id_hipodromo in (1, 2) and venta = 1")),
              abiertas);
}

}  // namespace
