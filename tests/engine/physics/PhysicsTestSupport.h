/*
 * Builds small physics scenes and watches what happens in them. Steps advances the runtime one
 * fixed step at a time, Driver lets a test act from inside that loop, and Recorder turns contact
 * callbacks into lines of text. The builders put their objects into the runtime's shared scene, so
 * the fixture resets the runtime both before and after a test.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::physics_test {

constexpr double kStep = 1.0 / 120.0;

// One frame per fixed step, so "n steps" reads as n physics steps.
inline void Steps(int count) {
    for (int i = 0; i < count; ++i) Runtime::Step(kStep);
}

// Runs a function in every FixedUpdate of its object (before the physics step).
class Driver : public Component {
public:
    std::function<void()> fixed;
    void FixedUpdate() override {
        if (fixed) fixed();
    }
};

// Writes every physics callback it gets as "<kind> <other object>".
class Recorder : public Component, public ContactListener2D {
public:
    // Not owned; null turns the log off. Several recorders can point at one vector, which then
    // holds their events in a single order.
    std::vector<std::string>* log = nullptr;
    std::vector<Collision2D> enters;
    std::function<void(const std::string&)> onEvent;

    void OnTriggerEnter2D(Collider2D& other) override { Note("trigger-enter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Note("trigger-stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("trigger-exit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        // Stored before Note runs, so an onEvent handler can already read this collision from
        // enters.
        enters.push_back(c);
        Note("collision-enter", *c.collider);
    }
    void OnCollisionStay2D(const Collision2D& c) override { Note("collision-stay", *c.collider); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("collision-exit", *c.collider); }

private:
    // Appends a line such as "trigger-enter Puck" before it calls onEvent, which gets the kind
    // alone, without the other object's name.
    void Note(const std::string& kind, const Collider2D& other) {
        const std::string line = kind + " " + other.gameObject().name();
        if (log != nullptr) log->push_back(line);
        if (onEvent) onEvent(kind);
    }
};

inline Rigidbody2D* AddBody(GameObject* o, float gravityScale = 1.0f) {
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(gravityScale);
    return rb;
}

inline GameObject* Ball(const std::string& name, Vector2 at, float radius = 0.5f,
                        float gravityScale = 1.0f) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    o->AddComponent<CircleCollider2D>()->SetRadius(radius);
    AddBody(o, gravityScale);
    return o;
}

// Has a collider but no Rigidbody2D, and that is what makes it static. The size is the full width
// and height, not half extents.
inline GameObject* StaticBox(const std::string& name, Vector2 center, Vector2 size) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(center);
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    return o;
}

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }
};

}  // namespace engine::physics_test
