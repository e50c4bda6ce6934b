// The controls the sales window and the game frames added to it are made
// of: the window's font at a size, a label and a button placed in twips.
#pragma once

#include <QFont>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

namespace controles_venta {

// "MS Sans Serif" (as mapped) at `puntos`, bold unless told otherwise.
QFont fuente(double puntos, bool negrita = true);
// A label; named only when `nombre` is not empty.
QLabel* etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int l, int t, int w, int h);
// A button that takes the focus by Tab only, as the design's graphical
// buttons; in the window's font at `puntos` when given.
QPushButton* boton(QWidget* padre, const QString& nombre, const QString& texto, int l, int t, int w, int h,
                   double puntos = 0);
// A selection box's ground (&H00BBGGRR: free, chosen, scratched, no horse)
// and its horse number in white where white reads on it, else in black:
// the number stays readable whatever the box's state.
void pintarCasilla(QCheckBox* casilla, quint32 fondo);

}  // namespace controles_venta
