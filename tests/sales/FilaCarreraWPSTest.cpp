// The race-row reader of the win/place/show sale, without the window:
// found with its states, or not found for another horse or racetrack.
#include "sales/VentaWPS.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

TEST(FilaCarreraWPS, FoundWithItsStatesOrNotFound)
{
    testing_support::TestDatabase tdb(QStringLiteral("filacarrera"));
    tdb.conn()->execute(QStringLiteral("insert into carreras (fecha, hora, carrera, caballo, retirado, estado, "
                                       "nu_caballo, id_hipodromo, venta) values ('2026-12-17', '18:00', 2, 'ALFA', 1, "
                                       "2, 3, 9, 1)"));
    const FilaCarreraWPS f = LeerFilaCarreraWPS(tdb.conn(), QDate(2026, 12, 17), 2, 3, 9);
    EXPECT_TRUE(f.encontrada);
    EXPECT_EQ(f.caballo, QStringLiteral("ALFA"));
    EXPECT_EQ(f.retirado, 1);
    EXPECT_EQ(f.estado, 2);
    EXPECT_EQ(f.venta, 1);
    EXPECT_FALSE(LeerFilaCarreraWPS(tdb.conn(), QDate(2026, 12, 17), 2, 4, 9).encontrada);
    EXPECT_FALSE(LeerFilaCarreraWPS(tdb.conn(), QDate(2026, 12, 17), 2, 3, 8).encontrada) << "another racetrack";
}

}  // namespace
