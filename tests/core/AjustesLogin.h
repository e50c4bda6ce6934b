// The installation settings a login test runs on: the test database as the
// central one, the tests' fixed cipher and a short connection time.
#pragma once

#include "core/Ajustes.h"
#include "support/FixedCipher.h"
#include "support/TestDb.h"

inline void FijarAjustesLogin(const testing_support::TestDatabase& tdb)
{
    AjustesInstalacion a;
    a.conexion_central = tdb.connectionString();
    a.clave_cifrado = testing_support::kTestCipherKey;
    a.desplazamiento_cifrado = testing_support::kTestCipherOffset;
    a.tiempo_conexion = 3;
    FijarAjustes(a);
}
