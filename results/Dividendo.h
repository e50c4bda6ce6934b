// Dividends per unit staked.
//
// The official dividends are typed per two units of stake and stored per
// unit, halved, in DECIMAL(14,4) columns: a typed dividend of cents
// (6,45) halves to three decimals (3,225), which four decimals hold
// exactly. A Dividendo is that exact value, a whole number of
// ten-thousandths; no double holds it. A prize part is the stake times the
// dividend, rounded once to cents by the money type's rule (Monto), on the
// server as here.
#pragma once

#include "core/Monto.h"
#include "core/Numeros.h"
#include "platform/db/Database.h"

#include <QString>

#include <compare>
#include <optional>

class Dividendo {
public:
    static constexpr qlonglong Escala = 10000;
    // DECIMAL(14,4): ten whole digits.
    static constexpr qlonglong MaxDiezmilesimos = 99'999'999'999'999LL;

    constexpr Dividendo() = default;
    // Nothing beyond the column's range.
    static std::optional<Dividendo> Diezmilesimos(qlonglong d);
    // A DECIMAL field as the server sent it, by its digits; NULL is 0.
    // Throws db::DbError for a text that is no number.
    static Dividendo DeCampo(const db::Field& campo);

    constexpr qlonglong diezmilesimos() const { return d_; }
    constexpr bool positivo() const { return d_ > 0; }
    constexpr auto operator<=>(const Dividendo&) const = default;

    // The general number text (decimal comma, no trailing zeros): "3,2",
    // "3,225", "7". The result seal llave3 is made of it.
    QString texto() const;
    // The exact text with a point and four decimals ("3.2250"), as it is
    // bound into a DECIMAL(14,4) column or through DividendoSQL.
    QString textoSQL() const;
    db::Param param() const { return db::Param(textoSQL()); }

    // A stake times this dividend, rounded once to cents (Monto's rule).
    Monto premio(Monto apuesta) const;

private:
    constexpr explicit Dividendo(qlonglong d) : d_(d) {}
    qlonglong d_ = 0;
};

// The placeholder of a dividend bound into arithmetic on the server: cast,
// the product with a DECIMAL(12,2) stake stays exact until it is rounded.
inline const QString DividendoSQL = QStringLiteral("CAST(? AS DECIMAL(14,4))");

// The server expression of x / a rounded once to the cent, halves away from
// zero, exact for x >= 0 (a DECIMAL of at most six decimals) and a whole
// a > 0: the cents are floor((200x + a) / 2a), taken as (X - MOD(X, 2a)) /
// 2a, a division without remainder. x and a are expressions of this
// program's code.
QString CentimosSQL(const QString& x, const QString& a);

// How a typed dividend box reads.
struct LecturaDividendo {
    enum class Estado { Valido, NoConvierte, Negativo };
    Estado estado = Estado::Valido;
    Dividendo porUnidad;  // the typed value halved (Valido only)
    NumeroTipeado lectura;  // the text as the dividend rule read it (why it did not convert)
};

// A dividend typed per two units, read by the dividend rule (LeerDividendo:
// every "." is a decimal comma, "6.40" and "6,40" are the same, "1,235" is
// one and 235 thousandths). The empty box, any other text, more than three
// decimals (their half would not be stored exactly) or more than ten whole
// digits do not convert; a negative value is refused; the value is halved
// to the dividend per unit.
LecturaDividendo LeerDividendoTipeado(const QString& texto);

// The dividend base of an exotic game: the number of stake units that the
// typed dividend refers to, chosen or typed in its Combo_Factor. Only the
// list's bases are taken: 2 (the typed dividend halved), 1 (as typed), 0,5
// (doubled) and 0,1 (times 10). The text is read by the dividend rule
// (LeerDividendo: "0.5" and "0,5" are one half); a negative text
// reads 0. A base of 0 is refused with "DEBE COLOCAR UN FACTOR MAYOR A
// CERO"; any other base, or a text that is no number, with "EL FACTOR DEBE
// SER 0,5 - 1 - 2 Ó 0,1" (never taken as times 10).
struct BaseDividendo {
    qlonglong numerador = 1;
    qlonglong denominador = 1;
};
struct LecturaBase {
    enum class Estado { Valida, Cero, NoAdmitida };
    Estado estado = Estado::Valida;
    BaseDividendo base;
};
LecturaBase LeerBaseDividendo(const QString& texto);
inline const QString MensajeFactorCero = QStringLiteral("DEBE COLOCAR UN FACTOR MAYOR A CERO");
inline const QString MensajeFactorNoAdmitido = QStringLiteral("EL FACTOR DEBE SER 0,5 - 1 - 2 Ó 0,1");

// An exotic or pick dividend as typed, read by the dividend rule
// (LeerDividendo: "12.5" and "12,5" are one value, "1,235" and "1.235" one
// and 235 thousandths), and its base: the dividend per unit, exact in
// ten-thousandths.
struct LecturaDividendoExotico {
    enum class Estado { Valido, NoPositivo, NoValido };
    Estado estado = Estado::Valido;
    Dividendo porUnidad;
    NumeroTipeado lectura;  // the text as the dividend rule read it
    // NoValido of a number: its value per unit has more than ten whole
    // digits (else, more than four decimals).
    bool muyGrande = false;
};
// A negative text reads 0, and 0 is NoPositivo; a text that is no number,
// or whose value per unit needs more than four decimals or ten whole
// digits, is NoValido.
LecturaDividendoExotico LeerDividendoExotico(const QString& texto, BaseDividendo base);
