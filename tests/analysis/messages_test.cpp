#include "analysis/messages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace analysis {
namespace {

std::multiset<std::string> placeholders(std::string_view text) {
    std::multiset<std::string> found;
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        if (text[i] == '{' && text[i + 2] == '}') {
            found.insert(std::string(text.substr(i, 3)));
        }
    }
    return found;
}

TEST(Messages, EveryTextHasBothLanguagesWithTheSameArguments) {
    std::set<std::string_view> codes;
    for (int i = 0; i < int(Message::Count_); ++i) {
        const Message m = Message(i);
        EXPECT_FALSE(englishText(m).empty()) << codeOf(m);
        EXPECT_FALSE(japaneseText(m).empty()) << codeOf(m);
        EXPECT_EQ(placeholders(englishText(m)), placeholders(japaneseText(m))) << codeOf(m);
        EXPECT_TRUE(codes.insert(codeOf(m)).second) << "code used twice: " << codeOf(m);
    }
}

TEST(Messages, FollowTheLocale) {
    struct Case {
        const char* locale;
        Language language;
    };
    constexpr Case kCases[] = {
        {"ja_JP.UTF-8", Language::Japanese}, {"ja_JP.eucJP", Language::Japanese}, {"ja", Language::Japanese},
        {"en_US.UTF-8", Language::English},  {"C.UTF-8", Language::English},      {"C", Language::English},
        {"de_DE", Language::English},        {"", Language::English},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(languageForLocale(c.locale), c.language) << c.locale;
    }
}

TEST(Messages, FillArgumentsInEachLanguagesOrder) {
    EXPECT_EQ(say(Language::English, Message::ShortBetween, {"25", "30"}), "between 25 and 30");
    EXPECT_EQ(say(Language::Japanese, Message::ShortBetween, {"25", "30"}), "25 と 30 の間");
    // A phrase argument is worded in the language of the message around it.
    const Note note{Message::ErrorWholeNumber, {phrase(Message::FieldTotal), "“x”"}};
    EXPECT_EQ(say(Language::English, note), "expected a whole number for the total, found “x”");
    EXPECT_EQ(say(Language::Japanese, note), "回答数には 0 以上の整数が必要だが、“x” がある");
}

} // namespace
} // namespace analysis
