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
// Sets a widget's background and text colours (palette and autofill).
void setBackColor(QWidget* w, quint32 bgrValue);
void setForeColor(QWidget* w, quint32 bgrValue);

// The font of a design ("MS Sans Serif", "Arial", ...) at a size in points,
// mapped to an installed font; fonts missing here map to one sans-serif.
QFont designFont(const QString& family, double pointSize, bool bold = false);

}  // namespace ui
