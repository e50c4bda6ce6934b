/*
 * Registers a callback that builds a results panel for each administration window.
 */
#include "results/RegistroResultados.h"

#include "racecontrol/ContextoAdmin.h"
#include "results/MarcoResultados.h"

void RegistrarResultados()
{
    RegistrarExtensionAdmin([](ContextoAdmin& c) { new MarcoResultados(c); });
}
