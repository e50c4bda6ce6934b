// What the auction tests share: a racetrack of their own and races on the
// business date built horse by horse.
#pragma once

#include "auction/Remates.h"
#include "core/ModuloDatos.h"
#include "support/FixtureBase.h"

#include <initializer_list>
#include <vector>

namespace remates_prueba {

inline constexpr int kHipodromo = 7;
inline const QString kNombreHipodromo = QStringLiteral("VALLE DE PRUEBA");

// A race of the test racetrack on the business date: one row per number,
// named "CABALLO n"; venta_rm as given, the numbers in `retirados` scratched.
inline void Carrera(const db::ConnectionPtr& c, int carrera, std::initializer_list<int> numeros, bool abierta = true,
                    std::initializer_list<int> retirados = {})
{
    for (int n : numeros) {
        testing_support::RaceRow r;
        r.carrera = carrera;
        r.nu_caballo = n;
        r.caballo = QStringLiteral("CABALLO %1").arg(n);
        r.id_hipodromo = kHipodromo;
        for (int x : retirados)
            if (x == n)
                r.retirado = 1;
        testing_support::insertRaceRow(c, r);
    }
    c->execute(QStringLiteral("update carreras set venta_rm = ? where id_hipodromo = ? and carrera = ?"),
               {abierta ? 1 : 0, kHipodromo, carrera});
}

inline void CarreraDeN(const db::ConnectionPtr& c, int carrera, int caballos, bool abierta = true)
{
    for (int n = 1; n <= caballos; ++n)
        Carrera(c, carrera, {n}, abierta);
}

// The race of the settlement cases and golden printouts: horses 1, 2, 3,
// 5, 6 with their bids and buyers of both tandas; 3 invalidated, 5
// scratched.
struct CaballoPujas {
    int nu;
    qlonglong t1;
    const char* m1;
    qlonglong t2;
    const char* m2;
    bool inv = false;
    bool ret = false;
};
inline const std::vector<CaballoPujas> kCaballosRemate = {
    {1, 1000, "mesa catorce", 400, "Casa"},
    {2, 600, "mesa 4", 300, "mesa 4"},
    {3, 0, "INV", 0, "INV", true},
    {5, 0, "RET", 0, "RET", false, true},
    {6, 400, "casa", 300, "mesa catorce"},
};

inline QDate FechaNegocio(const db::ConnectionPtr& c)
{
    return c->query(QStringLiteral("select fecha from configuracion"))->field(0).toDate();
}

inline ClaveCarrera Clave(const db::ConnectionPtr& c, int carrera)
{
    return ClaveCarrera{FechaNegocio(c), kHipodromo, carrera};
}

}  // namespace remates_prueba
