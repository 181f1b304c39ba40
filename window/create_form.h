#pragma once
// Building the main window, the same on every toolkit: the pictures first (being made since the
// program started), then the window with every control, then its creation handler, all before
// anything is on screen. An error in FormCreate goes to the error box and start-up goes on; an
// error before it means there is no window, and the result says what failed.

#include <functional>
#include <future>
#include <memory>
#include <new>
#include <string>
#include <system_error>

#include "handler_errors.h"
#include "stimuli/picture_set.h"
#include "stimuli/result.h"
#include "texts.h"

namespace window {

using PictureLoad = std::future<stimuli::Result<stimuli::PictureSet>>;

// The pictures, made on a thread of their own: they need nothing of a toolkit, so the program
// starts them first and they are ready by the time the window is built, instead of adding their
// time to the start-up.
inline PictureLoad startLoadingPictures() {
    try {
        return std::async(std::launch::async, stimuli::loadEmbeddedPictureSet);
    } catch (const std::system_error&) {
        // No thread to be had: they are made when the window asks for them.
        return std::async(std::launch::deferred, stimuli::loadEmbeddedPictureSet);
    }
}

// The main window together with the pictures it shows; the pictures outlive the window.
template <class Form>
struct MainWindow {
    std::unique_ptr<stimuli::PictureSet> pictures;
    std::unique_ptr<Form> form;

    MainWindow() = default;
    MainWindow(MainWindow&&) = default;
    MainWindow& operator=(MainWindow&&) = default;
    ~MainWindow() { form.reset(); }
};

// `make` builds the window from the pictures; `reporterFor` gives the error box the built window
// reports its handlers' errors to.
template <class Form>
stimuli::Result<MainWindow<Form>> CreateForm(PictureLoad pictures,
                                             const std::function<std::unique_ptr<Form>(const stimuli::PictureSet&)>& make,
                                             const std::function<ErrorReporter(Form&)>& reporterFor) {
    MainWindow<Form> built;
    try {
        stimuli::Result<stimuli::PictureSet> set = pictures.get(); // what the thread threw, it throws here
        if (!set.ok()) {
            return stimuli::fail(std::string(kCannotReadPictures) + "\n" + set.error());
        }
        built.pictures = std::make_unique<stimuli::PictureSet>(std::move(set).value());
        built.form = make(*built.pictures);
    } catch (const std::bad_alloc&) {
        return stimuli::fail(std::string(kOutOfMemoryBuilding));
    }
    Form& form = *built.form;
    form.setErrorReporter(reporterFor(form));
    runGuarded(form.errorReporter(), [&] { form.FormCreate(&form); });
    return built;
}

} // namespace window
