/*
 * Builds the notice for a stored but unprinted ticket, with the reason on a second line when
 * given.
 */
#include "tickets/MensajesVenta.h"

QString MensajesVenta::BoletoNoImpreso(const QString& codigo, const QString& motivo)
{
    QString texto = QStringLiteral("EL BOLETO %1 QUEDÓ REGISTRADO PERO NO SE PUDO IMPRIMIR").arg(codigo);
    if (!motivo.isEmpty())
        texto += QStringLiteral("\n") + motivo;
    return texto;
}
