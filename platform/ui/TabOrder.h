// The Tab order of a frame as the screen reads it.
//
// A frame whose controls come from several places (the window's own, then
// those a later part adds) gets its Tab order from the order the controls
// were made, which is not the order on screen. orderTabsByScreen() sets it
// from where they lie: the controls are taken in columns (controls whose
// horizontal extents overlap read as one column, a control wider than the
// others joining them), the columns from left to right, and the controls
// of a column from top to bottom, left to right on one line. So a label
// column beside a grid reads down the grid first, and a row of buttons
// under a wide field reads after the field.
#pragma once

#include <vector>

class QWidget;

namespace ui {

// The controls of `container` that take the focus by Tab, in screen order
// (hidden ones included: they keep their place for when they show). A
// control's own parts (a list's text box, a date box's field) are the
// control.
std::vector<QWidget*> tabControlsByScreen(QWidget* container);

// Chains those controls in that order, after the first of them.
void orderTabsByScreen(QWidget* container);

}  // namespace ui
