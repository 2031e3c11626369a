/*
 * Times one 120 Hz physics step of an air-hockey-like table built directly from engine objects,
 * with no game code around it. The scene is set up once before the timed loop. Each iteration then
 * gives both kinematic paddles a new target and runs a single Simulate call, so the reported time
 * is one step plus two small target calculations.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace engine;

constexpr float kStep = 1.0f / 120.0f;

// The body is kinematic, so the benchmark loop steers it through MovePosition. The caller gets a
// pointer to a component that belongs to the created object.
Rigidbody2D* Paddle(const char* name, float y) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition({0.0f, y});
    o->AddComponent<CircleCollider2D>()->SetRadius(0.6f);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    return rb;
}

// A table-sized match: the puck, two paddles, 40 bars along the sides, four six-point borders.
void BM_PhysicsStepTable(benchmark::State& state) {
    Runtime::Reset();
    Physics2D::SetGravity({0.0f, 0.0f});
    const PhysicsMaterial2D bouncy{0.0f, 1.0f};
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 20; ++i) {
            GameObject* bar = GameObject::Create("Bar");
            // Bar centres run from y = -7.6 (i = 0) to -7.6 + 0.8 * 19 = 7.6 (i = 19), so both
            // columns are symmetric about the centre line.
            bar->transform().SetPosition({side * 4.2f, -7.6f + 0.8f * static_cast<float>(i)});
            auto* box = bar->AddComponent<BoxCollider2D>();
            box->SetSize({0.3f, 0.7f});
            box->SetSharedMaterial(bouncy);
        }
    }
    for (int q = 0; q < 4; ++q) {
        // The signs mirror one outline into four quadrants: q = 2 gives sx = -1 and sy = -1, a
        // border from (0, -8) to (-4.5, 0). Neighbouring borders share their end points, which
        // closes the table.
        const float sx = (q % 2 == 0) ? -1.0f : 1.0f;
        const float sy = (q < 2) ? 1.0f : -1.0f;
        auto* edge = GameObject::Create("Border")->AddComponent<EdgeCollider2D>();
        edge->SetPoints({{0.0f, 8.0f * sy},
                         {1.5f * sx, 8.0f * sy},
                         {3.0f * sx, 8.0f * sy},
                         {4.5f * sx, 7.5f * sy},
                         {4.5f * sx, 4.0f * sy},
                         {4.5f * sx, 0.0f}});
        edge->SetSharedMaterial(bouncy);
    }
    GameObject* puck = GameObject::Create("Puck");
    puck->AddComponent<CircleCollider2D>()->SetRadius(0.35f);
    auto* puckBody = puck->AddComponent<Rigidbody2D>();
    puckBody->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
    puckBody->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    puckBody->SetVelocity({17.0f, 23.0f});
    Rigidbody2D* player = Paddle("Player", -5.0f);
    Rigidbody2D* opponent = Paddle("Opponent", 5.0f);

    float t = 0.0f;
    for (auto _ : state) {
        // Paddle paths follow simulated time, not the clock, so the motion depends only on the
        // iteration count.
        t += kStep;
        player->MovePosition({2.5f * std::sin(t * 3.0f), -5.0f + std::cos(t * 2.0f)});
        opponent->MovePosition({2.5f * std::cos(t * 2.5f), 5.0f + std::sin(t * 3.5f)});
        Physics2D::Simulate(kStep);
    }
    benchmark::DoNotOptimize(puckBody->position());
    Runtime::Reset();
}
BENCHMARK(BM_PhysicsStepTable);

}  // namespace
