#include "sales/RegistroVenta.h"

#include "core/Ventanas.h"
#include "sales/Form_Venta.h"

void RegistrarVentanasVenta()
{
    RegistrarVentana(QStringLiteral("Form_Venta"), [](QWidget* parent) -> QWidget* {
        auto* w = new Form_Venta(parent);
        // A failed load leaves the window open with what it got so far.
        w->Form_Load();
        return w;
    });
}
