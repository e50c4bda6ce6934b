// The administration's "Cobrar" and "Retirar" on one ticket: each status
// to what it becomes, its log row, the paid ticket left alone, and two
// connections paying one ticket at once.
#include "CajeroComun.h"

#include "cashier/AccionesAdmin.h"
#include "support/Concurrencia.h"

namespace {

using namespace cajero;

class AccionesAdminTest : public CajeroFixture {};

TEST_F(AccionesAdminTest, EachStatusBecomesWhatTheActionSays)
{
    // A unit value other than 1 makes a refund differ from the bare stake: 12,50 * 1.5 = 18,75.
    // The expected cobrado then shows that the multiplication took place.
    exec(QStringLiteral("UPDATE configuracion_datos SET valor_ganador = 1.5"));
    // Each action is run from statuses 0 to 4. "Cobrar" turns 0 and 1 into 2, and 4 into 3;
    // "Retirar" turns 0, 1 and 4 into 4. Both refuse 2 and 3 and leave the ticket as it was.
    const struct {
        bool cobrar;
        int antes;
        DesenlaceAdmin desenlace;
        int despues;
        // "Cobrar" keeps the 700 the ticket already had, while "Retirar" overwrites it with the
        // refund of 1875.
        qlonglong cobradoCentimos;  // after; the stake is 12,50
        bool fechaCobro;            // set to the ticket's own date
    } casos[] = {
        {true, 0, DesenlaceAdmin::Hecho, 2, 700, true},
        {true, 1, DesenlaceAdmin::Hecho, 2, 700, true},
        {true, 2, DesenlaceAdmin::YaPagado, 2, 700, false},
        {true, 3, DesenlaceAdmin::YaPagado, 3, 700, false},
        {true, 4, DesenlaceAdmin::Hecho, 3, 700, true},
        {false, 0, DesenlaceAdmin::Hecho, 4, 1875, false},
        {false, 1, DesenlaceAdmin::Hecho, 4, 1875, false},
        {false, 2, DesenlaceAdmin::YaPagado, 2, 700, false},
        {false, 3, DesenlaceAdmin::YaPagado, 3, 700, false},
        {false, 4, DesenlaceAdmin::Hecho, 4, 1875, false},
    };
    for (const auto& c : casos) {
        const std::string caso = (c.cobrar ? "Cobrar from " : "Retirar from ") + std::to_string(c.antes);
        exec(QStringLiteral("DELETE FROM bitacora"));
        // The ticket is dated two days back so that its own date can be told from today's; an
        // action that stamped today would fail the date checks below.
        const Boleto b = boleto({.estatus = c.antes, .cobradoCentimos = 700, .diasAntes = 2});
        // Read after the ticket is created, so that the statements of the setup do not count
        // towards the limit of 5.
        const qlonglong antes = db::statementCount();
        const DesenlaceAdmin visto =
            (c.cobrar ? CobrarBoletoAdmin(conexion_central, b.clave, QStringLiteral("pago manual"), taquilla2)
                      : RetirarBoletoAdmin(conexion_central, b.clave, taquilla2))
                .desenlace;
        EXPECT_LE(db::statementCount() - antes, 5) << caso;
        EXPECT_EQ(visto, c.desenlace) << caso;
        const auto fila = rows(QStringLiteral("SELECT estatus, cobrado, fecha_cobro FROM ma_principal WHERE numero = ?"), {b.clave});
        ASSERT_FALSE(fila->eof()) << caso;
        EXPECT_EQ(fila->field(0).toInt(), c.despues) << caso;
        EXPECT_EQ(Monto::DeCampo(fila->field(1)), M(c.cobradoCentimos)) << caso;
        // The ticket's date is expected just where "Cobrar" succeeds. Elsewhere the column may be
        // null or hold another date, but not the ticket's.
        if (c.fechaCobro)
            EXPECT_EQ(fila->field(2).toDate(), hoy.addDays(-2)) << caso;
        else
            EXPECT_TRUE(fila->field(2).isNull() || fila->field(2).toDate() != hoy.addDays(-2)) << caso;
        const auto log = rows(QStringLiteral("SELECT estatus, cobrado, motivo, tipo_motivo, id_usuariointo, fecha "
                                             "FROM bitacora WHERE numero = ?"),
                              {b.clave});
        // A refusal must leave no log row, and the field checks below need a row to read, so the
        // case ends here.
        if (c.desenlace != DesenlaceAdmin::Hecho) {
            EXPECT_TRUE(log->eof()) << caso << ": a refused action left a log row";
            continue;
        }
        ASSERT_FALSE(log->eof()) << caso;
        EXPECT_EQ(log->field(0).toInt(), c.despues) << caso;
        EXPECT_EQ(Monto::DeCampo(log->field(1)), M(700)) << caso << ": the log keeps cobrado as it was";
        EXPECT_EQ(log->field(2).toString(), c.cobrar ? QStringLiteral("pago manual") : QString()) << caso;
        EXPECT_EQ(log->field(3).toString(), c.cobrar ? QStringLiteral("COBRADO") : QStringLiteral("RETIRADO")) << caso;
        EXPECT_EQ(log->field(4).toString(), taquilla2) << caso;
        EXPECT_EQ(log->field(5).toDate(), hoy.addDays(-2)) << caso;
        // Steps past the row just checked; reaching the end proves that the action logged exactly
        // once.
        log->moveNext();
        EXPECT_TRUE(log->eof()) << caso << ": more than one log row";
    }
    // Key 0 matches no ticket. It is also what NumeroBoletoAdmin gives for text without a leading
    // number, so such input ends as SinBoleto.
    EXPECT_EQ(CobrarBoletoAdmin(conexion_central, 0, QStringLiteral("x"), taquilla2).desenlace, DesenlaceAdmin::SinBoleto);
}

// A refund is the whole stake (win + place + show) times the unit value,
// whichever parts the ticket has: "Retirar" on one ticket and "Anular
// Carrera" on a race of them.
TEST_F(AccionesAdminTest, ARefundIsTheWholeStakeTimesTheUnitValue)
{
    exec(QStringLiteral("UPDATE configuracion_datos SET valor_ganador = 1.5"));
    // The parts are added before the multiplication and the rounding. In the last case 1 + 1 + 331
    // = 333 cents, times 1.5 is 499.5, which gives 500; rounding each part on its own would give 2
    // + 2 + 497 = 501.
    const struct {
        const char* nombre;
        qlonglong win, place, show;  // cents
        qlonglong reembolso;         // cents
    } casos[] = {
        {"win only", 1250, 0, 0, 1875},
        {"place only", 0, 400, 0, 600},
        {"show only", 0, 0, 300, 450},
        {"place and show", 0, 110, 220, 495},
        {"all three", 200, 300, 500, 1500},
        {"all three, half a cent", 1, 1, 331, 500},
    };
    constexpr int kCarreraAnulada = 3;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Starts with a cobrado of 900, unlike any refund in the table, so that the old amount in
        // the log and the new one on the ticket cannot be confused.
        const Boleto uno = boleto({.estatus = 1, .cobradoCentimos = 900, .montoCentimos = c.win,
                                   .placeCentimos = c.place, .showCentimos = c.show});
        // The same stake goes on a ticket of the race to be annulled. These tickets pile up over
        // the loop and are refunded together by one call after it.
        const Boleto carrera = boleto({.estatus = 0, .cobradoCentimos = 0, .montoCentimos = c.win,
                                       .placeCentimos = c.place, .showCentimos = c.show,
                                       .carrera = kCarreraAnulada});
        ASSERT_EQ(RetirarBoletoAdmin(conexion_central, uno.clave, taquilla2).desenlace, DesenlaceAdmin::Hecho);
        EXPECT_EQ(estatus(uno, TablaTicket::Principal), Codigo(EstadoBoleto::ReembolsoPorPagar));
        EXPECT_EQ(Monto::DeCampo(scalar(QStringLiteral("SELECT cobrado FROM ma_principal WHERE numero = ?"), {uno.clave})),
                  M(c.reembolso))
            << "Retirar";
        EXPECT_EQ(Monto::DeCampo(scalar(QStringLiteral("SELECT cobrado FROM bitacora WHERE numero = ?"), {uno.clave})),
                  M(900))
            << "the log keeps cobrado as it was";
        // "Retirar" on the first ticket must not touch its twin with the same stake, which still
        // has to be at status 0 when the race is annulled.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE numero = ? AND estatus = 0"),
                        {carrera.clave}),
                  1);
    }
    const ResultadoAnularCarrera a = AnularCarreraAdmin(conexion_central, kCarreraAnulada, 1, std::nullopt);
    ASSERT_EQ(a.escritura.desenlace, Desenlace::Hecho) << a.escritura.error.toStdString();
    // A missing count becomes -1, which cannot equal the number of cases, so it fails the check
    // instead of being read as a value.
    EXPECT_EQ(a.cambiados.value_or(-1), static_cast<qlonglong>(std::size(casos)));
    // The rows are matched to the cases by position, which relies on ticket numbers rising in the
    // order the loop created them and on the race holding no other tickets.
    const db::RecordsetPtr r = rows(
        QStringLiteral("SELECT estatus, cobrado FROM ma_principal WHERE carrera = ? ORDER BY numero"), {kCarreraAnulada});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_FALSE(r->eof());
        EXPECT_EQ(r->field(0).toInt(), Codigo(EstadoBoleto::ReembolsoPorPagar));
        EXPECT_EQ(Monto::DeCampo(r->field(1)), M(c.reembolso)) << "Anular Carrera";
        r->moveNext();
    }
}

TEST_F(AccionesAdminTest, NumberIsTheLeadingNumberOfTheText)
{
    // Leading blanks are skipped and reading stops at the first character that is not a digit, so
    // "7 8" gives 7. Text with no number at the start gives 0.
    const struct {
        const char* texto;
        qlonglong numero;
    } casos[] = {{"123", 123}, {"  45abc", 45}, {"abc", 0}, {"", 0}, {"7 8", 7}};
    for (const auto& c : casos)
        EXPECT_EQ(NumeroBoletoAdmin(QString::fromUtf8(c.texto)), c.numero) << c.texto;
}

// The window looked the ticket up; the administration pays it on its own
// connection before or after the window's payment: one of them pays.
TEST_F(AccionesAdminTest, AdminAndWindowOnOneTicketOnePays)
{
    // The administration gets a connection of its own, so that it shares no session with the
    // window, which pays through conexion_central.
    const db::ConnectionPtr admin = db::Connection::create();
    admin->open(tdb->connectionString());
    for (const bool adminPrimero : {true, false}) {
        const std::string caso = adminPrimero ? "admin first" : "window first";
        const Boleto b = boleto({.estatus = 1, .cobradoCentimos = 2500});
        // The lookup comes before either payment, so with the administration first the window pays
        // from a copy that still says payable. PagarBoleto must notice the change and answer
        // NoCambio.
        const RespuestaCobro r = buscar(b.codigo);
        ASSERT_EQ(r.tipo, TipoRespuestaCobro::Pagable) << r.mensaje.toStdString();
        DesenlaceAdmin a{};
        ResultadoPago v;
        if (adminPrimero) {
            a = CobrarBoletoAdmin(admin, b.clave, QStringLiteral("pago manual"), taquilla2).desenlace;
            v = PagarBoleto(conexion_central, r.boleto, id_ch_actual, id_usuario_actual, NuevoTokenCobro());
        } else {
            v = PagarBoleto(conexion_central, r.boleto, id_ch_actual, id_usuario_actual, NuevoTokenCobro());
            a = CobrarBoletoAdmin(admin, b.clave, QStringLiteral("pago manual"), taquilla2).desenlace;
        }
        EXPECT_EQ(a, adminPrimero ? DesenlaceAdmin::Hecho : DesenlaceAdmin::YaPagado) << caso;
        EXPECT_EQ(v.desenlace, adminPrimero ? DesenlacePago::NoCambio : DesenlacePago::Pagado) << caso;
        // Each side leaves its own trace: the administration a COBRADO row in bitacora, the window
        // a row in cobros_boleto. Their sum must be 1; 2 would mean a double payment and 0 a lost
        // one.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bitacora WHERE numero = ? AND tipo_motivo = 'COBRADO'"), {b.clave}) +
                      count(QStringLiteral("SELECT COUNT(*) FROM cobros_boleto WHERE origen = 1 AND clave = ?"), {b.clave}),
                  1)
            << caso << ": paid twice";
        EXPECT_EQ(estatus(b, TablaTicket::Principal), 2) << caso;
    }
}

// Both at the same moment: a third connection holds the ticket's row while
// the administration's "Cobrar" or "Retirar" and the window's payment start
// on threads of their own; when it lets go, exactly one of them acts.
TEST_F(AccionesAdminTest, AdminAndWindowAtTheSameMomentOneActs)
{
    const db::ConnectionPtr admin = db::Connection::create();
    admin->open(tdb->connectionString());
    const db::ConnectionPtr bloqueo = db::Connection::create();
    bloqueo->open(tdb->connectionString());
    for (const bool cobrar : {true, false}) {
        // The order in which the two waiting threads get the row is not fixed, so each action is
        // tried three times and the checks accept either winner.
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            SCOPED_TRACE((cobrar ? "Cobrar, round " : "Retirar, round ") + std::to_string(vuelta));
            const Boleto b = boleto({.estatus = 1, .cobradoCentimos = 2500});
            const RespuestaCobro r = buscar(b.codigo);
            ASSERT_EQ(r.tipo, TipoRespuestaCobro::Pagable) << r.mensaje.toStdString();
            // The row lock taken by FOR UPDATE lasts only as long as its transaction, so the
            // transaction has to be opened first.
            bloqueo->beginTransaction();
            ASSERT_FALSE(bloqueo->query(QStringLiteral("SELECT numero FROM ma_principal WHERE numero = ? FOR UPDATE"),
                                        {b.clave})->eof());
            // Each thread writes one of these two results and uses a different connection, so the
            // threads share neither a variable they write nor a session.
            DesenlaceAdmin a{};
            ResultadoPago v;
            const QString errores = testing_support::MientrasBloquea(
                bloqueo,
                {[&] {
                     a = (cobrar ? CobrarBoletoAdmin(admin, b.clave, QStringLiteral("pago manual"), taquilla2)
                                 : RetirarBoletoAdmin(admin, b.clave, taquilla2))
                             .desenlace;
                 },
                 [&] {
                     v = PagarBoleto(conexion_central, r.boleto, id_ch_actual, id_usuario_actual, NuevoTokenCobro());
                 }});
            EXPECT_TRUE(errores.isEmpty()) << errores.toStdString();
            // The winner is read from the results, and the remaining checks follow from it: the
            // loser must report that the ticket was already paid (administration) or had changed
            // (window).
            const bool adminActuo = a == DesenlaceAdmin::Hecho;
            const bool ventanaPago = v.desenlace == DesenlacePago::Pagado;
            EXPECT_NE(adminActuo, ventanaPago) << "exactly one acts";
            EXPECT_EQ(a, adminActuo ? DesenlaceAdmin::Hecho : DesenlaceAdmin::YaPagado);
            EXPECT_EQ(v.desenlace, ventanaPago ? DesenlacePago::Pagado : DesenlacePago::NoCambio);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bitacora WHERE numero = ? AND tipo_motivo IN "
                                           "('COBRADO', 'RETIRADO')"),
                            {b.clave}) +
                          count(QStringLiteral("SELECT COUNT(*) FROM cobros_boleto WHERE origen = 1 AND clave = ?"),
                                {b.clave}),
                      1)
                << "acted on twice or not at all";
            // Status 4 is right only when "Retirar" won. A "Cobrar" that won and a window payment
            // both end at 2.
            EXPECT_EQ(estatus(b, TablaTicket::Principal), adminActuo && !cobrar ? 4 : 2);
        }
    }
}

}  // namespace
