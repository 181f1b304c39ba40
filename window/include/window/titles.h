#pragma once
// The two rules of the application's error boxes: their caption, from the executable's file name,
// and the full stop added to their text.

#include <string>
#include <string_view>

namespace window {

// The file name without its folder, cut at its first ".", every character after the first
// lowered by the platform's own case mapping ("MEASURE.EXE" gives "Measure").
std::u16string applicationTitle(std::u16string_view executablePath, char16_t (*lower)(char16_t));

// The message, with "." appended when its last character comes after "." in code order.
std::u16string errorBoxText(std::u16string_view message);

} // namespace window
