// The day summary of a window and its search: the figures from the rows'
// amounts for one clerk and date, the racetrack and race filters with the
// race's result, the statements each takes, and the printout's bytes.
#include "CajeroComun.h"

#include "cashier/CuadreTaquilla.h"
#include "cashier/ListasVenta.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RecordsetModel.h"
#include "cashier/RegistroCajero.h"
#include "cashier/ResumenTaquilla.h"
#include "core/ConfImpresora.h"
#include "support/ContextoVentaFalso.h"
#include "support/Files.h"
#include "support/VistaVenta.h"

#include <QComboBox>
#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTemporaryDir>

#include <functional>

using testing_support::Vista;

namespace {

using namespace cajero;

// Fixture for the day summary. Its helpers write a known day of tickets and log rows into the test
// database, state the figures that day must give, build a sales window with the cashier
// extensions, and read the result boxes back as text. A test combines them in that order: rows
// first, then the summary or the window's search, then the comparison. The expected totals depend
// on the exact rows of the day helper, so a change to one needs the matching change to the other.
class ResumenTest : public CajeroFixture {
protected:
    // Zeroes the finishing places of the race rows already in the table, so a result a test reads
    // comes from the rows that test writes.
    void SetUp() override
    {
        CajeroFixture::SetUp();
        exec(QStringLiteral("UPDATE carreras SET llegada1a = 0, llegada1b = 0, llegada2a = 0, llegada2b = 0, "
                            "llegada3a = 0, llegada3b = 0"));
    }

    // Writes one row to the log of win/place/show tickets. Race 2 and racetrack 1 are fixed, and
    // the race search test counts on both. Only status 5 counts as a cancel in the expected
    // figures; a status 2 row written through here must leave the count alone.
    void bitacora(const QString& usuario, int estatus, int diasAntes, const QString& tipo = QStringLiteral("ANULADO"))
    {
        exec(QStringLiteral("INSERT INTO bitacora (numero, carrera, caballo, win, id_usuario, id_ch, fecha, estatus, "
                            "nu_boleto, cobrado, tipo_motivo, id_hipodromo) VALUES (900, 2, 5, 5, ?, 1, ?, ?, 1, 5, ?, 1)"),
             {usuario.toLongLong(), hoy.addDays(-diasAntes), estatus, tipo});
    }
    // The exotic counterpart, also for race 2 of racetrack 1. The bound values follow the column
    // order, so the user comes last here, after date and status.
    void bitacoraExotica(const QString& usuario, int estatus, int diasAntes)
    {
        exec(QStringLiteral("INSERT INTO bitacora_exoticas (id_exotica, id_ch, fecha, monto, estatus, id_hipodromo, "
                            "carrera, nu_boleto, id_usuario, id_juego) VALUES (900, 1, ?, 2, ?, 1, 2, 1, ?, 2)"),
             {hoy.addDays(-diasAntes), estatus, usuario.toLongLong()});
    }

    // One clerk's day: thirty stakes of 0,10 not resulted, one ticket of
    // each status 1-4 in both tables (no paid refund among the exotic ones),
    // a cancel in each log and a payment's log row that is no cancel.
    void dia(const QString& usuario, int diasAntes)
    {
        // Thirty equal small stakes make 3,00. As 0,10 has no exact binary form, a sum kept in
        // floating point could drift, while one in cents cannot.
        for (int k = 0; k < 30; ++k)
            boleto({.estatus = 0, .cobradoCentimos = 0, .montoCentimos = 10, .id_usuario = usuario, .diasAntes = diasAntes});
        // Indexed by status less one: status 1 has 25,00 to pay, 2 was paid 40,00, 3 is a refund
        // paid at 12,50 and 4 a refund still to pay at 12,50.
        const qlonglong cobrados[] = {2500, 4000, 1250, 1250};
        for (int st = 1; st <= 4; ++st)
            boleto({.estatus = st, .cobradoCentimos = cobrados[st - 1], .montoCentimos = 1250, .id_usuario = usuario,
                    .diasAntes = diasAntes});
        // The exotic rows use three different games, so figures limited to one game would miss
        // part of the day. They add 8,00 of sales, 50,00 paid and 32,00 to pay (30,00 won and 2,00
        // of refund).
        boleto({.estatus = 0, .cobradoCentimos = 0, .montoCentimos = 200, .id_juego = 2, .id_usuario = usuario, .diasAntes = diasAntes});
        boleto({.estatus = 1, .cobradoCentimos = 3000, .montoCentimos = 200, .id_juego = 2, .id_usuario = usuario, .diasAntes = diasAntes});
        boleto({.estatus = 2, .cobradoCentimos = 5000, .montoCentimos = 200, .id_juego = 6, .id_usuario = usuario, .diasAntes = diasAntes});
        boleto({.estatus = 4, .cobradoCentimos = 200, .montoCentimos = 200, .id_juego = 3, .id_usuario = usuario, .diasAntes = diasAntes});
        bitacora(usuario, 5, diasAntes);
        // A payment is logged in the same table as a cancel. Counting log rows without looking at
        // their status would give three cancels instead of two.
        bitacora(usuario, 2, diasAntes, QStringLiteral("COBRADO"));
        bitacoraExotica(usuario, 5, diasAntes);
    }

    // The figures of one full day. Paid is 40,00 + 12,50 + 50,00 = 102,50 over three tickets; to
    // pay is 25,00 + 12,50 + 30,00 + 2,00 = 69,50 over four. The cash is sales less paid, 61,00 -
    // 102,50 = -41,50, and the balance also takes off what is still to pay, -41,50 - 69,50 =
    // -111,00.
    static ResumenTaquilla Esperado()
    {
        ResumenTaquilla r;
        r.venta = M(6100);  // 30 x 0,10 + 4 x 12,50 + 4 x 2,00
        r.monto_cobrado = M(10250);
        r.monto_porpagar = M(6950);
        r.saldo = M(-11100);
        r.monto_caja = M(-4150);
        r.cant_venta = 38;
        r.cant_mc = 3;
        r.cant_mpc = 4;
        r.cant_anulados = 2;
        return r;
    }

    // Compares amounts in their printed form, so a failure reads as the clerk would see it. The
    // checks are non-fatal: one run reports each figure that differs, labelled with the case.
    static void ExpectResumen(const ResumenTaquilla& visto, const ResumenTaquilla& e, const std::string& caso)
    {
        EXPECT_EQ(visto.venta.formato(), e.venta.formato()) << caso << " venta";
        EXPECT_EQ(visto.monto_cobrado.formato(), e.monto_cobrado.formato()) << caso << " paid";
        EXPECT_EQ(visto.monto_porpagar.formato(), e.monto_porpagar.formato()) << caso << " to pay";
        EXPECT_EQ(visto.saldo.formato(), e.saldo.formato()) << caso << " saldo";
        EXPECT_EQ(visto.monto_caja.formato(), e.monto_caja.formato()) << caso << " caja";
        EXPECT_EQ(visto.cant_venta, e.cant_venta) << caso << " sold";
        EXPECT_EQ(visto.cant_mc, e.cant_mc) << caso << " paid count";
        EXPECT_EQ(visto.cant_mpc, e.cant_mpc) << caso << " to pay count";
        EXPECT_EQ(visto.cant_anulados, e.cant_anulados) << caso << " cancelled";
    }

    // Empties the sales extensions and registers the cashier's before the window is built, so
    // repeated calls do not pile up registrations. The load is checked with EXPECT because the
    // fatal ASSERT macros cannot be used in a function that returns a value. The caller owns the
    // window, and the frames found through it must not be used after it is gone.
    std::unique_ptr<Form_Venta> ventana()
    {
        BorrarExtensionesVenta();
        RegistrarCajero();
        auto w = std::make_unique<Form_Venta>();
        EXPECT_TRUE(w->Form_Load());
        return w;
    }
    // The extensions, the print setting and the print target outlive a single test, so they are
    // reset here; otherwise a later test could print to a target this one chose.
    void TearDown() override
    {
        BorrarExtensionesVenta();
        imprimir_ticket = 0;
        puerto_impresion.clear();
    }

    // Texts of the result boxes from one index to another, both included: 0 to 8 gives nine. Those
    // nine are sales, paid, to pay, balance, cash, then the counts of tickets sold, paid, to pay
    // and cancelled. Boxes from 9 on hold the race's result.
    static QStringList Cajas(const CuadreTaquilla& c, int desde, int hasta)
    {
        QStringList l;
        for (int k = desde; k <= hasta; ++k)
            l << c.Label_Resultados[k]->text();
        return l;
    }
};

TEST_F(ResumenTest, FiguresOfOneClerkAndDateFromTheRows)
{
    // The same day is written for this clerk today and yesterday. If the date filter failed the
    // amounts would double, and if the clerk filter failed today's sales would read 68,00 instead
    // of 61,00.
    dia(taquilla1, 0);
    // taquilla2 today: only a cancel and one sale; taquilla1 yesterday: a whole day.
    boleto({.estatus = 0, .cobradoCentimos = 0, .montoCentimos = 700, .id_usuario = taquilla2});
    bitacora(taquilla2, 5, 0);
    dia(taquilla1, 1);
    // With nothing paid and nothing owed, balance and cash both equal the 7,00 sold. The cancel is
    // counted but takes nothing off the amounts.
    ResumenTaquilla soloVenta;
    soloVenta.venta = soloVenta.saldo = soloVenta.monto_caja = M(700);
    soloVenta.cant_venta = 1;
    soloVenta.cant_anulados = 1;
    const struct {
        const char* caso;
        QString usuario;
        int diasAntes;
        ResumenTaquilla esperado;
    } casos[] = {
        {"taquilla1 today", taquilla1, 0, Esperado()},
        {"taquilla1 yesterday", taquilla1, 1, Esperado()},
        {"taquilla2 today", taquilla2, 0, soloVenta},
        {"taquilla2 yesterday", taquilla2, 1, ResumenTaquilla{}},
    };
    // Both zero rules must agree in these four cases: they differ only where tickets exist but
    // their stakes add up to zero. The clerk with no rows yesterday gets zeros under either rule.
    for (const auto& c : casos)
        for (const ReglaCero regla : {ReglaCero::VentaConSuma, ReglaCero::CadaValor})
            ExpectResumen(CalcularResumenTaquilla(conexion_central, {hoy.addDays(-c.diasAntes), c.usuario, 0, std::nullopt, regla}),
                          c.esperado, c.caso);
}

TEST_F(ResumenTest, ASaleSumOfZeroCountsItsTicketsOnlyInTheSearch)
{
    // One ticket with a stake of zero: a row exists, yet the sum is 0. The first rule then reports
    // no tickets sold, the second reports the one.
    boleto({.estatus = 0, .cobradoCentimos = 0, .montoCentimos = 0});
    EXPECT_EQ(CalcularResumenTaquilla(conexion_central, {hoy, taquilla1, 0, std::nullopt, ReglaCero::VentaConSuma}).cant_venta, 0);
    EXPECT_EQ(CalcularResumenTaquilla(conexion_central, {hoy, taquilla1, 0, std::nullopt, ReglaCero::CadaValor}).cant_venta, 1);
}

// The race's result row the search shows: that race of that racetrack on
// that date only, the numbers as the server stores them (no double between),
// nothing for a race without rows.
TEST_F(ResumenTest, TheRaceResultIsTheRowOfThatRaceRacetrackAndDate)
{
    // Race 7 is cleared first, so the reads below can find only the three rows inserted here. Each
    // of those differs from the first in either date or racetrack, which shows a filter that is
    // left out.
    exec(QStringLiteral("DELETE FROM carreras WHERE carrera = 7"));
    const struct {
        QDate fecha;
        int id_hipodromo;
        const char* valores;
    } filas[] = {
        {hoy.addDays(-1), 1, "llegada1a = 5, div_win1a = 12.40, div_show3a = 2.05"},
        {hoy.addDays(-1), 2, "llegada1a = 8, div_win1a = 30, div_show3a = 0.10"},
        {hoy, 1, "llegada1a = 2, div_win1a = 4.5, div_show3a = 1"},
    };
    for (const auto& f : filas) {
        testing_support::insertRaceRow(conn(), {.fecha = f.fecha, .carrera = 7, .nu_caballo = 1, .id_hipodromo = f.id_hipodromo});
        // The assignments go in as text because a placeholder can stand for a value but not for a
        // column name. They come from the constants above; date and racetrack stay bound.
        exec(QStringLiteral("UPDATE carreras SET %1 WHERE carrera = 7 AND fecha = ? "
                            "AND id_hipodromo = ?")
                 .arg(QString::fromLatin1(f.valores)),
             {f.fecha, f.id_hipodromo});
    }
    // Fills the nine remaining fields of yesterday's row at racetrack 1. With the three set in the
    // loop, all twelve that are dereferenced below have a value.
    exec(QStringLiteral("UPDATE carreras SET llegada1b = 6, llegada2a = 3, llegada2b = 4, llegada3a = 1, llegada3b = 9, "
                        "div_place1a = 6.2, div_show1a = 4.125, div_place2a = 3.1, div_show2a = 2.5 "
                        "WHERE carrera = 7 AND fecha = ? AND id_hipodromo = 1"),
         {hoy.addDays(-1)});

    // The arguments are race, date and racetrack. The dividends come back as text with four
    // decimals, 12.40 as 12.4000 and 4.125 as 4.1250; a trip through a double would lose the
    // trailing zeros.
    const std::optional<LlegadaCarrera> r = LeerLlegadaCarrera(conexion_central, 7, hoy.addDays(-1), 1);
    ASSERT_TRUE(r.has_value());
    const QStringList vistos{*r->llegada1a,   *r->llegada1b,  *r->llegada2a,   *r->llegada2b,
                             *r->llegada3a,   *r->llegada3b,  *r->div_win1a,   *r->div_place1a,
                             *r->div_show1a,  *r->div_place2a, *r->div_show2a, *r->div_show3a};
    EXPECT_EQ(vistos, (QStringList{"5", "6", "3", "4", "1", "9", "12.4000", "6.2000", "4.1250", "3.1000", "2.5000",
                                   "2.0500"}));
    EXPECT_EQ(LeerLlegadaCarrera(conexion_central, 7, hoy.addDays(-1), 2).value().div_win1a, QStringLiteral("30.0000"));
    EXPECT_EQ(LeerLlegadaCarrera(conexion_central, 7, hoy, 1).value().llegada1a, QStringLiteral("2"));
    // Each of the three empty look-ups changes one key of a row that exists: the date, the race,
    // then the racetrack.
    EXPECT_FALSE(LeerLlegadaCarrera(conexion_central, 7, hoy.addDays(-2), 1).has_value()) << "no race that day";
    EXPECT_FALSE(LeerLlegadaCarrera(conexion_central, 8, hoy.addDays(-1), 1).has_value()) << "no such race";
    EXPECT_FALSE(LeerLlegadaCarrera(conexion_central, 7, hoy.addDays(-1), 3).has_value()) << "no race there";
    exec(QStringLiteral("DELETE FROM carreras WHERE carrera = 7"));
}

TEST_F(ResumenTest, ReportShowsTheBusinessDayInTwoStatements)
{
    dia(taquilla1, 0);
    auto w = ventana();
    CuadreTaquilla* c = CuadreTaquilla::De(*w);
    ASSERT_NE(c, nullptr);
    // A race left in the box from an earlier search must not narrow the report: the figures below
    // are those of the whole day, and the box ends up empty.
    Vista(*w).Combo_Carrera->setEditText(QStringLiteral("02"));
    // Read after the window is built, so the statements of its loading do not count towards the
    // limit of two.
    const qlonglong antes = db::statementCount();
    w->boton_cuadrefinal_Click();
    EXPECT_LE(db::statementCount() - antes, 2);
    EXPECT_EQ(Cajas(*c, 0, 8), (QStringList{"$61,00", "$102,50", "$69,50", "-$111,00", "-$41,50", "38", "3", "4", "2"}));
    EXPECT_EQ(Vista(*w).Combo_Carrera->currentText(), QString());
    EXPECT_EQ(c->fechaCifras, hoy);
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

// F6 and "Reporte" show the summary whole: its "Saldo:" row, the cash row
// and the exit button lie inside the frame, and the frame inside the
// window's surface, so the clerk reads the balance and closes the frame
// without printing.
TEST_F(ResumenTest, EachOpenerShowsTheSaldoRowAndTheExitInsideTheFrame)
{
    auto w = ventana();
    CuadreTaquilla* c = CuadreTaquilla::De(*w);
    ASSERT_NE(c, nullptr);
    QLabel* saldo = nullptr;
    // The caption is found by its text, since the test has no member for it; a changed wording
    // would stop the test at the check after the loop.
    for (QLabel* l : Vista(*w).Frame_CuadreFinal->findChildren<QLabel*>())
        if (l->text() == QStringLiteral("Saldo:"))
            saldo = l;
    ASSERT_NE(saldo, nullptr);
    const struct {
        const char* caso;
        std::function<void()> abrir;
    } casos[] = {{"F6", [&] { Vista(*w).tpt_menu_opciones->trigger(); }}, {"Reporte", [&] { Vista(*w).boton_cuadrefinal->click(); }}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        // Each opener starts from a hidden frame, so the second case cannot pass on a frame the
        // first left open.
        Vista(*w).Frame_CuadreFinal->hide();
        k.abrir();
        QWidget* m = Vista(*w).Frame_CuadreFinal;
        ASSERT_FALSE(m->isHidden());
        EXPECT_TRUE(Vista(*w).Frame_principal->rect().contains(m->geometry()));
        // A control's geometry is relative to its parent, so it can be compared directly with the
        // frame's own rectangle, which starts at 0,0. Boxes 3 and 4 are the balance and the cash;
        // box 8 is the count of cancelled tickets.
        for (const QWidget* control : std::initializer_list<const QWidget*>{
                 saldo, c->Label_Resultados[3], c->Label_Resultados[8], c->Label_Resultados[4], c->Bton_ImprimirRV,
                 Vista(*w).Btn_SalirCuadre})
            EXPECT_TRUE(m->rect().contains(control->geometry()))
                << control->objectName().toStdString() << " " << control->geometry().y() << "+"
                << control->height() << " in a frame " << m->height() << " high";
        Vista(*w).Btn_SalirCuadre->click();
        EXPECT_TRUE(m->isHidden()) << "the exit closes the summary";
    }
}

// A caption beside a box or a button ends where the control begins: none
// lies over another.
TEST_F(ResumenTest, NoCaptionOfTheSummaryLiesOverABoxOrAButton)
{
    auto w = ventana();
    Vista(*w).tpt_menu_opciones->trigger();
    // Only direct children are taken: their geometries share the frame's coordinates and can be
    // intersected without mapping.
    const QList<QWidget*> hijos = Vista(*w).Frame_CuadreFinal->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    int rotulos = 0;
    for (QWidget* l : hijos) {
        // The hidden state is the control's own flag, so this works even if the window itself is
        // not on screen, where a test for visibility would skip every caption.
        if (!qobject_cast<QLabel*>(l) || l->isHidden())
            continue;
        ++rotulos;
        // The caption's rectangle is shrunk by one pixel on each side, so an overlap of a single
        // pixel at the edge is tolerated and a deeper one fails.
        for (QWidget* c : hijos)
            if (!qobject_cast<QLabel*>(c) && !c->isHidden())
                EXPECT_FALSE(l->geometry().adjusted(1, 1, -1, -1).intersects(c->geometry()))
                    << '"' << qobject_cast<QLabel*>(l)->text().toStdString() << "\" lies over "
                    << c->objectName().toStdString();
    }
    // Guards against an empty pass: with no visible captions the loops above would check nothing.
    EXPECT_GE(rotulos, 4);
}

TEST_F(ResumenTest, RaceSearchFiltersRacetrackAndRaceAndShowsTheResult)
{
    dia(taquilla1, 1);
    // Of yesterday's day, the 0,10 stakes go to race 3 and the exotic
    // tickets to the second racetrack.
    exec(QStringLiteral("UPDATE ma_principal SET carrera = 3 WHERE win = 0.10"));
    exec(QStringLiteral("UPDATE ma_exoticas SET id_hipodromo = 2"));
    // The exotic cancel moves along with its tickets, so the search at the first racetrack counts
    // one cancel and not two.
    exec(QStringLiteral("UPDATE bitacora_exoticas SET id_hipodromo = 2"));
    // The race's existing rows are replaced by a single one for horse 5, so the update that
    // follows sets the result on that row alone.
    exec(QStringLiteral("DELETE FROM carreras WHERE fecha = ? AND id_hipodromo = 1 AND carrera = 2"), {hoy.addDays(-1)});
    testing_support::insertRaceRow(conn(), {.fecha = hoy.addDays(-1), .carrera = 2, .nu_caballo = 5, .id_hipodromo = 1});
    exec(QStringLiteral("UPDATE carreras SET llegada1a = 5, llegada1b = 7, llegada2a = 3, llegada3a = 1, div_win1a = 12.40, "
                        "div_place1a = 6.20, div_show1a = 4, div_place2a = 3.10, div_show2a = 2.50, div_show3a = 2.05 "
                        "WHERE fecha = ? AND id_hipodromo = 1 AND carrera = 2"),
         {hoy.addDays(-1)});
    auto w = ventana();
    CuadreTaquilla* c = CuadreTaquilla::De(*w);
    w->boton_cuadrefinal_Click();
    Vista(*w).DTPicker1->setDate(hoy.addDays(-1));
    c->Combo_Hipodromo2->setEditText(QStringLiteral("LA RINCONADA"));
    Vista(*w).Combo_Carrera->setEditText(QStringLiteral("02"));
    // The search may take one statement more than the report, as it also shows the race's result.
    const qlonglong antes = db::statementCount();
    // Leaves the four tickets of 12,50 at race 2: 50,00 sold, 40,00 + 12,50 = 52,50 paid and 25,00
    // + 12,50 = 37,50 to pay. The balance is then 50,00 - 52,50 - 37,50 = -40,00 and the cash
    // -2,50.
    c->bton_buscar_Click();
    EXPECT_LE(db::statementCount() - antes, 3);
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    // Race 2 of LA RINCONADA: the four win/place/show tickets of status 1-4.
    EXPECT_EQ(Cajas(*c, 0, 8), (QStringList{"$50,00", "$52,50", "$37,50", "-$40,00", "-$2,50", "4", "2", "2", "1"}));
    // 9-11 first horses, 12-14 first place's dividends, 15-16 second's, 17 third's, 18-20 second horses.
    EXPECT_EQ(Cajas(*c, 9, 20), (QStringList{"5", "3", "1", "12,4", "6,2", "4", "3,1", "2,5", "2,05", "7", "0", "0"}));
    // The figures carry the date searched, not the business day the report showed before; the
    // printout test relies on the same pairing.
    EXPECT_EQ(c->fechaCifras, hoy.addDays(-1));

    // All races of every racetrack: the whole day; the race's result stays.
    c->Combo_Hipodromo2->setEditText(QStringLiteral("TODOS"));
    Vista(*w).Combo_Carrera->setEditText(QStringLiteral("TODAS"));
    // With both filters lifted, the stakes moved to race 3 and the tickets moved to the second
    // racetrack count again, so the totals return to those of the full day.
    c->bton_buscar_Click();
    EXPECT_EQ(Cajas(*c, 0, 8), (QStringList{"$61,00", "$102,50", "$69,50", "-$111,00", "-$41,50", "38", "3", "4", "2"}));
    EXPECT_EQ(c->Label_Resultados[9]->text(), QStringLiteral("5"));

    // A race without a racetrack is refused and nothing changes.
    Vista(*w).Combo_Carrera->setEditText(QStringLiteral("03"));
    // A race number alone names no race, since racetracks share the numbers. The refusal comes
    // with one message, and the boxes keep the totals of the last search.
    c->bton_buscar_Click();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("DEBE SELECCIONAR UN HIPODROMO"));
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("VALIDACIÓN DE DATOS"));
    EXPECT_EQ(c->Label_Resultados[0]->text(), QStringLiteral("$61,00"));
}

// Fixed data for the printout, so its bytes can be compared with stored files. The date of the
// figures and the workstation's date differ by a day, so taking one for the other would show. The
// day, month, minute and second are below ten and bring out any padding, and the centre's name has
// accented letters.
DatosImpresionResumen DatosPrueba()
{
    DatosImpresionResumen d;
    d.centro = QStringLiteral("CENTRO HÍPICO EL TRÉBOL");
    d.taquilla = QStringLiteral("Teresa Taquilla");
    d.fecha = QDate(2024, 3, 4);
    d.hora = QTime(14, 7, 9);
    d.fechaEquipo = QDate(2024, 3, 5);
    d.carrera = QStringLiteral("TODAS");
    d.cajas = QStringList{"$61,00", "$102,50", "$69,50", "-$111,00", "-$41,50", "38", "3", "4", "2"};
    return d;
}

TEST_F(ResumenTest, RawPrintoutBytesWithAndWithoutTheRacetrackLine)
{
    // The word for all racetracks and an empty racetrack share one expected file, as neither
    // prints a racetrack line; only a named one does.
    const struct {
        const char* hipodromo;
        const char* golden;
    } casos[] = {{"TODOS", "resumen_sin_hipodromo.prn"}, {"", "resumen_sin_hipodromo.prn"},
                 {"LA RINCONADA", "resumen_con_hipodromo.prn"}};
    const QTemporaryDir dir;
    for (const auto& c : casos) {
        DatosImpresionResumen datos = DatosPrueba();
        datos.hipodromo = QString::fromUtf8(c.hipodromo);
        const QByteArray esperado = testing_support::readGolden("cashier", c.golden);
        puerto_impresion = dir.filePath(QStringLiteral("resumen.prn"));
        // The three cases print to the same path, so the file is removed first and what is read
        // back belongs to the current case even if printing appends.
        QFile::remove(puerto_impresion);
        QString error;
        ASSERT_TRUE(ImprimirResumen(datos, &error)) << error.toStdString();
        const QByteArray visto = testing_support::readFile(puerto_impresion);
        // Both sides are dumped in hex on failure, because control bytes of a raw printout would
        // not be readable as text.
        EXPECT_EQ(visto, esperado) << c.hipodromo << "\nexpected " << esperado.toHex(' ').toStdString() << "\nsaw      "
                                   << visto.toHex(' ').toStdString();
    }
}

TEST_F(ResumenTest, PrintoutDatesTheFiguresShownAndSaysAFailure)
{
    dia(taquilla1, 1);
    auto w = ventana();
    CuadreTaquilla* c = CuadreTaquilla::De(*w);
    w->boton_cuadrefinal_Click();
    Vista(*w).DTPicker1->setDate(hoy.addDays(-1));
    // The date moves from today to yesterday before the search. Today has no tickets, so the 61,00
    // expected on paper can come only from the search and not from the report opened first.
    c->bton_buscar_Click();
    const QTemporaryDir dir;
    puerto_impresion = dir.filePath(QStringLiteral("resumen.prn"));
    // The target is already set here, so the missing file proves that the setting alone holds the
    // printing back.
    imprimir_ticket = 0;
    c->Bton_ImprimirRV_Click();
    EXPECT_FALSE(QFile::exists(puerto_impresion)) << "printed with the print setting off";
    imprimir_ticket = 1;
    c->Bton_ImprimirRV_Click();
    const QByteArray visto = testing_support::readFile(puerto_impresion);
    EXPECT_TRUE(visto.contains(QByteArray("FECHA: ") + hoy.addDays(-1).toString(QStringLiteral("dd-MM-yyyy")).toLatin1()))
        << visto.toStdString();
    EXPECT_TRUE(visto.contains("VENTA : $61,00")) << visto.toStdString();
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();

    // The folder does not exist, so the file cannot be created. The clerk must get exactly one
    // message with the reason after its fixed beginning.
    puerto_impresion = dir.filePath(QStringLiteral("no/existe/resumen.prn"));
    c->Bton_ImprimirRV_Click();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_TRUE(d.messages()[0].text.startsWith(QStringLiteral("EL RESUMEN NO SE IMPRIMIÓ: "))) << d.summary().toStdString();
}

// The summary and the day lists need of the window only their frames, the
// date, race box and exit of the summary, and the configuration values: on
// a context of their own they fill those frames, the summary fills an empty
// race box with its fixed list, and only the summary brings a procedure.
TEST(CajaContexto, TheSummaryAndTheListsFillTheFramesTheirContextGives)
{
    // No database fixture and no real sales window here: the fake context supplies the frames, and
    // it must outlive the two objects built on it.
    testing_support::ContextoVentaFalso ctx;
    auto* cuadre = new CuadreTaquilla(ctx);  // the window's children
    auto* listas = new ListasVenta(ctx);
    EXPECT_EQ(CuadreTaquilla::De(ctx.ventana()), cuadre);
    EXPECT_EQ(ListasVenta::De(ctx.ventana()), listas);
    EXPECT_EQ(cuadre->Combo_Hipodromo2->parentWidget(), ctx.marcoCuadre());
    EXPECT_EQ(cuadre->Label_Resultados[0]->parentWidget(), ctx.marcoCuadre());
    EXPECT_EQ(listas->DataGrid1->parentWidget(), ctx.marcoBoletos());
    EXPECT_EQ(listas->ListView1->parentWidget(), ctx.marcoRetirados());
    QComboBox* carrera = ctx.carreraCuadre();
    // One entry for all races at index 0, then sixteen from 01 at indexes 1 to 16 and sixteen from
    // 201 at 17 to 32, which makes 33. Filling the list must leave the box's text empty, so no
    // race is chosen at the start.
    ASSERT_EQ(carrera->count(), 1 + 16 + 16);
    EXPECT_EQ(carrera->itemText(0), QStringLiteral("TODAS"));
    EXPECT_EQ(carrera->itemText(1), QStringLiteral("01"));
    EXPECT_EQ(carrera->itemText(17), QStringLiteral("201"));
    EXPECT_EQ(carrera->currentText(), QString());
    // Checked after both objects exist, so a size of one shows that the lists registered nothing.
    // The single entry totals the day and leaves the cancel unset.
    ASSERT_EQ(ctx.cajas.size(), 1u);
    EXPECT_TRUE(ctx.cajas[0].totalizarDia);
    EXPECT_FALSE(ctx.cajas[0].anularBoleto);
}

}  // namespace
