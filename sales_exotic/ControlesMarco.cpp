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
#include "tickets/ImpresionTicket.h"
#include "tickets/MensajesVenta.h"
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

bool AtenderVenta(ContextoJuego& contexto, const exoticas::VentaHechaExotica& venta, int carrera, const QTime& hora,
                  const std::function<void()>& reiniciar)
{
    using namespace MensajesVenta;
    using exoticas::VentaHechaExotica;
    QWidget* w = &contexto.ventana();
    if (venta.montoboleto)
        contexto.ponerMontoBoleto(*venta.montoboleto);
    const exoticas::BoletoExotico& boleto = venta.boleto;
    // The ticket's printout: made once it is stored, now or, for a sale not
    // known, when the window finds it stored. False when the printer failed
    // (its reason in `error`).
    const exoticas::Juego* j = venta.datos.juego;
    exoticas::DatosImpresionExotica d;
    if (j) {
        const ConfiguracionVenta& conf = venta.servidor.conf;
        d.juego = j;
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
    }
    const auto imprimir = [d](QString& error) {
        if (imprimir_ticket != 1)
            return true;
        try {
            return ImprimirBoleto(exoticas::LineasBoletoExotica(d), &error);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
            return false;
        }
    };
    switch (venta.estado) {
    case VentaHechaExotica::Estado::Rechazado:
        // The grid, the fields, the price and the focus stay as they were.
        ui::msgBox(venta.rechazo->mensaje, ui::Buttons::Ok, ui::Icon::Critical, venta.rechazo->titulo, w);
        return false;
    case VentaHechaExotica::Estado::Fallido:
        // Nothing of the ticket was stored: the clerk may sell it again.
        ui::msgBox(Conexion, ui::Buttons::Ok, ui::Icon::Critical, TituloConexion, w);
        return false;
    case VentaHechaExotica::Estado::Desconocido: {
        // It may be stored: the frame is cleared so that a second click does
        // not sell it again; the clerk is told what it sold (never its code,
        // which after a server's crash can be another ticket's), and the
        // window tells whether it was sold as soon as the server answers,
        // and prints it if it was.
        reiniciar();
        VentaPendiente pendiente = exoticas::PendienteExotica(conexion_central, venta);
        pendiente.imprimir = [imprimir, w, codigo = boleto.codigo.texto] {
            QString error;
            if (!imprimir(error))
                ui::msgBox(BoletoNoImpreso(codigo, error), ui::Buttons::Ok, ui::Icon::Exclamation, TituloImpresion, w);
        };
        VentasPendientes::De(w).agregar(std::move(pendiente));
        ui::msgBox(MensajesVentaPendiente::SinConfirmar(exoticas::DescripcionVentaExotica(venta.datos, boleto)),
                   ui::Buttons::Ok, ui::Icon::Critical, TituloConexion, w);
        return false;
    }
    case VentaHechaExotica::Estado::Vendido:
        break;
    }

    QString error;
    const bool impreso = imprimir(error);
    // The ticket is stored: the frame is ready for the next one whatever
    // the printer did.
    reiniciar();
    if (!impreso)
        ui::msgBox(BoletoNoImpreso(boleto.codigo.texto, error), ui::Buttons::Ok, ui::Icon::Exclamation, TituloImpresion,
                   w);
    return true;
}

}  // namespace marcos
