// A frame shown as a box over the board or panel it lies on: while it
// shows, the board (the frame's container, with every control on it) stays
// whole and as it was beneath it (nothing is hidden, moved or repainted
// for the box) and takes no click, key, wheel or focus: only the box is
// used until it hides. The window's own shortcuts and timers go on.
#pragma once

class QWidget;

namespace ui {

// Makes `box` a modal box over its container. While it shows: a click or
// a turn of the wheel on the board does nothing; the focus stays in the
// box (Tab and Shift+Tab go round the box's controls; the focus that lay
// on the board when it opened moves to the box itself, so that no control
// of the box runs its focus handlers for it, and comes back when the box
// hides, unless the focus has left the box meanwhile). A box
// hidden with its container (another tab) and shown again with it acts
// again. Attaching twice is one attachment.
void showAsModalBox(QWidget* box);

// Whether `box` was made a modal box.
bool isModalBox(const QWidget* box);

// Whether `w` lies on a board under a modal box that shows now, so takes
// no input (the box itself and its controls never do).
bool blockedByModalBox(const QWidget* w);

}  // namespace ui
