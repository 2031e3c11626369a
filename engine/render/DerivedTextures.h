#pragma once

#include <cstdint>

#include "engine/core/Rect.h"
#include "engine/render/TextureFactory.h"

namespace engine {

// Caches the images derived from textures (halos, blurs, casings) so each is made once per
// source version, area and setting; the least recently used go when the cache is full.
class DerivedTextures {
public:
    enum class Kind { Blurred, Halo, Outline };

    // `area` in source pixels with y from the top row; `threshold` and `gain` are used by halos
    // only (gain is kept to quarter steps).
    static const PaddedTexture& Get(const Texture& source, Rect area, Kind kind, int size,
                                    float threshold = 0.0f, float gain = 1.0f);
    static int count();
    static void Clear();

    // Corners of a quad grown so that a padded image drawn on them lines up with the source.
    static void Expand(const Vector2 corners[4], Rect area, int padding, Vector2 out[4]);
};

}  // namespace engine
