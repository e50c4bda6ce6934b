// A combo box whose list is read again on demand and keeps its choice: the
// list is refreshed when the box gains the focus from another control of its
// window (what it lists may have changed meanwhile), never when the focus
// comes back from its own drop-down list or from a message box, and a
// refresh that brings the same items changes nothing. The text the box
// shows (an item picked with the mouse or the keyboard, or a typed text)
// stays through a refresh.
#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;

namespace ui {

struct ListItem {
    QString text;
    QVariant data = {};
    bool operator==(const ListItem&) const = default;
};
using ListItems = std::vector<ListItem>;

// Items from texts, without data.
ListItems listItems(const QStringList& texts);

// Replaces the combo's list with `items` and keeps what it shows: the item
// chosen before stays chosen when the new list holds its text, any other
// text stays as it was (typed). Nothing changes when the list already is
// `items`. No change signal is sent. A list that comes while the box's
// drop-down list is open (a timer's refresh) waits until the drop-down
// closes and the pick made on it is taken: a reload never moves the items
// under the pointer.
void setListKeepingChoice(QComboBox* combo, const ListItems& items);

// Attaches the refresh: `load` gives the list each time the box gains the
// focus from another control of its window; an empty answer (the reading
// failed and `load` told the user) keeps the list as it is.
// Attaching again replaces `load`.
void refreshListOnFocus(QComboBox* combo, std::function<std::optional<ListItems>()> load);

// Runs the attached refresh now, as a focus gained from another control
// does (nothing when none is attached).
void refreshList(QComboBox* combo);

// Every combo box of the program keeps the item picked with the mouse: a
// click (press and release on one item) on a box's open drop-down list
// picks that item, as a pick does (the box shows it and tells its action),
// whenever it comes. The toolkit takes a release that comes sooner than a
// double-click after the list opened, with the pointer still, for the end
// of the press that opened it, and drops it: a user who turns the wheel to
// reach an item of a long list (the horses "01".."17", "TODOS") and clicks
// it at once lost the pick, the list staying open and the box keeping the
// horse before. One filter on the application, installed once; the lists
// of this file install it, and so does the program at its start.
void keepMousePicks();

// A typed text means what it says: the box's list offers values but never
// completes a text being typed (a typed "1" stays "1", never the "10" of
// the list). For boxes of numbers: races, horses.
void takeTypedText(QComboBox* combo);

}  // namespace ui
