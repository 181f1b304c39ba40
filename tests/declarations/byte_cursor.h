#pragma once
// Reads little-endian fields in order. The first overrun or complaint sticks: later reads
// return zeros, and the one error names the offset and the field where things went wrong.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace windows_test {

using Bytes = std::span<const std::uint8_t>;

// A parse result: the value, or an error that names the offset, the field and the value.
template <class T>
struct Parsed {
    T value{};
    std::string error;
    bool ok() const { return error.empty(); }
};

std::string hex(std::uint64_t value);

class ByteCursor {
public:
    explicit ByteCursor(Bytes bytes, std::size_t offset = 0) : bytes_(bytes), offset_(offset) {}

    std::uint8_t u8(const char* field) { return static_cast<std::uint8_t>(number(field, 1)); }
    std::uint16_t u16(const char* field) { return static_cast<std::uint16_t>(number(field, 2)); }
    std::uint32_t u32(const char* field) { return static_cast<std::uint32_t>(number(field, 4)); }
    Bytes take(std::size_t size, const char* field);
    // A UTF-16 text up to and without its terminating zero.
    std::u16string text(const char* field);

    void seek(std::size_t offset) { offset_ = offset; }
    void alignTo4() { offset_ = (offset_ + 3) & ~std::size_t{3}; }
    std::size_t offset() const { return offset_; }
    bool atEnd() const { return offset_ >= bytes_.size(); }

    // Records "offset N: <what>" unless an earlier error stands.
    void fail(std::size_t at, const std::string& what);
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    std::uint64_t number(const char* field, std::size_t size);
    bool fits(std::size_t size, const char* field);

    Bytes bytes_;
    std::size_t offset_;
    std::string error_;
};

std::string narrow(const std::u16string& text); // for messages; ASCII only matters here

} // namespace windows_test
