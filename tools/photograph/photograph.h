#pragma once
// The substitute photograph: a strawberry tart on a plate on a pink wooden table, rendered the
// same, bit for bit, on every run.

#include "crop.h"

#include "stimuli/picture.h"

#include <cstdint>
#include <vector>

namespace photograph {

stimuli::Picture renderPhotograph();
// Part of it, RGB, top row first: exactly the pixels the whole picture has there, for a fraction
// of the time.
std::vector<std::uint8_t> renderCrop(const Crop& crop);

} // namespace photograph
