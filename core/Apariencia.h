// Titles and colours that many windows share, written once.
#pragma once

#include <QString>

// The title of a message that refuses what was typed.
inline const QString TituloValidacionDatos = QStringLiteral("VALIDACIÓN DE DATOS");

// The face of a button that is not chosen (BGR, as the windows' colours
// are given).
constexpr quint32 GrisBoton = 0x00E0E0E0;
