// Number texts, in one place for the whole program.
//
// The workstations use a decimal comma: TextoNumero is the general text of
// a number (tickets and seal keys use it, so a seal recomputed at cashing
// equals the stored one), LeerDecimal the reading of a typed decimal. The
// money format and an amount's SQL text are the money type's (Monto::formato,
// Monto::textoSQL); every other value is bound as a parameter.
#pragma once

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
// Reads a typed decimal. Both "1,5" and "1.5" are one and a half; a text
// with both separators takes the last one as the decimal separator and the
// other as digit grouping ("1.234,56", "1,234.56"); a separator repeated
// alone groups digits ("1.234.567"). A single separator followed by exactly
// three digits after a whole part other than 0 ("1.500", "12,500") could be
// either and is refused, as is anything else that is not a number. The
// empty text reads 0. Returns false for a text that cannot be read, leaving
// valor at 0.
bool LeerDecimal(const QString& texto, double& valor);

// The digits of a number text: its sign, whole digits and fraction digits,
// without separators.
struct CifrasNumero {
    bool negativo = false;
    QString entero;
    QString fraccion;
};
// The digits of a text as LeerDecimal reads it; false when it cannot be
// read. The empty text gives no digits (0).
bool CifrasDecimal(const QString& texto, CifrasNumero& cifras);
// The digits of the number at the start of a text, as Val reads it.
CifrasNumero CifrasVal(const QString& texto);

// The number at the start of a text, as the win/place/show entry reads its
// fields: leading blanks skipped, a sign, digits and one decimal point;
// reading stops at the first other character (a comma ends it). "" -> 0,
// "12,5" -> 12, "7.5x" -> 7.5.
double Val(const QString& texto);

// A filter value meaning "no filter": empty, "TODOS"/"TODAS" in any case.
bool ValorTodos(const QString& texto);

// Rounds a number text to a whole number: the whole part up to the first
// point or comma, plus 1 when the fraction digits read as one number are 5
// or more ("12,45" -> "13", "-12,5" -> "-11", "1.234,56" -> "2").
// Throws std::out_of_range when the result leaves the 16-bit signed range.
QString Redondear(const QString& texto);
QString Redondear(double valor);

// A decimal rounded to cents (half away from zero, Monto::DeDouble), for
// values that are not amounts but keep two decimals (percentages). Throws
// MontoFueraDeRango beyond the range of an amount.
double RedondearCentimos(double valor);
