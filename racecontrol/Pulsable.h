// A picture, label or small frame of the administration window that answers
// the mouse with the events its handlers are written for: a click, then a
// double-click (a double-click comes after the click of its first press),
// and the press and release of the button (the lock images' border).
#pragma once

#include <QLabel>

class Pulsable : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();
    void doubleClicked();
    void pressed();
    void released();

protected:
    void mousePressEvent(QMouseEvent* ev) override;
    void mouseReleaseEvent(QMouseEvent* ev) override;
    void mouseDoubleClickEvent(QMouseEvent* ev) override;

private:
    bool presionada_ = false;
};
