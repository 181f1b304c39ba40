#pragma once
// What the application object does on Windows: its title, its error box, the fatal box of a
// start-up that cannot build its window, and the show request of the starting process.

#include <windows.h>

#include <string>

namespace win32 {

// From the executable's file name (see window/titles.h), with Windows' own case mapping.
std::u16string applicationTitle();

// An error that escaped a handler: the message with the "." rule, the title as caption, a stop
// icon and OK. Returns once it is dismissed.
void showErrorBox(HWND owner, const std::string& message);

// The main window could not be built: why, in Japanese, in a box of its own.
void showFatalBox(const std::string& reason);

// How the starting process asked the window to show (a shortcut's Run setting): maximised,
// minimised without activation, or normal.
int requestedShowCommand();

} // namespace win32
