// The first read of a sale (the win/place/show sale's read, the exotic and
// pick sales' locking read that begins their transaction) is the first
// statement after the window stood idle, so it is the one that finds out a
// connection the network closed meanwhile: the error comes at once. That
// read writes nothing, so it is sent once more, on the new connection the
// data layer opens. A read that waited (a silent link) is not repeated: the
// clerk is told at the time limit.
#pragma once

#include "platform/db/Database.h"

#include <QElapsedTimer>

#include <functional>

// A failure within this time of the read's start counts as found out at once.
inline constexpr int ReintentoLecturaMs = 1000;

// Runs `leer`; when it failed on a lost connection within
// ReintentoLecturaMs, runs `antesDeRepetir` (when given) and `leer` once
// more. Any other failure, and the second attempt's, is thrown as it came.
template <class Leer>
auto LeerReintentando(Leer&& leer, const std::function<void()>& antesDeRepetir = {}) -> decltype(leer())
{
    QElapsedTimer reloj;
    reloj.start();
    try {
        return leer();
    } catch (const db::DbError& e) {
        if (!e.connectionLost() || reloj.elapsed() >= ReintentoLecturaMs)
            throw;
    }
    if (antesDeRepetir)
        antesDeRepetir();
    return leer();
}
