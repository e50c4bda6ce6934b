// The administration's actions on one win/place/show ticket by its row
// number: "Cobrar" marks it paid (a refund to pay as a refund paid) and
// "Retirar" turns it into a refund to pay. Each is one transaction: the
// ticket read and locked, its log row in bitacora from the locked row, the
// guarded change from the status read. A paid ticket is never changed.
#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace TextosAdmin {
inline const QString YaPagado = QStringLiteral("BOLETO YA PAGADO");
inline const QString Cobrado = QStringLiteral("BOLETO COBRADO CON EXITO");
inline const QString Modificado = QStringLiteral("BOLETO MODIFICADO CON EXITO");
inline const QString Titulo = QStringLiteral("ADMINISTRACION DEL SISTEMA");
}  // namespace TextosAdmin

enum class DesenlaceAdmin {
    Hecho,      // the log row and the change stand
    SinBoleto,  // no ticket with that number: nothing written
    YaPagado,   // a paid ticket (2, 3): nothing written
};

// "Cobrar": 0, 1 → 2 and 4 → 3, fecha_cobro the ticket's own date;
// cobrado unchanged. The log row: the new status, the reason, "COBRADO".
DesenlaceAdmin CobrarBoletoAdmin(const db::ConnectionPtr& conexion, qlonglong numero, const QString& motivo,
                                 const QString& operador);
// "Retirar": 0, 1, 4 → 4, cobrado = stake × configuracion.valor_ganador.
// The log row: status 4, the cobrado the ticket had, "RETIRADO".
DesenlaceAdmin RetirarBoletoAdmin(const db::ConnectionPtr& conexion, qlonglong numero, const QString& operador);

// The row number typed: its leading number (leading blanks ignored); a
// text that does not begin with one is 0, which no ticket has.
qlonglong NumeroBoletoAdmin(const QString& texto);
