#pragma once
// What the window does with an error that escapes one of its handlers: it stops at the handler's
// edge, so it never unwinds through the toolkit, and goes to one reporter (the application's error
// box), after which the event loop goes on with nothing undone.

#include <QString>
#include <exception>
#include <functional>

namespace ui {

// The message an error box shows for the exception in flight.
QString describeException(const std::exception_ptr& error);

using ErrorReporter = std::function<void(const QString& message)>;

// Runs one handler; an exception it lets out goes to the reporter, or to the log without one.
void runGuarded(const ErrorReporter& reporter, const std::function<void()>& handler);

} // namespace ui
