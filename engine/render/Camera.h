#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// An orthographic camera looking down the z axis at its transform's x, y. Screen space is in
// pixels with (0, 0) at the LOWER-left corner; the screen is engine::Screen's size.
class Camera : public Component {
public:
    // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();

    float orthographicSize = 5.0f;  // half the visible height in world units
    Color backgroundColor{0.02f, 0.01f, 0.06f, 1.0f};
    // Where the picture is drawn from, off the transform, in world units (CameraShake sets it);
    // the conversions below ignore it.
    Vector2 shakeOffset;

    float aspect() const;  // width / height of the screen
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;  // z of the result: camera z + screen.z
    Vector3 WorldToScreenPoint(Vector3 world) const;   // z of the result: world z - camera z
    float WorldUnitsPerPixel() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
