// The workstation's printer settings: where tickets go, whether they are
// printed, whether the page printer draws the ticket code's barcode, and the
// page printer's font size. Kept in the workstation settings file (MK2.bin,
// path Ajustes().archivo_estacion), one line of four comma-separated fields:
//
//   "WINDOWS2:",1,1,9<CR><LF>
//
// the target between double quotes, then the three whole numbers.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The session's values, read by every printing handler. Start values: empty
// target, nothing printed, no barcode, size 0.
extern QString puerto_impresion;           // "LPT1:".."COM10:", "WINDOWS:", "WINDOWS2:" or a typed target
extern std::int16_t imprimir_ticket;       // 1 = print tickets, 0 = print nothing
extern std::int16_t imprimir_codigobarras; // 1 = barcode on page-printer tickets
extern std::int16_t tamano_letra;          // font size of the page printer

// The file's bytes for the given values. A double quote cannot be stored in
// the quoted field and is left out of the target.
QByteArray LineaConfImpresion(const QString& puerto, std::int16_t ticket, std::int16_t codigoBarras,
                              std::int16_t tamano);

// Reads the settings file into the four values, in order. Stops at the first
// failure (no file, an unreadable file, fewer than four fields, a field that
// is not a 16-bit whole number) and returns false; the values read before
// the failure keep their new values, the others are left as they were.
bool LeerConfImpresion();

// Writes the four current values to the settings file. The file is replaced
// whole (a new file renamed over the old one), so a failure never leaves an
// empty or partial file. False when it cannot be written.
bool GuardarConfImpresion();
