// Number texts, in one place for the whole program.
//
// The workstations use a decimal comma: TextoNumero is the general text of
// a number (tickets and seal keys use it, so a seal recomputed at cashing
// equals the stored one), CifrasDecimal the reading of a typed decimal. The
// money format and an amount's SQL text are the money type's (Monto::formato,
// Monto::textoSQL); every other value is bound as a parameter.
#pragma once

#include "core/Apariencia.h"

#include <QString>

// Up to 15 significant digits, a leading minus, no thousands separator, a
// comma and the fraction digits only when there is a fraction (no trailing
// zeros), 0 before the comma below 1: 30 -> "30", 12.5 -> "12,5",
// 0.5 -> "0,5". Very large or small magnitudes take an exponent ("1E+16").
QString TextoNumero(double valor);
QString TextoNumero(qlonglong valor);
// The same text of a number stored as an exact decimal, made from its
// digits ("12.4000" -> "12,4", "-0.5000" -> "-0,5", "30.00" -> "30"), so no
// double comes between the stored value and what is shown.
QString TextoDecimal(const QString& almacenado);
// The digits of a number text: its sign, whole digits and fraction digits,
// without separators.
struct CifrasNumero {
    bool negativo = false;
    QString entero;
    QString fraccion;
};
// Reads a typed decimal into its digits. Both "1,5" and "1.5" are one and a
// half; a text with both separators takes the last one as the decimal
// separator and the other as digit grouping ("1.234,56", "1,234.56"); a
// separator repeated alone groups digits ("1.234.567"). A single separator
// followed by exactly three digits after a whole part other than 0
// ("1.500", "12,500") could be either and is refused, as is anything else
// that is not a number: false. The empty text gives no digits (0).
// Monto::DeTexto makes an amount of it.
bool CifrasDecimal(const QString& texto, CifrasNumero& cifras);
// The digits of the number at the start of a text, as Val reads it.
CifrasNumero CifrasVal(const QString& texto);

// The number at the start of a text, as the win/place/show entry reads its
// fields: leading blanks skipped, a sign, digits and one decimal point;
// reading stops at the first other character (a comma ends it). "" -> 0,
// "12,5" -> 12, "7.5x" -> 7.5.
double Val(const QString& texto);

// ---------------------------------------------------------------- typed numbers
//
// The one reading of a number typed into an entry. Each entry reads its
// text by one of these rules, and shows, uses and stores what the rule
// read, or refuses the text with the reason (MotivoNumero):
//  - LeerEntero: whole numbers (horse and race numbers, quantities, whole
//    amounts, dates typed as numbers). Digits only: "05" is 5; "1.9",
//    "2,5", "-3", "7a" are refused.
//  - LeerCentimos: amounts typed with cents. Digits and one decimal comma
//    or point with at most two decimals: "12,50" and "12.5" are 12,50;
//    "1.500" (three decimals, or a grouping) and "1.234,56" are refused.
//  - LeerDividendo: dividends. Every "." becomes a decimal comma, then
//    digits and at most one comma: "1,235" and "1.235" are one and 235
//    thousandths, "1.000" is 1; trailing zeros of the fraction do not
//    count as decimals; "1.234,5" (two separators) is refused.
//  - LeerPorcentaje: percentages, read as amounts with cents, up to 100.
// Blanks around the text are ignored; the empty text reads 0 and is marked
// empty (an entry that needs a value says so itself). A leading minus is
// read and refused as negative. The configuration boxes read by
// Monto::DeTexto (CifrasDecimal), whose note says why ("1.500" could be a
// grouping or a decimal there).
struct NumeroTipeado {
    enum class Falla { Ninguna, NoEsNumero, NoEsEntero, Negativo, MuyGrande, MuchosDecimales };
    Falla falla = Falla::Ninguna;
    QString texto;          // the text as typed, without the blanks around it
    bool vacio = false;     // nothing typed: reads 0
    bool negativo = false;  // a leading minus was typed
    QString entero;         // whole digits without leading zeros ("" is 0)
    QString fraccion;       // fraction digits without trailing zeros
    bool decimal = true;    // false for the whole rule (its message asks for digits only)
    int maxEnteras = 0;     // the rule's limits, named by the message
    int maxDecimales = 0;
    int maximo = 0;         // a largest value the rule takes (0: none but the digits)

    bool valido() const { return falla == Falla::Ninguna; }
    bool esCero() const { return entero.isEmpty() && fraccion.isEmpty(); }
    // The whole part as a number (0 for "").
    qlonglong valorEntero() const { return entero.isEmpty() ? 0 : entero.toLongLong(); }
    // The value as a decimal text with a point, for arithmetic and binding
    // ("-12.5", "0"): the digits as read.
    QString textoSQL() const;
};
NumeroTipeado LeerEntero(const QString& texto, int maxCifras = 9);
NumeroTipeado LeerCentimos(const QString& texto, int maxEnteras = 12);
NumeroTipeado LeerDividendo(const QString& texto, int maxEnteras = 10, int maxDecimales = 3);
NumeroTipeado LeerPorcentaje(const QString& texto);
// The reading of `texto` by a rule (a function of the text, such as
// [](const QString& t) { return LeerEntero(t, 10); }) where a leading minus
// is allowed: the digits after it are read by the rule and, when it takes
// them, the number is valid and negative ("-" alone is no number). For the
// entries whose own checks refuse a negative value with their message
// (the sale's amounts), or that hold one (the auction's pot).
template <class Regla>
NumeroTipeado ConSigno(const QString& texto, Regla regla)
{
    const QString t = texto.trimmed();
    if (!t.startsWith(QLatin1Char('-')))
        return regla(t);
    NumeroTipeado n = regla(t.mid(1));
    n.texto = t;
    n.vacio = false;
    // "-" alone, or a second minus: no number.
    if ((n.valido() && n.texto.size() == 1) || n.falla == NumeroTipeado::Falla::Negativo)
        n.falla = NumeroTipeado::Falla::NoEsNumero;
    n.negativo = n.valido() && !n.esCero();
    return n;
}
// Why a text was refused, naming the entry ("EL DIVIDENDO", "EL MONTO DE
// WIN"): EL DIVIDENDO "8.4a" NO ES UN NUMERO: ESCRIBA SOLO CIFRAS Y UNA COMA
// DECIMAL. Empty for a valid reading.
QString MotivoNumero(const NumeroTipeado& n, const QString& que);

// A filter value meaning "no filter": empty, "TODOS"/"TODAS" in any case.
bool ValorTodos(const QString& texto);

// Rounds a number text to a whole number: the whole part up to the first
// point or comma, plus 1 when the fraction digits read as one number are 5
// or more ("12,45" -> "13", "-12,5" -> "-11", "1.234,56" -> "2").
// Throws std::out_of_range when the result leaves the 16-bit signed range.
QString Redondear(const QString& texto);
