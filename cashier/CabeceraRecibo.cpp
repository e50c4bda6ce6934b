/*
 * Puts the shared receipt head together as six lines, with no padding of its own.
 */
#include "cashier/CabeceraRecibo.h"

QStringList CabeceraRecibo(const QString& empresa, const QString& titulo, const QString& centro,
                           const QString& taquilla)
{
    return {empresa, titulo, QStringLiteral("."), centro, QStringLiteral("."), QStringLiteral("Taq:: ") + taquilla};
}
