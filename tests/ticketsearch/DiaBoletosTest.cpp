// The shared ticket day: what it writes is what it says it wrote (keys,
// amounts, statuses, marks), so the suites built on it compare with
// figures that stand in the database.
#include "support/DiaBoletos.h"
#include "support/FixtureBase.h"

namespace {

using namespace testing_support;

// Inserts the shared day and reads it back, comparing each ticket object with its row by key, then
// the detail rows, the cancelled tickets and the hand-made totals. It uses the database alone,
// with no window or search, so a wrong figure in the day shows here apart from the search. A
// second day is inserted at the end to show that the data can be laid down twice over the same
// centres.
class DiaBoletosTest : public DatabaseFixture {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("diaboletos", true); }
};

TEST_F(DiaBoletosTest, RowsMatchTheDeclaredTickets)
{
    const CentrosBoletos centros = CentrosBoletos::Insertar(conn(), QStringLiteral("DB"));
    const DiaBoletos dia = DiaBoletos::Insertar(conn(), centros);
    EXPECT_EQ(dia.fecha, scalar(QStringLiteral("SELECT fecha FROM configuracion")).toDate());
    for (const BoletoDia& b : dia.boletos) {
        SCOPED_TRACE(b.etiqueta.toStdString());
        // Win/place/show tickets are keyed by numero and hold three stakes; exotic ones are keyed
        // by id_exotica and hold one amount. Both queries name the stake venta, so the checks
        // below serve either kind, while id_juego is selected for exotic tickets alone and read
        // under !wps.
        const bool wps = b.id_juego == juego_dia::WPS;
        const db::RecordsetPtr rs =
            wps ? rows(QStringLiteral("SELECT win + place + showj AS venta, cobrado, estatus, id_ch, id_usuario, fecha, "
                                      "nu_boleto FROM ma_principal WHERE numero = ?"),
                       {b.clave})
                : rows(QStringLiteral("SELECT monto AS venta, cobrado, estatus, id_ch, id_usuario, fecha, nu_boleto, "
                                      "id_juego FROM ma_exoticas WHERE id_exotica = ?"),
                       {b.clave});
        ASSERT_FALSE(rs->eof());
        EXPECT_EQ(Monto::DeCampo(rs->field(QStringLiteral("venta"))), b.venta);
        EXPECT_EQ(Monto::DeCampo(rs->field(QStringLiteral("cobrado"))), b.cobrado);
        EXPECT_EQ(rs->field(QStringLiteral("estatus")).toInt(), b.estatus);
        EXPECT_EQ(rs->field(QStringLiteral("id_ch")).toInt(), b.id_ch);
        EXPECT_EQ(rs->field(QStringLiteral("id_usuario")).toInt(), b.id_usuario);
        EXPECT_EQ(rs->field(QStringLiteral("fecha")).toDate(), b.fecha);
        EXPECT_EQ(rs->field(QStringLiteral("nu_boleto")).toLongLong(), b.nu_boleto);
        if (!wps) {
            EXPECT_EQ(rs->field(QStringLiteral("id_juego")).toInt(), b.id_juego);
            // A table name cannot be bound as a parameter, so it is picked from fixed literals and
            // put into the text. Any exotic game other than exacta and superfecta is looked for in
            // ma_pks3.
            const char* tabla = b.id_juego == juego_dia::Exacta       ? "ma_exactas_det"
                                : b.id_juego == juego_dia::Superfecta ? "ma_sf_det"
                                                                       : "ma_pks3";
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE nu_boleto = ?").arg(QString::fromLatin1(tabla)),
                            {b.nu_boleto}),
                      qlonglong(b.combinaciones.size()));
            int marcas = 0;
            for (int v : b.ver)
                marcas += v;
            // SUM over no rows is NULL, hence the COALESCE to 0. The marks are compared as a sum,
            // not combination by combination.
            EXPECT_EQ(count(QStringLiteral("SELECT COALESCE(SUM(ver), 0) FROM %1 WHERE nu_boleto = ?")
                                .arg(QString::fromLatin1(tabla)),
                            {b.nu_boleto}),
                      marcas);
        }
    }
    // The cancelled ones stand only in the logs.
    for (const AnuladoDia& a : dia.anulados) {
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE nu_boleto = ?"), {a.nu_boleto}) +
                      count(QStringLiteral("SELECT COUNT(*) FROM ma_exoticas WHERE nu_boleto = ?"), {a.nu_boleto}),
                  0);
        EXPECT_EQ(count(a.exotico ? QStringLiteral("SELECT COUNT(*) FROM bitacora_exoticas WHERE nu_boleto = ? AND estatus = 5")
                                  : QStringLiteral("SELECT COUNT(*) FROM bitacora WHERE nu_boleto = ? AND estatus = 5"),
                        {a.nu_boleto}),
                  1);
    }
    // The day's totals by hand: stakes 10+10+4+20+2.50+1 + 4+6+2 + 12+24+1 + 8+3+2+4.
    const TotalesDia t = dia.totales([&](const BoletoDia& b) { return b.fecha == dia.fecha; });
    EXPECT_EQ(t.boletos, 16);
    EXPECT_EQ(t.venta, Monto::Centimos(11350));
    EXPECT_EQ(t.pagado, Monto::Centimos(720 + 2000 + 1200 + 2400 + 1000));
    EXPECT_EQ(t.porPagar, Monto::Centimos(1850 + 250 + 3000 + 1200 + 4500));
    // A second day over the same centres takes new keys.
    const DiaBoletos otro = DiaBoletos::Insertar(conn(), centros, dia.fecha.addDays(-7));
    EXPECT_NE(otro[QStringLiteral("W1")].clave, dia[QStringLiteral("W1")].clave);
    // Six are W1 to W6; the new day's own V1 falls one day earlier and is not counted.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE fecha = ?"), {otro.fecha}), 6);
}

}  // namespace
