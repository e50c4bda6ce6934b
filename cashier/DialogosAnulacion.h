// The cancel dialogues, with their input and message boxes, on the
// session's user: the window's (Qanularboleto) and the administration's by
// code (Btn_Anular) and by row number (boton_anular). Each ends with one
// message box.
#pragma once

#include "platform/db/Database.h"

#include <QString>

// The window: code, reason, confirmation; the clerk's own tickets only.
void Qanularboleto(const db::ConnectionPtr& conexion);
// Btn_Anular: code, reason (masked: the override code may be typed there),
// confirmation; any ticket.
void AnularPorCodigo(const db::ConnectionPtr& conexion);
// boton_anular: reason (masked) for the row number in textoBoleto; no
// confirmation. True when the ticket was cancelled.
bool AnularPorNumero(const db::ConnectionPtr& conexion, const QString& textoBoleto);
