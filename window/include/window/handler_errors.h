#pragma once
// What a window does with an error that escapes one of its handlers: it stops at the handler's
// edge, so it never unwinds through the toolkit, and goes to one reporter (the application's error
// box), after which the event loop goes on with nothing undone.

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace window {

// The message an error box shows for an exception, in UTF-8.
std::string describeException(const std::exception_ptr& error);

using ErrorReporter = std::function<void(const std::string& message)>;

// Runs one handler; an exception it lets out goes to the reporter (ignored without one).
void runGuarded(const ErrorReporter& reporter, const std::function<void()>& handler);

} // namespace window
