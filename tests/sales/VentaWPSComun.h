// What the win/place/show entry and sale tests share: a private database
// with the demo card and a test racetrack of its own, the session of a
// window clerk, and the sales window shown and active (focus moves need an
// active window).
#pragma once

#include "core/ConfImpresora.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "sales/Form_Venta.h"
#include "support/FixtureBase.h"
#include "support/VentaPrueba.h"
#include "support/VistaVenta.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace venta_wps {

using testing_support::ScriptedDialogs;
using testing_support::TestDatabase;

inline const QString kPrueba = QStringLiteral("HIPODROMO PRUEBA");
constexpr int kIdPrueba = 10;

class VentaWPSFixture : public testing_support::DialogFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenSuiteDatabase("sales_wps", true);
        // The test racetrack racing on the business date. Race 1 open:
        // 1 running, 2 scratched, 3 without a name, 4 quota reached,
        // 5 blocked, 6 scratched and without a name, 11 above the highest
        // horse number. Race 2 closed, race 3 with a sale flag of 2.
        testing_support::insertRacetrack(conn(), kIdPrueba, kPrueba);
        struct Fila {
            int carrera, numero;
            const char* nombre;
            int retirado, estado, venta;
        } filas[] = {
            {1, 1, "ÁLAMO", 0, 0, 1}, {1, 2, "BETA", 1, 0, 1},    {1, 3, "", 0, 0, 1},
            {1, 4, "DELTA", 0, 2, 1}, {1, 5, "ÉPSILON", 0, 1, 1}, {1, 6, "", 1, 0, 1},
            {1, 11, "KAPPA", 0, 0, 1},
            {2, 1, "ZETA", 0, 0, 0},  {3, 1, "ETA", 0, 0, 2},
        };
        for (const Fila& f : filas)
            testing_support::insertRaceRow(conn(), {.fecha = testing_support::BusinessDate,
                                                    .hora = QTime(18, 0),
                                                    .carrera = f.carrera,
                                                    .nu_caballo = f.numero,
                                                    .caballo = QString::fromUtf8(f.nombre),
                                                    .id_hipodromo = kIdPrueba,
                                                    .retirado = f.retirado,
                                                    .estado = f.estado,
                                                    .venta = f.venta});
    }

    void SetUp() override
    {
        tdb->useAsCentral();
        exec(QStringLiteral("update configuracion_datos set fecha = CURDATE(), cab_max = 10, dias = 3, "
                            "impresion_datos = 2, funtdolar = 1"));
        usuario_actual = QStringLiteral("taquilla1");
        id_usuario_actual = scalar(QStringLiteral("select id_usuario from usuarios where usuario = 'taquilla1'")).toString();
        nombre_usuario_actual = QStringLiteral("Teresa Taquilla");
        nivel_usuario_actual = NivelUsuario::Taquilla;
        id_ch_actual = 1;
        nombre_ch_actual = QStringLiteral("EL TRÉBOL");
        nombre_empresa_ch = QStringLiteral("INVERSIONES EL TRÉBOL");
        rif_empresa_ch = QStringLiteral("J-40111222-3");
        direccion_empresa_ch = QStringLiteral("Av. Principal, Caracas");
        telefono_empresa_ch = QStringLiteral("0212-5551112");
        apuesta_maxwin_ch = 100;
        apuesta_maxplace_ch = 50;
        apuesta_maxshow_ch = 30;
        imprimir_ticket = 0;
        puerto_impresion.clear();
        BorrarExtensionesVenta();
    }

    void TearDown() override
    {
        imprimir_ticket = 0;
        puerto_impresion.clear();
        exec(QStringLiteral("DROP TRIGGER IF EXISTS tr_falla_venta"));
        exec(QStringLiteral("delete from ma_principal"));
    }

    static qlonglong filas() { return count(QStringLiteral("select count(*) from ma_principal")); }

    // The window loaded, shown and active.
    std::unique_ptr<Form_Venta> abrir() { return testing_support::AbrirVentaActiva(d); }

    // Chooses a racetrack by its button.
    static void elegir(Form_Venta& w, const QString& nombre) { testing_support::ElegirHipodromo(w, nombre); }

    // The five entry fields.
    static QStringList campos(const Form_Venta& w)
    {
        QStringList out;
        for (int i = 0; i < 5; ++i)
            out << testing_support::Vista(w).Text_datos_V1[i]->text();
        return out;
    }

    // Name of the control that has the focus, for failure output.
    static QString foco()
    {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QStringLiteral("<none>");
    }

    testing_support::FixedCipher cifrado;
};

}  // namespace venta_wps
