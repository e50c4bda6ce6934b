// A window hosted in the main window's child area (a QMdiSubWindow).
#pragma once

class QWidget;

namespace ui {

// On the window's first show (tracked in `done`), maximises the child-area
// frame that hosts it: at once, or once the show has settled (deferred),
// while the frame is still being placed. Does nothing for a window without
// such a frame.
void maximizeSubWindowOnce(QWidget* window, bool& done, bool deferred = true);

}  // namespace ui
