// What a user sees of a window's controls: where a caption's text is drawn
// and whether it fits its control, the colours a control's text is drawn in
// and on, and their contrast. Used to check every window at once.
#pragma once

#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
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
// enough contrast, and every fault of FaltasPintadas. One line per fault,
// naming the control.
QStringList Faltas(QWidget* ventana, double contrasteMinimo = ui::MinimumTextContrast);

// Faults of the window as it is painted now, its picture taken once:
// - a control cut by a container it lies in, or left wholly out of sight;
// - a control lying over another control (of any container) where nothing
//   opaque lies between them: a frame shown over others that does not
//   paint its own ground shows what it covers through it;
// - a control partly hidden under an opaque frame shown over it, the rest
//   showing beside the frame (a frame hides whole controls or none);
// - a caption whose pixels do not read on the pixels painted behind them
//   (the control's own face, its frame's ground, a style's colours);
// - a ticked check box or radio button whose mark does not stand out of
//   its box (NonTextContrast);
// - a list's head or cell wider than its column, columns pushed out of a
//   list's view by a column far wider than it needs;
// - a date picker that does not speak Spanish, a caption that says a name
//   twice;
// - a field's or a closed list box's text wider than the box shows.
// One line per fault, naming the control.
QStringList FaltasPintadas(QWidget* ventana, double contrasteMinimo = ui::MinimumTextContrast);

// The least contrast of a mark that is no text (a tick) with its box.
constexpr double NonTextContrast = 3.0;

// Faults of the window's combo boxes picked with the mouse: every visible
// enabled box with items is clicked, its list's item (another than the
// chosen one when there are two or more) clicked on the list's view as a
// user does; the item must stay chosen once the list closes and once the
// focus moves on, and the box must tell its action (activated). Only
// the boxes inside `dentro`. One line per fault, naming the box.
QStringList FaltasEleccion(QWidget* ventana, QWidget* dentro);

// Opens a box's list with a click on its arrow and clicks the item
// `indice` on the list's view (-1: the item after the chosen one), as a
// user does: the item's text, none when the list has no item.
std::optional<QString> ElegirConRaton(QComboBox* c, int indice);

// Faults of the lists with rows inside `marco` whose every column a user
// must see at once: a column that ends beyond the list's view.
QStringList FaltasColumnasFuera(QWidget* marco);

// Faults of a frame just asked for: something painted over it (it must
// come to the front).
QStringList FaltasDelante(QWidget* ventana, QWidget* marco);

// Faults of a message box as it shows a request: a title the box is too
// narrow to show whole in its title bar.
QStringList FaltasMensaje(const ui::MessageRequest& pedido);

}  // namespace legibilidad
