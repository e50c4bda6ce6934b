// Key filters, as functions of the key's code and attached to a line edit.
#include "core/FiltrosTeclado.h"
#include "support/Printers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Types a text key by key, with the character of each key press (any
// character, not only the ASCII ones that QTest::keyClicks knows).
void teclear(QWidget* w, const QString& texto)
{
    // The loop walks UTF-16 units, which is one per character for the accented letters used here.
    for (const QChar c : texto) {
        // Qt's key codes for ASCII letters and digits equal the uppercase character, so 'a' gives
        // 0x41, which is Qt::Key_A. Other characters, such as ',' or 'ñ', get key 0 and are known
        // by the event's text alone.
        const int key = c.isLetterOrNumber() && c.unicode() < 128 ? c.toUpper().unicode() : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        // sendEvent delivers at once and passes through the widget's event filters, so the event
        // can live on the stack and the text is up to date before the next key.
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// The filters are called directly, with no widget. A filter answers with the same code to let a
// key through, another code to replace it, or 0 to refuse it.
TEST(FiltrosTeclado, TableOfKeys)
{
    struct Case {
        FiltroTecla f;
        // Carried for the failure message, because a function pointer prints no readable name.
        const char* nombre;
        // Codes are single-byte Windows-1252 values and not Unicode: Ÿ is 0x9F here, while its
        // QChar is U+0178. Those above 127 are written in hex as positive ints, since a plain char
        // may be signed.
        int in;
        int out;
    } cases[] = {
        {SoloNumeros, "SoloNumeros", '7', '7'},
        {SoloNumeros, "SoloNumeros", 'a', 0},
        {SoloNumeros, "SoloNumeros", ',', 0},
        {SoloNumeros, "SoloNumeros", 13, 13},
        {SoloNumeros, "SoloNumeros", 8, 8},
        {SoloNumeros, "SoloNumeros", 22, 0},  // Ctrl+V
        {SoloNumerosComa, "SoloNumerosComa", ',', ','},
        {SoloNumerosComa, "SoloNumerosComa", '.', 0},
        {SoloNumerosComaGuion, "SoloNumerosComaGuion", '-', '-'},
        {SoloNumerosComaGuion, "SoloNumerosComaGuion", '.', 0},
        {SoloNumerosPuntoComa, "SoloNumerosPuntoComa", '.', '.'},
        {SoloNumerosPuntoComa, "SoloNumerosPuntoComa", ',', ','},
        {SoloNumerosPuntoComa, "SoloNumerosPuntoComa", '-', 0},
        {Mayusculas, "Mayusculas", 'a', 'A'},
        {Mayusculas, "Mayusculas", 0xF1, 0xD1},  // ñ -> Ñ
        {Mayusculas, "Mayusculas", 0xE1, 0xC1},  // á -> Á
        {Mayusculas, "Mayusculas", 0xFF, 0x9F},  // ÿ -> Ÿ
        {Mayusculas, "Mayusculas", 0x9A, 0x8A},  // š -> Š
        {Mayusculas, "Mayusculas", 0xDF, 0xDF},  // ß keeps its character
        {Mayusculas, "Mayusculas", '5', '5'},
        {Mayusculas, "Mayusculas", 22, 22},
        {SoloLetrasNumerosMayusculas, "SoloLetrasNumerosMayusculas", 'a', 'A'},
        {SoloLetrasNumerosMayusculas, "SoloLetrasNumerosMayusculas", '-', 0},
        {SoloLetrasNumerosMayusculas, "SoloLetrasNumerosMayusculas", 0xF1, 0},  // ñ refused
        {SoloLetrasNumerosMayusculas, "SoloLetrasNumerosMayusculas", 0xD1, 0},  // Ñ refused
        {SoloLetrasNumerosMayusculas, "SoloLetrasNumerosMayusculas", 0xE9, 0},  // é refused
        {SoloLetrasNumerosMayusculas, "SoloLetrasNumerosMayusculas", ' ', ' '},
        {SoloLetrasNumerosMayusculas, "SoloLetrasNumerosMayusculas", '9', '9'},
        {SoloLetrasNumerosMayusculas, "SoloLetrasNumerosMayusculas", '`', '`'},
        {SoloLetrasNumerosMayusculas, "SoloLetrasNumerosMayusculas", 0xA4, 0xA4},
        {SoloLetrasNumerosMayusculas, "SoloLetrasNumerosMayusculas", 0xFF, 0x9F},
        {SoloLetrasNumerosMayusculas, "SoloLetrasNumerosMayusculas", 0x80, 0},  // €
        {SoloLetrasNumerosMayusculas, "SoloLetrasNumerosMayusculas", 8, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.f(c.in), c.out) << c.nombre << "(" << c.in << ")";
}

TEST(FiltrosTeclado, AttachedToALineEdit)
{
    QLineEdit numeros;
    AplicarFiltro(&numeros, SoloNumerosComa);
    // The letter, the point and the hyphen are dropped one by one and the rest stays in order: 1,
    // 2, comma, 5.
    teclear(&numeros, QStringLiteral("1a2.,5-"));
    EXPECT_EQ(numeros.text(), QStringLiteral("12,5"));
    // Backspace has to pass a filter that otherwise takes digits and a comma, or the box could not
    // be corrected.
    QTest::keyClick(&numeros, Qt::Key_Backspace);
    EXPECT_EQ(numeros.text(), QStringLiteral("12,"));

    QLineEdit nombre;
    AplicarFiltro(&nombre, Mayusculas);
    // The replaced code has to come back as a character: ñ goes in as 0xF1, becomes 0xD1 and is
    // shown as Ñ. The space and the digit are unchanged.
    teclear(&nombre, QStringLiteral("peña 1"));
    EXPECT_EQ(nombre.text(), QStringLiteral("PEÑA 1"));

    QLineEdit codigo;
    AplicarFiltro(&codigo, SoloLetrasNumerosMayusculas);
    // The hyphen and the ñ are refused while the letters around them are raised, so seven keys
    // leave five characters.
    teclear(&codigo, QStringLiteral("ab-ñ9 z"));
    EXPECT_EQ(codigo.text(), QStringLiteral("AB9 Z"));
}

}  // namespace

namespace {

// CodigoTecla is the step before a filter: it turns a key event into the code a filter takes, or
// into -1 when the key is not one to filter.
TEST(FiltrosTeclado, CodeOfAKeyPress)
{
    struct Case {
        const char* nombre;
        int key;
        Qt::KeyboardModifiers mods;
        // With Control held, the keyboard gives a control character: Ctrl+V arrives as 0x16, which
        // is 22. SoloNumeros answers 0 to 22, so passing that code on would block the paste.
        QString texto;  // as the keyboard gives it
        // Having a text is not enough to get a code: Tab and Delete carry one and still give -1.
        // Ctrl+B is no editing shortcut, so it keeps its code 2.
        int codigo;
    } cases[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), 13},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), 8},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), 27},
        {"a", Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), 'a'},
        {"ñ", 0, Qt::NoModifier, QStringLiteral("ñ"), 0xF1},
        // The editing shortcuts are no characters: every filter lets them through.
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"), -1},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"), -1},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"), -1},
        {"Ctrl+B", Qt::Key_B, Qt::ControlModifier, QStringLiteral("\x02"), 2},
        {"F1", Qt::Key_F1, Qt::NoModifier, QString(), -1},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), -1},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, QString(), -1},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"), -1},
    };
    for (const auto& c : cases) {
        // The event is only inspected, never sent, so no widget is needed.
        const QKeyEvent ev(QEvent::KeyPress, c.key, c.mods, c.texto);
        EXPECT_EQ(CodigoTecla(&ev), c.codigo) << c.nombre;
    }
}

// Delete and Tab are no key presses: a filter that refuses their control
// codes leaves them to the box (Delete deletes, Tab moves on).
TEST(FiltrosTeclado, DeleteAndTabPassEveryFilter)
{
    for (FiltroTecla f : {SoloNumeros, SoloNumerosComa, SoloNumerosComaGuion, SoloNumerosPuntoComa,
                          SoloLetrasNumerosMayusculas}) {
        QLineEdit campo;
        AplicarFiltro(&campo, f);
        campo.setText(QStringLiteral("123"));
        // setText leaves the cursor at the end, where Delete has nothing to remove. From position
        // 0 it takes the 1 and leaves "23".
        campo.setCursorPosition(0);
        QKeyEvent supr(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
        QApplication::sendEvent(&campo, &supr);
        EXPECT_EQ(campo.text(), QStringLiteral("23")) << "Delete was swallowed";
    }

    // Moving the focus needs a real, shown window with two boxes. It owns both as their parent,
    // and Tab follows the order in which they were created.
    QWidget ventana;
    auto* primero = new QLineEdit(&ventana);
    auto* segundo = new QLineEdit(&ventana);
    AplicarFiltro(primero, SoloNumeros);
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    // hasFocus() is true only inside the active window, so without this wait the focus checks
    // could fail for reasons unrelated to the filter.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    primero->setFocus();
    ASSERT_TRUE(primero->hasFocus());
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(primero, &tab);
    EXPECT_TRUE(segundo->hasFocus()) << "Tab did not move the focus on";
}

}  // namespace
