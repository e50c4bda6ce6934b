// The win/place/show sale of the sales window: the process button reads the
// entry, checks it against the horse's race row and the centre's maximum
// amounts, stores the ticket with its code and seals in one transaction,
// clears the entry and prints the ticket.
#include "sales/Form_Venta.h"

#include "core/ConfImpresora.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"
#include "sales/GuardarBoleto.h"
#include "sales/ImpresionTicket.h"
#include "sales/LineasBoleto.h"
#include "sales/Sellos.h"
#include "sales/VentaWPS.h"

#include <QLineEdit>
#include <QPushButton>

#include <cmath>

void Form_Venta::Boton_procesar_Click()
{
    using namespace MensajesVentaWPS;
    DatosImpresionWPS impresion;
    DatosBoletoWPS datos;
    BoletoGuardado boleto;
    try {
        const ConfiguracionVenta conf = LeerConfiguracion();
        const QDate fecha = conf.fecha;
        const QTime hora = conf.hora;

        const LecturaVentaWPS l =
            LeerCamposVentaWPS(Text_datos_V1[0]->text(), Text_datos_V1[1]->text(), Text_datos_V1[2]->text(),
                               Text_datos_V1[3]->text(), Text_datos_V1[4]->text());
        montoplace = l.place;
        montoshow = l.show;

        const FilaCarreraWPS fila = LeerFilaCarreraWPS(conexion_central, fecha, l.carrera, l.caballo, idhipodromo);
        nombrecaballo = fila.caballo;
        retiradocaballo = fila.retirado;

        LimitesVentaWPS limites;
        limites.cab_max = conf.cab_max;
        limites.max_win = Monto::Unidades(apuesta_maxwin_ch);
        limites.max_place = Monto::Unidades(apuesta_maxplace_ch);
        limites.max_show = Monto::Unidades(apuesta_maxshow_ch);
        if (const std::optional<RechazoVentaWPS> r = ValidarVentaWPS(l, fila, limites)) {
            ui::msgBox(r->mensaje, ui::Buttons::Ok, ui::Icon::Critical, r->titulo, this);
            if (r->campo >= 0)
                ui::focusAndSelect(Text_datos_V1[r->campo]);
            return;
        }

        datos.carrera = std::llround(l.carrera);
        datos.caballo = std::llround(l.caballo);
        datos.win = l.win;
        datos.place = l.place;
        datos.show = l.show;
        datos.id_usuario = id_usuario_actual.toLongLong();
        datos.id_ch = id_ch_actual;
        datos.hora = hora;
        datos.fecha = fecha;
        datos.id_hipodromo = idhipodromo;
        boleto = GuardarBoletoWPS(conexion_central, datos);

        impresion.fecha = fecha;
        impresion.hora = hora;
        impresion.codigo = boleto.codigo.texto;
        impresion.nombrehipodromo = nombrehipodromo;
        impresion.carrera = l.carrera;
        impresion.caballo = l.caballo;
        impresion.nombre_caballo = fila.caballo;
        impresion.win = boleto.win;
        impresion.place = boleto.place;
        impresion.show = boleto.show;
        impresion.dias = conf.dias;
        impresion.impresion_datos = conf.impresion_datos;
        impresion.empresa = conf.empresa;
        impresion.rif = conf.rif;
        impresion.nombre_empresa_ch = nombre_empresa_ch;
        impresion.rif_empresa_ch = rif_empresa_ch;
        impresion.direccion_empresa_ch = direccion_empresa_ch;
        impresion.telefono_empresa_ch = telefono_empresa_ch;
        impresion.nombre_ch = nombre_ch_actual;
        impresion.nombre_usuario = nombre_usuario_actual;
    } catch (const std::exception&) {
        // Nothing of the ticket was stored (one transaction).
        ui::msgBox(Conexion, ui::Buttons::Ok, ui::Icon::Critical, TituloConexion, this);
        ui::selectFocusedText();
        Boton_procesar->setEnabled(false);
        return;
    }

    // The ticket is stored with its code and seals.
    numeroboleto = boleto.numero;
    Textonurecuperado = boleto.codigo.texto;
    const ClavesSelloVenta claves =
        ClavesVenta(boleto.codigo.texto, datos.caballo, boleto.total, datos.carrera, datos.id_ch);
    clavellave1 = claves.llave1;
    clavellave2 = claves.llave2;
    clavellave5 = claves.llave5;
    LIMPIAR();
    Boton_procesar->setEnabled(false);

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
        ui::msgBox(BoletoNoImpreso(boleto.codigo.texto, error), ui::Buttons::Ok, ui::Icon::Exclamation, TituloImpresion,
                   this);
}
