#pragma once

#include <cstdint>

namespace game {

// Deterministic noise for generated art: the same seed always draws the same picture.
class Noise {
public:
    static uint32_t Hash(int x, int y, uint32_t seed);
    // Uniform in [0, 1).
    static float Hash01(int x, int y, uint32_t seed);
    // Smooth value noise in [0, 1]; one lattice cell per unit. periodX > 0 makes it tile in x
    // every periodX units (same for y), so scrolling layers wrap without a seam.
    static float Value(float x, float y, uint32_t seed, int periodX = 0, int periodY = 0);
    // Sum of octaves of value noise, normalised to [0, 1].
    static float Fbm(float x, float y, int octaves, uint32_t seed, int periodX = 0,
                     int periodY = 0);
    // Cellular noise: distances to the nearest and second nearest feature point (cell units).
    static void Cells(float x, float y, uint32_t seed, float& nearest, float& second);

    // A small sequential generator for placing things (stars, particles).
    explicit Noise(uint32_t seed) : state_((seed * 2654435761u + 0x9e3779b9u) | 1u) {}
    float Next();  // [0, 1)
    float Range(float a, float b) { return a + (b - a) * Next(); }

private:
    uint32_t state_;
};

}  // namespace game
