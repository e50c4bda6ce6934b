// Positions, sizes and colours given in the window designs' units: twips
// (15 twips = 1 pixel at 96 dpi) and colours as &H00BBGGRR.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

class QWidget;

namespace ui {

constexpr int TwipsPerPixel = 15;

constexpr int twipsToPixels(int twips) { return (twips + (twips >= 0 ? 7 : -7)) / TwipsPerPixel; }
constexpr int pixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }

QRect twipsRect(int left, int top, int width, int height);
// Places a widget at a position and size given in twips.
void placeTwips(QWidget* w, int left, int top, int width, int height);
// The widget's geometry in twips (left, top, width, height).
QRect geometryTwips(const QWidget* w);
void moveTwips(QWidget* w, int left, int top);

// A colour written &H00BBGGRR (blue, green and red bytes).
constexpr QRgb bgr(quint32 v) { return qRgb(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }
QColor colorBgr(quint32 v);
// Sets a widget's background colour (palette and autofill): a field's,
// list's or grid's base, a button's face, any other widget's ground (not
// passed on to the fields inside it); and its text colour.
void setBackColor(QWidget* w, quint32 bgrValue);
void setForeColor(QWidget* w, quint32 bgrValue);

// Contrast ratio of two colours (1 to 21), from their relative luminance.
double contrast(const QColor& a, const QColor& b);
// The least contrast a text keeps with its ground.
constexpr double MinimumTextContrast = 4.5;
// The colour to write on a ground: the wanted one when it reads there,
// else black or white, whichever reads better. Grounds that carry a
// meaning (red for scratched or closed) keep their colour; the text
// changes instead.
quint32 readableOn(quint32 ground, quint32 wanted);

// The font of a design ("MS Sans Serif", "Arial", ...) at a size in points,
// mapped to an installed font: Times New Roman, Arial and Courier New to
// their metric twins, MS Sans Serif to the Arial twin, Verdana to DejaVu
// Sans; other missing fonts to one sans-serif.
QFont designFont(const QString& family, double pointSize, bool bold = false);
// The grey text of a locked control, readable on white and light grey.
constexpr quint32 GrayText = 0x005F5F5F;
// Makes the design's system font (MS Sans Serif 8.25) the application's
// font, for every control that names none, and the system's grey the text
// colour of locked controls.
void useDesignDefaults();

}  // namespace ui
