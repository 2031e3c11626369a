#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// The real puck's own physics, noted before any variant changed them, so that a variant put
// away leaves the puck as the scene built it and the next one starts from there.
class PuckBaseline : public engine::Component {
public:
    // The puck's baseline, noted now when it has none yet; null without a body.
    static PuckBaseline* Of(engine::GameObject& puck);

    // Mass, drags and constraints back to the puck's own.
    void RestoreBody() const;
    // The circle collider gives way to a polygon of these points (local units); the new
    // collider takes part exactly when the circle did.
    void UsePolygon(const std::vector<engine::Vector2>& points) const;
    // A polygon collider gives way to a circle of the puck's own radius, again taking part
    // exactly when the polygon did.
    void UseCircle() const;
    float radius() const { return radius_; }

private:
    void Capture();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.0f;
    engine::RigidbodyConstraints2D constraints_ = engine::RigidbodyConstraints2D::None;
    float radius_ = 0.5f;
    engine::PhysicsMaterial2D material_;
};

}  // namespace game
