#include "core/BloqueoClave.h"

#include <algorithm>

qint64 BloqueoClave::minutosRestantes(const QDateTime& ahora) const
{
    if (!hasta.isValid() || ahora >= hasta)
        return 0;
    return std::max<qint64>(1, (ahora.secsTo(hasta) + 59) / 60);
}

bool BloqueoClave::fallo(const QDateTime& ahora)
{
    if (++fallos < Intentos)
        return false;
    fallos = 0;
    hasta = ahora.addSecs(Minutos * 60);
    return true;
}

QDateTime AhoraUtc() { return QDateTime::currentDateTimeUtc(); }
