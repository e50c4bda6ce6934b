// The guard of a secret typed at a window against guessing: three wrong
// answers in a row block it for five minutes; a right answer starts the
// count again. It lives in memory for the run, on the clock it is given.
#pragma once

#include <QDateTime>

#include <functional>

struct BloqueoClave {
    static constexpr int Intentos = 3;
    static constexpr int Minutos = 5;

    int fallos = 0;
    QDateTime hasta;

    // Whole minutes left of the block, rounded up; 0 when not blocked.
    qint64 minutosRestantes(const QDateTime& ahora) const;
    // A wrong answer; true when it is the one that starts the block.
    bool fallo(const QDateTime& ahora);
    // A right answer.
    void acierto() { fallos = 0; }
};

// The clock blocks are measured on (tests move it).
using RelojBloqueo = std::function<QDateTime()>;
QDateTime AhoraUtc();
