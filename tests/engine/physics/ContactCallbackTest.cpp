#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"

namespace engine::physics_test {
namespace {

using Log = std::vector<std::string>;

int Count(const Log& log, const std::string& line) {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
}

Recorder* Listen(GameObject* o, Log& log) {
    auto* r = o->AddComponent<Recorder>();
    r->log = &log;
    return r;
}

// A ball sliding through a static trigger zone, both objects listening.
class TriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        zone = StaticBox("Zone", {0.0f, 0.0f}, {1.0f, 1.0f});
        zone->GetComponent<Collider2D>()->SetIsTrigger(true);
        ball = Ball("Ball", {-2.0f, 0.0f}, 0.25f, 0.0f);
        ball->GetComponent<Rigidbody2D>()->SetVelocity({6.0f, 0.0f});
        Listen(ball, ballLog);
        Listen(zone, zoneLog);
    }
    GameObject* zone = nullptr;
    GameObject* ball = nullptr;
    Log ballLog;
    Log zoneLog;
};

TEST_F(TriggerTest, EnterThenOneStayPerStepThenExit) {
    // Each step's callbacks, step by step, to see the order and the one-stay-per-step rule.
    std::vector<Log> perStep;
    for (int i = 0; i < 120; ++i) {
        ballLog.clear();
        Steps(1);
        perStep.push_back(ballLog);
    }
    int enterStep = -1;
    int exitStep = -1;
    for (int i = 0; i < static_cast<int>(perStep.size()); ++i) {
        const Log& step = perStep[static_cast<size_t>(i)];
        EXPECT_LE(step.size(), 1u) << "step " << i;
        for (const std::string& line : step) {
            if (line == "trigger-enter Zone") {
                EXPECT_EQ(enterStep, -1);
                enterStep = i;
            } else if (line == "trigger-exit Zone") {
                EXPECT_EQ(exitStep, -1);
                exitStep = i;
            } else {
                EXPECT_EQ(line, "trigger-stay Zone");
                EXPECT_GT(i, enterStep);
                EXPECT_TRUE(exitStep == -1);
            }
        }
    }
    ASSERT_GE(enterStep, 0);
    ASSERT_GT(exitStep, enterStep);
    // Overlap lasts (1 + 2 * 0.25) / 6 s = 30 steps: a stay in every step in between.
    for (int i = enterStep + 1; i < exitStep; ++i) {
        EXPECT_EQ(perStep[static_cast<size_t>(i)], Log{"trigger-stay Zone"}) << "step " << i;
    }
    EXPECT_NEAR(exitStep - enterStep, 30, 1);
}

TEST_F(TriggerTest, BothObjectsHearTheSameStory) {
    Steps(120);
    EXPECT_EQ(Count(ballLog, "trigger-enter Zone"), 1);
    EXPECT_EQ(Count(zoneLog, "trigger-enter Ball"), 1);
    EXPECT_EQ(Count(ballLog, "trigger-exit Zone"), 1);
    EXPECT_EQ(Count(zoneLog, "trigger-exit Ball"), 1);
    EXPECT_EQ(Count(ballLog, "trigger-stay Zone"), Count(zoneLog, "trigger-stay Ball"));
    EXPECT_EQ(Count(ballLog, "collision-enter Zone"), 0);  // a trigger never collides
    EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().x, 6.0f, 1e-4f);
}

TEST_F(TriggerTest, DisablingTheZoneEndsTheOverlapAtOnce) {
    ball->GetComponent<Rigidbody2D>()->SetVelocity({});
    ball->transform().SetPosition({0.0f, 0.0f});
    Steps(3);
    ASSERT_EQ(Count(ballLog, "trigger-enter Zone"), 1);
    zone->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(ballLog.back(), "trigger-exit Zone");
    EXPECT_EQ(zoneLog.back(), "trigger-exit Ball");  // the zone's other components still hear it
    const size_t before = ballLog.size();
    Steps(5);
    EXPECT_EQ(ballLog.size(), before);
}

TEST_F(TriggerTest, DestroyingTheBallEndsTheOverlapWithTheBallStillReadable) {
    ball->GetComponent<Rigidbody2D>()->SetVelocity({});
    ball->transform().SetPosition({0.0f, 0.0f});
    Steps(3);
    std::string otherName;
    auto* zoneRecorder = zone->GetComponent<Recorder>();
    zoneRecorder->onEvent = [&](const std::string& kind) {
        if (kind == "trigger-exit") otherName = zoneLog.back();
    };
    Destroy(ball);
    Steps(1);  // removed at the end of this frame
    EXPECT_EQ(otherName, "trigger-exit Ball");
    const size_t before = zoneLog.size();
    Steps(5);
    EXPECT_EQ(zoneLog.size(), before);
}

TEST_F(TriggerTest, AComponentDisabledInItsCallbackHearsNothingMore) {
    Log quitterLog;
    auto* quitter = Listen(ball, quitterLog);
    quitter->onEvent = [quitter](const std::string&) { quitter->SetEnabled(false); };
    Steps(120);
    EXPECT_EQ(quitterLog, Log{"trigger-enter Zone"});
    EXPECT_EQ(Count(ballLog, "trigger-exit Zone"), 1);  // its neighbour still hears everything
}

TEST_F(TriggerTest, ObjectDestroyedInACallbackHearsNothingMore) {
    auto* recorder = ball->GetComponent<Recorder>();
    recorder->onEvent = [this](const std::string&) { Destroy(ball); };
    Steps(120);
    EXPECT_EQ(ballLog, Log{"trigger-enter Zone"});
}

// Which side of a pair hears first must not follow heap addresses: the same scene made in the
// other order (so its colliders sit the other way round in memory) calls back in the same order.
TEST_F(PhysicsTest, BothSidesOfAPairAreCalledInTheSameOrderWhicheverWasMadeFirst) {
    std::vector<Log> journals;
    for (const bool zoneFirst : {true, false}) {
        Runtime::Reset();
        Log journal;
        GameObject* zone = nullptr;
        GameObject* ball = nullptr;
        for (int i = 0; i < 2; ++i) {
            if ((i == 0) == zoneFirst) {
                zone = StaticBox("Zone", {0.0f, 0.0f}, {1.0f, 1.0f});
                zone->GetComponent<Collider2D>()->SetIsTrigger(true);
            } else {
                ball = Ball("Ball", {-2.0f, 0.0f}, 0.25f, 0.0f);
            }
        }
        ball->GetComponent<Rigidbody2D>()->SetVelocity({6.0f, 0.0f});
        Listen(ball, journal)->onEvent = [&journal](const std::string&) {
            journal.back() += " @ball";
        };
        Listen(zone, journal)->onEvent = [&journal](const std::string&) {
            journal.back() += " @zone";
        };
        Steps(120);
        ASSERT_EQ(Count(journal, "trigger-enter Zone @ball"), 1);
        journals.push_back(journal);
    }
    EXPECT_EQ(journals[0], journals[1]);
}

TEST_F(TriggerTest, CallbacksMayRebuildTheWorldWhileCallbacksAreGoingOut) {
    // A portal-like zone: on entry it moves the ball, switches its collider off, builds a new
    // obstacle and removes itself; the other side's callbacks of this step must still be sound.
    auto* zoneRecorder = zone->GetComponent<Recorder>();
    zoneRecorder->onEvent = [this](const std::string& kind) {
        if (kind != "trigger-enter") return;
        ball->GetComponent<Rigidbody2D>()->SetPosition({0.0f, 5.0f});
        ball->GetComponent<Collider2D>()->SetEnabled(false);
        StaticBox("Obstacle", {3.0f, 5.0f}, {1.0f, 1.0f});
        Destroy(zone);
    };
    Steps(120);
    EXPECT_EQ(Count(zoneLog, "trigger-enter Ball"), 1);
    EXPECT_EQ(Count(zoneLog, "trigger-exit Ball"), 1);   // from switching the ball's collider off
    EXPECT_EQ(Count(ballLog, "trigger-enter Zone"), 0);  // its pair ended before its turn
    EXPECT_EQ(Count(ballLog, "trigger-exit Zone"), 1);
    EXPECT_EQ(GameObject::Find("Zone"), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({3.0f, 5.0f}), nullptr);
    // The ball flies on, through the obstacle, since its collider is off.
    EXPECT_GT(ball->transform().position().x, 3.0f);
}

// ---- collisions ---------------------------------------------------------------------------

// Logs live in the fixture: the teardown's destroys still send exits to the recorders.
class CollisionTest : public PhysicsTest {
protected:
    Log ballLog;
    Log boxLog;
    Log bodyLog;
    Log footLog;
};

TEST_F(CollisionTest, CircleOnBoxReportsPointOnTheTopAndNormalsFacingEachReceiver) {
    GameObject* box = StaticBox("Box", {0.0f, -0.5f}, {4.0f, 1.0f});  // top at y = 0
    GameObject* ball = Ball("Ball", {0.3f, 1.5f});
    Recorder* ballRec = Listen(ball, ballLog);
    Recorder* boxRec = Listen(box, boxLog);
    Steps(120);
    ASSERT_EQ(ballRec->enters.size(), 1u);
    ASSERT_EQ(boxRec->enters.size(), 1u);

    const Collision2D& hit = ballRec->enters.front();
    ASSERT_GE(hit.contactCount(), 1);
    EXPECT_NEAR(hit.GetContact(0).point.x, 0.3f, 0.02f);
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.0f, 0.03f);
    EXPECT_NEAR(hit.GetContact(0).normal.x, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-4f);  // from the box towards the ball
    EXPECT_EQ(hit.collider, box->GetComponent<Collider2D>());
    EXPECT_EQ(hit.otherCollider, ball->GetComponent<Collider2D>());
    EXPECT_EQ(hit.gameObject, box);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.otherRigidbody, ball->GetComponent<Rigidbody2D>());
    // The impact speed after a 1 m fall (at the moment of contact, before the bounce).
    EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2.0f * 9.81f * 1.0f), 0.1f);

    const Collision2D& seen = boxRec->enters.front();
    EXPECT_NEAR(seen.GetContact(0).normal.y, -1.0f, 1e-4f);
    EXPECT_NEAR(seen.GetContact(0).point.y, 0.0f, 0.03f);
    EXPECT_EQ(seen.gameObject, ball);
    EXPECT_EQ(seen.rigidbody, ball->GetComponent<Rigidbody2D>());
    EXPECT_NEAR(seen.relativeVelocity.y, -hit.relativeVelocity.y, 1e-5f);

    EXPECT_GT(Count(ballLog, "collision-stay Box"), 50);
    EXPECT_EQ(Count(ballLog, "collision-exit Box"), 0);
    EXPECT_TRUE(ball->GetComponent<Collider2D>()->IsTouching(*box->GetComponent<Collider2D>()));
}

TEST_F(CollisionTest, ChildColliderReportsToItsObjectAndToTheRigidbodyObject) {
    StaticBox("Floor", {0.0f, -0.5f}, {10.0f, 1.0f});
    GameObject* body = GameObject::Create("Body");
    body->transform().SetPosition({0.0f, 3.0f});
    auto* rb = AddBody(body);
    GameObject* foot = body->CreateChild("Foot");
    foot->transform().SetLocalPosition({0.0f, -1.0f});
    foot->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    Recorder* bodyRec = Listen(body, bodyLog);
    Listen(foot, footLog);
    Steps(180);
    EXPECT_EQ(Count(bodyLog, "collision-enter Floor"), 1);
    EXPECT_EQ(Count(footLog, "collision-enter Floor"), 1);
    ASSERT_EQ(bodyRec->enters.size(), 1u);
    EXPECT_EQ(bodyRec->enters.front().otherCollider, foot->GetComponent<Collider2D>());
    EXPECT_EQ(bodyRec->enters.front().otherRigidbody, rb);
    // The child's circle holds the parent 1 + 0.25 above the floor.
    EXPECT_NEAR(rb->position().y, 1.25f, 0.03f);
    EXPECT_EQ(foot->GetComponent<Collider2D>()->attachedRigidbody(), rb);
}

TEST_F(CollisionTest, IgnoreCollisionDropsALiveContactAtOnce) {
    GameObject* box = StaticBox("Box", {0.0f, -0.5f}, {4.0f, 1.0f});
    GameObject* ball = Ball("Ball", {0.0f, 0.6f});
    Listen(ball, ballLog);
    Steps(360);  // long enough to rest, and to fall asleep
    auto* rb = ball->GetComponent<Rigidbody2D>();
    ASSERT_NEAR(rb->position().y, 0.5f, 0.03f);
    auto& a = *ball->GetComponent<Collider2D>();
    auto& b = *box->GetComponent<Collider2D>();
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(a, b));

    Physics2D::IgnoreCollision(a, b);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(b, a));
    Steps(1);
    EXPECT_EQ(ballLog.back(), "collision-exit Box");
    Steps(60);
    EXPECT_LT(rb->position().y, -0.5f);

    // Undone: the two meet again (the ball is back above the box and falls onto it).
    Physics2D::IgnoreCollision(a, b, false);
    rb->SetPosition({0.0f, 1.0f});
    rb->SetVelocity({});
    Steps(120);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.03f);
    EXPECT_EQ(Count(ballLog, "collision-enter Box"), 2);
}

TEST_F(CollisionTest, IgnoredPairNeverCollidesAndTheIgnoreEndsWithTheCollider) {
    GameObject* box = StaticBox("Box", {0.0f, -0.5f}, {4.0f, 1.0f});
    GameObject* ball = Ball("Ball", {0.0f, 1.0f});
    auto* boxCollider = box->GetComponent<Collider2D>();
    Physics2D::IgnoreCollision(*ball->GetComponent<Collider2D>(), *boxCollider);
    Listen(ball, ballLog);
    Steps(120);
    EXPECT_TRUE(ballLog.empty());
    EXPECT_LT(ball->transform().position().y, -1.0f);

    // A collider made later at the same address must not inherit the ignore.
    Destroy(boxCollider);
    Steps(1);
    auto* fresh = box->AddComponent<BoxCollider2D>();
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(*ball->GetComponent<Collider2D>(), *fresh));
}

TEST_F(CollisionTest, RescalingAColliderDoesNotRestartItsContact) {
    StaticBox("Floor", {0.0f, -0.5f}, {10.0f, 1.0f});
    GameObject* ball = Ball("Ball", {0.0f, 0.6f});
    ball->GetComponent<Rigidbody2D>()->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    Listen(ball, ballLog);
    Steps(60);
    ball->transform().SetLocalScale({1.2f, 1.2f, 1.0f});
    Steps(60);
    EXPECT_EQ(Count(ballLog, "collision-enter Floor"), 1);
    EXPECT_EQ(Count(ballLog, "collision-exit Floor"), 0);
    EXPECT_NEAR(ball->transform().position().y, 0.6f, 0.03f);  // resting on the bigger radius
}

TEST_F(CollisionTest, RemovingTheRigidbodyLeavesTheColliderStatic) {
    GameObject* ball = Ball("Ball", {0.0f, 0.0f});
    auto* collider = ball->GetComponent<Collider2D>();
    Destroy(ball->GetComponent<Rigidbody2D>());
    Steps(1);  // gone at the end of this frame
    const float y = ball->transform().position().y;
    Steps(30);
    EXPECT_EQ(ball->transform().position().y, y);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, y}), collider);

    // And a body added later takes the collider with it again.
    auto* rb = AddBody(ball);
    Steps(60);
    EXPECT_EQ(collider->attachedRigidbody(), rb);
    EXPECT_LT(ball->transform().position().y, y - 0.5f);
}

}  // namespace
}  // namespace engine::physics_test
