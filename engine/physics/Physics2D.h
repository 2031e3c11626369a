#pragma once

#include <limits>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

// World-wide physics settings and queries. There is one world per process; Runtime::Reset
// empties it and restores the defaults. Queries first bring moved transforms into the world.
class Physics2D {
public:
    static constexpr Vector2 kDefaultGravity{0.0f, -9.81f};
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);
    // Whether queries report trigger colliders (true by default).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Takes effect on a touching pair at once: it separates in the next step (with exit
    // callbacks). Lasts until undone or until either collider is destroyed.
    static void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);

    static Collider2D* OverlapPoint(Vector2 point);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    static Collider2D* OverlapCircle(Vector2 center, float radius);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius);
    // The first collider along the ray; a collider holding the origin is not hit.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity());

    // Moves bodies and static colliders to their transforms now (queries do this themselves).
    static void SyncTransforms();
    // Runs one physics step by hand (the runtime already runs one per fixed step).
    static void Simulate(float seconds);
};

}  // namespace engine
