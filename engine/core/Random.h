#pragma once

#include <cstdint>

namespace engine {

// Uniform draws. Float ranges include both ends; int ranges include a and exclude b.
class Random {
public:
    static void InitState(uint32_t seed);
    static float Range(float a, float b);
    static int Range(int a, int b);
    // A float in [0, 1], both ends included.
    static float value();
};

}  // namespace engine
