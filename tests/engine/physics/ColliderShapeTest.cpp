/*
 * Checks how collider points, sizes and transforms turn into solver shapes, and how physics
 * queries find those shapes. The tests build a small scene with the fixture's helpers, change it,
 * and compare shape counts, bounds, query results or body positions. Where motion matters they
 * advance the world with Steps, and expected values are worked out from the geometry. Edits made
 * through a collider's own setters are checked straight away, while transform edits are checked
 * after a step, a sync or a query.
 */
#include <cmath>
#include <vector>

#include "PhysicsTestSupport.h"
#include "tests/engine/core/LoggedLines.h"

namespace engine::physics_test {
namespace {

// Extents are half sizes: a shape 3 wide and 3 high has extents of 1.5 each way.
void ExpectBounds(const Bounds& b, Vector2 center, Vector2 extents, float tolerance = 1e-4f) {
    EXPECT_NEAR(b.center.x, center.x, tolerance);
    EXPECT_NEAR(b.center.y, center.y, tolerance);
    EXPECT_NEAR(b.extents.x, extents.x, tolerance);
    EXPECT_NEAR(b.extents.y, extents.y, tolerance);
}

using ShapeTest = PhysicsTest;

TEST_F(ShapeTest, EdgePointsCanBeReplacedUnderARestingBall) {
    GameObject* ground = GameObject::Create("Ground");
    auto* edge = ground->AddComponent<EdgeCollider2D>();
    // Three points in a row make two segments, one shape each; the path is not closed back to its
    // start.
    edge->SetPoints({{-5.0f, 0.0f}, {0.0f, 0.0f}, {5.0f, 0.0f}});
    EXPECT_EQ(edge->edgeCount(), 2);
    EXPECT_EQ(edge->shapeCount(), 2);
    auto* rb = Ball("Ball", {0.0f, 1.0f})->GetComponent<Rigidbody2D>();
    Steps(120);
    ASSERT_NEAR(rb->position().y, 0.5f, 0.03f);

    // Swapping the points must also end the old contact and get the resting ball moving again. It
    // then lands with its 0.5 radius above the new line: -3 + 0.5 = -2.5.
    edge->SetPoints({{-5.0f, -3.0f}, {5.0f, -3.0f}});
    EXPECT_EQ(edge->pointCount(), 2);
    EXPECT_EQ(edge->shapeCount(), 1);
    Steps(180);
    EXPECT_NEAR(rb->position().y, -2.5f, 0.03f);

    edge->SetPoints({{0.0f, 0.0f}});  // no segment left: nothing holds the ball
    EXPECT_EQ(edge->shapeCount(), 0);
    Steps(60);
    EXPECT_LT(rb->position().y, -3.0f);
}

TEST_F(ShapeTest, EdgesHoldFromBothSides) {
    GameObject* ceiling = GameObject::Create("Ceiling");
    // Points run right to left here, the reverse of the ground in the test above, and the ball
    // comes from below.
    ceiling->AddComponent<EdgeCollider2D>()->SetPoints({{5.0f, 2.0f}, {-5.0f, 2.0f}});
    auto* rb = Ball("Ball", {0.0f, 0.0f}, 0.25f, 0.0f)->GetComponent<Rigidbody2D>();
    // Fast enough to travel well past the edge in 60 steps if nothing stopped it. The checks
    // accept a stop as well as a bounce.
    rb->SetVelocity({0.0f, 30.0f});
    Steps(60);
    EXPECT_LT(rb->position().y, 2.0f);
    EXPECT_LT(rb->velocity().y, 0.0f + 1e-3f);
}

TEST_F(ShapeTest, ConcavePolygonIsCutWithoutFillingTheNotch) {
    GameObject* l = GameObject::Create("L");
    auto* polygon = l->AddComponent<PolygonCollider2D>();
    polygon->SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    // The corner at (1, 1) turns inwards, so one convex piece cannot cover the L. Only a lower
    // bound is checked, since the number of pieces depends on where the cuts fall.
    EXPECT_GE(polygon->shapeCount(), 2);
    EXPECT_TRUE(polygon->OverlapPoint({2.5f, 0.5f}));
    EXPECT_TRUE(polygon->OverlapPoint({0.5f, 2.5f}));
    EXPECT_FALSE(polygon->OverlapPoint({2.0f, 2.0f}));  // the notch stays open
    ExpectBounds(polygon->bounds(), {1.5f, 1.5f}, {1.5f, 1.5f});
}

TEST_F(ShapeTest, LongConvexPathIsSplitIntoSolverSizedPieces) {
    std::vector<Vector2> circle;
    for (int i = 0; i < 20; ++i) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / 20.0f;
        circle.push_back({std::cos(a), std::sin(a)});
    }
    auto* polygon = GameObject::Create("Round")->AddComponent<PolygonCollider2D>();
    polygon->SetPoints(circle);
    // A convex outline of 20 points holds 18 triangles and a piece of eight points holds 6, so 18
    // / 6 = 3 pieces is the fewest possible.
    EXPECT_EQ(polygon->shapeCount(), 3);  // 20 points, eight per piece
    for (int i = 0; i < 20; ++i) {
        // The half step aims each probe at the middle of a side, where the outline is closest to
        // the centre: cos(9 degrees) is about 0.988, so 0.9 is still inside. A gap left between
        // pieces near the rim would show up here.
        const float a = 2.0f * 3.14159265f * (static_cast<float>(i) + 0.5f) / 20.0f;
        EXPECT_TRUE(polygon->OverlapPoint({0.9f * std::cos(a), 0.9f * std::sin(a)})) << i;
    }
}

TEST_F(ShapeTest, DegenerateShapesAreDroppedNotFed) {
    GameObject* o = GameObject::Create("Flat");
    auto* polygon = o->AddComponent<PolygonCollider2D>();
    // Three points on one line enclose no area, so no piece can be made from them.
    polygon->SetPoints({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(polygon->shapeCount(), 0);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize({1.0f, 0.0f});
    EXPECT_EQ(box->shapeCount(), 0);
    auto* circle = o->AddComponent<CircleCollider2D>();
    // Zero scale shrinks the circle to nothing. The collider has to keep its own radius while it
    // has no shape, because restoring the scale below must bring the shape back.
    o->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    Steps(1);
    EXPECT_EQ(circle->shapeCount(), 0);
    o->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    Steps(1);
    EXPECT_EQ(circle->shapeCount(), 1);
}

TEST_F(ShapeTest, ShapesFollowOffsetRotationAndScaleOfTheHierarchy) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({1.0f, 1.0f});
    parent->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    GameObject* child = parent->CreateChild("Child");
    child->transform().SetLocalPosition({1.0f, 0.0f});
    child->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    auto* box = child->AddComponent<BoxCollider2D>();
    box->SetSize({2.0f, 1.0f});
    // The offset is in the child's own space, so it is scaled and turned with it: 0.5 doubles to
    // 1, and the quarter turn points it upwards.
    box->SetOffset({0.5f, 0.0f});
    // Child at (3, 1); the box, 4 by 2 after scale, turned upright and shifted 1 up.
    ExpectBounds(box->bounds(), {3.0f, 2.0f}, {1.0f, 2.0f});

    auto* circle = child->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.5f);
    ExpectBounds(circle->bounds(), {3.0f, 1.0f}, {1.0f, 1.0f});
    // The child moves to 1 + 0.5 * 1 = 1.5 in x, and the radius becomes 0.5 * 1.5 = 0.75. A circle
    // stays a circle under uneven scale.
    parent->transform().SetLocalScale({0.5f, 1.5f, 1.0f});  // the larger axis sets the radius
    // Brings the colliders up to date with the transforms without advancing the simulation, so the
    // bounds can be read without a step.
    Physics2D::SyncTransforms();
    ExpectBounds(circle->bounds(), {1.5f, 1.0f}, {0.75f, 0.75f});
}

TEST_F(ShapeTest, ChildCollidersShapeTheBodyTheyMoveWith) {
    GameObject* body = GameObject::Create("Body");
    auto* rb = AddBody(body, 0.0f);
    GameObject* arm = body->CreateChild("Arm");
    arm->transform().SetLocalPosition({2.0f, 0.0f});
    arm->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    // The body's own object has no collider, so the centre of mass comes from the arm alone, 2 to
    // the right of the body's origin. It is already right before the first step.
    EXPECT_NEAR(rb->worldCenterOfMass().x, 2.0f, 1e-4f);  // all the mass sits in the arm
    rb->SetAngularVelocity(90.0f);
    rb->SetAngularDrag(0.0f);
    Steps(120);
    // The body's origin swings round the arm, not the other way about. Turning about the origin
    // would have carried the arm away from x = 2.
    EXPECT_NEAR(arm->transform().position().x, 2.0f, 0.02f);  // it turned about its mass
    ExpectBounds(arm->GetComponent<Collider2D>()->bounds(), Vector2(arm->transform().position()),
                 {0.5f, 0.5f}, 1e-3f);
}

TEST_F(ShapeTest, QueriesFindCollidersAndHonourTheTriggerSetting) {
    GameObject* wall = StaticBox("Wall", {5.0f, 0.0f}, {1.0f, 4.0f});
    GameObject* zone = StaticBox("Zone", {2.0f, 0.0f}, {1.0f, 1.0f});
    zone->GetComponent<Collider2D>()->SetIsTrigger(true);

    // The zone spans x from 1.5 to 2.5 and the wall starts at 4.5, so with triggers included the
    // zone is the nearer hit.
    RaycastHit2D hit = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, zone->GetComponent<Collider2D>());
    Physics2D::SetQueriesHitTriggers(false);
    // The direction has length 2 on purpose: the distance must still come out as 4.5 in world
    // units, not 2.25 multiples of the direction.
    hit = Physics2D::Raycast({0.0f, 0.5f}, {2.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, wall->GetComponent<Collider2D>());
    EXPECT_NEAR(hit.point.x, 4.5f, 0.02f);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 4.5f, 0.02f);
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 4.0f));  // too short
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {0.0f, 0.0f}));        // no direction
    EXPECT_EQ(Physics2D::OverlapPoint({2.0f, 0.0f}), nullptr);
    Physics2D::SetQueriesHitTriggers(true);
    EXPECT_EQ(Physics2D::OverlapPoint({2.0f, 0.0f}), zone->GetComponent<Collider2D>());

    // The circle's centre is 1 away from both the zone's right side at 2.5 and the wall's left
    // side at 4.5, so radius 0.4 reaches neither and 1.1 reaches both.
    EXPECT_EQ(Physics2D::OverlapCircle({3.5f, 0.0f}, 0.4f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircleAll({3.5f, 0.0f}, 1.1f).size(), 2u);

    // A collider moved by its transform is found where it went, before any step.
    wall->transform().SetPosition({-5.0f, 0.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({-5.0f, 0.0f}), wall->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({5.0f, 0.0f}), nullptr);
}

TEST_F(ShapeTest, ResetEmptiesTheWorldAndRestoresDefaults) {
    StaticBox("Box", {0.0f, 0.0f}, {1.0f, 1.0f});
    Physics2D::SetGravity({0.0f, 0.0f});
    Physics2D::SetQueriesHitTriggers(false);
    // Proves the box was there to be found, so that the null result after the reset means
    // something.
    ASSERT_NE(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    Runtime::Reset();
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    EXPECT_EQ(Physics2D::gravity(), Physics2D::kDefaultGravity);
    EXPECT_TRUE(Physics2D::queriesHitTriggers());
}

TEST_F(ShapeTest, DestroyedAndTemplateObjectsLeaveNothingInTheWorld) {
    GameObject* box = StaticBox("Box", {0.0f, 0.0f}, {1.0f, 1.0f});
    Destroy(box);
    // Destroy takes effect at the end of the frame, so one step has to pass before the query.
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);

    // A template is never simulated; each copy gets a body of its own.
    GameObject* original = Ball("Puck", {0.0f, 5.0f}, 0.5f, 0.0f);
    original->SetActive(false);
    // Velocity set on the inactive original must carry over to its copies: at 1 per second for 60
    // steps of 1/120 s, each copy moves 0.5 to the right.
    original->GetComponent<Rigidbody2D>()->SetVelocity({1.0f, 0.0f});
    GameObject* a = Instantiate(original, Vector3{-3.0f, 0.0f}, Vector3{});
    GameObject* b = Instantiate(original, Vector3{3.0f, 0.0f}, Vector3{});
    a->SetActive(true);
    b->SetActive(true);
    Steps(60);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 5.0f}), nullptr);
    EXPECT_NEAR(a->transform().position().x, -2.5f, 1e-3f);
    EXPECT_NEAR(b->transform().position().x, 3.5f, 1e-3f);
}

TEST_F(ShapeTest, NonFinitePositionIsReportedAndTakenAsTheOrigin) {
    // Must exist before the body is added, because the error is expected during AddBody and is
    // counted before any step runs.
    LogCapture capture;
    GameObject* o = GameObject::Create("Broken");
    o->transform().SetPosition({std::nanf(""), 0.0f});
    auto* rb = AddBody(o);
    EXPECT_EQ(Logged(capture, LogLevel::Error, "Broken"), 1);
    Steps(2);
    // It starts at the origin and falls from there like any body: g h^2 (1 + 2) in two steps.
    const float h = static_cast<float>(kStep);
    EXPECT_EQ(o->transform().position().x, 0.0f);
    // Velocity is updated before position in each step, so the first step moves the body g h^2 and
    // the second 2 g h^2, 3 g h^2 together. Moving first would give only 1 g h^2.
    EXPECT_NEAR(o->transform().position().y, Physics2D::kDefaultGravity.y * h * h * 3.0f, 1e-5f);
    EXPECT_EQ(Vector2(o->transform().position()), rb->position());
}

}  // namespace
}  // namespace engine::physics_test
