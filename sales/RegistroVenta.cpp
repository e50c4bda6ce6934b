#include "sales/RegistroVenta.h"

#include "core/Ventanas.h"
#include "sales/Form_Venta.h"

#include <QKeySequence>

void RegistrarVentanasVenta()
{
    RegistrarVentana(QStringLiteral("Form_Venta"), [](QWidget* parent) -> QWidget* {
        auto* w = new Form_Venta(parent);
        // A failed load leaves the window open with what it got so far.
        w->Form_Load();
        return w;
    });
    // "Aplicaciones > Venta" (F2): the toolbar's "Venta" opens the same
    // window, but keeps the timer and says nothing when the parameters fail.
    RegistrarElementoMenu({.nombre = QStringLiteral("vg_menu"),
                           .menu = MenuBarra::Aplicaciones,
                           .posicion = 10,
                           .texto = QStringLiteral("Venta"),
                           .atajo = QKeySequence(Qt::Key_F2),
                           .marcado = true,
                           .ventana = QStringLiteral("Form_Venta"),
                           .apertura = {.pararTimer = true, .ocultarBarra = true, .parametros = true,
                                        .avisarParametros = true}});
}
