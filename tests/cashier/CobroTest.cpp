// Cashing: the lookup's answer for each kind of ticket, the payment in the
// three ticket tables and the day totals, two windows paying one ticket, a
// payment cut at every packet, and the receipt's lines.
#include "CajeroComun.h"

#include "support/Concurrencia.h"
#include "support/FaultProxy.h"

#include <functional>

using namespace cajero;

namespace {

// One row of the lookup table. A row that leaves out funtdolar gets 1, so the amount seal is
// checked unless the row turns it off.
struct CasoBusqueda {
    const char* nombre;
    DatosBoleto datos;
    // Runs between the insert and the lookup, so the row no longer agrees with the seals it was
    // stored with.
    std::function<void(CajeroFixture&, const Boleto&)> alterar;  // after sealing; may be empty
    TipoRespuestaCobro tipo;
    QString mensaje;
    // Rows that are not payable carry 0 here, and it is not compared for them.
    qlonglong cobradoCentimos;  // when payable
    int funtdolar = 1;
};

class BusquedaTest : public CajeroFixture {};

TEST_F(BusquedaTest, AnswersEachTicketAsTheChecksSay)
{
    // Turns one SQL text into an alteration that binds the ticket's key. The lambda keeps only the
    // pointer, which is sound for string literals because they live as long as the program.
    const auto upd = [](const char* sql) {
        return [sql](CajeroFixture&, const Boleto& b) {
            CajeroFixture::exec(QString::fromLatin1(sql), {b.clave});
        };
    };
    DatosBoleto otroCentro;
    otroCentro.id_ch = 2;
    DatosBoleto otraTaquilla;
    // Several rows fix the order of the checks. A ticket paid 30 days ago answers YaPagado, not
    // Caducado, so the paid status is judged before the age. With dias = 3, a ticket 3 days old is
    // payable and one 4 days old has expired. In the altered amount rows win becomes 13.50 while
    // the seal covers 12.50, which is refused for a winner but accepted for a refund or with
    // funtdolar 0. Status 5 gives neither a message nor a refusal.
    const std::vector<CasoBusqueda> casos = {
        {"winner", {}, {}, TipoRespuestaCobro::Pagable, TextosCobro::Ganador, 2500},
        {"refund to pay", {.estatus = 4, .cobradoCentimos = 1250}, {}, TipoRespuestaCobro::Pagable, TextosCobro::Retirado, 1250},
        {"sold", {.estatus = 0}, {}, TipoRespuestaCobro::Rechazo, TextosCobro::NoGanador, 0},
        {"winner paid", {.estatus = 2}, {}, TipoRespuestaCobro::Rechazo, TextosCobro::YaPagado, 0},
        {"refund paid", {.estatus = 3}, {}, TipoRespuestaCobro::Rechazo, TextosCobro::YaPagado, 0},
        {"paid long ago", {.estatus = 2, .diasAntes = 30}, {}, TipoRespuestaCobro::Rechazo, TextosCobro::YaPagado, 0},
        {"sold in another centre", {.id_ch = 2, .selloCentro = 2}, {}, TipoRespuestaCobro::SelloAlterado, MensajeSelloLlave1, 0},
        {"sold by another clerk", {.id_usuario = QStringLiteral("-1")}, {}, TipoRespuestaCobro::Rechazo, TextosCobro::NoPertenece, 0},
        {"horse altered", {}, upd("UPDATE ma_principal SET caballo = 6 WHERE numero = ?"), TipoRespuestaCobro::SelloAlterado, MensajeSelloLlave1, 0},
        {"race altered", {}, upd("UPDATE ma_principal SET carrera = 3 WHERE numero = ?"), TipoRespuestaCobro::SelloAlterado, MensajeSelloLlave5, 0},
        {"result seal altered", {}, upd("UPDATE ma_principal SET llave6 = 'x' WHERE numero = ?"), TipoRespuestaCobro::SelloAlterado, MensajeSelloLlave6, 0},
        {"amount altered", {}, upd("UPDATE ma_principal SET win = 13.50 WHERE numero = ?"), TipoRespuestaCobro::SelloAlterado, MensajeSelloLlave2, 0},
        {"amount altered, amount seal off", {}, upd("UPDATE ma_principal SET win = 13.50 WHERE numero = ?"), TipoRespuestaCobro::Pagable, TextosCobro::Ganador, 2500, 0},
        {"refund skips the result and amount seals", {.estatus = 4}, upd("UPDATE ma_principal SET win = 13.50, llave6 = 'x' WHERE numero = ?"), TipoRespuestaCobro::Pagable, TextosCobro::Retirado, 2500},
        {"result entered after midnight: sealed with the ticket's date", {.diasAntes = 1}, {}, TipoRespuestaCobro::Pagable, TextosCobro::Ganador, 2500},
        {"days equal to dias", {.diasAntes = 3}, {}, TipoRespuestaCobro::Pagable, TextosCobro::Ganador, 2500},
        {"days dias + 1", {.diasAntes = 4}, {}, TipoRespuestaCobro::Rechazo, TextosCobro::Caducado, 0},
        {"dated after the business date", {.diasAntes = -2}, {}, TipoRespuestaCobro::Pagable, TextosCobro::Ganador, 2500},
        {"exacta of 12,5", {.montoCentimos = 1250, .id_juego = 2}, {}, TipoRespuestaCobro::Pagable, TextosCobro::Ganador, 2500},
        {"exacta amount altered", {.id_juego = 2}, upd("UPDATE ma_exoticas SET monto = 12.60 WHERE id_exotica = ?"), TipoRespuestaCobro::SelloAlterado, MensajeSelloLlave2, 0},
        {"exotic of another clerk", {.id_juego = 3, .id_usuario = QStringLiteral("-1")}, {}, TipoRespuestaCobro::Rechazo, TextosCobro::NoPertenece, 0},
        {"pick 2", {.id_juego = 5}, {}, TipoRespuestaCobro::Pagable, TextosCobro::Ganador, 2500},
        {"pick 6", {.id_juego = 9}, {}, TipoRespuestaCobro::Pagable, TextosCobro::Ganador, 2500},
        {"earlier-day exotic in the archive", {.id_juego = 4, .diasAntes = 1, .archivo = true}, {}, TipoRespuestaCobro::Pagable, TextosCobro::Ganador, 2500},
        {"earlier-day exotic paid in the archive", {.id_juego = 4, .diasAntes = 1, .archivo = true, .estatusArchivo = 2}, {}, TipoRespuestaCobro::Rechazo, TextosCobro::YaPagado, 0},
        {"earlier-day exotic missing from the archive", {.id_juego = 4, .diasAntes = 1, .archivo = true}, upd("DELETE FROM ma_exoticas_ventaspasadas WHERE id_exotica = ?"), TipoRespuestaCobro::Rechazo, TextosCobro::VerifiqueNumero, 0},
        {"status 5 in the archive: no answer", {.id_juego = 4, .diasAntes = 1, .archivo = true, .estatusArchivo = 5}, {}, TipoRespuestaCobro::Ninguna, QString(), 0},
    };
    // The tickets of earlier rows stay in the tables; a row finds its own through the fresh code
    // that boleto() gives it.
    for (const CasoBusqueda& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Written for every row, so the one that turns the amount seal off does not affect the
        // rows after it.
        exec(QStringLiteral("UPDATE configuracion_datos SET funtdolar = ?"), {c.funtdolar});
        const Boleto b = boleto(c.datos);
        // Calling an empty std::function would throw, and most rows alter nothing.
        if (c.alterar)
            c.alterar(*this, b);
        const RespuestaCobro r = buscar(b.codigo);
        EXPECT_EQ(r.tipo, c.tipo) << r.mensaje.toStdString();
        EXPECT_EQ(r.mensaje, c.mensaje);
        if (c.tipo == TipoRespuestaCobro::Pagable) {
            EXPECT_EQ(r.boleto.cobrado, M(c.cobradoCentimos));
            EXPECT_EQ(r.boleto.nu_boleto, b.codigo);
            // The payment turns 1 into 2 and 4 into 3, so the lookup has to hand over which of the
            // two it found.
            EXPECT_EQ(r.boleto.estatus, c.datos.estatus == 4 ? 4 : 1);
            // pasado is 1 only when the payable row is the archive's, not the zero-amount row in
            // ma_exoticas.
            EXPECT_EQ(r.boleto.pasado, c.datos.archivo ? 1 : 0);
        } else {
            // A refusal must not hand over a ticket that a caller could go on to pay.
            EXPECT_EQ(r.boleto.estatus, 0) << "nothing to pay";
        }
    }
}

TEST_F(BusquedaTest, TypedAndScannedCodes)
{
    const Boleto b = boleto({});
    // Leading blanks are tolerated, but a trailing letter, a blank inside the number or a
    // different first digit is not. mid(1) drops the first character, so the texts "1 " and "3"
    // take its place and the rest of the code stays as it was.
    const struct {
        QString texto;
        TipoRespuestaCobro tipo;
    } casos[] = {
        {b.codigo, TipoRespuestaCobro::Pagable},
        {QStringLiteral("   ") + b.codigo, TipoRespuestaCobro::Pagable},
        {b.codigo + QStringLiteral("A"), TipoRespuestaCobro::Rechazo},
        {QStringLiteral("ABC"), TipoRespuestaCobro::Rechazo},
        {QString(), TipoRespuestaCobro::Rechazo},
        {QStringLiteral("1 ") + b.codigo.mid(1), TipoRespuestaCobro::Rechazo},
        {QStringLiteral("3") + b.codigo.mid(1), TipoRespuestaCobro::Rechazo},
        {QStringLiteral("0"), TipoRespuestaCobro::Rechazo},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        const RespuestaCobro r = buscar(c.texto);
        EXPECT_EQ(r.tipo, c.tipo);
        if (c.tipo == TipoRespuestaCobro::Rechazo) {
            // Malformed, empty and unknown codes share one message, so the clerk is not told which
            // of them it was.
            EXPECT_EQ(r.mensaje, TextosCobro::VerifiqueNumero);
        }
    }
}

class PagoTest : public CajeroFixture {
protected:
    // Each call takes a new token, so calling it twice means two separate payments, not one
    // payment sent again. A second call is therefore stopped by the ticket's state and not by a
    // repeated token.
    ResultadoPago pagar(const db::ConnectionPtr& c, const BoletoEnCobro& b)
    {
        return PagarBoleto(c, b, id_ch_actual, id_usuario_actual, NuevoTokenCobro());
    }
};

TEST_F(PagoTest, PaysInItsOwnTableAndMovesTheEarlierDayTotals)
{
    const QDate ayer = hoy.addDays(-1), anteayer = hoy.addDays(-2);
    // SetUp leaves ventas_general alone, so the test clears it to know every row in it. Two
    // centres by two dates give four rows of 100, enough to show a movement in the wrong centre or
    // on the wrong day.
    exec(QStringLiteral("DELETE FROM ventas_general"));
    for (int g : {1, 2})
        for (const QDate& f : {ayer, anteayer})
            exec(QStringLiteral("INSERT INTO ventas_general (grupo, fecha, premios, saldo, monto_porpagar) "
                                "VALUES (?, ?, 100, 100, 100)"),
                 {g, f});
    const struct {
        const char* nombre;
        DatosBoleto datos;
        TablaTicket tabla;
        // The status expected after paying: a winner goes from 1 to 2, a refund from 4 to 3.
        int despues;
        bool mueveTotales;
    } casos[] = {
        {"winner today", {.estatus = 1}, TablaTicket::Principal, 2, false},
        {"refund today", {.estatus = 4}, TablaTicket::Principal, 3, false},
        {"exotic winner", {.estatus = 1, .id_juego = 2}, TablaTicket::Exoticas, 2, false},
        {"exotic refund", {.estatus = 4, .id_juego = 3}, TablaTicket::Exoticas, 3, false},
        {"archive winner of yesterday", {.cobradoCentimos = 1250, .id_juego = 7, .diasAntes = 1, .archivo = true},
         TablaTicket::ExoticasPasadas, 2, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Boleto b = boleto(c.datos);
        const RespuestaCobro r = buscar(b.codigo);
        // Stops the test here, since without a payable answer r.boleto holds nothing to pay.
        ASSERT_EQ(r.tipo, TipoRespuestaCobro::Pagable) << r.mensaje.toStdString();
        ASSERT_EQ(pagar(conexion_central, r.boleto).desenlace, DesenlacePago::Pagado);
        EXPECT_EQ(estatus(b, c.tabla), c.despues);
        // The date of payment is the business date, even for the ticket sold the day before.
        EXPECT_EQ(scalar(QStringLiteral("SELECT fecha_cobro FROM %1 WHERE %2 = ?")
                             .arg(NombreTablaTicket(c.tabla), ClaveTablaTicket(c.tabla)),
                         {b.clave})
                      .toDate(),
                  hoy);
        // The two checks differ: the lookup reads the ticket afresh, while the second payment uses
        // the answer from before the first one. That stale answer still says payable, so the
        // payment itself has to notice the change.
        EXPECT_EQ(buscar(b.codigo).mensaje, TextosCobro::YaPagado);
        EXPECT_EQ(pagar(conexion_central, r.boleto).desenlace, DesenlacePago::NoCambio) << "a second payment";
    }
    // Only yesterday's row of centre 1 moved, by 12.50.
    const db::RecordsetPtr v = rows(QStringLiteral(
        "SELECT grupo, fecha, premios, saldo, monto_porpagar FROM ventas_general ORDER BY grupo, fecha"));
    // The archived ticket pays 12.50: premios rises from 100 to 112.50, while saldo and
    // monto_porpagar fall to 87.50. The four tickets dated today leave all the rows as they were.
    for (; !v->eof(); v->moveNext()) {
        const bool movida = v->field(QStringLiteral("grupo")).toInt() == 1 && v->field(QStringLiteral("fecha")).toDate() == ayer;
        EXPECT_EQ(v->field(QStringLiteral("premios")).toString(), movida ? "112.50" : "100.00");
        EXPECT_EQ(v->field(QStringLiteral("saldo")).toString(), movida ? "87.50" : "100.00");
        EXPECT_EQ(v->field(QStringLiteral("monto_porpagar")).toString(), movida ? "87.50" : "100.00");
    }
    // One row for each of the five payments; the five refused second payments added none.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cobros_boleto")), 5);
}

TEST_F(PagoTest, AnAmountChangedSinceTheLookupPaysNothing)
{
    const Boleto b = boleto({});
    const RespuestaCobro r = buscar(b.codigo);
    // The lookup answered 25.00 and the row now says 30.00. The status is still 1, so only a
    // comparison with the looked-up amount can stop this payment.
    exec(QStringLiteral("UPDATE ma_principal SET cobrado = 30 WHERE numero = ?"), {b.clave});
    EXPECT_EQ(pagar(conexion_central, r.boleto).desenlace, DesenlacePago::NoCambio);
    EXPECT_EQ(estatus(b, TablaTicket::Principal), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cobros_boleto")), 0);
}

TEST_F(PagoTest, TwoWindowsPayOneTicketOnce)
{
    const Boleto b = boleto({});
    const RespuestaCobro r = buscar(b.codigo);
    ASSERT_EQ(r.tipo, TipoRespuestaCobro::Pagable);
    // A separate connection is needed because a row lock does not hold back the session that owns
    // it.
    const db::ConnectionPtr otra = db::Connection::create();
    otra->open(tdb->connectionString());
    // The other window's payment holds the row while this one tries.
    otra->beginTransaction();
    // The update stays uncommitted, so the row is locked and the new status is not yet visible as
    // committed data. One affected row proves that the lock is on this ticket.
    ASSERT_EQ(otra->execute(QStringLiteral("UPDATE ma_principal SET estatus = 2, fecha_cobro = ? WHERE numero = ? AND estatus = 1"),
                            {hoy, b.clave}),
              1);
    // Commits only once a session is seen waiting, so the payment below really meets the lock. An
    // earlier commit would merely show it a ticket already paid.
    std::thread t([&] {
        testing_support::EsperarBloqueados(otra, 1);
        otra->commit();
    });
    const ResultadoPago p = pagar(conexion_central, r.boleto);
    // Joined before otra is used again, because the thread works on that connection through a
    // reference.
    t.join();
    // Once the lock is released the row has status 2, so the waiting payment finds nothing to
    // change.
    EXPECT_EQ(p.desenlace, DesenlacePago::NoCambio);
    // The other window was imitated by a bare UPDATE that records no token, so any row here would
    // come from the refused payment.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cobros_boleto")), 0);
    // Two payments through the program on two connections: one stands.
    const Boleto c = boleto({});
    // Both payments use this one answer, as if two windows had looked the ticket up before either
    // of them paid.
    const BoletoEnCobro e = buscar(c.codigo).boleto;
    const ResultadoPago a = pagar(conexion_central, e);
    const ResultadoPago d = PagarBoleto(otra, e, id_ch_actual, id_usuario_actual, NuevoTokenCobro());
    EXPECT_EQ(a.desenlace, DesenlacePago::Pagado);
    EXPECT_EQ(d.desenlace, DesenlacePago::NoCambio);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cobros_boleto WHERE nu_boleto = ?"), {c.codigo.toLongLong()}), 1);
}

TEST_F(PagoTest, APaymentCutAtEveryPacketIsPaidOnceOrStillPayable)
{
    exec(QStringLiteral("UPDATE ventas_general SET premios = 0"));
    // Only connection c goes through the proxy. Lookups and checks use the fixture's own
    // connections, so a cut never hides the real state of the database.
    testing_support::FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                                      testing_support::FaultProxy::Unit::MySqlPacket);
    const db::ConnectionPtr c = db::Connection::create();
    c->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    // An archived exotic of yesterday makes one payment touch three places: the ticket's row, the
    // day totals and cobros_boleto. A half-done payment would show as a disagreement between them.
    const DatosBoleto datos{.cobradoCentimos = 1250, .id_juego = 6, .diasAntes = 1, .archivo = true};
    // Count the packets of one payment.
    BoletoEnCobro e = buscar(boleto(datos).codigo).boleto;
    // This first payment is not counted, so that work done once per connection, such as preparing
    // statements, stays out of the number. The next one, after the reset, is the one measured.
    ASSERT_EQ(PagarBoleto(c, e, 1, taquilla1, NuevoTokenCobro()).desenlace, DesenlacePago::Pagado);
    e = buscar(boleto(datos).codigo).boleto;
    proxy.reset();
    ASSERT_EQ(PagarBoleto(c, e, 1, taquilla1, NuevoTokenCobro()).desenlace, DesenlacePago::Pagado);
    const int paquetes = proxy.packets();
    ASSERT_GT(paquetes, 4);
    testing_support::CutAllAfter guardia(proxy, std::chrono::seconds(120));
    int pagados = 0, fallidos = 0;
    // k = 0 cuts before any packet gets through and k = paquetes - 1 loses the last one. With 10
    // packets, for example, k runs from 0 to 9.
    for (int k = 0; k < paquetes; ++k) {
        SCOPED_TRACE(k);
        // A new ticket in each pass, so the outcome of one cut cannot influence the next.
        const Boleto b = boleto(datos);
        const BoletoEnCobro en = buscar(b.codigo).boleto;
        // Multiplied by 100 to compare whole numbers: a prize of 12.50 must add exactly 1250. The
        // value is read in each pass because every payment raises it.
        const qlonglong premiosAntes = count(QStringLiteral("SELECT premios * 100 FROM ventas_general WHERE grupo = 1 AND fecha = ?"), {hoy.addDays(-1)});
        // The count restarts before the cut is set, so k is measured from the start of this
        // payment.
        proxy.reset();
        proxy.cutAfter(k);
        const ResultadoPago p = PagarBoleto(c, en, 1, taquilla1, NuevoTokenCobro());
        // Lifts the cut, as the later payments in this pass use the same connection.
        proxy.reset();
        const int st = estatus(b, TablaTicket::ExoticasPasadas);
        const qlonglong premios = count(QStringLiteral("SELECT premios * 100 FROM ventas_general WHERE grupo = 1 AND fecha = ?"), {hoy.addDays(-1)});
        const qlonglong tokens = count(QStringLiteral("SELECT COUNT(*) FROM cobros_boleto WHERE nu_boleto = ?"), {b.codigo.toLongLong()});
        // Whatever the cut did, the ticket's status, its token and the day total must tell the
        // same story as the answer: all three changed or none.
        if (p.desenlace == DesenlacePago::Pagado) {
            ++pagados;
            EXPECT_EQ(st, 2);
            EXPECT_EQ(tokens, 1);
            EXPECT_EQ(premios, premiosAntes + 1250);
        } else {
            ++fallidos;
            // Nobody else touches this ticket, so NoCambio is not accepted as the outcome of a cut
            // payment.
            EXPECT_EQ(p.desenlace, DesenlacePago::Fallido) << p.error.toStdString();
            EXPECT_EQ(st, 1) << "a payment told as failed stayed";
            EXPECT_EQ(tokens, 0);
            EXPECT_EQ(premios, premiosAntes);
            // The ticket is still payable: a new try pays it once.
            EXPECT_EQ(PagarBoleto(c, en, 1, taquilla1, NuevoTokenCobro()).desenlace, DesenlacePago::Pagado);
        }
        // By now the ticket has been paid in either branch, by the cut payment or by the new try,
        // so a further token must find nothing to pay.
        EXPECT_EQ(PagarBoleto(c, en, 1, taquilla1, NuevoTokenCobro()).desenlace, DesenlacePago::NoCambio)
            << "a retry pays nothing";
    }
    // Both outcomes have to occur, or one of the two branches above was never put to the test.
    EXPECT_GT(fallidos, 0);
    EXPECT_GT(pagados, 0) << "a lost reply after the commit is found by its token";
}

TEST_F(PagoTest, StatementBounds)
{
    const Boleto b = boleto({.id_juego = 4, .diasAntes = 1, .archivo = true});
    // Its answer is thrown away: this first lookup takes the preparing out of the measured one.
    buscar(b.codigo);  // statements prepared on this connection
    // The counter only grows, so each cost is the difference between two readings, and nothing
    // unrelated may run between them.
    const qlonglong antes = db::statementCount();
    const RespuestaCobro r = buscar(b.codigo);
    const qlonglong busqueda = db::statementCount() - antes;
    EXPECT_LE(busqueda, 6);
    const qlonglong antesPago = db::statementCount();
    ASSERT_EQ(PagarBoleto(conexion_central, r.boleto, 1, taquilla1, NuevoTokenCobro()).desenlace, DesenlacePago::Pagado);
    // Read inside the measured stretch, so the limit of 7 covers the payment and the receipt's
    // data together.
    LeerDatosRecibo(conexion_central, r.boleto, nombre_ch_actual, nombre_usuario_actual);
    const qlonglong pago = db::statementCount() - antesPago;
    EXPECT_LE(pago, 7);
    std::cerr << "lookup " << busqueda << " statements, payment with receipt read " << pago << "\n";
}

// ---------------------------------------------------------------- receipt

class ReciboTest : public CajeroFixture {};

TEST_F(ReciboTest, DividendLines)
{
    // Race 2 of today at track 1 is where boleto() places a ticket by default. Horses 3 and 5
    // share second place, and each has its own place and show dividends.
    exec(QStringLiteral("UPDATE carreras SET llegada1a = 1, llegada2a = 3, llegada2b = 5, llegada3a = 2, "
                        "div_win1a = 2.5, div_place1a = 1.6, div_show1a = 1.2, div_place2a = 2, div_show2a = 1.5, "
                        "div_place2b = 2.25, div_show2b = 1.75, div_show3a = 1.1, div_exacta = 15.5 "
                        "WHERE fecha = ? AND id_hipodromo = 1 AND carrera = 2"),
         {hoy});
    // Goes through the real lookup, so the receipt is read from the same answer a payment would
    // use.
    const auto datos = [&](DatosBoleto d) {
        const RespuestaCobro r = buscar(boleto(d).codigo);
        EXPECT_EQ(r.tipo, TipoRespuestaCobro::Pagable) << r.mensaje.toStdString();
        return LeerDatosRecibo(conexion_central, r.boleto, QStringLiteral("CENTRO HÍPICO EL TRÉBOL"),
                               QStringLiteral("Teresa Taquilla"));
    };
    // The line shows each stored dividend doubled: for horse 5, 2.25 becomes 4,5 and 1.75 becomes
    // 3,5. There is no G part because the horse did not win.
    EXPECT_EQ(datos({.caballo = 5}).dividendos, QStringLiteral("Dividendos: P: 4,5 S: 3,5")) << "dead heat in second";
    EXPECT_EQ(datos({.caballo = 1}).dividendos, QStringLiteral("Dividendos: G: 5 P: 3,2 S: 2,4"));
    // A refund keeps the label with nothing after it, unlike the pick below, which has no line at
    // all.
    EXPECT_EQ(datos({.estatus = 4, .caballo = 4}).dividendos, QStringLiteral("Dividendos: ")) << "refund";
    // 15.5 doubled is 31; an exotic has one dividend, so the label is singular.
    EXPECT_EQ(datos({.id_juego = 2}).dividendos, QStringLiteral("Dividendo: 31")) << "exacta 15.5";
    EXPECT_EQ(datos({.id_juego = 7}).dividendos, std::nullopt) << "pick";
    const DatosRecibo d = datos({.caballo = 5});
    EXPECT_EQ(d.hipodromo, QStringLiteral("LA RINCONADA"));
    EXPECT_EQ(d.juego, QStringLiteral("DIRECTA"));
    EXPECT_TRUE(d.hora.isValid());
}

TEST_F(ReciboTest, RawReceiptBytes)
{
    // Filled in by hand, without the database, so the expected bytes depend only on these values.
    DatosRecibo d;
    d.centro = QStringLiteral("CENTRO HÍPICO EL TRÉBOL");
    d.juego = QStringLiteral("EXACTA");
    d.taquilla = QStringLiteral("Teresa Taquilla");
    d.fecha = QDate(2024, 3, 5);
    d.hora = QTime(14, 7, 9);
    d.hipodromo = QStringLiteral("LA RINCONADA");
    d.carrera = 2;
    d.codigo = QStringLiteral("2030512");
    d.dividendos = QStringLiteral("Dividendo: 31");
    d.premio = M(123450);
    // Removed with its contents when it goes out of scope, so the printed file has to be read
    // before the test ends.
    const QTemporaryDir dir;
    // The port is a global and here names a file, which receives exactly the bytes a printer would
    // get.
    puerto_impresion = dir.filePath(QStringLiteral("recibo.prn"));
    QString error;
    ASSERT_TRUE(ImprimirRecibo(d, &error)) << error.toStdString();
    const QByteArray visto = testing_support::readFile(puerto_impresion);
    // Cleared so that later code does not print into a directory about to vanish.
    puerto_impresion.clear();
    QByteArray esperado;
    // Accented letters are expected as single bytes, \xcd and \xc9, not as UTF-8 pairs. The
    // literal is split after \xc9 because the B that follows is a hex digit and would be taken
    // into the escape; the P after \xcd is not one. The amount 123450 prints as 1.234,50.
    const char* lineas[] = {"            ----- RECIBO DE PAGO -----", "", "CENTRO H\xcdPICO EL TR\xc9""BOL",
                            "Juego: EXACTA", "Taquilla: Teresa Taquilla", "F: 05-03-2024 H: 14:07:09",
                            "H: LA RINCONADA C: 2", "BOLETO: 2030512", "Dividendo: 31",
                            "-------------------------------------", "PREMIO : $1.234,50",
                            "-------------------------------------", "", "", ""};
    // Every line carries the same four closing bytes, the empty ones too, so the last three
    // entries are lines with nothing else in them.
    for (const char* l : lineas)
        esperado += QByteArray(l) + QByteArray("\x1b\x19\r\n", 4);
    // The closing bytes come once, after all the lines; the 9 is the length of the literal and
    // must change with it.
    esperado += QByteArray("\x1b\x64\x01\r\n\x1b\x6d\r\n", 9);
    EXPECT_EQ(visto, esperado) << "\nexpected " << esperado.toHex(' ').toStdString() << "\nsaw      "
                               << visto.toHex(' ').toStdString();
}

}  // namespace
