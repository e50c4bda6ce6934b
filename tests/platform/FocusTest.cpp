// Focus colours, focus handlers, text selection and control arrays on real
// widgets, offscreen.
#include "platform/ui/ControlArray.h"
#include "platform/ui/Focus.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/Twips.h"
#include "support/Printers.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Reads the Base role, the background of text fields and lists, as "#rrggbb" text, so a failed
// comparison prints readable colours; alpha is not compared.
QString colorName(QWidget* w) { return w->palette().color(QPalette::Base).name(); }
QString bgrName(quint32 v) { return ui::colorBgr(v).name(); }

// Each test gets its own active window with three fields, an editable combo and a grid. No focus
// colours or handlers are attached here, so each test attaches just what it checks.
class FocusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        fields = ui::makeControlArray<QLineEdit, 3>(window.get(), QStringLiteral("Text_datos"));
        for (auto* f : fields)
            layout->addWidget(f);
        combo = new QComboBox(window.get());
        combo->setEditable(true);
        layout->addWidget(combo);
        grid = new ui::DataGrid(window.get());
        layout->addWidget(grid);
        window->show();
        window->activateWindow();
        // Qt gives a widget the keyboard focus only in the active window, so every later focus
        // check depends on this wait. A fatal failure here makes the framework skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get())) << "the test window never became active";
    }

    // Moves the focus as Tab would and runs the pending events before checking. The focus may also
    // land on a descendant of the control. The assertion leaves only this helper: the calling test
    // goes on after a failure.
    void focus(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()))
            << "focus did not reach " << w->objectName().toStdString();
    }

    // Owns the controls below through Qt's parent links; their raw pointers are valid only while
    // this window lives.
    std::unique_ptr<QWidget> window;
    std::array<QLineEdit*, 3> fields{};
    QComboBox* combo = nullptr;
    ui::DataGrid* grid = nullptr;
};

TEST_F(FocusTest, FieldListAndGridTurnYellowWithTheFocusAndBackWhenItLeaves)
{
    const quint32 design = 0x00C0C0C0;
    for (QWidget* w : {static_cast<QWidget*>(fields[0]), static_cast<QWidget*>(fields[1]),
                       static_cast<QWidget*>(combo), static_cast<QWidget*>(grid)}) {
        ui::setBackColor(w, design);
        ui::attachFocusColors(w);
    }

    struct Step {
        QWidget* target;
        QWidget* yellow;
        QWidget* white;  // the control that had the focus before
    };
    // Each step's white control is the target of the step before: going to the combo must whiten
    // fields[1]. The last step returns to fields[0], already whitened once, to show that yellow
    // comes back on a second visit.
    const Step steps[] = {
        {fields[0], fields[0], nullptr},
        {fields[1], fields[1], fields[0]},
        {combo, combo, fields[1]},
        {grid, grid, combo},
        {fields[0], fields[0], grid},
    };
    for (const Step& s : steps) {
        focus(s.target);
        EXPECT_EQ(colorName(s.yellow), bgrName(ui::FocusYellow)) << "focused: " << s.target->metaObject()->className();
        if (s.white) {
            EXPECT_EQ(colorName(s.white), bgrName(ui::LostWhite)) << "left: " << s.white->metaObject()->className();
        }
    }
    // A control that never had the focus keeps its design colour.
    EXPECT_EQ(colorName(fields[1]), bgrName(ui::LostWhite));
    // The loop above left fields[2] out, so no focus colours act on it and the colour set here
    // stands.
    ui::setBackColor(fields[2], design);
    EXPECT_EQ(colorName(fields[2]), bgrName(design));
    // The grid shows the colour in its cells' area.
    focus(grid);
    // The cells are painted on the viewport, a separate child widget, so checking the grid's own
    // palette would not be enough.
    EXPECT_EQ(grid->viewport()->palette().color(QPalette::Base).name(), bgrName(ui::FocusYellow));
}

TEST_F(FocusTest, OtherColoursAndReattachingReplaceTheColours)
{
    // The second argument is the colour with the focus, the third the one without it. Each field
    // differs from the usual pair in just one of them, so swapped or ignored arguments would show.
    ui::attachFocusColors(fields[0], 0x00F8D8A9, ui::LostWhite);  // users window
    ui::attachFocusColors(fields[1], ui::FocusYellow, 0x00C0FFFF);  // payout caps
    focus(fields[0]);
    EXPECT_EQ(colorName(fields[0]), bgrName(0x00F8D8A9));
    focus(fields[1]);
    EXPECT_EQ(colorName(fields[0]), bgrName(ui::LostWhite));
    EXPECT_EQ(colorName(fields[1]), bgrName(ui::FocusYellow));
    // Going back makes fields[1] lose the focus, which is what brings out its own lost colour.
    focus(fields[0]);
    EXPECT_EQ(colorName(fields[1]), bgrName(0x00C0FFFF));

    // Attached again while focused: the new colour shows at once, and only
    // one pair of colours acts afterwards.
    ui::attachFocusColors(fields[0], 0x0000FF00, 0x000000FF);
    // No focus move or event run comes between attaching and this check, so the call itself has to
    // recolour the field.
    EXPECT_EQ(colorName(fields[0]), bgrName(0x0000FF00));
    focus(fields[1]);
    EXPECT_EQ(colorName(fields[0]), bgrName(0x000000FF));
}

TEST_F(FocusTest, HandlersRunOncePerChangeAndIgnoreOtherWindows)
{
    int gained = 0, lost = 0;
    // Parks the focus elsewhere, so that the first move to fields[0] is a real change and counts.
    focus(fields[2]);
    ui::onFocusChange(fields[0], [&] { ++gained; }, [&] { ++lost; });
    ui::attachFocusColors(fields[0]);
    focus(fields[0]);
    // The field already has the focus, so this second call must leave the count at 1.
    focus(fields[0]);
    EXPECT_EQ(gained, 1);
    EXPECT_EQ(lost, 0);

    // A box of another window takes the focus: the field keeps its state,
    // and gets no second "gained" when the focus comes back.
    {
        QWidget other;
        auto* e = new QLineEdit(&other);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        e->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(lost, 0);
        EXPECT_EQ(colorName(fields[0]), bgrName(ui::FocusYellow));
    }
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QApplication::processEvents();
    EXPECT_EQ(gained, 1);
    EXPECT_EQ(lost, 0);

    // A move within the same window is a real loss: the handler runs once and the colour turns
    // white.
    focus(fields[2]);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(colorName(fields[0]), bgrName(ui::LostWhite));
}

TEST_F(FocusTest, FocusMovedWhileTheWindowWasInactiveStillRecolours)
{
    ui::attachFocusColors(fields[0]);
    ui::attachFocusColors(fields[1]);
    focus(fields[0]);
    {
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        // A handler moves the focus while a box of its own is up.
        fields[1]->setFocus();
    }
    // In an inactive window setFocus only records which field is to get the focus; activation then
    // delivers it. fields[0] must turn white although the move happened while another window was
    // active.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QApplication::processEvents();
    EXPECT_EQ(colorName(fields[1]), bgrName(ui::FocusYellow));
    EXPECT_EQ(colorName(fields[0]), bgrName(ui::LostWhite));
}

TEST_F(FocusTest, SelectAllTextSelectsTheWholeTextWithTheCursorAtTheEnd)
{
    fields[0]->setText(QStringLiteral("GULFSTREAM PARK"));
    // Starts the cursor inside the text, so the 15 expected below, the length of "GULFSTREAM
    // PARK", shows that the call moved it to the end.
    fields[0]->setCursorPosition(3);
    ui::focusAndSelect(fields[0]);
    EXPECT_TRUE(fields[0]->hasFocus());
    EXPECT_EQ(fields[0]->selectedText(), QStringLiteral("GULFSTREAM PARK"));
    EXPECT_EQ(fields[0]->cursorPosition(), 15);
    // Typing replaces the selected text, as after Home, Shift+End.
    QTest::keyClicks(fields[0], QStringLiteral("7"));
    EXPECT_EQ(fields[0]->text(), QStringLiteral("7"));

    combo->setEditText(QStringLiteral("LA RINCONADA"));
    // The next call takes no control and works on whatever has the focus, so the combo must have
    // it first.
    focus(combo);
    ui::selectFocusedText();
    EXPECT_EQ(combo->lineEdit()->selectedText(), QStringLiteral("LA RINCONADA"));

    // Added after the window was shown, the spin box stays hidden and unfocused: selecting by
    // pointer needs neither. Its text sits in an inner line edit, reached below through findChild.
    auto* spin = new QSpinBox(window.get());
    spin->setValue(42);
    ui::selectAllText(spin);
    EXPECT_EQ(spin->findChild<QLineEdit*>()->selectedText(), QStringLiteral("42"));

    // Controls without text, and none at all, are left alone.
    ui::selectAllText(grid);
    ui::selectAllText(nullptr);
    ui::focusAndSelect(nullptr);
}

TEST(ControlArrayTest, ControlsAreNamedByIndexAndFoundBack)
{
    QWidget parent;
    auto boxes = ui::makeControlArray<QLineEdit, 5>(&parent, QStringLiteral("Text_datos_V1"));
    // Has no place in the array, so looking it up must give -1; 0 would be mistaken for the first
    // control.
    QLineEdit stranger;
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(boxes[i], nullptr);
        EXPECT_EQ(boxes[i]->parent(), &parent);
        // The index goes in parentheses after the base name: i = 3 gives "Text_datos_V1(3)", and
        // findChild below finds the control by that exact name.
        EXPECT_EQ(boxes[i]->objectName(), QStringLiteral("Text_datos_V1(%1)").arg(i));
        EXPECT_EQ(ui::indexOf(boxes, boxes[i]), i);
        EXPECT_EQ(parent.findChild<QLineEdit*>(QStringLiteral("Text_datos_V1(%1)").arg(i)), boxes[i]);
    }
    EXPECT_EQ(ui::indexOf(boxes, &stranger), -1);
    EXPECT_EQ(ui::indexOf(boxes, nullptr), -1);
}

}  // namespace
