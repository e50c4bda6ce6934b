// The race row as the win/place/show sale reads it, without the window:
// found with its states on the business date, or not found for another
// horse, racetrack or date.
#include "sales/VentaWPS.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

TEST(FilaCarreraWPS, FoundWithItsStatesOrNotFound)
{
    testing_support::TestDatabase tdb(QStringLiteral("filacarrera"), true);
    const QDate fecha = tdb.conn()->query(QStringLiteral("select fecha from configuracion"))->field(0).toDate();
    ASSERT_TRUE(fecha.isValid());
    for (const QDate& d : {fecha, fecha.addDays(-1)})
        tdb.conn()->execute(QStringLiteral("insert into carreras (fecha, hora, carrera, caballo, retirado, estado, "
                                           "nu_caballo, id_hipodromo, venta) values (?, '18:00', 2, ?, 1, 2, ?, 9, 1)"),
                            {d, d == fecha ? QStringLiteral("ALFA") : QStringLiteral("AYER"), d == fecha ? 3 : 5});
    const FilaCarreraWPS f = LeerServidorVentaWPS(tdb.conn(), 2, 3, 9).fila;
    EXPECT_TRUE(f.encontrada);
    EXPECT_EQ(f.caballo, QStringLiteral("ALFA"));
    EXPECT_EQ(f.retirado, 1);
    EXPECT_EQ(f.estado, 2);
    EXPECT_EQ(f.venta, 1);
    EXPECT_FALSE(LeerServidorVentaWPS(tdb.conn(), 2, 4, 9).fila.encontrada);
    EXPECT_FALSE(LeerServidorVentaWPS(tdb.conn(), 2, 3, 8).fila.encontrada) << "another racetrack";
    EXPECT_FALSE(LeerServidorVentaWPS(tdb.conn(), 2, 5, 9).fila.encontrada) << "another date";
}

}  // namespace
