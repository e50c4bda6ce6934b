#include "sales/EtiquetaClic.h"

#include <QMouseEvent>

void EtiquetaClic::mousePressEvent(QMouseEvent* ev)
{
    presionada_ = ev->button() == Qt::LeftButton;
    QLabel::mousePressEvent(ev);
}

void EtiquetaClic::mouseReleaseEvent(QMouseEvent* ev)
{
    const bool clic = presionada_ && ev->button() == Qt::LeftButton && rect().contains(ev->position().toPoint());
    presionada_ = false;
    QLabel::mouseReleaseEvent(ev);
    if (clic && isEnabled())
        emit clicked();
}
