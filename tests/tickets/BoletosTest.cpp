// Ticket codes, sale and result seals, and the cashing seal check, worked
// out by hand.
#include "tickets/Boletos.h"
#include "tickets/Sellos.h"
#include "support/Printers.h"
#include "support/FixedCipher.h"
#include "support/ScriptedDialogs.h"

#include "support/MontoPrueba.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using CifradoFijo = testing_support::FixedCipher;
using testing_support::Bytes;

// Checks how a ticket's code is built and read back, how its three sale seals are made from that
// code, and how they are checked when it is cashed. Expected codes and bytes are written out as
// literals, so the code under test is not compared with itself. The seal tests first create a
// CifradoFijo, which fixes key and offset while it is in scope; seals made or checked before it
// would not give these bytes. The cashing tests start from a correctly sealed row and alter one
// thing at a time.
const QString kClaveFija = testing_support::kTestCipherKey;

TEST(CodigoBoleto, PrefixMonthDayAndRowKey)
{
    // The code is the prefix digit, two digits of month, two of day, then the row key without
    // padding: 1, 03, 05 and 1234 give 103051234. The year is not part of it, so the same key on
    // the same day of another year gives the same code.
    struct Case {
        PrefijoBoleto prefijo;
        QDate fecha;
        qlonglong clave;
        const char* texto;
    } cases[] = {
        {PrefijoBoleto::Principal, QDate(2024, 3, 5), 1234, "103051234"},
        {PrefijoBoleto::Exoticas, QDate(2024, 3, 5), 1234, "203051234"},
        {PrefijoBoleto::Principal, QDate(2024, 3, 5), 40000, "1030540000"},
        {PrefijoBoleto::Exoticas, QDate(2023, 12, 31), 77, "2123177"},
        {PrefijoBoleto::Principal, QDate(2024, 11, 9), 1, "111091"},
        // A ten-digit key gives the longest code, 15 digits.
        {PrefijoBoleto::Principal, QDate(2024, 11, 9), 9999999999LL, "111099999999999"},
    };
    for (const auto& c : cases) {
        const CodigoBoleto codigo = GenerarCodigoBoleto(c.prefijo, c.fecha, c.clave);
        EXPECT_EQ(codigo.texto, QString::fromLatin1(c.texto)) << c.clave;
        // The number must be the same digits as the text. Fifteen digits fit easily in a
        // qlonglong.
        EXPECT_EQ(codigo.numero, QByteArray(c.texto).toLongLong()) << c.clave;
    }
    // The overload that takes the date as text reads year-month-day and must agree with the QDate
    // one.
    EXPECT_EQ(GenerarCodigoBoleto(PrefijoBoleto::Principal, QStringLiteral("2024-03-05"), 1234).texto,
              QStringLiteral("103051234"));
}

TEST(CodigoBoleto, RefusesWhatCannotMakeACode)
{
    // Eleven digits of key, one more than the longest allowed, would make a 16-digit code.
    EXPECT_THROW(GenerarCodigoBoleto(PrefijoBoleto::Principal, QDate(2024, 3, 5), 10000000000LL), std::invalid_argument);
    // Row keys start at 1, so zero means there is no stored row to name.
    EXPECT_THROW(GenerarCodigoBoleto(PrefijoBoleto::Principal, QDate(2024, 3, 5), 0), std::invalid_argument);
    EXPECT_THROW(GenerarCodigoBoleto(PrefijoBoleto::Principal, QDate(), 5), std::invalid_argument);
    // A day-first date is refused rather than read with its parts in the wrong places.
    EXPECT_THROW(GenerarCodigoBoleto(PrefijoBoleto::Principal, QStringLiteral("05-03-2024"), 5), std::invalid_argument);
}

TEST(CodigoBoleto, ReadingATypedCodeAcceptsOnlyDigitsWithAPrefix)
{
    // Spaces around the code are dropped, but one inside it is refused. "0103051234" fails
    // although its number would be a good code, because the first digit has to be a known prefix.
    // "1111099999999999" has 16 digits, one over the limit, and "1e5" is refused even though it
    // can be read as a number.
    struct Case {
        const char* texto;
        qlonglong numero;  // 0: refused
    } cases[] = {
        {"103051234", 103051234}, {" 203051234 ", 203051234}, {"111099999999999", 111099999999999LL},
        {"", 0}, {"abc", 0}, {"0", 0}, {"0103051234", 0}, {"303051234", 0}, {"1111099999999999", 0},
        {"12,5", 0}, {"1e5", 0}, {"-103051234", 0}, {"10305 1234", 0},
    };
    for (const auto& c : cases) {
        const auto r = LeerCodigoBoleto(QString::fromLatin1(c.texto));
        // Zero can serve as the mark for "refused" because "0" is itself a refused code.
        if (c.numero == 0) {
            EXPECT_FALSE(r.has_value()) << c.texto;
        } else {
            // Stops here when there is no value, since the checks below dereference r.
            ASSERT_TRUE(r.has_value()) << c.texto;
            EXPECT_EQ(r->numero, c.numero) << c.texto;
            // The text returned is the trimmed one, so a code typed with spaces matches the stored
            // ticket number.
            EXPECT_EQ(r->texto, QString::number(c.numero)) << c.texto;
        }
    }
    EXPECT_EQ(PrefijoDeCodigo(QStringLiteral("103051234")), PrefijoBoleto::Principal);
    EXPECT_EQ(PrefijoDeCodigo(QStringLiteral("2123177")), PrefijoBoleto::Exoticas);
    // An unknown first digit gives no prefix at all, not a default one, so a caller must test the
    // result before choosing a table.
    EXPECT_FALSE(PrefijoDeCodigo(QStringLiteral("903051234")).has_value());
    EXPECT_EQ(TablaBoleto(PrefijoBoleto::Principal), QStringLiteral("ma_principal"));
    EXPECT_EQ(TablaBoleto(PrefijoBoleto::Exoticas), QStringLiteral("ma_exoticas"));
}

TEST(EstadoBoleto, CodesAndGroups)
{
    // Rows carry these numbers in estatus, so they must not be renumbered. The pairs run in
    // opposite orders: a winner goes from 1 to pay to 2 paid, a refund from 4 to pay to 3 paid.
    EXPECT_EQ(Codigo(EstadoBoleto::Vendido), 0);
    EXPECT_EQ(Codigo(EstadoBoleto::GanadorPorPagar), 1);
    EXPECT_EQ(Codigo(EstadoBoleto::GanadorPagado), 2);
    EXPECT_EQ(Codigo(EstadoBoleto::ReembolsoPagado), 3);
    EXPECT_EQ(Codigo(EstadoBoleto::ReembolsoPorPagar), 4);
    EXPECT_EQ(Codigo(EstadoBoleto::Anulado), 5);
    // Sold (0) and void (5) belong to neither group, so "not paid" does not mean "to pay".
    for (int e = 0; e <= 5; ++e) {
        EXPECT_EQ(EsPagado(e), e == 2 || e == 3) << e;
        EXPECT_EQ(EsPorPagar(e), e == 1 || e == 4) << e;
    }
}

// Each seal byte is code digit + key character + offset, wrapping past 255;
// the key is longer than the code, so its first characters are used in order.
TEST(SellosVenta, KeysAndSealsWorkedOutByHand)
{
    // Each key is one value, then the centre, then the whole code: llave1 starts with the first
    // datum, llave2 with the amount and llave5 with the race. Horse 5, centre 12 and code
    // 103051234 give 512103051234. No separator is placed between the parts. A seal has one byte
    // for each digit of the code, nine in the first case, however long its key is.
    struct Case {
        int desplazamiento;
        PrefijoBoleto prefijo;
        QDate fecha;
        qlonglong clave;
        qlonglong primerDato, carrera, id_ch;
        double monto;
        const char *clave1, *clave2, *clave5;
        QByteArray llave1, llave2, llave5;
    } cases[] = {
        // Row 1234 of 5 March, horse 5, race 3, centre 12, amount 30.
        {10, PrefijoBoleto::Principal, QDate(2024, 3, 5), 1234, 5, 3, 12, 30.0,
         "512103051234", "3012103051234", "312103051234",
         Bytes({112, 107, 111, 107, 111, 110, 108, 114, 111}),  // '1'+'5'+10 = 112
         Bytes({110, 106, 110, 108, 112, 107, 111, 109, 115}),
         Bytes({110, 107, 111, 107, 111, 110, 108, 114, 111})},
        // Row 40000, horse 11, race 7, centre 4, twelve and a half.
        {10, PrefijoBoleto::Principal, QDate(2024, 3, 5), 40000, 11, 7, 4, 12.5,
         "1141030540000", "12,541030540000", "741030540000",
         Bytes({108, 107, 113, 107, 111, 113, 106, 111, 110, 106}),
         Bytes({108, 108, 105, 111, 115, 111, 106, 109, 106, 111}),  // ',' is 44
         Bytes({114, 110, 110, 106, 114, 110, 111, 110, 106, 106})},
        // Exotic row 77 of 31 December, trifecta (3), race 2, centre 9, one
        // half, offset 200: '2'+'3'+200 = 301 wraps to 45.
        {200, PrefijoBoleto::Exoticas, QDate(2023, 12, 31), 77, 3, 2, 9, 0.5,
         "392123177", "0,592123177", "292123177",
         Bytes({45, 50, 44, 44, 43, 50, 48}),
         Bytes({42, 37, 47, 52, 43, 48, 49}),
         Bytes({44, 50, 44, 44, 43, 50, 48})},
    };
    for (const auto& c : cases) {
        // Created inside the loop because each case has its own offset, and before SellarBoleto,
        // which is not handed the cipher but depends on it.
        CifradoFijo cifrado(kClaveFija, c.desplazamiento);
        const QString codigo = GenerarCodigoBoleto(c.prefijo, c.fecha, c.clave).texto;
        // Race and centre are both plain integers, so swapping them would compile. The cases use
        // different values for the two, so a swap changes the expected keys.
        const ClavesSelloVenta claves = ClavesVenta(codigo, c.primerDato, M(c.monto), c.carrera, c.id_ch);
        EXPECT_EQ(claves.llave1, QString::fromLatin1(c.clave1)) << codigo.toStdString();
        EXPECT_EQ(claves.llave2, QString::fromLatin1(c.clave2)) << codigo.toStdString();
        EXPECT_EQ(claves.llave5, QString::fromLatin1(c.clave5)) << codigo.toStdString();
        const SellosVenta s = SellarBoleto(codigo, c.primerDato, M(c.monto), c.carrera, c.id_ch);
        EXPECT_EQ(s.llave1, c.llave1) << codigo.toStdString();
        EXPECT_EQ(s.llave2, c.llave2) << codigo.toStdString();
        EXPECT_EQ(s.llave5, c.llave5) << codigo.toStdString();
    }
}

TEST(SellosVenta, AmountTextOfTheKey)
{
    // The amount's text is part of the llave2 key, so its spelling matters: "30,00" instead of
    // "30" would give another key and the seal would no longer match. Decimals take a comma, and
    // zeros at the end are dropped.
    EXPECT_EQ(TextoMontoSello(M(30)), QStringLiteral("30"));
    EXPECT_EQ(TextoMontoSello(M(12.5)), QStringLiteral("12,5"));
    EXPECT_EQ(TextoMontoSello(M(0.5)), QStringLiteral("0,5"));
    EXPECT_EQ(TextoMontoSello(M(10.0 + 0.0 + 5.0)), QStringLiteral("15"));
    // A sum with a binary residue and an amount finer than a cent take the
    // text of the cents the column stores.
    EXPECT_EQ(TextoMontoSello(M(0.1 + 0.2)), QStringLiteral("0,3"));
    // The third decimal is rounded, not cut; cutting would give 7,66.
    EXPECT_EQ(TextoMontoSello(M(7.665)), QStringLiteral("7,67"));
    EXPECT_EQ(TextoMontoSello(M(100.10)), QStringLiteral("100,1"));
}

TEST(SellosResultado, FixedKeySealsWorkedOutByHand)
{
    // These seals take no key argument: the text of the row's values is what gets sealed, one byte
    // for each character.
    CifradoFijo cifrado(kClaveFija, 10);
    // "32024-03-05" is eleven characters: the last pairs with the key's
    // second character, '7': '5' + '7' + 10 = 118.
    EXPECT_EQ(SelloCarreraFecha(3, QDate(2024, 3, 5)),
              Bytes({168, 115, 167, 110, 174, 112, 178, 113, 168, 107, 118}));
    EXPECT_EQ(SelloCarreraCentro(3, 12), Bytes({168, 114, 169}));  // "312"
    // The comma is sealed like any other character, so "12,4" gives four bytes and a dividend
    // written with a point would not match.
    EXPECT_EQ(SelloDividendo(QStringLiteral("12,4")), Bytes({166, 115, 163, 112}));
}

// A stored win/place/show ticket of centre 12, sealed at sale.
FilaSellada filaVendida(int estatus = 0)
{
    // The caller must have a CifradoFijo alive, because the row is sealed here and has to be
    // checked under the same cipher.
    FilaSellada f;
    f.tabla = TablaSellada::Principal;
    f.nu_boleto = QStringLiteral("103051234");
    f.primerDato = 5;
    f.carrera = 3;
    // The sum of win, place and show, 15, which is the amount sealed below. The two must agree or
    // each row would start out with a broken llave2.
    f.monto = M(10 + 0 + 5);
    f.estatus = estatus;
    f.fecha = QDate(2024, 3, 5);
    const SellosVenta s = SellarBoleto(f.nu_boleto, 5, M(15), 3, 12);
    f.llave1 = s.llave1;
    f.llave2 = s.llave2;
    f.llave5 = s.llave5;
    // Stands for "no race seal yet". It does no harm to a ticket that is merely sold, but a winner
    // to pay with this value is refused.
    f.llave6 = "0";
    return f;
}

TEST(VerificarSellos, EachChangeFailsOnItsSealInOrder)
{
    CifradoFijo cifrado(kClaveFija, 37);
    // The change is a plain function pointer, so the lambdas can capture nothing and work on the
    // row alone. The message is held by address, which is why vacio is declared before the table
    // and outlives it.
    struct Case {
        const char* que;
        void (*cambiar)(FilaSellada&);
        qlonglong centro;
        double funtdolar;
        SelloFallido fallido;
        const QString* mensaje;
    };
    const QString vacio;
    // The order of the checks shows where one change breaks several seals. Another code spoils all
    // three sale seals and is reported as llave1; race and amount together are reported as llave5,
    // before llave2. The amount is not checked when funtdolar is 0 or for refunds, states 3 and 4.
    // A winner to pay, state 1, also needs the seal of its race and date, so one made for 6 March
    // fails on a ticket of 5 March.
    const Case cases[] = {
        {"untouched", [](FilaSellada&) {}, 12, 1, SelloFallido::Ninguno, &vacio},
        {"another centre", [](FilaSellada&) {}, 13, 1, SelloFallido::Llave1, &MensajeSelloLlave1},
        {"horse", [](FilaSellada& f) { f.primerDato = 6; }, 12, 1, SelloFallido::Llave1, &MensajeSelloLlave1},
        {"code", [](FilaSellada& f) { f.nu_boleto = QStringLiteral("103051235"); }, 12, 1, SelloFallido::Llave1, &MensajeSelloLlave1},
        {"race", [](FilaSellada& f) { f.carrera = 4; }, 12, 1, SelloFallido::Llave5, &MensajeSelloLlave5},
        {"race and amount", [](FilaSellada& f) { f.carrera = 4; f.monto = M(150); }, 12, 1, SelloFallido::Llave5, &MensajeSelloLlave5},
        {"amount", [](FilaSellada& f) { f.monto = M(150); }, 12, 1, SelloFallido::Llave2, &MensajeSelloLlave2},
        {"amount, funtdolar 0", [](FilaSellada& f) { f.monto = M(150); }, 12, 0, SelloFallido::Ninguno, &vacio},
        {"amount of a refund to pay", [](FilaSellada& f) { f.monto = M(150); f.estatus = 4; }, 12, 1, SelloFallido::Ninguno, &vacio},
        {"amount of a paid refund", [](FilaSellada& f) { f.monto = M(150); f.estatus = 3; }, 12, 1, SelloFallido::Ninguno, &vacio},
        {"amount of a paid winner", [](FilaSellada& f) { f.monto = M(150); f.estatus = 2; }, 12, 1, SelloFallido::Llave2, &MensajeSelloLlave2},
        {"winner without its race seal", [](FilaSellada& f) { f.estatus = 1; }, 12, 1, SelloFallido::Llave6, &MensajeSelloLlave6},
        {"winner with its race seal",
         [](FilaSellada& f) { f.estatus = 1; f.llave6 = SelloCarreraFecha(3, QDate(2024, 3, 5)); }, 12, 1, SelloFallido::Ninguno, &vacio},
        {"winner sealed for another date",
         [](FilaSellada& f) { f.estatus = 1; f.llave6 = SelloCarreraFecha(3, QDate(2024, 3, 6)); }, 12, 1, SelloFallido::Llave6, &MensajeSelloLlave6},
        {"winner with a changed amount",
         [](FilaSellada& f) { f.estatus = 1; f.llave6 = SelloCarreraFecha(3, QDate(2024, 3, 5)); f.monto = M(16); }, 12, 1, SelloFallido::Llave2, &MensajeSelloLlave2},
        {"refund's race seal is not checked", [](FilaSellada& f) { f.estatus = 4; f.llave6 = "x"; }, 12, 1, SelloFallido::Ninguno, &vacio},
        {"unsealed row", [](FilaSellada& f) { f.llave1 = f.llave2 = f.llave5 = "0"; }, 12, 1, SelloFallido::Llave1, &MensajeSelloLlave1},
    };
    for (const auto& c : cases) {
        // A new row for each case, so changes do not add up from one case to the next.
        FilaSellada f = filaVendida();
        c.cambiar(f);
        const ResultadoSellos r = VerificarSellos(f, c.centro, M(c.funtdolar));
        // Compared as integers so that a failure prints the two codes.
        EXPECT_EQ(static_cast<int>(r.fallido), static_cast<int>(c.fallido)) << c.que;
        // A row that passes must carry an empty message, not a leftover one.
        EXPECT_EQ(r.mensaje, *c.mensaje) << c.que;
        EXPECT_EQ(r.ok(), c.fallido == SelloFallido::Ninguno) << c.que;
    }
}

TEST(VerificarSellos, ExoticWinnerRaceSealUsesTheCashingCentre)
{
    CifradoFijo cifrado(kClaveFija, 37);
    FilaSellada f;
    f.tabla = TablaSellada::Exoticas;
    f.nu_boleto = QStringLiteral("2123177");
    f.primerDato = 3;
    f.carrera = 2;
    f.monto = M(0.5);
    f.estatus = 1;
    f.fecha = QDate(2023, 12, 31);
    // Sealed with first datum 3, race 2 and centre 9, the same values as the row and the check
    // below, so the three sale seals hold and llave6 alone decides the result.
    const SellosVenta s = SellarBoleto(f.nu_boleto, 3, M(0.5), 2, 9);
    f.llave1 = s.llave1;
    f.llave2 = s.llave2;
    f.llave5 = s.llave5;
    // An exotic winner's race seal covers race and centre, the text "29", where a win/place/show
    // ticket's covers race and date.
    f.llave6 = SelloCarreraCentro(2, 9);
    EXPECT_TRUE(VerificarSellos(f, 9, M(1)).ok());
    // The other kind of seal, correct in itself for this race and day, must be refused here: the
    // row's table decides which one is expected.
    f.llave6 = SelloCarreraFecha(2, f.fecha);
    EXPECT_EQ(VerificarSellos(f, 9, M(1)).fallido, SelloFallido::Llave6);
}

}  // namespace
