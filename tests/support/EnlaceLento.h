// The round trips of an action on a warm connection, and the action timed
// behind a slow link: the proxy delays every chunk each way, the action runs
// a few times on a connection that has done it once already, and its times
// (fastest, median, slowest) and round trips are printed. A measurement to
// run by hand, never a check of time.
#pragma once

#include "platform/db/Database.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace testing_support {

// Runs the action twice: the first run prepares what the connection
// prepares once; the round trips of the second are returned.
inline qlonglong ViajesEnCaliente(const std::function<void()>& accion)
{
    accion();
    db::resetStatementCount();
    accion();
    return db::roundTripCount();
}

struct TiemposAccion {
    qint64 minimo = 0;
    qint64 mediana = 0;
    qint64 maximo = 0;
    qlonglong viajes = 0;  // round trips of the last run
};

// `preparar` (not timed) before each run of `accion`.
inline TiemposAccion MedirAccion(int veces, const std::function<void()>& preparar,
                                 const std::function<void()>& accion)
{
    preparar();
    accion();  // the connection's first run: its statements are prepared
    std::vector<qint64> ms;
    TiemposAccion t;
    for (int k = 0; k < veces; ++k) {
        preparar();
        db::resetStatementCount();
        QElapsedTimer reloj;
        reloj.start();
        accion();
        ms.push_back(reloj.elapsed());
        t.viajes = db::roundTripCount();
    }
    std::sort(ms.begin(), ms.end());
    t.minimo = ms.front();
    t.mediana = ms[ms.size() / 2];
    t.maximo = ms.back();
    return t;
}

inline void ImprimirTiempos(const char* que, const TiemposAccion& t)
{
    std::printf("[ timing ] %s: %lld / %lld / %lld ms (min / median / max), %lld round trips\n", que,
                static_cast<long long>(t.minimo), static_cast<long long>(t.mediana),
                static_cast<long long>(t.maximo), static_cast<long long>(t.viajes));
}

}  // namespace testing_support
