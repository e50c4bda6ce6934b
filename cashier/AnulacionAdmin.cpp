/*
 * Puts the ticket-number box and its cancel button on the tickets tab, and routes two cancel
 * requests to the functions that do the work. The window's own cancel action goes by code, the
 * button by the row number typed; both act on conexion_central.
 */
#include "cashier/AnulacionAdmin.h"

#include "cashier/DialogosAnulacion.h"
#include "core/ModuloDatos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Twips.h"
#include "racecontrol/ContextoAdmin.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

AnulacionAdmin::AnulacionAdmin(ContextoAdmin& c) : QObject(&c.ventana())
{
    QWidget* pagina = c.pagina(PaginaAdmin::Boletos);  // "B0LETOS"
    setObjectName(QStringLiteral("AnulacionAdmin"));
    auto* etiqueta = new QLabel(QStringLiteral("Boleto"), pagina);
    etiqueta->setObjectName(QStringLiteral("Label_boleto"));
    ui::placeTwips(etiqueta, 120, 120, 1095, 285);
    Text_boleto = new QLineEdit(pagina);
    Text_boleto->setObjectName(QStringLiteral("Text_boleto"));
    ui::placeTwips(Text_boleto, 120, 420, 2295, 375);
    boton_anular = ui::button(pagina, QStringLiteral("boton_anular"), QStringLiteral("Anular"), 2520, 390, 1215, 435);
    connect(boton_anular, &QPushButton::clicked, this, &AnulacionAdmin::boton_anular_Click);
    c.alAnularBoleto(this, [this] { Btn_Anular_Click(); });
}

// Depends on the object name set in the constructor and on the object being a direct child of the
// window; null when the window has none.
AnulacionAdmin* AnulacionAdmin::De(const QWidget& ventana)
{
    return ventana.findChild<AnulacionAdmin*>(QStringLiteral("AnulacionAdmin"), Qt::FindDirectChildrenOnly);
}

void AnulacionAdmin::Btn_Anular_Click() { AnularPorCodigo(conexion_central); }

void AnulacionAdmin::boton_anular_Click()
{
    // A false result leaves the number in the box for another try.
    if (AnularPorNumero(conexion_central, Text_boleto->text()))
        Text_boleto->clear();
}
