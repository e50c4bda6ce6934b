/*
 * Turns a label's mouse events into signals, with presionada_ carrying the left press over to the
 * release that may complete it as a click.
 */
#include "racecontrol/Pulsable.h"

#include <QMouseEvent>

void Pulsable::mousePressEvent(QMouseEvent* ev)
{
    presionada_ = ev->button() == Qt::LeftButton;
    if (presionada_)
        emit pressed();
    QLabel::mousePressEvent(ev);
}

void Pulsable::mouseReleaseEvent(QMouseEvent* ev)
{
    // Dragging off the label before letting go gives released() but no clicked().
    const bool clic = presionada_ && ev->button() == Qt::LeftButton && rect().contains(ev->position().toPoint());
    const bool soltada = presionada_ || ev->button() == Qt::LeftButton;
    presionada_ = false;
    QLabel::mouseReleaseEvent(ev);
    if (soltada && ev->button() == Qt::LeftButton)
        emit released();
    if (clic && isEnabled())
        emit clicked();
}

// The release that follows finds presionada_ false, so it emits released() alone.
void Pulsable::mouseDoubleClickEvent(QMouseEvent* ev)
{
    // The second press of a double-click is no click of its own.
    presionada_ = false;
    if (ev->button() == Qt::LeftButton) {
        emit pressed();
        if (isEnabled())
            emit doubleClicked();
    }
}
