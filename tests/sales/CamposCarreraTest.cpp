// The race, horse and first-leg fields of the sales window read their text
// as whole numbers: a text that holds none ("3,5", "5,0") is never taken
// for the number of its leading digits, so no race, horse or pick leg is
// looked up other than the one the field shows.
#include "VentaWPSComun.h"

#include "sales/VentaWPS.h"
#include "support/VistaVenta.h"

#include <QCheckBox>
#include <QLabel>

using testing_support::CambiarValores;
using testing_support::Vista;

using namespace venta_wps;

namespace {

class CamposCarreraTest : public VentaWPSFixture {
protected:
    static void enter(QLineEdit* campo) { QTest::keyClick(campo, Qt::Key_Return); }
    static bool listaVacia(const Form_Venta& w)
    {
        for (int r = 0; r < Form_Venta::NumCaballos; ++r)
            if (!Vista(w).Label_caballo_mostrar[r]->text().isEmpty())
                return false;
        return true;
    }
};

TEST_F(CamposCarreraTest, ReadingOfTheFieldText)
{
    const struct {
        const char* texto;
        qlonglong numero;
    } casos[] = {
        {"3", 3}, {"03", 3}, {" 12 ", 12}, {"", 0}, {"3,5", 0}, {"3,", 0}, {"3.0", 0}, {"7a", 0}, {"-2", 0}, {"12345678901", 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NumeroCampoWPS(QString::fromLatin1(c.texto)), c.numero) << "'" << c.texto << "'";
}

TEST_F(CamposCarreraTest, ARaceOrHorseFieldHoldingNoWholeNumberLooksNothingUp)
{
    auto w = abrir();
    elegir(*w, QStringLiteral("LA RINCONADA"));
    QLineEdit* const* c = Vista(*w).Text_datos_V1.data();

    // The race of the sale: "3" lists race 3, "3,5" (cut to "3," by the
    // field's length) lists nothing.
    CambiarValores(*w, [](Form_Venta::Valores& v) { v.campoactual = 1; });
    c[0]->setText(QStringLiteral("3"));
    ASSERT_FALSE(listaVacia(*w));
    w->LimpiarCaballos();
    c[0]->setText(QStringLiteral("3,5"));
    EXPECT_TRUE(listaVacia(*w)) << "race 3 listed for \"3,5\"";
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();

    // An exacta race field: "4.5" is no race, and the clerk is told so.
    c[5]->setText(QStringLiteral("4.5"));
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("NO SE ENCONTRO INFORMACION SOBRE ESA CARRERA"));
    EXPECT_TRUE(listaVacia(*w)) << "race 4 listed for \"4.5\"";

    // The horse: "5" in race 3 is CARAMELO, "5,0" is no horse.
    c[0]->setText(QStringLiteral("3"));
    c[1]->setText(QStringLiteral("5,0"));
    c[1]->setFocus();
    d.clear();
    enter(c[1]);
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("EL NUMERO DE CABALLO NO EXISTE"));
    EXPECT_EQ(Vista(*w).Label_caballo->text(), QString()) << "a horse was found for \"5,0\"";
    EXPECT_FALSE(Vista(*w).Boton_procesar->isEnabled());
}

TEST_F(CamposCarreraTest, AFirstLegHoldingNoWholeNumberIsNoLeg)
{
    auto w = abrir();
    elegir(*w, QStringLiteral("LA RINCONADA"));
    QLineEdit* const* c = Vista(*w).Text_datos_V1.data();
    w->Bton_Juegos_Click(4);  // Pick 3, open from race 2
    ASSERT_EQ(w->ValoresActuales().tipojuego, 5);
    c[9]->clear();
    d.clear();
    c[8]->setText(QStringLiteral("2,5"));
    c[8]->setFocus();
    enter(c[8]);
    ASSERT_FALSE(d.messages().empty()) << "legs from race 2 for \"2,5\"";
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("NO ESTA HABILITADO EL PICK3 PARA ESTA CARRERA"));
    EXPECT_EQ(c[9]->text(), QStringLiteral("0")) << "legs from race 2 for \"2,5\"";
}

}  // namespace
