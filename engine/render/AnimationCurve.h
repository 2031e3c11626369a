#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// A value over time through keyframes, straight between keys and flat past the ends.
class AnimationCurve {
public:
    struct Keyframe {
        float time = 0.0f;
        float value = 0.0f;
    };

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    static AnimationCurve Constant(float value) { return {{0.0f, value}}; }
    static AnimationCurve Linear(float time0, float value0, float time1, float value1) {
        return {{time0, value0}, {time1, value1}};
    }

    void AddKey(float time, float value);
    const std::vector<Keyframe>& keys() const { return keys_; }
    // 0 with no key.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
