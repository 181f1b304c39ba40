#include "stimulus_images.h"

#include "stimuli/picture_set.h"

namespace ui {
namespace {

// RGB32 is what the backing store draws without converting; the set keeps its pixels in it.
QImage wrap(const std::uint32_t* pixels) {
    return QImage(reinterpret_cast<const uchar*>(pixels), stimuli::kPictureSide, stimuli::kPictureSide,
                  stimuli::kPictureSide * 4, QImage::Format_RGB32);
}

} // namespace

StimulusImages wrapPictureSet(const stimuli::PictureSet& set) {
    StimulusImages images;
    images.unfiltered = wrap(set.unfiltered());
    for (int index = 1; index <= 13; ++index) {
        images.levels[std::size_t(index - 1)] = wrap(set.level(index));
    }
    return images;
}

} // namespace ui
