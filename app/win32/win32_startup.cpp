#include "win32_shell/win32_startup.h"

#include "win32_shell/win32_application.h"

namespace win32 {

StimulusPictures picturesOf(const stimuli::PictureSet& set) {
    StimulusPictures pictures;
    pictures.unfiltered = set.unfiltered();
    for (int index = 1; index <= 13; ++index) {
        pictures.levels[std::size_t(index - 1)] = set.level(index);
    }
    return pictures;
}

stimuli::Result<MainWindow> CreateForm(window::PictureLoad pictures) {
    return window::CreateForm<TForm1>(
        std::move(pictures), [](const stimuli::PictureSet& set) { return std::make_unique<TForm1>(picturesOf(set)); },
        [](TForm1& form) -> window::ErrorReporter {
            return [&form](const std::string& message) { showErrorBox(form.handle(), message); };
        });
}

} // namespace win32
