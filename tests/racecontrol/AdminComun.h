// What the race control tests share: a private database with the demo rows
// and two racetracks of their own (PRUEBA NORTE and PRUEBA SUR, both racing
// on the business date), the administration window loaded, and helpers to
// put a race into its panel.
#pragma once

#include "core/ModuloDatos.h"
#include "racecontrol/Form_Admin_Win.h"
#include "racecontrol/Pulsable.h"
#include "support/Colors.h"
#include "support/FixtureBase.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

// The window's own tests reach its controls (a friend of the window).
struct AccesoPruebasAdmin {
    static ControlesAdmin& controles(Form_Admin_Win& v) { return v; }
    static const ControlesAdmin& controles(const Form_Admin_Win& v) { return v; }
};

namespace control_carreras {

// The controls of a window, and the racetrack and pool they last chose.
inline ControlesAdmin& ctl(Form_Admin_Win& v) { return AccesoPruebasAdmin::controles(v); }
inline const ControlesAdmin& ctl(const Form_Admin_Win& v) { return AccesoPruebasAdmin::controles(v); }

inline const QString kNorte = QStringLiteral("PRUEBA NORTE");
inline const QString kSur = QStringLiteral("PRUEBA SUR");
constexpr int kIdNorte = 50;
constexpr int kIdSur = 51;

class AdminFixture : public testing_support::DialogFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenSuiteDatabase("racecontrol", true);
        testing_support::insertRacetrack(conn(), kIdNorte, kNorte);
        testing_support::insertRacetrack(conn(), kIdSur, kSur);
    }

    void SetUp() override
    {
        tdb->useAsCentral();
        exec(QStringLiteral("delete from ma_principal"));
        exec(QStringLiteral("delete from carreras where id_hipodromo in (?, ?)"), {kIdNorte, kIdSur});
        exec(QStringLiteral("update configuracion set valor_ganador=1, mensajetaq='', mensajeclientes=''"));
        fecha = scalar(QStringLiteral("select fecha from configuracion")).toDate();
    }

    void TearDown() override
    {
        w.reset();
        QApplication::processEvents();
    }

    // A horse row of a race of the business date; returns its key.
    static qlonglong caballo(int id_hipodromo, int carrera, int numero, int estado = 0, int venta = 1)
    {
        return testing_support::insertRaceRow(
            conn(), {.fecha = testing_support::BusinessDate, .carrera = carrera, .nu_caballo = numero,
                     .caballo = QStringLiteral("CABALLO %1-%2").arg(carrera).arg(numero), .id_hipodromo = id_hipodromo,
                     .estado = estado, .venta = venta});
    }

    // The window, loaded, with its timer stopped (tests fire it by hand).
    Form_Admin_Win& abrir()
    {
        w = std::make_unique<Form_Admin_Win>();
        w->Form_Load();
        ctl(*w).Timer1->stop();
        return *w;
    }

    // Chooses a racetrack from the list and types a race number.
    static void elegir(Form_Admin_Win& v, const QString& hipodromo, const QString& carrera)
    {
        v.Combo_HipodromoP_GotFocus();
        const int i = ctl(v).Combo_HipodromoP->findText(hipodromo);
        ASSERT_GE(i, 0) << hipodromo.toStdString();
        ctl(v).Combo_HipodromoP->setCurrentIndex(i);
        v.Combo_HipodromoP_Click();
        ctl(v).Combo_Carreras->setEditText(carrera);
    }

    // The horse numbers the panel rows show, up to the first empty row.
    static QStringList numeros(const Form_Admin_Win& v)
    {
        QStringList n;
        for (int k = 0; k < Form_Admin_Win::Filas && !ctl(v).Label_caballos[k]->text().isEmpty(); ++k)
            n << ctl(v).Label_numero[k]->text();
        return n;
    }

    static int estado(qlonglong id)
    {
        return static_cast<int>(count(QStringLiteral("select estado from carreras where id_carrera=?"), {id}));
    }

    // The row whose label shows a horse number.
    static int filaDe(const Form_Admin_Win& v, int numero)
    {
        for (int k = 0; k < Form_Admin_Win::Filas; ++k)
            if (v.filaPanel(k).nu_caballo == numero && v.filaPanel(k).id_carrera != 0)
                return k;
        return -1;
    }

    QDate fecha;
    std::unique_ptr<Form_Admin_Win> w;
};

// The background of a control, and a design colour, as &H00BBGGRR text.
inline QString fondo(const QWidget* c) { return testing_support::bgrText(c->palette().color(QPalette::Window)); }
inline QString color(quint32 disenio) { return testing_support::bgrText(disenio); }

}  // namespace control_carreras
