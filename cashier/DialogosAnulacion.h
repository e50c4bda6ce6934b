// The cancel dialogues, with their input and message boxes, on the
// session's user: the window's (Qanularboleto) and the administration's by
// code (Btn_Anular) and by row number (boton_anular). Each ends with one
// message box.
//
// The administration's reason box takes the reason that is logged, in plain
// sight. A ticket of a processed race is cancelled only with the override
// code of that button, asked for then in a masked box of its own; whatever is
// typed there is never stored, and a forced cancellation logs
// "ELIMINADO POR EL ADMIN". Three wrong codes in a row block forced
// cancellations on both buttons of this workstation for five minutes; the
// count and the block are kept in the central database (core/BloqueoClave),
// so a restart does not lift them, and a database that cannot count keeps
// them shut.
#pragma once

#include "core/AvisoEscritura.h"
#include "core/BloqueoClave.h"
#include "platform/db/Database.h"

#include <QString>

namespace TextosAnulacion {
inline const QString PideCodigoForzado =
    QStringLiteral("LA CARRERA YA FUE PROCESADA. INGRESE EL CÓDIGO DE AUTORIZACIÓN PARA ANULAR EL BOLETO");
inline const QString TituloCodigoForzado = QStringLiteral("AUTORIZACIÓN DE LA ANULACIÓN");
inline const QString CodigoErrado = QStringLiteral("CÓDIGO DE AUTORIZACIÓN ERRADO: EL BOLETO NO SE ANULO");
// %1 wrong codes, %2 minutes.
inline const QString CodigoErradoBloquea = QStringLiteral(
    "CÓDIGO DE AUTORIZACIÓN ERRADO %1 VECES: LA ANULACIÓN DE BOLETOS DE CARRERAS PROCESADAS QUEDA BLOQUEADA POR %2 "
    "MINUTOS");
// %1 minutes left.
inline const QString ForzadaBloqueada = QStringLiteral(
    "LA ANULACIÓN DE BOLETOS DE CARRERAS PROCESADAS ESTÁ BLOQUEADA POR CÓDIGOS ERRADOS. INTENTE DE NUEVO EN %1 "
    "MINUTO(S)");
// The guard's database failed.
inline const QString BloqueoSinBase = QStringLiteral(
    "NO SE PUDO CONSULTAR EN LA BASE DE DATOS CENTRAL EL REGISTRO DE CÓDIGOS ERRADOS: LA ANULACIÓN DE BOLETOS DE "
    "CARRERAS PROCESADAS QUEDA DETENIDA HASTA QUE LA CONEXIÓN SE RECUPERE");
// %1 minutes.
inline const QString CodigoErradoSinRegistro = QStringLiteral(
    "CÓDIGO DE AUTORIZACIÓN ERRADO, Y NO PUDO REGISTRARSE EN LA BASE DE DATOS CENTRAL: LA ANULACIÓN DE BOLETOS DE "
    "CARRERAS PROCESADAS QUEDA BLOQUEADA EN ESTA ESTACIÓN POR %1 MINUTOS");
// A wrong code whose count was sent but whose reply was lost, and the server
// could not be asked again. %1 minutes.
inline const QString CodigoErradoSinConfirmar = TextoDesconocido(
    QStringLiteral("REGISTRAR EL CÓDIGO DE AUTORIZACIÓN ERRADO"), QStringLiteral("QUEDÓ REGISTRADO"),
    QStringLiteral("POR SEGURIDAD LA ANULACIÓN DE BOLETOS DE CARRERAS PROCESADAS QUEDA BLOQUEADA EN ESTA ESTACIÓN "
                   "POR %1 MINUTOS"));
}  // namespace TextosAnulacion

// The override codes' guard, one for both administration buttons of this
// workstation (key "anulacion_forzada/estacion <computer name>", counted on
// the dialogue's connection), and the clock it is measured on (tests move
// it).
inline BloqueoClave BloqueoAnulacionForzada{BloqueoClave::DeEstaEstacion(QStringLiteral("anulacion_forzada"))};
inline RelojBloqueo RelojAnulacionForzada = RelojServidor;

// The window: code, reason, confirmation; the clerk's own tickets only.
void Qanularboleto(const db::ConnectionPtr& conexion);
// Btn_Anular: code, reason, the override code when the race is processed,
// confirmation; any ticket.
void AnularPorCodigo(const db::ConnectionPtr& conexion);
// boton_anular: reason for the row number in textoBoleto, the override code
// when the race is processed; no confirmation. True when the ticket was
// cancelled.
bool AnularPorNumero(const db::ConnectionPtr& conexion, const QString& textoBoleto);
