// Small constructors of the controls the windows build by hand.
#pragma once

#include <QComboBox>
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

}  // namespace ui
