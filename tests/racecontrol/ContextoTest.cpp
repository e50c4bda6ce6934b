// The context the administration window gives its extensions: what it reads
// is what the controls show at the moment it is asked, its pages are the
// tabs the administrator sees, and "Premiar", "Anular Boleto" and the load
// reach the extension's actions.
#include "AdminComun.h"

#include <QPushButton>
#include <QTabWidget>

#include <memory>

using namespace control_carreras;

namespace {

class ContextoTest : public AdminFixture {
protected:
    void SetUp() override
    {
        AdminFixture::SetUp();
        BorrarExtensionesAdmin();
        // An extension that keeps its context and counts its load steps.
        RegistrarExtensionAdmin([this](ContextoAdmin& c) {
            contexto = &c;
            c.AgregarPasoCarga([this] { ++pasos; });
        });
    }
    void TearDown() override
    {
        AdminFixture::TearDown();
        BorrarExtensionesAdmin();
    }

    ContextoAdmin* contexto = nullptr;
    int pasos = 0;
};

TEST_F(ContextoTest, WhatAnExtensionReadsIsWhatTheControlsShowNow)
{
    caballo(kIdSur, 1, 1);
    Form_Admin_Win& v = abrir();
    ASSERT_EQ(contexto, &v.contexto()) << "the extension runs on the window's own context";
    EXPECT_EQ(&contexto->ventana(), &v);
    EXPECT_EQ(pasos, 1) << "its load step runs once with the load";
    EXPECT_EQ(contexto->fecha(), fecha) << "the business date at load";
    EXPECT_EQ(contexto->idHipodromo(), 0) << "no racetrack chosen at load";

    elegir(v, kSur, QStringLiteral("1"));
    EXPECT_EQ(contexto->hipodromo(), kSur);
    EXPECT_EQ(contexto->idHipodromo(), kIdSur);
    // "TODOS" shows in the box and keeps the racetrack chosen before.
    ctl(v).Combo_HipodromoP->setCurrentIndex(ctl(v).Combo_HipodromoP->findText(QStringLiteral("TODOS")));
    v.Combo_HipodromoP_Click();
    EXPECT_EQ(contexto->hipodromo(), QStringLiteral("TODOS"));
    EXPECT_EQ(contexto->idHipodromo(), kIdSur);
    ctl(v).Combo_HipodromoP->setEditText(kNorte);
    EXPECT_EQ(contexto->hipodromo(), kNorte) << "the box as typed";
    ctl(v).DTPicker1->setDate(fecha.addDays(1));
    EXPECT_EQ(contexto->fecha(), fecha.addDays(1));
}

TEST_F(ContextoTest, ThePagesAreTheTabsTheAdministratorSees)
{
    Form_Admin_Win& v = abrir();
    ASSERT_NE(contexto, nullptr);
    QTabWidget* tabs = ctl(v).SSTab1;
    const struct {
        PaginaAdmin pagina;
        const char* pestana;
    } casos[] = {{PaginaAdmin::Boletos, "B0LETOS"}, {PaginaAdmin::Remate, "REMATE"}, {PaginaAdmin::Cuadre, "CUADRE DE CAJA"}};
    for (const auto& c : casos) {
        const int i = tabs->indexOf(contexto->pagina(c.pagina));
        ASSERT_GE(i, 0) << c.pestana;
        EXPECT_EQ(tabs->tabText(i), QString::fromUtf8(c.pestana));
    }
    // The results panel lies on "GENERAL", hidden until an extension shows it.
    QFrame* marco = contexto->marcoProcesar();
    ASSERT_NE(marco, nullptr);
    EXPECT_TRUE(marco->isHidden());
    const int general = tabs->indexOf(marco->parentWidget());
    ASSERT_GE(general, 0);
    EXPECT_EQ(tabs->tabText(general), QStringLiteral("GENERAL"));
}

TEST_F(ContextoTest, PremiarAndAnularBoletoRunTheActionsOfTheirReceiversWhileTheyLive)
{
    Form_Admin_Win& v = abrir();
    ASSERT_NE(contexto, nullptr);
    int premiar = 0, anular = 0;
    auto receptor = std::make_unique<QObject>();
    contexto->alPremiar(receptor.get(), [&] { ++premiar; });
    contexto->alAnularBoleto(receptor.get(), [&] { ++anular; });

    ctl(v).Bton_Procesar->click();
    EXPECT_EQ(premiar, 1);
    EXPECT_EQ(anular, 0);
    ctl(v).Btn_Anular->click();
    EXPECT_EQ(premiar, 1);
    EXPECT_EQ(anular, 1);

    receptor.reset();
    ctl(v).Bton_Procesar->click();
    ctl(v).Btn_Anular->click();
    EXPECT_EQ(premiar, 1) << "an action ends with its receiver";
    EXPECT_EQ(anular, 1);
}

}  // namespace
