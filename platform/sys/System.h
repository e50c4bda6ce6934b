// System services: the computer's name, opening a web address in the
// workstation's browser, and starting another program (the calculator).
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace sys {

// This computer's name on the network.
QString computerName();
// Makes computerName() answer a fixed name (tests); nullopt restores it.
void setComputerNameOverride(std::optional<QString> name);

// Opens an http or https address in the workstation's browser. Any other
// address (a file, a program, a mail link, a relative text) is refused:
// false, nothing opened. A text without a scheme ("www.example.com") is
// taken as an http address.
bool openAddress(const QUrl& address);
bool openAddress(const QString& address);

// Starts a program on its own with an argument list (no shell); false when
// it cannot be started.
bool startProgram(const QString& program, const QStringList& arguments = {});

// Test hooks: while set, they receive the accepted address / the program
// instead of the system, and their answer is returned. An empty hook
// restores the system.
using OpenAddressHook = std::function<bool(const QUrl&)>;
using StartProgramHook = std::function<bool(const QString& program, const QStringList& arguments)>;
void setOpenAddressHook(OpenAddressHook hook);
void setStartProgramHook(StartProgramHook hook);

}  // namespace sys
