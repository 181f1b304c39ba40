#pragma once
// Seeded integer hashing and the value and gradient noise built on it: the only source of
// randomness in the photograph, so every run draws the same picture.

#include <cstdint>

namespace photograph {

std::uint32_t hash(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);
// Uniform in [0, 1) from a hash of the integers.
double hash01(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);

// Smooth noise in [-1, 1] over the plane and space; seed picks an independent field.
double valueNoise(double x, double y, std::uint32_t seed);
double gradientNoise(double x, double y, std::uint32_t seed);
double gradientNoise(double x, double y, double z, std::uint32_t seed);

// Octaves of gradient noise, each twice the frequency and `gain` times the amplitude of the last.
double fractalNoise(double x, double y, std::uint32_t seed, int octaves, double gain = 0.5);
double fractalNoise(double x, double y, double z, std::uint32_t seed, int octaves, double gain = 0.5);

} // namespace photograph
