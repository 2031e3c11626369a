/*
 * Checks how a Rigidbody2D responds to forces, constraints, materials, moves, teleports, sleep and
 * disabled parts, one table row per behaviour. For a row the single test calls arrange to build a
 * scene, advances the runtime by the row's step count, then runs the check that arrange returned.
 * Objects live in the shared runtime, which the fixture resets around each row, so checks hold
 * plain pointers into the scene. Expected values are worked out for steps of 1/120 s, so 120 steps
 * are one second.
 */
#include <cmath>
#include <functional>
#include <string>

#include "PhysicsTestSupport.h"

namespace engine::physics_test {
namespace {

// One behaviour per row: `arrange` builds the scene and returns the check to run after `steps`
// physics steps.
struct Row {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // characters that GoogleTest accepts there.
    std::string name;
    int steps;
    // The returned check outlives the call to arrange, so it must capture pointers and numbers by
    // value, not refer to locals of arrange.
    std::function<std::function<void()>()> arrange;
};

class RigidbodySemantics : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }
};

// The order matters: arrange may already expect things before the first step, and may even step
// the runtime itself, before the row's own steps are counted.
TEST_P(RigidbodySemantics, Holds) {
    const Row& row = GetParam();
    const std::function<void()> check = row.arrange();
    Steps(row.steps);
    check();
}

// The same step length as kStep, as a float for the expected values. Both must change together, or
// the formulas no longer match the simulation.
constexpr float kH = 1.0f / 120.0f;

// Semi-implicit Euler from rest: y(n) = -g h^2 n (n + 1) / 2.
float FallenAfter(int steps) {
    // For 60 steps this is -9.81 * 60 * 61 / (2 * 14400), about -1.247. The continuous formula
    // gives -1.226, which the 1e-3 tolerance would reject.
    return -9.81f * kH * kH * static_cast<float>(steps) * static_cast<float>(steps + 1) * 0.5f;
}

// Wide enough that the bodies sliding or landing in these rows stay on it: it reaches from x = -10
// to x = 10.
GameObject* Floor() {
    return StaticBox("Floor", {0.0f, -0.5f}, {20.0f, 1.0f});  // top at y = 0
}

// The material pair is friction first, then bounciness, so this removes friction and leaves only
// the bounce to choose.
void Slippery(Collider2D* c, float bounciness = 0.0f) {
    c->SetSharedMaterial({0.0f, bounciness});
}

// A puck flying up at a gap between two blocks; the gap is 0.7 wide.
std::function<void()> GapRun(float scale, bool scaleAfterFirstStep, bool expectThrough) {
    // Blocks 2 wide centred at -1.35 and 1.35 have their inner sides at -0.35 and 0.35. The puck
    // is 1.0 across at full scale and gets stuck below them; at scale 0.5 it is 0.5 across and
    // passes. Unhindered, it would reach y = 5 after 120 steps at speed 5, well beyond the mark of
    // 3.
    StaticBox("Left", {-1.35f, 2.0f}, {2.0f, 0.5f});
    StaticBox("Right", {1.35f, 2.0f}, {2.0f, 0.5f});
    GameObject* puck = Ball("Puck", {0.0f, 0.0f}, 0.5f, 0.0f);
    auto* rb = puck->GetComponent<Rigidbody2D>();
    rb->SetVelocity({0.0f, 5.0f});
    if (scaleAfterFirstStep) {
        auto* driver = puck->AddComponent<Driver>();
        int step = 0;
        // The step counter is copied into the lambda, and mutable lets that copy count on between
        // calls. Scaling on the second FixedUpdate means that one physics step has already run at
        // full size, so the collider has to change its shape while the body is in motion.
        driver->fixed = [puck, scale, step]() mutable {
            if (++step == 2) puck->transform().SetLocalScale({scale, scale, 1.0f});
        };
    } else {
        puck->transform().SetLocalScale({scale, scale, 1.0f});
    }
    return [rb, expectThrough] {
        if (expectThrough) {
            EXPECT_GT(rb->position().y, 3.0f);
        } else {
            EXPECT_LT(rb->position().y, 1.8f);
        }
    };
}

// A fast puck at a thin heavy wall that is itself dynamic.
std::function<void()> TunnelRun(CollisionDetectionMode2D mode, bool expectStopped) {
    GameObject* wall = GameObject::Create("Wall");
    wall->AddComponent<BoxCollider2D>()->SetSize({0.1f, 4.0f});
    auto* wallBody = AddBody(wall, 0.0f);
    // The mass keeps the wall close to x = 0 when it is hit, so the puck's own x tells which side
    // it ended on.
    wallBody->SetMass(1000.0f);
    GameObject* puck = Ball("Puck", {-3.0f, 0.0f}, 0.25f, 0.0f);
    auto* rb = puck->GetComponent<Rigidbody2D>();
    rb->SetCollisionDetectionMode(mode);
    // At 200 units per second the puck moves 1.667 per step: from -3 to -1.333 and then to 0.333.
    // With radius 0.25 its left side is then at 0.083, past the wall's face at 0.05, so no step
    // ends in an overlap and only a sweep between positions can notice the wall.
    rb->SetVelocity({200.0f, 0.0f});
    return [rb, expectStopped] {
        if (expectStopped) {
            EXPECT_LT(rb->position().x, 0.0f);
        } else {
            EXPECT_GT(rb->position().x, 1.0f);
        }
    };
}

// Building the table only stores names, counts and lambdas. Scenes are made when a test calls
// arrange, after the fixture has reset the runtime.
const Row kRows[] = {
    {"GravityScaleOnePullsDown", 60,
     [] {
         auto* rb = AddBody(GameObject::Create("Body"), 1.0f);
         return [rb] {
             // Position and speed are checked apart: 60 steps are half a second, so the speed is
             // -4.905 while the distance follows FallenAfter. The transform must show the same
             // height as the body.
             EXPECT_NEAR(rb->position().y, FallenAfter(60), 1e-3f);
             EXPECT_NEAR(rb->velocity().y, -9.81f * 0.5f, 1e-3f);
             EXPECT_NEAR(rb->transform().position().y, rb->position().y, 1e-6f);
         };
     }},
    {"GravityScaleZeroFloats", 60,
     [] {
         auto* rb = AddBody(GameObject::Create("Body"), 0.0f);
         return [rb] { EXPECT_EQ(rb->position(), Vector2(0.0f, 0.0f)); };
     }},
    {"GravityIsSettable", 60,
     [] {
         // Gravity belongs to the whole physics world and this row does not set it back. Rows that
         // expect -9.81 depend on the reset between tests.
         Physics2D::SetGravity({2.0f, 0.0f});
         auto* rb = AddBody(GameObject::Create("Body"), 1.0f);
         return [rb] {
             EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
             EXPECT_EQ(rb->velocity().y, 0.0f);
         };
     }},
    {"DragSlowsLinearly", 120,
     [] {
         auto* rb = AddBody(GameObject::Create("Body"), 0.0f);
         rb->SetVelocity({10.0f, 0.0f});
         rb->SetDrag(1.0f);
         return [rb] {
             // Each step divides the speed by 1 + drag * h, which leaves about 3.694 after 120
             // steps. Plain exponential decay would give 3.679, outside the tolerance, so the
             // check pins down the formula and not just the trend.
             EXPECT_NEAR(rb->velocity().x, 10.0f * std::pow(1.0f / (1.0f + kH), 120.0f), 1e-3f);
         };
     }},
    {"NoDragKeepsSpeed", 120,
     [] {
         auto* rb = AddBody(GameObject::Create("Body"), 0.0f);
         rb->SetVelocity({10.0f, 0.0f});
         return [rb] {
             EXPECT_FLOAT_EQ(rb->velocity().x, 10.0f);
             EXPECT_NEAR(rb->position().x, 10.0f, 1e-3f);
         };
     }},
    {"AngularDragSlowsSpin", 120,
     [] {
         GameObject* o = Ball("Body", {0.0f, 0.0f}, 0.5f, 0.0f);
         auto* rb = o->GetComponent<Rigidbody2D>();
         rb->SetAngularVelocity(360.0f);
         rb->SetAngularDrag(2.0f);
         return [rb] {
             // The same per-step division as for linear drag, with 2 * h = 1/60: about 49.5
             // degrees per second remain of the 360.
             EXPECT_NEAR(rb->angularVelocity(),
                         360.0f * std::pow(1.0f / (1.0f + 2.0f * kH), 120.0f), 0.05f);
         };
     }},
    {"SpinIsWrittenToTheTransform", 120,
     [] {
         GameObject* o = Ball("Body", {0.0f, 0.0f}, 0.5f, 0.0f);
         // The depth of 3 has no meaning to the 2D body. It is set to show that writing the pose
         // back each step leaves z alone.
         o->transform().SetPosition({0.0f, 0.0f, 3.0f});
         auto* rb = o->GetComponent<Rigidbody2D>();
         rb->SetAngularDrag(0.0f);
         rb->SetAngularVelocity(90.0f);
         return [rb] {
             EXPECT_NEAR(rb->transform().eulerAngles().z, 90.0f, 0.01f);
             EXPECT_NEAR(rb->rotation(), 90.0f, 0.01f);
             EXPECT_EQ(rb->transform().position().z, 3.0f);
         };
     }},
    {"AddTorqueSpinsCounterClockwise", 1,
     [] {
         GameObject* o = Ball("Body", {0.0f, 0.0f}, 0.5f, 0.0f);
         auto* rb = o->GetComponent<Rigidbody2D>();
         rb->AddTorque(1.0f, ForceMode2D::Impulse);
         // The bound is loose on purpose of the units: a uniform disc of mass 1 and radius 0.5 has
         // inertia 0.125, so an impulse of 1 gives 8 radians, or about 458 degrees, per second. A
         // result left in radians would fail.
         return [rb] { EXPECT_GT(rb->angularVelocity(), 100.0f); };
     }},
    {"FreezeRotationIgnoresTorque", 30,
     [] {
         GameObject* o = Ball("Body", {0.0f, 0.0f}, 0.5f, 0.0f);
         auto* rb = o->GetComponent<Rigidbody2D>();
         rb->SetFreezeRotation(true);
         // Torque is applied again before each step, and a spin is set directly as well, so the
         // freeze has to hold against both ways of turning the body.
         o->AddComponent<Driver>()->fixed = [rb] { rb->AddTorque(50.0f); };
         rb->SetAngularVelocity(90.0f);
         return [rb] {
             EXPECT_EQ(rb->angularVelocity(), 0.0f);
             EXPECT_EQ(rb->rotation(), 0.0f);
             EXPECT_TRUE(HasFlag(rb->constraints(), RigidbodyConstraints2D::FreezeRotation));
         };
     }},
    {"FreezePositionPinsTheBodyButLetsItTurn", 120,
     [] {
         GameObject* o = Ball("Body", {1.0f, 2.0f}, 0.5f, 1.0f);
         auto* rb = o->GetComponent<Rigidbody2D>();
         rb->SetConstraints(RigidbodyConstraints2D::FreezePosition);
         rb->AddForce({5.0f, 5.0f}, ForceMode2D::Impulse);
         // The impulse acts 0.5 to the right of the centre, giving a turning impulse of 0.5 * 3 =
         // 1.5. The same call also pushes the body upwards, and the constraint must cancel that
         // push, the earlier one and gravity while keeping the spin.
         rb->AddForceAtPosition({0.0f, 3.0f}, {1.5f, 2.0f}, ForceMode2D::Impulse);
         return [rb] {
             EXPECT_NEAR(rb->position().x, 1.0f, 2e-3f);
             EXPECT_NEAR(rb->position().y, 2.0f, 2e-3f);
             EXPECT_GT(std::fabs(rb->rotation()), 10.0f);
         };
     }},
    {"FreezePositionXLetsItFall", 60,
     [] {
         GameObject* o = Ball("Body", {1.0f, 2.0f}, 0.5f, 1.0f);
         auto* rb = o->GetComponent<Rigidbody2D>();
         rb->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
         rb->AddForce({5.0f, 0.0f}, ForceMode2D::Impulse);
         return [rb] {
             EXPECT_NEAR(rb->position().x, 1.0f, 2e-3f);
             // Free fall over 60 steps is about 1.247. Asking for nine tenths of it leaves room
             // for small losses yet still proves that y is not held.
             EXPECT_LT(rb->position().y, 2.0f + FallenAfter(60) * 0.9f);
         };
     }},
    {"ForceActsOverOneStep", 1,
     [] {
         GameObject* o = Ball("Body", {0.0f, 0.0f}, 0.5f, 0.0f);
         auto* rb = o->GetComponent<Rigidbody2D>();
         rb->SetMass(2.0f);
         rb->AddForce({10.0f, 0.0f});
         EXPECT_EQ(rb->velocity().x, 0.0f);  // nothing until the step
         // A plain force is spread over the step: 10 / 2 * (1/120) is about 0.0417, where an
         // impulse of the same size would give 5.
         return [rb] { EXPECT_NEAR(rb->velocity().x, 10.0f / 2.0f * kH, 1e-5f); };
     }},
    {"ImpulseActsAtOnceAndMassCountsWhateverTheCollider", 1,
     [] {
         // The odd radius is there because a mass derived from the collider's area would differ
         // from the 2 set below, and the speed would not come out as 10 / 2 = 5.
         GameObject* o = Ball("Body", {0.0f, 0.0f}, 1.7f, 0.0f);
         auto* rb = o->GetComponent<Rigidbody2D>();
         rb->SetMass(2.0f);
         rb->AddForce({10.0f, 0.0f}, ForceMode2D::Impulse);
         // Checked before any step to show that the impulse acts at once, then again afterwards to
         // show that the step does not apply it twice.
         EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-4f);
         return [rb] { EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-4f); };
     }},
    {"ForceAtPositionAboveCentreSpinsClockwise", 1,
     [] {
         GameObject* o = Ball("Body", {0.0f, 0.0f}, 0.5f, 0.0f);
         auto* rb = o->GetComponent<Rigidbody2D>();
         // The arm points up and the push points right, so the turning impulse is -0.5 * 10 = -5,
         // and negative is clockwise. A speed of 10 from an impulse of 10 also shows that the
         // default mass is 1.
         rb->AddForceAtPosition({10.0f, 0.0f}, {0.0f, 0.5f}, ForceMode2D::Impulse);
         return [rb] {
             EXPECT_LT(rb->angularVelocity(), -100.0f);
             EXPECT_NEAR(rb->velocity().x, 10.0f, 1e-3f);
         };
     }},
    {"StaticColliderStopsAFallingBody", 240,
     [] {
         Floor();
         GameObject* o = Ball("Ball", {0.0f, 2.0f});
         auto* rb = o->GetComponent<Rigidbody2D>();
         return [rb] {
             // Resting height is the floor's top plus the radius, 0 + 0.5. The fall of 1.5 takes
             // about 66 steps, and the rest of the 240 let the ball settle.
             EXPECT_NEAR(rb->position().y, 0.5f, 0.03f);
             EXPECT_NEAR(rb->velocity().y, 0.0f, 0.05f);
         };
     }},
    {"BouncinessOneKeepsSpeed", 120,
     [] {
         // The wall's right face is at x = -3, so the ball touches it with its centre at -2.5,
         // after about 60 steps. The other 60 show the speed after the bounce.
         Slippery(StaticBox("Wall", {-3.5f, 0.0f}, {1.0f, 10.0f})->GetComponent<Collider2D>(),
                  1.0f);
         GameObject* o = Ball("Ball", {0.0f, 0.0f}, 0.5f, 0.0f);
         Slippery(o->GetComponent<Collider2D>(), 1.0f);
         auto* rb = o->GetComponent<Rigidbody2D>();
         rb->SetVelocity({-5.0f, 0.0f});
         return [rb] {
             EXPECT_NEAR(rb->velocity().x, 5.0f, 0.01f);
             EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-4f);
         };
     }},
    {"BouncinessZeroStopsAtTheWall", 120,
     [] {
         Slippery(StaticBox("Wall", {-3.5f, 0.0f}, {1.0f, 10.0f})->GetComponent<Collider2D>());
         GameObject* o = Ball("Ball", {0.0f, 0.0f}, 0.5f, 0.0f);
         Slippery(o->GetComponent<Collider2D>());
         auto* rb = o->GetComponent<Rigidbody2D>();
         rb->SetVelocity({-5.0f, 0.0f});
         return [rb] {
             EXPECT_NEAR(rb->velocity().x, 0.0f, 0.01f);
             // Contact comes at the wall's face plus the radius, -3 + 0.5, and with no bounce the
             // ball stays there.
             EXPECT_NEAR(rb->position().x, -2.5f, 0.03f);
         };
     }},
    {"FrictionStopsASlidingBox", 120,
     [] {
         // Both surfaces get friction 1, so mu is 1 in the check. Starting at speed 3 the box
         // stops after about 0.459 units and 37 steps, long before the check runs.
         Floor()->GetComponent<Collider2D>()->SetSharedMaterial({1.0f, 0.0f});
         GameObject* o = GameObject::Create("Box");
         o->transform().SetPosition({0.0f, 0.5f});
         o->AddComponent<BoxCollider2D>()->SetSharedMaterial({1.0f, 0.0f});
         auto* rb = AddBody(o);
         rb->SetVelocity({3.0f, 0.0f});
         return [rb] {
             EXPECT_NEAR(rb->velocity().x, 0.0f, 0.01f);
             EXPECT_NEAR(rb->position().x, 9.0f / (2.0f * 9.81f), 0.08f);  // v^2 / (2 mu g)
         };
     }},
    {"NoFrictionKeepsItSliding", 120,
     [] {
         Slippery(Floor()->GetComponent<Collider2D>());
         GameObject* o = GameObject::Create("Box");
         o->transform().SetPosition({0.0f, 0.5f});
         Slippery(o->AddComponent<BoxCollider2D>());
         auto* rb = AddBody(o);
         rb->SetVelocity({3.0f, 0.0f});
         return [rb] { EXPECT_NEAR(rb->velocity().x, 3.0f, 0.01f); };
     }},
    {"KinematicMovePositionPushesThePuck", 60,
     [] {
         GameObject* paddle = GameObject::Create("Paddle");
         paddle->transform().SetPosition({-2.0f, 0.0f});
         paddle->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
         auto* kinematic = paddle->AddComponent<Rigidbody2D>();
         kinematic->SetBodyType(RigidbodyType2D::Kinematic);
         auto* puck = Ball("Puck", {0.0f, 0.0f}, 0.3f, 0.0f)->GetComponent<Rigidbody2D>();
         auto* driver = paddle->AddComponent<Driver>();
         float x = -2.0f;
         driver->fixed = [kinematic, x]() mutable {
             // The lambda advances its own copy of x, so the target moves on by 0.05 each step,
             // whatever the body did. After 60 steps it is at -2 + 3 = 1.
             x += 0.05f;  // 6 units per second
             kinematic->MovePosition({x, 0.0f});
         };
         return [kinematic, puck] {
             EXPECT_NEAR(kinematic->position().x, -2.0f + 60 * 0.05f, 1e-3f);
             EXPECT_NEAR(kinematic->transform().position().x, kinematic->position().x, 1e-6f);
             EXPECT_EQ(kinematic->velocity(), Vector2(0.0f, 0.0f));  // restored after each step
             // Touching circles have their centres 0.5 + 0.3 = 0.8 apart; 0.7 allows for slight
             // overlap. The puck must also have picked up most of the paddle's speed of 6.
             EXPECT_GT(puck->position().x, kinematic->position().x + 0.7f);
             EXPECT_GT(puck->velocity().x, 5.0f);
         };
     }},
    {"DynamicMovePositionArrivesAndRestoresVelocity", 1,
     [] {
         auto* rb = Ball("Body", {0.0f, 0.0f}, 0.5f, 1.0f)->GetComponent<Rigidbody2D>();
         // Gravity, drag and a sideways velocity are all present so that each could spoil the
         // move. The body must still land on the target after one step and get back its exact
         // earlier velocity.
         rb->SetDrag(3.0f);
         rb->SetVelocity({1.0f, 0.0f});
         rb->MovePosition({0.0f, 1.0f});
         return [rb] {
             EXPECT_NEAR(rb->position().x, 0.0f, 1e-4f);
             EXPECT_NEAR(rb->position().y, 1.0f, 1e-4f);
             EXPECT_EQ(rb->velocity(), Vector2(1.0f, 0.0f));
         };
     }},
    {"MoveRotationTurnsInOneStep", 1,
     [] {
         auto* rb = Ball("Body", {0.0f, 0.0f}, 0.5f, 0.0f)->GetComponent<Rigidbody2D>();
         rb->MoveRotation(45.0f);
         return [rb] {
             EXPECT_NEAR(rb->rotation(), 45.0f, 1e-3f);
             EXPECT_NEAR(rb->angularVelocity(), 0.0f, 1e-4f);
         };
     }},
    {"SettingTheTransformTeleportsAndKeepsVelocity", 1,
     [] {
         GameObject* o = Ball("Body", {0.0f, 0.0f}, 0.5f, 0.0f);
         auto* rb = o->GetComponent<Rigidbody2D>();
         rb->SetVelocity({1.2f, 0.0f});
         // These steps run on top of the row's own one, so the body is already moving under
         // simulation when its transform is changed.
         Steps(5);
         o->transform().SetPosition({5.0f, 5.0f, 2.0f});
         return [rb] {
             // The step after the teleport still moves the body by 1.2 / 120 = 0.01, which shows
             // that the velocity survived.
             EXPECT_NEAR(rb->position().x, 5.0f + 0.01f, 1e-4f);
             EXPECT_NEAR(rb->position().y, 5.0f, 1e-5f);
             EXPECT_EQ(rb->transform().position().z, 2.0f);
             EXPECT_NEAR(rb->velocity().x, 1.2f, 1e-5f);
         };
     }},
    {"SetPositionTeleportsAtOnce", 0,
     [] {
         auto* rb = Ball("Body", {0.0f, 0.0f}, 0.5f, 0.0f)->GetComponent<Rigidbody2D>();
         rb->SetPosition({-3.0f, 4.0f});
         // With zero steps the check follows SetPosition directly, so body, transform and spatial
         // queries must all agree without a physics step to bring them in line.
         return [rb] {
             EXPECT_EQ(rb->position(), Vector2(-3.0f, 4.0f));
             EXPECT_EQ(Vector2(rb->transform().position()), Vector2(-3.0f, 4.0f));
             EXPECT_EQ(Physics2D::OverlapPoint({-3.0f, 4.0f}),
                       rb->gameObject().GetComponent<Collider2D>());
         };
     }},
    {"DisabledColliderTakesNoPart", 120,
     [] {
         Floor()->GetComponent<Collider2D>()->SetEnabled(false);
         auto* rb = Ball("Ball", {0.0f, 1.0f})->GetComponent<Rigidbody2D>();
         // Falling freely from y = 1 for 120 steps ends near -3.95, while a working floor would
         // hold the ball at 0.5.
         return [rb] { EXPECT_LT(rb->position().y, -2.0f); };
     }},
    {"ReenabledColliderTakesPartAgain", 240,
     [] {
         auto* floor = Floor()->GetComponent<Collider2D>();
         // Switched off and on before the ball exists, so the ball can only rest at 0.5 if
         // enabling brings the collider back into the world.
         floor->SetEnabled(false);
         floor->SetEnabled(true);
         auto* rb = Ball("Ball", {0.0f, 1.0f})->GetComponent<Rigidbody2D>();
         return [rb] { EXPECT_NEAR(rb->position().y, 0.5f, 0.03f); };
     }},
    {"InactiveColliderObjectTakesNoPart", 120,
     [] {
         Floor()->SetActive(false);
         auto* rb = Ball("Ball", {0.0f, 1.0f})->GetComponent<Rigidbody2D>();
         return [rb] { EXPECT_LT(rb->position().y, -2.0f); };
     }},
    {"InactiveBodyObjectStaysPut", 60,
     [] {
         GameObject* o = Ball("Ball", {0.0f, 1.0f});
         o->SetActive(false);
         // Reads the transform and not the body, since the whole object is inactive.
         return [o] { EXPECT_EQ(Vector2(o->transform().position()), Vector2(0.0f, 1.0f)); };
     }},
    {"UnsimulatedBodyStaysPut", 60,
     [] {
         auto* rb = Ball("Ball", {0.0f, 1.0f})->GetComponent<Rigidbody2D>();
         rb->SetSimulated(false);
         return [rb] {
             EXPECT_EQ(rb->position(), Vector2(0.0f, 1.0f));
             // Leaving the simulation also hides the body's collider from queries, not only from
             // gravity.
             EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 1.0f}), nullptr);
         };
     }},
    {"StaticBodyTypeDoesNotFall", 60,
     [] {
         auto* rb = Ball("Ball", {0.0f, 1.0f})->GetComponent<Rigidbody2D>();
         rb->SetBodyType(RigidbodyType2D::Static);
         return [rb] { EXPECT_EQ(rb->position(), Vector2(0.0f, 1.0f)); };
     }},
    {"PuckOfRadiusHalfIsBlockedByTheGap", 120, [] { return GapRun(1.0f, false, false); }},
    {"PuckScaledByHalfFitsThroughTheGap", 120, [] { return GapRun(0.5f, false, true); }},
    {"PuckScaledWhileMovingFitsThroughTheGap", 120, [] { return GapRun(0.5f, true, true); }},
    {"DiscretePuckTunnelsThroughAThinBody", 10,
     [] { return TunnelRun(CollisionDetectionMode2D::Discrete, false); }},
    {"ContinuousPuckIsStoppedByAThinBody", 10,
     [] { return TunnelRun(CollisionDetectionMode2D::Continuous, true); }},
    {"RestingBodyFallsAsleep", 360,
     [] {
         Floor();
         // A drop of just 0.1 onto the floor leaves nearly all of the 360 steps for the ball to
         // come to rest and fall asleep.
         auto* rb = Ball("Ball", {0.0f, 0.6f})->GetComponent<Rigidbody2D>();
         return [rb] {
             EXPECT_TRUE(rb->IsSleeping());
             rb->WakeUp();
             EXPECT_FALSE(rb->IsSleeping());
         };
     }},
    {"NeverSleepStaysAwake", 360,
     [] {
         Floor();
         auto* rb = Ball("Ball", {0.0f, 0.6f})->GetComponent<Rigidbody2D>();
         rb->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
         return [rb] { EXPECT_FALSE(rb->IsSleeping()); };
     }},
};

// The last argument names each test after its row, so a failure shows the behaviour and not an
// index.
INSTANTIATE_TEST_SUITE_P(Physics, RigidbodySemantics, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
}  // namespace engine::physics_test
