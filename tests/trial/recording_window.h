#pragma once
// Test doubles for the trial core: a generator that plays a script, and a window that records
// every operation the handlers ask of it, as one line each, in order.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "trial/procedure.h"

namespace trial::testing {

class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::deque<std::int32_t> script = {}) : script_(std::move(script)) {}

    void play(const std::vector<std::int32_t>& values) { script_.insert(script_.end(), values.begin(), values.end()); }
    void Randomize() override {
        ++randomizeCalls;
        if (log != nullptr) {
            log->push_back("Randomize");
        }
    }
    std::int32_t Random(std::int32_t n) override {
        ++randomCalls;
        EXPECT_EQ(n, 13);
        if (script_.empty()) {
            ADD_FAILURE() << "the draw asked for more candidates than scripted";
            throw std::runtime_error("script exhausted"); // ends a draw that would never finish
        }
        const std::int32_t value = script_.front();
        script_.pop_front();
        return value;
    }
    std::size_t left() const { return script_.size(); }

    std::vector<std::string>* log = nullptr; // where Randomize shows up among the window's effects
    int randomizeCalls = 0;
    int randomCalls = 0;

private:
    std::deque<std::int32_t> script_;
};

// Values that make the draw place level indices in exactly this order, one candidate each.
inline std::vector<std::int32_t> scriptFor(const std::vector<std::int32_t>& order) {
    std::vector<std::int32_t> values;
    for (std::int32_t index : order) {
        values.push_back(index - 1);
    }
    return values;
}

inline const std::vector<std::int32_t> kAscending{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
inline const std::vector<std::int32_t> kMixed{7, 13, 1, 10, 4, 12, 2, 9, 6, 11, 3, 8, 5};

class RecordingWindow final : public TrialProcedure {
public:
    RecordingWindow() : RecordingWindow(new ScriptedRandom) {}

    ScriptedRandom& random() { return *random_; }
    void draws(const std::vector<std::int32_t>& levels) { random_->play(scriptFor(levels)); }

    std::vector<std::string> log;

protected:
    void setCaption(Control control, std::string_view text) override {
        log.push_back(std::string(nameOf(control)) + " = " + std::string(text));
    }
    void setShown(Control control, bool visible) override {
        log.push_back(std::string(visible ? "show " : "hide ") + std::string(nameOf(control)));
    }
    void makeActive(Control control) override { log.push_back("focus " + std::string(nameOf(control))); }
    void setCell(int column, int row, std::string_view text) override {
        log.push_back("cell " + std::to_string(column) + "," + std::to_string(row) + " = " + std::string(text));
    }
    void showLevel(std::int32_t levelIndex) override { log.push_back("picture level " + std::to_string(levelIndex)); }
    void showUnfiltered() override { log.push_back("picture Image100"); }

private:
    // The procedure owns the generator; the window keeps a view of it to add to the script.
    explicit RecordingWindow(ScriptedRandom* random)
        : TrialProcedure(std::unique_ptr<RandomSource>(random)), random_(random) {
        random_->log = &log;
    }

    ScriptedRandom* random_;
};

} // namespace trial::testing
