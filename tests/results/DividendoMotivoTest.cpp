// An exotic or pick dividend that is a number but that its base makes
// finer than four decimals per unit, or too large, is refused saying so.
#include "results/DividendosExoticos.h"

#include <gtest/gtest.h>

namespace {

TEST(DividendoMotivo, ADividendTheColumnCannotKeepIsRefusedWithWhy)
{
    const struct {
        const char* dividendo;
        const char* base;
        const char* mensaje;  // nullptr: read, per unit as `porUnidad`
        const char* porUnidad;
    } casos[] = {
        {"1,2345", "2", "EL DIVIDENDO \"1,2345\" CON BASE 2 TIENE MÁS DE 4 DECIMALES POR UNIDAD", nullptr},
        {"0,0001", "2", "EL DIVIDENDO \"0,0001\" CON BASE 2 TIENE MÁS DE 4 DECIMALES POR UNIDAD", nullptr},
        {" 0.00001 ", " 1 ", "EL DIVIDENDO \"0.00001\" CON BASE 1 TIENE MÁS DE 4 DECIMALES POR UNIDAD", nullptr},
        {"99999999999", "0,1",
         "EL DIVIDENDO \"99999999999\" CON BASE 0,1 ES DEMASIADO GRANDE: A LO SUMO 10 CIFRAS ANTES DE LA COMA POR "
         "UNIDAD",
         nullptr},
        {"1,2346", "2", nullptr, "0.6173"},
        {"0,0001", "1", nullptr, "0.0001"},
        {"1,2345", "0,5", nullptr, "2.4690"},
        {"abc", "2", "EL DIVIDENDO \"abc\" NO ES UN NUMERO: ESCRIBA SOLO CIFRAS Y UNA COMA DECIMAL", nullptr},
        {"0", "2", "DEBE COLOCAR UN DIVIDENDO MAYOR A CERO", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dividendo);
        Dividendo d;
        const std::optional<Rechazo> r =
            LeerDividendoConBase(QString::fromUtf8(c.dividendo), QString::fromUtf8(c.base), d);
        if (c.mensaje) {
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(r->mensaje, QString::fromUtf8(c.mensaje));
        } else {
            ASSERT_FALSE(r.has_value()) << r->mensaje.toStdString();
            EXPECT_EQ(d.textoSQL(), QString::fromUtf8(c.porUnidad));
        }
    }
}

}  // namespace
