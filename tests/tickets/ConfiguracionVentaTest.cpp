// What the sales take from the configuration row, read once into one
// struct, and the pick price rule, without the window.
#include "tickets/ConfiguracionVenta.h"
#include "support/MontoPrueba.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

// Stores known values in configuracion_datos, reads them back from configuracion into one
// ConfiguracionVenta, and then uses that same struct to check which prices PreciosDePick chooses.
// The price cases therefore depend on the four factors written at the start.
TEST(ConfiguracionVenta, ReadsTheRowsValuesExactly)
{
    testing_support::TestDatabase tdb(QStringLiteral("confventa"));
    // Makes sure there is a row to update; if row 1 already exists, it is left as it is.
    tdb.conn()->execute(QStringLiteral("insert ignore into configuracion_datos (fila) values (1)"));
    tdb.conn()->execute(QStringLiteral(
        "update configuracion_datos set fecha = '2026-12-17', dias = 3, cab_max = 14, nu_administrador = 'A1', "
        "nu_tecnico = 'T1', exacta_cantcab = 4, trifecta_cantcab = 5, super_cantcab = 6, factor = 2.05, "
        "factor2 = 0.5, factorpk1 = 1.1, factorpk2 = 0.3, impresion_datos = 2, empresa = 'EMPRESA', "
        "rif = 'J-1', funtdolar = 0.01, carrera = 7"));
    const ConfiguracionVenta c =
        LeerConfiguracionVenta(*tdb.conn()->query(QStringLiteral("select * from configuracion")));
    EXPECT_EQ(c.fecha, QDate(2026, 12, 17));
    // The update sets no hora, so only its validity can be checked.
    EXPECT_TRUE(c.hora.isValid());
    EXPECT_EQ(c.dias, 3);
    EXPECT_EQ(c.cab_max, 14);
    EXPECT_EQ(c.nu_administrador, QStringLiteral("A1"));
    EXPECT_EQ(c.nu_tecnico, QStringLiteral("T1"));
    EXPECT_EQ(c.exacta_cantcab, 4);
    EXPECT_EQ(c.trifecta_cantcab, 5);
    EXPECT_EQ(c.super_cantcab, 6);
    EXPECT_EQ(c.factor.textoSQL(), QStringLiteral("2.05"));
    // Prices are compared as text with two decimals, so 0.5 must read as 0.50.
    EXPECT_EQ(c.factor2.textoSQL(), QStringLiteral("0.50"));
    EXPECT_EQ(c.factorpk1.textoSQL(), QStringLiteral("1.10"));
    EXPECT_EQ(c.factorpk2.textoSQL(), QStringLiteral("0.30"));
    EXPECT_EQ(c.impresion_datos, 2);
    EXPECT_EQ(c.empresa, QStringLiteral("EMPRESA"));
    EXPECT_EQ(c.rif, QStringLiteral("J-1"));
    EXPECT_EQ(c.funtdolar.textoSQL(), QStringLiteral("0.01"));
    // Stops the test here if the race is empty, before the next line dereferences it.
    ASSERT_TRUE(c.carrera.has_value());
    EXPECT_EQ(*c.carrera, 7);

    // The pick price rule: the pick prices for 2 and 6 legs, the exotic
    // prices for 3 to 5.
    struct Caso {
        int piernas;
        const char* primero;
        // The two price pairs share no value, so a swapped or mixed pair would show. Legs 2 and 3,
        // and 5 and 6, sit on either side of each switch.
        const char* segundo;
    } casos[] = {{2, "1.10", "0.30"}, {3, "2.05", "0.50"}, {4, "2.05", "0.50"}, {5, "2.05", "0.50"}, {6, "1.10", "0.30"}};
    for (const Caso& k : casos) {
        // With 2 legs this gives factorpk1 and factorpk2, 1.10 and 0.30; with 3 it gives factor
        // and factor2, 2.05 and 0.50.
        const PreciosPick p = PreciosDePick(k.piernas, c);
        EXPECT_EQ(p.primero.textoSQL(), QString::fromLatin1(k.primero)) << k.piernas;
        EXPECT_EQ(p.segundo.textoSQL(), QString::fromLatin1(k.segundo)) << k.piernas;
    }
}

}  // namespace
