#pragma once
// Building the main window on Windows: its pictures, its controls, then its creation handler,
// before anything is on screen.

#include "win32/win32_form1.h"
#include "stimuli/picture_set.h"
#include "stimuli/result.h"
#include "app/create_form.h"

namespace win32 {

using MainWindow = window::MainWindow<TForm1>;

// The picture holders' pictures from the set, without copying them.
StimulusPictures picturesOf(const stimuli::PictureSet& set);

// Reads the pictures (being made on a thread of their own since the program started), builds
// `Form1` and runs `FormCreate`. An error in FormCreate goes to the error box and start-up goes
// on; an error before it means there is no window, and the result says what failed.
stimuli::Result<MainWindow> CreateForm(window::PictureLoad pictures);

} // namespace win32
