// One user name, one account: a new user's name is stored without the
// blanks around it, and a name equal to a stored one once both are
// trimmed, in any letter case, is the repeated name it is.
#include "core/Sesion.h"
#include "masterdata/Usuarios.h"
#include "support/FixtureBase.h"
#include "Escritos.h"

#include <gtest/gtest.h>

namespace {

class NombresUsuarioTest : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("md_nombres_usuario", true); }
    void SetUp() override { tdb->reloadDemoRows(); }

    static FichaUsuario Ficha(const QString& usuario)
    {
        return {usuario, QStringLiteral("clave"), QStringLiteral("Activo"), QStringLiteral("LA HERRADURA"),
                QStringLiteral("Prueba"), NivelUsuario::Taquilla, QDate(2031, 5, 20)};
    }
    // The stored names, exactly, in key order.
    static QString Nombres()
    {
        return scalar(QStringLiteral("select group_concat(concat('[', usuario, ']') order by id_usuario separator '') "
                                     "from usuarios where nombre = 'Prueba'"))
            .toString();
    }
};

TEST_F(NombresUsuarioTest, NamesAreTrimmedAndAnEqualNameInAnyCaseIsRepeated)
{
    using R = ResultadoUsuario;
    // A row written before names were trimmed.
    exec(QStringLiteral("insert into usuarios (usuario, clave, estatus, id_ch, nombre, nivel, mac, ip_pc) "
                        "values ('  legado', 'x', 'Activo', 2, 'Prueba', 'Taquilla', '', '')"));
    const struct {
        const char* tecleado;
        R resultado;
        const char* guardados;  // every name after it, in order
    } casos[] = {
        {"prueba1", R::Hecho, "[  legado][prueba1]"},
        {" prueba1", R::NombreRepetido, "[  legado][prueba1]"},
        {"prueba1 ", R::NombreRepetido, "[  legado][prueba1]"},
        {"  PRUEBA1\t", R::NombreRepetido, "[  legado][prueba1]"},
        {"Prueba1", R::NombreRepetido, "[  legado][prueba1]"},
        {" prueba2 ", R::Hecho, "[  legado][prueba1][prueba2]"},
        {"prueba 3", R::Hecho, "[  legado][prueba1][prueba2][prueba 3]"},
        {"prueba  3", R::Hecho, "[  legado][prueba1][prueba2][prueba 3][prueba  3]"},
        {"legado", R::NombreRepetido, "[  legado][prueba1][prueba2][prueba 3][prueba  3]"},
        {" LEGADO ", R::NombreRepetido, "[  legado][prueba1][prueba2][prueba 3][prueba  3]"},
        {"   ", R::FaltanDatos, "[  legado][prueba1][prueba2][prueba 3][prueba  3]"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        EXPECT_EQ(ValorHecho(GuardarUsuario(conn(), Ficha(QString::fromLatin1(c.tecleado)))), c.resultado);
        EXPECT_EQ(Nombres(), QString::fromLatin1(c.guardados));
    }
}

}  // namespace
