// Opening and closing sales: the ticked products' flags with vv, the
// indicators only after the write, races without rows, processed races, a
// write the server refuses or the network cuts, and what a clerk's sale
// sees on another connection.
#include "AdminComun.h"

#include "core/Sesion.h"
#include "sales/VentaWPS.h"
#include "support/FaultProxy.h"

#include <QCheckBox>

#include <chrono>

using namespace control_carreras;
using testing_support::FaultProxy;

namespace {

// Each test inserts race rows, opens the window, selects a race, ticks products and calls the
// click handlers directly. It then compares three results of that click: the flags stored in
// carreras, the colours of the indicators, and the message boxes that were recorded. The helpers
// turn flags and colours into strings of 0 and 1, so a whole race can be compared at once. The
// messages are cleared before a click, because the tests count how many boxes it raised.
class VentaCarreraTest : public AdminFixture {
protected:
    // The flags of every row of a race: "venta venta_rm ventap2..ventap6 vv" per row.
    static QStringList banderas(int id_hipodromo, int carrera)
    {
        QStringList r;
        // The date comes from configuracion, not from the clock, so only rows of the configured
        // day are read. concat_ws skips nulls, so a null flag would give a shorter string and fail
        // the comparison instead of passing as 0.
        const db::RecordsetPtr rs = rows(
            QStringLiteral("select concat_ws(' ', venta, venta_rm, ventap2, ventap3, ventap4, ventap5, ventap6, vv) "
                           "as b from carreras where id_hipodromo=? and carrera=? and fecha=? order by id_carrera"),
            {id_hipodromo, carrera, QDate(scalar(QStringLiteral("select fecha from configuracion")).toDate())});
        for (; !rs->eof(); rs->moveNext())
            r << rs->field(QStringLiteral("b")).toString();
        return r;
    }
    static QStringList indicadores(const Form_Admin_Win& v)
    {
        QStringList r;
        // Only the Abierta colour counts as 1. Any other colour reads as 0, so a test that needs
        // the exact closed colour has to compare it itself.
        for (QFrame* f : ctl(v).Frame_Abrir)
            r << (fondo(f) == color(ColorAdmin::Abierta) ? QStringLiteral("1") : QStringLiteral("0"));
        return r;
    }
    static void marcar(Form_Admin_Win& v, const std::vector<int>& productos)
    {
        // Every box is set, not just the listed ones, so ticks left by an earlier case are
        // removed. The index follows the flag order of banderas: 0 is venta, 1 is venta_rm, 2 is
        // ventap2, up to 6 for ventap6.
        for (int i = 0; i < NumProductos; ++i)
            ctl(v).ChecksProducto[i]->setChecked(std::find(productos.begin(), productos.end(), i) != productos.end());
    }
};

TEST_F(VentaCarreraTest, TheTickedProductsOpenAndCloseWithVvOnEveryRowOfTheRace)
{
    struct Caso {
        const char* nombre;
        bool abrir;
        std::vector<int> productos;
        QString filas;        // every row's flags after the click
        QString indicadores;  // the seven indicators after the click
    };
    // Before each case: venta 1, ventap2 1, the rest 0, vv 0; indicators of that.
    const std::vector<Caso> casos = {
        {"open nothing ticked", true, {}, "1 0 1 0 0 0 0 1", "1 0 1 0 0 0 0"},
        {"open Directa and Pick3", true, {0, 3}, "1 0 1 1 0 0 0 1", "1 0 1 1 0 0 0"},
        {"open every product", true, {0, 1, 2, 3, 4, 5, 6}, "1 1 1 1 1 1 1 1", "1 1 1 1 1 1 1"},
        {"close Directa, Subasta and Pick6", false, {0, 1, 6}, "0 0 1 0 0 0 0 0", "0 0 1 0 0 0 0"},
        {"close nothing ticked", false, {}, "1 0 1 0 0 0 0 0", "1 0 1 0 0 0 0"},
    };
    // Three horses give the race three rows, so a write that reached only one row, or went row by
    // row, would show in the checks below.
    for (int n = 1; n <= 3; ++n)
        caballo(kIdNorte, 2, n);
    // Same race number at the other racetrack: a write that filtered by race alone would change
    // this row too.
    caballo(kIdSur, 2, 1);
    Form_Admin_Win& v = abrir();
    elegir(v, kNorte, QStringLiteral("02"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Unticked products must keep their value, which is why the start is mixed. Opening {0, 3}
        // from 1 0 1 0 0 0 0 leaves venta at 1, raises ventap3 and keeps ventap2, giving 1 0 1 1 0
        // 0 0 with vv at 1.
        exec(QStringLiteral("update carreras set venta=1, venta_rm=0, ventap2=1, ventap3=0, ventap4=0, ventap5=0, "
                            "ventap6=0, vv=0 where id_hipodromo in (?, ?)"),
             {kIdNorte, kIdSur});
        // The update above bypasses the window, so the race is reloaded to bring the indicators
        // back to the starting flags before the click.
        v.CargarCarreraPrincipal();
        d.clear();
        marcar(v, c.productos);
        db::resetStatementCount();
        c.abrir ? v.Bton_GuardarCambios_Click() : v.Bton_GuardarCambios2_Click();
        // The count was reset just before the click, so it covers the handler alone. With three
        // rows in the race, one statement per row would exceed both limits.
        EXPECT_LE(db::statementCount(), c.abrir ? 2 : 1);
        EXPECT_EQ(banderas(kIdNorte, 2), QStringList(3, c.filas));
        EXPECT_EQ(banderas(kIdSur, 2), QStringList{"1 0 1 0 0 0 0 0"}) << "the other racetrack's race 2 untouched";
        EXPECT_EQ(indicadores(v).join(QLatin1Char(' ')), c.indicadores);
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, TextosAdmin::Exito);
        EXPECT_EQ(d.messages()[0].title, TextosAdmin::Titulo);
        EXPECT_EQ(d.messages()[0].icon, ui::Icon::Information);
    }
}

TEST_F(VentaCarreraTest, ARaceWithoutRowsIsReportedAndLeavesTheIndicators)
{
    caballo(kIdNorte, 1, 1);
    Form_Admin_Win& v = abrir();
    elegir(v, kNorte, QStringLiteral("01"));  // indicators: Directa open, the rest closed
    // Taken before the combo changes to race 7, so the comparison also covers the change of text
    // itself.
    const QStringList antes = indicadores(v);
    ctl(v).Combo_Carreras->setEditText(QStringLiteral("07"));  // no race 7
    marcar(v, {0, 1, 2});
    // This bool hides the fixture's abrir() inside the loop, so the window has to be opened before
    // it.
    for (const bool abrir : {true, false}) {
        SCOPED_TRACE(abrir ? "Abrir" : "Cerrar");
        d.clear();
        abrir ? v.Bton_GuardarCambios_Click() : v.Bton_GuardarCambios2_Click();
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, TextosAdmin::NoExiste);
        EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
        EXPECT_EQ(indicadores(v), antes);
    }
}

TEST_F(VentaCarreraTest, OpeningAProcessedRaceAsksAndNoChangesNothing)
{
    struct Caso {
        const char* dividendo;
    };
    for (const char* columna : {"div_win1a", "div_exacta", "div_trifecta", "div_superfecta"}) {
        SCOPED_TRACE(columna);
        // The rows are recreated for each column, so a dividend from the previous pass cannot be
        // what marks the race as processed. Each column has to be enough alone.
        exec(QStringLiteral("delete from carreras where id_hipodromo=?"), {kIdNorte});
        caballo(kIdNorte, 4, 1, 0, 0);
        caballo(kIdNorte, 4, 2, 0, 0);
        exec(QStringLiteral("update carreras set %1=12.40 where id_hipodromo=?").arg(QLatin1String(columna)),
             {kIdNorte});
        ASSERT_TRUE(CarreraProcesada(conn(), {4, fecha, kIdNorte}));
        Form_Admin_Win& v = abrir();
        elegir(v, kNorte, QStringLiteral("4"));
        marcar(v, {0});
        d.clear();
        // The answer is set before the click because the handler asks and acts on the reply within
        // the same call.
        d.answer(ui::Answer::No);
        v.Bton_GuardarCambios_Click();
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, TextosAdmin::YaProcesada);
        EXPECT_EQ(d.messages()[0].title, TextosAdmin::VerifiqueProceso);
        EXPECT_EQ(d.messages()[0].buttons, ui::Buttons::YesNo);
        EXPECT_EQ(d.messages()[0].defaultButton, ui::Answer::No);
        EXPECT_EQ(banderas(kIdNorte, 4), QStringList(2, "0 0 0 0 0 0 0 0"));
        EXPECT_EQ(fondo(ctl(v).Frame_Abrir[0]), color(ColorAdmin::Cerrada));
        // Yes opens it.
        d.clear();
        d.answer(ui::Answer::Yes);
        v.Bton_GuardarCambios_Click();
        EXPECT_EQ(banderas(kIdNorte, 4), QStringList(2, "1 0 0 0 0 0 0 1"));
        EXPECT_EQ(fondo(ctl(v).Frame_Abrir[0]), color(ColorAdmin::Abierta));
    }
    EXPECT_FALSE(CarreraProcesada(conn(), {9, fecha, kIdNorte}));
}

TEST_F(VentaCarreraTest, AWriteTheServerRefusesIsReportedAndChangesNoIndicator)
{
    caballo(kIdNorte, 3, 1);
    caballo(kIdNorte, 3, 2);
    Form_Admin_Win& v = abrir();
    elegir(v, kNorte, QStringLiteral("3"));
    // The trigger raises an error on the first row of any update, so the whole statement fails.
    // Its text is what the message box is searched for below.
    exec(QStringLiteral("create trigger t_rechazo before update on carreras for each row "
                        "signal sqlstate '45000' set message_text = 'escritura rechazada'"));
    marcar(v, {0, 4});
    const QStringList antes = indicadores(v);
    for (const bool abrir : {true, false}) {
        SCOPED_TRACE(abrir ? "Abrir" : "Cerrar");
        d.clear();
        abrir ? v.Bton_GuardarCambios_Click() : v.Bton_GuardarCambios2_Click();
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_TRUE(d.messages()[0].text.contains(QStringLiteral("escritura rechazada")))
            << d.messages()[0].text.toStdString();
        EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
        EXPECT_EQ(indicadores(v), antes);
    }
    exec(QStringLiteral("drop trigger t_rechazo"));
    EXPECT_EQ(banderas(kIdNorte, 3), QStringList(2, "1 0 0 0 0 0 0 0"));
}

TEST_F(VentaCarreraTest, ACutAtAnyPointLeavesTheRaceWholeAndTheIndicatorsTellTheTruthOrAnError)
{
    // Six rows make a half-applied close visible as a mixed list.
    for (int n = 1; n <= 6; ++n)
        caballo(kIdNorte, 6, n);
    FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                     FaultProxy::Unit::MySqlPacket);
    conexion_central = db::Connection::create();
    conexion_central->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    Form_Admin_Win& v = abrir();
    elegir(v, kNorte, QStringLiteral("6"));
    marcar(v, {0, 2});
    // How many packets a close takes.
    proxy.reset();
    // A close without cuts measures the range of the loop. If it took 4 packets, k would run from
    // 0 to 3.
    v.Bton_GuardarCambios2_Click();
    const int paquetes = proxy.packets();
    ASSERT_GT(paquetes, 1);
    testing_support::CutAllAfter guardia(proxy, std::chrono::seconds(60));
    int errores = 0;
    for (int k = 0; k < paquetes; ++k) {
        SCOPED_TRACE(k);
        // The previous pass may have stored its close, so the race is opened again for this one.
        exec(QStringLiteral("update carreras set venta=1, ventap2=1, vv=1 where id_hipodromo=?"), {kIdNorte});
        v.CargarCarreraPrincipal();
        // A cut after the last packet leaves a link that died unnoticed: the
        // window's first read after it fails and the next one reconnects.
        if (fondo(ctl(v).Frame_Abrir[0]) != color(ColorAdmin::Abierta))
            v.CargarCarreraPrincipal();
        ASSERT_EQ(fondo(ctl(v).Frame_Abrir[0]), color(ColorAdmin::Abierta)) << "the race shows open before the close";
        d.clear();
        // The count restarts after the reload above, so k is measured from the start of the close.
        proxy.reset();
        proxy.cutAfter(k);
        v.Bton_GuardarCambios2_Click();
        proxy.reset();
        const QStringList filas = banderas(kIdNorte, 6);
        ASSERT_TRUE(filas == QStringList(6, "1 0 1 0 0 0 0 1") || filas == QStringList(6, "0 0 0 0 0 0 0 0"))
            << filas.join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        if (d.messages()[0].text == TextosAdmin::Exito) {
            EXPECT_EQ(filas, QStringList(6, "0 0 0 0 0 0 0 0")) << "success only for a stored close";
            EXPECT_EQ(fondo(ctl(v).Frame_Abrir[0]), color(ColorAdmin::Cerrada));
        } else {
            // The rows may be open or closed here: the server can store the close and the link can
            // die before the reply arrives. The window cannot know, so it must report an error and
            // leave the indicator alone.
            ++errores;
            EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
            EXPECT_EQ(fondo(ctl(v).Frame_Abrir[0]), color(ColorAdmin::Abierta)) << "no indicator without a stored write";
        }
    }
    // Without at least one error the cuts never reached the handler, and the loop would have
    // proved nothing.
    EXPECT_GT(errores, 0);
    // The window goes on: a link that died unnoticed fails one action, the
    // next reconnects.
    exec(QStringLiteral("update carreras set venta=1 where id_hipodromo=?"), {kIdNorte});
    d.clear();
    v.Bton_GuardarCambios2_Click();
    if (d.messages().back().text != TextosAdmin::Exito)
        v.Bton_GuardarCambios2_Click();
    EXPECT_EQ(d.messages().back().text, TextosAdmin::Exito) << d.summary().toStdString();
    w.reset();
    // The proxy is local to this test but conexion_central outlives it, so the connection that ran
    // through the proxy is replaced.
    conexion_central = db::Connection::create();
}

TEST_F(VentaCarreraTest, TheClerksSaleOnAnotherConnectionSeesTheClosedRaceAndTheBlockedHorse)
{
    testing_support::FixedCipher cifrado;
    for (int n = 1; n <= 4; ++n)
        caballo(kIdNorte, 2, n);
    for (int n = 1; n <= 4; ++n)
        caballo(kIdNorte, 3, n);
    const db::ConnectionPtr taquilla = db::Connection::create();
    taquilla->open(tdb->connectionString());
    // The limits of 1000 are far above the stake of 10, so they should not be the cause of a
    // refusal below.
    const VendedorWPS vendedor{.id_usuario = 1, .id_ch = 1, .idhipodromo = kIdNorte,
                               .max_win = Monto::Unidades(1000), .max_place = Monto::Unidades(1000),
                               .max_show = Monto::Unidades(1000)};
    auto vender = [&](const char* carrera, const char* numero) {
        return VenderWPS(taquilla, LeerCamposVentaWPS(carrera, numero, "10", "", ""), vendedor);
    };
    // This sale succeeds first, so the later refusal of the same horse and race can be put down to
    // the close.
    ASSERT_EQ(vender("2", "1").estado, VentaHechaWPS::Estado::Vendido);

    Form_Admin_Win& v = abrir();
    elegir(v, kNorte, QStringLiteral("2"));
    marcar(v, {0});
    v.Bton_GuardarCambios2_Click();
    const VentaHechaWPS cerrada = vender("2", "1");
    ASSERT_EQ(cerrada.estado, VentaHechaWPS::Estado::Rechazado);
    EXPECT_EQ(cerrada.rechazo->mensaje, MensajesVentaWPS::CarreraCerrada);

    ctl(v).Combo_Carreras->setEditText(QStringLiteral("3"));
    v.Bton_Bloquear_Click(filaDe(v, 3));
    const VentaHechaWPS bloqueado = vender("3", "3");
    ASSERT_EQ(bloqueado.estado, VentaHechaWPS::Estado::Rechazado);
    EXPECT_EQ(bloqueado.rechazo->mensaje, QStringLiteral("SE HA LLENADO EL CUPO DE VENTA A ESTE CABALLO"));
    // Also shows that closing race 2 left race 3 open.
    EXPECT_EQ(vender("3", "2").estado, VentaHechaWPS::Estado::Vendido) << "the other horses still sell";
}

}  // namespace
