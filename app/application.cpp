#include "application.h"

#include <QFileInfo>
#include <QMessageBox>
#include <exception>

#include "ui/handler_errors.h"

namespace app {

QString applicationTitle(const QString& executablePath) {
    QString name = QFileInfo(executablePath).fileName();
    name.truncate(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')));
    return name.left(1) + name.mid(1).toLower();
}

QString errorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) {
        return message + QLatin1Char('.');
    }
    return message;
}

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv), title_(applicationTitle(applicationFilePath())) {
    reporter_ = [](const QString& caption, const QString& text) {
        QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
        box.exec();
    };
}

void Application::reportError(const QString& message) const { reporter_(title_, errorBoxText(message)); }

bool Application::notify(QObject* receiver, QEvent* event) {
    // The window stops its handlers' errors itself; this stops whatever else would cross the
    // event loop.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportError(ui::describeException(std::current_exception()));
    }
    return false;
}

} // namespace app
