// One-dimensional barcodes drawn as filled black boxes.
//
// An encoder turns a text into a pattern of element widths: each character
// of the pattern is a digit giving the width, in modules, of one element;
// elements alternate bar, space, bar, ..., starting with a bar. The encoders
// are pure: they return the pattern. DibujarCodigoBarras encodes its text,
// keeps the pattern in patron_barras and paints it.
//
// Drawing: a module is `ancho` units of the painter; bars and spaces are
// exactly their nominal widths (a reader measures bar and space together:
// spaces drawn wider than bars make a code unreadable at a ticket printer's
// 203 dpi). No quiet zone and no text under the bars: the caller's x leaves
// the margin. Coordinates are the painter's own: a caller that works in twips on
// a printer page scales the painter to twips first.
#pragma once

#include <QRectF>
#include <QString>

#include <cstdint>
#include <vector>

class QPainter;

// Pattern of the last barcode drawn by DibujarCodigoBarras (empty after an
// unknown type).
extern QString patron_barras;

// Code 39, wide = 2: start "*", each character's nine widths followed by a
// narrow space, stop "*". Lower-case letters are not in the set (the drawing
// upper-cases first); characters outside the set are left out. No check
// character.
QString Codificar39(const QString& texto);

// Code 128, code set B: Start B, each character's value (space .. "~" are
// 0 .. 94, DEL is 95), the check value (104 plus value times position,
// modulo 103), Stop. Characters outside code set B are left out; positions
// count the encoded characters, so the check always matches the symbol.
QString Codificar128(const QString& texto);

// Interleaved 2 of 5, narrow = 1, wide = 3, no check digit: start 1111, the
// digits in pairs (the first digit's widths on the bars, the second's on the
// spaces), stop 311. Characters that are not digits are left out, and an odd
// count of digits gets a leading "0" so that every pair is complete.
QString Codificar2de5(const QString& texto);

// Codabar, wide = 2: start "A", each character's seven widths followed by a
// narrow space, stop "A". Characters outside the set (digits, "-$:/.+",
// "A".."D") are left out.
QString CodificarCodabar(const QString& texto);

// The boxes (bars) that a pattern gives at a module width, bar height and
// top left corner of the first bar.
std::vector<QRectF> CajasCodigoBarras(const QString& patron, double ancho, double alto, double x, double y);

// Paints a pattern's bars in black.
void DibujarPatronBarras(QPainter& superficie, const QString& patron, double ancho, double alto, double x, double y);

// Draws the barcode of a text. tipo is "39", "128", "2/5" or "Codabar";
// another type draws nothing. For "39" and "Codabar" the caller's text is
// replaced by its upper-case form, for "2/5" by its padded form (a leading
// "0" when its length is odd) before it is encoded.
void DibujarCodigoBarras(const QString& tipo, QString& texto, QPainter& superficie, std::int16_t ancho,
                         float alto, float x, float y);
