// The quantity box of the exotic and pick frames read by the whole rule:
// "2,5" is never sold as 2, and a text that is no number is no quantity.
#include "sales_exotic/Exoticas.h"
#include "support/MontoPrueba.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace exoticas;

namespace {

TEST(CantidadCampo, TheSaleGetsWhatTheBoxShows)
{
    CarreraExotica abierta;
    abierta.encontrada = true;
    abierta.venta = 1;
    abierta.corredores = 8;
    for (int h = 1; h <= 8; ++h)
        abierta.caballos.push_back({h, 0, 0});
    Grilla g;
    g.posiciones = 2;
    g.marcada[0][0] = true;
    g.marcada[1][1] = true;

    const struct {
        const char* texto;
        bool vende;
        int cantidad;
        QString mensaje;
    } casos[] = {
        {"2", true, 2, {}},
        {"02", true, 2, {}},
        {"2,5", false, 0, MensajesExotica::Cantidad},  // before: the leading number, 2, was sold
        {"2.5", false, 0, MensajesExotica::Cantidad},
        {"3x", false, 0, MensajesExotica::Cantidad},   // before: 3
        {"-1", false, 0, MensajesExotica::Cantidad},
        {"", false, 0, MensajesExotica::SinLlegadas},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const double q = LeerCantidadCampo(QString::fromLatin1(c.texto));
        const ValidacionExotica v = ValidarVentaExotica(Exacta(), {2, q, M(1), g}, abierta, 2);
        if (c.vende) {
            ASSERT_FALSE(v.rechazo.has_value()) << v.rechazo->mensaje.toStdString();
            EXPECT_EQ(v.jugada.cantidad, c.cantidad);
        } else {
            ASSERT_TRUE(v.rechazo.has_value());
            EXPECT_EQ(v.rechazo->mensaje, c.mensaje);
        }
    }
    // The amount shown follows the box: a decimal quantity shows its own
    // amount, a text that is no number none.
    EXPECT_EQ(MontoMostrado(g, LeerCantidadCampo(QStringLiteral("2,5")), M(2)), M(5));
    EXPECT_FALSE(MontoMostrado(g, LeerCantidadCampo(QStringLiteral("3x")), M(2)).has_value());
    EXPECT_TRUE(std::isnan(LeerCantidadCampo(QStringLiteral("3x"))));
    EXPECT_EQ(LeerCarreraCampo(QStringLiteral("5")), 5.0);
    EXPECT_EQ(LeerCarreraCampo(QStringLiteral("5.5")), 0.0);
}

}  // namespace
