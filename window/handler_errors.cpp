#include "window/handler_errors.h"

#include <new>

#include "window/box_texts.h"

namespace window {

std::string describeException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return std::string(kOutOfMemory);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return std::string(kUnknownError);
    }
}

void runGuarded(const ErrorReporter& reporter, const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        const std::string message = describeException(std::current_exception());
        if (reporter) {
            reporter(message);
        }
    }
}

} // namespace window
