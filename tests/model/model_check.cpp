#include "model_check.h"

#include <sstream>

#include "window_model.h"
#include "window_under_test.h"

namespace model {
namespace {

bool sameFault(const std::optional<Mismatch>& found, const Mismatch& wanted) {
    return found && found->setUpFailure == wanted.setUpFailure && !found->differences.empty() &&
           !wanted.differences.empty() && found->differences.front().field == wanted.differences.front().field;
}

} // namespace

std::optional<Mismatch> firstMismatch(std::uint32_t seed, std::span<const UserEvent> events) {
    const std::unique_ptr<WindowUnderTest> window = openWindowUnderTest(seed);
    if (!window->active()) {
        return Mismatch{0, {}, "the window never became active"};
    }
    WindowModel expected(seed);
    for (std::size_t i = 0; i <= events.size(); ++i) {
        if (i > 0) {
            expected.apply(events[i - 1]);
            window->send(events[i - 1]);
        }
        std::vector<Difference> found = differences(expected.screen(), window->screen());
        if (!found.empty()) {
            return Mismatch{i, std::move(found), {}};
        }
        if (!expected.open()) {
            break; // nothing reaches a closed window
        }
    }
    return std::nullopt;
}

std::vector<UserEvent> shrink(std::uint32_t seed, std::vector<UserEvent> events, const Mismatch& mismatch) {
    events.resize(mismatch.after); // nothing after the first failing event matters
    // Halves, quarters, ... of the list; the shortest stretches at every place. Again until
    // nothing more can go.
    constexpr std::size_t kSlidingUpTo = 4;
    for (bool shrunk = true; shrunk;) {
        shrunk = false;
        for (std::size_t chunk = std::max<std::size_t>(events.size() / 2, 1); chunk >= 1; chunk /= 2) {
            const std::size_t step = chunk <= kSlidingUpTo ? 1 : chunk;
            for (std::size_t start = 0; start + chunk <= events.size();) {
                std::vector<UserEvent> shorter(events.begin(), events.begin() + std::ptrdiff_t(start));
                shorter.insert(shorter.end(), events.begin() + std::ptrdiff_t(start + chunk), events.end());
                const std::optional<Mismatch> again = firstMismatch(seed, shorter);
                if (sameFault(again, mismatch)) {
                    shorter.resize(again->after);
                    events = std::move(shorter);
                    shrunk = true;
                } else {
                    start += step;
                }
            }
        }
    }
    return events;
}

std::string report(std::uint32_t seed, std::span<const UserEvent> original, std::span<const UserEvent> shortest,
                   const Mismatch& mismatch) {
    std::ostringstream out;
    out << "seed " << seed << ": ";
    if (!mismatch.setUpFailure.empty()) {
        out << mismatch.setUpFailure << '\n';
        return out.str();
    }
    out << "the window differs from the model after " << shortest.size() << " event(s)"
        << " (first seen after event " << mismatch.after << " of " << original.size() << ")\n"
        << "  events: " << toText(shortest) << '\n'
        << "  as a case: {\"...\", \"" << toText(shortest) << "\", " << seed << "},\n";
    const std::optional<Mismatch> last = firstMismatch(seed, shortest);
    for (const Difference& d : last ? last->differences : mismatch.differences) {
        out << "  " << d.field << ": model " << d.expected << ", window " << d.actual << '\n';
    }
    return out.str();
}

std::optional<std::string> check(std::uint32_t seed, std::span<const UserEvent> events) {
    const std::optional<Mismatch> mismatch = firstMismatch(seed, events);
    if (!mismatch) {
        return std::nullopt;
    }
    const std::vector<UserEvent> shortest =
        mismatch->setUpFailure.empty() ? shrink(seed, {events.begin(), events.end()}, *mismatch)
                                       : std::vector<UserEvent>{};
    return report(seed, events, shortest, *mismatch);
}

} // namespace model
