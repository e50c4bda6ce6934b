// The administration window's layout helpers: its design is laid out in
// pixels at 96 dpi and placed through the twips conversion. The panels that
// later subsystems add to the window use the same ones.
#pragma once

#include <QString>
#include <QStyle>
#include <Qt>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace disposicion_admin {

void px(QWidget* w, int l, int t, int ancho, int alto);
QLabel* etiqueta(QWidget* padre, const QString& texto, int l, int t, int w, int h,
                 Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter);
QPushButton* boton(QWidget* padre, const QString& nombre, const QString& texto, int l, int t, int w, int h);
// A button that shows a picture, its text as the tip.
QPushButton* botonImagen(QWidget* padre, const QString& nombre, QStyle::StandardPixmap icono, const QString& ayuda,
                         int l, int t, int w, int h);
QFrame* marco(QWidget* padre, const QString& nombre, int l, int t, int w, int h);

}  // namespace disposicion_admin
