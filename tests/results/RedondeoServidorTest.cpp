// The one rounding rule on both sides: what the server computes for a
// prize, a refund or a share (a product stored into a cents column, a
// stake times a dividend rounded to cents, a share of a dividend cut by
// CentimosSQL) equals what the money type computes for the same values,
// and both equal the amount expected: halves of both signs, thirds and
// sevenths, large stakes times dividends of four decimals.
#include "core/Monto.h"
#include "results/Dividendo.h"
#include "support/FixtureBase.h"

#include <gtest/gtest.h>

#include <string>


namespace {

Monto M(const char* t) { return *Monto::DeTexto(QString::fromLatin1(t)); }
Dividendo D(const char* t) { return Dividendo::DeCampo(db::Field(QByteArray(t), false, false, QString())); }

class RedondeoServidorTest : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenSuiteDatabase("results_redondeo", false);
        exec(QStringLiteral("CREATE TABLE redondeos (id INT NOT NULL PRIMARY KEY, cobrado DECIMAL(14,2) NOT NULL)"));
    }
    void SetUp() override { exec(QStringLiteral("DELETE FROM redondeos")); }
};

// An amount times a factor of two decimals (a unit value, a refund rate)
// stored into a cents column, as a refund's cobrado is written.
TEST_F(RedondeoServidorTest, AProductStoredIntoACentsColumnRoundsAsTheMoneyType)
{
    const struct {
        const char* monto;
        const char* factor;
        const char* esperado;
    } casos[] = {
        {"0.10", "0.05", "0.01"},        {"-0.10", "0.05", "-0.01"},     {"0.01", "0.50", "0.01"},
        {"-0.01", "0.50", "-0.01"},      {"10.05", "1.50", "15.08"},     {"3.33", "1.50", "5.00"},
        {"-3.33", "1.50", "-5.00"},      {"2.01", "1.25", "2.51"},       {"0.03", "0.15", "0.00"},
        {"0.07", "0.15", "0.01"},        {"-0.07", "0.15", "-0.01"},     {"3.33", "0.33", "1.10"},
        {"7.77", "0.77", "5.98"},        {"12345678.91", "7.77", "95925925.13"},
        {"99999999999.99", "9.99", "998999999999.90"},
    };
    int id = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.monto) + " x " + c.factor);
        exec(QStringLiteral("INSERT INTO redondeos (id, cobrado) VALUES (?, %1 * %1)").arg(MontoSQL),
             {++id, QString::fromLatin1(c.monto), QString::fromLatin1(c.factor)});
        const Monto servidor =
            Monto::DeCampo(rows(QStringLiteral("SELECT cobrado FROM redondeos WHERE id = ?"), {id})->field(0));
        const Monto programa = M(c.monto).por(M(c.factor));
        EXPECT_EQ(servidor.textoSQL(), programa.textoSQL());
        EXPECT_EQ(programa.textoSQL(), QString::fromLatin1(c.esperado));
    }
}

// A stake times a dividend of four decimals, rounded to cents on the
// server as each part of a win, place or show prize is.
TEST_F(RedondeoServidorTest, AStakeTimesADividendRoundsAsTheMoneyType)
{
    const struct {
        const char* apuesta;
        const char* dividendo;
        const char* esperado;
    } casos[] = {
        {"3", "2.2250", "6.68"},          {"1", "1.6650", "1.67"},          {"1", "0.0050", "0.01"},
        {"-1", "0.0050", "-0.01"},        {"0.01", "0.5000", "0.01"},       {"-0.01", "0.5000", "-0.01"},
        {"3", "0.7777", "2.33"},          {"3", "1.3335", "4.00"},          {"7", "0.3333", "2.33"},
        {"7", "0.7143", "5.00"},          {"0.03", "0.5000", "0.02"},       {"-0.03", "0.5000", "-0.02"},
        {"123456789.12", "7.7777", "960209868.74"},
        {"99999999.99", "4999.9995", "499999949950.00"},
        {"99999999.99", "1.5000", "149999999.99"},  {"-99999999.99", "1.5000", "-149999999.99"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.apuesta) + " x " + c.dividendo);
        const Monto servidor = Monto::DeCampo(
            rows(QStringLiteral("SELECT ROUND(%1 * %2, 2)").arg(MontoSQL, DividendoSQL),
                 {QString::fromLatin1(c.apuesta), QString::fromLatin1(c.dividendo)})
                ->field(0));
        const Monto programa = D(c.dividendo).premio(M(c.apuesta));
        EXPECT_EQ(servidor.textoSQL(), programa.textoSQL());
        EXPECT_EQ(programa.textoSQL(), QString::fromLatin1(c.esperado));
    }
}

// A share: winning rows x stake x dividend over the ticket's rows, and a
// refund: scratched rows x stake over the rows, cut to cents by
// CentimosSQL on the server and by the money type's fraction here.
TEST_F(RedondeoServidorTest, AShareCutByTheServerRoundsAsTheMoneyType)
{
    const struct {
        int filas;  // rows that win or were scratched
        const char* monto;
        const char* dividendo;
        int aptas;
        const char* esperado;
    } casos[] = {
        {1, "10", "1", 3, "3.33"},      {2, "10", "1", 3, "6.67"},      {1, "10", "1", 7, "1.43"},
        {3, "10", "1", 7, "4.29"},      {1, "0.07", "0.5", 7, "0.01"},  {1, "0.21", "0.5", 7, "0.02"},
        {1, "0.01", "0.5", 1, "0.01"},  {1, "0.03", "0.5", 3, "0.01"},  {1, "0.09", "0.5", 3, "0.02"},
        {3, "100", "3.3333", 7, "142.86"}, {5, "2", "12.3455", 7, "17.64"},
        {9, "99999999.99", "4999.9995", 7, "642857078507.14"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 x %2 x %3 / %4")
                         .arg(c.filas)
                         .arg(QLatin1String(c.monto), QLatin1String(c.dividendo))
                         .arg(c.aptas)
                         .toStdString());
        const Monto servidor = Monto::DeCampo(
            rows(QStringLiteral("SELECT %1 FROM (SELECT ? AS filas, %2 AS monto, %3 AS dividendo, ? AS aptas) c")
                     .arg(CentimosSQL(QStringLiteral("c.filas * c.monto * c.dividendo"), QStringLiteral("c.aptas")),
                          MontoSQL, DividendoSQL),
                 {c.filas, QString::fromLatin1(c.monto), QString::fromLatin1(c.dividendo), c.aptas})
                ->field(0));
        const Monto programa =
            M(c.monto).fraccion(c.filas * D(c.dividendo).diezmilesimos(), c.aptas * Dividendo::Escala);
        EXPECT_EQ(servidor.textoSQL(), programa.textoSQL());
        EXPECT_EQ(programa.textoSQL(), QString::fromLatin1(c.esperado));
    }
}

}  // namespace
