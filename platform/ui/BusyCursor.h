// The busy cursor: a wait cursor over every window of the program while it
// works on something the user asked for, and the user's own cursor again as
// soon as the program waits for the user (the action ended, or a message
// box asks something).
//
// The program cannot time a moment while it is busy (nothing runs beside the
// action on its thread), so the cursor is put up when a click or an acting
// key reaches a window, or a round trip to the server begins (db::
// setWaitHook), and taken down when the program next waits for the user: a
// short action shows it for the moment it lasts, a long one for all of it.
#pragma once

#include <QObject>

namespace ui {

// Whether the program shows the wait cursor now.
bool busyCursorShown();

// While one lives, every user action of every window gets the busy cursor:
// from a mouse click or double click, or a key that acts rather than types
// (Enter, a function key, Escape, Delete, the arrows, a key with Ctrl or Alt),
// until the program waits for the user again. Typed characters never show
// it. The program makes one at its start.
class BusyCursorDuringActions : public QObject {
    Q_OBJECT
public:
    BusyCursorDuringActions();
    ~BusyCursorDuringActions() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void begin();
    void end();
    bool shown_ = false;
};

}  // namespace ui
