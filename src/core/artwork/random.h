// Seeded randomness for the artwork: the same seed gives the same picture on every platform.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace artwork {

// Only the raw output of std::mt19937 is fixed by the standard; the distributions are not,
// so values are derived from it here.
class Rng
{
public:
    explicit Rng(std::uint32_t seed)
        : m_engine(seed)
    { }

    double uniform() { return m_engine() / 4294967296.0; }
    double range(double low, double high) { return low + (high - low) * uniform(); }
    int below(int n) { return static_cast<int>(uniform() * n); }
    bool chance(double p) { return uniform() < p; }
    double gauss(double mean, double sigma);

private:
    // std::mt19937 with 32-bit words rather than uint_fast32_t's 64: the same sequence, drawn
    // faster (the dither draws six numbers per pixel).
    std::mersenne_twister_engine<std::uint32_t, 32, 624, 397, 31, 0x9908b0df, 11, 0xffffffff, 7,
                                 0x9d2c5680, 15, 0xefc60000, 18, 1812433253>
        m_engine;
};

// Smooth 2-D gradient noise in about [-1, 1]; coordinates are scene-relative, so a field
// looks the same at every resolution.
class Noise
{
public:
    explicit Noise(std::uint32_t seed);

    double at(double x, double y) const;
    // Sum of octaves, normalised to about [-1, 1].
    double fbm(double x, double y, int octaves, double gain = 0.5) const;

private:
    std::vector<int> m_perm;
};

} // namespace artwork
