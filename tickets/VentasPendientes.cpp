/*
 * Keeps the sales whose outcome is unknown and asks about them on a timer until the server
 * answers. A sale enters through agregar, which starts the timer; each tick runs revisar, which
 * moves the answered sales out of ventas_, tells the clerk about each one and prints those found
 * sold. Message boxes let the timer and the window go on working while they are open, so revisar
 * guards itself with revisando_ and shows boxes only after it has finished walking the list.
 */
#include "tickets/VentasPendientes.h"

#include "platform/ui/Dialogs.h"
#include "core/EscrituraVerificada.h"

#include <QWidget>

namespace {
const char* const kNombre = "ventasPendientes";
}

QString MensajesVentaPendiente::SinConfirmar(const QString& descripcion)
{
    return QStringLiteral("SE PERDIÓ LA CONEXIÓN AL GUARDAR EL BOLETO (%1) Y NO SE PUDO CONFIRMAR SI QUEDÓ REGISTRADO. "
                          "NO LO VENDA DE NUEVO: EL SISTEMA LE AVISARÁ EN CUANTO EL SERVIDOR RESPONDA. "
                          "SI LO BUSCA, BÚSQUELO POR ESTOS DATOS")
        .arg(descripcion);
}

QString MensajesVentaPendiente::Vendido(const QString& descripcion, const QString& codigo)
{
    return QStringLiteral("EL BOLETO %1 (%2), QUE NO SE PUDO CONFIRMAR, QUEDÓ VENDIDO").arg(codigo, descripcion);
}

QString MensajesVentaPendiente::NoVendido(const QString& descripcion)
{
    return QStringLiteral("EL BOLETO (%1), QUE NO SE PUDO CONFIRMAR, NO QUEDÓ VENDIDO: PUEDE VENDERLO DE NUEVO")
        .arg(descripcion);
}

VentasPendientes& VentasPendientes::De(QWidget* ventana)
{
    // The class has no Q_OBJECT of its own, so it is the object name that singles it out. No other
    // direct child of the window may use that name.
    if (auto* v = ventana->findChild<VentasPendientes*>(QLatin1String(kNombre), Qt::FindDirectChildrenOnly))
        return *v;
    // The window owns the new object through the parent link, so the reference is good only as
    // long as the window lives.
    return *new VentasPendientes(ventana);
}

VentasPendientes::VentasPendientes(QWidget* ventana) : QObject(ventana), ventana_(ventana)
{
    setObjectName(QLatin1String(kNombre));
    reloj_.setInterval(IntervaloMs);
    connect(&reloj_, &QTimer::timeout, this, [this] { revisar(); });
}

void VentasPendientes::agregar(VentaPendiente venta)
{
    // The timer is started only when idle, because starting it again would restart the interval
    // and delay the sales already waiting.
    ventas_.push_back(std::move(venta));
    if (!reloj_.isActive())
        reloj_.start();
}

int VentasPendientes::revisar()
{
    // A tick that arrives while a box from an earlier call is open ends here, so no second round
    // of boxes is stacked on the first.
    if (revisando_)
        return 0;
    revisando_ = true;
    // What the server answered for, taken out of the list before any box
    // is shown (the timer keeps running while one is open).
    std::vector<std::pair<VentaPendiente, bool>> resueltas;
    for (auto it = ventas_.begin(); it != ventas_.end();) {
        // No value means there is still no answer and the sale stays for the next tick; true means
        // sold and false not sold.
        const std::optional<bool> r = ComprobarEscritura(it->conexion, it->sesionPerdida, it->comprobar, 0);
        if (!r) {
            ++it;
            continue;
        }
        // The sale is moved out before its slot is erased, and erase returns the next position, so
        // the iterator is not advanced here.
        resueltas.emplace_back(std::move(*it), *r);
        it = ventas_.erase(it);
    }
    // Done before the boxes: a sale added while one is open starts the timer again, and nothing
    // below stops it.
    if (ventas_.empty())
        reloj_.stop();
    // The loop walks the local list, so a sale added to ventas_ during a box cannot disturb it.
    for (const auto& [venta, vendida] : resueltas) {
        ui::msgBox(vendida ? MensajesVentaPendiente::Vendido(venta.descripcion, venta.codigo)
                           : MensajesVentaPendiente::NoVendido(venta.descripcion),
                   ui::Buttons::Ok, vendida ? ui::Icon::Information : ui::Icon::Exclamation,
                   MensajesVentaPendiente::Titulo, ventana_);
        // The sold ticket's printout, which the clerk hands over as after a
        // sale (the program has no other way to print it again).
        if (vendida && venta.imprimir)
            venta.imprimir();
    }
    revisando_ = false;
    return static_cast<int>(resueltas.size());
}
