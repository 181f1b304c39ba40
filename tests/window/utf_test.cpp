// Texts between UTF-8 and UTF-16.

#include <gtest/gtest.h>

#include "window/utf.h"

namespace window {
namespace {

TEST(Utf, EveryLengthOfSequenceBothWays) {
    const struct {
        const char* utf8;
        std::u16string utf16;
    } cases[] = {
        {"", u""},
        {"Label14", u"Label14"},
        {"é", u"é"},
        {"１試行終わり", u"１試行終わり"},
        {"（恒常法）　Merovane", u"（恒常法）　Merovane"},
        {"\xF0\x9F\x8D\x93", u"\xD83C\xDF53"}, // a strawberry, outside the basic plane
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(toUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(Utf, ALoneSurrogateBecomesTheReplacementCharacter) {
    EXPECT_EQ(toUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
    std::u16string loneLow = u"ab";
    loneLow.insert(loneLow.begin() + 1, char16_t(0xDC00));
    EXPECT_EQ(toUtf8(loneLow), "a\xEF\xBF\xBD" "b");
}

} // namespace
} // namespace window
