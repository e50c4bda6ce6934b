// Fixes the cipher's key and offset for a test and restores the run's
// settings afterwards, and the byte strings the cipher tests compare.
#pragma once

#include "core/Ajustes.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>

namespace testing_support {

// The key and offset the fixtures seal with unless a test asks for others.
inline const QString kTestCipherKey = QStringLiteral("k7m2p9x4q1");
constexpr int kTestCipherOffset = 37;

class FixedCipher {
public:
    FixedCipher() : FixedCipher(kTestCipherKey, kTestCipherOffset) {}
    FixedCipher(const QString& key, int offset) : before_(Ajustes())
    {
        AjustesInstalacion a = before_;
        a.clave_cifrado = key;
        a.desplazamiento_cifrado = offset;
        FijarAjustes(a);
    }
    ~FixedCipher() { FijarAjustes(before_); }
    FixedCipher(const FixedCipher&) = delete;
    FixedCipher& operator=(const FixedCipher&) = delete;

private:
    AjustesInstalacion before_;
};

// Bytes from their values (0-255).
inline QByteArray Bytes(std::initializer_list<int> v)
{
    QByteArray b;
    for (int x : v)
        b.append(static_cast<char>(x));
    return b;
}

}  // namespace testing_support
