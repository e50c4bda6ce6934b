#include "platform/ui/Twips.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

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

namespace {

double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

}  // namespace

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

quint32 readableOn(quint32 ground, quint32 wanted)
{
    const QColor g = colorBgr(ground);
    if (contrast(g, colorBgr(wanted)) >= MinimumTextContrast)
        return wanted;
    constexpr quint32 black = 0x00000000;
    constexpr quint32 white = 0x00FFFFFF;
    return contrast(g, colorBgr(black)) >= contrast(g, colorBgr(white)) ? black : white;
}

void setBackColor(QWidget* w, quint32 bgrValue)
{
    // The colour is the control's own face, as a design's BackColor was: a
    // field, list or grid gets it as its base, a button as its face, any
    // other control (a frame, a label, a window) as its ground. The ground
    // of a container is not the base of the fields inside it, which keep
    // their own white.
    QPalette p = w->palette();
    const QColor c = colorBgr(bgrValue);
    p.setColor(QPalette::Window, c);
    const bool campo = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                       qobject_cast<QAbstractItemView*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                       qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
    if (campo)
        p.setColor(QPalette::Base, c);
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w))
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

namespace {

// Installed fonts that stand in for the design fonts: the same widths where
// a metric-compatible font exists (Times New Roman, Arial, Courier New), and
// for the system fonts the closest installed widths.
struct Sustituto {
    const char* disenio;
    const char* instalada;
};
constexpr Sustituto kSustitutos[] = {
    {"Times New Roman", "Liberation Serif"}, {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},           {"Courier New", "Liberation Mono"},
    {"Verdana", "DejaVu Sans"},
};

QString familiaInstalada(const QString& family)
{
    static const QStringList installed = QFontDatabase::families();
    if (installed.contains(family, Qt::CaseInsensitive))
        return family;
    for (const Sustituto& s : kSustitutos) {
        if (family.compare(QLatin1String(s.disenio), Qt::CaseInsensitive) == 0 &&
            installed.contains(QLatin1String(s.instalada), Qt::CaseInsensitive))
            return QLatin1String(s.instalada);
    }
    if (installed.contains(QStringLiteral("Liberation Sans"), Qt::CaseInsensitive))
        return QStringLiteral("Liberation Sans");
    return QStringLiteral("DejaVu Sans");
}

}  // namespace

QFont designFont(const QString& family, double pointSize, bool bold)
{
    QFont f;
    f.setFamily(familiaInstalada(family));
    f.setStyleHint(family.contains(QStringLiteral("Times"), Qt::CaseInsensitive) ? QFont::Serif : QFont::SansSerif);
    f.setPointSizeF(pointSize > 0 ? pointSize : 8.0);
    f.setBold(bold);
    return f;
}

void useDesignDefaults()
{
    QApplication::setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
    // Text of a locked control in a grey (&H005F5F5F) that stays
    // readable on white and on the light grey faces of buttons and lists.
    QPalette p = QApplication::palette();
    const QColor gris = colorBgr(GrayText);
    for (const auto rol : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, rol, gris);
    // A locked box keeps its white, as the design's boxes did.
    p.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    QApplication::setPalette(p);
}

}  // namespace ui
