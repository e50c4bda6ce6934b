// What every sale (win/place/show, exotic, pick) tells the clerk in the same
// words: a ticket not stored, a ticket stored but not printed, and the text
// shown under the amounts in place of a total.
#pragma once

#include <QString>

namespace MensajesVenta {
// The sale's failures other than its checks: nothing of the ticket stored.
inline const QString Conexion = QStringLiteral("VERIFIQUE LA INFORMACION E INTENTE NUEVAMENTE ");
inline const QString TituloConexion = QStringLiteral("VERIFICACION DE LA CONEXION");
// The ticket was stored (with its code and seals) but the printer failed.
inline const QString TituloImpresion = QStringLiteral("VERIFICACION DE LA IMPRESORA");
QString BoletoNoImpreso(const QString& codigo, const QString& motivo);
}  // namespace MensajesVenta

// Shown under the amounts in place of a total too large to be an amount.
inline const QString TotalFueraDeRango = QStringLiteral("MONTO DEMASIADO GRANDE");
// Shown in place of a total when an amount is no whole number ("2,5").
inline const QString TotalNoValido = QStringLiteral("MONTO NO VALIDO");
