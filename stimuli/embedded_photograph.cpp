#include "stimuli/embedded_photograph.h"

// Both labels come from the generated embedded_photograph_data.cpp; they are equal when the build
// had no photograph.
extern "C" const std::uint8_t measure_photograph_record[];
extern "C" const std::uint8_t measure_photograph_record_end[];

namespace stimuli {

std::span<const std::uint8_t> embeddedPhotographRecord() {
    return {measure_photograph_record, measure_photograph_record_end};
}

std::string_view embeddedPhotographSource() { return MEASURE_PHOTOGRAPH_SOURCE; }

} // namespace stimuli
