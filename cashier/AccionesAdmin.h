// The administration's actions on one win/place/show ticket by its row
// number: "Cobrar" marks it paid (a refund to pay as a refund paid) and
// "Retirar" turns it into a refund to pay. Each is one transaction: the
// ticket read and locked, its log row in bitacora from the locked row, the
// guarded change from the status read. A paid ticket is never changed.
// "Anular Carrera" turns the unpaid tickets of one race into refunds to pay
// in one guarded set-based change. When the reply to a write is lost, each
// asks the server again what stands (EscribirVerificando) and says done, not
// done, or not known.
#pragma once

#include "platform/db/Database.h"
#include "core/AvisoEscritura.h"

#include <QString>

#include <optional>

namespace TextosAdmin {
inline const QString YaPagado = QStringLiteral("BOLETO YA PAGADO");
inline const QString Cobrado = QStringLiteral("BOLETO COBRADO CON EXITO");
inline const QString Modificado = QStringLiteral("BOLETO MODIFICADO CON EXITO");
inline const QString TituloSistema = QStringLiteral("ADMINISTRACION DEL SISTEMA");
inline const QString PideMotivoCambio = QStringLiteral("MOTIVO DEL CAMBIO");
inline const QString TituloMotivoCambio = QStringLiteral("INGRESE EL MOTIVO");
// The first question of "Anular Carrera", naming the race and racetrack:
// "\r ¿SEGURO QUE DESEA ANULAR LA CARRERA DE WPS 2 DE LA RINCONADA?  \r\r".
inline QString PreguntaAnularCarrera(int carrera, const QString& hipodromo)
{
    return QStringLiteral("\r ¿SEGURO QUE DESEA ANULAR LA CARRERA DE WPS %1 DE %2?  \r\r").arg(carrera).arg(hipodromo);
}
inline const QString TituloDatosCorrectos = QStringLiteral("¿Los datos están Correctos?");
inline const QString SinCarrera = QStringLiteral("Debe seleccionar un número de carrera");
inline const QString SinHipodromo = QStringLiteral("DEBE SELECCIONAR UN HIPODROMO");
inline const QString TituloVerifique = QStringLiteral("Verifique la Información");
// The second: "Desea anular la carrera 2 de LA RINCONADA".
inline QString DeseaAnular(int carrera, const QString& hipodromo)
{
    return QStringLiteral("Desea anular la carrera %1 de %2").arg(carrera).arg(hipodromo);
}
inline const QString TituloAnulacionCarrera = QStringLiteral("Anulacion de Carrera");
inline const QString BoletosCambiados = QStringLiteral("BOLETOS CAMBIADOS: ");
inline const QString CambioFallido = QStringLiteral("NO SE PUDO CONFIRMAR EL CAMBIO, VERIFIQUE EL BOLETO: ");
inline const QString NoCambiado = QStringLiteral("NO SE HIZO EL CAMBIO, EL BOLETO QUEDA COMO ESTABA: ");
inline const QString CobroDesconocido = TextoDesconocido(QStringLiteral("COBRAR EL BOLETO"), QStringLiteral("QUEDÓ COBRADO"),
                                                         QStringLiteral("REVISE EL BOLETO ANTES DE COBRARLO DE NUEVO"));
inline const QString RetiroDesconocido =
    TextoDesconocido(QStringLiteral("RETIRAR EL BOLETO"), QStringLiteral("QUEDÓ RETIRADO"),
                     QStringLiteral("REVISE EL BOLETO ANTES DE RETIRARLO DE NUEVO"));
inline const QString CarreraNoAnulada = QStringLiteral("NO SE ANULÓ LA CARRERA, SUS BOLETOS QUEDAN COMO ESTABAN: ");
inline const QString CarreraDesconocida =
    TextoDesconocido(QStringLiteral("ANULAR LA CARRERA"), QStringLiteral("QUEDÓ ANULADA"),
                     QStringLiteral("REVISE SUS BOLETOS ANTES DE ANULARLA DE NUEVO"));
}  // namespace TextosAdmin

enum class DesenlaceAdmin {
    Hecho,        // the log row and the change stand
    SinBoleto,    // no ticket with that number: nothing written
    YaPagado,     // a paid ticket (2, 3): nothing written
    NoHecho,      // refused by the server or lost before it: nothing written
    Desconocido,  // the reply was lost and the server could not be asked again
};

struct ResultadoAdmin {
    DesenlaceAdmin desenlace = DesenlaceAdmin::NoHecho;
    QString error;  // why it is not done or not known
};

// "Cobrar": 0, 1 → 2 and 4 → 3, fecha_cobro the ticket's own date;
// cobrado unchanged. The log row: the new status, the reason, "COBRADO".
// After a lost reply the action stands exactly when the ticket has one more
// log row of its kind than it had when it was read locked (the log row and
// the change are one transaction).
ResultadoAdmin CobrarBoletoAdmin(const db::ConnectionPtr& conexion, qlonglong numero, const QString& motivo,
                                 const QString& operador);
// "Retirar": 0, 1, 4 → 4, cobrado = stake × configuracion.valor_ganador.
// The log row: status 4, the cobrado the ticket had, "RETIRADO".
ResultadoAdmin RetirarBoletoAdmin(const db::ConnectionPtr& conexion, qlonglong numero, const QString& operador);

// The row number typed: its leading number (leading blanks ignored); a
// text that does not begin with one is 0, which no ticket has.
qlonglong NumeroBoletoAdmin(const QString& texto);

// "Anular Carrera": every ma_principal ticket of that race number and
// racetrack on the business date, sold or winner to pay (0, 1), becomes a
// refund to pay (4, cobrado = stake × valor_ganador); paid tickets (2, 3)
// and refunds already due stay. With a centre, only that centre's tickets.
// One statement. After a lost reply it stands exactly when no ticket of
// the race is left sold or winner to pay (the statement changes all of them
// or none; running it again changes nothing more).
struct ResultadoAnularCarrera {
    ResultadoEscritura escritura;
    std::optional<qlonglong> cambiados;  // how many changed; unknown after a lost reply
};
ResultadoAnularCarrera AnularCarreraAdmin(const db::ConnectionPtr& conexion, int carrera, int idHipodromo,
                             std::optional<int> centro);
