#pragma once
// A real main window, driven only as a user drives it: keys and clicks through the toolkit's own
// input, and read back from what its controls show. Each toolkit's driver implements it.

#include <cstdint>
#include <memory>

#include "screen.h"
#include "user_event.h"

namespace model {

class WindowUnderTest {
public:
    virtual ~WindowUnderTest() = default;

    // Shown and active; false when it never became so.
    virtual bool active() const = 0;
    // One event, and everything it causes, before this returns.
    virtual void send(const UserEvent& event) = 0;
    virtual Screen screen() const = 0;
    // Runs the toolkit's event loop, sends `closing` from inside it and returns the loop's exit
    // status once the loop ends (99 when it had not ended after ten seconds). `closedAtOnce`
    // tells whether the window was gone when the closing event returned.
    virtual int closeFromInsideTheLoop(const UserEvent& closing, bool& closedAtOnce) = 0;
};

// Built with a generator of this seed, prepared by FormCreate, shown and active.
std::unique_ptr<WindowUnderTest> openWindowUnderTest(std::uint32_t seed);

} // namespace model
