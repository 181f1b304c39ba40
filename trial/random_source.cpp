#include "trial/random_source.h"

#include <chrono>

namespace trial {

void ClockSeededRandom::Randomize() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    const auto value = static_cast<std::uint64_t>(ticks);
    std::seed_seq seed{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
    engine_.seed(seed);
}

std::int32_t ClockSeededRandom::Random(std::int32_t n) {
    std::uniform_int_distribution<std::int32_t> distribution(0, n - 1);
    return distribution(engine_);
}

} // namespace trial
