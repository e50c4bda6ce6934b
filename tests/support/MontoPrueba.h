// Amounts written in tests as numbers: M(12.5) is 12,50. The literal is read
// from its shortest exact decimal text (the number as written) and rounded to
// cents once: M(2.675) is 2,68, M(1.234999999999) is 1,23.
#pragma once

#include "core/Monto.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

inline Monto M(double valor)
{
    if (!std::isfinite(valor) || std::fabs(valor) >= 1e13)
        throw MontoFueraDeRango();
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed);
    const std::optional<Monto> m =
        r.ec == std::errc() ? Monto::DeVal(QString::fromLatin1(buf, static_cast<qsizetype>(r.ptr - buf))) : std::nullopt;
    if (!m)
        throw MontoFueraDeRango();
    return *m;
}
