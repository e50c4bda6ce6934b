/*
 * Looks a ticket up by its code, shows whether it can be paid, and pays it. The shared state is
 * boletoEnCobro: a payable look-up fills it, while an edit of the code, a new look-up or an
 * unknown payment outcome sets its status back to Vendido, which means nothing to pay. Paying
 * therefore needs a payable look-up of the code still in the box. Once a payment is confirmed the
 * box is cleared, and the receipt is printed if both settings ask for it. A receipt that fails
 * leaves the payment as it is.
 */
#include "cashier/MarcoCobro.h"

#include "cashier/DialogosAnulacion.h"
#include "core/ConfImpresora.h"
#include "core/FiltrosTeclado.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "tickets/Boletos.h"
#include "sales/ContextoVenta.h"
#include "sales/SeleccionVenta.h"
#include "tickets/Sellos.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The answer's design colour, dark grey, does not read on the frame's
// purple: the answer takes the colour that reads there.
constexpr quint32 GrisOscuro = 0x00404040;
// Worked out at start-up from the frame's background, so a new background colour carries over to
// the answer.
const quint32 ColorRespuesta = ui::readableOn(ColorVenta::Fondo, GrisOscuro);

const QString kNoPagado = QStringLiteral("EL BOLETO NO SE PAGÓ, SIGUE POR PAGAR: ");
const QString kDesconocido = QStringLiteral(
    "SE PERDIÓ LA CONEXIÓN AL PAGAR EL BOLETO %1 Y NO SE PUDO CONFIRMAR SI QUEDÓ PAGADO. BÚSQUELO DE NUEVO ANTES DE "
    "PAGARLO");
const QString kSinRecibo = QStringLiteral("EL BOLETO %1 QUEDÓ PAGADO, PERO EL RECIBO NO SE IMPRIMIÓ: %2");
const QString kErrorBusqueda = QStringLiteral("NO SE PUDO BUSCAR EL BOLETO: ");

QLabel* etiqueta(QWidget* padre, const char* nombre, const QString& texto, int l, int t, int an, int al)
{
    auto* e = new QLabel(texto, padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setAlignment(Qt::AlignCenter);
    ui::placeTwips(e, l, t, an, al);
    return e;
}
}  // namespace

MarcoCobro::MarcoCobro(ContextoCaja& contexto) : QObject(&contexto.ventana()), ctx_(contexto)
{
    setObjectName(QStringLiteral("MarcoCobro"));
    QGroupBox* m = ctx_.marcoCobro();
    Label2 = etiqueta(m, "Label2", QStringLiteral("CODIGO DEL BOLETO A COBRAR"), 480, 360, 6855, 375);
    Label_MCB = etiqueta(m, "Label_MCB", QStringLiteral("MENSAJE"), 480, 1560, 6855, 495);
    Label_PCB = etiqueta(m, "Label_PCB", QStringLiteral("MONTO"), 480, 2160, 6855, 495);
    QFont grande = Label_MCB->font();
    grande.setPointSizeF(12);
    grande.setBold(true);
    Label_MCB->setFont(grande);
    Label_PCB->setFont(grande);
    Boton_Cobrar_Boleto2 = ui::button(m, QStringLiteral("Boton_Cobrar_Boleto2"), QStringLiteral("Cobrar"),
                                      480, 3720, 1575, 615);
    Command5 = ui::button(m, QStringLiteral("Command5"), QStringLiteral("Limpiar"), 2160, 3720, 1575, 615);
    // The texts given above only fill the labels until a look-up; mostrarRespuesta sets the real
    // text before it shows either label.
    Label_MCB->hide();
    Label_PCB->hide();

    // The code box comes from the context. It gets its key filter here and two reactions: an edit
    // forgets the ticket found, Enter looks one up.
    AplicarFiltro(ctx_.codigoCobro(), SoloLetrasNumerosMayusculas, AvisosTeclado::CodigoBoleto);
    connect(ctx_.codigoCobro(), &QLineEdit::textChanged, this, &MarcoCobro::Text_boletoCobro_Change);
    connect(ctx_.codigoCobro(), &QLineEdit::returnPressed, this, &MarcoCobro::BuscarBoleto);
    connect(Boton_Cobrar_Boleto2, &QPushButton::clicked, this, &MarcoCobro::Boton_Cobrar_Boleto2_Click);
    connect(Command5, &QPushButton::clicked, this, &MarcoCobro::Command5_Click);
    // The lambda captures nothing: conexion_central is a global, so the cancel uses the connection
    // that is current when it runs, not the one at construction.
    ctx_.RegistrarCaja(CajaVenta{nullptr, [] { Qanularboleto(conexion_central); }});
}

MarcoCobro* MarcoCobro::De(const QWidget& ventana)
{
    // Null when the window has no direct child of this type and name.
    return ventana.findChild<MarcoCobro*>(QStringLiteral("MarcoCobro"), Qt::FindDirectChildrenOnly);
}

// Runs on each change of the code, clear() on a filled box included. Forgetting the ticket here
// keeps a payment from going to one whose code is no longer shown. The button comes back because a
// refusal or a payment may have hidden it.
void MarcoCobro::Text_boletoCobro_Change()
{
    Label_MCB->hide();
    Label_PCB->hide();
    Boton_Cobrar_Boleto2->show();
    boletoEnCobro.estatus = Codigo(EstadoBoleto::Vendido);
}

void MarcoCobro::Command5_Click()
{
    // Emptying a filled box also resets the frame, since textChanged hides both labels and forgets
    // the ticket.
    ctx_.codigoCobro()->clear();
    ctx_.codigoCobro()->setFocus();
}

void MarcoCobro::mostrarRespuesta(const RespuestaCobro& r)
{
    // Only a payable answer stores a ticket. The other answers rely on BuscarBoleto having set the
    // status to Vendido before the look-up.
    switch (r.tipo) {
    case TipoRespuestaCobro::Ninguna:
        return;
    case TipoRespuestaCobro::SelloAlterado:
        borrarMonto();
        ui::msgBox(r.mensaje, ui::Buttons::Ok, ui::Icon::Critical, TituloSellos);
        return;
    case TipoRespuestaCobro::Rechazo:
        // Nothing to pay: no amount of an earlier look-up stays beside the
        // refusal.
        borrarMonto();
        Label_MCB->setText(r.mensaje);
        Label_MCB->show();
        Boton_Cobrar_Boleto2->hide();
        return;
    case TipoRespuestaCobro::Pagable:
        Label_PCB->setText(r.boleto.cobrado.formato());
        Label_PCB->show();
        Boton_Cobrar_Boleto2->show();
        Label_MCB->setText(r.mensaje);
        Label_MCB->show();
        boletoEnCobro = r.boleto;
        return;
    }
}

void MarcoCobro::BuscarBoleto()
{
    // Reset before the query, so that neither an exception nor a refusal leaves an earlier ticket
    // ready to be paid.
    boletoEnCobro.estatus = Codigo(EstadoBoleto::Vendido);
    ui::setForeColor(Label_MCB, ColorRespuesta);
    RespuestaCobro r;
    try {
        r = BuscarBoletoCobro(conexion_central, ctx_.codigoCobro()->text(), id_ch_actual, id_usuario_actual);
    } catch (const std::exception& e) {
        borrarMonto();
        ui::msgBox(kErrorBusqueda + QString::fromUtf8(e.what()), ui::Buttons::Ok, ui::Icon::Critical,
                   TextosCobro::TituloCobro);
        return;
    }
    mostrarRespuesta(r);
}

void MarcoCobro::borrarMonto()
{
    Label_PCB->clear();
    Label_PCB->hide();
}

void MarcoCobro::Boton_Cobrar_Boleto2_Click()
{
    // Works on a copy because clearing the code box resets the member's status, while the ticket
    // is still needed for the messages and the receipt.
    const BoletoEnCobro boleto = boletoEnCobro;
    if (!EsPorPagar(boleto.estatus)) {
        // The order matters: clear() on a filled box runs Text_boletoCobro_Change at once, which
        // shows the button, so hiding it has to come afterwards. The same holds after a payment.
        ctx_.codigoCobro()->clear();
        Boton_Cobrar_Boleto2->hide();
        ctx_.codigoCobro()->setFocus();
        return;
    }
    ResultadoPago pago;
    try {
        pago = PagarBoleto(conexion_central, boleto, id_ch_actual, id_usuario_actual, NuevoTokenCobro());
    } catch (const std::exception& e) {
        // An exception takes the same path as a reported failure. boletoEnCobro is left alone
        // there, so the button can be pressed again without a new look-up.
        pago = {DesenlacePago::Fallido, QString::fromUtf8(e.what())};
    }
    switch (pago.desenlace) {
    case DesenlacePago::NadaQuePagar:
        return;
    case DesenlacePago::NoCambio:
        // Another window changed it first: the ticket as it is now.
        BuscarBoleto();
        return;
    case DesenlacePago::Fallido:
        ui::msgBox(kNoPagado + pago.error, ui::Buttons::Ok, ui::Icon::Critical, TextosCobro::TituloCobro);
        return;
    case DesenlacePago::Desconocido:
        // The payment may or may not have gone through, so the ticket is forgotten: another press
        // only clears the box, and a new look-up has to come before a new attempt.
        boletoEnCobro.estatus = Codigo(EstadoBoleto::Vendido);
        ui::msgBox(kDesconocido.arg(boleto.nu_boleto), ui::Buttons::Ok, ui::Icon::Critical, TextosCobro::TituloCobro);
        return;
    case DesenlacePago::Pagado:
        break;
    }
    ctx_.codigoCobro()->clear();
    Boton_Cobrar_Boleto2->hide();
    // The ticket is already paid at this point. Whatever goes wrong while the receipt is read or
    // printed is therefore only turned into a message.
    if (ticket_cobro_ch == 1 && imprimir_ticket == 1) {
        QString error;
        bool impreso = false;
        try {
            impreso = ImprimirRecibo(LeerDatosRecibo(conexion_central, boleto, nombre_ch_actual, nombre_usuario_actual),
                                     &error);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        // Both values go in through a single arg call, so a "%1" that happened to be in the error
        // text would not be replaced by mistake.
        if (!impreso)
            ui::msgBox(kSinRecibo.arg(boleto.nu_boleto, error), ui::Buttons::Ok, ui::Icon::Exclamation,
                       TextosCobro::TituloCobro);
    }
    ctx_.codigoCobro()->setFocus();
}
