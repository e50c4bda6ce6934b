// Tickets: status codes, the code prefix and the ticket code.
//
// Every ticket is a row of ma_principal (win/place/show) or ma_exoticas
// (exacta, trifecta, superfecta, picks). Its code is the prefix digit of its
// table, the month and day of the business date (two digits each) and the
// row key's digits: row 1234 of ma_principal sold on 5 March is 103051234.
// The code is printed, drawn as a barcode, stored in nu_boleto (a BIGINT)
// and is the text every sale seal enciphers.
#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Status of a ticket (column estatus of both ticket tables and of the
// cancel logs).
enum class EstadoBoleto : int {
    Vendido = 0,            // sold; not (or not yet) a winner
    GanadorPorPagar = 1,    // winner, prize in cobrado
    GanadorPagado = 2,      // winner paid
    ReembolsoPagado = 3,    // refund paid
    ReembolsoPorPagar = 4,  // refund to pay (scratched horse), refund in cobrado
    Anulado = 5,            // cancelled: only in bitacora / bitacora_exoticas
};

constexpr int Codigo(EstadoBoleto e) { return static_cast<int>(e); }
// Paid tickets (winner or refund paid) and tickets to pay (winner or refund
// to pay), as balances group them.
constexpr bool EsPagado(int estatus)
{
    return estatus == Codigo(EstadoBoleto::GanadorPagado) || estatus == Codigo(EstadoBoleto::ReembolsoPagado);
}
constexpr bool EsPorPagar(int estatus)
{
    return estatus == Codigo(EstadoBoleto::GanadorPorPagar) || estatus == Codigo(EstadoBoleto::ReembolsoPorPagar);
}

// First digit of every ticket code: the table that holds the ticket.
enum class PrefijoBoleto : int {
    Principal = 1,  // ma_principal
    Exoticas = 2,   // ma_exoticas
};

// Ticket table of a prefix: "ma_principal" or "ma_exoticas". Statements that
// choose the table by a code take the name from here, never from text.
QString TablaBoleto(PrefijoBoleto prefijo);

// The longest code and the largest row key that fits it.
constexpr int MaxDigitosCodigo = 15;
constexpr qlonglong MaxClaveBoleto = 9999999999LL;  // 10 digits

struct CodigoBoleto {
    qlonglong numero = 0;  // the code as a number (nu_boleto)
    QString texto;         // its plain digit string
};

// Forms the code from the prefix, the business date and the row key.
// Throws std::invalid_argument for an invalid date, and for a key below 1
// or above MaxClaveBoleto (its code would not fit 15 digits).
CodigoBoleto GenerarCodigoBoleto(PrefijoBoleto prefijo, const QDate& fechaJugada, qlonglong clave);
// The same, with the business date as 'YYYY-MM-DD'.
CodigoBoleto GenerarCodigoBoleto(PrefijoBoleto prefijo, const QString& fechaJugada, qlonglong clave);

// Reads a typed or scanned code: blanks around it are dropped; anything but
// 1 to 15 digits, or a code whose first digit is no prefix, gives nothing.
// Lookups bind the number returned, so that no other text can ever match a
// stored code (the server would read "abc" as 0).
std::optional<CodigoBoleto> LeerCodigoBoleto(const QString& texto);

// The table of a code, by its first digit; nothing for any other digit.
std::optional<PrefijoBoleto> PrefijoDeCodigo(const QString& codigo);
