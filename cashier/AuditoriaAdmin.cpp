/*
 * Puts the audit and code-rebuild buttons on the tickets tab and turns each click into one call to
 * the audit functions, followed by the message for its outcome. The race number comes from
 * BoletosAdmin's Combo6 and the row number from AnulacionAdmin's Text_boleto, both looked up in
 * the same window at each click. AnulacionAdmin therefore has to be in the window before the
 * rebuild button is used. Exceptions from either call are caught in the handler and shown as a
 * critical message.
 */
#include "cashier/AuditoriaAdmin.h"

#include "cashier/AccionesAdmin.h"
#include "cashier/Anulacion.h"
#include "cashier/AnulacionAdmin.h"
#include "cashier/BoletosAdmin.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "racecontrol/ContextoAdmin.h"
#include "racecontrol/PanelCarrera.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

void critico(const QString& texto, const QString& titulo)
{
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, titulo);
}

}  // namespace

// The context is kept by reference and used at each click, so it has to outlive this object, which
// the window owns as its parent.
AuditoriaAdmin::AuditoriaAdmin(ContextoAdmin& c) : QObject(&c.ventana()), c_(c)
{
    QWidget* pagina = c.pagina(PaginaAdmin::Boletos);  // "B0LETOS"
    setObjectName(QStringLiteral("AuditoriaAdmin"));
    Command2 = ui::button(pagina, QStringLiteral("Command2"), QStringLiteral("Auditar"), 8280, 390, 1095, 435);
    Command24 = ui::button(pagina, QStringLiteral("Command24"), QStringLiteral("Generar Cod Boleto"),
                           9480, 390, 1935, 435);
    connect(Command2, &QPushButton::clicked, this, &AuditoriaAdmin::Command2_Click);
    connect(Command24, &QPushButton::clicked, this, &AuditoriaAdmin::Command24_Click);
}

// Found by the object name set in the constructor, among direct children only; null when the
// window has none.
AuditoriaAdmin* AuditoriaAdmin::De(const QWidget& ventana)
{
    return ventana.findChild<AuditoriaAdmin*>(QStringLiteral("AuditoriaAdmin"), Qt::FindDirectChildrenOnly);
}

void AuditoriaAdmin::Command2_Click()
{
    const BoletosAdmin* boletos = BoletosAdmin::De(c_.ventana());
    // Without BoletosAdmin or its combo box an empty text is parsed in place of the selection.
    const int carrera = LeerNumeroCarrera(boletos && boletos->Combo6 ? boletos->Combo6->currentText() : QString());
    ResultadoAuditoria r;
    try {
        r = AuditarCarrera(conexion_central, carrera, id_usuario_actual, QTime::currentTime());
    } catch (const std::exception& e) {
        critico(TextosAuditoria::AuditoriaFallida + QString::fromUtf8(e.what()), TextosAuditoria::TituloAuditoria);
        return;
    }
    switch (r.desenlace) {
    case Desenlace::Hecho:
        // An audit that finds nothing altered ends without a message, even when it copied tickets.
        if (!r.alterados.empty())
            critico(MensajeAlterados(r.alterados), TextosAuditoria::TituloAuditoria);
        return;
    case Desenlace::NoHecho:
    case Desenlace::Desconocido:
        // The empty second text belongs to the Hecho outcome, which has its own case above and
        // does not get here.
        AvisarEscritura({r.desenlace, r.error}, {TextosAuditoria::TituloAuditoria, QString(),
                                                 TextosAuditoria::AuditoriaFallida,
                                                 TextosAuditoria::AuditoriaDesconocida});
        return;
    }
}

void AuditoriaAdmin::Command24_Click()
{
    QLineEdit* texto = AnulacionAdmin::De(c_.ventana())->Text_boleto;
    const qlonglong numero = NumeroBoletoAdmin(texto->text());
    ResultadoCodigo r;
    try {
        r = GenerarCodigoBoletoAdmin(conexion_central, numero);
    } catch (const std::exception& e) {
        critico(TextosAdmin::CambioFallido + QString::fromUtf8(e.what()), TextosAnulacion::TituloAdministracion);
        return;
    }
    const TextosEscritura textosCodigo{TextosAnulacion::TituloAdministracion, TextosAdmin::Modificado,
                                       TextosAdmin::NoCambiado, TextosAuditoria::CodigoDesconocido};
    switch (r.desenlace) {
    case DesenlaceCodigo::Hecho:
        AvisarEscritura({Desenlace::Hecho, QString()}, textosCodigo);
        // Only success clears the box; after the other outcomes the number stays there for another
        // try.
        texto->clear();
        return;
    // A number of zero or less, or one with no ticket, ends without a message.
    case DesenlaceCodigo::SinBoleto:
        return;
    case DesenlaceCodigo::SellosAlterados:
        critico(MensajeSelloLlave1, TituloSellos);
        return;
    case DesenlaceCodigo::Cambiado:
        // Nothing was written here, so pressing the button again reads the ticket afresh and works
        // from its new values.
        critico(TextosAdmin::CambioFallido + TextosAuditoria::BoletoCambio, TextosAnulacion::TituloAdministracion);
        return;
    case DesenlaceCodigo::Fallido:
        AvisarEscritura({Desenlace::NoHecho, r.error}, textosCodigo);
        return;
    case DesenlaceCodigo::Desconocido:
        AvisarEscritura({Desenlace::Desconocido, r.error}, textosCodigo);
        return;
    }
}
