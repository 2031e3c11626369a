#pragma once

#include <cstdint>

namespace engine {

// Uniform draws. Float ranges include both ends; int ranges include a and exclude b.
class Random {
public:
    // Until seeded, every process draws the same numbers (tests rely on it).
    static void InitState(uint32_t seed);
    // A seed from the system's entropy source, mixed with the time (alone when the source fails).
    static uint32_t SystemSeed();
    static float Range(float a, float b);
    static int Range(int a, int b);
    // A float in [0, 1], both ends included.
    static float value();
};

}  // namespace engine
