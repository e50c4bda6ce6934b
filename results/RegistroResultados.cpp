#include "results/RegistroResultados.h"

#include "racecontrol/Form_Admin_Win.h"
#include "results/MarcoResultados.h"

void RegistrarResultados()
{
    RegistrarExtensionAdmin([](Form_Admin_Win& w) { new MarcoResultados(w); });
}
