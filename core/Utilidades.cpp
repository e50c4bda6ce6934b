#include "core/Utilidades.h"

#include "platform/ui/Twips.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

QPoint PosicionCentrada(int W, int H, int w, int h)
{
    const int left = W / 2 - w / 2;
    const int top = (H / 2 - h / 2) - (h / 2) / 3;
    return QPoint(left, top);
}

namespace {
QSize pantallaTwips()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    const QSize px = s ? s->size() : QSize(1024, 768);
    return QSize(ui::pixelsToTwips(px.width()), ui::pixelsToTwips(px.height()));
}
}  // namespace

void CentrarForm(QWidget* ventana)
{
    const QSize p = pantallaTwips();
    const QRect g = ui::geometryTwips(ventana);
    const QPoint pos = PosicionCentrada(p.width(), p.height(), g.width(), g.height());
    ui::moveTwips(ventana, pos.x(), pos.y());
}

void CentrarEnContenedor(QWidget* marco, QWidget* contenedor)
{
    const QRect c = ui::geometryTwips(contenedor);
    const QRect g = ui::geometryTwips(marco);
    const QPoint pos = PosicionCentrada(c.width(), c.height(), g.width(), g.height());
    ui::moveTwips(marco, pos.x(), pos.y());
}

void CentrarFrame(QWidget* marco)
{
    const QRect g = ui::geometryTwips(marco);
    ui::moveTwips(marco, pantallaTwips().width() / 2 - g.width() / 2, g.y());
}

void MarcoFijoCentrado(QWidget* ventana)
{
    auto* marco = qobject_cast<QMdiSubWindow*>(ventana->parentWidget());
    if (!marco)
        return;
    // After the show under way: changing a shown frame's flags shows it again.
    QPointer<QMdiSubWindow> m(marco);
    QTimer::singleShot(0, marco, [m] {
        if (!m)
            return;
        const Qt::WindowFlags fijo = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (m->windowFlags() != fijo) {
            m->setWindowFlags(fijo);
            if (m->isMaximized() || m->isMinimized())
                m->showNormal();
            m->show();
            m->adjustSize();
        }
        CentrarForm(m);
    });
}

QString ObtenerMacDe(const QString& carpetaInterfaces)
{
    QDir dir(carpetaInterfaces);
    const QStringList nombres = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString& n : nombres) {
        const QString base = dir.filePath(n);
        // A physical adapter has a device behind it; loopback, bridges and
        // virtual pairs have none.
        if (!QFileInfo::exists(base + QStringLiteral("/device")))
            continue;
        QFile f(base + QStringLiteral("/address"));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString mac = QString::fromLatin1(f.readAll()).trimmed().toUpper();
        if (mac.isEmpty() || mac == QStringLiteral("00:00:00:00:00:00"))
            continue;
        return mac;
    }
    return {};
}

QString ObtenerMac() { return ObtenerMacDe(QStringLiteral("/sys/class/net")); }
