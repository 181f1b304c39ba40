#pragma once
// Building the main window: its pictures, its controls, then its creation handler.

#include <QString>
#include <future>
#include <memory>

#include "stimuli/picture_set.h"
#include "stimuli/result.h"
#include "ui/form1.h"

namespace app {

class Application;

// The main window together with the pictures it shows; the pictures outlive the window.
struct MainWindow {
    std::unique_ptr<stimuli::PictureSet> pictures;
    std::unique_ptr<ui::TForm1> form;

    MainWindow() = default;
    MainWindow(MainWindow&&) = default;
    MainWindow& operator=(MainWindow&&) = default;
    ~MainWindow() { form.reset(); }
};

// The pictures, being made on a thread of their own. They need nothing of Qt, so the program
// starts them before the application object and they are ready by the time the window is built,
// instead of adding their time to the start-up.
using PictureLoad = std::future<stimuli::Result<stimuli::PictureSet>>;
PictureLoad startLoadingPictures();

// Reads the pictures (or waits for those being loaded), builds `Form1` and runs `FormCreate`
// before anything is on screen. An error in FormCreate is reported and start-up goes on; an error
// before it means there is no window, and the result says what failed.
stimuli::Result<MainWindow> CreateForm(const Application& application);
stimuli::Result<MainWindow> CreateForm(const Application& application, PictureLoad pictures);

// The box of a start-up that cannot build its window, in Japanese.
void showFatalBox(const QString& caption, const QString& reason);

} // namespace app
