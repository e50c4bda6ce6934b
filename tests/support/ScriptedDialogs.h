// Answers the program's message and input boxes by script while alive, and
// records every box shown.
#pragma once

#include "platform/ui/Dialogs.h"
#include "support/Printers.h"

#include <deque>
#include <vector>

namespace testing_support {

class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();

    // Answers for the next message boxes, in order; when none is queued a
    // box is answered Ok (Yes for a Yes/No box).
    void answer(ui::Answer a) { answers_.push_back(a); }
    // Texts for the next input boxes, in order; none queued answers "".
    void type(const QString& text) { inputs_.push_back(text); }
    // Paths for the next file boxes, in order; none queued answers "" (the
    // box cancelled).
    void chooseFile(const QString& path) { files_.push_back(path); }

    const std::vector<ui::MessageRequest>& messages() const { return messages_; }
    const std::vector<ui::InputRequest>& inputs() const { return asked_; }
    const std::vector<ui::FileRequest>& fileBoxes() const { return fileBoxes_; }
    // The texts of the boxes shown, joined, for failure output.
    QString summary() const;
    void clear() { messages_.clear(); asked_.clear(); fileBoxes_.clear(); }

private:
    std::deque<ui::Answer> answers_;
    std::deque<QString> inputs_;
    std::vector<ui::MessageRequest> messages_;
    std::vector<ui::InputRequest> asked_;
    std::deque<QString> files_;
    std::vector<ui::FileRequest> fileBoxes_;
};

}  // namespace testing_support
