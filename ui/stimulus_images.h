#pragma once
// The fourteen pictures as the window holds them: images that draw without conversion.

#include <QImage>
#include <array>

namespace stimuli {
class PictureSet;
}

namespace ui {

struct StimulusImages {
    QImage unfiltered;              // Image100
    std::array<QImage, 13> levels;  // level index 1..13 at [0..12]: Image00 ... Image60
};

// Wraps the set's pixel arrays without copying them; the set must outlive the images.
StimulusImages wrapPictureSet(const stimuli::PictureSet& set);

} // namespace ui
