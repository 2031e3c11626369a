/*
 * Keeps a list of enabled cameras and converts between screen pixels and world units. OnEnable and
 * OnDisable maintain the list that main() searches, and both conversions rest on
 * WorldUnitsPerPixel.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

// Holds plain pointers without owning them, in the order the cameras were enabled; that order
// decides the fallback in main().
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera* Camera::main() {
    for (Camera* c : Enabled()) {
        if (c->gameObject().CompareTag("MainCamera")) return c;
    }
    return Enabled().empty() ? nullptr : Enabled().front();
}

void Camera::OnEnable() {
    Enabled().push_back(this);
}

void Camera::OnDisable() {
    auto& cams = Enabled();
    cams.erase(std::remove(cams.begin(), cams.end(), this), cams.end());
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}
float Camera::WorldUnitsPerPixel() const {
    return 2.0f * orthographicSize / static_cast<float>(pixelHeight());
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 eye = transform().position();
    const float unit = WorldUnitsPerPixel();
    return {eye.x + (screen.x - pixelWidth() * 0.5f) * unit,
            eye.y + (screen.y - pixelHeight() * 0.5f) * unit, eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 eye = transform().position();
    const float unit = WorldUnitsPerPixel();
    return {(world.x - eye.x) / unit + pixelWidth() * 0.5f,
            (world.y - eye.y) / unit + pixelHeight() * 0.5f, world.z - eye.z};
}

}  // namespace engine
