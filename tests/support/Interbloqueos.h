// Real deadlocks on demand: the next `veces` attempts of a write each lose
// a lock cycle with another connection, and the server rolls the attempt
// back with native error 1213. Every cycle is a real one: the other side
// closes it only once the server shows the write waiting for its lock, and
// a cycle the write did not lose is counted apart, so a test never passes
// on deadlocks that did not happen.
//
//   Interbloqueos ciclos(conn(), tdb->connectionString(), 2);
//   db::transact(escritor, [&] { ciclos.intento(*escritor); });
//
// One attempt (intento) adds 1 to rows 2 and then 1 of its own table,
// inside the caller's open transaction. While a cycle is due, another
// connection has first changed row 1 and many others (so the server takes
// the write, which has changed one row, as the victim) and, once the write
// waits for row 1, asks for row 2; it commits after the server broke the
// cycle, so each cycle adds 10 to both rows. Each row ends at
// 10 x cycles + 1 when the write stands, 10 x cycles when nothing of it
// does.
#pragma once

#include "platform/db/Database.h"
#include "support/Concurrencia.h"
#include "support/TestDb.h"

#include <QString>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace testing_support {

class Interbloqueos {
public:
    // `duena`: a connection that may create a table (the test's own);
    // `cadena`: the connection string of the other side.
    Interbloqueos(const db::ConnectionPtr& duena, const QString& cadena, int veces) : duena_(duena), quedan_(veces)
    {
        duena_->execute(QStringLiteral("CREATE TABLE IF NOT EXISTS filas_interbloqueo "
                                       "(id INT PRIMARY KEY, v INT NOT NULL)"));
        grantToWorkstation(*duena_, QStringLiteral("SELECT, UPDATE"), QStringLiteral("filas_interbloqueo"));
        duena_->execute(QStringLiteral("DELETE FROM filas_interbloqueo"));
        duena_->execute(QStringLiteral("INSERT INTO filas_interbloqueo (id, v) VALUES "
                                       "(1, 0), (2, 0), (3, 0), (4, 0), (5, 0), (6, 0), (7, 0), (8, 0)"));
        otra_ = db::Connection::create();
        otra_->open(cadena);
    }
    ~Interbloqueos() { esperarOtra(); }
    Interbloqueos(const Interbloqueos&) = delete;
    Interbloqueos& operator=(const Interbloqueos&) = delete;

    // One attempt of the write on `escritor`, inside its open transaction.
    void intento(db::Connection& escritor)
    {
        esperarOtra();
        ++intentos_;
        if (quedan_ > 0) {
            --quedan_;
            armar();
        }
        try {
            escritor.execute(QStringLiteral("UPDATE filas_interbloqueo SET v = v + 1 WHERE id = 2"));
            escritor.execute(QStringLiteral("UPDATE filas_interbloqueo SET v = v + 1 WHERE id = 1"));
        } catch (const db::DbError& e) {
            if (e.deadlock())
                ++perdidos_;
            throw;
        }
    }

    // Attempts made, and cycles the write lost.
    int intentos() const { return intentos_; }
    int perdidos() const { return perdidos_; }
    // Cycles the other side closed and committed (the last one waited
    // for); the write's rows then hold 10 for each.
    int cerrados()
    {
        esperarOtra();
        return cerrados_.load();
    }
    // Row 1 and row 2 as the server holds them (the other side done).
    int valor(int id)
    {
        esperarOtra();
        return duena_->query(QStringLiteral("SELECT v FROM filas_interbloqueo WHERE id = ?"), {id})->field(0).toInt();
    }

private:
    void armar()
    {
        otra_->beginTransaction();
        otra_->execute(QStringLiteral("UPDATE filas_interbloqueo SET v = v + 10 WHERE id = 1 OR id >= 3"));
        hilo_ = std::thread([this] {
            try {
                // The write waits for row 1: asking for its row 2 closes the
                // cycle, and this side waits until the server has rolled
                // the write back.
                EsperarBloqueadosAparte(otra_, 1);
                otra_->execute(QStringLiteral("UPDATE filas_interbloqueo SET v = v + 10 WHERE id = 2"));
                otra_->commit();
                ++cerrados_;
            } catch (const std::exception& e) {
                ADD_FAILURE() << "the other side of the cycle failed (the server chose it as the victim?): "
                              << e.what();
                try {
                    otra_->rollback();
                } catch (const std::exception&) {
                }
            }
        });
    }
    void esperarOtra()
    {
        if (hilo_.joinable())
            hilo_.join();
    }

    db::ConnectionPtr duena_;
    db::ConnectionPtr otra_;
    int quedan_ = 0;
    int intentos_ = 0;
    int perdidos_ = 0;
    std::atomic<int> cerrados_{0};
    std::thread hilo_;
};

}  // namespace testing_support
