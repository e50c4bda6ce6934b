// Amounts written in tests as numbers: M(12.5) is 12,50.
#pragma once

#include "core/Monto.h"

#include <stdexcept>

inline Monto M(double valor)
{
    const std::optional<Monto> m = Monto::DeDouble(valor);
    if (!m)
        throw MontoFueraDeRango();
    return *m;
}
