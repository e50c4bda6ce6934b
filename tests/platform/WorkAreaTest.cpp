// The frames of a work area show one at a time, as a stack, and the groups
// outside it show or hide whole, on real widgets, offscreen.
#include "platform/ui/WorkArea.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A window 500x300: the base frame `base` (100,50 200x150) with a field, and
// three frames of the area, each with a field and an exit: `cobro` in the
// place of the base, `resumen` larger (80,20 300x260), `lista` small
// (150,100 100x50). Outside the area: a row of two buttons at y 10
// (`filaA` at x 90, met only by `resumen`; `filaB` at x 400, met by none),
// a keypad `teclado` right of the base (310,50 80x150, met only by
// `resumen`) and a button `lejos` far right that no frame meets.
class WorkAreaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(500, 300);
        filaA = boton(window.get(), QStringLiteral("filaA"), 90, 10, 40, 20);
        filaB = boton(window.get(), QStringLiteral("filaB"), 400, 10, 40, 20);
        teclado = new QWidget(window.get());
        teclado->setObjectName(QStringLiteral("teclado"));
        teclado->setGeometry(310, 50, 80, 150);
        tecla = boton(teclado, QStringLiteral("tecla"), 5, 5, 40, 20);
        lejos = boton(window.get(), QStringLiteral("lejos"), 420, 50, 60, 20);
        base = marco(QStringLiteral("base"), 100, 50, 200, 150, campoBase, nullptr);
        cobro = marco(QStringLiteral("cobro"), 100, 50, 200, 150, campoCobro, &salirCobro);
        resumen = marco(QStringLiteral("resumen"), 80, 20, 300, 260, campoResumen, &salirResumen);
        lista = marco(QStringLiteral("lista"), 150, 100, 100, 50, campoLista, &salirLista);
        area = new ui::WorkArea(window.get());
        area->setBase(base);
        area->addFrame(cobro, salirCobro);
        area->addFrame(resumen, salirResumen);
        area->addFrame(lista, salirLista);
        area->addGroup({filaA, filaB});
        area->addGroup({teclado});
        area->addGroup({lejos});
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    static QPushButton* boton(QWidget* padre, const QString& nombre, int x, int y, int w, int h)
    {
        auto* b = new QPushButton(nombre, padre);
        b->setObjectName(nombre);
        b->setGeometry(x, y, w, h);
        return b;
    }

    QFrame* marco(const QString& nombre, int x, int y, int w, int h, QLineEdit*& campo, QPushButton** salir)
    {
        auto* f = new QFrame(window.get());
        f->setObjectName(nombre);
        f->setAutoFillBackground(true);
        f->setGeometry(x, y, w, h);
        campo = new QLineEdit(f);
        campo->setObjectName(nombre + QStringLiteral("_campo"));
        campo->setGeometry(5, 5, 60, 20);
        if (salir) {
            *salir = boton(f, nombre + QStringLiteral("_salir"), 5, 30, 60, 20);
            QObject::connect(*salir, &QPushButton::clicked, f, &QWidget::hide);
        }
        if (nombre != QStringLiteral("base"))
            f->hide();
        return f;
    }

    // The frames and outside controls in sight, by name.
    QStringList enVista() const
    {
        QStringList r;
        for (QWidget* w : {static_cast<QWidget*>(base), static_cast<QWidget*>(cobro), static_cast<QWidget*>(resumen),
                           static_cast<QWidget*>(lista), static_cast<QWidget*>(filaA), static_cast<QWidget*>(filaB),
                           teclado, static_cast<QWidget*>(lejos)})
            if (w->isVisible())
                r << w->objectName();
        return r;
    }
    static QString foco()
    {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }

    std::unique_ptr<QWidget> window;
    QPushButton *filaA = nullptr, *filaB = nullptr, *tecla = nullptr, *lejos = nullptr;
    QWidget* teclado = nullptr;
    QFrame *base = nullptr, *cobro = nullptr, *resumen = nullptr, *lista = nullptr;
    QLineEdit *campoBase = nullptr, *campoCobro = nullptr, *campoResumen = nullptr, *campoLista = nullptr;
    QPushButton *salirCobro = nullptr, *salirResumen = nullptr, *salirLista = nullptr;
    ui::WorkArea* area = nullptr;
};

const QStringList ConBase{QStringLiteral("base"), QStringLiteral("filaA"), QStringLiteral("filaB"), QStringLiteral("teclado"),
                          QStringLiteral("lejos")};

// Three frames opened over the base, each by its own show() or by open(),
// and left by its exit, Escape and close(): each step shows one frame, the
// groups its frame meets hidden whole, and each frame comes back with what
// was typed in it and the focus where it was.
TEST_F(WorkAreaTest, FramesOpenedOneOverAnotherComeBackOneByOneAsTheyWere)
{
    ASSERT_EQ(enVista(), ConBase);
    campoBase->setFocus();
    QTest::keyClicks(campoBase, QStringLiteral("12"));

    resumen->show();
    EXPECT_EQ(enVista(), (QStringList{QStringLiteral("resumen"), QStringLiteral("lejos")}))
        << "the row and the keypad meet the summary: hidden whole";
    EXPECT_EQ(foco(), QStringLiteral("resumen_campo")) << "the frame opened takes the keys on its first field";
    campoResumen->setFocus();
    area->open(cobro);
    EXPECT_EQ(enVista(), (QStringList{QStringLiteral("cobro"), QStringLiteral("filaA"), QStringLiteral("filaB"),
                                      QStringLiteral("teclado"), QStringLiteral("lejos")}));
    campoCobro->setFocus();
    QTest::keyClicks(campoCobro, QStringLiteral("99"));
    lista->show();
    EXPECT_EQ(area->front(), lista);
    EXPECT_EQ(enVista(), (QStringList{QStringLiteral("lista"), QStringLiteral("filaA"), QStringLiteral("filaB"),
                                      QStringLiteral("teclado"), QStringLiteral("lejos")}));

    QTest::mouseClick(salirLista, Qt::LeftButton);
    EXPECT_EQ(area->front(), cobro);
    EXPECT_TRUE(cobro->isVisible() && !lista->isVisible());
    EXPECT_EQ(campoCobro->text(), QStringLiteral("99"));
    EXPECT_EQ(foco(), QStringLiteral("cobro_campo"));

    EXPECT_TRUE(area->escape());
    EXPECT_EQ(enVista(), (QStringList{QStringLiteral("resumen"), QStringLiteral("lejos")}));
    EXPECT_EQ(foco(), QStringLiteral("resumen_campo"));

    area->close(resumen);
    EXPECT_EQ(enVista(), ConBase);
    EXPECT_EQ(campoBase->text(), QStringLiteral("12"));
    EXPECT_EQ(foco(), QStringLiteral("base_campo"));
    EXPECT_FALSE(area->escape()) << "the base is never closed";
    EXPECT_EQ(enVista(), ConBase);
}

// A frame open below the front one: shown again, it comes to the front as
// closing the ones above it would bring it; hidden by the code while aside,
// it leaves the stack and the front one closes onto the one below it.
TEST_F(WorkAreaTest, AFrameAsideShownAgainComesBackAndHiddenLeavesTheStack)
{
    cobro->show();
    resumen->show();
    lista->show();
    cobro->show();
    EXPECT_EQ(area->front(), cobro);
    EXPECT_FALSE(area->isOpen(resumen));
    EXPECT_FALSE(area->isOpen(lista));
    EXPECT_EQ(enVista(), (QStringList{QStringLiteral("cobro"), QStringLiteral("filaA"), QStringLiteral("filaB"),
                                      QStringLiteral("teclado"), QStringLiteral("lejos")}));

    resumen->show();
    lista->show();
    resumen->hide();  // aside: it goes, the list stays in front
    EXPECT_EQ(area->front(), lista);
    EXPECT_FALSE(area->isOpen(resumen));
    EXPECT_FALSE(resumen->isVisible());
    salirLista->click();
    EXPECT_EQ(area->front(), cobro);
    EXPECT_EQ(enVista(), (QStringList{QStringLiteral("cobro"), QStringLiteral("filaA"), QStringLiteral("filaB"),
                                      QStringLiteral("teclado"), QStringLiteral("lejos")}));
    salirCobro->click();
    EXPECT_EQ(enVista(), ConBase);
}

// What the code does with a control of a hidden group meanwhile holds: one
// it hides stays hidden, one it shows waits for its group; a control the
// code kept hidden stays hidden when its group comes back.
// After every change of frame a control of the frame in front has the
// focus: the first field of a frame opened (the one it was added with, else
// the first on screen), the control the user left in a frame that comes
// back, or that frame's first field when the control can no longer take
// keys; and focusFront() puts back a focus that went nowhere.
TEST_F(WorkAreaTest, AfterEveryChangeOfFrameAFieldOfTheFrameInFrontHasTheFocus)
{
    // A frame with two fields, the second given as its first field, and a
    // button above them.
    auto* doble = new QFrame(window.get());
    doble->setObjectName(QStringLiteral("doble"));
    doble->setGeometry(100, 50, 200, 150);
    auto* arriba = boton(doble, QStringLiteral("doble_arriba"), 5, 5, 60, 20);
    auto* uno = new QLineEdit(doble);
    uno->setObjectName(QStringLiteral("doble_uno"));
    uno->setGeometry(5, 40, 60, 20);
    auto* dos = new QLineEdit(doble);
    dos->setObjectName(QStringLiteral("doble_dos"));
    dos->setGeometry(5, 70, 60, 20);
    doble->hide();
    area->addFrame(doble, nullptr, dos);
    ASSERT_EQ(area->firstField(doble), dos);
    ASSERT_EQ(area->firstField(cobro), campoCobro) << "the first control on screen that takes keys";

    campoBase->setFocus();
    struct Paso {
        const char* nombre;
        std::function<void()> accion;
        const char* foco;
    } pasos[] = {
        {"a frame opened takes its given first field", [&] { doble->show(); }, "doble_dos"},
        {"the user moves on in it", [&] { uno->setFocus(); }, "doble_uno"},
        {"another frame over it: its first field", [&] { area->open(lista); }, "lista_campo"},
        {"closed: the field left comes back", [&] { salirLista->click(); }, "doble_uno"},
        {"the field left disabled meanwhile: the first field",
         [&] {
             area->open(cobro);
             uno->setEnabled(false);
             salirCobro->click();
         },
         "doble_dos"},
        {"the focus on nothing: put back on the frame in front",
         [&] {
             QWidget* f = QApplication::focusWidget();
             ASSERT_NE(f, nullptr);
             f->clearFocus();
             ASSERT_EQ(QApplication::focusWidget(), nullptr);
             EXPECT_TRUE(area->focusFront());
         },
         "doble_dos"},
        {"a button of the frame in front keeps it", [&] {
             arriba->setFocus();
             EXPECT_FALSE(area->focusFront());
         },
         "doble_arriba"},
        {"back to the base: the field left there", [&] { area->close(doble); }, "base_campo"},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.nombre);
        p.accion();
        EXPECT_EQ(foco(), QString::fromLatin1(p.foco));
    }
    uno->setEnabled(true);
}

TEST_F(WorkAreaTest, WhatTheCodeDoesWithAHiddenGroupMeanwhileHolds)
{
    filaB->hide();
    resumen->show();
    EXPECT_FALSE(filaA->isVisible());
    filaA->hide();  // by the code
    filaB->show();  // by the code: not while the summary shows
    EXPECT_FALSE(filaB->isVisible());
    tecla->hide();  // a child of a group: the code's own
    salirResumen->click();
    EXPECT_FALSE(filaA->isVisible());
    EXPECT_TRUE(filaB->isVisible());
    EXPECT_TRUE(teclado->isVisible());
    EXPECT_FALSE(tecla->isVisible());
}

}  // namespace
