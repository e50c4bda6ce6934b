/*
 * Makes the labels and buttons the sales frames are built from, sized in twips through
 * `ui::placeTwips` and owned by the parent they are given, and paints the selection boxes.
 */
#include "sales/ControlesVenta.h"

#include "platform/ui/Twips.h"
#include "sales/SeleccionVenta.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace controles_venta {

QFont fuente(double puntos, bool negrita) { return ui::designFont(QStringLiteral("MS Sans Serif"), puntos, negrita); }

QLabel* etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int l, int t, int w, int h)
{
    auto* e = new QLabel(texto, padre);
    if (!nombre.isEmpty())
        e->setObjectName(nombre);
    ui::placeTwips(e, l, t, w, h);
    return e;
}

QPushButton* boton(QWidget* padre, const QString& nombre, const QString& texto, int l, int t, int w, int h,
                   double puntos)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    ui::placeTwips(b, l, t, w, h);
    b->setFocusPolicy(Qt::TabFocus);
    // Zero keeps the font the button inherits from its parent.
    if (puntos > 0)
        b->setFont(fuente(puntos));
    return b;
}

void pintarCasilla(QCheckBox* casilla, quint32 fondo)
{
    ui::setBackColor(casilla, fondo);
    // Black or white is worked out from the new ground, so both change together.
    ui::setForeColor(casilla, ui::readableOn(fondo, ColorVenta::Blanco));
}

}  // namespace controles_venta
