/*
 * Shifts each byte of a text by a key byte plus an offset, modulo 256, and converts between
 * QString and Windows-1252 bytes. Both directions run through cifrar and differ only in the sign.
 * DeTexto1252 gives each of the 256 codes its own character and ATexto1252 turns it back, so an
 * enciphered text can be held as a QString without loss.
 */
#include "core/Cifrado.h"

#include "core/Ajustes.h"

namespace {

// Unicode of the codes 0x80-0x9F of Windows-1252 (0 where the code is unused:
// those map to the control character of the same value).
constexpr char16_t k1252Alto[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// With largo 3, positions 1 to 7 take key places 1, 2, 3, 2, 3, 1, 2. Texts already enciphered
// depend on this order. largo must not be 0.
int posicionClave(int i, int largo)
{
    // i counts from 1; the walk runs one place ahead from the second pass on.
    return i <= largo ? i : (i % largo) + 1;
}

QByteArray cifrar(const QByteArray& texto, const QByteArray& clave, int desplazamiento, int signo)
{
    // An empty key leaves the text as it is, and keeps posicionClave from dividing by zero.
    if (clave.isEmpty())
        return texto;
    QByteArray out(texto.size(), '\0');
    const int largo = static_cast<int>(clave.size());
    for (int i = 1; i <= texto.size(); ++i) {
        const int c = static_cast<unsigned char>(texto[i - 1]);
        const int k = static_cast<unsigned char>(clave[posicionClave(i, largo) - 1]);
        int v = (c + signo * (k + desplazamiento)) % 256;
        // In C++ the remainder keeps the sign: deciphering 10 with key byte 65 and offset 5 gives
        // -60, which becomes 196. Enciphering 196 gives 266, and so 10 again.
        if (v < 0)
            v += 256;
        out[i - 1] = static_cast<char>(v);
    }
    return out;
}

}  // namespace

QByteArray EncriptarBytes(const QByteArray& texto, const QByteArray& clave, int desplazamiento)
{
    return cifrar(texto, clave, desplazamiento, +1);
}

QByteArray DesencriptarBytes(const QByteArray& texto, const QByteArray& clave, int desplazamiento)
{
    return cifrar(texto, clave, desplazamiento, -1);
}

QString Encriptar(const QString& texto, const QString& clave)
{
    return DeTexto1252(EncriptarBytes(ATexto1252(texto), ATexto1252(clave), Ajustes().desplazamiento_cifrado));
}

QString Desencriptar(const QString& texto, const QString& clave)
{
    return DeTexto1252(DesencriptarBytes(ATexto1252(texto), ATexto1252(clave), Ajustes().desplazamiento_cifrado));
}

QString ClaveFija() { return Ajustes().clave_cifrado; }

QByteArray ATexto1252(const QString& texto)
{
    QByteArray out;
    out.reserve(texto.size());
    for (const QChar ch : texto) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        // Stays "?" when the table has no match, so such a character cannot be recovered later.
        char code = '?';
        for (int i = 0; i < 32; ++i) {
            if (k1252Alto[i] == u) {
                code = static_cast<char>(0x80 + i);
                break;
            }
        }
        out.append(code);
    }
    return out;
}

QString DeTexto1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        const unsigned char c = static_cast<unsigned char>(b);
        out.append(c >= 0x80 && c <= 0x9F ? QChar(k1252Alto[c - 0x80]) : QChar(c));
    }
    return out;
}
