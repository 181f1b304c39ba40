#include "app/create_form.h"

namespace app {

std::string fatalBoxText(stimuli::LoadProblem problem) {
    std::string_view reason = window::kPhotographDamaged;
    switch (problem) {
    case stimuli::LoadProblem::NoPhotograph: reason = window::kPhotographMissing; break;
    case stimuli::LoadProblem::NoMemory: reason = window::kNoMemoryForPictures; break;
    case stimuli::LoadProblem::None:
    case stimuli::LoadProblem::DamagedPhotograph: break;
    }
    return std::string(window::kCannotCreateWindow) + "\n\n" + std::string(reason);
}

} // namespace app
