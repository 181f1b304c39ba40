#include "startup.h"

#include <QMessageBox>
#include <new>

#include "application.h"

namespace app {

stimuli::Result<MainWindow> CreateForm(const Application& application) {
    MainWindow window;
    try {
        stimuli::Result<stimuli::PictureSet> set = stimuli::loadEmbeddedPictureSet();
        if (!set.ok()) {
            return stimuli::fail("埋め込まれた刺激画像を読み込めません。\n" + set.error());
        }
        window.pictures = std::make_unique<stimuli::PictureSet>(std::move(set).value());
        window.form = std::make_unique<ui::TForm1>(ui::wrapPictureSet(*window.pictures));
    } catch (const std::bad_alloc&) {
        return stimuli::fail("メインウィンドウを作成する途中でメモリが不足しました。");
    }
    try {
        window.form->FormCreate(window.form.get());
    } catch (const std::bad_alloc&) {
        application.reportError(QStringLiteral("メモリが不足しています"));
    } catch (const std::exception& error) {
        application.reportError(QString::fromLocal8Bit(error.what()));
    }
    return window;
}

void showFatalBox(const QString& caption, const QString& reason) {
    QMessageBox box(QMessageBox::Critical, caption,
                    QStringLiteral("メインウィンドウを作成できませんでした。\n\n") + reason, QMessageBox::Ok);
    box.exec();
}

} // namespace app
