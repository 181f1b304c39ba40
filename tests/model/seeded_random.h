#pragma once
// A generator with a fixed seed. The window gets one and the model another with the same seed,
// so both draw the same orders without the model ever reading the window's.

#include <cstdint>
#include <random>

#include "trial/random_source.h"

namespace model {

class SeededRandom final : public trial::RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : seed_(seed) {}
    void Randomize() override { engine_.seed(seed_); }
    std::int32_t Random(std::int32_t n) override {
        return static_cast<std::int32_t>(engine_() % static_cast<std::uint32_t>(n));
    }

private:
    std::uint32_t seed_;
    std::mt19937 engine_;
};

} // namespace model
