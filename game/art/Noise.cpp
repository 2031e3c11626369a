/*
 * Produces repeatable pseudo-random numbers in two ways. The static functions are stateless: Hash
 * scrambles a lattice cell and a seed, Hash01 turns that into a fraction, and Value, Fbm and Cells
 * build smooth or cellular patterns on top. An instance steps its own state_ with each Next, so
 * its results depend on the order of calls.
 */
#include "game/art/Noise.h"

#include <algorithm>

#include <cmath>
#include "game/art/ArtMath.h"

namespace game {
namespace {

float Smooth(float t) {
    // The slope is zero at 0 and 1, so neighbouring cells join without a crease; 0.25 maps to
    // about 0.156.
    return t * t * (3.0f - 2.0f * t);
}

int Wrap(int v, int period) {
    if (period <= 0) return v;
    const int m = v % period;
    return m < 0 ? m + period : m;
}

}  // namespace

uint32_t Noise::Hash(int x, int y, uint32_t seed) {
    // Unsigned arithmetic makes the overflowing products wrap in a defined way, negative
    // coordinates included.
    uint32_t h = seed * 0x27d4eb2du;
    h ^= static_cast<uint32_t>(x) * 0x85ebca6bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xc2b2ae35u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

float Noise::Hash01(int x, int y, uint32_t seed) {
    // Dropping 8 bits leaves 24, which a float holds exactly, so the result cannot round up to 1.
    return static_cast<float>(Hash(x, y, seed) >> 8) / 16777216.0f;
}

float Noise::Value(float x, float y, uint32_t seed, int periodX, int periodY) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float tx = Smooth(x - fx);
    const float ty = Smooth(y - fy);
    // Each corner is wrapped on its own: with period 4, cell 3 blends corners 3 and 0, which
    // closes the seam.
    const int x0 = Wrap(ix, periodX), x1 = Wrap(ix + 1, periodX);
    const int y0 = Wrap(iy, periodY), y1 = Wrap(iy + 1, periodY);
    const float a = Hash01(x0, y0, seed);
    const float b = Hash01(x1, y0, seed);
    const float c = Hash01(x0, y1, seed);
    const float d = Hash01(x1, y1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Noise::Fbm(float x, float y, int octaves, uint32_t seed, int periodX, int periodY) {
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * Value(x, y, seed + static_cast<uint32_t>(o) * 1013u, periodX, periodY);
        norm += amp;
        amp *= 0.5f;
        x *= 2.0f;
        y *= 2.0f;
        // The periods double along with the coordinates, so every octave still repeats over the
        // original distance. A period of 0 stays 0, meaning no tiling.
        periodX *= 2;
        periodY *= 2;
    }
    // Three octaves give norm 1 + 0.5 + 0.25 = 1.75. `octaves` must be at least 1, or this is zero
    // over zero.
    return sum / norm;
}

void Noise::Cells(float x, float y, uint32_t seed, float& nearest, float& second) {
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    float d1 = 1e9f, d2 = 1e9f;
    for (int oy = -1; oy <= 1; ++oy) {
        for (int ox = -1; ox <= 1; ++ox) {
            const int cx = ix + ox;
            const int cy = iy + oy;
            // The point stays between 0.15 and 0.85 of its cell. The second coordinate uses a
            // changed seed, because one shared hash would put every point on its cell's diagonal.
            const float px = static_cast<float>(cx) + 0.15f + 0.7f * Hash01(cx, cy, seed);
            const float py =
                static_cast<float>(cy) + 0.15f + 0.7f * Hash01(cx, cy, seed ^ 0x5bd1e995u);
            const float d = FastLength(px - x, py - y);
            // A new nearest pushes the old one down to second place, so d1 <= d2 holds throughout.
            if (d < d1) {
                d2 = d1;
                d1 = d;
            } else if (d < d2) {
                d2 = d;
            }
        }
    }
    nearest = d1;
    second = d2;
}

float Noise::Next() {
    // A zero state would stay zero for ever; the constructor sets the lowest bit to rule that out,
    // and these steps never turn a nonzero state into zero.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

}  // namespace game
