#include "engine/core/Random.h"

#include <chrono>
#include <exception>
#include <optional>
#include <random>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::mt19937& Engine() {
    static std::mt19937 rng{12345u};
    return rng;
}

// Two launches a moment apart differ in the clock's low bits; the mix spreads them over the seed.
uint32_t TimeSeed() {
    const auto ticks =
        static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    uint64_t z = ticks + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>(z ^ (z >> 31));
}

std::optional<uint32_t> EntropySeed() {
#if defined(__cpp_exceptions)
    try {
        std::random_device device;
        return device();
    } catch (const std::exception& e) {
        Log::Warning("Random: no entropy source (", e.what(), "); seeding from the clock");
        return std::nullopt;
    }
#else
    std::random_device device;  // built without exceptions, a failing source aborts here
    return device();
#endif
}

}  // namespace

uint32_t Random::SystemSeed() {
    // A source that is not really random (some platforms' random_device) still differs by time.
    const std::optional<uint32_t> entropy = EntropySeed();
    return entropy ? *entropy ^ TimeSeed() : TimeSeed();
}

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
