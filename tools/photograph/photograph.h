#pragma once
// The substitute photograph: a strawberry tart on a plate on a pink wooden table, rendered the
// same, bit for bit, on every run.

#include "stimuli/picture.h"

namespace photograph {

stimuli::Picture renderPhotograph();

} // namespace photograph
