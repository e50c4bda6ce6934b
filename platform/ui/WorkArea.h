// The frames that share a window's work area show one at a time, whole and
// in front. Opening one puts the one in front aside (hidden, its controls
// keeping what they hold); closing it brings back the one before, with the
// focus where the user left it: a stack, whose bottom is the base frame
// (the window's own work, never closed).
//
// What lies outside the work area is given in groups (a row of buttons, a
// list, a keypad). A group shows or hides as one piece: while the frame in
// front meets any of its members, every member is hidden; it shows again,
// as it was, once the frame in front no longer meets it. What the code does
// with a member meanwhile holds: one it hides stays hidden, one it shows
// is hidden until the group comes back.
//
// The frames' own show() and hide() (an exit button connected to hide, a
// part that shows its frame) open and close them as open() and close() do.
//
// The keys always have a field to go to: after every change of frame the
// focus is on a control of the frame in front. A frame opened takes it on
// its first field (the one given when it was added, else the first of its
// Tab order that can take it); a frame that comes back gets it where the
// user left it, or on its first field when that control can no longer take
// it.
#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QAbstractButton;
class QWidget;

namespace ui {

class WorkArea : public QObject {
public:
    // `owner` holds every frame and group (their rectangles are compared in
    // its coordinates); the work area is its child.
    explicit WorkArea(QWidget* owner);
    ~WorkArea() override;

    // The frame shown when no other is open: shown now, at the bottom.
    // `first` (may be null) is the field that takes the focus there.
    void setBase(QWidget* frame, QWidget* first = nullptr);
    // A frame of the work area, hidden until opened. `exit` (may be null)
    // is the button that leaves it; Escape presses it. `first` (may be
    // null) is the field that takes the focus when it opens.
    void addFrame(QWidget* frame, QAbstractButton* exit = nullptr, QWidget* first = nullptr);
    // A group of controls outside the work area, shown or hidden as one.
    void addGroup(const std::vector<QWidget*>& members);

    // Brings `frame` to the front. A frame already open below the front one
    // comes back as closing the ones above it would bring it back.
    void open(QWidget* frame);
    // Closes `frame`; the one before it comes back when it was in front.
    void close(QWidget* frame);
    // Escape: presses the exit of the frame in front (closes it when it has
    // none). False when the base frame is in front.
    bool escape();

    // The frame in front, and whether `frame` is open (in front or aside).
    QWidget* front() const;
    bool isOpen(const QWidget* frame) const;

    // The field of `frame` that takes the focus when it opens: its first
    // field when that can take it, else the first control of its Tab
    // order that can (none: the frame itself).
    QWidget* firstField(QWidget* frame) const;
    // Puts the focus on the first field of the frame in front, unless a
    // control that can take keys (shown, enabled, of the frame in front or
    // outside every frame) has it. True when it moved it.
    bool focusFront();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    struct Open {
        QPointer<QWidget> frame;
        QPointer<QWidget> focus;  // the focus when the next frame opened
    };
    struct Frame {
        QPointer<QWidget> frame;
        QPointer<QAbstractButton> exit;
        QPointer<QWidget> first;
    };
    struct Group {
        std::vector<QPointer<QWidget>> members;
        std::vector<QPointer<QWidget>> hidden;  // hidden by the work area
        bool displaced = false;
    };

    const Frame* registered(const QObject* frame) const;
    void putAside(QWidget* frame);
    void bringForward(QWidget* frame);
    void closeFront(bool restoreFocus);
    void updateGroups();
    void displace(Group& g);
    void giveBack(Group& g);
    QRect rectInOwner(const QWidget* w) const;
    // A control that can take keys where the work area stands now.
    bool canTakeKeys(const QWidget* w) const;
    Group* groupOf(const QObject* member);

    QPointer<QWidget> owner_;
    std::vector<Frame> frames_;
    std::vector<Open> stack_;
    std::vector<Group> groups_;
    bool busy_ = false;
};

}  // namespace ui
