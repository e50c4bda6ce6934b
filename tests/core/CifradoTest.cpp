// The cipher of passwords and seals.
#include "core/Ajustes.h"
#include "core/Cifrado.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

QByteArray bytes(std::initializer_list<int> v)
{
    QByteArray b;
    for (int x : v)
        b.append(static_cast<char>(x));
    return b;
}

TEST(Cifrado, KnownAnswerWithTheKeyWalk)
{
    // "CABALLO 12Ñ" under "k7m2p9x4q1" with offset 37. The eleventh
    // character pairs with the key's second character ('7'):
    // 209 + 55 + 37 = 301 -> 45.
    const QByteArray texto = ATexto1252(QStringLiteral("CABALLO 12Ñ"));
    const QByteArray esperado = bytes({0xD3, 0x9D, 0xD4, 0x98, 0xE1, 0xAA, 0xEC, 0x79, 0xC7, 0x88, 0x2D});
    EXPECT_EQ(EncriptarBytes(texto, "k7m2p9x4q1", 37), esperado);
    EXPECT_EQ(DesencriptarBytes(esperado, "k7m2p9x4q1", 37), texto);
}

TEST(Cifrado, KeyWalkRunsOnePlaceAheadAfterTheFirstPass)
{
    // With a zero text and no offset the result is the key walk itself:
    // key length 3 gives positions 1 2 3 2 3 1 2 3.
    const QByteArray ceros(8, '\0');
    EXPECT_EQ(EncriptarBytes(ceros, bytes({1, 2, 3}), 0), bytes({1, 2, 3, 2, 3, 1, 2, 3}));
    // A one-character key pairs every character with it; a key longer than
    // the text uses only its first characters.
    EXPECT_EQ(EncriptarBytes(QByteArray(3, '\0'), bytes({5}), 0), bytes({5, 5, 5}));
    EXPECT_EQ(EncriptarBytes(QByteArray(2, '\0'), bytes({4, 6, 9}), 1), bytes({5, 7}));
}

TEST(Cifrado, EmptyKeyOrTextComesBackUnchanged)
{
    EXPECT_EQ(EncriptarBytes("abc", "", 37), QByteArray("abc"));
    EXPECT_EQ(DesencriptarBytes("abc", "", 37), QByteArray("abc"));
    EXPECT_EQ(EncriptarBytes("", "clave", 37), QByteArray());
}

TEST(Cifrado, EveryByteRoundTripsUnderEveryOffsetIncludingHighOnes)
{
    QByteArray todos;
    for (int i = 0; i < 256; ++i)
        todos.append(static_cast<char>(i));
    for (int off : {0, 1, 37, 127, 128, 200, 255}) {
        for (const QByteArray& clave : {QByteArray("k7m2p9x4q1"), QByteArray("zzz"), bytes({0xFF, 0x80})}) {
            const QByteArray c = EncriptarBytes(todos, clave, off);
            ASSERT_EQ(c.size(), 256);
            EXPECT_EQ(DesencriptarBytes(c, clave, off), todos) << "offset " << off;
        }
    }
    // A code past 255 wraps within the byte: 255 + 'z' + 200 = 577 -> 65.
    EXPECT_EQ(EncriptarBytes(bytes({255}), "z", 200), bytes({65}));
}

TEST(Cifrado, TextsGoThroughWindows1252WithTheInstallationOffset)
{
    AjustesInstalacion a = Ajustes();
    a.desplazamiento_cifrado = 37;
    FijarAjustes(a);
    const QString texto = QStringLiteral("Ñandú €5 ¿qué?");
    const QString c = Encriptar(texto, QStringLiteral("k7m2p9x4q1"));
    EXPECT_EQ(c.size(), texto.size());
    EXPECT_NE(c, texto);
    EXPECT_EQ(Desencriptar(c, QStringLiteral("k7m2p9x4q1")), texto);
    EXPECT_EQ(ATexto1252(QStringLiteral("€Ñé")), bytes({0x80, 0xD1, 0xE9}));
    EXPECT_EQ(DeTexto1252(bytes({0x80, 0xD1, 0xE9, 0x8A})), QStringLiteral("€ÑéŠ"));
    EXPECT_EQ(ATexto1252(QStringLiteral("Ω")), QByteArray("?"));
}

}  // namespace
