#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/ShapeBuilder2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class Transform;

// Base of the 2-D colliders. A collider takes part while it is enabled on an active object. It
// attaches to the nearest Rigidbody2D on its object or a parent, else to a static body of its
// own. Its shape follows the transform's world scale (checked every physics step) and `offset`
// (in local space, scaled too).
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    const PhysicsMaterial2D& sharedMaterial() const { return material_; }
    void SetSharedMaterial(const PhysicsMaterial2D& material);

    // The body this collider moves with; null when static or not in the simulation.
    Rigidbody2D* attachedRigidbody() const;
    // World bounds of the shapes in the simulation (a point at the transform when none).
    Bounds bounds() const;
    bool OverlapPoint(Vector2 point) const;
    bool IsTouching(const Collider2D& other) const;
    // Box2D shapes behind this collider (0 while out of the simulation or degenerate).
    int shapeCount() const { return static_cast<int>(binding_.fixtures.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider2D() = default;
    Collider2D(const Collider2D& other) = default;

    // Describes the shape in local space; offset and scale are applied by the builder.
    virtual void BuildShapes(ShapeBuilder2D& builder) const = 0;
    // Subclasses call this when their geometry changes, so the fixtures follow at once.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class FixtureBuilder;
    friend class Physics2D;

    // Simulation state; a copy starts without any.
    struct Binding {
        Binding() = default;
        Binding(const Binding&) {}
        Binding& operator=(const Binding&) = default;

        bool registered = false;  // between OnEnable and OnDisable
        Rigidbody2D* rigidbody = nullptr;
        b2Body* body = nullptr;
        bool ownBody = false;  // a static body of its own, placed at the transform
        std::vector<b2Fixture*> fixtures;
        const Transform* parent = nullptr;  // parent when attached, to notice re-parenting
        float key[5] = {0, 0, 0, 0, 0};     // world scale and pose on the body when built
        Vector2 syncedPosition;             // own static body: transform as last placed
        float syncedAngle = 0.0f;
    };

    bool isTrigger_ = false;
    Vector2 offset_;
    PhysicsMaterial2D material_;
    Binding binding_;
};

}  // namespace engine
