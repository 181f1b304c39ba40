#pragma once
// The pseudo-random generator the draw uses, behind an interface so tests can script it.

#include <cstdint>
#include <random>

namespace trial {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Seeds the generator; called once per run.
    virtual void Randomize() = 0;
    // A uniform integer 0..n-1.
    virtual std::int32_t Random(std::int32_t n) = 0;
};

// The generator of a real run: seeded once from the high-resolution clock, never reseeded.
class ClockSeededRandom final : public RandomSource {
public:
    void Randomize() override;
    std::int32_t Random(std::int32_t n) override;

private:
    std::mt19937 engine_;
};

} // namespace trial
