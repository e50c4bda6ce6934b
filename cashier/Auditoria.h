// The administration's audit of a race's win/place/show tickets and the
// rebuild of one ticket's code, without the window (the buttons are
// cashier/AuditoriaAdmin).
//
// The audit keeps, in ventas_auditoria, a copy of each ticket of the race
// as it was first seen (taquilla the seller id_usuario, grupo the centre
// id_ch, monto the stake) and checks, at every press, the race's tickets of
// the business date against it: a ticket is altered when its copy (by
// numero) no longer has its race, date, horse, stake, window and centre, or
// when its sale seals fail under its own code and centre. An altered ticket
// is never deleted: its values as they stood go to bitacora ("ALTERADO"),
// an unpaid one (0, 1, 4) becomes sold without prize (0, cobrado 0) through
// the guarded change, a paid one stays as it is, and its code is shown.
// A ticket already logged is logged again only when it became payable
// again. With configuracion.modificar 0 a press first copies the race's
// tickets that have no copy yet. A cancelled ticket (its row gone) is no
// alarm. One transaction of at most 7 statements for any number of tickets.
//
// The rebuild writes the code of a ticket from its own date and row number
// and seals it again (llave, llave2, llave5) in one statement, guarded by
// the values it sealed. A ticket whose seals are set but do not hold under
// that code is refused: sealing it again would make it payable.
#pragma once

#include "core/AvisoEscritura.h"
#include "tickets/Boletos.h"
#include "core/EscrituraVerificada.h"
#include "tickets/Sellos.h"

#include "platform/db/Database.h"

#include <QString>
#include <QTime>

#include <vector>

namespace TextosAuditoria {
inline const QString Alterados = QStringLiteral("Boletos Alterados Encontrados");
inline const QString TituloAuditoria = QStringLiteral("Auditoria del Sistema");
// bitacora.tipo_motivo of an altered ticket's log row.
inline const QString OperacionAlterado = QStringLiteral("ALTERADO");
inline const QString AuditoriaFallida = QStringLiteral("NO SE PUDO COMPLETAR LA AUDITORIA, INTENTE NUEVAMENTE: ");
inline const QString AuditoriaDesconocida =
    TextoDesconocido(QStringLiteral("AUDITAR LA CARRERA"), QStringLiteral("QUEDÓ AUDITADA"),
                     QStringLiteral("PRESIONE AUDITAR DE NUEVO"));
inline const QString BoletoCambio = QStringLiteral("EL BOLETO CAMBIÓ MIENTRAS SE GENERABA SU CÓDIGO");
inline const QString CodigoDesconocido =
    TextoDesconocido(QStringLiteral("GENERAR EL CÓDIGO DEL BOLETO"), QStringLiteral("QUEDÓ GENERADO"),
                     QStringLiteral("REVISE EL BOLETO ANTES DE GENERARLO DE NUEVO"));
}  // namespace TextosAuditoria

// id_juego of a win/place/show ticket's copy (the exotic games are 2 to 9).
inline constexpr int JuegoDirecta = 1;

// The sale seals of a stored ticket under a code: llave, llave2 and llave5
// made again from its horse, stake, race and own centre (SellarBoleto)
// equal the stored ones.
bool SellosVentaValidos(const FilaSellada& fila, const QString& codigo, qlonglong id_ch);
// Whether any sale seal of the row is set ('0' or nothing: not sealed).
bool SellosVentaPuestos(const FilaSellada& fila);

// ------------------------------------------------------------ audit

// What differs between an altered ticket and its copy.
enum DiferenciaAuditoria : unsigned {
    DifCarrera = 1u << 0,
    DifFecha = 1u << 1,
    DifCaballo = 1u << 2,
    DifMonto = 1u << 3,
    DifTaquilla = 1u << 4,
    DifCentro = 1u << 5,
    DifSellos = 1u << 6,
};
// "CABALLO, SELLOS": the log row's motivo.
QString TextoDiferencias(unsigned diferencias);

struct BoletoAlterado {
    qlonglong numero = 0;
    qlonglong nu_boleto = 0;
    int estatus = 0;          // as it stood before this press
    unsigned diferencias = 0;
    bool registrado = false;  // logged by this press
    bool anulado = false;     // made sold without prize by this press
};

struct ResultadoAuditoria {
    Desenlace desenlace = Desenlace::NoHecho;
    QString error;
    qlonglong copiados = 0;  // tickets copied into ventas_auditoria by this press
    std::vector<BoletoAlterado> alterados;  // every altered ticket of the race, by numero
};

// Audits the race number on the business date (configuracion.fecha) at
// every racetrack; operador is the administrator (id_usuariointo of the log
// rows), hora the workstation's time of the press (hora_auditoria).
ResultadoAuditoria AuditarCarrera(const db::ConnectionPtr& conexion, int carrera, const QString& operador,
                                  const QTime& hora);

// The message of altered tickets: the fixed text and their codes (the row
// number where a ticket has no code), at most MaxCodigosMensaje of them.
inline constexpr int MaxCodigosMensaje = 40;
QString MensajeAlterados(const std::vector<BoletoAlterado>& alterados);

// ------------------------------------------------------------ code rebuild

enum class DesenlaceCodigo {
    Hecho,            // the code and seals stand
    SinBoleto,        // no ticket with that number: nothing written
    SellosAlterados,  // its seals are set and fail under the code: nothing written
    Cambiado,         // the ticket changed after it was read: nothing written
    Fallido,          // refused or lost: nothing written
    Desconocido,      // the connection was lost and the server could not be asked again
};

struct ResultadoCodigo {
    DesenlaceCodigo desenlace = DesenlaceCodigo::SinBoleto;
    CodigoBoleto codigo;  // the code written
    QString error;
};

// Rebuilds the code of the ma_principal ticket with that row number from
// its own date, and its sale seals. Reads the row, then one UPDATE.
ResultadoCodigo GenerarCodigoBoletoAdmin(const db::ConnectionPtr& conexion, qlonglong numero);
