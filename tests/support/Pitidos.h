// Counts the program's beeps (ui::beep) while it lives.
#pragma once

#include "platform/ui/FieldNotice.h"

namespace testing_support {

struct Pitidos {
    int n = 0;
    Pitidos() { ui::setBeepHook([this] { ++n; }); }
    ~Pitidos() { ui::setBeepHook({}); }
    Pitidos(const Pitidos&) = delete;
    Pitidos& operator=(const Pitidos&) = delete;
};

}  // namespace testing_support
