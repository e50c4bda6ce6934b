// A label that answers a click, as the sales window's race buttons and
// unit-price labels do. One given a Tab focus policy (the unit prices)
// answers the space bar and Enter as a click while it has the focus, and
// shows the focus with a dotted frame inside its border, so the clerk
// chooses it without the mouse.
#pragma once

#include <QLabel>

class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

class EtiquetaClic : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    // A press and release of the left button over the label, or the space
    // bar or Enter while it has the focus.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* ev) override;
    void mouseReleaseEvent(QMouseEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;
    void paintEvent(QPaintEvent* ev) override;

private:
    bool presionada_ = false;
};
