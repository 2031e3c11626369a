#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {

std::mt19937& Engine() {
    static std::mt19937 rng{12345u};
    return rng;
}

}  // namespace

void Random::InitState(uint32_t seed) {
    Engine().seed(seed);
}

float Random::value() {
    // Dividing by the largest draw makes 1 reachable, so ranges include their upper end.
    return static_cast<float>(static_cast<double>(Engine()()) /
                              static_cast<double>(std::mt19937::max()));
}

float Random::Range(float a, float b) {
    const float v = a + (b - a) * value();
    // Float rounding may step just past an end; keep the draw inside the range.
    const float lo = a < b ? a : b;
    const float hi = a < b ? b : a;
    return v < lo ? lo : (v > hi ? hi : v);
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    std::uniform_int_distribution<int64_t> dist(a, static_cast<int64_t>(b) - 1);
    return static_cast<int>(dist(Engine()));
}

}  // namespace engine
