// The ticket table, storing a win/place/show ticket with its code and
// seals, and the seal check on stored rows, against a real database.
#include "core/Numeros.h"
#include "tickets/Boletos.h"
#include "tickets/GuardarBoleto.h"
#include "tickets/Sellos.h"
#include "sales/VentaWPS.h"
#include "support/Concurrencia.h"
#include "support/FixtureBase.h"

#include "support/MontoPrueba.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include <functional>
#include <stdexcept>

using testing_support::FixedCipher;
using testing_support::TestDatabase;

namespace {

// Offset 160: digit + digit + 160 runs from 256 to 274, so the seals hold
// the bytes 0 to 18 (NUL included) and wrap.
constexpr int kDesplazamiento = 160;

DatosBoletoWPS boleto(qlonglong caballo = 5, double win = 10, double place = 0, double show = 5)
{
    DatosBoletoWPS d;
    d.carrera = 3;
    d.caballo = caballo;
    d.win = M(win);
    d.place = M(place);
    d.show = M(show);
    d.id_usuario = 21;
    d.id_ch = 12;
    d.hora = QTime(14, 5, 9);
    d.fecha = QDate(2024, 3, 5);
    d.id_hipodromo = 4;
    return d;
}

class BoletosDb : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenSuiteDatabase("sales_boletos", false);
        // The race of the tickets below, open, horses 1 to 10 running: the
        // sale stores a ticket only while its horse may be sold.
        for (int n = 1; n <= 10; ++n)
            testing_support::insertRaceRow(conn(), {.fecha = QDate(2024, 3, 5), .carrera = 3, .nu_caballo = n,
                                                    .caballo = QStringLiteral("CABALLO %1").arg(n), .id_hipodromo = 4});
    }
    void TearDown() override { exec(QStringLiteral("DROP TRIGGER IF EXISTS tr_falla")); }
    static qlonglong filas() { return count(QStringLiteral("SELECT COUNT(*) FROM ma_principal")); }
    static db::RecordsetPtr fila(qlonglong numero)
    {
        return rows(QStringLiteral("SELECT * FROM ma_principal WHERE numero = ?"), {numero});
    }
    FixedCipher cifrado{testing_support::kTestCipherKey, kDesplazamiento};
};

TEST_F(BoletosDb, TableHasItsTwentyOneColumnsInOrder)
{
    auto rs = conn()->query(QStringLiteral(
        "SELECT column_name, data_type, is_nullable FROM information_schema.columns "
        "WHERE table_schema = DATABASE() AND table_name = 'ma_principal' ORDER BY ordinal_position"));
    QStringList nombres;
    for (; !rs->eof(); rs->moveNext()) {
        const QString n = rs->field(QStringLiteral("column_name")).toString();
        const QString tipo = rs->field(QStringLiteral("data_type")).toString();
        nombres << n;
        if (n.startsWith(QStringLiteral("llave"))) {
            EXPECT_EQ(tipo, QStringLiteral("varbinary")) << n.toStdString();
        }
        if (QStringList{"win", "place", "showj", "cobrado"}.contains(n)) {
            EXPECT_EQ(tipo, QStringLiteral("decimal")) << n.toStdString();
        }
        EXPECT_EQ(rs->field(QStringLiteral("is_nullable")).toString() == QStringLiteral("YES"), n == QStringLiteral("fecha_cobro"))
            << n.toStdString();
    }
    const QString esperado = QStringLiteral(
        "numero,carrera,caballo,win,place,showj,id_usuario,id_ch,hora,fecha,estatus,nu_boleto,cobrado,"
        "fecha_cobro,llave,llave2,llave3,llave4,llave5,llave6,id_hipodromo");
    EXPECT_EQ(nombres.join(QLatin1Char(',')), esperado);
}

TEST_F(BoletosDb, SealBytesComeBackUnchanged)
{
    QByteArray todos;
    for (int i = 0; i < 256; ++i)
        todos.append(static_cast<char>(i));
    const QByteArray casos[] = {todos.left(64), todos.mid(64, 64), todos.mid(128, 64), todos.right(64),
                                QByteArray("12 ", 3), QByteArray("\0\0", 2), QByteArray("\x81\x8D\x8F\x90\x9D", 5),
                                SellarBoleto(QStringLiteral("103051234"), 5, M(15), 3, 12).llave1};
    for (const QByteArray& sello : casos) {
        conn()->execute(QStringLiteral("INSERT INTO ma_principal (numero, carrera, fecha, hora, llave) "
                                       "VALUES (NEXT VALUE FOR seq_ma_principal, 1, ?, ?, %1)").arg(SelloSQL),
                        {QDate(2024, 1, 1), QTime(1, 0), ParamSello(sello)});
        const qlonglong n = conn()->query(QStringLiteral("SELECT PREVIOUS VALUE FOR seq_ma_principal"))->field(0).toLongLong();
        auto rs = conn()->query(QStringLiteral("SELECT llave, HEX(llave) AS h, LENGTH(llave) AS l FROM ma_principal WHERE numero = ?"), {n});
        EXPECT_EQ(LeerSello(rs->field(QStringLiteral("llave"))), sello);
        EXPECT_EQ(rs->field(QStringLiteral("h")).toString(), QString::fromLatin1(sello.toHex().toUpper()));
        EXPECT_EQ(rs->field(QStringLiteral("l")).toInt(), sello.size());
        // Found again by comparing with the same bytes.
        EXPECT_EQ(conn()->query(QStringLiteral("SELECT numero FROM ma_principal WHERE llave = %1").arg(SelloSQL), {ParamSello(sello)})->recordCount(), 1)
            << sello.toHex().toStdString();
        conn()->execute(QStringLiteral("DELETE FROM ma_principal WHERE numero = ?"), {n});
    }
}

TEST_F(BoletosDb, StoresTheTicketWithCodeSealsAndStatusZeroInFewRoundTrips)
{
    db::resetStatementCount();
    const BoletoGuardado b = GuardarBoletoWPS(conn(), boleto());
    const qlonglong sentencias = db::statementCount();
    EXPECT_LE(sentencias, 2) << "the key from the sequence, the insert of the whole row";

    ASSERT_GT(b.numero, 0);
    EXPECT_EQ(b.codigo.texto, GenerarCodigoBoleto(PrefijoBoleto::Principal, QDate(2024, 3, 5), b.numero).texto);
    EXPECT_EQ(b.total, M(15.0));
    const SellosVenta esperados = SellarBoleto(b.codigo.texto, 5, M(15), 3, 12);
    EXPECT_EQ(b.sellos.llave1, esperados.llave1);

    auto rs = fila(b.numero);
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->field(QStringLiteral("carrera")).toInt(), 3);
    EXPECT_EQ(rs->field(QStringLiteral("caballo")).toInt(), 5);
    EXPECT_EQ(rs->field(QStringLiteral("win")).toString(), QStringLiteral("10.00"));
    EXPECT_EQ(rs->field(QStringLiteral("place")).toString(), QStringLiteral("0.00"));
    EXPECT_EQ(rs->field(QStringLiteral("showj")).toString(), QStringLiteral("5.00"));
    EXPECT_EQ(rs->field(QStringLiteral("id_usuario")).toInt(), 21);
    EXPECT_EQ(rs->field(QStringLiteral("id_ch")).toInt(), 12);
    EXPECT_EQ(rs->field(QStringLiteral("hora")).toTime(), QTime(14, 5, 9));
    EXPECT_EQ(rs->field(QStringLiteral("fecha")).toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(rs->field(QStringLiteral("estatus")).toInt(), 0);
    EXPECT_EQ(rs->field(QStringLiteral("nu_boleto")).toString(), b.codigo.texto);
    EXPECT_EQ(rs->field(QStringLiteral("cobrado")).toDouble(), 0.0);
    EXPECT_TRUE(rs->field(QStringLiteral("fecha_cobro")).isNull());
    EXPECT_EQ(LeerSello(rs->field(QStringLiteral("llave"))), esperados.llave1);
    EXPECT_EQ(LeerSello(rs->field(QStringLiteral("llave2"))), esperados.llave2);
    EXPECT_EQ(LeerSello(rs->field(QStringLiteral("llave5"))), esperados.llave5);
    for (const char* c : {"llave3", "llave4", "llave6"})
        EXPECT_EQ(LeerSello(rs->field(QString::fromLatin1(c))), QByteArray("0")) << c;
    EXPECT_EQ(rs->field(QStringLiteral("id_hipodromo")).toInt(), 4);

    // The next ticket of the same user gets the next key and its own code.
    const BoletoGuardado b2 = GuardarBoletoWPS(conn(), boleto(7));
    EXPECT_GT(b2.numero, b.numero);
    EXPECT_NE(b2.codigo.numero, b.codigo.numero);
    // Found by its code.
    auto porCodigo = conn()->query(QStringLiteral("SELECT numero FROM ma_principal WHERE nu_boleto = ?"), {b2.codigo.numero});
    ASSERT_EQ(porCodigo->recordCount(), 1);
    EXPECT_EQ(porCodigo->field(0).toLongLong(), b2.numero);
}

TEST_F(BoletosDb, AFailedInsertLeavesNothing)
{
    // 45000: a refusal. 02000 is ODBC's "no data", which the data layer
    // accepts as a statement that changed no row: raised by a trigger it
    // still fails the sale.
    for (const char* estado : {"45000", "02000"}) {
        SCOPED_TRACE(estado);
        const qlonglong antes = filas();
        conn()->execute(QStringLiteral("CREATE TRIGGER tr_falla BEFORE INSERT ON ma_principal FOR EACH ROW "
                                       "SIGNAL SQLSTATE '%1' SET MESSAGE_TEXT = 'falla forzada'")
                            .arg(QLatin1String(estado)));
        EXPECT_THROW(GuardarBoletoWPS(conn(), boleto()), db::DbError);
        EXPECT_FALSE(conn()->inTransaction());
        DatosBoletoWPS d = boleto();
        d.numero = ProximaClaveBoletoWPS(conn());
        BoletoGuardado b;
        const ResultadoEscritura r = GuardarBoletoWPSVerificado(conn(), d, b);
        EXPECT_EQ(static_cast<int>(r.desenlace), static_cast<int>(Desenlace::NoHecho));
        EXPECT_TRUE(r.error.contains(QStringLiteral("falla forzada"))) << r.error.toStdString();
        EXPECT_EQ(filas(), antes);
        EXPECT_EQ(conn()->query(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE nu_boleto = 0"))->field(0).toLongLong(), 0);
        conn()->execute(QStringLiteral("DROP TRIGGER tr_falla"));
    }
}

// A key that already has a ticket (a sequence set back, a key taken twice):
// the insert stores no row, so there is no sale, and the stored ticket
// keeps its code, amounts and seals. An insert that skipped the row (IGNORE)
// or replaced it would report a sale whose code is another ticket's.
TEST_F(BoletosDb, AKeyAlreadyStoredIsNoSaleAndTheStoredTicketStaysAsItWas)
{
    const BoletoGuardado guardado = GuardarBoletoWPS(conn(), boleto(5, 10, 0, 5));
    auto comoEsta = [&] {
        return conn()
            ->query(QStringLiteral("SELECT CONCAT_WS('|', nu_boleto, caballo, win, place, showj, HEX(llave), "
                                   "HEX(llave2), HEX(llave5)) FROM ma_principal WHERE numero = ?"),
                    {guardado.numero})
            ->field(0)
            .toString();
    };
    const QString antes = comoEsta();
    const qlonglong cuantas = filas();

    DatosBoletoWPS otro = boleto(7, 20, 3, 0);
    otro.numero = guardado.numero;
    BoletoGuardado b;
    const ResultadoEscritura r = GuardarBoletoWPSVerificado(conn(), otro, b);
    EXPECT_EQ(static_cast<int>(r.desenlace), static_cast<int>(Desenlace::NoHecho)) << "no sale";
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_THROW(GuardarBoletoWPS(conn(), otro), db::DbError);

    EXPECT_EQ(filas(), cuantas);
    auto rs = fila(guardado.numero);
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(comoEsta(), antes);
    EXPECT_TRUE(VerificarSellos(LeerFilaSellada(*rs, TablaSellada::Principal), 12, M(1)).ok());
}

TEST_F(BoletosDb, AnOuterTransactionDecidesForTheTicket)
{
    const qlonglong antes = filas();
    {
        db::Transaction externa(conn());
        GuardarBoletoWPS(conn(), boleto());
        EXPECT_TRUE(conn()->inTransaction());
        EXPECT_EQ(filas(), antes + 1);
    }
    EXPECT_EQ(filas(), antes);
}

TEST_F(BoletosDb, AmountsFinerThanACentAreStoredAndSealedAsCents)
{
    const BoletoGuardado b = GuardarBoletoWPS(conn(), boleto(5, 2.555, 0.1, 0.2));
    EXPECT_EQ(b.total, M(2.86));
    auto rs = fila(b.numero);
    EXPECT_EQ(rs->field(QStringLiteral("win")).toString(), QStringLiteral("2.56"));
    EXPECT_EQ(SellarBoleto(b.codigo.texto, 5, M(2.86), 3, 12).llave2, b.sellos.llave2);
    EXPECT_TRUE(VerificarSellos(LeerFilaSellada(*rs, TablaSellada::Principal), 12, M(1)).ok());

    // Amounts with a third decimal and more (Val's reading): each rounds
    // once to cents; the amount key is the text of the stored cents, the
    // same the cashing check makes from the columns.
    DatosBoletoWPS d = boleto();
    d.win = *Monto::DeVal(QStringLiteral("1.005"));    // 1,01
    d.place = *Monto::DeVal(QStringLiteral("2.5549"));  // 2,55, not 2,555 rounded again
    d.show = *Monto::DeVal(QStringLiteral("0.0049"));   // 0
    const BoletoGuardado t = GuardarBoletoWPS(conn(), d);
    EXPECT_EQ(t.total.textoSQL(), QStringLiteral("3.56"));
    auto guardada = fila(t.numero);
    EXPECT_EQ(guardada->field(QStringLiteral("win")).toString(), QStringLiteral("1.01"));
    EXPECT_EQ(guardada->field(QStringLiteral("place")).toString(), QStringLiteral("2.55"));
    EXPECT_EQ(guardada->field(QStringLiteral("showj")).toString(), QStringLiteral("0.00"));
    const Monto almacenado = Monto::DeCampo(guardada->field(QStringLiteral("win"))) +
                             Monto::DeCampo(guardada->field(QStringLiteral("place"))) +
                             Monto::DeCampo(guardada->field(QStringLiteral("showj")));
    EXPECT_EQ(ClavesVenta(t.codigo.texto, 5, almacenado, 3, 12).llave2, QStringLiteral("3,5612") + t.codigo.texto);
    EXPECT_EQ(SellarBoleto(t.codigo.texto, 5, almacenado, 3, 12).llave2, t.sellos.llave2);
    EXPECT_TRUE(VerificarSellos(LeerFilaSellada(*guardada, TablaSellada::Principal), 12, M(1)).ok());
}

TEST_F(BoletosDb, StatusFiveIsRefusedInTheTicketTable)
{
    const BoletoGuardado b = GuardarBoletoWPS(conn(), boleto());
    EXPECT_THROW(conn()->execute(QStringLiteral("UPDATE ma_principal SET estatus = 5 WHERE numero = ?"), {b.numero}),
                 db::DbError);
    EXPECT_EQ(fila(b.numero)->field(QStringLiteral("estatus")).toInt(), 0);
}

TEST_F(BoletosDb, SealCheckOnTheStoredRow)
{
    struct Case {
        const char* que;
        const char* cambio;  // an UPDATE of the row (?: its key), or empty
        qlonglong centro;
        double funtdolar;
        SelloFallido fallido;
        QString mensaje;
    } cases[] = {
        {"untouched", "", 12, 1, SelloFallido::Ninguno, QString()},
        {"another centre", "", 13, 1, SelloFallido::Llave1, MensajeSelloLlave1},
        {"horse changed", "UPDATE ma_principal SET caballo = 6 WHERE numero = ?", 12, 1, SelloFallido::Llave1, MensajeSelloLlave1},
        {"code changed", "UPDATE ma_principal SET nu_boleto = nu_boleto + 1 WHERE numero = ?", 12, 1, SelloFallido::Llave1, MensajeSelloLlave1},
        {"race changed", "UPDATE ma_principal SET carrera = 4 WHERE numero = ?", 12, 1, SelloFallido::Llave5, MensajeSelloLlave5},
        {"amount changed", "UPDATE ma_principal SET win = 100 WHERE numero = ?", 12, 1, SelloFallido::Llave2, MensajeSelloLlave2},
        {"amount changed, funtdolar 0", "UPDATE ma_principal SET showj = 50 WHERE numero = ?", 12, 0, SelloFallido::Ninguno, QString()},
        {"winner without race seal", "UPDATE ma_principal SET estatus = 1, cobrado = 30 WHERE numero = ?", 12, 1,
         SelloFallido::Llave6, MensajeSelloLlave6},
    };
    for (const auto& c : cases) {
        const BoletoGuardado b = GuardarBoletoWPS(conn(), boleto());
        if (*c.cambio) {
            ASSERT_EQ(conn()->execute(QString::fromLatin1(c.cambio), {b.numero}), 1) << c.que;
        }
        auto rs = fila(b.numero);
        ASSERT_EQ(rs->recordCount(), 1) << c.que;
        const ResultadoSellos r = VerificarSellos(LeerFilaSellada(*rs, TablaSellada::Principal), c.centro, M(c.funtdolar));
        EXPECT_EQ(static_cast<int>(r.fallido), static_cast<int>(c.fallido)) << c.que;
        EXPECT_EQ(r.mensaje, c.mensaje) << c.que;
    }

    // A winner whose result seals the results entry wrote passes.
    const BoletoGuardado b = GuardarBoletoWPS(conn(), boleto());
    ASSERT_EQ(conn()->execute(QStringLiteral("UPDATE ma_principal SET estatus = 1, cobrado = 30, llave3 = %1, llave6 = %1 "
                                             "WHERE nu_boleto = ? AND estatus = 0")
                                  .arg(SelloSQL),
                              {ParamSello(SelloDividendo(QStringLiteral("4,2"))), ParamSello(SelloCarreraFecha(3, QDate(2024, 3, 5))),
                               b.codigo.numero}),
              1);
    EXPECT_TRUE(VerificarSellos(LeerFilaSellada(*fila(b.numero), TablaSellada::Principal), 12, M(1)).ok());
}

// Keys near the size limit of the code, in a database of their own.
class BoletosClaveGrande : public ::testing::Test {
protected:
    void SetUp() override { tdb = std::make_unique<TestDatabase>(QStringLiteral("sales_clave")); }
    std::unique_ptr<TestDatabase> tdb;
    FixedCipher cifrado{testing_support::kTestCipherKey, kDesplazamiento};
};

TEST_F(BoletosClaveGrande, TenDigitKeyMakesAFifteenDigitCodeAndTheNextKeyIsRefusedWhole)
{
    const db::ConnectionPtr& conn = tdb->conn();
    conn->execute(QStringLiteral("ALTER SEQUENCE seq_ma_principal RESTART WITH 9999999999"));
    const BoletoGuardado b = GuardarBoletoWPS(conn, boleto());
    EXPECT_EQ(b.numero, 9999999999LL);
    EXPECT_EQ(b.codigo.texto, QStringLiteral("103059999999999"));
    auto rs = conn->query(QStringLiteral("SELECT * FROM ma_principal WHERE nu_boleto = ?"), {b.codigo.numero});
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->field(QStringLiteral("nu_boleto")).toString(), QStringLiteral("103059999999999"));
    EXPECT_TRUE(VerificarSellos(LeerFilaSellada(*rs, TablaSellada::Principal), 12, M(1)).ok());

    // The next key has 11 digits: no code can be formed, nothing stays.
    EXPECT_THROW(GuardarBoletoWPS(conn, boleto()), std::invalid_argument);
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(conn->query(QStringLiteral("SELECT COUNT(*) FROM ma_principal"))->field(0).toLongLong(), 1);
}

}  // namespace

namespace {

// After a lost reply the ticket is looked up on a new connection while the
// old one's insert may still be committing: the look-up waits for its
// outcome instead of reading the row as absent.
TEST_F(BoletosDb, TheLookUpAfterALostReplyWaitsForAnInsertStillUnderWay)
{
    const db::ConnectionPtr otra = db::Connection::create();
    otra->open(tdb->connectionString());
    for (const bool confirma : {true, false}) {
        SCOPED_TRACE(confirma ? "the insert commits" : "the insert rolls back");
        DatosBoletoWPS d = boleto();
        d.numero = ProximaClaveBoletoWPS(conn());
        const BoletoGuardado b = PrepararBoletoWPS(d);
        db::Transaction tx(conn());
        InsertarBoletoWPSSiSeVende(conn(), d, b);
        bool guardado = !confirma;
        std::atomic<bool> listo{false};
        std::thread t([&] {
            guardado = BoletoWPSGuardado(otra, d, b);
            listo = true;
        });
        testing_support::EsperarBloqueados(conn(), 1);
        EXPECT_FALSE(listo) << "the look-up waits for the insert's outcome";
        if (confirma)
            tx.commit();
        else
            conn()->rollback();
        t.join();
        EXPECT_EQ(guardado, confirma);
    }
}

}  // namespace

namespace {

// An insert slower than the statement's share of a short connection limit
// (a trigger that sleeps): its reply never comes in time, the look-up
// waits for the lost session to end, and what the sale says holds: said
// not stored, no row appears afterwards; said stored, the row is there.
TEST_F(BoletosDb, AnInsertSlowerThanTheLimitIsToldAsItEnds)
{
    constexpr int kLimite = 8;  // seconds: a statement waits 6 of them, the look-up has the rest
    const db::ConnectionPtr lenta = db::Connection::create();
    lenta->open(tdb->connectionString(), 5, kLimite);
    const int espera = db::statementTimeoutSeconds(kLimite) * 1000 + 700;
    // Made by the workstation's account: a trigger runs as the account that
    // made it, and the workstation sees only its own sessions while it
    // waits for the lost one to end. The program never makes one: the test
    // gives the account that right here.
    testing_support::grantToWorkstation(*conn(), QStringLiteral("TRIGGER"), QStringLiteral("ma_principal"));
    lenta->execute(QStringLiteral("CREATE TRIGGER tr_falla BEFORE INSERT ON ma_principal FOR EACH ROW "
                                  "SET @espera = SLEEP(%1)")
                       .arg(espera / 1000.0));
    DatosBoletoWPS d = boleto();
    d.numero = ProximaClaveBoletoWPS(conn());
    BoletoGuardado b;
    QElapsedTimer reloj;
    reloj.start();
    const ResultadoEscritura r = GuardarBoletoWPSVerificado(lenta, d, b);
    const qint64 tardo = reloj.elapsed();
    ASSERT_GE(tardo, db::statementTimeoutSeconds(kLimite) * 1000) << "the reply was never late";
    EXPECT_LE(tardo, kLimite * 1000 + 1000) << "the sale kept the clerk past its limit";
    // Whatever the sale said, once the lost session has ended.
    ASSERT_NE(lenta->previousServerId(), 0);
    ASSERT_TRUE(conn()->waitForSessionEnd(lenta->previousServerId(), 20000)) << "the lost session never ended";
    const qlonglong guardadas = count(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE numero = ?"), {b.numero});
    switch (r.desenlace) {
    case Desenlace::Hecho:
        EXPECT_EQ(guardadas, 1) << "said stored, yet there is no row";
        break;
    case Desenlace::NoHecho:
        EXPECT_EQ(guardadas, 0) << "said not stored, yet the row appeared: the clerk sells it again";
        break;
    case Desenlace::Desconocido:
        // Allowed: a loaded machine may leave the look-up no time. The
        // clerk is then told to look the ticket up before selling again.
        std::printf("[ note ] the slow insert was told as not known after %lld ms\n", static_cast<long long>(tardo));
        break;
    }
}

}  // namespace

namespace {

// After a server's crash the sequence can hand out again the key (and so
// the code) of a sale that was never stored, and another sale is stored
// under it. The look-up after the lost reply takes a row for the lost sale
// only when it holds all the lost sale sold: a row under the same key that
// differs in one thing is another sale. The commonest is the same clerk
// selling the same play again a second later (only the time differs: the
// seals do not hold it).
TEST_F(BoletosDb, TheLookUpTakesNoOtherSaleUnderTheSameKeyForTheLostOne)
{
    DatosBoletoWPS d = boleto(5, 10, 3, 5);
    d.numero = ProximaClaveBoletoWPS(conn());
    const BoletoGuardado b = PrepararBoletoWPS(d);
    const struct {
        const char* que;
        const char* cambio;  // the SET of an UPDATE of the row, empty: the lost sale itself
    } casos[] = {
        {"the lost sale itself", ""},
        {"the same sale a second later", "hora = ADDTIME(hora, '00:00:01')"},
        {"the same sale a second before", "hora = SUBTIME(hora, '00:00:01')"},
        {"another clerk", "id_usuario = id_usuario + 1"},
        {"another centre", "id_ch = id_ch + 1"},
        {"another race", "carrera = carrera + 1"},
        {"another horse", "caballo = caballo + 1"},
        {"a cent more on win", "win = win + 0.01"},
        {"a cent more on place", "place = place + 0.01"},
        {"a cent less on show", "showj = showj - 0.01"},
        {"another day", "fecha = fecha + INTERVAL 1 DAY"},
        {"another racetrack", "id_hipodromo = id_hipodromo + 1"},
        {"another code", "nu_boleto = nu_boleto + 1"},
        {"another horse seal", "llave = UNHEX('00')"},
        {"another amount seal", "llave2 = UNHEX('00')"},
        {"another race seal", "llave5 = UNHEX('00')"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        exec(QStringLiteral("DELETE FROM ma_principal WHERE numero = ?"), {b.numero});
        InsertarBoletoWPS(conn(), d, b);
        if (*c.cambio) {
            ASSERT_EQ(exec(QStringLiteral("UPDATE ma_principal SET %1 WHERE numero = ?").arg(QLatin1String(c.cambio)),
                           {b.numero}),
                      1);
        }
        EXPECT_EQ(BoletoWPSGuardado(conn(), d, b), !*c.cambio)
            << (*c.cambio ? "another sale under the key was taken for the lost one" : "the lost sale was not found");
    }
    exec(QStringLiteral("DELETE FROM ma_principal WHERE numero = ?"), {b.numero});
    EXPECT_FALSE(BoletoWPSGuardado(conn(), d, b)) << "no row under the key";
}

}  // namespace
