#include "startup.h"

#include <QMessageBox>
#include <new>
#include <system_error>

#include "application.h"
#include "window/texts.h"

namespace app {

PictureLoad startLoadingPictures() {
    try {
        return std::async(std::launch::async, stimuli::loadEmbeddedPictureSet);
    } catch (const std::system_error&) {
        // No thread to be had: they are made when the window asks for them.
        return std::async(std::launch::deferred, stimuli::loadEmbeddedPictureSet);
    }
}

stimuli::Result<MainWindow> CreateForm(const Application& application) {
    return CreateForm(application, std::async(std::launch::deferred, stimuli::loadEmbeddedPictureSet));
}

stimuli::Result<MainWindow> CreateForm(const Application& application, PictureLoad pictures) {
    MainWindow window;
    try {
        stimuli::Result<stimuli::PictureSet> set = pictures.get(); // what the thread threw, it throws here
        if (!set.ok()) {
            return stimuli::fail(std::string(window::kCannotReadPictures) + "\n" + set.error());
        }
        window.pictures = std::make_unique<stimuli::PictureSet>(std::move(set).value());
        window.form = std::make_unique<ui::TForm1>(ui::wrapPictureSet(*window.pictures));
    } catch (const std::bad_alloc&) {
        return stimuli::fail(std::string(window::kOutOfMemoryBuilding));
    }
    // From here on an error escaping a handler is shown in the error box and the program goes
    // on; for FormCreate that means the window opens with what it had set up.
    window.form->setErrorReporter(
        [&application](const std::string& message) { application.reportError(QString::fromStdString(message)); });
    window::runGuarded(window.form->errorReporter(), [&] { window.form->FormCreate(window.form.get()); });
    return window;
}

void showFatalBox(const QString& caption, const QString& reason) {
    QMessageBox box(QMessageBox::Critical, caption,
                    QString::fromUtf8(window::kCannotCreateWindow.data(), qsizetype(window::kCannotCreateWindow.size())) +
                        QStringLiteral("\n\n") + reason, QMessageBox::Ok);
    box.exec();
}

} // namespace app
