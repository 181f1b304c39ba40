// The application's error box: its caption from the file name, the full stop rule, and what a
// handler's error becomes.

#include <gtest/gtest.h>

#include <stdexcept>

#include "window/handler_errors.h"
#include "window/box_texts.h"
#include "window/titles.h"
#include "window/utf.h"

namespace window {
namespace {

// A platform's case mapping, as far as these cases need one.
char16_t lowerLatin(char16_t c) {
    const bool upper = (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
    return upper ? char16_t(c + 0x20) : c;
}

TEST(ApplicationTitle, FollowsTheFileName) {
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"MEASURE.EXE", "Measure"},
        {"C:/Program Files/Lab/MEASURE.EXE", "Measure"},
        {"C:\\Program Files\\Lab\\MEASURE.EXE", "Measure"},
        {"/usr/bin/measure", "measure"}, // the first character stays as it is
        {"measure.tar.gz", "measure"},
        {"mEaSuRe", "measure"},
        {"MEASURE", "Measure"},
        {"x", "x"},
        {"ÉCRAN.EXE", "Écran"},
        {".hidden", ""},
        {"C:\\実験\\測定.exe", "測定"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toUtf8(applicationTitle(toUtf16(c.path), lowerLatin)), c.title) << c.path;
    }
}

TEST(ErrorBoxText, AppendsAFullStopAfterCharactersAboveIt) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Out of memory", "Out of memory."},
        {"Done.", "Done."},
        {"Range -", "Range -"}, // '-' (U+002D) lies below '.'
        {"Path /", "Path /."},  // '/' (U+002F) lies above
        {"12", "12."},
        {"", ""},
        {"メモリが不足しています", "メモリが不足しています."},
        {"終わり。", "終わり。."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toUtf8(errorBoxText(toUtf16(c.message))), c.shown) << c.message;
    }
}

TEST(HandlerErrors, EachKindOfErrorGetsAMessageAndGoesToTheReporter) {
    const struct {
        const char* what;
        std::function<void()> handler;
        std::string message;
    } cases[] = {
        {"a standard error", [] { throw std::runtime_error("generator failed"); }, "generator failed"},
        {"memory", [] { throw std::bad_alloc(); }, std::string(kOutOfMemory)},
        {"anything else", [] { throw 42; }, std::string(kUnknownError)},
    };
    for (const auto& c : cases) {
        std::vector<std::string> reported;
        runGuarded([&](const std::string& m) { reported.push_back(m); }, c.handler);
        EXPECT_EQ(reported, std::vector<std::string>{c.message}) << c.what;
    }
}

TEST(HandlerErrors, AHandlerThatSucceedsReportsNothingAndNoReporterSwallowsTheError) {
    int reports = 0;
    bool ran = false;
    runGuarded([&](const std::string&) { ++reports; }, [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(reports, 0);
    EXPECT_NO_THROW(runGuarded(nullptr, [] { throw std::runtime_error("lost"); }));
}

} // namespace
} // namespace window
