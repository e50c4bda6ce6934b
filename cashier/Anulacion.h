// Cancelling a ticket: at the window (the clerk's own tickets of an open
// race whose game has no result), and in the administration by code (any ticket)
// or by row number (a win/place/show ticket), where a processed race is
// refused unless the operator types the installation's override code for
// that button. A paid ticket is never cancelled.
//
// The look-up before the confirmation is one statement. The cancellation is
// one transaction in one request: the ticket row read again under lock and
// checked again, its log row (bitacora, or bitacora_exoticas), the guarded
// delete of the row (exactly one), and a pick ticket's combination rows.
#pragma once

#include "core/Monto.h"
#include "platform/db/Database.h"
#include "tickets/CambioBoleto.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace TextosAnulacion {
inline const QString PideCodigo = QStringLiteral("INGRESE EL CODIGO DEL BOLETO");
inline const QString TituloCodigo = QStringLiteral("CODIGO DEL BOLETO");
inline const QString PideMotivo = QStringLiteral("MOTIVO DE LA ANULACIÓN DEL BOLETO ");
inline const QString TituloMotivo = QStringLiteral("INGRESE EL MOTIVO");
inline const QString SinMotivo = QStringLiteral("No se puede realizar la operación sin un motivo");
inline const QString TituloVerificacion = QStringLiteral("Verificación del Sistema");
inline const QString TituloAdministracion = QStringLiteral("Administración del Sistema");
inline const QString NoEncontrado = QStringLiteral("EL BOLETO NO SE PUEDE ANULAR NO SE ENCUENTRA EL CODIGO");
inline const QString Cerrada = QStringLiteral("EL BOLETO NO SE PUEDE ANULAR, LA CARRERA YA FUE CERRADA");
inline const QString Procesada = QStringLiteral("EL BOLETO NO SE PUEDE ANULAR, LA CARRERA YA FUE PROCESADA");
inline const QString Pagado = QStringLiteral("EL BOLETO NO SE PUEDE ANULAR, YA FUE PAGADO");
inline const QString TituloConfirmar = QStringLiteral("¿Los datos están Correctos?");
inline const QString NoSeAnulo = QStringLiteral("EL BOLETO NO SE ANULO");
inline const QString Exito = QStringLiteral("BOLETO ANULADO CON EXITO");
inline const QString MotivoForzado = QStringLiteral("ELIMINADO POR EL ADMIN");
inline const QString OperacionAnulado = QStringLiteral("ANULADO");
inline const QString MotivoLargo = QStringLiteral("EL MOTIVO NO PUEDE PASAR DE 255 CARACTERES");
inline const QString Fallo = QStringLiteral("EL BOLETO NO SE ANULO, NO SE PUDO GUARDAR LA ANULACION: ");
inline const QString Desconocido = QStringLiteral(
    "SE PERDIÓ LA CONEXIÓN AL ANULAR EL BOLETO Y NO SE PUDO CONFIRMAR SI QUEDÓ ANULADO. BÚSQUELO ANTES DE "
    "ANULARLO DE NUEVO");
}  // namespace TextosAnulacion

constexpr int MaxLargoMotivo = 255;

enum class ModoAnulacion {
    Taquilla,     // the window: the clerk's own ticket, race open, its game without a result
    AdminCodigo,  // Btn_Anular: any ticket by code
    AdminNumero,  // boton_anular: a win/place/show ticket by its row number
};

// The row number of a typed text, read as a whole number (LeerEntero, up
// to 15 digits): 0 when the text holds none ("12x", "1,5") or one no ticket
// can have.
qlonglong NumeroDeFila(const QString& texto);

// An override code typed against its setting, the code's Argon2id hash
// (core/Claves): case and blanks count; an empty setting, an empty code and
// a setting that is no hash never match.
bool CodigoForzado(const QString& tecleado, const QString& ajuste);

// The ticket found, as the confirmation shows it and the log keeps it.
struct BoletoAAnular {
    TablaTicket tabla = TablaTicket::Principal;
    qlonglong clave = 0;      // numero or id_exotica
    qlonglong nu_boleto = 0;  // the code logged
    int estatus = 0;
    int carrera = 0;
    int caballo = 0;          // win/place/show only
    int id_juego = 0;         // exotic and pick only
    Monto monto;              // win + place + showj, or monto
    QString centro;           // the selling centre's name
    QTime horaOperacion;      // the server time of the look-up
    // The state the look-up checked, which the cancellation expects to find
    // again under lock: the race's sale flag (none without a race row) and
    // whether the ticket's own game has a result (a pick's: any of its legs,
    // or its pick result).
    std::optional<int> ventaCarrera;
    bool procesada = false;
};

struct PreparacionAnulacion {
    std::optional<QString> rechazo;  // the refusal's message (title "Administración del Sistema")
    BoletoAAnular boleto;
};

// Looks the ticket up (one statement) and checks it. `texto` is the typed
// code, or for AdminNumero the row number's text (its leading number).
PreparacionAnulacion PrepararAnulacion(const db::ConnectionPtr& conexion, ModoAnulacion modo, const QString& texto,
                                       qlonglong id_ch, const QString& id_usuario, bool forzada);

// The confirmation's text: centre, amount, horse (or "EX") and race.
QString TextoConfirmacion(const BoletoAAnular& b);

enum class DesenlaceAnulacion { Anulado, Rechazado, Fallido, Desconocido };
struct ResultadoAnulacion {
    DesenlaceAnulacion desenlace = DesenlaceAnulacion::Fallido;
    QString mensaje;  // the refusal, or the failure's reason
};

// Cancels the ticket found, in one transaction and one request (the
// procedure anular_boleto): the row read again under lock, and written off
// when its status and its race's state are still those checked. A state
// that changed meanwhile is checked again here: a refusal, or the
// cancellation sent once more expecting the new state. motivo: the reason
// logged (win/place/show); operador: the operator's id_usuario.
ResultadoAnulacion EjecutarAnulacion(const db::ConnectionPtr& conexion, ModoAnulacion modo, const BoletoAAnular& b,
                                     const QString& motivo, const QString& operador, bool forzada);

// The refusal of a ticket in that state, if any (pure).
std::optional<QString> RechazoAnulacion(ModoAnulacion modo, int estatus, bool ventaCerrada, bool procesada,
                                        bool forzada);
