// A pick's result as the administrator types it into the pick panel: the
// races from `inicio` to `fin`, the winners of each leg (one box each, more
// for a dead heat), the dividend and its base, the racetrack and centre.
#pragma once

#include "picks_results/ResultadosPicks.h"

#include <QString>
#include <vector>

namespace testing_support {

inline picks_results::EntradaPick EntradaPickTecleada(int piernas, int inicio, int fin,
                                                      const std::vector<std::vector<QString>>& ganadores,
                                                      const QString& dividendo, const QString& base,
                                                      const QString& hipodromo,
                                                      const QString& hipico = QStringLiteral("TODOS"))
{
    const picks_results::MiembroPick& m = picks_results::MiembroDePiernas(piernas);
    picks_results::EntradaPick e;
    e.piernas = piernas;
    e.casillas.resize(m.casillas);
    e.casillas[0] = QString::number(inicio);
    e.casillas[m.casillaFinal] = QString::number(fin);
    for (size_t k = 0; k < ganadores.size(); ++k)
        for (size_t j = 0; j < ganadores[k].size(); ++j)
            e.casillas[m.casillaPierna[k] + j] = ganadores[k][j];
    e.casillas[m.casillaDividendo] = dividendo;
    e.base = base;
    e.hipodromo = hipodromo;
    e.hipico = hipico;
    return e;
}

}  // namespace testing_support
