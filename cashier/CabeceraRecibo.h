// The head that the window's page receipts (sales summary, scratched
// horses) share, and their dividing line.
#pragma once

#include <QString>
#include <QStringList>

// A line of 38 hyphens.
inline const QString GuionesRecibo = QString(38, QLatin1Char('-'));

// The company line and the receipt's title as given (each receipt pads them
// its own way), a dot line, the centre, a dot line and "Taq:: " with the
// window.
QStringList CabeceraRecibo(const QString& empresa, const QString& titulo, const QString& centro,
                           const QString& taquilla);
