/*
 * Turns a text into a string of digits, the widths of bars and spaces in turn, and paints it.
 * DibujarCodigoBarras picks the encoder by tipo, leaves the pattern in patron_barras and has it
 * painted from the rectangles that CajasCodigoBarras computes. Whether a digit is a bar or a space
 * depends only on its place, even places being bars, so an encoder must add an even number of
 * digits before each new symbol.
 */
#include "core/CodigoBarras.h"

#include <QPainter>

#include <array>

// Holds the pattern of the last DibujarCodigoBarras call; each call replaces or clears it.
QString patron_barras;

namespace {

// Code 39: the 44 characters and their nine widths (bar first).
struct Simbolo {
    char caracter;
    // An odd number of widths, so a symbol begins and ends with a bar and needs a space before the
    // next one.
    const char* anchos;
};

constexpr std::array<Simbolo, 44> Tabla39{{
    {'0', "111221211"}, {'1', "211211112"}, {'2', "112211112"}, {'3', "212211111"},
    {'4', "111221112"}, {'5', "211221111"}, {'6', "112221111"}, {'7', "111211212"},
    {'8', "211211211"}, {'9', "112211211"}, {'A', "211112112"}, {'B', "112112112"},
    {'C', "212112111"}, {'D', "111122112"}, {'E', "211122111"}, {'F', "112122111"},
    {'G', "111112212"}, {'H', "211112211"}, {'I', "112112211"}, {'J', "111122211"},
    {'K', "211111122"}, {'L', "112111122"}, {'M', "212111121"}, {'N', "111121122"},
    {'O', "211121121"}, {'P', "112121121"}, {'Q', "111111222"}, {'R', "211111221"},
    {'S', "112111221"}, {'T', "111121221"}, {'U', "221111112"}, {'V', "122111112"},
    {'W', "222111111"}, {'X', "121121112"}, {'Y', "221121111"}, {'Z', "122121111"},
    {'-', "121111212"}, {'.', "221111211"}, {' ', "122111211"}, {'$', "121212111"},
    {'/', "121211121"}, {'+', "121112121"}, {'%', "111212121"}, {'*', "121121211"},
}};

// Codabar: the 20 characters and their seven widths (bar first).
constexpr std::array<Simbolo, 20> TablaCodabar{{
    {'0', "1111122"}, {'1', "1111221"}, {'2', "1112112"}, {'3', "2211111"}, {'4', "1121121"},
    {'5', "2111121"}, {'6', "1211112"}, {'7', "1211211"}, {'8', "1221111"}, {'9', "2112111"},
    {'-', "1112211"}, {'$', "1122111"}, {':', "2111212"}, {'/', "2121112"}, {'.', "2121211"},
    {'+', "1121212"}, {'A', "1122121"}, {'B', "1212112"}, {'C', "1112122"}, {'D', "1112221"},
}};

// Code 128: the six widths of the values 0 .. 105 (95 is DEL in code set B,
// 96-102 the function and shift codes, 103-105 Start A, B, C).
constexpr std::array<const char*, 106> Tabla128{{
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232",
}};
// Serves both as the index of the start symbol in Tabla128 and as the first term of the checksum.
constexpr int InicioB128 = 104;
// Seven widths where the other symbols have six, so that the code closes with a bar.
constexpr const char* Parada128 = "2331112";

// Interleaved 2 of 5: the five widths of the digits 0 .. 9.
constexpr std::array<const char*, 10> Tabla2de5{{
    "11331", "31113", "13113", "33111", "11313", "31311", "13311", "11133", "31131", "13131",
}};

// The match is exact: a lower-case letter is not found, which is why DibujarCodigoBarras raises
// the text to upper case before using these tables.
template <size_t N>
const char* buscar(const std::array<Simbolo, N>& tabla, QChar c)
{
    for (const Simbolo& s : tabla) {
        if (c == QLatin1Char(s.caracter))
            return s.anchos;
    }
    return nullptr;
}

// Start and stop characters with a narrow space after every character but
// the last: the layout shared by Code 39 and Codabar.
template <size_t N>
QString codificarDiscreto(const std::array<Simbolo, N>& tabla, const char* inicioParada, const QString& texto)
{
    QString p = QLatin1String(inicioParada) + QLatin1Char('1');
    for (const QChar c : texto) {
        // A character outside the table is dropped together with its space, so the bars and spaces
        // after it keep their places.
        if (const char* anchos = buscar(tabla, c))
            p += QLatin1String(anchos) + QLatin1Char('1');
    }
    return p + QLatin1String(inicioParada);
}

}  // namespace

// The start and stop pattern is the one Tabla39 gives for "*".
QString Codificar39(const QString& texto) { return codificarDiscreto(Tabla39, "121121211", texto); }

// The start and stop pattern is the one TablaCodabar gives for "A".
QString CodificarCodabar(const QString& texto) { return codificarDiscreto(TablaCodabar, "1122121", texto); }

QString Codificar128(const QString& texto)
{
    QString p = QLatin1String(Tabla128[InicioB128]);
    int suma = InicioB128;
    int posicion = 0;
    for (const QChar c : texto) {
        const int v = c.unicode() - 0x20;
        if (v < 0 || v > 95)
            continue;  // not in code set B
        // Advances only for characters that are drawn; counting a skipped one would give the later
        // symbols wrong weights in the checksum.
        ++posicion;
        p += QLatin1String(Tabla128[v]);
        suma += v * posicion;
    }
    // For "A", value 33, the sum is 104 + 33 * 1 = 137 and the check symbol is 137 % 103 = 34. The
    // remainder is at most 102, so it stays inside Tabla128.
    p += QLatin1String(Tabla128[suma % 103]);
    return p + QLatin1String(Parada128);
}

QString Codificar2de5(const QString& texto)
{
    QString digitos;
    for (const QChar c : texto) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
    }
    // Digits are encoded in pairs. The zero goes in front so that the number keeps its value:
    // "123" becomes "0123".
    if (digitos.size() % 2 != 0)
        digitos.prepend(QLatin1Char('0'));
    QString p = QStringLiteral("1111");
    for (int i = 0; i + 1 < digitos.size(); i += 2) {
        // The first digit of a pair gives the five bars and the second the five spaces between
        // them: "12" takes "31113" and "13113" and becomes "3113111133".
        const char* barras = Tabla2de5[digitos[i].unicode() - '0'];
        const char* espacios = Tabla2de5[digitos[i + 1].unicode() - '0'];
        for (int k = 0; k < 5; ++k) {
            p += QLatin1Char(barras[k]);
            p += QLatin1Char(espacios[k]);
        }
    }
    return p + QStringLiteral("311");
}

std::vector<QRectF> CajasCodigoBarras(const QString& patron, double ancho, double alto, double x, double y)
{
    std::vector<QRectF> cajas;
    double pos = x;
    for (int i = 0; i < patron.size(); ++i) {
        const int d = patron[i].digitValue();
        // digitValue() is -1 for a character that is not a digit; it gets width 0 but still takes
        // its turn as bar or space.
        const double w = ancho * (d > 0 ? d : 0);
        if (i % 2 == 0) {  // bar
            cajas.emplace_back(pos, y, w, alto);
            pos += w;
        } else {  // space, as wide as a bar of the same digit
            pos += w;
        }
    }
    return cajas;
}

void DibujarPatronBarras(QPainter& superficie, const QString& patron, double ancho, double alto, double x, double y)
{
    // fillRect paints no outline, so a bar comes out no wider than its rectangle.
    for (const QRectF& caja : CajasCodigoBarras(patron, ancho, alto, x, y))
        superficie.fillRect(caja, Qt::black);
}

void DibujarCodigoBarras(const QString& tipo, QString& texto, QPainter& superficie, std::int16_t ancho, float alto,
                         float x, float y)
{
    // texto belongs to the caller, who gets back the upper-case or padded form that was encoded.
    if (tipo == QLatin1String("39")) {
        texto = texto.toUpper();
        patron_barras = Codificar39(texto);
    } else if (tipo == QLatin1String("128")) {
        patron_barras = Codificar128(texto);
    } else if (tipo == QLatin1String("2/5")) {
        // Counts all characters, so that the caller's text shows the added zero; Codificar2de5
        // then drops what is not a digit and pads again by the digits alone.
        if (texto.size() % 2 != 0)
            texto.prepend(QLatin1Char('0'));
        patron_barras = Codificar2de5(texto);
    } else if (tipo == QLatin1String("Codabar")) {
        texto = texto.toUpper();
        patron_barras = CodificarCodabar(texto);
    } else {
        // An unknown tipo draws nothing and does not leave the previous call's pattern behind.
        patron_barras.clear();
        return;
    }
    // ancho is the width of one unit, so the whole code is ancho times the sum of the pattern's
    // digits wide.
    DibujarPatronBarras(superficie, patron_barras, ancho, alto, x, y);
}
