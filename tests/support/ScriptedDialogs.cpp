/*
 * Answers the program's message, input and file boxes through hooks that record each request, then
 * take the next scripted reply in order. The hooks capture this object, so they must be removed
 * before it goes.
 */
#include "support/ScriptedDialogs.h"

#include <QStringList>

namespace testing_support {

ScriptedDialogs::ScriptedDialogs()
{
    ui::setMessageHook([this](const ui::MessageRequest& r) {
        messages_.push_back(r);
        if (!answers_.empty()) {
            const ui::Answer a = answers_.front();
            answers_.pop_front();
            return a;
        }
        // Unscripted questions are accepted: with a single No queued, two yes/no boxes get No,
        // then Yes.
        return r.buttons == ui::Buttons::YesNo || r.buttons == ui::Buttons::YesNoCancel ? ui::Answer::Yes
                                                                                          : ui::Answer::Ok;
    });
    ui::setInputHook([this](const ui::InputRequest& r) {
        asked_.push_back(r);
        // An exhausted script gives a null string, as for files below.
        if (inputs_.empty())
            return QString();
        const QString t = inputs_.front();
        inputs_.pop_front();
        return t;
    });
    ui::setFileHook([this](const ui::FileRequest& r) {
        fileBoxes_.push_back(r);
        if (files_.empty())
            return QString();
        const QString f = files_.front();
        files_.pop_front();
        return f;
    });
}

ScriptedDialogs::~ScriptedDialogs()
{
    ui::setMessageHook({});
    ui::setInputHook({});
    ui::setFileHook({});
}

QString ScriptedDialogs::summary() const
{
    // Messages A and B titled T give "[T] A | [T] B"; none gives an empty string.
    QStringList out;
    for (const auto& m : messages_)
        out << QStringLiteral("[%1] %2").arg(m.title, m.text);
    return out.join(QStringLiteral(" | "));
}

}  // namespace testing_support
