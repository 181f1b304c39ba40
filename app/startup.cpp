#include "startup.h"

#include <QMessageBox>

#include "application.h"
#include "window/texts.h"

namespace app {

stimuli::Result<MainWindow> CreateForm(const Application& application) {
    return CreateForm(application, std::async(std::launch::deferred, stimuli::loadEmbeddedPictureSet));
}

stimuli::Result<MainWindow> CreateForm(const Application& application, PictureLoad pictures) {
    return window::CreateForm<ui::TForm1>(
        std::move(pictures),
        [](const stimuli::PictureSet& set) { return std::make_unique<ui::TForm1>(ui::wrapPictureSet(set)); },
        [&application](ui::TForm1&) -> window::ErrorReporter {
            return [&application](const std::string& message) { application.reportError(QString::fromStdString(message)); };
        });
}

void showFatalBox(const QString& caption, const QString& reason) {
    QMessageBox box(QMessageBox::Critical, caption,
                    QString::fromUtf8(window::kCannotCreateWindow.data(), qsizetype(window::kCannotCreateWindow.size())) +
                        QStringLiteral("\n\n") + reason, QMessageBox::Ok);
    box.exec();
}

} // namespace app
