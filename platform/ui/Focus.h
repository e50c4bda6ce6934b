// Focus behaviour shared by the windows: the colour a field, list or grid
// wears while it has the focus, handlers run when a control gains or loses
// the focus, and the selection of a field's whole text after a validation
// message.
#pragma once

#include <QtGlobal>

#include <functional>

class QWidget;

namespace ui {

// The usual colours: light yellow while focused, white otherwise (&H00BBGGRR).
constexpr quint32 FocusYellow = 0x0080FFFF;
constexpr quint32 LostWhite = 0x00FFFFFF;

// Runs `gained` when the focus moves into the control (or into one of its
// children, such as an editable list's text part or a grid's cells) and
// `lost` when it moves from there to another control of the same window.
// Focus passing to another window (a message box, a list's drop-down) is no
// change: the control keeps its state until the focus lands elsewhere in its
// own window, so a message box that a handler shows does not run the
// handlers again when it closes. Either handler may be empty.
// Several handlers may be attached to one control; they live as long as it.
void onFocusChange(QWidget* control, std::function<void()> gained, std::function<void()> lost);

// Paints the control's background `focusColor` when it gains the focus and
// `lostColor` when it loses it. Attaching again replaces the colours. A
// control that already has the focus is painted at once.
void attachFocusColors(QWidget* control, quint32 focusColor = FocusYellow, quint32 lostColor = LostWhite);

// Selects the whole text of a text box, an editable list or a number box,
// with the cursor at its end (what Home then Shift+End did). Other controls
// are left alone.
void selectAllText(QWidget* control);
// The same for the control that has the focus (nothing when none has).
void selectFocusedText();
// Gives the control the focus and selects its whole text; the focus
// handlers and colours of its window follow at once, also when the window
// is not the active one (a message box has just been answered).
void focusAndSelect(QWidget* control);
// Runs the focus handlers of a window's controls for the control that holds
// the window's focus now (after a focus change made by code).
void followFocusOf(QWidget* window);

}  // namespace ui
