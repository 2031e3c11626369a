#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// Colours (alpha included) over 0..1 through keys, blended straight between them.
class Gradient {
public:
    struct Key {
        float time = 0.0f;
        Color color;
    };

    Gradient() = default;
    Gradient(std::initializer_list<Key> keys);
    // From one colour to another.
    static Gradient Between(Color from, Color to) { return {{0.0f, from}, {1.0f, to}}; }

    void AddKey(float time, Color color);
    const std::vector<Key>& keys() const { return keys_; }
    // White with no key.
    Color Evaluate(float time) const;

private:
    std::vector<Key> keys_;
};

}  // namespace engine
