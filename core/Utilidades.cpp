#include "core/Utilidades.h"

#include "platform/ui/Twips.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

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

namespace {
// Keeps a frame centred across the window that holds it, whatever size the
// window takes (maximised in the child area, restored, resized).
class CentradoHorizontal : public QObject {
public:
    static inline const QString Nombre = QStringLiteral("CentradoHorizontal");
    explicit CentradoHorizontal(QWidget* marco) : QObject(marco), marco_(marco)
    {
        setObjectName(Nombre);
        marco->parentWidget()->installEventFilter(this);
    }
    void centrar()
    {
        const int ancho = marco_->parentWidget()->width();
        marco_->move(std::max(0, ancho / 2 - marco_->width() / 2), marco_->y());
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == marco_->parentWidget() && e->type() == QEvent::Resize)
            centrar();
        return false;
    }

private:
    QWidget* marco_;
};
}  // namespace

void CentrarFrame(QWidget* marco)
{
    const QRect g = ui::geometryTwips(marco);
    ui::moveTwips(marco, pantallaTwips().width() / 2 - g.width() / 2, g.y());
    // Inside a window, its width stands for the screen's: the frame follows
    // it, so it stays whole when the window is narrower than the screen.
    if (marco->parentWidget() && !marco->findChild<QObject*>(CentradoHorizontal::Nombre, Qt::FindDirectChildrenOnly)) {
        auto* c = new CentradoHorizontal(marco);
        if (marco->parentWidget()->testAttribute(Qt::WA_Resized))
            c->centrar();
    }
}

QPoint PosicionEnArea(const QSize& area, const QSize& marco)
{
    const QPoint c = PosicionCentrada(area.width(), area.height(), marco.width(), marco.height());
    // Moved inside: never past the right or bottom edge, and never past the
    // left or top edge, which wins when the frame is larger than the area.
    const int x = std::max(0, std::min(c.x(), area.width() - marco.width()));
    const int y = std::max(0, std::min(c.y(), area.height() - marco.height()));
    return QPoint(x, y);
}

void FijarMarcoCentrado(QMdiSubWindow* marco)
{
    QMdiArea* area = marco->mdiArea();
    const Qt::WindowFlags fijo = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (marco->windowFlags() != fijo) {
        marco->setWindowFlags(fijo);
        if (marco->isMaximized() || marco->isMinimized())
            marco->showNormal();
        marco->show();
    }
    marco->adjustSize();
    if (area)
        marco->move(PosicionEnArea(area->viewport()->size(), marco->size()));
}

void MarcoFijoCentrado(QWidget* ventana)
{
    auto* marco = qobject_cast<QMdiSubWindow*>(ventana->parentWidget());
    if (!marco)
        return;
    // After the show under way: changing a shown frame's flags shows it again.
    QPointer<QMdiSubWindow> m(marco);
    QTimer::singleShot(0, marco, [m] {
        if (m)
            FijarMarcoCentrado(m);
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
