// A short notice under a text field, where the user is looking: what the
// field refused and why, shown at once with the system's beep. It goes away
// at the field's next accepted key (hideFieldNotice), when the focus leaves
// the field or the field hides, or after a few seconds.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ui {

// The system's beep.
void beep();
// Replaces the beep (tests count it); an empty hook restores it.
void setBeepHook(std::function<void()> hook);

// Shows `text` under `field` (above it when the screen ends below it), with
// the beep. A notice shown already is replaced.
void showFieldNotice(QWidget* field, const QString& text);
void hideFieldNotice(QWidget* field);
// The notice shown under the field now, or the empty text.
QString fieldNotice(const QWidget* field);

}  // namespace ui
