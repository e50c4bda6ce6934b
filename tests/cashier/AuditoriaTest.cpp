// The administration's audit of a race and the rebuild of a ticket's code:
// presses on an untouched race change nothing; a ticket changed in the
// database is flagged once, logged, voided if unpaid and left if paid; the
// statements do not grow with the tickets; the audit's void and the
// window's pay on two connections; a rebuilt earlier-day ticket is paid by
// the window; each action cut at every packet is whole or absent.
#include "CajeroComun.h"
#include "support/Concurrencia.h"

#include "cashier/AccionesAdmin.h"
#include "cashier/AnulacionAdmin.h"
#include "cashier/AuditoriaAdmin.h"
#include "cashier/BoletosAdmin.h"
#include "cashier/RegistroCajero.h"
#include "racecontrol/Form_Admin_Win.h"
#include "tickets/GuardarBoleto.h"
#include "support/Cortes.h"
#include "support/FaultProxy.h"
#include "support/Controles.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <thread>

namespace cajero {
namespace {

// Drives the administration form's buttons without a user: auditar() and generar() fill a box and
// call the click handler, the message boxes raised land in d, and the database is then read back
// through the helpers below. Tests that need two sessions or a cut connection call AuditarCarrera
// and GenerarCodigoBoletoAdmin directly.
class AuditoriaTest : public CajeroFixture {
protected:
    void SetUp() override
    {
        CajeroFixture::SetUp();
        // Tests compare copias() with absolute numbers, so the audit's copies must start from
        // none.
        exec(QStringLiteral("DELETE FROM ventas_auditoria"));
        // With modificar 0 a press copies the tickets that have no copy yet; with 1 it only
        // checks. Tests that need the second mode set it themselves.
        modificar(0);
        BorrarExtensionesAdmin();
        RegistrarCajero();
        w = std::make_unique<Form_Admin_Win>();
        w->Form_Load();
        // Stopped so that no tick can run form code in the middle of a test and disturb the
        // statement counts or the boxes.
        testing_support::control<QTimer>(*w, QStringLiteral("Timer1"))->stop();
        a = AuditoriaAdmin::De(*w);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a or
        // texto null.
        ASSERT_NE(a, nullptr);
        // The rebuild has no box of its own: it takes the ticket number from the box of the void,
        // which is why the pointer comes from AnulacionAdmin.
        texto = AnulacionAdmin::De(*w)->Text_boleto;
    }
    void TearDown() override
    {
        // The form goes before the extensions it was built with. From here a and texto point to
        // nothing usable.
        w.reset();
        BorrarExtensionesAdmin();
    }

    // The UPDATE has no WHERE, so the mode holds for the whole table, whatever rows it has.
    static void modificar(int m) { exec(QStringLiteral("UPDATE configuracion_datos SET modificar = ?"), {m}); }

    static db::ConnectionPtr otra()
    {
        // A separate session on the same test database, with its own transaction, row locks and
        // prepared statements. The concurrency tests need one per actor, since a session does not
        // wait for its own locks.
        const db::ConnectionPtr c = db::Connection::create();
        c->open(tdb->connectionString());
        return c;
    }

    // "Auditar" on the race text of Combo6; its boxes are in d.
    void auditar(const QString& carrera = QStringLiteral("02"))
    {
        QComboBox* combo = BoletosAdmin::De(*w)->Combo6;
        // QComboBox ignores setEditText while it is not editable. Making it editable lets a test
        // use race texts that are not in the list.
        combo->setEditable(true);
        combo->setEditText(carrera);
        // Emptied before the click so that d.messages() holds the boxes of this press alone; tests
        // assert on its exact size.
        d.clear();
        a->Command2_Click();
    }

    // "Generar Cod Boleto" on the text of Text_boleto; its boxes are in d.
    void generar(const QString& numero)
    {
        texto->setText(numero);
        d.clear();
        a->Command24_Click();
    }

    // What someone holding the cipher's key leaves after changing a ticket:
    // its sale seals made again from the row as it is now.
    static void resellar(qlonglong numero)
    {
        // The row is read after the test's change, so the seals are computed from the altered
        // values and agree with them. Only a comparison with the audit's copy can then expose the
        // change.
        const auto f = rows(QStringLiteral("SELECT * FROM ma_principal WHERE numero = ?"), {numero});
        const FilaSellada fila = LeerFilaSellada(*f, TablaSellada::Principal);
        // These are the values a sale seal depends on: code, first datum, stake, race and centre.
        // The window (id_usuario) and the date are not passed, so changing id_usuario without
        // resealing leaves the seals valid.
        const SellosVenta s = SellarBoleto(fila.nu_boleto, fila.primerDato, fila.monto, fila.carrera,
                                           f->field(QStringLiteral("id_ch")).toLongLong());
        // QString::arg replaces every %1, so the one SelloSQL expression serves the three columns
        // and takes one parameter in each. The parameters must keep the order llave, llave2,
        // llave5, numero. llave6 is left as it was.
        exec(QStringLiteral("UPDATE ma_principal SET llave = %1, llave2 = %1, llave5 = %1 WHERE numero = ?").arg(SelloSQL),
             {ParamSello(s.llave1), ParamSello(s.llave2), ParamSello(s.llave5), numero});
    }

    // Every ticket row as it stands.
    static QString tickets()
    {
        // The rows become one text, so a single comparison of two snapshots shows a change in any
        // listed column, a missing row or an added one.
        QStringList t;
        // HEX makes the stored seal bytes comparable as text, and ORDER BY keeps two snapshots of
        // the same rows identical.
        const auto r = rows(QStringLiteral("SELECT numero, carrera, caballo, win, place, showj, id_usuario, id_ch, "
                                           "fecha, estatus, cobrado, fecha_cobro, nu_boleto, HEX(llave), HEX(llave2), "
                                           "HEX(llave5), HEX(llave6) FROM ma_principal ORDER BY numero"));
        for (; !r->eof(); r->moveNext()) {
            QStringList c;
            // The 17 is the number of columns selected above: 13 plain ones and four seals. A
            // column added to the SELECT without raising it would go uncompared.
            for (int i = 0; i < 17; ++i)
                c << r->field(i).toString();
            t << c.join(QLatin1Char('|'));
        }
        return t.join(QLatin1Char('\n'));
    }

    static qlonglong copias() { return count(QStringLiteral("SELECT COUNT(*) FROM ventas_auditoria")); }
    // Counts the log rows of this kind only, so an entry with another tipo_motivo for the same
    // ticket does not alter the result.
    static qlonglong registros(qlonglong numero)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM bitacora WHERE numero = ? AND tipo_motivo = 'ALTERADO'"),
                     {numero});
    }
    static int estatusDe(qlonglong numero)
    {
        return scalar(QStringLiteral("SELECT estatus FROM ma_principal WHERE numero = ?"), {numero}).toInt();
    }
    static Monto cobradoDe(qlonglong numero)
    {
        return Monto::DeCampo(scalar(QStringLiteral("SELECT cobrado FROM ma_principal WHERE numero = ?"), {numero}));
    }

    // Owns the form; a and texto are borrowed from what hangs on it and are valid only while it
    // lives.
    std::unique_ptr<Form_Admin_Win> w;
    AuditoriaAdmin* a = nullptr;
    QLineEdit* texto = nullptr;
};

// ---------------------------------------------------------------- audit

TEST_F(AuditoriaTest, PressesOnAnUntouchedRaceChangeNothing)
{
    // Paid and payable tickets stand side by side because the audit treats them differently once
    // altered. While they match their seals and copies, neither kind may be touched.
    boleto({.estatus = 2});                                      // winner paid
    boleto({.estatus = 1});                                      // winner to pay
    boleto({.estatus = 4, .cobradoCentimos = 1250});             // refund to pay
    // A ticket stored by the sale itself, stakes with cents in two of them.
    GuardarBoletoWPS(conn(), {.carrera = 2, .caballo = 3, .win = M(1050), .show = M(205),
                              .id_usuario = taquilla1.toLongLong(), .id_ch = 1, .hora = QTime(11, 0), .fecha = hoy,
                              .id_hipodromo = 1});
    const Boleto anulado = boleto({.estatus = 0, .cobradoCentimos = 0});
    // The race number on an earlier date, stakes 0, and a copy of it that
    // no longer matches it: an earlier day is not audited.
    const Boleto anterior = boleto({.estatus = 0, .cobradoCentimos = 0, .montoCentimos = 0, .diasAntes = 1});
    // The code is one of the sealed values, so after this the row disagrees with its seals as well
    // as with the copy made below, which says horse 9. It would be flagged at once if the audit
    // took in earlier days.
    exec(QStringLiteral("UPDATE ma_principal SET nu_boleto = 0 WHERE numero = ?"), {anterior.clave});
    exec(QStringLiteral("INSERT INTO ventas_auditoria (numero, carrera, caballo, monto, taquilla, grupo, fecha, "
                        "nu_boleto) VALUES (?, 2, 9, 0, ?, 1, ?, 0)"),
         {anterior.clave, taquilla1.toLongLong(), hoy.addDays(-1)});

    // The steps run in order on the same data, so each count builds on the last. The leading 1 is
    // the hand-made copy of the earlier day. Five tickets of today give 1 + 5; the step with
    // modificar 1 adds a ticket but no copy; the next press copies it, giving 1 + 6, and the
    // number stays there.
    const struct {
        const char* nombre;
        std::function<void()> antes;  // what happens before the press
        int modificar;
        qlonglong copiasDespues;
    } pasos[] = {
        {"first press copies the race", [] {}, 0, 1 + 5},
        {"a ticket cancelled and one sold after the copy, checked only",
         [&] {
             // The deleted ticket's copy remains in ventas_auditoria. A copy without its ticket
             // must not raise a message, and it still counts in copiasDespues.
             exec(QStringLiteral("DELETE FROM ma_principal WHERE numero = ?"), {anulado.clave});
             boleto({.estatus = 0, .cobradoCentimos = 0});
         },
         1, 1 + 5},
        {"the new ticket is copied", [] {}, 0, 1 + 6},
        {"nothing copied twice", [] {}, 0, 1 + 6},
        {"TODAS is race 0", [] {}, 0, 1 + 6},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.nombre);
        p.antes();
        modificar(p.modificar);
        // Taken after the step's own preparation, so the comparison below sees only what the press
        // did.
        const QString antes = tickets();
        // The step's name decides which race text is typed, so renaming that step would make it
        // audit race 02 without any failure. The std::string is needed because comparing two const
        // char* would compare addresses.
        auditar(std::string(p.nombre) == "TODAS is race 0" ? QStringLiteral("TODAS") : QStringLiteral("02"));
        EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
        EXPECT_EQ(tickets(), antes);
        EXPECT_EQ(copias(), p.copiasDespues);
        // Counts the whole log and not only ALTERADO rows: an untouched race leaves no entry of
        // any kind.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bitacora")), 0);
    }
}

// One ticket is made per case, a first press copies them all while they are still good, and only
// then is each one changed. Two more presses must report the same tickets, but only the first of
// them may write to the log and void. At the end one voided ticket is made payable again to show
// when a second log row is right.
TEST_F(AuditoriaTest, AnAlteredTicketIsLoggedOnceVoidedIfUnpaidAndLeftIfPaid)
{
    // Turns an SQL text into a change to run later on a ticket. Only the pointer is captured,
    // which holds because the texts are string literals; each must have exactly one placeholder,
    // for the ticket number.
    const auto set = [](const char* sql) {
        return [sql](qlonglong n) { exec(QString::fromLatin1(sql), {n}); };
    };
    // The order of the cases matters: it is the order in which the tickets are created and in
    // which the expected message lists their codes.
    const struct {
        const char* nombre;
        int estatus;
        qlonglong cobrado;
        // Two of the changes move the ticket to race 3 or to the day before, out of the race being
        // audited. They must still be flagged, and it is the copy that ties them to race 2 of
        // today.
        std::function<void(qlonglong)> cambio;
        // When true the seals agree with the altered row and only the copy gives it away, so the
        // horse case expects DifCaballo alone. When false and a sealed value changed, DifSellos
        // comes on top, as in DifMonto | DifSellos for the stake.
        bool resellado;  // sealed again with the key after the change
        // Bit flags joined with |; 0 marks the ticket that must not be flagged. Changing the
        // window gives DifTaquilla without DifSellos although nothing is resealed, because the
        // seals do not cover id_usuario.
        unsigned diferencias;
        // Unpaid tickets (0, 1 and 4) end at 0 with nothing to collect, while paid ones (2 and 3)
        // keep both status and amount. The untouched winner stays at 1 with 25.00.
        int estatusDespues;
        qlonglong cobradoDespues;
    } casos[] = {
        {"winner to pay, horse changed", 1, 2500, set("UPDATE ma_principal SET caballo = 7 WHERE numero = ?"), true,
         DifCaballo, 0, 0},
        {"winner paid, horse changed", 2, 2500, set("UPDATE ma_principal SET caballo = 7 WHERE numero = ?"), true,
         DifCaballo, 2, 2500},
        {"refund to pay, stake changed", 4, 1250, set("UPDATE ma_principal SET win = 100 WHERE numero = ?"), false,
         DifMonto | DifSellos, 0, 0},
        {"refund paid, window changed", 3, 1250,
         set("UPDATE ma_principal SET id_usuario = id_usuario + 1 WHERE numero = ?"), false, DifTaquilla, 3, 1250},
        {"sold, centre changed", 0, 0, set("UPDATE ma_principal SET id_ch = 2 WHERE numero = ?"), false,
         DifCentro | DifSellos, 0, 0},
        {"winner to pay, moved to race 3", 1, 2500, set("UPDATE ma_principal SET carrera = 3 WHERE numero = ?"), true,
         DifCarrera, 0, 0},
        {"winner to pay, moved to the day before", 1, 2500,
         set("UPDATE ma_principal SET fecha = fecha - INTERVAL 1 DAY WHERE numero = ?"), true, DifFecha, 0, 0},
        {"winner to pay, a seal changed", 1, 2500, set("UPDATE ma_principal SET llave2 = 'x' WHERE numero = ?"),
         false, DifSellos, 0, 0},
        {"winner to pay, untouched", 1, 2500, [](qlonglong) {}, false, 0, 1, 2500},
    };
    std::vector<Boleto> b;
    for (const auto& c : casos)
        b.push_back(boleto({.estatus = c.estatus, .cobradoCentimos = c.cobrado}));
    // This press takes the copies while the tickets are still as sold. Without it the resealed
    // cases would leave nothing to compare with and would pass as good.
    auditar();
    ASSERT_TRUE(d.messages().empty()) << d.summary().toStdString();
    ASSERT_EQ(copias(), static_cast<qlonglong>(std::size(casos)));
    QStringList codigos;
    for (size_t i = 0; i < std::size(casos); ++i) {
        casos[i].cambio(b[i].clave);
        if (casos[i].resellado)
            resellar(b[i].clave);
        // No case changes nu_boleto, so the code known from creation is still the one the message
        // must show. The untouched ticket adds none.
        if (casos[i].diferencias != 0)
            codigos << b[i].codigo;
    }
    const QString mensaje = TextosAuditoria::Alterados + QStringLiteral("\r\r") + codigos.join(QStringLiteral(", "));

    // Nothing is restored between the two presses. The second finds the tickets already voided or
    // paid, shows the same message and must leave the rows and the log as the first left them.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez == 1 ? "first press" : "second press");
        db::resetStatementCount();
        auditar();
        // The limit is for the whole press, with eight altered tickets in it; a query or an update
        // per ticket would go past it.
        EXPECT_LE(db::roundTripCount(), 8);
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, mensaje);
        EXPECT_EQ(d.messages()[0].title, TextosAuditoria::TituloAuditoria);
        EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
        for (size_t i = 0; i < std::size(casos); ++i) {
            const auto& c = casos[i];
            SCOPED_TRACE(c.nombre);
            EXPECT_EQ(estatusDe(b[i].clave), c.estatusDespues);
            EXPECT_EQ(cobradoDe(b[i].clave), M(c.cobradoDespues));
            EXPECT_EQ(registros(b[i].clave), c.diferencias ? 1 : 0) << "logged once";
            // The untouched ticket has no log row, so the checks below would fail on an empty
            // result.
            if (!c.diferencias)
                continue;
            const auto log = rows(QStringLiteral("SELECT estatus, cobrado, motivo, id_usuariointo, caballo, "
                                                 "hora_operacion IS NOT NULL FROM bitacora WHERE numero = ?"),
                                  {b[i].clave});
            ASSERT_FALSE(log->eof());
            // Compared with the state before the press, not after it: the first case logs status 1
            // and 25.00 although the ticket itself now stands at 0 and nothing. The entry is what
            // preserves the earlier state.
            EXPECT_EQ(log->field(0).toInt(), c.estatus) << "the log keeps the status as it stood";
            EXPECT_EQ(Monto::DeCampo(log->field(1)), M(c.cobrado)) << "and cobrado as it stood";
            // The expected text comes from the same function, so this checks which differences
            // were found and not how they are worded.
            EXPECT_EQ(log->field(2).toString(), TextoDiferencias(c.diferencias));
            EXPECT_EQ(log->field(3).toString(), id_usuario_actual);
            // The log holds the horse found in the altered row: 7 in the cases that change it, 5
            // in the others. The case's name selects the value, so the word \"horse\" in it is
            // part of the test.
            EXPECT_EQ(log->field(4).toInt(), std::string(c.nombre).find("horse") != std::string::npos ? 7 : 5);
            EXPECT_TRUE(log->field(5).toBool());
        }
    }

    // A result makes the voided winner payable again: the next press logs
    // and voids it again; the others stay logged once.
    exec(QStringLiteral("UPDATE ma_principal SET estatus = 1, cobrado = 30 WHERE numero = ?"), {b[0].clave});
    auditar();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(estatusDe(b[0].clave), 0);
    EXPECT_EQ(cobradoDe(b[0].clave), Monto());
    // An altered ticket is logged again when there is something to void again. The paid one, whose
    // state did not change, keeps its single entry through the third press.
    EXPECT_EQ(registros(b[0].clave), 2);
    EXPECT_EQ(registros(b[1].clave), 1);
    // Voiding is a change of status, so the table still has one row for each case.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ma_principal")), static_cast<qlonglong>(std::size(casos)))
        << "nothing deleted";
}

// Tickets that were never copied: their seals still tell a change.
TEST_F(AuditoriaTest, SealsCatchATicketChangedBeforeItWasCopied)
{
    // Set before the first press, so no copy exists and the seals are the only evidence against a
    // ticket.
    modificar(1);
    const Boleto limpio = boleto({});
    const Boleto monto = boleto({});
    exec(QStringLiteral("UPDATE ma_principal SET win = 40 WHERE numero = ?"), {monto.clave});
    const Boleto sinSellos = boleto({});
    // A seal of '0' is one never set. For the audit it counts as an altered ticket, not as one to
    // be passed over.
    exec(QStringLiteral("UPDATE ma_principal SET llave = '0', llave2 = '0', llave5 = '0' WHERE numero = ?"),
         {sinSellos.clave});
    // The order is needed: the check-only pass must find the tickets by their seals with no copy
    // present. The pass with 0 then copies all three and still reports the two, without logging
    // them a second time.
    for (const int m : {1, 0}) {
        SCOPED_TRACE(m);
        modificar(m);
        auditar();
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text,
                  TextosAuditoria::Alterados + QStringLiteral("\r\r") + monto.codigo + QStringLiteral(", ") + sinSellos.codigo);
        // The control: a good ticket in the same race must survive both presses.
        EXPECT_EQ(estatusDe(limpio.clave), 1);
        EXPECT_EQ(estatusDe(monto.clave), 0);
        EXPECT_EQ(estatusDe(sinSellos.clave), 0);
        EXPECT_EQ(registros(monto.clave), 1);
        EXPECT_EQ(copias(), m == 1 ? 0 : 3) << "modificar 1 copies nothing";
    }
}

TEST_F(AuditoriaTest, MessageListsAtMostFortyCodes)
{
    std::vector<BoletoAlterado> v;
    // Forty-two entries put two past the limit. The first has no code, so it must appear by its
    // row number as FILA 1; the second appears as 1002.
    for (int i = 1; i <= 42; ++i)
        v.push_back({.numero = i, .nu_boleto = i == 1 ? 0 : 1000 + i});
    const QString m = MensajeAlterados(v);
    EXPECT_TRUE(m.startsWith(TextosAuditoria::Alterados + QStringLiteral("\r\rFILA 1, 1002, ")));
    // The fortieth entry has the code 1040, so FILA 1 counts towards the forty, and the last line
    // gives the 42 - 40 = 2 left out.
    EXPECT_TRUE(m.endsWith(QStringLiteral("1040\rY 2 MÁS"))) << m.toStdString();
}

// One press, on a new connection (its statements prepared), copying,
// logging and voiding: the same round trips for 1, 300 and 13,000 tickets
// (the largest race unsealed: every ticket altered).
TEST_F(AuditoriaTest, RoundTripsDoNotGrowWithTheTickets)
{
    // One connection for every press, its statements prepared by the first.
    const db::ConnectionPtr c = otra();
    // Builds a race of n tickets from nothing, runs one press on c and returns its round trips.
    // Emptying the copies too makes every press copy all n tickets, so presses of different sizes
    // do the same kind of work.
    const auto medir = [&](int n, bool alterar) {
        exec(QStringLiteral("DELETE FROM ma_principal"));
        exec(QStringLiteral("DELETE FROM ventas_auditoria"));
        exec(QStringLiteral("DELETE FROM bitacora"));
        // The large race comes from a single INSERT over MariaDB's generated sequence table, as
        // creating 13,000 tickets one at a time would be slow. These rows get no seals and so are
        // always flagged: n above 300 only fits with alterar true.
        if (n > 300)
            exec(QStringLiteral("INSERT INTO ma_principal (numero, carrera, caballo, win, id_usuario, id_ch, hora, fecha, "
                                "estatus, cobrado, nu_boleto) SELECT 100000 + seq, 2, 1 + seq MOD 9, 5, ?, 1, "
                                "'10:00:00', ?, 1, 10, 100000 + seq FROM seq_1_to_%1")
                     .arg(n),
                 {taquilla1.toLongLong(), hoy});
        else
            for (int i = 0; i < n; ++i)
                boleto({.caballo = 1 + i % 9});
        // The stake is a sealed value, so adding 1 to it breaks the seals of every ticket in one
        // statement.
        if (alterar)
            exec(QStringLiteral("UPDATE ma_principal SET win = win + 1"));
        // Reset after the data is in place, so the building of the race is not counted.
        db::resetStatementCount();
        const ResultadoAuditoria r = AuditarCarrera(c, 2, taquilla2, QTime(12, 0));
        // Read before the checks, whose own count() queries would otherwise be added to the press.
        const qlonglong viajes = db::roundTripCount();
        EXPECT_EQ(r.desenlace, Desenlace::Hecho);
        EXPECT_EQ(r.copiados, n);
        EXPECT_EQ(r.alterados.size(), alterar ? static_cast<size_t>(n) : 0u);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE estatus = 0")), alterar ? n : 0);
        return viajes;
    };
    // The result is dropped. The ticket must be altered here, because a clean press would not run
    // the log and void statements and their preparation would then fall inside a measured press.
    medir(1, true);  // prepares the press's read and writes on the connection
    const qlonglong limpio1 = medir(1, false), limpio300 = medir(300, false);
    const qlonglong alterado1 = medir(1, true), alterado300 = medir(300, true), alterado13000 = medir(13000, true);
    EXPECT_EQ(limpio1, limpio300);
    EXPECT_EQ(alterado1, alterado300);
    EXPECT_EQ(alterado1, alterado13000);
    EXPECT_LE(alterado300, 8);
    // Each call of medir empties the log first, so this sees only the last one. It depends on the
    // 13,000 ticket race being measured last.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bitacora WHERE tipo_motivo = 'ALTERADO'")), 13000);
    std::cerr << "audit round trips: copy only " << limpio300 << ", copy + log + void " << alterado300 << "\n";
}

// The window pays an altered winner (its seals made again with the key,
// so the window's checks pass) while the audit runs on another
// connection: the ticket is either paid and left, or voided and not paid.
TEST_F(AuditoriaTest, AuditAndWindowOnOneTicketNeverVoidAPaidOneNorPayAVoidedOne)
{
    const db::ConnectionPtr admin = otra();
    for (const bool ventanillaPrimero : {true, false}) {
        SCOPED_TRACE(ventanillaPrimero ? "the window pays while the audit waits" : "the audit first");
        exec(QStringLiteral("DELETE FROM ma_principal"));
        const Boleto t = boleto({.estatus = 1, .cobradoCentimos = 2500});
        // Takes the copy with the original horse. After the reseal below, it is the only thing
        // that disagrees with the ticket.
        ASSERT_EQ(AuditarCarrera(admin, 2, taquilla2, QTime(12, 0)).desenlace, Desenlace::Hecho);
        exec(QStringLiteral("UPDATE ma_principal SET caballo = 7 WHERE numero = ?"), {t.clave});
        resellar(t.clave);
        // The window's answer is obtained before either side acts. In the second pass it is out of
        // date by the time PagarBoleto uses it, which is the situation being tested.
        const RespuestaCobro r = buscar(t.codigo);
        ASSERT_EQ(r.tipo, TipoRespuestaCobro::Pagable) << r.mensaje.toStdString();
        if (ventanillaPrimero) {
            // The window's payment holds the row; the audit waits for it.
            const db::ConnectionPtr caja = otra();
            // The transaction is left open, so its UPDATE keeps the row locked until
            // MientrasBloquea lets it go.
            caja->beginTransaction();
            ASSERT_EQ(CambiarBoleto(caja, PrefijoBoleto::Principal, t.clave, PorPagar(),
                                    CambioBoleto().estatus(EstadoBoleto::GanadorPagado).fechaCobro(hoy)),
                      1);
            ResultadoAuditoria ra;
            // The audit is started against the locked row. Had it decided from a read made before
            // the payment was committed, it would have seen status 1 and voided a ticket already
            // paid.
            const QString error = testing_support::MientrasBloquea(caja, {[&] { ra = AuditarCarrera(admin, 2, taquilla2, QTime(12, 0)); }});
            ASSERT_EQ(ra.desenlace, Desenlace::Hecho) << error.toStdString() << ra.error.toStdString();
            ASSERT_EQ(ra.alterados.size(), 1u);
            EXPECT_FALSE(ra.alterados[0].anulado);
            EXPECT_EQ(ra.alterados[0].estatus, 2) << "the audit read the ticket after the payment";
            EXPECT_EQ(estatusDe(t.clave), 2);
            EXPECT_EQ(cobradoDe(t.clave), M(2500));
            // The log also carries the status after the payment, so the entry agrees with the
            // ticket that was left alone.
            EXPECT_EQ(scalar(QStringLiteral("SELECT estatus FROM bitacora WHERE numero = ?"), {t.clave}).toInt(), 2);
        } else {
            const ResultadoAuditoria ra = AuditarCarrera(admin, 2, taquilla2, QTime(12, 0));
            ASSERT_EQ(ra.desenlace, Desenlace::Hecho);
            // Pays with the answer found while the ticket was payable. The payment must check the
            // row's present state again and give NoCambio instead of trusting r.boleto.
            const ResultadoPago p =
                PagarBoleto(conexion_central, r.boleto, id_ch_actual, id_usuario_actual, NuevoTokenCobro());
            EXPECT_EQ(p.desenlace, DesenlacePago::NoCambio) << "a voided ticket is not paid";
            EXPECT_EQ(estatusDe(t.clave), 0);
            EXPECT_EQ(cobradoDe(t.clave), Monto());
            // The count is of the whole table: the first pass changed its ticket directly through
            // CambiarBoleto, which leaves no row here, so any row would come from the refused
            // payment.
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cobros_boleto")), 0);
        }
        // Paid or voided, the altered ticket is logged exactly once in both orders.
        EXPECT_EQ(registros(t.clave), 1);
    }
}

// A press that fails part-way says so and leaves nothing of itself: no
// copy, no log row, no void.
TEST_F(AuditoriaTest, AFailedPressIsSaidAndLeavesNothing)
{
    const Boleto copiado = boleto({.estatus = 1});
    ASSERT_EQ(AuditarCarrera(conn(), 2, taquilla2, QTime(12, 0)).desenlace, Desenlace::Hecho);
    exec(QStringLiteral("UPDATE ma_principal SET caballo = 7 WHERE numero = ?"), {copiado.clave});
    // Gives the press something to copy besides the ticket it must log and void, so that there is
    // a write to undo when the log refuses.
    boleto({.estatus = 1});  // not copied yet
    const QString antes = tickets();
    // The log row is refused after the copy was written.
    exec(QStringLiteral("CREATE TRIGGER bitacora_rechazo BEFORE INSERT ON bitacora FOR EACH ROW "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'registro rechazado'"));
    auditar();
    // Dropped before the first assertion, since an ASSERT that fails leaves the test at once and
    // the trigger would stay behind to break later ones.
    exec(QStringLiteral("DROP TRIGGER bitacora_rechazo"));
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_TRUE(d.messages()[0].text.startsWith(TextosAuditoria::AuditoriaFallida)) << d.summary().toStdString();
    // The server's own message must reach the administrator at the end of the box, after the fixed
    // text.
    EXPECT_TRUE(d.messages()[0].text.endsWith(QStringLiteral("registro rechazado"))) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].title, TextosAuditoria::TituloAuditoria);
    EXPECT_EQ(tickets(), antes);
    EXPECT_EQ(copias(), 1) << "the copy of the new ticket went with the rest";
    // The same press with the trigger gone, on data nobody repaired. It succeeds only if the
    // failed one left neither a partial write nor an open transaction.
    auditar();
    EXPECT_EQ(estatusDe(copiado.clave), 0) << "the next press works";
    EXPECT_EQ(copias(), 2);
}

// Two administrators press "Auditar" at once: the second reads the ticket
// after the first has logged and voided it, and logs nothing more.
TEST_F(AuditoriaTest, TwoAuditsAtOnceLogAnAlteredTicketOnce)
{
    const Boleto t = boleto({.estatus = 1});
    ASSERT_EQ(AuditarCarrera(conn(), 2, taquilla2, QTime(12, 0)).desenlace, Desenlace::Hecho);
    exec(QStringLiteral("UPDATE ma_principal SET caballo = 7 WHERE numero = ?"), {t.clave});
    // Three sessions: freno holds the row and the two audits compete for it.
    const db::ConnectionPtr freno = otra(), a1 = otra(), a2 = otra();
    freno->beginTransaction();
    // FOR UPDATE locks the ticket without changing it, so both audits are held at the same row and
    // neither finishes before the other has begun.
    freno->query(QStringLiteral("SELECT numero FROM ma_principal WHERE numero = ? FOR UPDATE"), {t.clave});
    ResultadoAuditoria r1, r2;
    const QString error = testing_support::MientrasBloquea(freno, {[&] { r1 = AuditarCarrera(a1, 2, taquilla2, QTime(12, 0)); },
                                                  [&] { r2 = AuditarCarrera(a2, 2, taquilla2, QTime(12, 0)); }});
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    for (const ResultadoAuditoria* r : {&r1, &r2}) {
        EXPECT_EQ(r->desenlace, Desenlace::Hecho) << r->error.toStdString();
        // The second audit still finds the horse different from the copy even though the ticket is
        // already voided. Showing a ticket and logging it are separate decisions.
        EXPECT_EQ(r->alterados.size(), 1u) << "both show it";
    }
    EXPECT_EQ(registros(t.clave), 1);
    EXPECT_EQ(estatusDe(t.clave), 0);
}

// The press that copies, logs and voids, cut after every packet: the
// copies, the log rows and the voids all stand (said done) or none does
// (said not done); not known only when the server cannot be asked.
TEST_F(AuditoriaTest, AnAuditCutAtEveryPacketIsWholeOrAbsent)
{
    const Boleto copiado = boleto({.estatus = 1});
    ASSERT_EQ(AuditarCarrera(conn(), 2, taquilla2, QTime(12, 0)).desenlace, Desenlace::Hecho);
    // The two tickets cover both ways of being found: this one is resealed and differs only from
    // its copy, while the next has no copy and fails by its seals. One press therefore has to
    // copy, log and void.
    exec(QStringLiteral("UPDATE ma_principal SET caballo = 7 WHERE numero = ?"), {copiado.clave});
    resellar(copiado.clave);
    const Boleto nuevo = boleto({.estatus = 4, .cobradoCentimos = 1250});
    exec(QStringLiteral("UPDATE ma_principal SET win = 99 WHERE numero = ?"), {nuevo.clave});
    // A run that stopped early may have left these tables, and the CREATE statements below would
    // then fail.
    exec(QStringLiteral("DROP TABLE IF EXISTS copia_mp, copia_va"));
    // Saved after the alterations, so each restore brings back the altered tickets that the press
    // has to find.
    exec(QStringLiteral("CREATE TABLE copia_mp AS SELECT * FROM ma_principal"));
    exec(QStringLiteral("CREATE TABLE copia_va AS SELECT * FROM ventas_auditoria"));
    testing_support::FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                                      testing_support::FaultProxy::Unit::MySqlPacket);
    const db::ConnectionPtr c = db::Connection::create();
    // Only c goes through the proxy. The restoring and the snapshots run on another connection, so
    // a cut affects the press and not the checks on it.
    c->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    const auto datos = [&] {
        exec(QStringLiteral("DELETE FROM ma_principal"));
        exec(QStringLiteral("INSERT INTO ma_principal SELECT * FROM copia_mp"));
        exec(QStringLiteral("DELETE FROM ventas_auditoria"));
        exec(QStringLiteral("INSERT INTO ventas_auditoria SELECT * FROM copia_va"));
        exec(QStringLiteral("DELETE FROM bitacora"));
    };
    // The same press once before each cut run: a connection reopened after
    // a cut prepares its read and its writes again there, so every cut
    // falls on the packets counted.
    const auto restaurar =
        testing_support::RestaurarPreparando(datos, [&] { AuditarCarrera(c, 2, taquilla2, QTime(12, 0)); });
    // Tickets, copies and log rows go into one text, so a press that had written only some of them
    // would match neither the state before nor the complete one.
    const auto foto = [] {
        return tickets() + QStringLiteral("\ncopias %1, registros %2")
                               .arg(copias())
                               .arg(count(QStringLiteral("SELECT COUNT(*) FROM bitacora")));
    };
    const QString antes = foto();
    const auto accion = [&] {
        const ResultadoAuditoria r = AuditarCarrera(c, 2, taquilla2, QTime(12, 0));
        // Holds also when the reply to the commit was lost: a press that says done must still
        // report both tickets.
        if (r.desenlace == Desenlace::Hecho)
            EXPECT_EQ(r.alterados.size(), 2u);
        return r.desenlace;
    };
    const testing_support::DesenlacesCortados r =
        testing_support::CortarEnCadaPaqueteDiciendo(proxy, restaurar, accion, foto, antes);
    // Both outcomes have to occur. If every cut fell on the same side of the commit, the test
    // would not have exercised the other.
    EXPECT_GT(r.noHechos, 0);
    EXPECT_GT(r.hechos, 0) << "a reply lost after the commit is found by the log rows";
    EXPECT_EQ(testing_support::SinPoderComprobar(proxy, restaurar, accion), Desenlace::Desconocido);
    // Ends with a press that is not cut, to show that the connection still works after all the
    // cuts and that the data can be audited in full.
    restaurar();
    accion();
    EXPECT_EQ(estatusDe(copiado.clave), 0);
    EXPECT_EQ(estatusDe(nuevo.clave), 0);
    EXPECT_EQ(copias(), 2);
    exec(QStringLiteral("DROP TABLE copia_mp, copia_va"));
}

// A press that only copies (nothing altered), cut after every packet: it
// says done only when every ticket of the race has its copy.
TEST_F(AuditoriaTest, APressThatOnlyCopiesCutAtEveryPacketSaysWhatStands)
{
    for (int i = 0; i < 3; ++i)
        boleto({.estatus = 1});
    testing_support::FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                                      testing_support::FaultProxy::Unit::MySqlPacket);
    const db::ConnectionPtr c = db::Connection::create();
    c->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    // Only the copies need undoing, because this press neither logs nor voids.
    const auto restaurar = testing_support::RestaurarPreparando(
        [&] { exec(QStringLiteral("DELETE FROM ventas_auditoria")); },
        [&] { AuditarCarrera(c, 2, taquilla2, QTime(12, 0)); });
    const auto foto = [] { return QStringLiteral("copias %1").arg(copias()); };
    // Written out instead of taken from foto(): it is the state that restaurar must bring back, no
    // copies at all.
    const QString antes = QStringLiteral("copias 0");
    const auto accion = [&] {
        const ResultadoAuditoria r = AuditarCarrera(c, 2, taquilla2, QTime(12, 0));
        // Checked whatever the outcome, so a cut press may not report good tickets as altered.
        EXPECT_TRUE(r.alterados.empty());
        return r.desenlace;
    };
    const testing_support::DesenlacesCortados r =
        testing_support::CortarEnCadaPaqueteDiciendo(proxy, restaurar, accion, foto, antes);
    EXPECT_GT(r.noHechos, 0);
    // With nothing altered there are no log rows to look for, so after a lost reply the copies
    // themselves are the only trace of the commit.
    EXPECT_GT(r.hechos, 0) << "a reply lost after the commit is found by the copies";
    // Two line breaks mean three rows in the snapshot.
    EXPECT_EQ(tickets().count(QLatin1Char('\n')), 2) << "the tickets stay";
}

// ---------------------------------------------------------------- code rebuild

TEST_F(AuditoriaTest, RebuildWritesTheCodeOfTheTicketsOwnDateAndSealsUnlessItsSealsAreForged)
{
    // The accepted cases have seals that are unset or that fit the code worked out from the
    // ticket's own date, even when the stored code is wrong. The refused ones have at least one
    // set seal that no longer fits the row. In the last case a single '0' among the three does not
    // make the ticket count as unsealed.
    const struct {
        const char* nombre;
        int diasAntes;
        const char* cambio;  // run on the ticket after it was sealed
        bool hecho;
        QString mensaje;
    } casos[] = {
        {"today's ticket keeps its code", 0, "", true, TextosAdmin::Modificado},
        {"earlier day, code 0, unset seals", 2, "UPDATE ma_principal SET nu_boleto = 0, llave = '0', llave2 = '0', "
                                                "llave5 = '0' WHERE numero = ?",
         true, TextosAdmin::Modificado},
        {"earlier day, a wrong code, seals of its own code", 1,
         "UPDATE ma_principal SET nu_boleto = nu_boleto + 1 WHERE numero = ?", true, TextosAdmin::Modificado},
        {"seals set, horse changed", 1, "UPDATE ma_principal SET nu_boleto = 0, caballo = 7 WHERE numero = ?", false,
         MensajeSelloLlave1},
        {"one seal unset, stake changed", 1,
         "UPDATE ma_principal SET nu_boleto = 0, llave2 = '0', win = 90 WHERE numero = ?", false, MensajeSelloLlave1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Boleto t = boleto({.estatus = 1, .diasAntes = c.diasAntes});
        if (*c.cambio)
            exec(QString::fromLatin1(c.cambio), {t.clave});
        // Taken after the case's change, so a refused rebuild is compared with the altered ticket
        // and not with the one sold.
        const QString antes = tickets();
        // The leading space checks that the number is accepted as someone might type or paste it.
        generar(QStringLiteral(" %1").arg(t.clave));
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, c.mensaje);
        // After a refusal the number stays in the box; this one comparison covers both outcomes.
        EXPECT_EQ(texto->text().isEmpty(), c.hecho) << "the box is emptied only after success";
        if (!c.hecho) {
            EXPECT_EQ(tickets(), antes) << "a refused rebuild writes nothing";
            continue;
        }
        EXPECT_EQ(d.messages()[0].title, TextosAnulacion::TituloAdministracion);
        const auto f = rows(QStringLiteral("SELECT * FROM ma_principal WHERE numero = ?"), {t.clave});
        const FilaSellada fila = LeerFilaSellada(*f, TablaSellada::Principal);
        EXPECT_EQ(fila.nu_boleto, t.codigo) << "the code of the ticket's own date";
        // The code and the seals have to fit each other: a new code with the old seals would fail
        // here.
        EXPECT_TRUE(SellosVentaValidos(fila, t.codigo, 1));
    }
    // Text that is no number and the number of no ticket both end without a message and without a
    // write.
    for (const char* nada : {"", "abc", "999999"}) {
        SCOPED_TRACE(nada);
        const QString antes = tickets();
        generar(QString::fromLatin1(nada));
        EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
        EXPECT_EQ(tickets(), antes);
    }
}

// Follows a ticket without code or seals from the rebuild to its payment at the window, and counts
// the statements the rebuild costs on the way.
TEST_F(AuditoriaTest, RebuildThenTheWindowPaysIt)
{
    const Boleto t = boleto({.estatus = 1, .cobradoCentimos = 2500, .diasAntes = 1});
    exec(QStringLiteral("UPDATE ma_principal SET nu_boleto = 0, llave = '0', llave2 = '0', llave5 = '0' "
                        "WHERE numero = ?"),
         {t.clave});
    // Shows that the rebuild is what makes the payment possible; without this the test could pass
    // on a ticket the window already accepted.
    ASSERT_NE(buscar(t.codigo).tipo, TipoRespuestaCobro::Pagable) << "without its code the window finds no ticket";
    const db::ConnectionPtr c = otra();
    // A rebuild of another ticket first prepares the read and the UPDATE.
    const Boleto otro = boleto({.estatus = 1, .diasAntes = 1});
    exec(QStringLiteral("UPDATE ma_principal SET nu_boleto = 0, llave = '0', llave2 = '0', llave5 = '0' "
                        "WHERE numero = ?"),
         {otro.clave});
    // Uses the same connection c as the measured rebuild, because prepared statements belong to
    // their session. Another connection would prepare them again and break the count of two.
    ASSERT_EQ(GenerarCodigoBoletoAdmin(c, otro.clave).desenlace, DesenlaceCodigo::Hecho);
    db::resetStatementCount();
    const ResultadoCodigo r = GenerarCodigoBoletoAdmin(c, t.clave);
    EXPECT_EQ(db::statementCount(), 2) << "the read and one UPDATE";
    EXPECT_EQ(db::roundTripCount(), 2) << "nothing prepared again";
    ASSERT_EQ(r.desenlace, DesenlaceCodigo::Hecho) << r.error.toStdString();
    // The rebuilt code equals the one given at the sale, so the code the customer already holds
    // works again.
    EXPECT_EQ(r.codigo.texto, t.codigo);
    const RespuestaCobro b = buscar(t.codigo);
    ASSERT_EQ(b.tipo, TipoRespuestaCobro::Pagable) << b.mensaje.toStdString();
    EXPECT_EQ(PagarBoleto(conexion_central, b.boleto, id_ch_actual, id_usuario_actual, NuevoTokenCobro()).desenlace,
              DesenlacePago::Pagado);
    EXPECT_EQ(estatusDe(t.clave), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cobros_boleto WHERE nu_boleto = ?"), {r.codigo.numero}), 1);
}

// The horse is changed on another connection while the rebuild runs: the
// rebuild, which read the old horse, seals nothing.
TEST_F(AuditoriaTest, RebuildNeverSealsValuesChangedMeanwhile)
{
    const Boleto t = boleto({.estatus = 1, .diasAntes = 1});
    exec(QStringLiteral("UPDATE ma_principal SET nu_boleto = 0, llave = '0', llave2 = '0', llave5 = '0' "
                        "WHERE numero = ?"),
         {t.clave});
    const db::ConnectionPtr otroAdmin = otra(), admin = otra();
    otroAdmin->beginTransaction();
    // Not committed yet: the rebuild can still read the old horse but has to wait for the row lock
    // when it writes.
    ASSERT_EQ(otroAdmin->execute(QStringLiteral("UPDATE ma_principal SET caballo = 7 WHERE numero = ?"), {t.clave}), 1);
    ResultadoCodigo r;
    const QString error = testing_support::MientrasBloquea(otroAdmin, {[&] { r = GenerarCodigoBoletoAdmin(admin, t.clave); }});
    // Cambiado and not Fallido: the server refused nothing, but the row no longer held what had
    // been read. The UPDATE must therefore depend on those values, or it would seal horse 7
    // unseen.
    EXPECT_EQ(r.desenlace, DesenlaceCodigo::Cambiado) << error.toStdString() << r.error.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT nu_boleto FROM ma_principal WHERE numero = ?"), {t.clave}).toLongLong(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT llave FROM ma_principal WHERE numero = ?"), {t.clave}).toString(),
              QStringLiteral("0"));
    // Pressed again, it seals what the ticket holds now.
    EXPECT_EQ(GenerarCodigoBoletoAdmin(admin, t.clave).desenlace, DesenlaceCodigo::Hecho);
}

// Cuts the connection at each packet of a rebuild, with a fresh ticket every time. A reported
// success must leave the code and valid seals, and a reported failure must leave neither.
TEST_F(AuditoriaTest, ARebuildCutAtEveryPacketIsWholeOrAbsent)
{
    testing_support::FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                                      testing_support::FaultProxy::Unit::MySqlPacket);
    const db::ConnectionPtr c = db::Connection::create();
    c->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    // Returns a ticket stripped of its code and seals in the database, while t.codigo still holds
    // the code the rebuild is expected to bring back.
    const auto sinCodigo = [&] {
        const Boleto t = boleto({.estatus = 1, .diasAntes = 1});
        exec(QStringLiteral("UPDATE ma_principal SET nu_boleto = 0, llave = '0', llave2 = '0', llave5 = '0' "
                            "WHERE numero = ?"),
             {t.clave});
        return t;
    };
    // The first rebuild on c also prepares its statements. It is kept out of the measurement,
    // since the cuts below fall on rebuilds that are already prepared.
    ASSERT_EQ(GenerarCodigoBoletoAdmin(c, sinCodigo().clave).desenlace, DesenlaceCodigo::Hecho);
    const Boleto medido = sinCodigo();
    // Starts the packet count at zero, so paquetes covers this one rebuild.
    proxy.reset();
    ASSERT_EQ(GenerarCodigoBoletoAdmin(c, medido.clave).desenlace, DesenlaceCodigo::Hecho);
    const int paquetes = proxy.packets();
    testing_support::CutAllAfter guardia(proxy, std::chrono::seconds(120));
    int hechos = 0, fallidos = 0;
    // The last value is paquetes - 1, because a cut after all the packets would cut nothing. With
    // 4 packets counted, k would run from 0 to 3.
    for (int k = 0; k < paquetes; ++k) {
        SCOPED_TRACE(k);
        // A rebuild first: a connection a cut reopened prepares its
        // statements again there, so the cut falls on the packets counted.
        ASSERT_EQ(GenerarCodigoBoletoAdmin(c, sinCodigo().clave).desenlace, DesenlaceCodigo::Hecho);
        const Boleto t = sinCodigo();
        proxy.reset();
        proxy.cutAfter(k);
        const ResultadoCodigo r = GenerarCodigoBoletoAdmin(c, t.clave);
        // Lifts the cut before the checks, so that the retry further down can use c again.
        proxy.reset();
        const auto f = rows(QStringLiteral("SELECT * FROM ma_principal WHERE numero = ?"), {t.clave});
        const FilaSellada fila = LeerFilaSellada(*f, TablaSellada::Principal);
        if (r.desenlace == DesenlaceCodigo::Hecho) {
            ++hechos;
            EXPECT_EQ(fila.nu_boleto, t.codigo);
            EXPECT_TRUE(SellosVentaValidos(fila, t.codigo, 1));
        } else {
            ++fallidos;
            // Desconocido would be wrong here: the server can be reached again after the cut, so
            // the rebuild is able to find out what happened to its write.
            EXPECT_EQ(r.desenlace, DesenlaceCodigo::Fallido) << r.error.toStdString();
            EXPECT_EQ(fila.nu_boleto, QStringLiteral("0"));
            EXPECT_FALSE(SellosVentaPuestos(fila)) << "a failure told, yet sealed";
            // The retry runs on the connection that was just cut, so it also shows that c
            // recovers.
            EXPECT_EQ(GenerarCodigoBoletoAdmin(c, t.clave).desenlace, DesenlaceCodigo::Hecho) << "the next try works";
        }
    }
    EXPECT_GT(fallidos, 0);
    EXPECT_GT(hechos, 0);
}

// The rebuild with no way to ask the server after its reply was lost: it
// says it does not know, and the button tells the administrator to look
// at the ticket before generating again, keeping the number in the box.
TEST_F(AuditoriaTest, ARebuildThatCannotBeCheckedSaysSo)
{
    testing_support::FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                                      testing_support::FaultProxy::Unit::MySqlPacket);
    // The button works on conexion_central, so the proxy's connection takes its place and the old
    // one is put back at the end. The lines between use no ASSERT, whose early return would skip
    // that and leave later tests on the proxy.
    const db::ConnectionPtr propia = conexion_central;
    conexion_central = db::Connection::create();
    conexion_central->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    const Boleto t = boleto({.estatus = 1, .diasAntes = 1});
    const auto restaurar = [&] {
        exec(QStringLiteral("UPDATE ma_principal SET nu_boleto = 0, llave = '0', llave2 = '0', llave5 = '0' "
                            "WHERE numero = ?"),
             {t.clave});
    };
    const QString numero = QString::number(t.clave);
    // Turns the box shown into the outcome SinPoderComprobar works with, so the test judges what
    // the administrator reads and not an internal result.
    const auto boton = [&] {
        generar(numero);
        // None or several boxes is a failure in itself; the value returned after it only satisfies
        // the lambda's return type.
        if (d.messages().size() != 1u) {
            ADD_FAILURE() << d.summary().toStdString();
            return Desenlace::NoHecho;
        }
        const ui::MessageRequest& m = d.messages()[0];
        if (m.text == TextosAdmin::Modificado)
            return Desenlace::Hecho;
        // Compared by its beginning, because the box may add details after the fixed text.
        if (m.text.startsWith(TextosAdmin::NoCambiado))
            return Desenlace::NoHecho;
        EXPECT_TRUE(m.text.startsWith(TextosAuditoria::CodigoDesconocido)) << m.text.toStdString();
        EXPECT_EQ(m.icon, ui::Icon::Critical);
        return Desenlace::Desconocido;
    };
    EXPECT_EQ(testing_support::SinPoderComprobar(proxy, restaurar, boton), Desenlace::Desconocido);
    EXPECT_EQ(texto->text(), numero) << "the number stays for the look-up";
    const auto f = rows(QStringLiteral("SELECT * FROM ma_principal WHERE numero = ?"), {t.clave});
    // The write did take place although the button could not know it. This is why the box may not
    // say that nothing was changed.
    EXPECT_EQ(LeerFilaSellada(*f, TablaSellada::Principal).nu_boleto, t.codigo) << "the write reached the server";
    conexion_central = propia;
}

}  // namespace
}  // namespace cajero
