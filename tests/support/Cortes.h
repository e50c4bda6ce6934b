// A writing action cut by the network at every point: the test's shared
// loop. The action runs once on a fresh connection (preparing its
// statements), then once more to count its protocol packets; then, for
// every k, the data is put back, the proxy cuts the connection after k
// packets, the action runs, and the database must hold either nothing of
// it or all of it.
#pragma once

#include "platform/db/Database.h"
#include "support/FaultProxy.h"

#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace testing_support {

// antes: the state the data is put back to by `restaurar`; `foto` reads the
// state. Returns how many cut runs failed (the caller expects some).
inline int CortarEnCadaPaquete(FaultProxy& proxy, const std::function<void()>& restaurar,
                               const std::function<void()>& accion, const std::function<QString()>& foto,
                               const QString& antes)
{
    restaurar();
    accion();
    const QString despues = foto();
    EXPECT_NE(despues, antes) << "the action changes nothing";
    restaurar();
    proxy.reset();
    accion();
    EXPECT_EQ(foto(), despues) << "the action gives the same state each time";
    const int paquetes = proxy.packets();
    EXPECT_GT(paquetes, 6);

    CutAllAfter guardia(proxy, std::chrono::seconds(120));
    int fallidos = 0;
    for (int k = 0; k < paquetes; ++k) {
        SCOPED_TRACE(QStringLiteral("cut after packet %1 of %2").arg(k).arg(paquetes).toStdString());
        restaurar();
        proxy.reset();
        proxy.cutAfter(k);
        try {
            accion();
        } catch (const db::DbError&) {
            ++fallidos;
        }
        proxy.reset();
        const QString ahora = foto();
        EXPECT_TRUE(ahora == antes || ahora == despues) << "part of the action stayed";
    }
    return fallidos;
}

}  // namespace testing_support
