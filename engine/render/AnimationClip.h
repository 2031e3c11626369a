#pragma once

#include <functional>

namespace engine {

class GameObject;

// A short procedural clip: `sample` poses the animated object for t, the progress through one
// run of the clip from 0 (start) to 1 (end).
struct AnimationClip {
    float length = 1.0f;  // seconds
    bool loop = false;
    std::function<void(GameObject&, float t)> sample;
};

}  // namespace engine
