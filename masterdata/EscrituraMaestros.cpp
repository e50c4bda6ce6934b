/*
 * Fills the four texts of a TextosEscritura, leaving the second one, for success, empty.
 */
#include "masterdata/EscrituraMaestros.h"

TextosEscritura TextosMaestro(const QString& titulo, const QString& alHacer, const QString& quedo,
                              const QString& revise)
{
    return {titulo, QString(), QStringLiteral("NO SE PUDO ") + alHacer, TextoDesconocido(alHacer, quedo, revise)};
}
