// Centring arithmetic and the adapter address.
#include "core/Utilidades.h"
#include "platform/ui/Twips.h"
#include "support/Printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(Centrado, PositionIsCentredAcrossAndASixthAbove)
{
    // A frame 3000 high in a container 6000 high: (3000 - 1500) - 500.
    EXPECT_EQ(PosicionCentrada(9000, 6000, 4000, 3000), QPoint(2500, 1000));
    EXPECT_EQ(PosicionCentrada(1001, 1001, 1, 1), QPoint(500, 500));
    EXPECT_EQ(PosicionCentrada(100, 100, 300, 300), QPoint(-100, -150));
}

TEST(Centrado, ContainerAndFrame)
{
    QWidget contenedor;
    ui::placeTwips(&contenedor, 0, 0, 9000, 6000);
    QWidget marco(&contenedor);
    ui::placeTwips(&marco, 15, 30, 3000, 3000);
    CentrarEnContenedor(&marco, &contenedor);
    EXPECT_EQ(ui::geometryTwips(&marco).topLeft(), QPoint(3000, 1005));  // 1000 on the 15-twip grid

    const int top = ui::geometryTwips(&marco).y();
    CentrarFrame(&marco);
    EXPECT_EQ(ui::geometryTwips(&marco).y(), top);
}

void interfaz(const QString& base, const QString& nombre, const QString& mac, bool fisica)
{
    QDir().mkpath(base + QLatin1Char('/') + nombre);
    QFile f(base + QLatin1Char('/') + nombre + QStringLiteral("/address"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(mac.toLatin1() + "\n");
    if (fisica)
        QDir().mkpath(base + QLatin1Char('/') + nombre + QStringLiteral("/device"));
}

TEST(ObtenerMac, FirstPhysicalAdapterByName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString base = dir.path();
    EXPECT_EQ(ObtenerMacDe(base), QString());  // no adapter at all
    interfaz(base, QStringLiteral("lo"), QStringLiteral("00:00:00:00:00:00"), false);
    interfaz(base, QStringLiteral("docker0"), QStringLiteral("02:42:ac:11:00:01"), false);
    EXPECT_EQ(ObtenerMacDe(base), QString());  // only virtual ones
    interfaz(base, QStringLiteral("wlp2s0"), QStringLiteral("a4:5e:60:c1:22:33"), true);
    interfaz(base, QStringLiteral("enp3s0"), QStringLiteral("00:1a:2b:3c:4d:5e"), true);
    EXPECT_EQ(ObtenerMacDe(base), QStringLiteral("00:1A:2B:3C:4D:5E"));
    EXPECT_EQ(ObtenerMacDe(base), ObtenerMacDe(base));
    // The real machine's answer is stable across calls.
    EXPECT_EQ(ObtenerMac(), ObtenerMac());
}

}  // namespace
