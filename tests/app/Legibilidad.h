// What a user sees of a window's controls: where a caption's text is drawn
// and whether it fits its control, the colours a control's text is drawn in
// and on, and their contrast. Used to check every window at once.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace legibilidad {

// Contrast ratio of two colours (1 to 21), from their relative luminance.
double Contraste(const QColor& a, const QColor& b);

// The text colour and the ground colour of a control's text, as its style
// draws it (enabled or disabled) in its window; invalid colours for a
// control without text of its own.
struct Colores {
    QColor texto;
    QColor fondo;
};
Colores ColoresDe(const QWidget* w, QWidget* ventana);

// Faults of one window: captions wider or taller than their control or
// covered by another control, controls outside the window, texts without
// enough contrast. One line per fault, naming the control.
QStringList Faltas(QWidget* ventana, double contrasteMinimo = 4.5);

}  // namespace legibilidad
