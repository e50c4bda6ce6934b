// A frame shown as a modal box over the board or panel it lies on: the one
// form of a box over a window's work. The box is a frame of the window,
// painted in front of what it covers at its own size, with its own
// controls, texts, colours and fonts. While it shows, the board behind it
// stays whole and as it was (nothing is hidden, moved or repainted for the
// box) and takes no click, key, wheel or focus: only the box is used until
// it hides. The window's timers go on.
//
// What counts as the board is the box's scope: its container (the
// administration's boxes: what lies off the container, such as the tabs,
// stays in use, and so do the window's shortcuts) or its whole window (the
// auction board's boxes and the auction monitor: the menus, the tabs and
// the window's shortcuts wait too, as under a dialog). A box may close with
// Escape; its close picture, or the code, hides it in any case.
#pragma once

#include <QPoint>

#include <optional>

class QWidget;

namespace ui {

enum class ModalScope {
    Container,  // the box's container takes nothing while it shows
    Window,     // the box's whole window takes nothing while it shows
};

struct ModalBoxOptions {
    ModalScope scope = ModalScope::Container;
    bool escapeCloses = false;  // Escape within the box hides it
    // On opening, the focus goes to the box's first control (Tab order), as
    // in a dialog, instead of to the box itself.
    bool focusFirst = false;
};

// Makes `box` (a frame built inside the window it belongs to) a modal box.
// While it shows: a click or a turn of the wheel on the board does nothing;
// the focus stays in the box (Tab and Shift+Tab go round the box's
// controls; the focus that lay on the board when it opened moves to the
// box itself, so that no control of the box runs its focus handlers for
// it, and comes back when the box hides, unless the focus has left the box
// meanwhile). A box hidden with its container (another tab) and shown again
// with it acts again. Making a box twice is once (the first options hold).
void makeModalBox(QWidget* box, ModalBoxOptions options = {});

// Shows a box (made a modal box first, with the default options, when it
// is none yet) in front at its size, over `over` (a control of the box's
// window): at `at` in `over`'s coordinates, or centred on `over` without
// one.
void showModalBox(QWidget* box, QWidget* over, std::optional<QPoint> at = std::nullopt);

// Whether `box` was made a modal box.
bool isModalBox(const QWidget* box);

// Whether `w` lies on a board under a modal box that shows now, so takes
// no input (the box itself and its controls never do).
bool blockedByModalBox(const QWidget* w);

}  // namespace ui
