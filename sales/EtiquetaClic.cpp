/*
 * Gives a label the click of a button: a left press arms `presionada_`, the release disarms it and
 * emits `clicked` when both fell on the label, and the keyboard path emits the same signal for a
 * label the Tab key can reach.
 */
#include "sales/EtiquetaClic.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

void EtiquetaClic::mousePressEvent(QMouseEvent* ev)
{
    presionada_ = ev->button() == Qt::LeftButton;
    QLabel::mousePressEvent(ev);
}

void EtiquetaClic::mouseReleaseEvent(QMouseEvent* ev)
{
    // Letting go outside the label cancels the click.
    const bool clic = presionada_ && ev->button() == Qt::LeftButton && rect().contains(ev->position().toPoint());
    presionada_ = false;
    QLabel::mouseReleaseEvent(ev);
    if (clic && isEnabled())
        emit clicked();
}

void EtiquetaClic::keyPressEvent(QKeyEvent* ev)
{
    const int k = ev->key();
    if ((k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter) && ev->modifiers() == Qt::NoModifier &&
        (focusPolicy() & Qt::TabFocus)) {
        // A held key clicks once; its repeats are swallowed.
        if (!ev->isAutoRepeat() && isEnabled())
            emit clicked();
        ev->accept();
        return;
    }
    QLabel::keyPressEvent(ev);
}

void EtiquetaClic::paintEvent(QPaintEvent* ev)
{
    QLabel::paintEvent(ev);
    if (!hasFocus())
        return;
    QPainter p(this);
    QStyleOptionFocusRect o;
    o.initFrom(this);
    o.rect = contentsRect().adjusted(2, 2, -2, -2);
    o.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, this);
}
