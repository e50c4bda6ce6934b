// Sales whose outcome the clerk was told is not known, settled by the
// program itself.
//
// When the reply to a sale is lost and the server cannot be asked again
// within the action's limit, the clerk is told what the sale sold (race,
// horse or play, amounts, time), not its code: after a server's crash the
// same key and code can belong to a later sale of another workstation. The
// sales window keeps the sale and asks the server again every few seconds;
// as soon as it answers, the sale is looked up by all it sold and the clerk
// is told which ticket it was and whether it was sold. A sale found sold is
// then printed, as a sale is once stored (the customer's ticket, with its
// code), when the workstation prints tickets; a printer that fails is told
// as after a sale.
#pragma once

#include "platform/db/Database.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

class QWidget;

namespace MensajesVentaPendiente {
inline const QString Titulo = QStringLiteral("VENTA SIN CONFIRMAR");
// The sale could not be confirmed: "SE PERDIÓ LA CONEXIÓN AL GUARDAR EL
// BOLETO (<what it sold>) ...".
QString SinConfirmar(const QString& descripcion);
// Settled: stored (its code is its own now) or not stored.
QString Vendido(const QString& descripcion, const QString& codigo);
QString NoVendido(const QString& descripcion);
}  // namespace MensajesVentaPendiente

struct VentaPendiente {
    QString descripcion;  // what it sold, as the clerk reads it
    QString codigo;       // its code, told only once the sale is found stored
    db::ConnectionPtr conexion;
    db::Connection::Session sesionPerdida;  // the session whose reply was lost
    std::function<bool()> comprobar;        // the look-up by all it sold, on `conexion`
    std::function<void()> imprimir;         // prints the ticket once it is found sold (none: nothing printed)
};

// The pending sales of one sales window (a child of it, made on first use):
// its timer asks every IntervaloMs while any is pending.
class VentasPendientes : public QObject {
public:
    static constexpr int IntervaloMs = 2000;
    static VentasPendientes& De(QWidget* ventana);

    void agregar(VentaPendiente venta);
    int pendientes() const { return static_cast<int>(ventas_.size()); }
    // Asks once for every pending sale (the timer's tick): each one the
    // server answers for is told to the clerk and dropped. Nothing while a
    // look-up of its own is showing its box, or while the connection is in
    // a transaction of the window's. Returns how many were told.
    int revisar();

private:
    explicit VentasPendientes(QWidget* ventana);
    QWidget* ventana_;
    QTimer reloj_;
    std::vector<VentaPendiente> ventas_;
    bool revisando_ = false;
};
