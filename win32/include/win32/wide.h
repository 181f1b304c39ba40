#pragma once
// Texts for the wide (W) functions: on Windows wchar_t is one UTF-16 code unit.

#include <string>
#include <string_view>

#include "window/utf.h"

namespace win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "a Windows wide character is one UTF-16 code unit");

inline std::wstring wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
inline std::wstring wide(std::string_view utf8) { return wide(window::toUtf16(utf8)); }
inline std::u16string utf16(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }
inline std::string utf8(std::wstring_view text) { return window::toUtf8(utf16(text)); }

} // namespace win32
