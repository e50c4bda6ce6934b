// Live sales by horse and the day's totals: which tickets count, the lines
// and their spacing, empty sums, the check of "REAL", the statements a
// refresh costs whatever the number of tickets, and a timer tick that
// fires while a box of the window is open.
#include "AdminComun.h"

#include "racecontrol/Pulsable.h"

#include <QCheckBox>
#include <QListWidget>

using namespace control_carreras;
using testing_support::TicketRow;

namespace {

class VentaEnVivoTest : public AdminFixture {
protected:
    void boleto(int id_hipodromo, int carrera, int caballo, const char* win, const char* place, int estatus = 0,
                const char* cobrado = "0", int dias = 0)
    {
        const qlonglong n = testing_support::insertTicketRow(
            conn(), TicketRow{.carrera = carrera, .caballo = caballo, .win = win, .place = place,
                              .fecha = fecha.addDays(dias), .estatus = estatus, .id_hipodromo = id_hipodromo});
        exec(QStringLiteral("update ma_principal set cobrado=? where numero=?"), {QString::fromLatin1(cobrado), n});
    }
    static QStringList lineas(const QListWidget* l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
};

TEST_F(VentaEnVivoTest, StakesByHorseCountOnlyTheRaceOfThePanelsRacetrack)
{
    caballo(kIdNorte, 1, 1);
    exec(QStringLiteral("update configuracion set valor_ganador=2.5"));
    // PRUEBA NORTE race 1: horse 3 twice (one paid, one cancelled-for-refund), horse 12 once.
    boleto(kIdNorte, 1, 3, "10", "4", 0);
    boleto(kIdNorte, 1, 3, "2.5", "0", 2, "30");
    boleto(kIdNorte, 1, 12, "1000", "1", 4, "2500");
    // Same race number at PRUEBA SUR, another race and another day: not counted.
    boleto(kIdSur, 1, 3, "700", "0");
    boleto(kIdNorte, 2, 3, "800", "0");
    boleto(kIdNorte, 1, 3, "900", "0", 0, "0", -1);
    Form_Admin_Win& v = abrir();
    elegir(v, kNorte, QStringLiteral("1"));
    v.Timer1_Timer();
    EXPECT_EQ(lineas(ctl(v).Listado), (QStringList{"        CABALLO          VENTA", "",
                                              "            3                    12,5",
                                              "           12                   1000"}));
    EXPECT_EQ(lineas(ctl(v).List_total), (QStringList{"Venta en Gand:       1.013", "Venta en Bsf:     $2.531,25"}));

    v.Label_bTN_Click(1);  // place
    EXPECT_EQ(ctl(v).tipoventa, PoolVenta::Place);
    EXPECT_EQ(fondo(ctl(v).Label_bTN[1]), color(ColorAdmin::Elegido));
    EXPECT_EQ(fondo(ctl(v).Label_bTN[0]), color(ColorAdmin::CaraBoton));
    EXPECT_EQ(lineas(ctl(v).Listado).mid(2), (QStringList{"            3                    4", "           12                   1"}));
    EXPECT_EQ(lineas(ctl(v).List_total), (QStringList{"Venta en Gand:       5", "Venta en Bsf:     $12,50"}));
    v.Timer1_Timer();
    EXPECT_EQ(lineas(ctl(v).List_total)[0], QStringLiteral("Venta en Gand:       5")) << "the timer keeps the pool";

    // A race without tickets.
    ctl(v).Combo_Carreras->setEditText(QStringLiteral("5"));
    v.Boton_Actualizar_Click();
    EXPECT_EQ(lineas(ctl(v).Listado), (QStringList{"        CABALLO          VENTA", ""}));
    EXPECT_EQ(lineas(ctl(v).List_total), (QStringList{"Venta en Gand:       ", "Venta en Bsf:     $0,00"}));
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

TEST_F(VentaEnVivoTest, ARefreshCostsTwoStatementsForThreeOrThreeThousandTickets)
{
    caballo(kIdNorte, 1, 1);
    Form_Admin_Win& v = abrir();
    elegir(v, kNorte, QStringLiteral("1"));
    v.Timer1_Timer();  // prepares their statements
    v.Command1_Click();
    for (const int n : {3, 3000}) {
        SCOPED_TRACE(n);
        exec(QStringLiteral("delete from ma_principal"));
        exec(QStringLiteral("insert into ma_principal (carrera, caballo, win, hora, fecha, id_hipodromo) "
                            "select 1, 1 + seq mod 14, 2, '10:00:00', ?, ? from seq_1_to_%1")
                 .arg(n),
             {fecha, kIdNorte});
        db::resetStatementCount();
        v.Timer1_Timer();
        EXPECT_EQ(db::roundTripCount(), 2);
        db::resetStatementCount();
        v.Command1_Click();
        EXPECT_EQ(db::roundTripCount(), 1) << "the day totals: one query";
        EXPECT_EQ(ctl(v).List_total->item(0)->text(), QStringLiteral("Venta en Gand:       %1").arg(
                                                     n == 3 ? QStringLiteral("6") : QStringLiteral("6.000")));
    }
    // The refresh's read goes by the index of the race.
    const db::RecordsetPtr plan = rows(
        QStringLiteral("explain select caballo, sum(win) from ma_principal where fecha=? and carrera=? and "
                       "id_hipodromo=? group by caballo order by caballo"),
        {fecha, 1, kIdNorte});
    EXPECT_EQ(plan->field(QStringLiteral("key")).toString(), QStringLiteral("ix_ma_principal_carrera"));
}

TEST_F(VentaEnVivoTest, DayTotalsPreviaAndRealWithEmptySumsAndTheCheck)
{
    Form_Admin_Win& v = abrir();
    exec(QStringLiteral("update configuracion set valor_ganador=2"));
    // No ticket: every sum empty.
    v.Command1_Click();
    EXPECT_EQ(lineas(ctl(v).list_resume_diario),
              (QStringList{"", "Venta del Día:    ", " Monto Cobrado: ", "Saldo del Día:    "}));
    EXPECT_EQ(fondo(ctl(v).Frame_verificacion), color(ColorAdmin::Parado));

    // Sales only: paid and owed empty.
    boleto(kIdNorte, 1, 1, "10", "5");
    boleto(kIdSur, 4, 2, "5", "0");
    v.Command1_Click();
    EXPECT_EQ(lineas(ctl(v).list_resume_diario),
              (QStringList{"", "Venta del Día:    $40,00", " Monto Cobrado: ", "Saldo del Día:    "}));
    EXPECT_EQ(fondo(ctl(v).Frame_verificacion), color(ColorAdmin::Parado));

    // A prize to pay (1) and a refund paid (3): REAL counts both, PREVIA the paid one.
    boleto(kIdNorte, 2, 1, "1", "0", 1, "25.50");
    boleto(kIdNorte, 2, 2, "1", "0", 3, "2");
    boleto(kIdNorte, 2, 2, "1", "0", 3, "999", 1);  // another day
    v.Bton_Ventas_Dia_Click();
    EXPECT_EQ(lineas(ctl(v).list_resume_diario),
              (QStringList{"", "Venta del Día:    $44,00", " Monto Cobrado: $2,00", "Saldo del Día:    $42,00"}));
    v.Command1_Click();
    EXPECT_EQ(lineas(ctl(v).list_resume_diario),
              (QStringList{"", "Venta del Día:    $44,00", " Monto Cobrado: $27,50", "Saldo del Día:    $16,50"}));
    EXPECT_EQ(fondo(ctl(v).Frame_verificacion), color(ColorAdmin::Parado)) << "a prize not paid yet";

    exec(QStringLiteral("update ma_principal set estatus=2 where estatus=1"));
    v.Command1_Click();
    EXPECT_EQ(fondo(ctl(v).Frame_verificacion), color(ColorAdmin::Activo)) << "everything won has been paid";
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

TEST_F(VentaEnVivoTest, ATickInsideABoxOfTheWindowDoesNotNestAndAFailedTickShowsNothing)
{
    caballo(kIdNorte, 1, 1);
    boleto(kIdNorte, 1, 1, "7", "0");
    Form_Admin_Win& v = abrir();
    elegir(v, kNorte, QStringLiteral("1"));

    // The refresh asked for by hand fails and shows its error; the timer
    // fires while that box is open, with the connection back by then.
    const db::ConnectionPtr buena = conexion_central;
    int cajas = 0;
    qlonglong enviadasEnElTick = -1;
    ui::setMessageHook([&](const ui::MessageRequest&) {
        ++cajas;
        conexion_central = buena;
        ctl(v).Listado->clear();
        const qlonglong antes = db::statementCount();
        v.Timer1_Timer();
        enviadasEnElTick = db::statementCount() - antes;
        return ui::Answer::Ok;
    });
    conexion_central = db::Connection::create();  // never opened: every statement fails
    v.Boton_Actualizar_Click();
    EXPECT_EQ(cajas, 1);
    EXPECT_EQ(enviadasEnElTick, 0) << "the tick inside the refresh's box did not start another refresh";
    EXPECT_EQ(ctl(v).Listado->count(), 0);
    ui::setMessageHook([&](const ui::MessageRequest&) {
        ++cajas;
        return ui::Answer::Ok;
    });
    conexion_central = db::Connection::create();

    // A failing tick on its own shows nothing; the next tick after the
    // connection is back refreshes.
    cajas = 0;
    v.Timer1_Timer();
    EXPECT_EQ(cajas, 0);
    conexion_central = buena;
    v.Timer1_Timer();
    EXPECT_EQ(ctl(v).Listado->count(), 3);

    // A tick inside another handler's box refreshes as usual.
    ui::setMessageHook([&](const ui::MessageRequest&) {
        ++cajas;
        v.Timer1_Timer();
        return ui::Answer::Ok;
    });
    ctl(v).Listado->clear();
    ctl(v).ChecksProducto[0]->setChecked(true);
    v.Bton_GuardarCambios2_Click();
    EXPECT_EQ(ctl(v).Listado->count(), 3);
    EXPECT_EQ(count(QStringLiteral("select count(*) from carreras where id_hipodromo=? and venta=0"), {kIdNorte}), 1);
    ui::setMessageHook({});
}

TEST_F(VentaEnVivoTest, TheSwitchesStopAndStartTheRefreshAndTheCurtainsCoverTheLists)
{
    Form_Admin_Win& v = abrir();
    ctl(v).Timer1->start();
    v.Frame5_Click();
    EXPECT_FALSE(ctl(v).Timer1->isActive());
    EXPECT_EQ(fondo(ctl(v).Frame5), color(ColorAdmin::Parado));
    v.Frame6_Click();
    v.Frame6_DblClick();
    EXPECT_TRUE(ctl(v).Timer1->isActive());
    EXPECT_EQ(fondo(ctl(v).Frame6), color(ColorAdmin::Activo));
    EXPECT_EQ(fondo(ctl(v).Frame5), color(ColorAdmin::Parado)) << "each switch shows its own last action";

    v.show();
    v.Bton_Bloquear_Frame1_Click();
    EXPECT_TRUE(ctl(v).Frame_Bloqueo->isVisible());
    EXPECT_EQ(ctl(v).Frame_Bloqueo->geometry(), ctl(v).Listado->geometry());
    v.Bton_Bloquear_Frame1_DblClick();
    EXPECT_FALSE(ctl(v).Frame_Bloqueo->isVisible());
    v.Bton_Bloquear_frame2_Click();
    EXPECT_EQ(ctl(v).Frame_bloqueo2->geometry(), ctl(v).list_resume_diario->geometry());
    ctl(v).Timer1->stop();
}

}  // namespace
