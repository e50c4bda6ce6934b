// Two connections acting on one row at once: the actions start on threads
// of their own while another connection's open transaction holds the rows
// they need, so that they meet at the lock, not one after the other. The
// lock is let go only once the server shows the actions waiting for it; a
// test whose actions never reach the lock fails instead of passing on a
// race that did not happen.
#pragma once

#include "platform/db/Database.h"
#include "support/TestDb.h"

#include <QRegularExpression>
#include <QSet>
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
// for a lock. Read from the engine's own status, made afresh at each
// request: its transaction table in information_schema is a cache that is
// not refreshed while anyone has read it in the last 100 ms, which tests
// running side by side can keep doing for ever.
inline int EsperandoBloqueo(const db::ConnectionPtr& conexion)
{
    QSet<qlonglong> sesiones;
    const db::RecordsetPtr ids =
        conexion->query(QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE DB = DATABASE()"));
    for (; !ids->eof(); ids->moveNext())
        sesiones.insert(ids->field(0).toLongLong());
    const QString estado = conexion->query(QStringLiteral("SHOW ENGINE INNODB STATUS"))->field(2).toString();
    static const QRegularExpression hilo(QStringLiteral("(?:MariaDB|MySQL) thread id (\\d+)"));
    int esperan = 0;
    for (const QString& transaccion : estado.split(QStringLiteral("---TRANSACTION "))) {
        if (!transaccion.contains(QStringLiteral("LOCK WAIT")))
            continue;
        const QRegularExpressionMatch m = hilo.match(transaccion);
        if (m.hasMatch() && sesiones.contains(m.captured(1).toLongLong()))
            ++esperan;
    }
    return esperan;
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

// A connection of the owner account, which may read every session's lock
// state (the workstations' account sees only its own), to the database of
// `como`; `como` itself is not used, so it may be busy on another thread.
inline db::ConnectionPtr ObservadorDe(const db::ConnectionPtr& como)
{
    static const QRegularExpression base(QStringLiteral("DATABASE=([^;]*);"));
    const QRegularExpressionMatch m = base.match(como->connectionString());
    db::ConnectionPtr observador = db::Connection::create();
    observador->open(ownerConnectionString(m.hasMatch() ? m.captured(1) : QString()));
    return observador;
}

// Waits until the server shows at least `cuantas` transactions of `como`'s
// database waiting for a lock. After `limite` the test fails, naming how
// many it saw, and false is returned.
inline bool EsperarBloqueados(const db::ConnectionPtr& como, int cuantas,
                              std::chrono::milliseconds limite = kLimiteEsperaBloqueo)
{
    const db::ConnectionPtr observador = ObservadorDe(como);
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
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// The same from a thread other than `como`'s.
inline bool EsperarBloqueadosAparte(const db::ConnectionPtr& como, int cuantas,
                                    std::chrono::milliseconds limite = kLimiteEsperaBloqueo)
{
    return EsperarBloqueados(como, cuantas, limite);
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
    try {
        EsperarBloqueados(bloqueo, esperan < 0 ? static_cast<int>(acciones.size()) : esperan);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "could not watch the lock: " << e.what();
    }
    bloqueo->commit();
    QString todos;
    for (size_t i = 0; i < hilos.size(); ++i) {
        hilos[i].join();
        todos += errores[i];
    }
    return todos;
}

}  // namespace testing_support
