#pragma once
// Building the main window: its pictures, its controls, then its creation handler.

#include <QString>

#include "stimuli/picture_set.h"
#include "stimuli/result.h"
#include "ui/form1.h"
#include "window/create_form.h"

namespace app {

class Application;

using MainWindow = window::MainWindow<ui::TForm1>;
using window::PictureLoad;
using window::startLoadingPictures;

// Reads the pictures (or waits for those being loaded), builds `Form1` and runs `FormCreate`
// before anything is on screen. An error in FormCreate is reported and start-up goes on; an error
// before it means there is no window, and the result says what failed.
stimuli::Result<MainWindow> CreateForm(const Application& application);
stimuli::Result<MainWindow> CreateForm(const Application& application, PictureLoad pictures);

// The box of a start-up that cannot build its window, in Japanese.
void showFatalBox(const QString& caption, const QString& reason);

} // namespace app
