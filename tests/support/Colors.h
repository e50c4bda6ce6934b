// Colours as &H00BBGGRR text, so that a failure reads like the design.
#pragma once

#include "platform/ui/Twips.h"

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <QString>

namespace testing_support {

inline QString bgrText(const QColor& c)
{
    const quint32 v = static_cast<quint32>(c.red()) | static_cast<quint32>(c.green()) << 8 |
                      static_cast<quint32>(c.blue()) << 16;
    return QStringLiteral("&H%1").arg(v, 8, 16, QLatin1Char('0')).toUpper();
}

// A design colour as the program converts it.
inline QString bgrText(quint32 design) { return bgrText(ui::colorBgr(design)); }

// A control's own face (its palette's window colour).
inline QString backColorText(const QWidget* w) { return bgrText(w->palette().color(QPalette::Window)); }

// The contrast of a control's text on its own face: its palette's text
// and window colours in the colour group its state paints with (a locked
// control's text in the disabled group).
inline double textContrast(const QWidget* w, QPalette::ColorRole texto = QPalette::WindowText)
{
    const QPalette::ColorGroup g = w->isEnabled() ? QPalette::Active : QPalette::Disabled;
    return ui::contrast(w->palette().color(g, texto), w->palette().color(g, QPalette::Window));
}

}  // namespace testing_support
