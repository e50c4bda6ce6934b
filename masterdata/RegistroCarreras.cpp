#include "masterdata/RegistroCarreras.h"

#include "core/Ventanas.h"
#include "masterdata/Form_Carreras.h"

void RegistrarVentanasCarreras()
{
    RegistrarVentana(QStringLiteral("Form_Carreras"), [](QWidget* parent) -> QWidget* {
        auto* w = new Form_Carreras(parent);
        w->Form_Load();
        return w;
    });
}
