// What the data layer calls before a round trip that may wait on the
// network, so the windows can show that the program is busy.
#pragma once

#include <functional>

namespace db {

// Called before every round trip that may wait on the network (opening a
// connection, preparing, a statement, a commit), on the thread that sends
// it: the windows show the busy cursor through it (ui/BusyCursor). Empty
// (the default): nothing is called.
void setWaitHook(std::function<void()> hook);

}  // namespace db
