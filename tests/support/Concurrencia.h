// Two connections acting on one row at once: the actions start on threads
// of their own while another connection's open transaction holds the rows
// they need, so that they meet at the lock, not one after the other.
#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace testing_support {

// Runs each action on a thread of its own while `bloqueo` holds the rows
// its open transaction locked, lets them reach the lock, then commits it;
// returns the text of what the actions threw.
inline QString MientrasBloquea(const db::ConnectionPtr& bloqueo, const std::vector<std::function<void()>>& acciones,
                               std::chrono::milliseconds espera = std::chrono::milliseconds(300))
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
    std::this_thread::sleep_for(espera);
    bloqueo->commit();
    QString todos;
    for (size_t i = 0; i < hilos.size(); ++i) {
        hilos[i].join();
        todos += errores[i];
    }
    return todos;
}

}  // namespace testing_support
