// The general message to the windows and managers (configuracion.mensajetaq)
// and the customers' message (mensajeclientes): written alone, never
// together with the rest of the configuration row, so a store never turns
// back what another workstation changed there (the business date above all).
#pragma once

#include "platform/db/Database.h"

#include <QString>

// The longest message the columns hold and the message box accepts.
inline constexpr int LargoMensaje = 400;

// Stores the general message, as given. Raises db::DbError when it fails
// or when there is no configuration row to hold it.
void GuardarMensaje(const db::ConnectionPtr& conexion, const QString& mensaje);
// Empties both messages in one statement; the same failures.
void BorrarMensajes(const db::ConnectionPtr& conexion);
