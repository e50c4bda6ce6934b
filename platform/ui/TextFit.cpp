/*
 * Shrinks a label's font in half-point steps until its text fits.
 */
#include "platform/ui/TextFit.h"

#include <QFontMetrics>
#include <QLabel>

namespace ui {

void setTextFitting(QLabel* label, const QString& text, QFont font)
{
    const int room = label->contentsRect().width() - 2 * label->margin() - 4;
    // A font sized in pixels reports -1 here and is not shrunk.
    while (font.pointSizeF() > 6 && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
    label->setText(text);
}

}  // namespace ui
