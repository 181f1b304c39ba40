#include "version_info.h"

namespace windows_test {
namespace {

constexpr std::size_t kFixedFileInfoSize = 52;

// Offsets count from the start of the record, where the alignment is anchored too.
VersionBlock readBlock(ByteCursor& in, std::size_t limit, int depth) {
    VersionBlock block;
    const std::size_t start = in.offset();
    const std::uint16_t length = in.u16("wLength");
    const std::uint16_t valueLength = in.u16("wValueLength");
    const std::uint16_t type = in.u16("wType");
    if (in.failed()) {
        return block;
    }
    const std::size_t end = start + length;
    if (length < 6 || end > limit) {
        in.fail(start, "wLength " + hex(length) + " leaves its parent, which ends at " + hex(limit));
        return block;
    }
    if (type > 1) {
        in.fail(start + 4, "wType " + hex(type) + " is neither binary (0) nor text (1)");
        return block;
    }
    block.isText = type == 1;
    block.key = in.text("szKey");
    in.alignTo4();
    // Text lengths count UTF-16 units, binary lengths bytes.
    const std::size_t valueBytes = block.isText ? 2u * valueLength : valueLength;
    if (!in.failed() && in.offset() + valueBytes > end) {
        in.fail(start + 2, "wValueLength " + hex(valueLength) + " runs past the block's end at " + hex(end));
        return block;
    }
    const Bytes value = in.take(valueBytes, "Value");
    block.value.assign(value.begin(), value.end());
    in.alignTo4();
    if (depth > 8) {
        in.fail(start, "blocks nested deeper than any version record");
        return block;
    }
    while (!in.failed() && in.offset() < end) {
        block.children.push_back(readBlock(in, end, depth + 1));
        in.alignTo4();
    }
    in.seek(end);
    return block;
}

} // namespace

std::u16string VersionBlock::text() const {
    std::u16string out;
    for (std::size_t i = 0; i + 1 < value.size(); i += 2) {
        out += static_cast<char16_t>(value[i] | value[i + 1] << 8);
    }
    if (!out.empty() && out.back() == u'\0') {
        out.pop_back();
    }
    return out;
}

const VersionBlock* VersionBlock::child(const std::u16string& childKey) const {
    for (const VersionBlock& c : children) {
        if (c.key == childKey) {
            return &c;
        }
    }
    return nullptr;
}

Parsed<VersionBlock> readVersionRecord(Bytes bytes) {
    ByteCursor in(bytes);
    VersionBlock root = readBlock(in, bytes.size(), 0);
    return {std::move(root), in.error()};
}

Parsed<FixedFileInfo> readFixedFileInfo(Bytes value) {
    ByteCursor in(value);
    if (value.size() != kFixedFileInfoSize) {
        in.fail(0, "fixed part has " + std::to_string(value.size()) + " bytes, not 52");
        return {{}, in.error()};
    }
    FixedFileInfo info{};
    for (std::uint32_t* field : {&info.signature, &info.structVersion, &info.fileVersionHigh, &info.fileVersionLow,
                                 &info.productVersionHigh, &info.productVersionLow, &info.flagsMask, &info.flags,
                                 &info.os, &info.type, &info.subtype, &info.dateHigh, &info.dateLow}) {
        *field = in.u32("VS_FIXEDFILEINFO");
    }
    if (info.signature != 0xFEEF04BD) {
        in.fail(0, "dwSignature " + hex(info.signature) + ", not 0xFEEF04BD");
    }
    return {info, in.error()};
}

} // namespace windows_test
