// What the ticket search tests share: an administration window with the
// cashier's tab parts and the search, over a suite database with the demo
// rows and the shared ticket day, and the bar set as an administrator sets it.
#pragma once

#include "cashier/BoletosAdmin.h"
#include "cashier/RegistroCajero.h"
#include "core/ModuloDatos.h"
#include "platform/ui/RecordsetModel.h"
#include "racecontrol/Form_Admin_Win.h"
#include "support/DiaBoletos.h"
#include "support/FixtureBase.h"
#include "ticketsearch/BusquedaBoletos.h"
#include "support/Controles.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace busqueda_test {

using namespace testing_support;
using namespace busqueda;

// What the tab shows: the keys of both grids, the four boxes, the count.
struct Pagina {
    QStringList claves, claves2;
    QStringList cajas;
    QString cuenta;
    bool operator==(const Pagina&) const = default;
};

// The suite database with the demo rows and the shared ticket day, without
// a window.
class DiaBusquedaFixture : public DialogFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenSuiteDatabase("busqueda", true);
        centros = new CentrosBoletos(CentrosBoletos::Insertar(conn(), QStringLiteral("DB")));
        dia = new DiaBoletos(DiaBoletos::Insertar(conn(), *centros));
    }
    static void TearDownTestSuite()
    {
        delete dia;
        delete centros;
        dia = nullptr;
        centros = nullptr;
        DatabaseFixture::TearDownTestSuite();
    }

    // The keys of the day's tickets by label, as the grid lists them.
    static QStringList clavesDe(const QStringList& etiquetas)
    {
        QStringList r;
        for (const QString& e : etiquetas)
            r << QString::number((*dia)[e].clave);
        return r;
    }

    inline static CentrosBoletos* centros = nullptr;
    inline static DiaBoletos* dia = nullptr;
};

class BusquedaFixture : public DiaBusquedaFixture {
protected:
    void SetUp() override
    {
        tdb->useAsCentral();
        Abrir_CentrosHipicos();
        BorrarExtensionesAdmin();
        RegistrarCajero();
        RegistrarBusquedaBoletos();
        w = std::make_unique<Form_Admin_Win>();
        w->Form_Load();
        testing_support::control<QTimer>(*w, QStringLiteral("Timer1"))->stop();
        b = BoletosAdmin::De(*w);
        s = BusquedaBoletos::De(*w);
        ASSERT_NE(b, nullptr);
        ASSERT_NE(s, nullptr);
        testing_support::control<QDateEdit>(*w, QStringLiteral("DTPicker1"))->setDate(dia->fecha);
    }
    void TearDown() override
    {
        w.reset();
        BorrarExtensionesAdmin();
    }

    // Chooses a centre from the box as a click does (which fills the window
    // box); a text that is no item is typed.
    void elegirCentro(const QString& centro)
    {
        b->Combo_Grupo2_GotFocus();
        const int i = b->Combo_Grupo2->findText(centro);
        if (i >= 0) {
            b->Combo_Grupo2->setCurrentIndex(i);
            b->Combo_Grupo2_Click(i);
        } else {
            b->Combo_Grupo2->setEditText(centro);
        }
    }
    void elegirJuego(const QString& juego)
    {
        s->Combo_Juegos_GotFocus();
        s->Combo_Juegos->setEditText(juego);
    }
    // The whole bar; empty texts stay empty.
    void barra(const QString& juego, const QString& centro, const QString& taquilla, const QString& carrera,
               const QString& estado, const QString& caballo)
    {
        elegirJuego(juego);
        elegirCentro(centro);
        b->Combo8->setEditText(taquilla);
        b->Combo6->setEditText(carrera);
        s->Combo7->setEditText(estado);
        s->Combo9->setEditText(caballo);
    }

    static QStringList claves(const ui::DataGrid* g)
    {
        QStringList r;
        for (int i = 0; i < g->rows(); ++i)
            r << g->cellText(i, 0);
        return r;
    }
    Pagina pagina() const
    {
        Pagina p;
        p.claves = claves(b->DataGrid_Tickets);
        if (!s->DataGrid_Tickets2->isHidden())
            p.claves2 = claves(s->DataGrid_Tickets2);
        for (QLineEdit* t : s->Text_datos2)
            p.cajas << t->text();
        p.cuenta = s->Label_Boletos->text();
        return p;
    }
    std::unique_ptr<Form_Admin_Win> w;
    BoletosAdmin* b = nullptr;
    BusquedaBoletos* s = nullptr;
};

}  // namespace busqueda_test
