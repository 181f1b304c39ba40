#include "handler_errors.h"

#include <QtGlobal>
#include <new>

namespace ui {

QString describeException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("メモリが不足しています");
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("不明なエラーが発生しました");
    }
}

void runGuarded(const ErrorReporter& reporter, const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        const QString message = describeException(std::current_exception());
        if (reporter) {
            reporter(message);
        } else {
            qWarning("%s", qPrintable(message));
        }
    }
}

} // namespace ui
