// Amounts of money: a whole number of cents.
//
// Every amount the program stores, seals, prints, compares or sums is a
// Monto. It is made exactly from a typed text or from a DECIMAL field (the
// digits, never a double), and it is multiplied by a count, a unit price, a
// dividend or a fraction with one rounding: half away from zero to the cent
// (Redondeo below), applied once to the exact product. Stored amounts are
// the rounded ones, and seals and printouts are made from what is stored.
//
// Where rounding happens, each time once and by that one rule: reading a
// text or a field with more than two decimals (DeTexto, DeVal, DeLectura,
// DeCampo: "0,125" is 0,13) and the products and fractions (por(Monto), porcentaje, fraccion). Nothing else rounds:
// sums, differences and por(cantidad) are exact, and every text out
// (formato, textoNumero, textoSQL, param) writes the cents as they are.
//
// Percentages are held the same way, as hundredths in a Monto (12,5 % is
// Monto::Centimos(1250); a centre's commissions, masterdata/Centros):
// rounded to hundredths once, when the typed text is read, bound by their
// exact text into their DECIMAL(7,2) columns, read back by DeCampo, and
// applied to an amount by porcentaje(), which rounds the product once. No
// double holds a percentage on the way.
//
// The range is that of the widest amount column, DECIMAL(14,2): up to
// 999.999.999.999,99 either way. A value beyond it is refused with
// MontoFueraDeRango, never wrapped into another amount.
#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <compare>
#include <optional>
#include <stdexcept>

struct NumeroTipeado;

class MontoFueraDeRango : public std::out_of_range {
public:
    MontoFueraDeRango();
};

class Monto {
public:
    // The widest amount column holds 14 digits, two of them cents.
    static constexpr qlonglong MaxCentimos = 99'999'999'999'999LL;

    constexpr Monto() = default;

    // Throws MontoFueraDeRango beyond the range.
    static Monto Centimos(qlonglong centimos);
    static Monto Unidades(qlonglong unidades) { return Monto::Centimos(Multiplicar(unidades, 100)); }
    static constexpr Monto Maximo() { return Monto(MaxCentimos, 0); }

    // A typed amount as CifrasDecimal reads it ("12,50", "1.234,56", "0,005";
    // "2.555" is ambiguous), rounded to cents. Nothing for an unreadable
    // text or one beyond the range; the empty text is 0.
    static std::optional<Monto> DeTexto(const QString& texto);
    // A typed amount as Val reads it (the number at the start of the text,
    // a point decimal: "12,5" is 12, "2.555" is 2,56). Nothing beyond the
    // range.
    static std::optional<Monto> DeVal(const QString& texto);
    // A number read by a rule of the shared reading (LeerEntero,
    // LeerCentimos...): its digits, exactly. Nothing for a refused reading
    // or beyond the range; the empty text is 0.
    static std::optional<Monto> DeLectura(const NumeroTipeado& n);
    // A DECIMAL (or integer) field as the server sent it: its digits, read
    // exactly; NULL is 0. Throws db::DbError for a text that is no number
    // and MontoFueraDeRango beyond the range.
    static Monto DeCampo(const db::Field& campo);

    constexpr qlonglong centimos() const { return c_; }
    constexpr bool esCero() const { return c_ == 0; }

    // Sums and differences; MontoFueraDeRango beyond the range.
    Monto operator+(Monto o) const { return Monto::Centimos(c_ + o.c_); }
    Monto operator-(Monto o) const { return Monto::Centimos(c_ - o.c_); }
    Monto operator-() const { return Monto(-c_, 0); }
    Monto& operator+=(Monto o) { return *this = *this + o; }
    Monto& operator-=(Monto o) { return *this = *this - o; }
    constexpr auto operator<=>(const Monto&) const = default;

    // This amount times a count (tickets, combinations, units).
    Monto por(qlonglong cantidad) const { return Monto::Centimos(Multiplicar(c_, cantidad)); }
    // This amount times a factor with two decimals (a unit price, a
    // dividend, a rate per unit), rounded once: 6,40 x 3,50 = 22,40.
    Monto por(Monto factor) const { return fraccion(factor.c_, 100); }
    // This amount times a percentage with two decimals (12,5 is 12,5 %).
    Monto porcentaje(Monto porcentaje) const { return fraccion(porcentaje.c_, 10000); }
    // This amount times numerador / denominador, rounded once: a third of
    // 10,00 is 3,33. Throws std::invalid_argument for a denominator of 0.
    Monto fraccion(qlonglong numerador, qlonglong denominador) const;

    // Whether the amount fits a DECIMAL(precision, 2) column.
    bool cabeEn(int precision) const;

    // "$#,##0.00" with the workstations' separators: "$1.234,50", "-$3,00".
    QString formato() const;
    // The general number text (TextoNumero): "30", "12,5", "0,5", "-3".
    // Seal keys and tickets print amounts with it.
    QString textoNumero() const;
    // The exact text with a point and two decimals ("12.50", "-3.00"), as
    // an amount is bound into a DECIMAL column.
    QString textoSQL() const;
    // The amount as a bound parameter (its exact text).
    db::Param param() const { return db::Param(textoSQL()); }

    // The one rounding rule: numerador / denominador to the nearest whole
    // number, halves away from zero. Public so that other exact quantities
    // round the same way.
    static qlonglong Redondeo(__int128 numerador, __int128 denominador);

private:
    constexpr Monto(qlonglong c, int) : c_(c) {}
    static qlonglong Multiplicar(qlonglong a, qlonglong b);
    qlonglong c_ = 0;
};

// The placeholder of an amount bound into arithmetic on the server. A bound
// text is read as a DECIMAL when stored into a DECIMAL column, but as a
// double inside an expression (10.05 x "1.5" gives 15.074999...); cast, it
// stays exact and the column rounds the product half away from zero.
inline const QString MontoSQL = QStringLiteral("CAST(? AS DECIMAL(14,2))");

// Reads an amount from the digits of a decimal text: sign, whole digits,
// fraction digits (any number of them, rounded to cents). Nothing beyond the
// range. Shared by the readings above.
std::optional<Monto> MontoDeCifras(bool negativo, const QString& entero, const QString& fraccion);
