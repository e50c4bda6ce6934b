// The one reading of typed numbers: each rule with the texts it takes and
// the texts it refuses, and why.
#include "core/Monto.h"
#include "core/Numeros.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using F = NumeroTipeado::Falla;

struct Caso {
    const char* texto;
    F falla;
    const char* valor;  // textoSQL of a valid reading
};

void revisar(const char* regla, const std::function<NumeroTipeado(const QString&)>& leer,
             std::initializer_list<Caso> casos)
{
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(regla) + " \"" + c.texto + "\"");
        const NumeroTipeado n = leer(QString::fromUtf8(c.texto));
        EXPECT_EQ(static_cast<int>(n.falla), static_cast<int>(c.falla)) << MotivoNumero(n, QStringLiteral("X")).toStdString();
        if (c.falla == F::Ninguna) {
            EXPECT_EQ(n.textoSQL(), QString::fromLatin1(c.valor));
            EXPECT_TRUE(MotivoNumero(n, QStringLiteral("X")).isEmpty());
        } else {
            EXPECT_FALSE(MotivoNumero(n, QStringLiteral("X")).isEmpty());
        }
    }
}

TEST(LecturaNumeros, WholeRule)
{
    revisar("LeerEntero", [](const QString& t) { return LeerEntero(t, 4); },
            {
                {"7", F::Ninguna, "7"},
                {"05", F::Ninguna, "5"},
                {" 12 ", F::Ninguna, "12"},
                {"", F::Ninguna, "0"},
                {"0", F::Ninguna, "0"},
                {"9999", F::Ninguna, "9999"},
                {"1.9", F::NoEsEntero, ""},  // a dead-heat horse typed with a point
                {"7.9", F::NoEsEntero, ""},
                {"2,5", F::NoEsEntero, ""},  // a WIN amount with a comma
                {"3,", F::NoEsEntero, ""},
                {",5", F::NoEsEntero, ""},
                {"-3", F::Negativo, ""},
                {"7a", F::NoEsNumero, ""},
                {"a7", F::NoEsNumero, ""},
                {"1 2", F::NoEsNumero, ""},
                {"+3", F::NoEsNumero, ""},
                {"1.2.3", F::NoEsNumero, ""},
                {"10000", F::MuyGrande, ""},
                {"00012", F::Ninguna, "12"},  // leading zeros are no digits of the number
                {"٣", F::NoEsNumero, ""},      // digits of other scripts are no digits here
            });
    EXPECT_TRUE(LeerEntero(QStringLiteral("  ")).vacio);
    EXPECT_EQ(LeerEntero(QStringLiteral("99999999999"), 10).falla, F::MuyGrande);
    EXPECT_EQ(LeerEntero(QStringLiteral("9999999999"), 10).valorEntero(), 9999999999LL);
}

TEST(LecturaNumeros, CentsRule)
{
    revisar("LeerCentimos", [](const QString& t) { return LeerCentimos(t); },
            {
                {"12,50", F::Ninguna, "12.5"},
                {"12.5", F::Ninguna, "12.5"},
                {"0,05", F::Ninguna, "0.05"},
                {",5", F::Ninguna, "0.5"},
                {"100", F::Ninguna, "100"},
                {"", F::Ninguna, "0"},
                {"999999999999,99", F::Ninguna, "999999999999.99"},
                {"1.500", F::MuchosDecimales, ""},  // a grouping or three decimals: neither is guessed
                {"12,345", F::MuchosDecimales, ""},
                {"0,005", F::MuchosDecimales, ""},
                {"1.234,56", F::NoEsNumero, ""},
                {"1,5,0", F::NoEsNumero, ""},
                {"-2", F::Negativo, ""},
                {"2a", F::NoEsNumero, ""},
                {"1000000000000", F::MuyGrande, ""},
            });
    EXPECT_EQ(Monto::DeLectura(LeerCentimos(QStringLiteral("12,5"))), Monto::Centimos(1250));
    EXPECT_EQ(Monto::DeLectura(LeerCentimos(QStringLiteral("1.500"))), std::nullopt);
}

TEST(LecturaNumeros, DividendRule)
{
    revisar("LeerDividendo", [](const QString& t) { return LeerDividendo(t, 10, 3); },
            {
                // One and 235 thousandths, whichever mark is typed.
                {"1,235", F::Ninguna, "1.235"},
                {"1.235", F::Ninguna, "1.235"},
                {"12,345", F::Ninguna, "12.345"},
                {"24,690", F::Ninguna, "24.69"},
                {"2,500", F::Ninguna, "2.5"},
                {"1.000", F::Ninguna, "1"},
                {"3,335", F::Ninguna, "3.335"},
                {"6.40", F::Ninguna, "6.4"},
                {"80,20", F::Ninguna, "80.2"},
                {",5", F::Ninguna, "0.5"},
                {"12,", F::Ninguna, "12"},
                {"5,5550", F::Ninguna, "5.555"},  // trailing zeros are no decimals
                {"", F::Ninguna, "0"},
                {"8.4a", F::NoEsNumero, ""},
                {"1.234,5", F::NoEsNumero, ""},  // two marks: no decimal-comma number
                {"80,2030,00", F::NoEsNumero, ""},
                {"6 40", F::NoEsNumero, ""},
                {"5.5555", F::MuchosDecimales, ""},
                {"99999999999", F::MuyGrande, ""},
                {"-3", F::Negativo, ""},
            });
}

// A rule with a leading minus allowed: the digits after it by the rule, the
// number negative; the rule's own refusals stay, with the text as typed.
TEST(LecturaNumeros, SignedReading)
{
    revisar("ConSigno(LeerEntero)", [](const QString& t) { return ConSigno(t, [](const QString& x) { return LeerEntero(x, 4); }); },
            {
                {"-12", F::Ninguna, "-12"},
                {" - 12 ", F::Ninguna, "-12"},
                {"12", F::Ninguna, "12"},
                {"-0", F::Ninguna, "0"},
                {"-", F::NoEsNumero, ""},
                {"--3", F::NoEsNumero, ""},
                {"-2,5", F::NoEsEntero, ""},
                {"-12345", F::MuyGrande, ""},
            });
    revisar("ConSigno(LeerCentimos)",
            [](const QString& t) { return ConSigno(t, [](const QString& x) { return LeerCentimos(x); }); },
            {
                {"-12,5", F::Ninguna, "-12.5"},
                {"-12,345", F::MuchosDecimales, ""},
                {"-abc", F::NoEsNumero, ""},
            });
    EXPECT_EQ(ConSigno(QStringLiteral("-2,5"), [](const QString& x) { return LeerEntero(x); }).texto,
              QStringLiteral("-2,5"))
        << "a refusal names the text as typed";
}

TEST(LecturaNumeros, PercentageRule)
{
    revisar("LeerPorcentaje", [](const QString& t) { return LeerPorcentaje(t); },
            {
                {"12,5", F::Ninguna, "12.5"},
                {"12.5", F::Ninguna, "12.5"},
                {"0,5", F::Ninguna, "0.5"},
                {"100", F::Ninguna, "100"},
                {"100,01", F::MuyGrande, ""},
                {"150", F::MuyGrande, ""},
                {"12,555", F::MuchosDecimales, ""},
                {"-2", F::Negativo, ""},
                {"x", F::NoEsNumero, ""},
            });
}

// A percentage is held exactly, as hundredths in the money type: the
// reading's digits become hundredths without a double on the way, and a
// typed text with more decimals is rounded once, half away from zero, on
// its digits (three decimals after a whole part other than 0 could be a
// grouping, and Monto::DeTexto refuses them).
TEST(LecturaNumeros, PercentagesAreHeldInHundredths)
{
    const struct {
        const char* texto;
        qlonglong centesimas;
    } regla[] = {
        {"12,5", 1250}, {"0,07", 7}, {"0,1", 10}, {"33,33", 3333}, {"100", 10000}, {"", 0},
    };
    for (const auto& c : regla) {
        const std::optional<Monto> p = Monto::DeLectura(LeerPorcentaje(QString::fromUtf8(c.texto)));
        ASSERT_TRUE(p.has_value()) << c.texto;
        EXPECT_EQ(p->centimos(), c.centesimas) << c.texto;
    }
    EXPECT_EQ(Monto::DeLectura(LeerPorcentaje(QStringLiteral("12,555"))), std::nullopt);
    EXPECT_EQ(Monto::DeTexto(QStringLiteral("2,675")), std::nullopt) << "a grouping or three decimals";

    const struct {
        const char* texto;
        qlonglong centesimas;
    } redondeo[] = {
        {"2,6750", 268},
        {"-1,0050", -101},
        {"0,125", 13},
        {"0,124", 12},
        {"12,5", 1250},
        // More digits than a double keeps: read as a double this would be
        // 1,005 and round up to 1,01.
        {"1,0049999999999999999", 100},
        {"99999,9949", 9999999},
    };
    for (const auto& c : redondeo) {
        const std::optional<Monto> p = Monto::DeTexto(QString::fromUtf8(c.texto));
        ASSERT_TRUE(p.has_value()) << c.texto;
        EXPECT_EQ(p->centimos(), c.centesimas) << c.texto;
        EXPECT_EQ(Monto::Centimos(c.centesimas).textoSQL(), p->textoSQL()) << c.texto << ": the text bound";
    }
    EXPECT_EQ(Monto::DeTexto(QStringLiteral("12,5"))->porcentaje(*Monto::DeTexto(QStringLiteral("12,5"))),
              Monto::Centimos(156))
        << "12,5 % of 12,50 is 1,5625, rounded once to 1,56";
}

// The configuration boxes keep their own reading, which refuses a text
// that could be a grouping or a decimal.
TEST(LecturaNumeros, ConfigurationRuleRefusesTheAmbiguous)
{
    EXPECT_FALSE(Monto::DeTexto(QStringLiteral("1.500")).has_value());
    EXPECT_FALSE(Monto::DeTexto(QStringLiteral("12,500")).has_value());
    const std::optional<Monto> v = Monto::DeTexto(QStringLiteral("1.234,56"));
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->centimos(), 123456);
}

TEST(LecturaNumeros, WhyATextIsRefused)
{
    const struct {
        NumeroTipeado n;
        const char* que;
        const char* mensaje;
    } casos[] = {
        {LeerDividendo(QStringLiteral("8.4a")), "EL DIVIDENDO",
         "EL DIVIDENDO \"8.4a\" NO ES UN NUMERO: ESCRIBA SOLO CIFRAS Y UNA COMA DECIMAL"},
        {LeerDividendo(QStringLiteral("99999999999")), "EL DIVIDENDO",
         "EL DIVIDENDO \"99999999999\" ES DEMASIADO GRANDE: A LO SUMO 10 CIFRAS ANTES DE LA COMA"},
        {LeerDividendo(QStringLiteral("5.5555")), "EL DIVIDENDO", "EL DIVIDENDO \"5.5555\" TIENE MÁS DE 3 DECIMALES"},
        {LeerEntero(QStringLiteral("2,5"), 10), "EL MONTO DE WIN",
         "EL MONTO DE WIN \"2,5\" DEBE SER UN NUMERO ENTERO, SIN COMA NI DECIMALES"},
        {LeerEntero(QStringLiteral("7a")), "EL CABALLO", "EL CABALLO \"7a\" NO ES UN NUMERO: ESCRIBA SOLO CIFRAS"},
        {LeerEntero(QStringLiteral("123"), 2), "EL CABALLO",
         "EL CABALLO \"123\" ES DEMASIADO GRANDE: A LO SUMO 2 CIFRAS"},
        {LeerEntero(QStringLiteral("-3")), "EL CABALLO", "EL CABALLO \"-3\" NO PUEDE SER NEGATIVO"},
        {LeerPorcentaje(QStringLiteral("150")), "EL PORCENTAJE", "EL PORCENTAJE \"150\" ES MAYOR QUE 100"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(MotivoNumero(c.n, QString::fromLatin1(c.que)), QString::fromUtf8(c.mensaje));
}

}  // namespace
