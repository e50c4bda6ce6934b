// The win/place/show sale of the sales window: the process button reads the
// entry, reads in one statement the configuration, the horse's race row and
// the next ticket key, checks the entry against them and the centre's
// maximum amounts, stores the ticket whole (code and seals included) in one
// INSERT, clears the entry and prints the ticket. When the reply to the
// insert is lost, the ticket is looked up by its key before the clerk is
// told anything; when the server cannot be asked within the limit, the
// window keeps the sale, tells the clerk later (VentasPendientes) and
// prints the ticket then if it was sold.
#include "sales/Form_Venta.h"

#include "core/ConfImpresora.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"
#include "tickets/GuardarBoleto.h"
#include "tickets/ImpresionTicket.h"
#include "tickets/LineasBoleto.h"
#include "sales/VentaWPS.h"
#include "tickets/VentasPendientes.h"

#include <QLineEdit>
#include <QPushButton>

#include <cmath>

void Form_Venta::Boton_procesar_Click()
{
    using namespace MensajesVentaWPS;
    const auto fallo = [&](const QString& mensaje) {
        ui::msgBox(mensaje, ui::Buttons::Ok, ui::Icon::Critical, TituloConexion, this);
        ui::selectFocusedText();
        Boton_procesar->setEnabled(false);
    };
    const LecturaVentaWPS l =
        LeerCamposVentaWPS(Text_datos_V1[0]->text(), Text_datos_V1[1]->text(), Text_datos_V1[2]->text(),
                           Text_datos_V1[3]->text(), Text_datos_V1[4]->text());

    VendedorWPS vendedor;
    vendedor.id_usuario = id_usuario_actual.toLongLong();
    vendedor.id_ch = id_ch_actual;
    vendedor.idhipodromo = idhipodromo;
    vendedor.max_win = Monto::Unidades(apuesta_maxwin_ch);
    vendedor.max_place = Monto::Unidades(apuesta_maxplace_ch);
    vendedor.max_show = Monto::Unidades(apuesta_maxshow_ch);
    const VentaHechaWPS venta = VenderWPS(conexion_central, l, vendedor);
    const FilaCarreraWPS& fila = venta.servidor.fila;
    const ConfiguracionVenta& conf = venta.servidor.conf;
    const BoletoGuardado& boleto = venta.boleto;

    if (venta.servidor.clave != 0) {
        // The horse's race row was read.
        nombrecaballo = fila.caballo;
        retiradocaballo = fila.retirado;
    }
    // The ticket's printout: made once it is stored, now or, for a sale not
    // known, when the window finds it stored.
    DatosImpresionWPS impresion;
    impresion.fecha = conf.fecha;
    impresion.hora = conf.hora;
    impresion.codigo = boleto.codigo.texto;
    impresion.nombrehipodromo = nombrehipodromo;
    impresion.carrera = l.carrera;
    impresion.caballo = l.caballo;
    impresion.nombre_caballo = fila.caballo;
    impresion.win = boleto.win;
    impresion.place = boleto.place;
    impresion.show = boleto.show;
    impresion.dias = conf.dias;
    static_cast<EncabezadoBoleto&>(impresion) = EncabezadoDeVenta(conf.impresion_datos, conf.empresa, conf.rif);
    const auto imprimir = [this, impresion] {
        if (imprimir_ticket != 1)
            return;
        QString error;
        bool impreso = false;
        try {
            impreso = ImprimirBoleto(LineasBoletoWPS(impresion), &error);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        if (!impreso)
            ui::msgBox(BoletoNoImpreso(impresion.codigo, error), ui::Buttons::Ok, ui::Icon::Exclamation,
                       TituloImpresion, this);
    };

    switch (venta.estado) {
    case VentaHechaWPS::Estado::Rechazado:
        ui::msgBox(venta.rechazo->mensaje, ui::Buttons::Ok, ui::Icon::Critical, venta.rechazo->titulo, this);
        if (venta.rechazo->campo >= 0)
            ui::focusAndSelect(Text_datos_V1[venta.rechazo->campo]);
        return;
    case VentaHechaWPS::Estado::Fallido:
        // Nothing of the ticket was stored.
        fallo(Conexion);
        return;
    case VentaHechaWPS::Estado::Desconocido: {
        // Kept by the window, which tells the clerk as soon as the server
        // answers whether it was sold, and prints it if it was.
        VentaPendiente pendiente = PendienteWPS(conexion_central, venta);
        pendiente.imprimir = imprimir;
        VentasPendientes::De(this).agregar(std::move(pendiente));
        // It may be stored: the entry is cleared as after a sale (the race
        // stays), so that nothing of it can be sold twice; the message says
        // what it sold.
        LIMPIAR();
        fallo(BoletoSinConfirmar(venta.datos));
        return;
    }
    case VentaHechaWPS::Estado::Vendido:
        break;
    }

    // The ticket was stored with its code and seals.
    LIMPIAR();
    Boton_procesar->setEnabled(false);
    imprimir();
}
