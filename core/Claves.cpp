/*
 * Hashes and checks passwords through libsodium, which is started before its first use; a stored
 * value without the Argon2id prefix is refused before it gets there.
 */
#include "core/Claves.h"

#include <sodium.h>

#include <stdexcept>

namespace {
void iniciarSodium()
{
    // The static runs sodium_init once per process; it returns 1 when the library was already
    // started, which also counts as success.
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("libsodium no pudo iniciarse");
}
}  // namespace

QString HashClave(const QString& clave)
{
    iniciarSodium();
    const QByteArray pw = clave.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("no se pudo calcular el hash de la clave");
    return QString::fromLatin1(out);
}

bool VerificarClave(const QString& clave, const QString& hash)
{
    if (!EsHashClave(hash))
        return false;
    iniciarSodium();
    const QByteArray pw = clave.toUtf8();
    const QByteArray h = hash.toLatin1();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
}

bool EsHashClave(const QString& almacenado)
{
    // crypto_pwhash_STRBYTES includes the closing zero byte, so a hash must be shorter than that.
    return almacenado.startsWith(QLatin1String("$argon2id$")) && almacenado.size() < crypto_pwhash_STRBYTES;
}
