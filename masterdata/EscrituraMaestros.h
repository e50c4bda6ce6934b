// The writes of the master data (users, centres, racetracks, race rows)
// when the reply can be lost: each goes through EscribirConValor
// (core/EscrituraVerificada) and gives back its own result together with
// what became of the write, so the window says done, not done or not known
// (core/AvisoEscritura), never a lost connection for a change that stands.
#pragma once

#include "core/AvisoEscritura.h"
#include "core/EscrituraVerificada.h"

#include <QString>

// The texts of a master-data write that was not done or is not known,
// titled as the window's other messages: "NO SE PUDO <alHacer>" and
// TextoDesconocido(alHacer, quedo, revise). No box when it is done: the
// window shows its own message then.
TextosEscritura TextosMaestro(const QString& titulo, const QString& alHacer, const QString& quedo,
                              const QString& revise);
