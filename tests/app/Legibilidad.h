// What a user sees of a window's controls: where a caption's text is drawn
// and whether it fits its control, the colours a control's text is drawn in
// and on, and their contrast. Used to check every window at once.
#pragma once

#include "platform/ui/Twips.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace legibilidad {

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
QStringList Faltas(QWidget* ventana, double contrasteMinimo = ui::MinimumTextContrast);

}  // namespace legibilidad
