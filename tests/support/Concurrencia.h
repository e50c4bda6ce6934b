// Two connections acting on one row at once: the actions start on threads
// of their own while another connection's open transaction holds the rows
// they need, so that they meet at the lock, not one after the other. The
// lock is let go only once the server shows the actions waiting for it; a
// test whose actions never reach the lock fails instead of passing on a
// race that did not happen.
#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace testing_support {

// How long a test waits for the server to show an action waiting for a
// lock before it fails.
inline constexpr std::chrono::milliseconds kLimiteEsperaBloqueo{10000};

// How many transactions of `conexion`'s database the server shows waiting
// for a lock.
inline int EsperandoBloqueo(const db::ConnectionPtr& conexion)
{
    return conexion
        ->query(QStringLiteral("SELECT COUNT(*) FROM information_schema.INNODB_TRX t "
                               "JOIN information_schema.PROCESSLIST p ON p.ID = t.trx_mysql_thread_id "
                               "WHERE t.trx_state = 'LOCK WAIT' AND p.DB = DATABASE()"))
        ->field(0)
        .toInt();
}

// What the sessions of `conexion`'s database are doing, for a failure
// message: state, transaction state and statement of each.
inline QString SesionesDeLaBase(const db::ConnectionPtr& conexion)
{
    const db::RecordsetPtr rs = conexion->query(
        QStringLiteral("SELECT CONCAT_WS(' / ', p.ID, p.STATE, t.trx_state, LEFT(p.INFO, 120)) "
                       "FROM information_schema.PROCESSLIST p "
                       "LEFT JOIN information_schema.INNODB_TRX t ON t.trx_mysql_thread_id = p.ID "
                       "WHERE p.DB = DATABASE() ORDER BY p.ID"));
    QStringList filas;
    for (; !rs->eof(); rs->moveNext())
        filas << rs->field(0).toString();
    return filas.join(QStringLiteral("; "));
}

// Waits until the server shows at least `cuantas` transactions of
// `observador`'s database waiting for a lock. After `limite` the test
// fails, naming how many it saw, and false is returned.
inline bool EsperarBloqueados(const db::ConnectionPtr& observador, int cuantas,
                              std::chrono::milliseconds limite = kLimiteEsperaBloqueo)
{
    const auto hasta = std::chrono::steady_clock::now() + limite;
    for (;;) {
        const int vistas = EsperandoBloqueo(observador);
        if (vistas >= cuantas)
            return true;
        if (std::chrono::steady_clock::now() >= hasta) {
            ADD_FAILURE() << "the server showed " << vistas << " of " << cuantas
                          << " actions waiting for the lock after " << limite.count() << " ms; its sessions: "
                          << SesionesDeLaBase(observador).toStdString();
            return false;
        }
        // The server refreshes its transaction table only when nobody has
        // read it for 100 ms: asked more often, it would show the same
        // moment for ever.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
}

// The same from a thread that has no connection of its own to ask with:
// it opens one on `como`'s connection string for the wait.
inline bool EsperarBloqueadosAparte(const db::ConnectionPtr& como, int cuantas,
                                    std::chrono::milliseconds limite = kLimiteEsperaBloqueo)
{
    const db::ConnectionPtr observador = db::Connection::create();
    observador->open(como->connectionString());
    return EsperarBloqueados(observador, cuantas, limite);
}

// Runs each action on a thread of its own while `bloqueo` holds the rows
// its open transaction locked, waits until the server shows `esperan` of
// them (all when negative) waiting for a lock, then commits it; returns the
// text of what the actions threw.
inline QString MientrasBloquea(const db::ConnectionPtr& bloqueo, const std::vector<std::function<void()>>& acciones,
                               int esperan = -1)
{
    std::vector<QString> errores(acciones.size());
    std::vector<std::thread> hilos;
    for (size_t i = 0; i < acciones.size(); ++i)
        hilos.emplace_back([&, i] {
            try {
                acciones[i]();
            } catch (const std::exception& e) {
                errores[i] = QString::fromUtf8(e.what());
            }
        });
    EsperarBloqueados(bloqueo, esperan < 0 ? static_cast<int>(acciones.size()) : esperan);
    bloqueo->commit();
    QString todos;
    for (size_t i = 0; i < hilos.size(); ++i) {
        hilos[i].join();
        todos += errores[i];
    }
    return todos;
}

}  // namespace testing_support
