// Stored passwords: an Argon2id hash (libsodium's crypto_pwhash_str), never
// a reversible text.
#pragma once

#include <QString>

// The hash to store for a typed password. Throws std::runtime_error when
// the hashing cannot run (out of memory).
QString HashClave(const QString& clave);
// True when the typed password matches a stored hash.
bool VerificarClave(const QString& clave, const QString& hash);
// True when a stored value is one of our hashes (older rows hold an
// enciphered password instead).
bool EsHashClave(const QString& almacenado);
