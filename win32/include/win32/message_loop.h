#pragma once
// The program's message loop. Keys go through the window's keyboard rules first, before the
// dialog manager or any control could act on them; every other message goes on as usual.

#include <windows.h>

#include <optional>

namespace win32 {

class TForm1;

// One message, as the loop handles it.
void processMessage(TForm1& form, MSG& message);

// Runs until the quit message; returns its exit code.
int runMessageLoop(TForm1& form);

// Every message already waiting, as the loop would handle them, paints included; returns when
// none is left, or with its exit code at the quit message.
std::optional<int> processPending(TForm1& form);

} // namespace win32
