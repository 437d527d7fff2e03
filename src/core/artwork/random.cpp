#include "core/artwork/random.h"

#include <cmath>
#include <numbers>

namespace artwork {

double Rng::gauss(double mean, double sigma)
{
    const double u1 = 1.0 - uniform(); // never 0, log stays finite
    const double u2 = uniform();
    return mean + sigma * std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
}

Noise::Noise(std::uint32_t seed)
    : m_perm(512)
{
    Rng rng(seed);
    std::vector<int> p(256);
    for (int i = 0; i < 256; ++i)
        p[i] = i;
    // Own Fisher-Yates: std::shuffle's algorithm differs between standard libraries.
    for (int i = 255; i > 0; --i)
        std::swap(p[i], p[rng.below(i + 1)]);
    for (int i = 0; i < 512; ++i)
        m_perm[i] = p[i & 255];
}

namespace {

// The eight gradient directions of the lattice, as x and y factors: (1, 1), (1, -1), (-1, 1),
// (-1, -1), (1, 0), (-1, 0), (0, 1), (0, -1). Multiplying by 1 or 0 and adding 0 is exact, so
// this gives the same values as spelling each direction out, without a branch.
constexpr double GradX[8] = {1, 1, -1, -1, 1, -1, 0, 0};
constexpr double GradY[8] = {1, -1, 1, -1, 0, 0, 1, -1};

inline double grad(int hash, double x, double y)
{
    return GradX[hash & 7] * x + GradY[hash & 7] * y;
}

} // namespace

static double fade(double t)
{
    return t * t * t * (t * (t * 6 - 15) + 10);
}

double Noise::at(double x, double y) const
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int xi = static_cast<int>(fx) & 255;
    const int yi = static_cast<int>(fy) & 255;
    const double dx = x - fx;
    const double dy = y - fy;
    const double u = fade(dx);
    const double v = fade(dy);
    const int a = m_perm[xi] + yi;
    const int b = m_perm[xi + 1] + yi;
    const double n00 = grad(m_perm[a], dx, dy);
    const double n10 = grad(m_perm[b], dx - 1, dy);
    const double n01 = grad(m_perm[a + 1], dx, dy - 1);
    const double n11 = grad(m_perm[b + 1], dx - 1, dy - 1);
    const double nx0 = n00 + u * (n10 - n00);
    const double nx1 = n01 + u * (n11 - n01);
    return 0.7 * (nx0 + v * (nx1 - nx0));
}

double Noise::fbm(double x, double y, int octaves, double gain) const
{
    double sum = 0;
    double amplitude = 1;
    double norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Offsets keep the octaves' lattice points from lining up.
        sum += amplitude * at(x + i * 17.31, y - i * 9.73);
        norm += amplitude;
        amplitude *= gain;
        x *= 2.03;
        y *= 2.03;
    }
    return sum / norm;
}

} // namespace artwork
