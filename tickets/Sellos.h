// Ticket seals.
//
// A seal is the cipher (core/Cifrado.h) of a text under a key, as
// Windows-1252 bytes: one byte (0-255) per character of the sealed text.
// The sale seals encipher the code text under keys made of the ticket's own
// data; the result seals encipher race data under the fixed key. Seal
// columns are VARBINARY and seals travel as bytes (ParamSello, LeerSello),
// so a seal read back compares equal to the same seal computed again.
//
//   sale seal   ma_principal  ma_exoticas  key
//   llave1      llave         llave1       horse / id_juego & id_ch & code
//   llave2      llave2        llave2       TextoMontoSello(amount) & id_ch & code
//   llave5      llave5        llave5       race (picks: first leg) & id_ch & code
//
//   result seal                                    sealed text (fixed key)
//   llave3 winner                                  the dividend's text
//   llave6 win/place/show winner (status 1)        race & date 'YYYY-MM-DD'
//   llave6 exotic/pick winner or refund,
//          win/place/show refund (status 4)        race & id_ch
//   llave4 is always 0; llave3 and llave4 are never checked.
#pragma once

#include "core/Monto.h"
#include "platform/db/Database.h"

#include <QByteArray>
#include <QDate>
#include <QString>

// The text of a ticket amount in a seal key: the general number text of
// the stored amount (30 -> "30", 12.5 -> "12,5", 0.5 -> "0,5"). The sale and
// the check both take it from here, the check from the stored amounts.
QString TextoMontoSello(Monto monto);

// The three key texts of the sale seals.
struct ClavesSelloVenta {
    QString llave1;  // first datum & centre & code
    QString llave2;  // amount & centre & code
    QString llave5;  // race & centre & code
};
ClavesSelloVenta ClavesVenta(const QString& codigo, qlonglong primerDato, Monto monto, qlonglong carrera,
                             qlonglong id_ch);

// The sale seals of a ticket, as bytes ready to bind.
struct SellosVenta {
    QByteArray llave1;  // column llave (ma_principal) or llave1 (ma_exoticas)
    QByteArray llave2;
    QByteArray llave5;
};
// codigo: the code text; primerDato: the horse number (ma_principal) or
// id_juego (ma_exoticas); monto: WIN + PLACE + SHOW, or monto; carrera: the
// race (picks: first leg); id_ch: the selling window's centre.
SellosVenta SellarBoleto(const QString& codigo, qlonglong primerDato, Monto monto, qlonglong carrera,
                         qlonglong id_ch);

// Result seals, under the installation's fixed key.
QByteArray SelloDividendo(const QString& textoDividendo);              // llave3
QByteArray SelloCarreraFecha(qlonglong carrera, const QDate& fecha);   // llave6, win/place/show winner
QByteArray SelloCarreraCentro(qlonglong carrera, qlonglong id_ch);     // llave6, the other cases

// Any text enciphered under a key, as stored in a seal column.
QByteArray Sellar(const QString& texto, const QString& clave);

// A seal as a bound value: its bytes as hex digits, hidden from the trace.
// It goes into a statement's text only as SelloSQL.
db::Param ParamSello(const QByteArray& sello);
// The placeholder of a seal in a statement's text, for every ParamSello in
// every statement shape: the bound hex digits made bytes (VARBINARY) by the
// server. Measured here: bytes bound as such reach the server as text in
// the connection's character set, so wherever the server makes a value of
// its own (a derived table or UNION row, an IF or CASE arm) a seal that is
// not valid UTF-8 is refused under strict mode ("Incorrect string value")
// or stored as "?" outside it, and CAST(? AS BINARY) sizes such a row by
// its characters and cuts one that starts with E0-F4 ("Data too long").
// Hex digits are plain ASCII in every shape.
inline const QString SelloSQL = QStringLiteral("UNHEX(?)");
// A seal column as read back: its bytes (NULL reads as no bytes).
QByteArray LeerSello(const db::Field& campo);

// ------------------------------------------------------------ cashing check

enum class TablaSellada { Principal, Exoticas };

// What the check reads of a stored ticket row.
struct FilaSellada {
    TablaSellada tabla = TablaSellada::Principal;
    QString nu_boleto;       // the stored code's text
    qlonglong primerDato = 0;  // caballo, or id_juego
    qlonglong carrera = 0;
    Monto monto;             // win + place + showj, or monto
    int estatus = 0;
    QDate fecha;             // the ticket's business date
    QByteArray llave1, llave2, llave5, llave6;
};

// Reads the current row of a result that holds the ticket's columns (a
// "select * from ma_principal" / "ma_exoticas" row).
FilaSellada LeerFilaSellada(const db::Recordset& rs, TablaSellada tabla);

enum class SelloFallido { Ninguno, Llave1, Llave5, Llave6, Llave2 };

struct ResultadoSellos {
    SelloFallido fallido = SelloFallido::Ninguno;
    QString mensaje;  // the message to show, empty when the seals hold
    bool ok() const { return fallido == SelloFallido::Ninguno; }
};

inline const QString TituloSellos = QStringLiteral("Seguridad del Sistema");
inline const QString MensajeSelloLlave1 =
    QStringLiteral("Este boleto presenta una alteración, verificar bien los datos del boleto");
inline const QString MensajeSelloLlave5 =
    QStringLiteral("Este boleto presenta una alteración en el numero de carrera, verificar bien los datos del boleto");
inline const QString MensajeSelloLlave6 =
    QStringLiteral("Este boleto presenta una alteración en el numero de Carrera, verificar bien los datos del boleto");
inline const QString MensajeSelloLlave2 =
    QStringLiteral("Este boleto presenta una alteración en el monto, verificar bien los datos del boleto");

// Recomputes the seals of a stored ticket at the cashing window of centre
// id_ch_actual and compares them in this order: llave1 (llave), llave5,
// llave6 (status 1 only), llave2 (only when funtdolar > 0 and the status is
// neither 3 nor 4). Returns the first that differs with its message.
ResultadoSellos VerificarSellos(const FilaSellada& fila, qlonglong id_ch_actual, Monto funtdolar);

