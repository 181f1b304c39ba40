/*
 * Deterministic hashing and lattice noise, with no state. mixBits scrambles integers; hash and
 * hash01 chain it over up to three inputs. The noise functions find the lattice cell round a
 * point, hash each corner into a value or a gradient, and blend the corners with faded weights.
 * The fractal versions sum octaves of the gradient noise and divide by the summed amplitudes.
 */
#include "noise.h"

#include <cmath>

namespace photograph {
namespace {

// Alternating xor-shifts and odd multiplies spread every input bit over the whole output.
std::uint32_t mixBits(std::uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}

// One round of mixing is plenty for picking a lattice corner's gradient or value.
std::uint32_t corner(std::uint32_t x, std::uint32_t y, std::uint32_t z, std::uint32_t seed) {
    // Each coordinate has its own multiplier, so swapping x and y, or changing the seed, lands on
    // an unrelated corner.
    return mixBits(x * 0x8da6b343U ^ y * 0xd8163841U ^ z * 0xcb1ab31fU ^ seed * 0x165667b1U);
}

// Going through int32 makes negative cells wrap: -0.3 gives -1, i.e. 0xFFFFFFFF, and adding 1
// wraps to 0, the same cell as 0.2 gets.
std::uint32_t cell(double v) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(v))); }

// 6t⁵ - 15t⁴ + 10t³: 0 at 0, 1 at 1, 0.5 at 0.5, with flat first and second derivatives at both
// ends, so no creases show at cell borders.
double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// Gradient directions: unit vectors at 16 angles in the plane, 12 cube-edge directions in space.
constexpr double kDirections[16][2] = {
    {1, 0},
    {0.92387953251128674, 0.38268343236508978},
    {0.70710678118654757, 0.70710678118654746},
    {0.38268343236508984, 0.92387953251128674},
    {6.123233995736766e-17, 1},
    {-0.38268343236508973, 0.92387953251128674},
    {-0.70710678118654746, 0.70710678118654757},
    {-0.92387953251128674, 0.38268343236508989},
    {-1, 1.2246467991473532e-16},
    {-0.92387953251128685, -0.38268343236508967},
    {-0.70710678118654768, -0.70710678118654746},
    {-0.38268343236509034, -0.92387953251128652},
    {-1.8369701987210297e-16, -1},
    {0.38268343236509, -0.92387953251128663},
    {0.70710678118654735, -0.70710678118654768},
    {0.92387953251128652, -0.38268343236509039},
};

double grad2(std::uint32_t h, double x, double y) {
    // The low four bits pick one of the 16 directions, 22.5° apart.
    const double* d = kDirections[h & 15U];
    return d[0] * x + d[1] * y;
}

double grad3(std::uint32_t h, double x, double y, double z) {
    // Twelve gradients, each along a cube edge's diagonal with two nonzero unit components.
    switch (h % 12U) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x + z;
    case 5: return -x + z;
    case 6: return x - z;
    case 7: return -x - z;
    case 8: return y + z;
    case 9: return -y + z;
    case 10: return y - z;
    default: return -y - z;
    }
}

} // namespace

std::uint32_t hash(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // c is mixed first, then folded into b, then into a, so each input passes through a different
    // number of rounds.
    return mixBits(a * 0x9e3779b1U ^ mixBits(b * 0x85ebca77U ^ mixBits(c + 0x27d4eb2fU)));
}

double hash01(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // The top 24 bits fit a double exactly; the largest, 16777215, gives 1 - 2⁻²⁴, so 1 itself
    // never comes out.
    return static_cast<double>(hash(a, b, c) >> 8) * (1.0 / 16777216.0);
}

double valueNoise(double x, double y, std::uint32_t seed) {
    const std::uint32_t ix = cell(x), iy = cell(y);
    const double fx = fade(x - std::floor(x)), fy = fade(y - std::floor(y));
    auto at = [&](std::uint32_t dx, std::uint32_t dy) {
        // The top 24 bits scaled into [-1, 1); at an integer point the result is exactly that
        // corner's value.
        return static_cast<double>(corner(ix + dx, iy + dy, 0, seed) >> 8) * (2.0 / 16777216.0) - 1;
    };
    const double top = at(0, 0) + (at(1, 0) - at(0, 0)) * fx;
    const double bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * fx;
    return top + (bottom - top) * fy;
}

double gradientNoise(double x, double y, std::uint32_t seed) {
    const std::uint32_t ix = cell(x), iy = cell(y);
    const double rx = x - std::floor(x), ry = y - std::floor(y);
    const double fx = fade(rx), fy = fade(ry);
    auto at = [&](std::uint32_t dx, std::uint32_t dy) {
        return grad2(corner(ix + dx, iy + dy, 0, seed), rx - dx, ry - dy);
    };
    const double top = at(0, 0) + (at(1, 0) - at(0, 0)) * fx;
    const double bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * fx;
    // Gradient noise is 0 at every lattice point and rarely reaches its limits, so it is stretched
    // towards [-1, 1].
    return (top + (bottom - top) * fy) * 1.41;
}

double gradientNoise(double x, double y, double z, std::uint32_t seed) {
    const std::uint32_t ix = cell(x), iy = cell(y), iz = cell(z);
    const double rx = x - std::floor(x), ry = y - std::floor(y), rz = z - std::floor(z);
    const double fx = fade(rx), fy = fade(ry), fz = fade(rz);
    auto at = [&](std::uint32_t dx, std::uint32_t dy, std::uint32_t dz) {
        // The shift hands grad3 bits other than the lowest of the hash.
        return grad3(corner(ix + dx, iy + dy, iz + dz, seed) >> 4, rx - dx, ry - dy, rz - dz);
    };
    auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
    const double near = lerp(lerp(at(0, 0, 0), at(1, 0, 0), fx), lerp(at(0, 1, 0), at(1, 1, 0), fx), fy);
    const double far = lerp(lerp(at(0, 0, 1), at(1, 0, 1), fx), lerp(at(0, 1, 1), at(1, 1, 1), fx), fy);
    return lerp(near, far, fz);
}

double fractalNoise(double x, double y, std::uint32_t seed, int octaves, double gain) {
    double sum = 0, amplitude = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave gets its own field by offsetting the seed by 101.
        sum += amplitude * gradientNoise(x, y, seed + static_cast<std::uint32_t>(i) * 101U);
        norm += amplitude;
        amplitude *= gain;
        // Rotate a little between octaves so the lattice never lines up.
        const double nx = x * 1.6 - y * 1.2, ny = x * 1.2 + y * 1.6;
        x = nx;
        y = ny;
    }
    // Dividing by the summed amplitudes keeps the range of a single octave: with gain 0.5, three
    // octaves divide by 1.75.
    return sum / norm;
}

double fractalNoise(double x, double y, double z, std::uint32_t seed, int octaves, double gain) {
    double sum = 0, amplitude = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * gradientNoise(x, y, z, seed + static_cast<std::uint32_t>(i) * 101U);
        norm += amplitude;
        amplitude *= gain;
        // Space needs no rotation; 2.03 rather than 2 keeps octaves' lattices from coinciding.
        x *= 2.03;
        y *= 2.03;
        z *= 2.03;
    }
    return sum / norm;
}

} // namespace photograph
