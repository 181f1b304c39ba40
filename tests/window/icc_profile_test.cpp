// A colour profile's name from its description tag, in both of the ICC's forms, and nothing from
// damaged bytes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/icc_profile.h"

namespace window {
namespace {

void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    if (b.size() < at + 4) {
        b.resize(at + 4);
    }
    for (int i = 0; i < 4; ++i) {
        b[at + std::size_t(i)] = std::uint8_t(v >> (24 - 8 * i));
    }
}

void putTag(std::vector<std::uint8_t>& b, std::size_t at, const char* name) {
    for (int i = 0; i < 4; ++i) {
        b[at + std::size_t(i)] = std::uint8_t(name[i]);
    }
}

// A profile with one tag, `desc`, holding `element`.
std::vector<std::uint8_t> profileWith(const std::vector<std::uint8_t>& element) {
    std::vector<std::uint8_t> b(128 + 4 + 12);
    putTag(b, 36, "acsp");
    put32(b, 128, 1);
    putTag(b, 132, "desc");
    put32(b, 136, std::uint32_t(b.size()));
    put32(b, 140, std::uint32_t(element.size()));
    b.insert(b.end(), element.begin(), element.end());
    put32(b, 0, std::uint32_t(b.size()));
    return b;
}

std::vector<std::uint8_t> version2(const std::string& text) {
    std::vector<std::uint8_t> e(12);
    putTag(e, 0, "desc");
    put32(e, 8, std::uint32_t(text.size() + 1));
    e.insert(e.end(), text.begin(), text.end());
    e.push_back(0);
    e.resize(e.size() + 67, 0); // the Unicode and ScriptCode parts, empty
    return e;
}

std::vector<std::uint8_t> version4(const std::u16string& text) {
    std::vector<std::uint8_t> e(28);
    putTag(e, 0, "mluc");
    put32(e, 8, 1);
    put32(e, 12, 12);
    e[16] = 'e';
    e[17] = 'n';
    e[18] = 'U';
    e[19] = 'S';
    put32(e, 20, std::uint32_t(text.size() * 2));
    put32(e, 24, 28);
    for (char16_t c : text) {
        e.push_back(std::uint8_t(c >> 8));
        e.push_back(std::uint8_t(c));
    }
    return e;
}

TEST(IccProfile, TheDescriptionInEitherFormIsTheName) {
    EXPECT_EQ(iccDescription(profileWith(version2("Lab monitor D65"))), "Lab monitor D65");
    EXPECT_EQ(iccDescription(profileWith(version4(u"実験室モニター"))), "実験室モニター");
}

TEST(IccProfile, DamagedOrForeignBytesHaveNoName) {
    std::vector<std::uint8_t> good = profileWith(version2("Lab monitor"));
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"nothing", {}},
        {"only a header", std::vector<std::uint8_t>(good.begin(), good.begin() + 128)},
        {"cut inside the text", std::vector<std::uint8_t>(good.begin(), good.begin() + 150)},
        {"not a profile", [&] { auto b = good; b[36] = 'x'; return b; }()},
        {"a tag beyond the end", [&] { auto b = good; put32(b, 136, 1u << 30); return b; }()},
        {"a text longer than its tag", [&] { auto b = good; put32(b, 144 + 8, 5000); return b; }()},
        {"an empty description", profileWith(version2(""))},
        {"an odd UTF-16 length", [&] { auto e = version4(u"ab"); put32(e, 20, 3); return profileWith(e); }()},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(iccDescription(c.bytes).has_value()) << c.what;
    }
}

} // namespace
} // namespace window
