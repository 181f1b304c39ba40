#include "startup.h"

#include <new>

#include "application.h"
#include "window/texts.h"

namespace win32 {

StimulusPictures picturesOf(const stimuli::PictureSet& set) {
    StimulusPictures pictures;
    pictures.unfiltered = set.unfiltered();
    for (int index = 1; index <= 13; ++index) {
        pictures.levels[std::size_t(index - 1)] = set.level(index);
    }
    return pictures;
}

stimuli::Result<MainWindow> CreateForm(std::future<stimuli::Result<stimuli::PictureSet>> pictures) {
    MainWindow window;
    try {
        stimuli::Result<stimuli::PictureSet> set = pictures.get(); // what the thread threw, it throws here
        if (!set.ok()) {
            return stimuli::fail(std::string(window::kCannotReadPictures) + "\n" + set.error());
        }
        window.pictures = std::make_unique<stimuli::PictureSet>(std::move(set).value());
        window.form = std::make_unique<TForm1>(picturesOf(*window.pictures));
    } catch (const std::bad_alloc&) {
        return stimuli::fail(std::string(window::kOutOfMemoryBuilding));
    }
    TForm1& form = *window.form;
    form.setErrorReporter([&form](const std::string& message) { showErrorBox(form.handle(), message); });
    window::runGuarded(form.errorReporter(), [&] { form.FormCreate(&form); });
    return window;
}

} // namespace win32
