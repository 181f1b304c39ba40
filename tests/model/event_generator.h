#pragma once
// Seeded random user events, weighted towards answers so that runs go through many whole sets.
// Every event but the last of a run leaves the window open; the last one closes it.

#include <cstdint>
#include <random>
#include <vector>

#include "user_event.h"
#include "window_model.h"

namespace model {

class EventGenerator {
public:
    explicit EventGenerator(std::uint32_t seed) : engine_(seed) {}

    // An event that keeps the window open, from the state the model is in.
    UserEvent next(const WindowModel& model);
    // c, C, Alt+C or a click on the close button.
    UserEvent closing();

private:
    UserEvent any(const WindowModel& model);
    int below(int n);
    Point pointIn(int left, int top, int width, int height);

    std::mt19937 engine_;
};

// A whole run: `length` events that keep the window open, then one that closes it.
std::vector<UserEvent> generateRun(std::uint32_t seed, int length);

} // namespace model
