// What a box shown over a board leaves of the board beneath it: the board
// must stay whole and as it was (no control hidden, no pixel of it changed
// out of the box's place) and take no input while the box shows.
#pragma once

#include <QImage>
#include <QRect>
#include <QStringList>
#include <QWidget>

namespace testing_support {

// The board as it is painted now, with the places of its controls in sight.
struct FotoTablero {
    QImage imagen;
    QStringList enVista;  // "name" of every named control of the board in sight
};

inline FotoTablero fotoTablero(QWidget* tablero, const QWidget* salvo = nullptr)
{
    FotoTablero f;
    f.imagen = tablero->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (QWidget* w : tablero->findChildren<QWidget*>())
        if (!w->isWindow() && w->isVisible() && !w->objectName().isEmpty() && w != salvo &&
            !(salvo && salvo->isAncestorOf(w)))
            f.enVista << w->objectName();
    f.enVista.sort();
    return f;
}

// The faults of the board while `caja` shows, against the picture taken
// before it opened: controls no longer in sight, pixels changed out of the
// box's place (board coordinates). Empty when the board stayed as it was.
// `enfocado`, the control of the board that had the focus before (the box
// takes it), may repaint as it loses it.
inline QStringList faltasTablero(const FotoTablero& antes, QWidget* tablero, QWidget* caja,
                                 const QWidget* enfocado = nullptr)
{
    QStringList faltas;
    const FotoTablero ahora = fotoTablero(tablero, caja);
    QStringList antesSinCaja;
    for (const QString& n : antes.enVista)
        if (n != caja->objectName() && !caja->findChild<QWidget*>(n))
            antesSinCaja << n;
    for (const QString& n : antesSinCaja)
        if (!ahora.enVista.contains(n))
            faltas << QStringLiteral("%1 is hidden under the box").arg(n);
    if (antes.imagen.size() != ahora.imagen.size()) {
        faltas << QStringLiteral("the board changed its size");
        return faltas;
    }
    const QRect sitio(caja->mapTo(tablero, QPoint(0, 0)), caja->size());
    const QRect foco = enfocado && tablero->isAncestorOf(enfocado)
                           ? QRect(enfocado->mapTo(tablero, QPoint(0, 0)), enfocado->size()).adjusted(-2, -2, 2, 2)
                           : QRect();
    int cambiados = 0;
    QRect donde;
    for (int y = 0; y < antes.imagen.height(); ++y)
        for (int x = 0; x < antes.imagen.width(); ++x)
            if (!sitio.contains(x, y) && !foco.contains(x, y) && antes.imagen.pixel(x, y) != ahora.imagen.pixel(x, y)) {
                ++cambiados;
                donde |= QRect(x, y, 1, 1);
            }
    if (cambiados)
        faltas << QStringLiteral("%1 pixels of the board changed beside the box, within %2,%3 %4x%5")
                      .arg(cambiados)
                      .arg(donde.x())
                      .arg(donde.y())
                      .arg(donde.width())
                      .arg(donde.height());
    return faltas;
}

}  // namespace testing_support
