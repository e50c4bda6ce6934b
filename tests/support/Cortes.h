// A writing action cut by the network at every point: the test's shared
// loop. The action runs once on a fresh connection (preparing its
// statements), then once more to count its protocol packets; then, for
// every k, the data is put back, the proxy cuts the connection after k
// packets, the action runs, and the database must hold either nothing of
// it or all of it (and, for an action that says which, what it said).
#pragma once

#include "platform/db/Database.h"
#include "sales/EscrituraVerificada.h"
#include "support/FaultProxy.h"

#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <utility>

namespace testing_support {

// The runs before the cuts: the action once on a fresh connection
// (preparing its statements), then once more to count its protocol
// packets. Returns the count and the state after the action.
inline std::pair<int, QString> ContarPaquetes(FaultProxy& proxy, const std::function<void()>& restaurar,
                                              const std::function<void()>& accion,
                                              const std::function<QString()>& foto, const QString& antes)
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
    return {paquetes, despues};
}

// antes: the state the data is put back to by `restaurar`; `foto` reads the
// state. Returns how many cut runs failed (the caller expects some).
inline int CortarEnCadaPaquete(FaultProxy& proxy, const std::function<void()>& restaurar,
                               const std::function<void()>& accion, const std::function<QString()>& foto,
                               const QString& antes)
{
    const auto [paquetes, despues] = ContarPaquetes(proxy, restaurar, accion, foto, antes);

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

// `restaurar` for a connection that a cut reopens: the data put back, the
// action run once (the reopened connection prepares its statements there),
// the data put back again.
inline std::function<void()> RestaurarPreparando(const std::function<void()>& restaurar,
                                                 const std::function<void()>& accion)
{
    return [=] {
        restaurar();
        accion();
        restaurar();
    };
}

// How the cut runs of an action that settles a lost reply ended, by what it
// said.
struct DichosCortes {
    int hechos = 0;
    int noHechos = 0;
};

// The same loop for an action that says what became of it (done, not
// done, not known): said done, the database holds the whole action; said
// not done, none of it. The proxy cuts once, so the look-up after a lost
// reply can always run: "not known" is never right here. `accion` returns
// what the action said (on a connection whose statements `restaurar`
// prepares again, so every cut falls on the packets counted).
inline DichosCortes CortarEnCadaPaqueteDiciendo(FaultProxy& proxy, const std::function<void()>& restaurar,
                                                const std::function<Desenlace()>& accion,
                                                const std::function<QString()>& foto, const QString& antes)
{
    const auto [paquetes, despues] = ContarPaquetes(
        proxy, restaurar, [&] { EXPECT_EQ(accion(), Desenlace::Hecho) << "the action without cuts"; }, foto, antes);

    CutAllAfter guardia(proxy, std::chrono::seconds(120));
    DichosCortes dichos;
    for (int k = 0; k < paquetes; ++k) {
        SCOPED_TRACE(QStringLiteral("cut after packet %1 of %2").arg(k).arg(paquetes).toStdString());
        restaurar();
        proxy.reset();
        proxy.cutAfter(k);
        const Desenlace dicho = accion();
        proxy.reset();
        const QString ahora = foto();
        switch (dicho) {
        case Desenlace::Hecho:
            ++dichos.hechos;
            EXPECT_EQ(ahora, despues) << "said done, the whole action stands";
            break;
        case Desenlace::NoHecho:
            ++dichos.noHechos;
            EXPECT_EQ(ahora, antes) << "said not done, nothing of it stands";
            break;
        case Desenlace::Desconocido:
            ADD_FAILURE() << "said not known although the server could be asked";
            EXPECT_TRUE(ahora == antes || ahora == despues) << "part of the action stayed";
            break;
        }
    }
    EXPECT_GT(dichos.noHechos, 0) << "cuts before the commit";
    EXPECT_GT(dichos.hechos, 0) << "cuts of the commit's reply: looked up, not reported as a failure";
    return dichos;
}

}  // namespace testing_support
