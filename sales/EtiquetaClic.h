// A label that answers a click, as the sales window's race buttons and
// unit-price labels do.
#pragma once

#include <QLabel>

class QMouseEvent;

class EtiquetaClic : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    // A press and release of the left button over the label.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* ev) override;
    void mouseReleaseEvent(QMouseEvent* ev) override;

private:
    bool presionada_ = false;
};
