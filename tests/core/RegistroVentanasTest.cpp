// The window registry: windows open by name through whoever hosts them,
// and closing windows restore the host, or nothing happens without one.
#include "core/MenuPrincipal.h"
#include "core/Sesion.h"
#include "core/Ventanas.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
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

// A subsystem adds a menu item by registering it beside its window: the
// item takes the place it names among the others, whatever the order of
// the registrations, with its caption and shortcut, and choosing it checks
// its levels, then opens its window.
TEST_F(RegistroVentanasTest, AMenuItemTakesThePlaceItNamesAndOpensItsWindow)
{
    RegistrarVentana(QStringLiteral("PruebaMenu"), [](QWidget* padre) -> QWidget* { return new QWidget(padre); });
    // Registered last, placed first; the other after any item at 20 or
    // before and before any at 30 or after (the separator at 90 ends the menu).
    RegistrarElementoMenu({.nombre = QStringLiteral("prueba_b"),
                           .menu = MenuBarra::Reportes,
                           .posicion = 25,
                           .texto = QStringLiteral("Prueba B"),
                           .ventana = QStringLiteral("PruebaMenu")});
    RegistrarElementoMenu({.nombre = QStringLiteral("prueba_a"),
                           .menu = MenuBarra::Reportes,
                           .posicion = 1,
                           .texto = QStringLiteral("Prueba A"),
                           .atajo = QKeySequence(Qt::Key_F9),
                           .ventana = QStringLiteral("PruebaMenu"),
                           .apertura = {.niveles = {NivelUsuario::Administrador}}});
    const QString nivel = nivel_usuario_actual;
    {
        Form_MenuPrincipal m;
        const QList<QAction*> acciones = m.reportes_admin->actions();
        QAction* a = m.Elemento(QStringLiteral("prueba_a"));
        QAction* b = m.Elemento(QStringLiteral("prueba_b"));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(acciones.first(), a);
        EXPECT_EQ(acciones.last(), m.linea2);
        EXPECT_EQ(a->text(), QStringLiteral("Prueba A"));
        EXPECT_EQ(a->shortcut(), QKeySequence(Qt::Key_F9));
        for (const ElementoMenu& e : ElementosMenu()) {
            if (e.menu != MenuBarra::Reportes || e.nombre.startsWith(QStringLiteral("prueba_")))
                continue;
            const qsizetype i = acciones.indexOf(m.Elemento(e.nombre));
            EXPECT_EQ(i < acciones.indexOf(b), e.posicion < 25) << e.nombre.toStdString();
        }

        testing_support::ScriptedDialogs d;
        nivel_usuario_actual = NivelUsuario::Taquilla;
        m.Elegir(QStringLiteral("prueba_a"));
        EXPECT_EQ(m.VentanaAbierta(QStringLiteral("PruebaMenu")), nullptr);
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, QStringLiteral(" Usted no posee acceso a esta parte del sistema"));
        b->trigger();
        EXPECT_NE(m.VentanaAbierta(QStringLiteral("PruebaMenu")), nullptr) << "every level opens an item without levels";
    }
    nivel_usuario_actual = nivel;
    QuitarElementoMenu(QStringLiteral("prueba_a"));
    QuitarElementoMenu(QStringLiteral("prueba_b"));
    Form_MenuPrincipal m;
    EXPECT_EQ(m.Elemento(QStringLiteral("prueba_a")), nullptr);
    for (QAction* x : m.reportes_admin->actions())
        EXPECT_FALSE(x->text().startsWith(QStringLiteral("Prueba"))) << "a forgotten item is laid out";
}

}  // namespace
