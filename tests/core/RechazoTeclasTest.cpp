// A key or a paste that a filtered field does not take is refused where the
// user sees it: the field keeps what it had, the beep sounds and the
// field's own text (or its filter's) shows under it at once; Ctrl+V, the
// context menu's paste and a drop are refused alike. The next key taken
// hides the notice. Control keys the filter refuses stay silent.
#include "core/FiltrosTeclado.h"
#include "platform/ui/FieldNotice.h"
#include "support/PegarConMenu.h"
#include "support/Pitidos.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testing_support::Pitidos;

void tecla(QWidget* w, const QString& c, Qt::KeyboardModifiers mods = Qt::NoModifier, int key = 0)
{
    QKeyEvent press(QEvent::KeyPress, key, mods, c);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, c);
    QApplication::sendEvent(w, &release);
}

// A field in a window shown, holding "5" with the cursor at its end.
struct Campo {
    QWidget ventana;
    QLineEdit* campo = new QLineEdit(&ventana);
    Campo(FiltroTecla f, const QString& aviso)
    {
        AplicarFiltro(campo, f, aviso);
        ventana.show();
        campo->setText(QStringLiteral("5"));
        campo->setFocus();
    }
};

enum class Via { CtrlV, Menu, Soltar };

void pegar(QLineEdit* campo, const QString& texto, Via via)
{
    switch (via) {
    case Via::CtrlV:
        QApplication::clipboard()->setText(texto);
        QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
        break;
    case Via::Menu: {
        QApplication::clipboard()->setText(texto);
        testing_support::PegarConElMenu(campo);
        break;
    }
    case Via::Soltar: {
        QMimeData datos;
        datos.setText(texto);
        QDragEnterEvent entra(QPoint(2, 2), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(campo, &entra);
        QDropEvent ev(QPointF(2, 2), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(campo, &ev);
        break;
    }
    }
}

TEST(RechazoTeclas, ARefusedKeyLeavesTheFieldAsItWasAndSaysSoUnderIt)
{
    const struct {
        FiltroTecla f;
        QString aviso;  // the field's own; empty: the filter's
        const char* tecla;
        QString visto;
    } casos[] = {
        {SoloNumeros, AvisosTeclado::MontoEntero, ",", AvisosTeclado::MontoEntero},
        {SoloNumeros, AvisosTeclado::MontoEntero, ".", AvisosTeclado::MontoEntero},
        {SoloNumeros, AvisosTeclado::MontoEntero, "-", AvisosTeclado::MontoEntero},
        {SoloNumeros, AvisosTeclado::Carrera, "a", AvisosTeclado::Carrera},
        {SoloNumeros, QString(), " ", AvisosTeclado::SoloCifras},
        {SoloNumerosComa, QString(), ".", AvisosTeclado::CifrasComa},
        {SoloNumerosPuntoComa, AvisosTeclado::Dividendo, "x", AvisosTeclado::Dividendo},
        {SoloNumerosComaGuion, AvisosTeclado::Pote, "+", AvisosTeclado::Pote},
        {SoloLetrasNumerosMayusculas, AvisosTeclado::CodigoBoleto, "-", AvisosTeclado::CodigoBoleto},
        {SoloLetrasNumerosMayusculas, QString(), "ñ", AvisosTeclado::LetrasCifras},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecla);
        Pitidos pitidos;
        Campo k(c.f, c.aviso);
        tecla(k.campo, QString::fromUtf8(c.tecla));
        EXPECT_EQ(k.campo->text(), QStringLiteral("5")) << "the refused key changed the field";
        EXPECT_EQ(ui::fieldNotice(k.campo), c.visto);
        EXPECT_EQ(pitidos.n, 1) << "the beep";
        // The next key the field takes goes in and hides the notice.
        tecla(k.campo, QStringLiteral("7"));
        EXPECT_EQ(k.campo->text(), QStringLiteral("57"));
        EXPECT_EQ(ui::fieldNotice(k.campo), QString());
        EXPECT_EQ(pitidos.n, 1);
    }
}

TEST(RechazoTeclas, APasteIsRefusedAlikeByCtrlVTheMenuAndADrop)
{
    const struct {
        FiltroTecla f;
        QString aviso;
        const char* pegado;
        QString visto;
    } casos[] = {
        {SoloNumeros, AvisosTeclado::MontoEntero, "2,5", AvisosTeclado::MontoEntero},
        {SoloNumeros, AvisosTeclado::MontoEntero, "1.9", AvisosTeclado::MontoEntero},
        {SoloNumeros, AvisosTeclado::MontoEntero, "12\n", AvisosTeclado::UnaLinea},
        {SoloNumerosPuntoComa, AvisosTeclado::Dividendo, "8.4a", AvisosTeclado::Dividendo},
        {SoloLetrasNumerosMayusculas, AvisosTeclado::CodigoBoleto, "AB-12", AvisosTeclado::CodigoBoleto},
        {Mayusculas, QString(), "PEÑA\r\nSUR", AvisosTeclado::UnaLinea},
    };
    for (const Via via : {Via::CtrlV, Via::Menu, Via::Soltar}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.pegado) + " way " + std::to_string(int(via)));
            Pitidos pitidos;
            Campo k(c.f, c.aviso);
            pegar(k.campo, QString::fromUtf8(c.pegado), via);
            EXPECT_EQ(k.campo->text(), QStringLiteral("5")) << "the refused paste changed the field";
            EXPECT_EQ(ui::fieldNotice(k.campo), c.visto);
            EXPECT_EQ(pitidos.n, 1) << "the beep";
        }
    }
    // A text the field takes goes in, as typed, and hides a notice.
    for (const Via via : {Via::CtrlV, Via::Menu}) {
        Pitidos pitidos;
        Campo k(SoloNumeros, AvisosTeclado::MontoEntero);
        tecla(k.campo, QStringLiteral(","));
        pegar(k.campo, QStringLiteral("12"), via);
        EXPECT_EQ(k.campo->text(), QStringLiteral("512"));
        EXPECT_EQ(ui::fieldNotice(k.campo), QString());
        EXPECT_EQ(pitidos.n, 1);
    }
}

// A window that handles the field's keys itself (Enter, Backspace) installs
// its own filter first; the field's filter still sees each key and paste,
// and the context menu's paste is refused as Ctrl+V is.
TEST(RechazoTeclas, AFieldWithItsOwnKeyHandlerRefusesTheSame)
{
    struct Propio : QObject {
        int enter = 0;
        bool eventFilter(QObject*, QEvent* ev) override
        {
            if (ev->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(ev)->key() == Qt::Key_Return) {
                ++enter;
                return true;
            }
            return false;
        }
    };
    Pitidos pitidos;
    QWidget ventana;
    auto* campo = new QLineEdit(&ventana);
    Propio propio;
    campo->installEventFilter(&propio);
    AplicarFiltro(campo, SoloNumeros, AvisosTeclado::MontoEntero);
    ventana.show();
    campo->setText(QStringLiteral("5"));
    pegar(campo, QStringLiteral("2,5"), Via::Menu);
    EXPECT_EQ(campo->text(), QStringLiteral("5"));
    EXPECT_EQ(ui::fieldNotice(campo), AvisosTeclado::MontoEntero);
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_EQ(propio.enter, 1) << "Enter reaches the window's handler";
    EXPECT_EQ(pitidos.n, 1);
}

TEST(RechazoTeclas, ControlKeysAndReadOnlyFieldsStaySilent)
{
    Pitidos pitidos;
    Campo k(SoloNumeros, AvisosTeclado::MontoEntero);
    tecla(k.campo, QStringLiteral("\x02"), Qt::ControlModifier, Qt::Key_B);
    tecla(k.campo, QStringLiteral("\x1b"), Qt::NoModifier, Qt::Key_Escape);
    EXPECT_EQ(k.campo->text(), QStringLiteral("5"));
    EXPECT_EQ(pitidos.n, 0);
    EXPECT_EQ(ui::fieldNotice(k.campo), QString());

    k.campo->setReadOnly(true);
    tecla(k.campo, QStringLiteral(","));
    pegar(k.campo, QStringLiteral("2,5"), Via::CtrlV);
    EXPECT_EQ(k.campo->text(), QStringLiteral("5"));
    EXPECT_EQ(pitidos.n, 0) << "a field that takes nothing refuses nothing";
}

// The notice goes when the focus leaves the field, and after a while.
TEST(RechazoTeclas, TheNoticeGoesWithTheFocus)
{
    Pitidos pitidos;
    Campo k(SoloNumeros, AvisosTeclado::Caballo);
    auto* otro = new QLineEdit(&k.ventana);
    otro->show();
    QApplication::setActiveWindow(&k.ventana);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&k.ventana));
    k.campo->setFocus();
    tecla(k.campo, QStringLiteral("a"));
    EXPECT_EQ(ui::fieldNotice(k.campo), AvisosTeclado::Caballo);
    otro->setFocus();
    ASSERT_TRUE(otro->hasFocus());
    EXPECT_EQ(ui::fieldNotice(k.campo), QString());
}

}  // namespace
