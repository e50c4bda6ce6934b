// The centres window's percentage boxes refuse what they cannot read with
// the box named (two are called "% Casa": the frame tells which) and why.
#include "masterdata/Centros.h"
#include "masterdata/Form_Hipicos.h"

#include <gtest/gtest.h>

namespace {

// Runs a table of typed texts through the centre percentage reader without opening a window or a
// database. A text must either be read and have no reason against it, or not be read and have one.
// For the refused texts the whole message is compared through Form_Hipicos::MotivoCajaPorcentaje,
// which puts the box's caption and frame before the reason.
TEST(PorcentajesCentroTest, ARefusalNamesTheBoxAndTheReason)
{
    // "1,005" is given to boxes 10 and 12, so the frame alone tells the two messages apart. In
    // this table a third decimal is refused after a whole part other than 0, while "0,125" and
    // "-0,125" are read. "99999,9950" is told as above the limit, not as having too many decimals.
    const struct {
        int caja;
        const char* texto;
        const char* mensaje;  // nullptr: read
    } casos[] = {
        {10, "1,005", "\"% Casa\" de SUBASTA: \"1,005\" tiene un tercer decimal: escriba a lo sumo dos decimales, "
                      "por ejemplo 12,5."},
        {12, "1,005", "\"% Casa\" de PORCENTAJES: \"1,005\" tiene un tercer decimal: escriba a lo sumo dos "
                      "decimales, por ejemplo 12,5."},
        {12, " 12.500 ", "\"% Casa\" de PORCENTAJES: \"12.500\" tiene un tercer decimal: escriba a lo sumo dos "
                         "decimales, por ejemplo 12,5."},
        {9, "-3,125", "\"% Descuento\" de SUBASTA: \"-3,125\" tiene un tercer decimal: escriba a lo sumo dos "
                      "decimales, por ejemplo 12,5."},
        {9, "-0,125", nullptr},
        {9, "0,125", nullptr},
        {11, "12abc", "\"% Centro Hípico\" de PORCENTAJES: \"12abc\" no es un número válido: escriba por ejemplo 12,5."},
        {13, "1,2,3", "\"% Admin\" de PORCENTAJES: \"1,2,3\" no es un número válido: escriba por ejemplo 12,5."},
        {9, "100000", "\"% Descuento\" de SUBASTA: \"100000\" es mayor que 99999,99."},
        {10, "-100000", "\"% Casa\" de SUBASTA: \"-100000\" es menor que -99999,99."},
        {10, "99999,9950", "\"% Casa\" de SUBASTA: \"99999,9950\" es mayor que 99999,99."},
        {12, "12,5", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const QString texto = QString::fromUtf8(c.texto);
        EXPECT_EQ(LeerPorcentajeCentro(texto).has_value(), c.mensaje == nullptr);
        EXPECT_EQ(MotivoPorcentajeCentro(texto).isEmpty(), c.mensaje == nullptr);
        if (c.mensaje)
            EXPECT_EQ(Form_Hipicos::MotivoCajaPorcentaje(c.caja, texto), QString::fromUtf8(c.mensaje));
    }
}

}  // namespace
