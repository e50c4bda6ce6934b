// Cashing a ticket at the window that sold it: the lookup by code with its
// seal and status checks, the payment, and the payment receipt. No window
// here: the sales window's cashing frame (cashier/MarcoCobro) calls these.
//
// A lookup reads the configuration and the ticket in one statement (two
// for an exotic or pick ticket, three for one of an earlier day read from
// the archive). The payment is one transaction keyed by what the lookup
// showed: the row's key, its status and its amount, sent as one request
// (the procedure pagar_boleto), and the receipt one more. Its own row in
// cobros_boleto, keyed by a token drawn for that payment, tells after a
// lost reply whether this payment stands.
#pragma once

#include "core/Monto.h"
#include "platform/db/Database.h"
#include "tickets/Boletos.h"
#include "tickets/CambioBoleto.h"
#include "core/EscrituraVerificada.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace TextosCobro {
inline const QString VerifiqueNumero = QStringLiteral("VERIFIQUE EL NUMERO DEL BOLETO");
inline const QString NoPertenece = QStringLiteral("EL BOLETO NO PERTENECE A ESTA TAQUILLA");
inline const QString NoGanador = QStringLiteral("BOLETO NO GANADOR");
inline const QString Caducado = QStringLiteral("BOLETO CADUCADO");
inline const QString Ganador = QStringLiteral("BOLETO GANADOR");
inline const QString Retirado = QStringLiteral("CABALLO RETIRADO");
inline const QString YaPagado = QStringLiteral("BOLETO YA PAGADO");
inline const QString Directa = QStringLiteral("DIRECTA");
inline const QString TituloCobro = QStringLiteral("Cobro de Boletos");
}  // namespace TextosCobro

// The ticket under cashing: what a payable lookup found, and what the
// payment and its receipt use.
struct BoletoEnCobro {
    QString nu_boleto;        // the code searched for
    qlonglong codigo = 0;     // the same, as a number
    int estatus = Codigo(EstadoBoleto::Vendido);  // GanadorPorPagar or ReembolsoPorPagar while
                                                  // payable; Vendido: nothing to pay
    Monto cobrado;            // the amount to pay
    int exotico = 0;          // 1: ma_exoticas or its archive
    int pasado = 0;           // 1: a ticket of an earlier day
    int carrera = 0;
    int id_hipodromo = 0;
    int caballo = 0;          // win/place/show only
    QDate fecha;              // the ticket's date
    QString juego;            // "DIRECTA", or the game's name in juegos
    TablaTicket tabla = TablaTicket::Principal;  // where the row is
    qlonglong clave = 0;      // its key there
    QDate fechaJugada;        // the business date of the lookup: the date of payment
};

enum class TipoRespuestaCobro {
    Ninguna,        // a status outside 0-4: no answer, nothing to pay
    Rechazo,        // mensaje is the answer; nothing to pay
    Pagable,        // mensaje "BOLETO GANADOR" or "CABALLO RETIRADO", boleto filled
    SelloAlterado,  // mensaje is the seal check's message (title "Seguridad del Sistema")
};

struct RespuestaCobro {
    TipoRespuestaCobro tipo = TipoRespuestaCobro::Ninguna;
    QString mensaje;
    BoletoEnCobro boleto;
};

// Looks the typed or scanned code up for the clerk id_usuario of centre
// id_ch: ma_principal first, then ma_exoticas, whatever the code's first
// digit; the seals; an earlier day's exotic or pick ticket again from the
// archive; then the status checks. A text that is no ticket code gives
// "VERIFIQUE EL NUMERO DEL BOLETO" without asking the server.
RespuestaCobro BuscarBoletoCobro(const db::ConnectionPtr& conexion, const QString& texto, qlonglong id_ch,
                                 const QString& id_usuario);

// ------------------------------------------------------------ payment

enum class DesenlacePago {
    Pagado,        // this payment stands: one receipt
    NadaQuePagar,  // no payable ticket under cashing: nothing sent
    NoCambio,      // the ticket is no longer as the lookup showed it (another window paid it): nothing stays
    Fallido,       // not paid (refused, or never reached the server): still payable
    Desconocido,   // the connection was lost and the server could not be asked again
};

struct ResultadoPago {
    DesenlacePago desenlace = DesenlacePago::NadaQuePagar;
    QString error;
};

// A new payment token: the mark of one press, 32 hex digits from the
// system's random source.
inline QString NuevoTokenCobro() { return NuevaMarcaEscritura(); }

// Pays the ticket the lookup found: in one transaction the guarded change
// (its key, the status and amount shown; exactly one row) to 2 (from 1)
// or 3 (from 4) with the business date as date of payment, the payment's
// row in cobros_boleto under `token`, and for an earlier day's ticket the
// move of its amount in ventas_general (its date, centre id_ch). A lost
// reply is settled by the token before anything is told.
ResultadoPago PagarBoleto(const db::ConnectionPtr& conexion, const BoletoEnCobro& boleto, qlonglong id_ch,
                          const QString& id_usuario, const QString& token);

// ------------------------------------------------------------ receipt

struct DatosRecibo {
    QString centro;          // nombre_ch_actual
    QString juego;
    QString taquilla;        // nombre_usuario_actual
    QDate fecha;             // the business date
    QTime hora;              // the server time read after the payment
    QString hipodromo;
    int carrera = 0;
    QString codigo;
    std::optional<QString> dividendos;  // the dividends line, when there is one
    Monto premio;
};

// The race row, racetrack name and server time of the receipt of a paid
// ticket (one statement), made into the receipt's data.
DatosRecibo LeerDatosRecibo(const db::ConnectionPtr& conexion, const BoletoEnCobro& boleto, const QString& centro,
                            const QString& taquilla);

// The receipt's lines on each path.
QStringList LineasReciboCrudo(const DatosRecibo& r);
QStringList LineasReciboPagina(const DatosRecibo& r);
// Index in LineasReciboPagina of the prize line (printed at size 12).
int IndicePremioPagina(const DatosRecibo& r);

// Prints the receipt on the workstation's target (gate: the caller's).
// False with the reason in *error when it was not printed.
bool ImprimirRecibo(const DatosRecibo& r, QString* error = nullptr);
