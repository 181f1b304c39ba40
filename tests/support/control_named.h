#pragma once
// Tests name controls as the window's design does ("BitBtn2"); the program addresses them by id.

#include <gtest/gtest.h>

#include <string_view>

#include "window/controls.h"

namespace testing_support {

inline window::Control controlNamed(std::string_view name) {
    for (const window::ControlEntry& entry : window::kControls) {
        if (entry.name() == name) {
            return entry.id;
        }
    }
    ADD_FAILURE() << "no control named " << name;
    return window::Control::ImageV;
}

} // namespace testing_support
