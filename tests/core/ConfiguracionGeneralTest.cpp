// The configuration row without a window, against the real server: read
// exactly into the run's slot and from it, refused when there is none, and
// written whole (or not at all, and told truly, at every cut of the
// network) without touching the columns the window does not show.
#include "core/ConfiguracionGeneral.h"
#include "core/ModuloDatos.h"
#include "support/Cortes.h"
#include "support/FaultProxy.h"
#include "support/FixtureBase.h"

#include <gtest/gtest.h>

namespace {

using testing_support::FaultProxy;

// Keeps one database for the whole suite and reloads the demo rows before each test. Tests may
// therefore delete or overwrite the configuration row freely without disturbing the next one.
class ConfiguracionGeneralTest : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("core_configuracion", true); }
    void SetUp() override
    {
        tdb->reloadDemoRows();
        tdb->useAsCentral();
    }

    // Every column of the stored row as one text.
    static QString Fila()
    {
        // Taking the column names from the server brings a column added later into the comparison
        // without a change here. Ordering by position keeps the text the same from call to call.
        const auto cols = rows(QStringLiteral("select column_name from information_schema.columns "
                                              "where table_schema = database() and table_name = 'configuracion_datos' "
                                              "order by ordinal_position"));
        QStringList c;
        // hex() keeps character set conversion out of the comparison. NULL becomes '~', which is
        // no hex digit; left as NULL, concat_ws would skip it and a NULL column would look as if
        // it weren't there.
        for (cols->moveFirst(); !cols->eof(); cols->moveNext())
            c << QStringLiteral("ifnull(hex(`%1`), '~')").arg(cols->field(0).toString());
        return scalar(QStringLiteral("select group_concat(concat_ws('/', %1)) from configuracion_datos")
                          .arg(c.join(QStringLiteral(", "))))
            .toString();
    }

    // Values unlike the demo's in every column the window writes: amounts
    // with cents and at the column's top, texts with accents.
    static ConfiguracionGeneral Nuevos()
    {
        ConfiguracionGeneral c;
        c.fecha = QDate(2031, 5, 20);
        c.dias = 45;
        // In hundredths: 9,999,999,999.99, large enough to show a value that lost cents or was cut
        // on the way.
        c.valor_ganador = Monto::Centimos(999'999'999'999LL);
        c.cab_max = 20;
        c.nu_administrador = QStringLiteral("0212-ÑAÑÚ");
        // A null QString compares equal to an empty one, so the comparison after reading back
        // doesn't depend on which of the two comes back.
        c.nu_tecnico = QString();
        c.exacta_cantcab = 7;
        c.trifecta_cantcab = 0;
        c.super_cantcab = 123456789;
        c.factor = Monto::Centimos(105);
        // A negative amount, -2.50, and below it the smallest step, 0.01, and zero: a save that
        // dropped the sign or treated zero as "not given" would be caught.
        c.factor2 = Monto::Centimos(-250);
        c.factorpk1 = Monto::Centimos(1);
        c.factorpk2 = Monto::Centimos(0);
        // Not the window's: never written.
        c.empresa = QStringLiteral("OTRA");
        c.version = 99999;
        c.mora = true;
        return c;
    }
};

TEST_F(ConfiguracionGeneralTest, TheRowIsReadExactlyIntoTheRunsSlotAndFromIt)
{
    // Sets just some columns; the values checked below that aren't named here, such as dias 3 or
    // cab_max 16, come from the demo rows.
    exec(QStringLiteral("update configuracion_datos set valor_ganador = 1234567890.05, factor2 = 0.10, "
                        "nu_tecnico = 'Técnico Ñ', mora = 1, mensaje = 'Pague ya', version = 10026, "
                        "ver_derechosa = 0, fecha = '2031-05-20'"));
    // Empties the slot so that what is checked afterwards must come from this opening and not from
    // an earlier one.
    rs_configuracion.reset();
    const ConfiguracionGeneral c = AbrirConfiguracionGeneral();
    EXPECT_EQ(c.fecha, QDate(2031, 5, 20));
    EXPECT_EQ(c.dias, 3);
    // 1234567890.05 becomes 123456789005 hundredths, so the 5 cents must survive next to ten whole
    // digits.
    EXPECT_EQ(c.valor_ganador, Monto::Centimos(123456789005LL));
    EXPECT_EQ(c.valor_ganador.textoNumero(), QStringLiteral("1234567890,05"));
    EXPECT_EQ(c.cab_max, 16);
    EXPECT_EQ(c.nu_administrador, QStringLiteral("0212-5550101"));
    EXPECT_EQ(c.nu_tecnico, QStringLiteral("Técnico Ñ"));
    EXPECT_EQ(c.exacta_cantcab, 4);
    EXPECT_EQ(c.trifecta_cantcab, 5);
    EXPECT_EQ(c.super_cantcab, 6);
    EXPECT_EQ(c.factor, Monto::Centimos(200));
    EXPECT_EQ(c.factor2, Monto::Centimos(10));
    EXPECT_EQ(c.factorpk1, Monto::Centimos(200));
    EXPECT_EQ(c.factorpk2, Monto::Centimos(100));
    EXPECT_EQ(c.empresa, QStringLiteral("HÍPICA DEL SUR C.A."));
    EXPECT_EQ(c.version, 10026);
    EXPECT_EQ(c.web, QStringLiteral("https://descargas.example.com/morvik"));
    EXPECT_TRUE(c.mora);
    EXPECT_EQ(c.mensaje, QStringLiteral("Pague ya"));
    EXPECT_FALSE(c.ver_derechosa);

    // The other windows read the row the opening left in the slot: the
    // same values, without a statement.
    ASSERT_TRUE(rs_configuracion && rs_configuracion->isOpen());
    // The stored row is changed behind the open slot. Reading from the slot must still give dias 3
    // and mora true, while opening again gives 9.
    exec(QStringLiteral("update configuracion_datos set dias = 9, mora = 0"));
    // Counted after the update, whose own statement would otherwise be included.
    const qlonglong enviados = db::statementCount();
    const ConfiguracionGeneral abierta = ConfiguracionAbierta();
    EXPECT_EQ(db::statementCount(), enviados);
    EXPECT_EQ(abierta.dias, 3) << "the row as it was opened";
    EXPECT_TRUE(abierta.mora);
    EXPECT_EQ(abierta.valor_ganador, c.valor_ganador);
    EXPECT_EQ(AbrirConfiguracionGeneral().dias, 9) << "opened again";
}

TEST_F(ConfiguracionGeneralTest, WithoutARowNothingIsRead)
{
    // The two states are different: here the slot holds no recordset, and below it holds one that
    // was not opened. Both must throw instead of returning a default configuration.
    rs_configuracion.reset();
    EXPECT_THROW(ConfiguracionAbierta(), db::DbError) << "never opened";
    rs_configuracion = std::make_shared<db::Recordset>();
    EXPECT_THROW(ConfiguracionAbierta(), db::DbError) << "a failed opening";

    exec(QStringLiteral("delete from configuracion_datos"));
    EXPECT_THROW(AbrirConfiguracionGeneral(), db::DbError) << "no row stored";
    // An opening that found no row must not leave the slot looking usable to the other windows.
    EXPECT_THROW(ConfiguracionAbierta(), db::DbError);
}

TEST_F(ConfiguracionGeneralTest, ASaveIsToldDoneOnlyWhenARowHoldsIt)
{
    // The same values twice change no row the second time: still saved.
    ASSERT_EQ(GuardarConfiguracionGeneral(conexion_central, Nuevos()).desenlace, Desenlace::Hecho);
    // MySQL by default counts changed rows, not matched ones, so a repeated save can report zero
    // although the row holds the values. The same zero comes from an empty table, and the two must
    // be told apart: Hecho here, NoHecho further down.
    EXPECT_EQ(GuardarConfiguracionGeneral(conexion_central, Nuevos()).desenlace, Desenlace::Hecho)
        << "the values already stored";

    exec(QStringLiteral("delete from configuracion_datos"));
    const ResultadoEscritura r = GuardarConfiguracionGeneral(conexion_central, Nuevos());
    EXPECT_EQ(r.desenlace, Desenlace::NoHecho) << "no row to hold the values";
    EXPECT_EQ(r.error, SinFilaConfiguracion);
    // The save updates an existing row and must not create one when the table is empty.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from configuracion_datos")).toLongLong(), 0);
}

TEST_F(ConfiguracionGeneralTest, TheWindowsValuesAreWrittenExactlyAndNothingElse)
{
    // Read before the save, since it provides the expected values for the columns that must stay
    // untouched.
    const ConfiguracionGeneral antes = AbrirConfiguracionGeneral();
    const ResultadoEscritura r = GuardarConfiguracionGeneral(conexion_central, Nuevos());
    ASSERT_EQ(r.desenlace, Desenlace::Hecho) << r.error.toStdString();
    const ConfiguracionGeneral c = AbrirConfiguracionGeneral();
    const ConfiguracionGeneral n = Nuevos();
    EXPECT_EQ(c.fecha, n.fecha);
    EXPECT_EQ(c.dias, n.dias);
    EXPECT_EQ(c.valor_ganador, n.valor_ganador);
    EXPECT_EQ(c.cab_max, n.cab_max);
    EXPECT_EQ(c.nu_administrador, n.nu_administrador);
    EXPECT_EQ(c.nu_tecnico, n.nu_tecnico);
    EXPECT_EQ(c.exacta_cantcab, n.exacta_cantcab);
    EXPECT_EQ(c.trifecta_cantcab, n.trifecta_cantcab);
    EXPECT_EQ(c.super_cantcab, n.super_cantcab);
    EXPECT_EQ(c.factor, n.factor);
    EXPECT_EQ(c.factor2, n.factor2);
    EXPECT_EQ(c.factorpk1, n.factorpk1);
    EXPECT_EQ(c.factorpk2, n.factorpk2);
    // Nuevos gives these three fields other values ("OTRA", 99999, true), so a save that wrote
    // them would differ from antes.
    EXPECT_EQ(c.empresa, antes.empresa);
    EXPECT_EQ(c.version, antes.version);
    EXPECT_EQ(c.mora, antes.mora);
    // Compares the stored bytes, because a wrong connection character set could garble the text on
    // writing and restore it on reading. toHex gives lower case and the server upper case, hence
    // toUpper.
    EXPECT_EQ(scalar(QStringLiteral("select hex(nu_administrador) from configuracion_datos")).toString(),
              QString::fromLatin1(QStringLiteral("0212-ÑAÑÚ").toUtf8().toHex().toUpper()));
}

TEST_F(ConfiguracionGeneralTest, TheWriteIsWholeOrAbsentAndToldTrulyAtEveryCut)
{
    // Placed between the client and the server so that the connection can be cut at packet
    // boundaries of the MySQL protocol.
    FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                     FaultProxy::Unit::MySqlPacket);
    // Just the save under test goes through the proxy. The table copy uses conn(), apart from it,
    // so a cut doesn't prevent restoring the row.
    const db::ConnectionPtr c = db::Connection::create();
    c->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    testing_support::CopiaTablas copia(conn(), {QStringLiteral("configuracion_datos")});
    const ConfiguracionGeneral nuevos = Nuevos();
    const auto accion = [&] { return GuardarConfiguracionGeneral(c, nuevos).desenlace; };
    // Read before the first save, like the copy above, so both stand for the untouched row.
    const QString antes = Fila();
    const auto volver = testing_support::RestaurarPreparando([&] { copia.restaurar(); }, accion);
    // For each cut the stored row, as Fila gives it, is set against antes and the outcome the save
    // reported. The full-column text matters here: a row written in part would match neither the
    // old state nor the new one.
    testing_support::CortarEnCadaPaqueteDiciendo(proxy, volver, accion, Fila, antes);
}

}  // namespace
