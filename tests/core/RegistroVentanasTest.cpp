// The window registry: windows open by name through whoever hosts them,
// and closing windows restore the host, or nothing happens without one.
#include "core/MenuPrincipal.h"
#include "core/Ventanas.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Records what the registry asks of its host.
class AnfitrionDePrueba : public AnfitrionVentanas {
public:
    QWidget* MostrarVentana(const QString& nombre) override
    {
        pedidas.push_back(nombre);
        return respuesta;
    }
    void Restaurar(FormaRestauracion forma) override { restauraciones.push_back(forma); }

    std::vector<QString> pedidas;
    std::vector<FormaRestauracion> restauraciones;
    QWidget* respuesta = nullptr;
};

// Leaves the registry without a host whatever a test set.
class RegistroVentanasTest : public ::testing::Test {
protected:
    void SetUp() override { PonerAnfitrionVentanas(nullptr); }
    void TearDown() override { PonerAnfitrionVentanas(nullptr); }
};

TEST_F(RegistroVentanasTest, WithoutAHostNothingOpensAndNothingIsRestored)
{
    int hechas = 0;
    RegistrarVentana(QStringLiteral("PruebaSinAnfitrion"), [&hechas](QWidget*) -> QWidget* {
        ++hechas;
        return new QWidget;
    });
    ASSERT_TRUE(VentanaRegistrada(QStringLiteral("PruebaSinAnfitrion")));
    EXPECT_FALSE(HayAnfitrionVentanas());
    EXPECT_EQ(MostrarVentana(QStringLiteral("PruebaSinAnfitrion")), nullptr);
    EXPECT_EQ(hechas, 0) << "a window was made with nobody to show it";
    RestaurarMenuPrincipal(FormaRestauracion::Completa);  // no host: nothing to do, no crash
}

TEST_F(RegistroVentanasTest, OpeningAndRestoringGoToTheHostUntilItLeaves)
{
    AnfitrionDePrueba anfitrion;
    QWidget ventana;
    anfitrion.respuesta = &ventana;
    PonerAnfitrionVentanas(&anfitrion);
    EXPECT_TRUE(HayAnfitrionVentanas());

    EXPECT_EQ(MostrarVentana(QStringLiteral("Form_BoletosEliminados")), &ventana);
    RestaurarMenuPrincipal(FormaRestauracion::Venta);
    RestaurarMenuPrincipal(FormaRestauracion::Administradores);
    EXPECT_EQ(anfitrion.pedidas, std::vector<QString>{QStringLiteral("Form_BoletosEliminados")});
    EXPECT_EQ(anfitrion.restauraciones,
              (std::vector<FormaRestauracion>{FormaRestauracion::Venta, FormaRestauracion::Administradores}));

    // Another host leaving does not take this one away.
    AnfitrionDePrueba otro;
    QuitarAnfitrionVentanas(&otro);
    EXPECT_TRUE(HayAnfitrionVentanas());
    EXPECT_EQ(MostrarVentana(QStringLiteral("X")), &ventana);

    QuitarAnfitrionVentanas(&anfitrion);
    EXPECT_FALSE(HayAnfitrionVentanas());
    EXPECT_EQ(MostrarVentana(QStringLiteral("Y")), nullptr);
    RestaurarMenuPrincipal(FormaRestauracion::Completa);
    EXPECT_EQ(anfitrion.pedidas.size(), 2u) << "asked after it left";
    EXPECT_EQ(anfitrion.restauraciones.size(), 2u) << "restored after it left";
}

// The main window hosts while it lives: a window opened by name from
// another window is made once, in its child area; once the main window is
// gone nothing reaches it.
TEST_F(RegistroVentanasTest, TheMainWindowHostsWhileItLives)
{
    int hechas = 0;
    RegistrarVentana(QStringLiteral("PruebaHija"), [&hechas](QWidget* padre) -> QWidget* {
        ++hechas;
        auto* w = new QWidget(padre);
        w->setWindowTitle(QStringLiteral("PRUEBA"));
        return w;
    });
    QPointer<QWidget> abierta;
    {
        auto m = std::make_unique<Form_MenuPrincipal>();
        EXPECT_TRUE(HayAnfitrionVentanas());
        abierta = MostrarVentana(QStringLiteral("PruebaHija"));
        ASSERT_FALSE(abierta.isNull());
        EXPECT_EQ(m->VentanaAbierta(QStringLiteral("PruebaHija")), abierta.data());
        auto* sub = qobject_cast<QMdiSubWindow*>(abierta->parentWidget());
        ASSERT_NE(sub, nullptr) << "not a child of the main window's area";
        EXPECT_EQ(sub->mdiArea(), m->Areas);
        EXPECT_EQ(MostrarVentana(QStringLiteral("PruebaHija")), abierta.data()) << "an open window comes to the front";
        EXPECT_EQ(hechas, 1);
        EXPECT_EQ(MostrarVentana(QStringLiteral("NoRegistrada")), nullptr);
    }
    EXPECT_TRUE(abierta.isNull()) << "the child window outlived the main window";
    EXPECT_FALSE(HayAnfitrionVentanas()) << "the main window left itself as the host";
    EXPECT_EQ(MostrarVentana(QStringLiteral("PruebaHija")), nullptr);
    RestaurarMenuPrincipal(FormaRestauracion::Completa);
    EXPECT_EQ(hechas, 1);
}

}  // namespace
