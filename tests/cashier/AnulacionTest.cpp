// Cancelling: the log rows column by column, a pick's combination rows,
// the refusals that write nothing, a ticket whose own game has a result
// (a pick's result, any of its legs), a processing and a cancel that meet,
// the override codes and their block, two windows cancelling one ticket, a
// cancel cut at every packet, and the dialogues.
#include "CajeroComun.h"

#include "cashier/DialogosAnulacion.h"
#include "core/Claves.h"
#include "picks_results/ResultadosPicks.h"
#include "platform/sys/System.h"
#include "support/Concurrencia.h"
#include "support/EntradaPick.h"
#include "support/FaultProxy.h"

#include <functional>
#include <optional>

using namespace cajero;

namespace {

// Fixture for the cancel tests. It puts the hashes of two known override codes in the settings and
// clears the forced-cancel block before the test body, then puts settings, block and clock back
// afterwards. The settings, the guard and the clock are globals, so a test that changes one of
// them would otherwise reach into the next. Tests drive a cancel through anular and judge it by
// the change in registros and by whether the ticket's row is still there.
class AnulacionTest : public CajeroFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first: Desbloquear below runs a statement on the test database,
        // and antes_ must hold the settings as the base leaves them.
        CajeroFixture::SetUp();
        antes_ = Ajustes();
        // A copy is changed, not antes_ itself, so the other settings keep their values and
        // TearDown can restore the two hashes.
        AjustesInstalacion a = antes_;
        // The settings hold the codes' hashes, as CargarAjustes gives them.
        a.codigo_anulacion1 = HashUno();
        a.codigo_anulacion2 = HashDos();
        FijarAjustes(a);
        Desbloquear();
    }
    void TearDown() override
    {
        FijarAjustes(antes_);
        Desbloquear();
        // Some tests set this clock to a lambda holding a reference to a local QDateTime, which is
        // gone once the test body returns. Without this line the next caller of the clock would
        // read a dead variable.
        RelojAnulacionForzada = RelojServidor;
    }
    // The forced cancel unblocked, as a new run of the program finds it
    // with no wrong code counted: a new guard, its row gone.
    void Desbloquear()
    {
        // Both halves have to go. The guard object can keep forcing shut on its own, with nothing
        // in the table, and the row can shut a brand new guard. The guard is built first because
        // the row to delete is found by its clave().
        BloqueoAnulacionForzada = BloqueoClave(BloqueoClave::DeEstaEstacion(QStringLiteral("anulacion_forzada")));
        exec(QStringLiteral("DELETE FROM bloqueos_clave WHERE objeto = ?"), {BloqueoAnulacionForzada.clave()});
    }
    static const QString& HashUno()
    {
        // A function static: the hash is worked out at the first call and the same text is
        // returned from then on, so the case tables compare against exactly what SetUp put in the
        // settings.
        static const QString h = HashClave(QStringLiteral("Clave Uno"));
        return h;
    }
    static const QString& HashDos()
    {
        static const QString h = HashClave(QStringLiteral("Clave Dos"));
        return h;
    }

    // A whole cancel without the dialogues: the look-up, then the cancel of what it found, for the
    // current centre and clerk and with a fixed reason. Tests that need something to happen
    // between the two steps call PrepararAnulacion and EjecutarAnulacion themselves.
    ResultadoAnulacion anular(ModoAnulacion modo, const QString& texto, bool forzada = false,
                              const db::ConnectionPtr& c = conexion_central)
    {
        const PreparacionAnulacion p = PrepararAnulacion(c, modo, texto, id_ch_actual, id_usuario_actual, forzada);
        // A refusal at the look-up is returned in the same form as one from the cancel, so callers
        // can't tell from the result which of the two steps refused.
        if (p.rechazo)
            return {DesenlaceAnulacion::Rechazado, *p.rechazo};
        return EjecutarAnulacion(c, modo, p.boleto, QStringLiteral("mal impreso"), id_usuario_actual, forzada);
    }
    // Adds the rows of both logs, because win/place/show tickets and exotics are logged in
    // different tables. A test can then compare before and after without knowing which log its
    // ticket goes to.
    qlonglong registros()
    {
        return count(QStringLiteral("SELECT (SELECT COUNT(*) FROM bitacora) + (SELECT COUNT(*) FROM bitacora_exoticas)"));
    }
    // Gives race 2 of today a finishing order, which is enough for it to count as processed. Race
    // 2 is the one boleto uses when a test names no race. The racecourse is not filtered, so race
    // 2 changes at all of them.
    void procesar() { exec(QStringLiteral("UPDATE carreras SET llegada1a = 3 WHERE fecha = ? AND carrera = 2"), {hoy}); }
    // Closes the sale of race 2 without giving it a result, so the refusal for a closed race can
    // be told from the one for a processed race.
    void cerrar() { exec(QStringLiteral("UPDATE carreras SET venta = 0 WHERE fecha = ? AND carrera = 2"), {hoy}); }

    // The settings as they stood before the test's two hashes went in; TearDown writes them back.
    AjustesInstalacion antes_;
};

TEST_F(AnulacionTest, LogRowColumnByColumn)
{
    const Boleto b = boleto({.estatus = 0, .cobradoCentimos = 0});
    // The three amounts are made different (win 12.50, place 3.25, showj 1.00), so a log insert
    // that swaps two of these columns is caught.
    exec(QStringLiteral("UPDATE ma_principal SET place = 3.25, showj = 1 WHERE numero = ?"), {b.clave});
    ASSERT_EQ(anular(ModoAnulacion::Taquilla, b.codigo).desenlace, DesenlaceAnulacion::Anulado);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE numero = ?"), {b.clave}), 0);
    const db::RecordsetPtr r = rows(QStringLiteral("SELECT * FROM bitacora"));
    ASSERT_FALSE(r->eof());
    // Runs parallel to columnas below: entry i is the text expected in column i, so a change to
    // one list needs the same change in the other. The ticket is sold with status 0 but logged
    // with 5. The clerk appears twice, as seller and as the one who cancelled, and a window
    // cancels its own tickets, so both are taquilla1.
    const QStringList esperado = {QString::number(b.clave), "2", "5", "12.50", "3.25", "1.00", taquilla1, "1",
                                  "10:00:00", hoy.toString(Qt::ISODate), "5", b.codigo, "0.00", "mal impreso",
                                  taquilla1, "ANULADO", "1"};
    const char* columnas[] = {"numero", "carrera", "caballo", "win", "place", "showj", "id_usuario", "id_ch", "hora",
                              "fecha", "estatus", "nu_boleto", "cobrado", "motivo", "id_usuariointo", "tipo_motivo",
                              "id_hipodromo"};
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(r->field(QString::fromLatin1(columnas[i])).toString(), esperado[i]) << columnas[i];
    // The time of the operation is taken during the run and can't be known beforehand, so it is
    // checked for being a time at all.
    EXPECT_TRUE(r->field(QStringLiteral("hora_operacion")).toTime().isValid());
    // Guards the comparison above: a column added to the log changes this number and calls for a
    // look at whether the cancel fills it.
    EXPECT_EQ(r->columnCount(), 19) << "19 columns";

    // An exotic ticket: its own log, "ANULADO" as the reason.
    // Quantity 3 at a unit price of 2,50: every column the log copies is
    // the ticket's own.
    const Boleto e = boleto({.estatus = 4, .cobradoCentimos = 1250, .id_juego = 3});
    exec(QStringLiteral("UPDATE ma_exoticas SET factor = 2.5, cantidad = 3 WHERE id_exotica = ?"), {e.clave});
    // The ticket's row has to be read before the cancel, which deletes it. These values are what
    // the log is compared with below.
    const db::RecordsetPtr t = rows(QStringLiteral("SELECT * FROM ma_exoticas WHERE id_exotica = ?"), {e.clave});
    ASSERT_FALSE(t->eof());
    ASSERT_EQ(anular(ModoAnulacion::Taquilla, e.codigo).desenlace, DesenlaceAnulacion::Anulado);
    const db::RecordsetPtr x = rows(QStringLiteral("SELECT * FROM bitacora_exoticas"));
    ASSERT_FALSE(x->eof());
    // The status is left out because the log does not copy it: the ticket has 4 and its log row
    // gets 5. The reason, the clerk who cancelled and the time of the operation belong to the log
    // alone and are checked one by one further down.
    for (const char* copiada : {"id_exotica", "id_ch", "fecha", "jugada", "monto", "cobrado", "id_hipodromo", "carrera",
                                "nu_boleto", "hora", "cantidad", "id_usuario", "factor", "id_juego"})
        EXPECT_EQ(x->field(QString::fromLatin1(copiada)).toString(), t->field(QString::fromLatin1(copiada)).toString())
            << copiada;
    // Comparing log with ticket shows that they agree, not that they hold the right values. The
    // fixed texts from here on settle that: a factor stored as 2.5 reads back as 2.50.
    EXPECT_EQ(x->field(QStringLiteral("factor")).toString(), QStringLiteral("2.50"));
    EXPECT_EQ(x->field(QStringLiteral("cantidad")).toInt(), 3);
    EXPECT_TRUE(x->field(QStringLiteral("hora_operacion")).toTime().isValid());
    EXPECT_EQ(x->field(QStringLiteral("id_exotica")).toLongLong(), e.clave);
    EXPECT_EQ(x->field(QStringLiteral("jugada")).toString(), "E: 1-2");
    EXPECT_EQ(x->field(QStringLiteral("monto")).toString(), "12.50");
    EXPECT_EQ(x->field(QStringLiteral("estatus")).toInt(), 5);
    EXPECT_EQ(x->field(QStringLiteral("cobrado")).toString(), "12.50");
    EXPECT_EQ(x->field(QStringLiteral("nu_boleto")).toString(), e.codigo);
    EXPECT_EQ(x->field(QStringLiteral("id_juego")).toInt(), 3);
    // anular passes "mal impreso" for this ticket too. The exotic log does not keep it in motivo,
    // unlike the win/place/show log, which keeps the typed reason there and "ANULADO" in
    // tipo_motivo.
    EXPECT_EQ(x->field(QStringLiteral("motivo")).toString(), "ANULADO");
    EXPECT_EQ(x->field(QStringLiteral("id_usuariointo")).toString(), taquilla1);
    EXPECT_EQ(x->columnCount(), 19);
}

// Cancelling a pick deletes its combination rows along with the ticket, while a trifecta's detail
// rows outlive their ticket.
TEST_F(AnulacionTest, APickLosesItsRowsATrifectaKeepsThem)
{
    // Game 7 is a pick 4, whose combinations are in ma_pks4. Game 3, on the next line, is a
    // trifecta, with its detail in ma_trifecta_det. Three rows are given to each, so that deleting
    // just one would show.
    const Boleto p = boleto({.estatus = 0, .id_juego = 7});
    const Boleto t = boleto({.estatus = 0, .id_juego = 3});
    for (int i = 0; i < 3; ++i) {
        exec(QStringLiteral("INSERT INTO ma_pks4 (fecha, nu_boleto) VALUES (?, ?)"), {hoy, p.codigo.toLongLong()});
        exec(QStringLiteral("INSERT INTO ma_trifecta_det (fecha, nu_boleto) VALUES (?, ?)"), {hoy, t.codigo.toLongLong()});
    }
    // A row of another ticket on the same date: a delete by date instead of by ticket number would
    // take it too, and the count of 1 below would fail.
    exec(QStringLiteral("INSERT INTO ma_pks4 (fecha, nu_boleto) VALUES (?, 999)"), {hoy});
    ASSERT_EQ(anular(ModoAnulacion::Taquilla, p.codigo).desenlace, DesenlaceAnulacion::Anulado);
    ASSERT_EQ(anular(ModoAnulacion::AdminCodigo, t.codigo).desenlace, DesenlaceAnulacion::Anulado);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ma_pks4 WHERE nu_boleto = ?"), {p.codigo.toLongLong()}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ma_pks4")), 1) << "another ticket's rows stay";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ma_trifecta_det")), 3);
}

// Covers the three ways to cancel against status, race and force. A window may cancel tickets sold
// (0) or with a refund to pay (4) while the race is open. The administration may also cancel in a
// closed race and for another centre. Force overcomes a processed race, but not a ticket already
// paid (2 or 3). When a race is both processed and closed, the message is the one for processed.
TEST_F(AnulacionTest, RefusalsWriteNothing)
{
    const struct {
        const char* nombre;
        ModoAnulacion modo;
        DatosBoleto datos;
        // The first two flags set up race 2 before the ticket is made; the third asks for a forced
        // cancel.
        bool procesada, cerrada, forzada;
        QString mensaje;  // empty: cancelled
    } casos[] = {
        {"window, sold, open", ModoAnulacion::Taquilla, {.estatus = 0}, false, false, false, {}},
        {"window, refund to pay", ModoAnulacion::Taquilla, {.estatus = 4}, false, false, false, {}},
        {"window, closed race", ModoAnulacion::Taquilla, {.estatus = 0}, false, true, false, TextosAnulacion::Cerrada},
        {"window, processed race", ModoAnulacion::Taquilla, {.estatus = 0}, true, false, false, TextosAnulacion::Procesada},
        {"window, winner to pay", ModoAnulacion::Taquilla, {.estatus = 1}, true, true, false, TextosAnulacion::Procesada},
        {"window, winner paid", ModoAnulacion::Taquilla, {.estatus = 2}, false, false, false, TextosAnulacion::Pagado},
        {"window, refund paid", ModoAnulacion::Taquilla, {.estatus = 3}, false, false, false, TextosAnulacion::Pagado},
        {"window, another clerk's", ModoAnulacion::Taquilla, {.estatus = 0, .id_usuario = QStringLiteral("-1")}, false, false, false, TextosAnulacion::NoEncontrado},
        {"window, another clerk's exotic", ModoAnulacion::Taquilla, {.estatus = 0, .id_juego = 2, .id_usuario = QStringLiteral("-1")}, false, false, false, TextosAnulacion::NoEncontrado},
        {"admin, closed race", ModoAnulacion::AdminCodigo, {.estatus = 0}, false, true, false, {}},
        {"admin, processed", ModoAnulacion::AdminCodigo, {.estatus = 1}, true, false, false, TextosAnulacion::Procesada},
        {"admin, processed, forced", ModoAnulacion::AdminCodigo, {.estatus = 1}, true, false, true, {}},
        {"admin, paid", ModoAnulacion::AdminCodigo, {.estatus = 2}, false, false, false, TextosAnulacion::Pagado},
        {"admin, paid, forced", ModoAnulacion::AdminCodigo, {.estatus = 3}, true, false, true, TextosAnulacion::Pagado},
        {"admin, another centre's", ModoAnulacion::AdminCodigo, {.estatus = 0, .id_ch = 2}, false, false, false, {}},
        {"number, paid, forced", ModoAnulacion::AdminNumero, {.estatus = 2}, true, false, true, TextosAnulacion::Pagado},
        {"number, processed", ModoAnulacion::AdminNumero, {.estatus = 0}, true, false, false, TextosAnulacion::Procesada},
        {"number, processed, forced", ModoAnulacion::AdminNumero, {.estatus = 0}, true, false, true, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // All races go back to open and without a result, since the case before may have processed
        // or closed race 2.
        exec(QStringLiteral("UPDATE carreras SET llegada1a = 0, venta = 1"));
        if (c.procesada)
            procesar();
        if (c.cerrada)
            cerrar();
        const Boleto b = boleto(c.datos);
        // Counted anew for each case: cancelled tickets leave their log rows behind, so it is the
        // difference that tells, not the total.
        const qlonglong antes = registros();
        // The cancel by number looks the ticket up by its row key; the other two modes use the
        // code printed on the ticket.
        const QString texto = c.modo == ModoAnulacion::AdminNumero ? QString::number(b.clave) : b.codigo;
        const ResultadoAnulacion r = anular(c.modo, texto, c.forzada);
        // Table and key column are asked of the ticket, because one of the cases is an exotic and
        // lives in a different table from the win/place/show ones.
        const qlonglong queda = count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                          .arg(NombreTablaTicket(b.tabla), ClaveTablaTicket(b.tabla)),
                                      {b.clave});
        if (c.mensaje.isEmpty()) {
            EXPECT_EQ(r.desenlace, DesenlaceAnulacion::Anulado) << r.mensaje.toStdString();
            EXPECT_EQ(registros(), antes + 1);
            EXPECT_EQ(queda, 0);
        } else {
            // A refusal must leave things exactly as they were: the same number of log rows, and
            // the ticket still in its table.
            EXPECT_EQ(r.desenlace, DesenlaceAnulacion::Rechazado);
            EXPECT_EQ(r.mensaje, c.mensaje);
            EXPECT_EQ(registros(), antes);
            EXPECT_EQ(queda, 1);
        }
    }
}

// What counts as a result of the ticket's own game, on the server: a
// win/place/show ticket's race with its order or a win/place/show or
// exotic dividend; an exotic's race likewise; a pick's legs likewise, or
// its own pick result (its game's dividend on its last leg). The flag read
// is the ticket's (first) race's. The administration refuses the same
// unless forced.
TEST_F(AnulacionTest, ATicketWhoseGameHasAResultIsNotCancelled)
{
    // The results, as a processing stores them on every row of a race of
    // LA RINCONADA today.
    const auto resultado = [&](int carrera, const char* columnas) {
        // The returned lambda runs later, when the loop reaches its case, and by then resultado's
        // arguments are gone; hence the capture by value. columnas is copied as a pointer, which
        // holds because the callers pass string literals.
        return [=, this] {
            // The assignments are put into the statement as text because column names can't be
            // bound as parameters. Date and race are bound as usual.
            exec(QStringLiteral("UPDATE carreras SET %1 WHERE fecha = ? AND id_hipodromo = 1 AND carrera = ?")
                     .arg(QString::fromLatin1(columnas)),
                 {hoy, carrera});
        };
    };
    // A function that does nothing, rather than an empty std::function: the loop calls procesado
    // without testing it, and calling an empty one throws.
    const std::function<void()> ninguno = [] {};
    const auto wps = [&](int carrera) { return resultado(carrera, "llegada1a = 3, div_win1a = 2.1"); };
    // The dividend is set and the finishing order stays 0, so these cases show that a dividend
    // alone counts as a result.
    const auto exacta = [&](int carrera) { return resultado(carrera, "div_exacta = 9.5"); };
    // The dividend of a pick goes on its last leg, race primera + piernas - 1: pick(3, 1) writes
    // div_pick3 on race 3, pick(3, 2) on race 4 and pick(6, 1) writes div_pick6 on race 6. A
    // number of legs other than 2, 3 or 6 is taken as a pick 4.
    const auto pick = [&](int piernas, int primera) {
        return resultado(primera + piernas - 1, piernas == 2   ? "div_pick2 = 40"
                                                 : piernas == 3 ? "div_pick3 = 40"
                                                 : piernas == 6 ? "div_pick6 = 40"
                                                                : "div_pick4 = 40");
    };
    // Values of id_juego, as boleto takes them.
    constexpr int WPS = 0, EXACTA = 2, TRIFECTA = 3, SUPERFECTA = 4, PICK2 = 5, PICK3 = 6, PICK4 = 7, PICK6 = 9;
    // The loop reads a mensaje without text as "this one must be cancelled"; the name makes that
    // readable in the table.
    const QString anulado;
    // The cases sit on both sides of each edge. A pick 3 from race 1 has legs 1, 2 and 3: a result
    // on any of them refuses the cancel, while one on race 4 does not. The pick 3 of races 2-4 is
    // stored on race 4, so it leaves that ticket alone as well. A win/place/show or exacta ticket
    // on race 2 is likewise untouched by the pick 3 stored on race 3.
    const struct {
        const char* nombre;
        int juego, carrera;
        std::function<void()> procesado;
        bool ventaAbierta;
        QString mensaje;  // empty: cancelled
        // These two have defaults so that the window cases can leave them out; the
        // administration's cases at the end of the table give them.
        ModoAnulacion modo = ModoAnulacion::Taquilla;
        bool forzada = false;
    } casos[] = {
        {"wps, nothing processed", WPS, 2, ninguno, true, anulado},
        {"wps, nothing processed, race closed", WPS, 2, ninguno, false, TextosAnulacion::Cerrada},
        {"wps, its race's result", WPS, 2, wps(2), true, TextosAnulacion::Procesada},
        {"wps, its race's exacta", WPS, 2, exacta(2), true, TextosAnulacion::Procesada},
        {"wps, another race's result", WPS, 2, wps(3), true, anulado},
        {"wps, the pick 3 of races 1-3", WPS, 2, pick(3, 1), true, anulado},
        {"exacta, nothing processed", EXACTA, 2, ninguno, true, anulado},
        {"exacta, its exacta", EXACTA, 2, exacta(2), true, TextosAnulacion::Procesada},
        {"exacta, its race's win/place/show", EXACTA, 2, wps(2), true, TextosAnulacion::Procesada},
        {"trifecta, its trifecta", TRIFECTA, 2, resultado(2, "div_trifecta = 80"), true, TextosAnulacion::Procesada},
        {"superfecta, its superfecta", SUPERFECTA, 2, resultado(2, "div_superfecta = 300"), true,
         TextosAnulacion::Procesada},
        {"exacta, the pick 3 of races 1-3", EXACTA, 2, pick(3, 1), true, anulado},
        {"pick 3, nothing processed", PICK3, 1, ninguno, true, anulado},
        {"pick 3, its pick result, first leg open", PICK3, 1, pick(3, 1), true, TextosAnulacion::Procesada},
        {"pick 3, its pick result, first leg closed", PICK3, 1, pick(3, 1), false, TextosAnulacion::Procesada},
        {"pick 3, nothing processed, first leg closed", PICK3, 1, ninguno, false, TextosAnulacion::Cerrada},
        {"pick 3, first leg's result", PICK3, 1, wps(1), true, TextosAnulacion::Procesada},
        {"pick 3, second leg's exacta", PICK3, 1, exacta(2), true, TextosAnulacion::Procesada},
        {"pick 3, last leg's result", PICK3, 1, wps(3), true, TextosAnulacion::Procesada},
        {"pick 3, the race after its last leg", PICK3, 1, wps(4), true, anulado},
        {"pick 3, the pick 3 of races 2-4", PICK3, 1, pick(3, 2), true, anulado},
        {"pick 2, its pick result", PICK2, 1, pick(2, 1), true, TextosAnulacion::Procesada},
        {"pick 2, the race after its last leg", PICK2, 1, wps(3), true, anulado},
        {"pick 4, its fourth leg's result", PICK4, 2, wps(5), true, TextosAnulacion::Procesada},
        {"pick 6, its pick result", PICK6, 1, pick(6, 1), true, TextosAnulacion::Procesada},
        {"pick 6, its sixth leg's result", PICK6, 1, wps(6), true, TextosAnulacion::Procesada},
        {"admin, pick 3, its pick result", PICK3, 1, pick(3, 1), true, TextosAnulacion::Procesada,
         ModoAnulacion::AdminCodigo},
        {"admin, pick 3, its last leg's result", PICK3, 1, wps(3), true, TextosAnulacion::Procesada,
         ModoAnulacion::AdminCodigo},
        {"admin, pick 3, its pick result, forced", PICK3, 1, pick(3, 1), true, anulado, ModoAnulacion::AdminCodigo,
         true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Clears all the result columns the cases can set, on all races, and reopens sales. A
        // dividend left from the case before would refuse a cancel that should go through.
        exec(QStringLiteral("UPDATE carreras SET llegada1a = 0, div_win1a = 0, div_exacta = 0, div_trifecta = 0, "
                            "div_superfecta = 0, div_pick2 = 0, div_pick3 = 0, div_pick4 = 0, div_pick6 = 0, venta = 1"));
        c.procesado();
        // Closes the ticket's own carrera, which for a pick is its first leg. The other legs stay
        // open.
        if (!c.ventaAbierta)
            exec(QStringLiteral("UPDATE carreras SET venta = 0 WHERE fecha = ? AND id_hipodromo = 1 AND carrera = ?"),
                 {hoy, c.carrera});
        // The ticket is sold and unpaid in all cases, so a refusal here can come from the race
        // alone and not from the ticket's status.
        const Boleto b = boleto({.estatus = 0, .cobradoCentimos = 0, .id_juego = c.juego, .carrera = c.carrera});
        const qlonglong antes = registros();
        const ResultadoAnulacion r = anular(c.modo, b.codigo, c.forzada);
        const qlonglong queda = count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                          .arg(NombreTablaTicket(b.tabla), ClaveTablaTicket(b.tabla)),
                                      {b.clave});
        if (c.mensaje.isEmpty()) {
            EXPECT_EQ(r.desenlace, DesenlaceAnulacion::Anulado) << r.mensaje.toStdString();
            EXPECT_EQ(queda, 0);
            EXPECT_EQ(registros(), antes + 1);
        } else {
            EXPECT_EQ(r.desenlace, DesenlaceAnulacion::Rechazado);
            EXPECT_EQ(r.mensaje, c.mensaje);
            EXPECT_EQ(queda, 1);
            EXPECT_EQ(registros(), antes);
        }
    }
}

// The look-up found the ticket's game without a result; the result is
// stored before the clerk confirms: the cancellation finds it and refuses,
// writing nothing.
TEST_F(AnulacionTest, AResultStoredAfterTheLookUpIsFoundAtTheCancellation)
{
    // One game for each kind of ticket: 0 is win/place/show, 2 an exacta, 6 a pick 3.
    for (const int juego : {0, 2, 6}) {
        SCOPED_TRACE(juego);
        // The round before left a result on race 2 or race 3. If it stayed, the look-up itself
        // would refuse and the gap this test is about would not be reached.
        exec(QStringLiteral("UPDATE carreras SET llegada1a = 0, div_win1a = 0, div_exacta = 0, div_pick3 = 0"));
        // The pick starts at race 1, so that its last leg is race 3, where its dividend is written
        // below. The other two are on race 2.
        const Boleto b = boleto({.estatus = 0, .cobradoCentimos = 0, .id_juego = juego, .carrera = juego == 6 ? 1 : 2});
        // Called directly instead of through anular, which leaves no room between look-up and
        // cancel for the result to be stored.
        const PreparacionAnulacion p = PrepararAnulacion(conexion_central, ModoAnulacion::Taquilla, b.codigo,
                                                         id_ch_actual, id_usuario_actual, false);
        // The text after the assertion is evaluated only when it fails, and then rechazo holds a
        // message, so reading it is allowed.
        ASSERT_FALSE(p.rechazo) << p.rechazo->toStdString();
        if (juego == 6)
            exec(QStringLiteral("UPDATE carreras SET div_pick3 = 40 WHERE fecha = ? AND id_hipodromo = 1 AND carrera = 3"),
                 {hoy});
        else
            exec(QStringLiteral("UPDATE carreras SET llegada1a = 3, div_win1a = 2.1, div_exacta = 9.5 "
                                "WHERE fecha = ? AND id_hipodromo = 1 AND carrera = 2"),
                 {hoy});
        const qlonglong antes = registros();
        // p.boleto was read while the race had no result. The refusal therefore shows that the
        // cancel reads the race again and does not rely on what the look-up saw.
        const ResultadoAnulacion r = EjecutarAnulacion(conexion_central, ModoAnulacion::Taquilla, p.boleto,
                                                       QStringLiteral("m"), taquilla1, false);
        EXPECT_EQ(r.desenlace, DesenlaceAnulacion::Rechazado);
        EXPECT_EQ(r.mensaje, TextosAnulacion::Procesada);
        EXPECT_EQ(registros(), antes);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                            .arg(NombreTablaTicket(b.tabla), ClaveTablaTicket(b.tabla)),
                        {b.clave}),
                  1);
    }
}

// A processing and a cancel of one of its tickets that meet: the one that
// comes second waits for the first and then acts on what it left.
//  - A processing under way (its transaction open, the race rows locked
//    and the result written, the tickets not yet reached): the cancel
//    waits, then refuses. The pick's own processing is held at its log row;
//    the exotic and win/place/show ones are the first statements of theirs.
//  - A cancel under way (held at the ticket row): the pick's processing
//    waits, then finds no ticket; the cancel stands.
TEST_F(AnulacionTest, AProcessingAndACancelThatMeetTakeTurns)
{
    // Opens a separate connection to the test database. Row locks make one transaction wait for
    // another, so each party in this test needs a connection of its own.
    const auto conexion = [] {
        const db::ConnectionPtr c = db::Connection::create();
        c->open(tdb->connectionString());
        return c;
    };
    // A pick 3 of LA RINCONADA races 1-3 that loses (2-2-2 against 1-1-1),
    // with its combination row.
    const auto pick3 = [&] {
        // A losing pick is chosen so that its status stays 0 after the processing, which the
        // checks below rely on.
        const Boleto b = boleto({.estatus = 0, .cobradoCentimos = 0, .id_juego = 6, .carrera = 1});
        exec(QStringLiteral("INSERT INTO ma_pks3 (id_hipodromo, carrera_inicio, carrera_final, monto, c1, c2, c3, "
                            "fecha, nu_boleto, ver, id_ch, aptas) VALUES (1, 1, 3, 12.50, 2, 2, 2, ?, ?, 0, 1, 1)"),
             {hoy, b.codigo.toLongLong()});
        return b;
    };
    // The pick 3 of races 1-3 as the panel prepares it: 1, 1, 1, dividend 80.
    const auto prepararPick = [&](const db::ConnectionPtr& c) {
        const picks_results::EntradaPick e = testing_support::EntradaPickTecleada(
            3, 1, 3, {{QStringLiteral("1")}, {QStringLiteral("1")}, {QStringLiteral("1")}}, QStringLiteral("80"),
            QStringLiteral("2"), QStringLiteral("LA RINCONADA"));
        const picks_results::PreparacionPick p = PrepararPick(c, e, {{QStringLiteral("EL TRÉBOL"), 1}});
        // An EXPECT, because this lambda returns a value and the ASSERT macros need a function
        // that returns void.
        EXPECT_FALSE(p.rechazo) << p.rechazo->mensaje.toStdString();
        return p.pick;
    };
    const auto existe = [&](const Boleto& b) {
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                         .arg(NombreTablaTicket(b.tabla), ClaveTablaTicket(b.tabla)),
                     {b.clave}) == 1;
    };

    // A processing under way, the cancel second.
    const struct {
        const char* nombre;
        int juego;
        // Statements are separated by semicolons and sent one at a time, so none may contain a
        // semicolon of its own. Each takes today's date as its one parameter, or none.
        QString retencion;  // what the held transaction does: its statements, in order
        bool pickReal;      // the pick's own processing runs, held by the transaction
    } primeroProceso[] = {
        {"pick 3 of races 1-3", 6, QStringLiteral("SELECT id_confirmacion FROM confirmaciones_piks FOR UPDATE"), true},
        {"exacta of race 2", 2,
         QStringLiteral("SELECT id_carrera FROM carreras WHERE fecha = ? AND id_hipodromo = 1 AND carrera = 2 FOR UPDATE;"
                        "UPDATE carreras SET div_exacta = 9.5 WHERE fecha = ? AND id_hipodromo = 1 AND carrera = 2"),
         false},
        {"win/place/show of race 2", 0,
         QStringLiteral("SELECT id_carrera FROM carreras WHERE fecha = ? AND id_hipodromo = 1 AND carrera = 2 FOR UPDATE;"
                        "UPDATE carreras SET llegada1a = 3, div_win1a = 2.1 WHERE fecha = ? AND id_hipodromo = 1 "
                        "AND carrera = 2"),
         false},
    };
    for (const auto& c : primeroProceso) {
        SCOPED_TRACE(c.nombre);
        exec(QStringLiteral("UPDATE carreras SET llegada1a = 0, div_win1a = 0, div_exacta = 0, div_pick3 = 0"));
        // The tickets of the case before go too: the processing reports how many tickets it
        // handled, and the count of 1 below holds only if this case's ticket is alone.
        for (const char* t : {"ma_principal", "ma_exoticas", "ma_pks3"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        const Boleto b = c.juego == 6 ? pick3() : boleto({.estatus = 0, .cobradoCentimos = 0, .id_juego = c.juego});
        // The holder of the lock, the processing and the clerk's window.
        const db::ConnectionPtr retencion = conexion(), proceso = conexion(), taquilla = conexion();
        // Prepared before the holder locks anything, so that the part which may have to wait is
        // the processing itself.
        const picks_results::ResultadoPick rp = prepararPick(proceso);
        // The row locks taken from here on last as long as this transaction, which stays open
        // while the actions start.
        retencion->beginTransaction();
        for (const QString& sql : c.retencion.split(QLatin1Char(';'))) {
            const db::Params valores = sql.contains(QLatin1Char('?')) ? db::Params{hoy} : db::Params{};
            // The SELECT ... FOR UPDATE takes the lock and is run as a query. An UPDATE must touch
            // at least one race; otherwise there would be no result for the cancel to find.
            if (sql.startsWith(QStringLiteral("SELECT")))
                retencion->query(sql, valores);
            else
                ASSERT_GT(retencion->execute(sql, valores), 0);
        }
        picks_results::ProcesadoPick procesado;
        // Stays empty if the cancel did not run at all, for instance because the processing was
        // not seen to wait. The ASSERT below then tells that apart from a cancel that was refused.
        std::optional<ResultadoAnulacion> anulacion;
        std::vector<std::function<void()>> acciones;
        // For the pick, the real processing runs and is stopped by the holder's lock. In the other
        // two cases the holder itself plays the processing, so the cancel is the sole action.
        if (c.pickReal)
            acciones.push_back([&] { procesado = picks_results::ProcesarPick(proceso, rp, 1); });
        acciones.push_back([&] {
            // The cancel comes once the processing is under way.
            if (c.pickReal && !testing_support::EsperarBloqueadosAparte(taquilla, 1))
                return;
            anulacion = anular(ModoAnulacion::Taquilla, b.codigo, false, taquilla);
        });
        // Runs the actions against the open transaction. The variables they fill are read after
        // this call has returned.
        const QString errores = testing_support::MientrasBloquea(retencion, acciones);
        EXPECT_TRUE(errores.isEmpty()) << errores.toStdString();
        if (c.pickReal) {
            EXPECT_EQ(procesado.desenlace, Desenlace::Hecho) << procesado.error.toStdString();
            // The processing reached the ticket although a cancel was waiting for it, so the
            // ticket was still there when it was its turn.
            EXPECT_EQ(procesado.boletos, 1);
        }
        ASSERT_TRUE(anulacion);
        EXPECT_EQ(anulacion->desenlace, DesenlaceAnulacion::Rechazado) << anulacion->mensaje.toStdString();
        EXPECT_EQ(anulacion->mensaje, TextosAnulacion::Procesada);
        EXPECT_TRUE(existe(b)) << "a ticket whose result is known was cancelled";
        // The pick loses and the other two processings don't get as far as the tickets, so the
        // status is the one the ticket was sold with.
        EXPECT_EQ(estatus(b, b.tabla), 0);
        EXPECT_EQ(registros(), 0);
    }

    // A cancel under way, the processing second.
    {
        exec(QStringLiteral("UPDATE carreras SET llegada1a = 0, div_win1a = 0, div_exacta = 0, div_pick3 = 0"));
        for (const char* t : {"ma_principal", "ma_exoticas", "ma_pks3"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // The log is still empty at this point, because the cancels of the first half were all
        // refused. That is why the count of 1 at the end can be this cancel's alone.
        const Boleto b = pick3();
        const db::ConnectionPtr retencion = conexion(), proceso = conexion(), taquilla = conexion();
        const picks_results::ResultadoPick rp = prepararPick(proceso);
        retencion->beginTransaction();
        // Locks the pick's own row, so the cancel starts and then stops at the ticket. The query
        // must find the row, since a query that finds nothing would not hold the cancel there.
        ASSERT_FALSE(retencion->query(QStringLiteral("SELECT id_exotica FROM ma_exoticas WHERE id_exotica = ? FOR UPDATE"),
                                      {b.clave})
                         ->eof());
        picks_results::ProcesadoPick procesado;
        std::optional<ResultadoAnulacion> anulacion;
        // The order is made by waiting, not by the order of the list: the processing starts once
        // one connection is seen blocked, and that one is the cancel.
        const QString errores = testing_support::MientrasBloquea(
            retencion, {[&] { anulacion = anular(ModoAnulacion::Taquilla, b.codigo, false, taquilla); },
                        [&] {
                            // The processing comes once the cancel is under way.
                            if (testing_support::EsperarBloqueadosAparte(proceso, 1))
                                procesado = picks_results::ProcesarPick(proceso, rp, 1);
                        }});
        EXPECT_TRUE(errores.isEmpty()) << errores.toStdString();
        ASSERT_TRUE(anulacion);
        EXPECT_EQ(anulacion->desenlace, DesenlaceAnulacion::Anulado) << anulacion->mensaje.toStdString();
        // Finding no ticket left is no failure for the processing: it ends as done, with 0
        // tickets, and its dividend is stored all the same.
        EXPECT_EQ(procesado.desenlace, Desenlace::Hecho) << procesado.error.toStdString();
        EXPECT_EQ(procesado.boletos, 0) << "the processing wrote a cancelled ticket";
        EXPECT_FALSE(existe(b));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ma_pks3 WHERE nu_boleto = ?"), {b.codigo.toLongLong()}), 0);
        EXPECT_EQ(registros(), 1);
        // A race can have several rows, so the number of rows of race 3 with a dividend is
        // compared with the number of all its rows, not with 1.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM carreras WHERE fecha = ? AND id_hipodromo = 1 AND carrera = 3 "
                                       "AND div_pick3 > 0"),
                        {hoy}),
                  count(QStringLiteral("SELECT COUNT(*) FROM carreras WHERE fecha = ? AND id_hipodromo = 1 AND carrera = 3"),
                        {hoy}))
            << "the processing stored its result";
    }
}

// The match between typed code and setting is exact: letter case and blanks at either end count,
// and a setting without text matches nothing, not even an empty code.
TEST_F(AnulacionTest, OverrideCodes)
{
    // tecleado is what the clerk types, ajuste the hash in the settings, and fuerza whether the
    // pair allows a forced cancel.
    const struct {
        QString tecleado, ajuste;
        bool fuerza;
    } casos[] = {
        {QStringLiteral("Clave Uno"), HashUno(), true},
        {QStringLiteral("clave uno"), HashUno(), false},
        {QStringLiteral("Clave Uno "), HashUno(), false},
        {QStringLiteral(" Clave Uno"), HashUno(), false},
        {QStringLiteral("Clave Dos"), HashUno(), false},
        {QStringLiteral("Clave Un"), HashUno(), false},
        {QStringLiteral("Clave Dos"), HashDos(), true},
        {QString(), HashUno(), false},
        {QString(), QString(), false},
        {QStringLiteral("x"), QString(), false},
        // A setting is a hash: a code in the clear never matches, not even
        // its own text, nor is the hash itself a code.
        {QStringLiteral("Clave Uno"), QStringLiteral("Clave Uno"), false},
        {HashUno(), HashUno(), false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CodigoForzado(c.tecleado, c.ajuste), c.fuerza) << c.tecleado.toStdString() << " / " << c.ajuste.toStdString();
}

// The administration's dialogues: the reason typed is the one logged; a
// processed race asks for the button's own override code in a masked box,
// and what is typed there reaches no log row.
TEST_F(AnulacionTest, AdministrationDialoguesTheirCodesAndTheLog)
{
    const QString sinCodigo;  // no code box is expected
    // Each button has its own code: the cancel by code takes "Clave Uno", the one by number "Clave
    // Dos", and the other's code is refused as wrong. An empty reason ends the dialogue before a
    // code is asked, even in a processed race.
    const struct {
        const char* nombre;
        bool porNumero;
        QString motivo;
        bool procesada;
        // No value means that the code box must not appear. An empty text means that it appears
        // and nothing is typed, which gives the message of a processed race and not that of a
        // wrong code.
        std::optional<QString> codigo;
        bool cancelado;
        // A forced cancel logs the fixed text MotivoForzado in place of the reason typed; an
        // ordinary one logs the reason as typed.
        QString motivoGuardado;
        QString mensaje;
    } casos[] = {
        {"code, own override, processed", false, QStringLiteral("mal impreso"), true, QStringLiteral("Clave Uno"), true,
         TextosAnulacion::MotivoForzado, TextosAnulacion::Exito},
        {"code, other button's override", false, QStringLiteral("mal impreso"), true, QStringLiteral("Clave Dos"), false,
         {}, TextosAnulacion::CodigoErrado},
        {"code, override in lower case", false, QStringLiteral("mal impreso"), true, QStringLiteral("clave uno"), false,
         {}, TextosAnulacion::CodigoErrado},
        {"code, override with a blank", false, QStringLiteral("mal impreso"), true, QStringLiteral("Clave Uno "), false,
         {}, TextosAnulacion::CodigoErrado},
        {"code, no override typed", false, QStringLiteral("mal impreso"), true, QString(), false, {},
         TextosAnulacion::Procesada},
        {"code, open race", false, QStringLiteral("repetido"), false, std::nullopt, true, QStringLiteral("repetido"),
         TextosAnulacion::Exito},
        {"code, empty reason", false, QString(), true, std::nullopt, false, {}, TextosAnulacion::SinMotivo},
        {"number, own override, processed", true, QStringLiteral("mal impreso"), true, QStringLiteral("Clave Dos"), true,
         TextosAnulacion::MotivoForzado, TextosAnulacion::Exito},
        {"number, other button's override", true, QStringLiteral("mal impreso"), true, QStringLiteral("Clave Uno"), false,
         {}, TextosAnulacion::CodigoErrado},
        {"number, ordinary reason, open race", true, QStringLiteral("repetido"), false, std::nullopt, true,
         QStringLiteral("repetido"), TextosAnulacion::Exito},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Needed before each case: the table has three wrong codes in a row (the other button's,
        // lower case, a trailing blank), and three in a row would block the cases after them.
        Desbloquear();
        exec(QStringLiteral("UPDATE carreras SET llegada1a = 0"));
        // With the log empty, a count of 0 or 1 below speaks for this case alone, and the query
        // for motivo has one row to find.
        exec(QStringLiteral("DELETE FROM bitacora"));
        if (c.procesada)
            procesar();
        // The ticket belongs to another clerk, which the administration's buttons accept and a
        // window would not.
        const Boleto b = boleto({.estatus = 0, .id_usuario = taquilla2});
        d.clear();
        const QString textoBoleto = c.porNumero ? QString::number(b.clave) : b.codigo;
        // The answers are queued in the order the boxes open. The cancel by code first asks for
        // the ticket; the one by number gets it as an argument.
        if (!c.porNumero)
            d.type(b.codigo);
        d.type(c.motivo);
        if (c.codigo)
            d.type(*c.codigo);
        bool hecho;
        if (c.porNumero) {
            // The blanks around the number must be dropped: the prompt checked below shows the
            // number without them.
            hecho = AnularPorNumero(conexion_central, QStringLiteral(" ") + textoBoleto + QStringLiteral(" "));
        } else {
            AnularPorCodigo(conexion_central);
            // Whether this button cancelled is read from the log, which was emptied above.
            hecho = count(QStringLiteral("SELECT COUNT(*) FROM bitacora")) == 1;
        }
        const size_t motivoEn = c.porNumero ? 0 : 1;
        // The boxes shown are the ticket's (by code only), the reason's and the override code's
        // when one is expected: a forced cancel by code opens 3, an ordinary one by number opens
        // 1.
        ASSERT_EQ(d.inputs().size(), motivoEn + 1 + (c.codigo ? 1 : 0)) << d.summary().toStdString();
        EXPECT_EQ(d.inputs()[motivoEn].prompt, TextosAnulacion::PideMotivo + textoBoleto);
        EXPECT_FALSE(d.inputs()[motivoEn].masked) << "the reason is logged: it is typed in sight";
        if (c.codigo) {
            EXPECT_EQ(d.inputs().back().prompt, TextosAnulacion::PideCodigoForzado);
            EXPECT_TRUE(d.inputs().back().masked) << "the override code box hides what is typed";
        }
        EXPECT_EQ(hecho, c.cancelado) << d.summary().toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bitacora")), c.cancelado ? 1 : 0);
        if (c.cancelado) {
            EXPECT_EQ(scalar(QStringLiteral("SELECT motivo FROM bitacora")).toString(), c.motivoGuardado);
        }
        if (c.codigo && !c.codigo->isEmpty()) {
            // BINARY compares byte by byte, so a text that differs from the code in letter case
            // alone is not taken for it.
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bitacora WHERE BINARY motivo = ?"), {*c.codigo}), 0)
                << "the code box's text reached the log";
        }
        ASSERT_FALSE(d.messages().empty());
        EXPECT_EQ(d.messages().back().text, c.mensaje);
    }
}

// The row number is read as a whole number: a text that holds none is
// refused with the reason before the reason for the cancel is asked, and
// the ticket of its leading digits stays as it was.
TEST_F(AnulacionTest, ARowNumberThatIsNoWholeNumberIsRefusedWithTheReason)
{
    const Boleto b = boleto({.estatus = 0, .id_usuario = taquilla2});
    // Taken from a real ticket, so a reading that stopped at the first character that is no digit
    // would find that ticket and cancel it.
    const QString n = QString::number(b.clave);
    const struct {
        QString texto;
        QString mensaje;
    } casos[] = {
        {n + QStringLiteral("x"),
         QStringLiteral("EL NUMERO DEL BOLETO \"%1x\" NO ES UN NUMERO: ESCRIBA SOLO CIFRAS").arg(n)},
        {n + QStringLiteral(",5"),
         QStringLiteral("EL NUMERO DEL BOLETO \"%1,5\" DEBE SER UN NUMERO ENTERO, SIN COMA NI DECIMALES").arg(n)},
        {QStringLiteral("-") + n, QStringLiteral("EL NUMERO DEL BOLETO \"-%1\" NO PUEDE SER NEGATIVO").arg(n)},
    };
    const qlonglong antes = registros();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        d.clear();
        // A reason is queued although none should be asked: if the number were accepted, the
        // dialogue could run on to the cancel and the checks below would show it.
        d.type(QStringLiteral("mal impreso"));
        EXPECT_FALSE(AnularPorNumero(conexion_central, c.texto));
        EXPECT_TRUE(d.inputs().empty()) << "the reason was asked: " << d.summary().toStdString();
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, c.mensaje);
        EXPECT_EQ(d.messages()[0].title, QStringLiteral("VALIDACIÓN DE DATOS"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE numero = ?"), {b.clave}), 1);
        EXPECT_EQ(registros(), antes);
    }
    // Blanks around the digits and leading zeros are accepted. A text that is no whole number
    // gives 0, and so does "0" itself, so 0 stands for no row.
    EXPECT_EQ(NumeroDeFila(QStringLiteral(" 0012 ")), 12);
    EXPECT_EQ(NumeroDeFila(QStringLiteral("12x")), 0);
    EXPECT_EQ(NumeroDeFila(QStringLiteral("0")), 0);
}

// Three wrong override codes in a row block forced cancellations on both
// buttons for five minutes; a right code in between starts the count again.
TEST_F(AnulacionTest, WrongOverrideCodesBlockForcingForFiveMinutes)
{
    const QDateTime inicio(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
    QDateTime ahora = inicio;
    // The clock reads ahora through a reference, so assigning to ahora moves the time for the
    // dialogues without any waiting.
    RelojAnulacionForzada = [&ahora] { return ahora; };
    // With race 2 processed, a cancel needs the override code to go through, so each try reaches
    // the block's count.
    procesar();
    // One try of the cancel by number: the reason, then the code typed when
    // its box is expected.
    const auto intento = [&](const std::optional<QString>& codigo) {
        // A new ticket for each try, because a try that succeeds deletes its own.
        const Boleto b = boleto({.estatus = 0, .id_usuario = taquilla2});
        d.clear();
        d.type(QStringLiteral("mal impreso"));
        if (codigo)
            d.type(*codigo);
        const bool hecho = AnularPorNumero(conexion_central, QString::number(b.clave));
        // The ticket must be gone exactly when the dialogue says that it cancelled.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE numero = ?"), {b.clave}), hecho ? 0 : 1);
        return std::pair(hecho, d.messages().empty() ? QString() : d.messages().back().text);
    };
    const QString bien = QStringLiteral("Clave Dos"), mal = QStringLiteral("Clave Tres");
    // The text for the code that closes the block: 3 wrong codes, 5 minutes.
    const QString bloquea = TextosAnulacion::CodigoErradoBloquea.arg(3).arg(5);

    EXPECT_EQ(intento(mal), std::pair(false, TextosAnulacion::CodigoErrado));
    EXPECT_EQ(intento(mal), std::pair(false, TextosAnulacion::CodigoErrado));
    // The right code puts the count back to zero. Without that, the next wrong code would be the
    // third and would block.
    EXPECT_EQ(intento(bien), std::pair(true, TextosAnulacion::Exito)) << "two wrong codes do not block";
    EXPECT_EQ(intento(mal), std::pair(false, TextosAnulacion::CodigoErrado));
    EXPECT_EQ(intento(mal), std::pair(false, TextosAnulacion::CodigoErrado)) << "a right code starts the count again";
    // The third wrong code comes at second 60, and the block runs from this moment, not from the
    // first wrong code.
    ahora = inicio.addSecs(60);
    EXPECT_EQ(intento(mal), std::pair(false, bloquea));

    // Blocked: no code is even asked for, on either button.
    ahora = inicio.addSecs(60 + 4 * 60 + 59);
    // 359 seconds after the start and 299 into the block, one second is left. The message rounds
    // it up to 1 minute rather than saying 0.
    EXPECT_EQ(intento(std::nullopt), std::pair(false, TextosAnulacion::ForzadaBloqueada.arg(1)));
    // One box, the reason's: the code box did not open.
    EXPECT_EQ(d.inputs().size(), 1u) << d.summary().toStdString();
    // The same block met from the other button. Two boxes are expected there, the ticket's and the
    // reason's.
    const Boleto otro = boleto({.estatus = 0, .id_usuario = taquilla2});
    d.clear();
    d.type(otro.codigo);
    d.type(QStringLiteral("mal impreso"));
    AnularPorCodigo(conexion_central);
    EXPECT_EQ(d.inputs().size(), 2u) << d.summary().toStdString();
    ASSERT_FALSE(d.messages().empty());
    EXPECT_EQ(d.messages().back().text, TextosAnulacion::ForzadaBloqueada.arg(1));
    // An open race is still cancelled with the reason given.
    exec(QStringLiteral("UPDATE carreras SET llegada1a = 0"));
    // A block stops forcing and nothing else: a race without a result needs no code, so the block
    // is not in the way.
    EXPECT_EQ(intento(std::nullopt), std::pair(true, TextosAnulacion::Exito));
    procesar();

    // Five minutes after the third wrong code the block is over.
    ahora = inicio.addSecs(60 + 5 * 60);
    // At second 360, exactly five minutes after the third wrong code, the block is already over:
    // its last minute does not include the end itself.
    EXPECT_EQ(intento(bien), std::pair(true, TextosAnulacion::Exito));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bitacora WHERE BINARY motivo IN ('Clave Dos', 'Clave Tres')")), 0);
}

// The block is kept in the central database under this workstation's key:
// a fresh guard on a new connection (the program started again) still
// refuses. A link that fails while a wrong code is counted keeps forcing
// shut on this workstation for the block's minutes, and says so.
TEST_F(AnulacionTest, TheBlockOutlivesARestartAndAFaultWhileCountingKeepsItShut)
{
    const QDateTime inicio(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
    // This clock stands still, so a block made now still has its full five minutes later in the
    // test, until the clock is replaced at the end.
    RelojAnulacionForzada = [&inicio] { return inicio; };
    procesar();
    // One try as in the test before, but on a connection given by the caller, so the same steps
    // can be repeated on a new one.
    const auto intento = [&](const db::ConnectionPtr& c, const std::optional<QString>& codigo) {
        const Boleto b = boleto({.estatus = 0, .id_usuario = taquilla2});
        d.clear();
        d.type(QStringLiteral("mal impreso"));
        if (codigo)
            d.type(*codigo);
        const bool hecho = AnularPorNumero(c, QString::number(b.clave));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE numero = ?"), {b.clave}), hecho ? 0 : 1);
        return std::pair(hecho, d.messages().empty() ? QString() : d.messages().back().text);
    };
    const QString mal = QStringLiteral("Clave Tres");
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(intento(conexion_central, mal), std::pair(false, TextosAnulacion::CodigoErrado));
    EXPECT_EQ(intento(conexion_central, mal), std::pair(false, TextosAnulacion::CodigoErradoBloquea.arg(3).arg(5)));
    const QString clave = QStringLiteral("anulacion_forzada/estacion ") + sys::computerName();
    EXPECT_EQ(BloqueoAnulacionForzada.clave(), clave);
    // hasta holds the end of the block. This row is what a restarted program finds, since its own
    // guard starts out knowing nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bloqueos_clave WHERE objeto = ? AND hasta IS NOT NULL"), {clave}),
              1);

    // The program started again: a new guard, a new connection.
    BloqueoAnulacionForzada = BloqueoClave(BloqueoClave::DeEstaEstacion(QStringLiteral("anulacion_forzada")));
    const db::ConnectionPtr otra = db::Connection::create();
    otra->open(tdb->connectionString());
    // Neither the new guard nor the new connection has seen a wrong code, so this refusal can come
    // from the row alone.
    EXPECT_EQ(intento(otra, std::nullopt), std::pair(false, TextosAnulacion::ForzadaBloqueada.arg(5)));
    EXPECT_EQ(d.inputs().size(), 1u) << "no code is asked while blocked: " << d.summary().toStdString();

    // The link goes silent once the code is typed: the wrong code cannot be
    // counted, and forcing stays shut here though the database never
    // learnt of it.
    Desbloquear();
    testing_support::FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()));
    const db::ConnectionPtr c = db::Connection::create();
    c->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    const Boleto b = boleto({.estatus = 0, .id_usuario = taquilla2});
    d.clear();
    // A hook takes the place of the queued answers because the link must fail at a precise moment:
    // after the ticket and its race have been read and before the wrong code is counted. The
    // masked box is the code's, so the link is silenced there.
    ui::setInputHook([&](const ui::InputRequest& r) {
        if (!r.masked)
            return QStringLiteral("mal impreso");
        proxy.holdReplies();
        return mal;
    });
    EXPECT_FALSE(AnularPorNumero(c, QString::number(b.clave)));
    // The fault is lifted and the silent connection dropped, so the next cancel on c is not
    // stopped by the link.
    proxy.reset();
    proxy.cutAll();
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, TextosAnulacion::CodigoErradoSinRegistro.arg(5));
    // Together with the refusal below this shows where the block is kept: the table has no count,
    // yet forcing is shut.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bloqueos_clave WHERE objeto = ? AND fallos > 0"), {clave}), 0)
        << "the count was not kept";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE numero = ?"), {b.clave}), 1);
    d.clear();
    // The same text is given to any box. If the code box opened it would receive a wrong code, and
    // the message would not be the one for a block.
    ui::setInputHook([](const ui::InputRequest&) { return QStringLiteral("mal impreso"); });
    EXPECT_FALSE(AnularPorNumero(c, QString::number(b.clave)));
    ASSERT_FALSE(d.messages().empty());
    // The link works again and the table has no block, so what refuses is the guard in this
    // program's memory.
    EXPECT_EQ(d.messages().back().text, TextosAnulacion::ForzadaBloqueada.arg(5));
    // Five minutes on, the code is asked again.
    RelojAnulacionForzada = [&inicio] { return inicio.addSecs(5 * 60); };
    d.clear();
    ui::setInputHook([](const ui::InputRequest& r) {
        return r.masked ? QStringLiteral("Clave Dos") : QStringLiteral("mal impreso");
    });
    // The same ticket, untouched by the two refused tries, is cancelled once the minutes have
    // passed and the right code is typed.
    EXPECT_TRUE(AnularPorNumero(c, QString::number(b.clave))) << d.summary().toStdString();
}

// The third wrong code whose reply is lost after the count was stored: the
// count is looked up again, and the box tells the block that stands, never
// that the code could not be counted.
TEST_F(AnulacionTest, AThirdWrongCodeWhoseReplyIsLostIsToldAsTheBlockThatStands)
{
    using testing_support::FaultProxy;
    procesar();
    const QString clave = BloqueoAnulacionForzada.clave();
    // This proxy counts by whole MySQL packets, so a fault can be placed at one exact reply of the
    // server.
    FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                     FaultProxy::Unit::MySqlPacket);
    const db::ConnectionPtr c = db::Connection::create();
    c->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 5, 5);
    // The proxy is set when the code is typed: what it counts from there on
    // is the count's alone, whatever the dialogue read before it.
    std::function<void()> alTeclear;
    ui::setInputHook([&](const ui::InputRequest& r) {
        if (!r.masked)
            return QStringLiteral("mal impreso");
        // The reset comes before alTeclear: it sets the count of packets back to zero, and done
        // afterwards it would undo the fault just arranged.
        proxy.reset();
        // Empty while a try is to run whole. Calling an empty std::function would throw, hence the
        // test.
        if (alTeclear)
            alTeclear();
        return QStringLiteral("Clave Tres");
    });
    // Two wrong codes counted already; the one typed now is the third.
    const auto intento = [&] {
        // Deletes the row of the try before, so the insert below starts again from two wrong codes
        // and the typed one is always the third.
        Desbloquear();
        exec(QStringLiteral("INSERT INTO bloqueos_clave (objeto, fallos) VALUES (?, 2)"), {clave});
        const Boleto b = boleto({.estatus = 0, .id_usuario = taquilla2});
        d.clear();
        EXPECT_FALSE(AnularPorNumero(c, QString::number(b.clave)));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE numero = ?"), {b.clave}), 1);
        return d.messages().empty() ? QString() : d.messages().back().text;
    };
    const QString bloquea = TextosAnulacion::CodigoErradoBloquea.arg(BloqueoClave::Intentos).arg(BloqueoClave::Minutos);
    // When the block starts, the count returns to 0 and hasta is set. It can be compared with the
    // server's own time because this test leaves the clock as it is.
    const QString bloqueada = QStringLiteral("SELECT COUNT(*) FROM bloqueos_clave WHERE objeto = ? AND fallos = 0 "
                                             "AND hasta > UTC_TIMESTAMP()");
    // Twice whole, the second on the statements the first prepared: the
    // count's replies, its commit's the last of them.
    ASSERT_EQ(intento(), bloquea);
    // The first try also has to prepare its statements, which adds replies. The number taken below
    // must come from a try that finds them prepared, as the one to be cut will.
    ASSERT_EQ(intento(), bloquea);
    const int respuestas = proxy.packets(FaultProxy::Direction::ServerToClient);
    // With a single reply there would be nothing to let through before the last one.
    ASSERT_GT(respuestas, 1);

    // Lets through all the replies but the last, the commit's: of 8 replies, 7 would pass and the
    // eighth be cut. The server has stored the count by then, and the program does not hear of it.
    alTeclear = [&] { proxy.cutAfter(respuestas - 1, FaultProxy::Direction::ServerToClient); };
    EXPECT_EQ(intento(), bloquea) << d.summary().toStdString();
    // Without this check, a cut that fell after the last packet would go unnoticed and the try
    // would pass for being whole.
    EXPECT_EQ(proxy.faultsFired(), 1) << "the count's last reply was cut";
    EXPECT_EQ(count(bloqueada, {clave}), 1) << "the block stands";

    // The same reply held, and the server not reachable again: whether the
    // count stands is not known, and the box says so (it stands: forcing
    // stays shut either way). Once whole first, on the connection the cut
    // left to be opened again.
    alTeclear = nullptr;
    // The cut connection has to be opened again and its statements prepared anew. This whole try
    // does both, so that respuestas fits the next one again.
    ASSERT_EQ(intento(), bloquea);
    {
        testing_support::CutAllAfter guardia(proxy, std::chrono::seconds(60));
        // Held instead of cut: the program sees silence, not a broken connection, and can't look
        // the count up again as it did after the cut.
        alTeclear = [&] { proxy.holdAfter(respuestas - 1, FaultProxy::Direction::ServerToClient); };
        // A message of its own, different from the block that is known to stand and from the count
        // that was not stored.
        EXPECT_EQ(intento(), TextosAnulacion::CodigoErradoSinConfirmar.arg(BloqueoClave::Minutos))
            << d.summary().toStdString();
    }
    proxy.reset();
    EXPECT_EQ(count(bloqueada, {clave}), 1) << "the count reached the server";
}

TEST_F(AnulacionTest, WindowDialogue)
{
    const Boleto b = boleto({.estatus = 0, .montoCentimos = 1250});
    // The boxes are answered in the order they open: the ticket's code, then the reason. The "No"
    // queued below is for the question that confirms.
    d.type(b.codigo);
    d.type(QStringLiteral("  "));
    d.answer(ui::Answer::No);
    Qanularboleto(conexion_central);
    ASSERT_GE(d.messages().size(), 2u);
    const QChar cr(13);
    // The whole text is compared, since the clerk decides by it. Its lines are parted by carriage
    // returns alone, and 1250 céntimos show as 12,5: decimal comma, no trailing zero.
    EXPECT_EQ(d.messages()[0].text, QStringLiteral(".") + cr + cr + cr +
                                        QStringLiteral("BOLETO PERTENECE AL HIPICO : EL TRÉBOL") + cr +
                                        cr + cr + QStringLiteral("POR UN MONTO DE  12,5") + cr + cr +
                                        QStringLiteral("AL CABALLO: 5") + cr + cr + QStringLiteral("EN LA CARRERA N#: 2 ") +
                                        cr + cr + QStringLiteral("."));
    EXPECT_EQ(d.messages()[0].title, TextosAnulacion::TituloConfirmar);
    EXPECT_EQ(d.messages()[1].text, TextosAnulacion::NoSeAnulo);
    // Saying no leaves the ticket as it was, so the same ticket can be used again below.
    EXPECT_EQ(registros(), 0);
    d.clear();
    d.type(b.codigo);
    d.type(QStringLiteral("  "));
    // No answer is queued for the question this time, and the cancel goes through.
    Qanularboleto(conexion_central);
    EXPECT_EQ(d.messages().back().text, TextosAnulacion::Exito) << d.summary().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT motivo FROM bitacora")).toString(), "  ") << "blanks are a reason";
    EXPECT_FALSE(d.inputs()[1].masked);
    // Box 1 is the reason's, after the ticket's at 0, and its prompt ends with the code of the
    // ticket.
    EXPECT_EQ(d.inputs()[1].prompt, TextosAnulacion::PideMotivo + b.codigo);
}

TEST_F(AnulacionTest, TwoWindowsCancelOneTicketOnce)
{
    const Boleto b = boleto({.estatus = 0});
    // One look-up serves both cancels: each window has found the ticket before either of them
    // acts.
    const PreparacionAnulacion p = PrepararAnulacion(conexion_central, ModoAnulacion::Taquilla, b.codigo,
                                                     id_ch_actual, id_usuario_actual, false);
    ASSERT_FALSE(p.rechazo);
    const db::ConnectionPtr otra = db::Connection::create();
    otra->open(tdb->connectionString());
    const ResultadoAnulacion a =
        EjecutarAnulacion(conexion_central, ModoAnulacion::Taquilla, p.boleto, QStringLiteral("a"), taquilla1, false);
    // The second cancel starts from a ticket that is already gone, on another connection and in
    // another mode. It must notice this from the row, because p.boleto still describes the ticket
    // as sold.
    const ResultadoAnulacion c =
        EjecutarAnulacion(otra, ModoAnulacion::AdminCodigo, p.boleto, QStringLiteral("b"), taquilla1, false);
    EXPECT_EQ(a.desenlace, DesenlaceAnulacion::Anulado);
    EXPECT_EQ(c.desenlace, DesenlaceAnulacion::Rechazado);
    EXPECT_EQ(c.mensaje, TextosAnulacion::NoEncontrado);
    // One log row for one ticket: the refused cancel did not log it a second time.
    EXPECT_EQ(registros(), 1);
}

TEST_F(AnulacionTest, ACancelCutAtEveryPacketIsWholeOrAbsent)
{
    testing_support::FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                                      testing_support::FaultProxy::Unit::MySqlPacket);
    const db::ConnectionPtr c = db::Connection::create();
    c->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    // A new pick 4 with two combination rows, so that the cancel has three things to keep
    // together: the log row, the ticket and its combinations. The look-up goes over
    // conexion_central, outside the proxy, so the packets counted belong to the cancel alone.
    const auto nuevo = [&] {
        const Boleto b = boleto({.estatus = 0, .id_juego = 7});
        exec(QStringLiteral("INSERT INTO ma_pks4 (fecha, nu_boleto) VALUES (?, ?), (?, ?)"),
             {hoy, b.codigo.toLongLong(), hoy, b.codigo.toLongLong()});
        return std::make_pair(b, PrepararAnulacion(conexion_central, ModoAnulacion::Taquilla, b.codigo, 1, taquilla1,
                                                   false).boleto);
    };
    auto [b0, p0] = nuevo();
    // A first cancel to open the way: it prepares the statements on c, which costs packets that
    // later cancels don't need.
    ASSERT_EQ(EjecutarAnulacion(c, ModoAnulacion::Taquilla, p0, QStringLiteral("m"), taquilla1, false).desenlace,
              DesenlaceAnulacion::Anulado);
    auto [b1, p1] = nuevo();
    proxy.reset();
    ASSERT_EQ(EjecutarAnulacion(c, ModoAnulacion::Taquilla, p1, QStringLiteral("m"), taquilla1, false).desenlace,
              DesenlaceAnulacion::Anulado);
    // The packets of one whole cancel on prepared statements, the measure for the loop.
    const int paquetes = proxy.packets();
    testing_support::CutAllAfter guardia(proxy, std::chrono::seconds(120));
    int anulados = 0, fallidos = 0;
    // From a cut before the first packet (k = 0) to one that lets through all but the last (k =
    // paquetes - 1), so a fault falls on each step of the cancel in turn.
    for (int k = 0; k < paquetes; ++k) {
        SCOPED_TRACE(k);
        auto [b, p] = nuevo();
        const qlonglong antes = registros();
        // Puts the count at zero first, so cutAfter counts k packets from the start of this
        // cancel.
        proxy.reset();
        proxy.cutAfter(k);
        const ResultadoAnulacion r = EjecutarAnulacion(c, ModoAnulacion::Taquilla, p, QStringLiteral("m"), taquilla1, false);
        // The proxy works again from here, so the cancel further down can connect.
        proxy.reset();
        const qlonglong queda = count(QStringLiteral("SELECT COUNT(*) FROM ma_exoticas WHERE id_exotica = ?"), {b.clave});
        const qlonglong filas = count(QStringLiteral("SELECT COUNT(*) FROM ma_pks4 WHERE nu_boleto = ?"), {b.codigo.toLongLong()});
        // Which outcome a given k brings is left open. What must hold is that the outcome told and
        // the database agree: all three changes made, or none of them.
        if (r.desenlace == DesenlaceAnulacion::Anulado) {
            ++anulados;
            EXPECT_EQ(queda, 0);
            EXPECT_EQ(filas, 0);
            EXPECT_EQ(registros(), antes + 1);
        } else {
            ++fallidos;
            // A broken link is told as a failure and not as a refusal, which would mean that the
            // ticket may not be cancelled.
            EXPECT_EQ(r.desenlace, DesenlaceAnulacion::Fallido) << r.mensaje.toStdString();
            EXPECT_EQ(queda, 1) << "a failure after the log insert leaves nothing";
            EXPECT_EQ(filas, 2);
            EXPECT_EQ(registros(), antes);
        }
        // A whole cancel on the same connection follows each cut. It shows that c recovers by
        // itself, and it prepares the statements again so that the next k meets the same packets.
        auto [bs, ps] = nuevo();
        const ResultadoAnulacion siguiente =
            EjecutarAnulacion(c, ModoAnulacion::Taquilla, ps, QStringLiteral("m"), taquilla1, false);
        EXPECT_EQ(siguiente.desenlace, DesenlaceAnulacion::Anulado)
            << "the next cancel works: " << siguiente.mensaje.toStdString() << " (the cut one: "
            << static_cast<int>(r.desenlace) << " " << r.mensaje.toStdString() << ")";
    }
    // Both outcomes must have come up. If all the cuts ended the same way, one of the two branches
    // above would have checked nothing.
    EXPECT_GT(fallidos, 0);
    EXPECT_GT(anulados, 0);
}

TEST_F(AnulacionTest, StatementBound)
{
    const Boleto w = boleto({.estatus = 0, .id_juego = 8});
    // This cancel pays for preparing the statements of game 8, so the one measured below runs on
    // prepared ones. Ticket w was made earlier so that its insert is not counted either.
    anular(ModoAnulacion::Taquilla, boleto({.estatus = 0, .id_juego = 8}).codigo);  // prepared on this connection
    const qlonglong antes = db::statementCount();
    ASSERT_EQ(anular(ModoAnulacion::Taquilla, w.codigo).desenlace, DesenlaceAnulacion::Anulado);
    const qlonglong n = db::statementCount() - antes;
    // The bound covers the look-up and the cancel together, since anular does both. A change that
    // adds statements to either of them counts towards these 8.
    EXPECT_LE(n, 8);
    std::cerr << "cancel " << n << " statements\n";
}

}  // namespace
