#pragma once
// Reads a version record: a tree of blocks, each a length, a key, a value (text or binary) and
// child blocks, all aligned to 4 bytes from the record's start.

#include <vector>

#include "byte_cursor.h"

namespace windows_test {

struct VersionBlock {
    std::u16string key;
    bool isText = false;              // wType 1: the value is UTF-16 text
    std::vector<std::uint8_t> value;  // the raw value bytes
    std::vector<VersionBlock> children;

    // Text values keep Windows' terminating zero in `value`; this drops it.
    std::u16string text() const;
    const VersionBlock* child(const std::u16string& childKey) const;
};

// The fixed part of the record (VS_FIXEDFILEINFO), in its order.
struct FixedFileInfo {
    std::uint32_t signature, structVersion;
    std::uint32_t fileVersionHigh, fileVersionLow, productVersionHigh, productVersionLow;
    std::uint32_t flagsMask, flags, os, type, subtype, dateHigh, dateLow;
};

Parsed<VersionBlock> readVersionRecord(Bytes bytes);
Parsed<FixedFileInfo> readFixedFileInfo(Bytes value);

} // namespace windows_test
