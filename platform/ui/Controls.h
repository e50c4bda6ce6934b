// Small constructors of the controls the windows build by hand.
#pragma once

#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QString>

namespace ui {

// A combo whose text can be typed, never added to its list by Enter.
inline QComboBox* editableCombo(QWidget* parent, const QString& objectName = QString())
{
    auto* c = new QComboBox(parent);
    if (!objectName.isEmpty())
        c->setObjectName(objectName);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// A button with its caption and name, placed in twips.
inline QPushButton* button(QWidget* parent, const QString& objectName, const QString& caption, int left, int top,
                           int width, int height)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    placeTwips(b, left, top, width, height);
    return b;
}

// A check box that stands as a cell of a grid: a click anywhere on its face
// ticks it, not only on its box and caption.
class CellCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace ui
