/*
 * Keeps colour keys sorted by time and blends linearly between the two around a given time,
 * holding the end colours outside the range.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient(std::initializer_list<Key> keys) {
    for (const Key& k : keys) AddKey(k.time, k.color);
}

void Gradient::AddKey(float time, Color color) {
    // A key with an equal time goes after the existing ones, which makes a hard colour step.
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Key& k) { return t < k.time; });
    keys_.insert(at, Key{time, color});
}

Color Gradient::Evaluate(float time) const {
    if (keys_.empty()) return Color::white();
    if (time <= keys_.front().time) return keys_.front().color;
    if (time >= keys_.back().time) return keys_.back().color;
    // The checks above guarantee a key on both sides.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    return span > 0.0f ? Color::Lerp(a.color, b.color, (time - a.time) / span) : b.color;
}

}  // namespace engine
