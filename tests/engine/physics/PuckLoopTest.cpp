#include <cmath>

#include "PhysicsTestSupport.h"

namespace engine::physics_test {
namespace {

// The puck at Box2D's speed cap (2 units per step at 1/120 s is 240 units/s) in a closed,
// clockwise loop of two-sided edges the size of a table must never get out.
TEST_F(PhysicsTest, BulletPuckNeverLeavesAClosedEdgeLoop) {
    constexpr float kHalfWidth = 4.5f;
    constexpr float kHalfLength = 8.0f;
    GameObject* border = GameObject::Create("Border");
    auto* edge = border->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{-kHalfWidth, -kHalfLength},
                     {-kHalfWidth, kHalfLength},
                     {kHalfWidth, kHalfLength},
                     {kHalfWidth, -kHalfLength},
                     {-kHalfWidth, -kHalfLength}});
    edge->SetSharedMaterial({0.0f, 1.0f});

    GameObject* puck = Ball("Puck", {0.3f, -1.1f}, 0.3f, 0.0f);
    puck->GetComponent<Collider2D>()->SetSharedMaterial({0.0f, 1.0f});
    auto* rb = puck->GetComponent<Rigidbody2D>();
    rb->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
    rb->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    rb->SetAngularDrag(0.0f);
    const float angle = 0.61f;  // not a simple fraction of a turn: every wall and corner gets hit
    rb->SetVelocity({240.0f * std::cos(angle), 240.0f * std::sin(angle)});

    int escapes = 0;
    int nonFinite = 0;
    float slowest = 1e9f;
    for (int i = 0; i < 100000; ++i) {
        Physics2D::Simulate(1.0f / 120.0f);
        const Vector2 p = rb->position();
        const Vector2 v = rb->velocity();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(v.x) ||
            !std::isfinite(v.y)) {
            ++nonFinite;
            break;
        }
        if (std::fabs(p.x) > kHalfWidth || std::fabs(p.y) > kHalfLength) ++escapes;
        slowest = std::fmin(slowest, v.magnitude());
    }
    EXPECT_EQ(nonFinite, 0);
    EXPECT_EQ(escapes, 0);
    EXPECT_GT(slowest, 100.0f);  // restitution 1 and no friction: it keeps flying
}

}  // namespace
}  // namespace engine::physics_test
