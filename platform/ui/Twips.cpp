#include "platform/ui/Twips.h"

#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

namespace ui {

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

void placeTwips(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twipsRect(left, top, width, height));
}

QRect geometryTwips(const QWidget* w)
{
    const QRect g = w->geometry();
    return QRect(pixelsToTwips(g.x()), pixelsToTwips(g.y()), pixelsToTwips(g.width()), pixelsToTwips(g.height()));
}

void moveTwips(QWidget* w, int left, int top) { w->move(twipsToPixels(left), twipsToPixels(top)); }

QColor colorBgr(quint32 v) { return QColor::fromRgb(bgr(v)); }

void setBackColor(QWidget* w, quint32 bgrValue)
{
    QPalette p = w->palette();
    const QColor c = colorBgr(bgrValue);
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void setForeColor(QWidget* w, quint32 bgrValue)
{
    QPalette p = w->palette();
    const QColor c = colorBgr(bgrValue);
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

QFont designFont(const QString& family, double pointSize, bool bold)
{
    static const QStringList installed = QFontDatabase::families();
    QFont f;
    if (installed.contains(family, Qt::CaseInsensitive)) {
        f.setFamily(family);
    } else {
        f.setFamily(QStringLiteral("DejaVu Sans"));
        f.setStyleHint(QFont::SansSerif);
    }
    f.setPointSizeF(pointSize > 0 ? pointSize : 8.0);
    f.setBold(bold);
    return f;
}

}  // namespace ui
