// Message boxes and input boxes of the program. Every window shows them
// through these two functions, so that a test can answer them by script
// (setMessageHook / setInputHook) instead of waiting on a modal dialog.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QInputDialog;
class QMessageBox;
class QWidget;

namespace ui {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct MessageRequest {
    QString text;
    QString title;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    // The button that Enter presses; none set: the first one.
    std::optional<Answer> defaultButton;
};

struct InputRequest {
    QString prompt;
    QString title;
    QString defaultText;
    bool masked = false;  // the text typed shows as dots (a secret may be typed)
};

// Loads the toolkit's own Spanish texts (standard dialogs, the edit menu of
// a text box) when the system has them. True when they were loaded.
bool installSpanishToolkitTexts();

// The program speaks Spanish whatever the machine's language: Spanish
// (Venezuela) becomes the default locale, so the date pickers and their
// calendars name months and days in Spanish, and the toolkit's own texts
// are loaded as above. Called once at start, before any window is made.
void speakSpanish();

// The title a box shows when it is given none: the application's title.
void setApplicationTitle(const QString& title);
QString applicationTitle();

// Shows a message box and returns the button pressed. An empty title shows
// the application's title.
Answer msgBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
              const QString& title = QString(), QWidget* parent = nullptr,
              std::optional<Answer> defaultButton = std::nullopt);

// Shows an input box; returns the text typed, or the empty text when it was
// cancelled: callers treat a cancel and an empty answer alike, as no answer.
QString inputBox(const QString& prompt, const QString& title = QString(),
                 const QString& defaultText = QString(), QWidget* parent = nullptr);
// The same with the text typed shown as dots, for a box where a secret may
// be typed; no default text.
QString maskedInputBox(const QString& prompt, const QString& title = QString(), QWidget* parent = nullptr);

// The width a window's title bar needs to show a title whole: the title in
// a bold title-bar font (11 points at least) and room for the bar's icon
// and buttons. A message box is at least this wide.
int titleBarWidth(const QString& title);

// The message box msgBox shows for a request (title, text, icon, buttons
// with Spanish captions, default button), not yet shown.
std::unique_ptr<QMessageBox> makeMessageBox(const MessageRequest& req, QWidget* parent = nullptr);

// The input box inputBox shows for a request (title, prompt, default text,
// dots for a secret, Spanish buttons), as wide as its title needs
// (titleBarWidth), not yet shown.
std::unique_ptr<QInputDialog> makeInputDialog(const InputRequest& req, QWidget* parent = nullptr);

// The file box of a save: the file chosen, or the empty text when it was
// cancelled. `filter` as the toolkit's file boxes take it ("PDF (*.pdf)").
struct FileRequest {
    QString title;
    QString suggestedPath;
    QString filter;
};
QString saveFileBox(const QString& title, const QString& suggestedPath, const QString& filter,
                    QWidget* parent = nullptr);

using MessageHook = std::function<Answer(const MessageRequest&)>;
using InputHook = std::function<QString(const InputRequest&)>;
using FileHook = std::function<QString(const FileRequest&)>;
// Replaces the real dialogs (tests); an empty hook restores them.
void setMessageHook(MessageHook hook);
void setInputHook(InputHook hook);
void setFileHook(FileHook hook);

}  // namespace ui
