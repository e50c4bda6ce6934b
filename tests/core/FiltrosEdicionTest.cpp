// The editing shortcuts of a filtered box: select all, copy, cut, undo and
// paste work as in any text box, and a pasted text goes in as it would be
// typed, or not at all.
#include "core/FiltrosTeclado.h"
#include "support/Printers.h"

#include <QApplication>
#include <QClipboard>
#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(FiltrosEdicion, SelectAllThenTypeReplacesTheText)
{
    for (FiltroTecla f : {SoloNumeros, SoloNumerosComa, SoloNumerosPuntoComa, SoloNumerosComaGuion}) {
        QLineEdit campo;
        AplicarFiltro(&campo, f);
        campo.setText(QStringLiteral("8020"));
        campo.setCursorPosition(4);
        QTest::keyClick(&campo, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(campo.selectedText(), QStringLiteral("8020"));
        QTest::keyClicks(&campo, QStringLiteral("3000"));
        EXPECT_EQ(campo.text(), QStringLiteral("3000"));
        QTest::keyClick(&campo, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(campo.text(), QStringLiteral("8020")) << "undo";
    }
}

TEST(FiltrosEdicion, CopyCutAndPaste)
{
    QLineEdit origen;
    AplicarFiltro(&origen, SoloNumerosPuntoComa);
    origen.setText(QStringLiteral("80,20"));
    QTest::keyClick(&origen, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&origen, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("80,20"));
    QTest::keyClick(&origen, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(origen.text(), QString());

    // Pasted over a selection, as typed.
    QLineEdit destino;
    AplicarFiltro(&destino, SoloNumerosPuntoComa);
    destino.setText(QStringLiteral("30,00"));
    QTest::keyClick(&destino, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&destino, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(destino.text(), QStringLiteral("80,20"));
}

TEST(FiltrosEdicion, APastedTextGoesInAsTypedOrNotAtAll)
{
    const struct {
        FiltroTecla f;
        const char* pegado;
        const char* queda;  // the box held "5" with the cursor at its end
    } casos[] = {
        {SoloNumeros, "12", "512"},
        {SoloNumeros, "2,5", "5"},  // the comma cannot be typed: nothing pasted
        {SoloNumerosComa, "2,5", "52,5"},
        {SoloNumerosPuntoComa, "8.4a", "5"},
        {SoloNumerosPuntoComa, "1.235", "51.235"},
        {SoloNumeros, "1\r2", "5"},
        {Mayusculas, "peña", "5PEÑA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pegado);
        QLineEdit campo;
        AplicarFiltro(&campo, c.f);
        campo.setText(QStringLiteral("5"));
        QApplication::clipboard()->setText(QString::fromUtf8(c.pegado));
        QTest::keyClick(&campo, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(campo.text(), QString::fromUtf8(c.queda));
        EXPECT_EQ(TextoFiltrado(QString::fromUtf8(c.pegado), c.f).has_value(),
                  QString::fromUtf8(c.queda) != QStringLiteral("5"));
    }
}

// The paste of the box's context menu goes through the filter too.
TEST(FiltrosEdicion, TheContextMenusPasteIsFilteredToo)
{
    const struct {
        const char* pegado;
        const char* queda;
    } casos[] = {{"2,5", "52,5"}, {"8.4a", "5"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pegado);
        QLineEdit campo;
        AplicarFiltro(&campo, SoloNumerosComa);
        campo.setText(QStringLiteral("5"));
        QApplication::clipboard()->setText(QString::fromLatin1(c.pegado));
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(1, 1), QPoint(1, 1));
        QApplication::sendEvent(&campo, &menu);
        QMenu* abierto = campo.findChild<QMenu*>();
        ASSERT_NE(abierto, nullptr);
        QAction* pegar = AccionPegar(abierto);
        ASSERT_NE(pegar, nullptr);
        pegar->trigger();
        EXPECT_EQ(campo.text(), QString::fromLatin1(c.queda));
        abierto->close();
    }
}

}  // namespace
