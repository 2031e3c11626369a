#pragma once

#include "engine/core/Component.h"

namespace engine {

// Shakes the picture of the main camera for a moment. Only drawing moves: the camera's
// transform stays put, so touch mapping and game queries see the table where it is.
class CameraShake : public Component {
public:
    // Starts a shake of `strength` world units fading over `duration` seconds of real time; a
    // shake already running goes on at the stronger and longer of the two. No main camera: none.
    static void Shake(float strength, float duration);

    void Update() override;
    void OnDisable() override;

    float strength() const { return strength_; }
    float remaining() const { return remaining_; }

private:
    float strength_ = 0.0f;
    float duration_ = 0.0f;
    float remaining_ = 0.0f;
};

}  // namespace engine
