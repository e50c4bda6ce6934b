/*
 * Creates labels, buttons and frames at pixel positions, each placed by px and each owned by its
 * Qt parent, so callers keep plain pointers and delete nothing.
 */
#include "racecontrol/DisposicionAdmin.h"

#include "platform/ui/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace disposicion_admin {

// Pixel layout helper: the design is laid out in pixels at 96 dpi and
// placed through the twips conversion.
void px(QWidget* w, int l, int t, int ancho, int alto)
{
    ui::placeTwips(w, ui::pixelsToTwips(l), ui::pixelsToTwips(t), ui::pixelsToTwips(ancho), ui::pixelsToTwips(alto));
}

QLabel* etiqueta(QWidget* padre, const QString& texto, int l, int t, int w, int h,
                 Qt::Alignment a)
{
    auto* e = new QLabel(texto, padre);
    px(e, l, t, w, h);
    e->setAlignment(a);
    return e;
}

QPushButton* boton(QWidget* padre, const QString& nombre, const QString& texto, int l, int t, int w, int h)
{
    auto* b = new QPushButton(texto, padre);
    // The object name is what findChild and style sheets can select the button by.
    b->setObjectName(nombre);
    px(b, l, t, w, h);
    return b;
}

QPushButton* botonImagen(QWidget* padre, const QString& nombre, QStyle::StandardPixmap icono, const QString& ayuda,
                         int l, int t, int w, int h)
{
    auto* b = boton(padre, nombre, QString(), l, t, w, h);
    b->setIcon(padre->style()->standardIcon(icono));
    // The picture is 16 pixels smaller than the button each way: 60 by 48 gives 44 by 32. A side
    // of 16 or less would leave no room for it.
    b->setIconSize(QSize(w - 16, h - 16));
    b->setToolTip(ayuda);
    return b;
}

QFrame* marco(QWidget* padre, const QString& nombre, int l, int t, int w, int h)
{
    auto* m = new QFrame(padre);
    m->setObjectName(nombre);
    px(m, l, t, w, h);
    return m;
}

}  // namespace disposicion_admin
