// A writing action cut by the network at every point: the test's shared
// loop. The action runs once on a fresh connection (preparing its
// statements), then once more to count its protocol packets; then, for
// every k, the data is put back, the proxy cuts the connection after k
// packets, the action runs, and the database must hold either nothing of
// it or all of it (and, for an action that says which, what it said).
#pragma once

#include "platform/db/Database.h"
#include "core/EscrituraVerificada.h"
#include "support/FaultProxy.h"

#include <QString>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <utility>
#include <vector>

namespace testing_support {

// Copies of the tables an action changes, to put them back before each
// cut run (copia_<table>, dropped at the end).
class CopiaTablas {
public:
    CopiaTablas(db::ConnectionPtr conexion, std::vector<QString> tablas)
        : conexion_(std::move(conexion)), tablas_(std::move(tablas))
    {
        for (const QString& t : tablas_) {
            conexion_->execute(QStringLiteral("DROP TABLE IF EXISTS copia_%1").arg(t));
            conexion_->execute(QStringLiteral("CREATE TABLE copia_%1 AS SELECT * FROM %1").arg(t));
        }
    }
    ~CopiaTablas()
    {
        for (const QString& t : tablas_)
            conexion_->execute(QStringLiteral("DROP TABLE IF EXISTS copia_%1").arg(t));
    }
    CopiaTablas(const CopiaTablas&) = delete;
    CopiaTablas& operator=(const CopiaTablas&) = delete;
    void restaurar() const
    {
        for (const QString& t : tablas_) {
            conexion_->execute(QStringLiteral("DELETE FROM %1").arg(t));
            conexion_->execute(QStringLiteral("INSERT INTO %1 SELECT * FROM copia_%1").arg(t));
        }
    }

private:
    db::ConnectionPtr conexion_;
    std::vector<QString> tablas_;
};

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
    // A warm action of one statement is one request and its reply.
    EXPECT_GE(paquetes, 2);
    return {paquetes, despues};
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

// What the cut runs of an action that says its outcome said.
struct DesenlacesCortados {
    int hechos = 0;    // cut, yet done: the check found the write
    int noHechos = 0;  // cut before the write stood
};

// The same cut for an action that says what became of it (done, not done,
// not known): done must leave all of it, not done none of it, and not known
// is never right here, since after each cut the check reaches the server.
// `accion` runs the action and returns what it said.
inline DesenlacesCortados CortarEnCadaPaqueteDiciendo(FaultProxy& proxy, const std::function<void()>& restaurar,
                                                      const std::function<Desenlace()>& accion,
                                                      const std::function<QString()>& foto, const QString& antes)
{
    const auto [paquetes, despues] = ContarPaquetes(
        proxy, restaurar, [&] { EXPECT_EQ(accion(), Desenlace::Hecho) << "the action without cuts"; }, foto, antes);

    CutAllAfter guardia(proxy, std::chrono::seconds(180));
    DesenlacesCortados r;
    for (int k = 0; k < paquetes; ++k) {
        SCOPED_TRACE(QStringLiteral("cut after packet %1 of %2").arg(k).arg(paquetes).toStdString());
        restaurar();
        proxy.reset();
        proxy.cutAfter(k);
        Desenlace dicho = Desenlace::Desconocido;
        try {
            dicho = accion();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "threw instead of telling: " << e.what();
        }
        const bool cortado = proxy.faultsFired() > 0;
        proxy.reset();
        const QString ahora = foto();
        switch (dicho) {
        case Desenlace::Hecho:
            EXPECT_EQ(ahora, despues) << "said done, yet not all of it stands";
            r.hechos += cortado ? 1 : 0;
            break;
        case Desenlace::NoHecho:
            EXPECT_EQ(ahora, antes) << "said not done, yet some of it stands";
            ++r.noHechos;
            break;
        case Desenlace::Desconocido:
            ADD_FAILURE() << "said not known, though the server could be asked";
            EXPECT_TRUE(ahora == antes || ahora == despues) << "part of the action stayed";
            break;
        }
    }
    EXPECT_GT(r.noHechos, 0) << "cuts before the commit";
    EXPECT_GT(r.hechos, 0) << "cuts of the commit's reply: looked up, not reported as a failure";
    return r;
}

// The action's last reply held, and the server answering no new connection
// either: the check cannot run, and the action must say not known. The
// write reached the server (it stands once the link is back); returns what
// the action said.
inline Desenlace SinPoderComprobar(FaultProxy& proxy, const std::function<void()>& restaurar,
                                   const std::function<Desenlace()>& accion)
{
    // Once to open and prepare what the action needs, once to count.
    restaurar();
    EXPECT_EQ(accion(), Desenlace::Hecho);
    restaurar();
    proxy.reset();
    EXPECT_EQ(accion(), Desenlace::Hecho);
    const int respuestas = proxy.packets(FaultProxy::Direction::ServerToClient);
    restaurar();
    CutAllAfter guardia(proxy, std::chrono::seconds(60));
    proxy.reset();
    proxy.holdAfter(respuestas - 1, FaultProxy::Direction::ServerToClient);
    const Desenlace dicho = accion();
    proxy.reset();
    return dicho;
}

}  // namespace testing_support
