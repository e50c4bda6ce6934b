// A text shown whole on a label of fixed size.
#pragma once

#include <QFont>
#include <QString>

class QLabel;

namespace ui {

// Shows `text` in the label: in the font `font`, or smaller as far as needed
// for the text to fit the label's width (a long name on a label of fixed
// size), never below 6 points.
void setTextFitting(QLabel* label, const QString& text, QFont font);

}  // namespace ui
