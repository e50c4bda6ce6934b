// The look-up of an exotic sale whose reply was lost. After a server's
// crash the sequence can hand out again the key (and so the code) of a sale
// that was never stored, and another workstation's sale is stored under
// it: the look-up takes a row for the lost sale only when it holds all the
// lost sale sold. A row under the same key that differs in one thing is
// another sale. The commonest is another clerk selling the identical play
// in the same second (the seals do not hold the clerk).
#include "VentaExoticaComun.h"
#include "support/BoletosExoticosPrueba.h"

using namespace venta_exotica;
using namespace exoticas;

namespace {

TEST_F(VentaExoticaFixture, TheLookUpTakesNoOtherSaleUnderTheSameKeyForTheLostOne)
{
    const VentaHechaExotica v = vender(conexion_central, Exacta(), G(Exacta(), {{1, 2}, {3}}), 1, 2, 1);
    ASSERT_EQ(v.estado, VentaHechaExotica::Estado::Vendido) << v.error.toStdString();
    const qlonglong clave = v.boleto.numero;
    const struct {
        const char* que;
        const char* cambio;  // the SET of an UPDATE of the row, empty: the lost sale itself
    } casos[] = {
        {"the lost sale itself", ""},
        {"another clerk", "id_usuario = id_usuario + 1"},
        {"the same sale a second later", "hora = ADDTIME(hora, '00:00:01')"},
        {"another centre", "id_ch = id_ch + 1"},
        {"another race", "carrera = carrera + 1"},
        {"another play", "jugada = CONCAT(jugada, '-4')"},
        {"another game", "id_juego = id_juego + 1"},
        {"another quantity", "cantidad = cantidad + 1"},
        {"another price", "factor = factor + 0.01"},
        {"a cent more", "monto = monto + 0.01"},
        {"another day", "fecha = fecha + INTERVAL 1 DAY"},
        {"another racetrack", "id_hipodromo = id_hipodromo + 1"},
        {"another code", "nu_boleto = nu_boleto + 1"},
        {"another game seal", "llave1 = UNHEX('00')"},
        {"another amount seal", "llave2 = UNHEX('00')"},
        {"another race seal", "llave5 = UNHEX('00')"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        exec(QStringLiteral("delete from ma_exoticas where id_exotica = ?"), {clave});
        testing_support::InsertarBoletoExotico(conn(), v.datos, v.boleto);
        if (*c.cambio) {
            ASSERT_EQ(exec(QStringLiteral("update ma_exoticas set %1 where id_exotica = ?").arg(QLatin1String(c.cambio)),
                           {clave}),
                      1);
        }
        EXPECT_EQ(BoletoExoticoExiste(conexion_central, v.datos, v.boleto), !*c.cambio)
            << (*c.cambio ? "another sale under the key was taken for the lost one" : "the lost sale was not found");
    }
    exec(QStringLiteral("delete from ma_exoticas where id_exotica = ?"), {clave});
    EXPECT_FALSE(BoletoExoticoExiste(conexion_central, v.datos, v.boleto)) << "no row under the key";
}

}  // namespace
