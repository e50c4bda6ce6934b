#include "sales_exotic/ControlesMarco.h"

#include "core/Numeros.h"
#include "platform/ui/Twips.h"
#include "sales/ControlesVenta.h"
#include "sales/EtiquetaClic.h"
#include "sales/SeleccionVenta.h"
#include "core/ConfImpresora.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "platform/ui/Dialogs.h"
#include "sales/ImpresionTicket.h"
#include "sales/VentaWPS.h"
#include "sales_exotic/Exoticas.h"
#include "sales_exotic/LineasExotica.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace marcos {

QLabel* Etiqueta(QWidget* padre, const QString& texto, int l, int t, int w, int h)
{
    QLabel* e = controles_venta::etiqueta(padre, QString(), texto, l, t, w, h);
    e->setFont(controles_venta::fuente(8.25));
    ui::setForeColor(e, ColorVenta::Blanco);
    return e;
}

QLineEdit* Caja(QWidget* padre, const QString& nombre, const QString& texto, int l, int t, int w, int h)
{
    auto* c = new QLineEdit(texto, padre);
    c->setObjectName(nombre);
    ui::placeTwips(c, l, t, w, h);
    c->setAlignment(Qt::AlignCenter);
    c->setFont(controles_venta::fuente(9.75));
    return c;
}

void ColorCasilla(QCheckBox* casilla)
{
    controles_venta::pintarCasilla(casilla, casilla->isChecked() ? ColorVenta::Amarillo : ColorVenta::Plata);
}

void DesmarcarColumnas(const std::vector<ColumnaCasillas*>& columnas)
{
    for (int i = 0; i < CasillasPorColumna; ++i)
        for (ColumnaCasillas* col : columnas)
            (*col)[i]->setChecked(false);
    for (int i = 0; i < CasillasPorColumna; ++i)
        for (ColumnaCasillas* col : columnas)
            if ((*col)[i]->isEnabled())
                controles_venta::pintarCasilla((*col)[i], ColorVenta::Plata);
}

void CambiarCantidad(QLineEdit* cantidad, bool mas)
{
    // A text that is no number counts as 0: "+" writes 1.
    const double leida = exoticas::LeerCantidadCampo(cantidad->text());
    const double q = std::isnan(leida) ? 0 : leida;
    if (const std::optional<QString> t = mas ? exoticas::CantidadMas(q) : exoticas::CantidadMenos(q))
        cantidad->setText(*t);
}

void PrimerPrecio(ContextoJuego& contexto, QLineEdit* cantidad, int etiqueta)
{
    cantidad->setText(QStringLiteral("1"));
    contexto.elegirPrecio(etiqueta);
}

bool AtenderVenta(ContextoJuego& contexto, const exoticas::VentaHechaExotica& venta, double carrera, const QTime& hora,
                  const std::function<void()>& reiniciar)
{
    using namespace MensajesVentaWPS;
    using exoticas::VentaHechaExotica;
    QWidget* w = &contexto.ventana();
    if (venta.montoboleto)
        contexto.ponerMontoBoleto(*venta.montoboleto);
    const exoticas::BoletoExotico& boleto = venta.boleto;
    switch (venta.estado) {
    case VentaHechaExotica::Estado::Rechazado:
        // The grid, the fields, the price and the focus stay as they were.
        ui::msgBox(venta.rechazo->mensaje, ui::Buttons::Ok, ui::Icon::Critical, venta.rechazo->titulo, w);
        return false;
    case VentaHechaExotica::Estado::Fallido:
        // Nothing of the ticket was stored: the clerk may sell it again.
        ui::msgBox(Conexion, ui::Buttons::Ok, ui::Icon::Critical, TituloConexion, w);
        return false;
    case VentaHechaExotica::Estado::Desconocido:
        // It may be stored: the frame is cleared so that a second click does
        // not sell it again; the clerk is told what it sold (never its code,
        // which after a server's crash can be another ticket's), and the
        // window tells whether it was sold as soon as the server answers.
        reiniciar();
        VentasPendientes::De(w).agregar(exoticas::PendienteExotica(conexion_central, venta));
        ui::msgBox(MensajesVentaPendiente::SinConfirmar(exoticas::DescripcionVentaExotica(venta.datos, boleto)),
                   ui::Buttons::Ok, ui::Icon::Critical, TituloConexion, w);
        return false;
    case VentaHechaExotica::Estado::Vendido:
        break;
    }

    const exoticas::Juego& j = *venta.datos.juego;
    contexto.boletoVendido({boleto.numero, boleto.codigo.texto});

    QString error;
    bool impreso = true;
    if (imprimir_ticket == 1) {
        const ConfiguracionVenta& conf = venta.servidor.conf;
        exoticas::DatosImpresionExotica d;
        d.juego = &j;
        d.fecha = conf.fecha;
        d.hora = hora;
        d.codigo = boleto.codigo.texto;
        d.nombrehipodromo = contexto.nombreHipodromo();
        d.carrera = carrera;
        d.factor = venta.datos.factor;
        d.jugada = venta.datos.jugada;
        d.apuestas = boleto.aptas;
        d.cantidad = venta.datos.cantidad;
        d.monto = boleto.monto;
        d.dias = contexto.diasValidez();
        static_cast<EncabezadoBoleto&>(d) = EncabezadoDeVenta(conf.impresion_datos, conf.empresa, conf.rif);
        try {
            impreso = ImprimirBoleto(exoticas::LineasBoletoExotica(d), &error);
        } catch (const std::exception& e) {
            impreso = false;
            error = QString::fromUtf8(e.what());
        }
    }
    // The ticket is stored: the frame is ready for the next one whatever
    // the printer did.
    reiniciar();
    if (!impreso)
        ui::msgBox(BoletoNoImpreso(boleto.codigo.texto, error), ui::Buttons::Ok, ui::Icon::Exclamation, TituloImpresion,
                   w);
    return true;
}

}  // namespace marcos
