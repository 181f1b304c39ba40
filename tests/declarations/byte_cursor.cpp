#include "byte_cursor.h"

#include <cstdio>

namespace windows_test {

std::string hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

std::string narrow(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}

void ByteCursor::fail(std::size_t at, const std::string& what) {
    if (error_.empty()) {
        error_ = "offset " + hex(at) + ": " + what;
    }
}

bool ByteCursor::fits(std::size_t size, const char* field) {
    if (failed()) {
        return false;
    }
    if (offset_ > bytes_.size() || size > bytes_.size() - offset_) {
        fail(offset_, std::string(field) + " (" + std::to_string(size) + " bytes) runs past the end at " +
                          hex(bytes_.size()));
        return false;
    }
    return true;
}

std::uint64_t ByteCursor::number(const char* field, std::size_t size) {
    if (!fits(size, field)) {
        return 0;
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        value |= std::uint64_t{bytes_[offset_ + i]} << (8 * i);
    }
    offset_ += size;
    return value;
}

Bytes ByteCursor::take(std::size_t size, const char* field) {
    if (!fits(size, field)) {
        return {};
    }
    const Bytes part = bytes_.subspan(offset_, size);
    offset_ += size;
    return part;
}

std::u16string ByteCursor::text(const char* field) {
    std::u16string out;
    while (!failed()) {
        const auto c = static_cast<char16_t>(u16(field));
        if (c == 0) {
            break;
        }
        out += c;
    }
    return out;
}

} // namespace windows_test
