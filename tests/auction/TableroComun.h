// The auction window on the server for the tests that type on its board:
// the test racetrack, the operator's session, a window loaded and shown,
// and helpers to open a race, move the focus and read a stored row.
#pragma once

#include "RematesComun.h"

#include "auction/Form_SubastaINT_2T.h"
#include "core/Sesion.h"
#include "platform/ui/Focus.h"
#include "support/VistaTablero.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <memory>

namespace remates_prueba {

using testing_support::Vista;

class TableroFixture : public testing_support::DialogFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenSuiteDatabase("au_tablero", true);
        testing_support::insertRacetrack(conn(), kHipodromo, kNombreHipodromo);
    }
    void SetUp() override
    {
        PrepararOperador();
        w = Ventana();
    }
    // No auction rows nor test races, every centre at 10 % without the
    // automatic round 2, the database as the central one, the auction
    // operator of centre 1 logged in, no race on the board.
    static void PrepararOperador()
    {
        exec(QStringLiteral("delete from carreras_remate"));
        exec(QStringLiteral("delete from carreras where id_hipodromo = ?"), {kHipodromo});
        exec(QStringLiteral("update centroshipicos set por_remate = 10, no_aut_3t = 0"));
        tdb->useAsCentral();
        id_ch_actual = 1;
        nombre_ch_actual = QStringLiteral("EL TRÉBOL");
        nivel_usuario_actual = NivelUsuario::Subasta;
        por_remate_ch = Monto::Unidades(10);
    }
    void TearDown() override
    {
        w.reset();
        QApplication::processEvents();
        conexion_central = db::Connection::create();
    }

    // A board of its own, loaded and shown.
    static std::unique_ptr<Form_SubastaINT_2T> Ventana()
    {
        auto v = std::make_unique<Form_SubastaINT_2T>();
        v->Form_Load();
        v->show();
        return v;
    }
    static void Abrir(Form_SubastaINT_2T& v, int carrera)
    {
        Vista(v).Combo_Hipodromo->setEditText(kNombreHipodromo);
        Vista(v).Combo_C_hip->setEditText(QString::number(carrera));
        v.Bton_AbriC_Click();
        Vista(v).Timer2->stop();  // ticks run by hand
    }
    void Abrir(int carrera) { Abrir(*w, carrera); }

    // The focus into a cell, as a click or a key move puts it (the cell
    // left runs its handler).
    static void Entrar(QWidget* celda) { ui::focusAndSelect(celda); }
    // Types a text into the cell that has the focus, replacing its text.
    static void Escribir(QLineEdit* celda, const QString& texto)
    {
        Entrar(celda);
        celda->setText(texto);
    }
    QWidget* Foco() const { return w->focusWidget(); }

    // A column of horse n's stored row of the race, as its text.
    static QString Guardado(int carrera, int nu_caballo, const char* columna, int id_ch = 1)
    {
        return scalar(QStringLiteral("select %1 from carreras_remate where carrera = ? and nu_caballo = ? and id_ch = ?")
                          .arg(QString::fromLatin1(columna)),
                      {carrera, nu_caballo, id_ch})
            .toString();
    }

    std::unique_ptr<Form_SubastaINT_2T> w;
};

}  // namespace remates_prueba
