#include "engine/render/CameraShake.h"

#include <algorithm>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// A generator of its own: a shake only moves the picture and must not shift the game's draws.
float Jitter(float reach) {
    static std::minstd_rand generator(0x5eed);
    return std::uniform_real_distribution<float>(-reach, reach)(generator);
}

}  // namespace

void CameraShake::Shake(float strength, float duration) {
    Camera* camera = Camera::main();
    if (camera == nullptr || strength <= 0.0f || duration <= 0.0f) return;
    auto* shake = camera->gameObject().GetComponent<CameraShake>();
    if (shake == nullptr) shake = camera->gameObject().AddComponent<CameraShake>();
    shake->strength_ = std::max(shake->remaining_ > 0.0f ? shake->strength_ : 0.0f, strength);
    shake->duration_ = std::max(shake->remaining_, duration);
    shake->remaining_ = shake->duration_;
}

void CameraShake::Update() {
    auto* camera = gameObject().GetComponent<Camera>();
    if (camera == nullptr) return;
    if (remaining_ <= 0.0f) {
        camera->shakeOffset = {};
        return;
    }
    remaining_ = std::max(0.0f, remaining_ - Time::unscaledDeltaTime());
    // Fades out on a square, so the first frames carry the kick.
    const float fade = remaining_ / duration_;
    const float reach = strength_ * fade * fade;
    camera->shakeOffset = {Jitter(reach), Jitter(reach)};
}

void CameraShake::OnDisable() {
    if (auto* camera = gameObject().GetComponent<Camera>()) camera->shakeOffset = {};
    remaining_ = 0.0f;
}

}  // namespace engine
