// A frame shown as a modal box over a board or a panel: a borderless box of
// its own in front of its window, modal to that window. The board behind it
// stays whole and still: nothing of it is hidden, moved or repainted, and
// it takes no click or key while the box is open, as a window under a
// modal dialog. The box keeps the frame's own controls, texts, colours,
// fonts and size.
#pragma once

#include <QPoint>

#include <optional>

class QWidget;

namespace ui {

// Makes `frame` (a frame built hidden inside the window it belongs to) a
// modal box of that window. Showing it blocks the window; hiding it, by
// any road (its close picture, Escape, the code), gives the window back
// with the focus where it was. Making a frame a box twice is once.
void makeModalBox(QWidget* frame);

// Shows a modal box in front, at its size, over `over` (a control of the
// box's window): at `at` in `over`'s coordinates, or centred on `over`
// without one. The box follows `over` when its window moves or changes
// size while it is open. The box takes the focus.
void showModalBox(QWidget* frame, QWidget* over, std::optional<QPoint> at = std::nullopt);

}  // namespace ui
