// A frame that shows over other controls of its window (a pop-up panel, a
// list, a summary) hides what it covers: the controls it covers wholly lie
// under its opaque ground; those it covers only in part would show a piece
// of themselves beside it, so they are hidden while it shows.
#pragma once

class QWidget;

namespace ui {

// While `frame` is shown, every control painted beneath it (its earlier
// siblings and their children, and those of its containers, up to its
// window) that it covers only in part is hidden; each is shown again when
// the frame hides. What the code does with such a control meanwhile holds:
// a control the code hides stays hidden, one the code shows is hidden again
// until the frame hides. A control the frame covers wholly is left as it
// is. When the control that holds the focus lies under the frame (hidden or
// covered wholly), the focus moves to the frame, so that no key goes to a
// control out of sight; it goes back to that control when the frame hides,
// unless the focus has left the frame meanwhile. A frame moved, resized or
// raised while shown covers again. Attaching twice is one attachment.
void hidePartlyCovered(QWidget* frame);

}  // namespace ui
