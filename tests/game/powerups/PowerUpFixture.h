/*
 * Holds the common ground of the power-up tests: a fixture that starts a match with one chosen
 * kind, and a snapshot that turns scattered scene objects and static flags into one comparable,
 * printable value. Play has to come first, as it loads the scene and finds the manager; after it a
 * test names the striking paddle, raises the pickup and compares snapshots. Much of the state read
 * here is static or global, so it belongs to the running match and not to the fixture object.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/devtools/DirectMatch.h"
#include "game/match/AiScript.h"
#include "game/match/PlayerController.h"
#include "game/match/PuckScript.h"
#include "game/match/ScoreScript.h"
#include "game/powerups/FireBolt.h"
#include "game/powerups/FireManager.h"
#include "game/powerups/PowerUp.h"
#include "game/powerups/PowerUpAntiGravity.h"
#include "game/powerups/PowerUpGrab.h"
#include "game/powerups/PowerUpManager.h"
#include "game/scenes/SceneRegistry.h"
#include "game/state/GameValues.h"
#include "support/GameHarness.h"

namespace game::poweruptest {

using engine::GameObject;
using Kind = GameValues::PowerUps;

inline GameObject* Find(const char* name) {
    return GameObject::Find(name);
}

inline engine::Rigidbody2D* Body(const char* name) {
    GameObject* o = Find(name);
    return o != nullptr ? o->GetComponent<engine::Rigidbody2D>() : nullptr;
}

// Gives null when the score object or its script is absent; callers that use the result directly
// need a running match.
inline ScoreScript* Score() {
    GameObject* o = Find("ScoreScript");
    return o != nullptr ? o->GetComponent<ScoreScript>() : nullptr;
}

// Counts just the enabled components, so an effect that switches its component off counts as gone
// even while the component is still attached. A null object gives 0.
template <class T>
int LiveCount(const GameObject* o) {
    int n = 0;
    if (o == nullptr) return 0;
    for (const T* c : o->GetComponents<T>()) n += c->enabled() ? 1 : 0;
    return n;
}

// What an effect may touch, and what must be as it was once the effect is over.
struct PaddleState {
    engine::Vector3 scale;
    // The defaults here are also what a missing paddle reports, because PaddleOf then returns the
    // struct untouched.
    engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic;
    float mass = 0.0f;
    bool collider = false;
    bool image = false;
    bool overlay = false;
    int children = 0;  // power-up objects on it
    bool puckIgnored = false;
    // Compares all fields exactly. A new field joins the comparison by itself, but it also has to
    // be filled in PaddleOf and printed below, or it stays at its default and a mismatch is hard
    // to read.
    bool operator==(const PaddleState&) const = default;
};

struct MatchState {
    PaddleState red;
    PaddleState blue;
    engine::Vector3 puckScale;
    engine::RigidbodyType2D puckType = engine::RigidbodyType2D::Dynamic;
    float puckMass = 0.0f;
    bool puckCollider = false;
    // One entry per sprite renderer under the puck, in the order they are found, so a change in
    // their number also makes two snapshots differ.
    std::vector<float> puckAlphas;
    float puckSpeed = 0.0f;
    int puckExtras = 0;  // anti-gravity and grab components in play
    // Counts colliders, not obstacles: an obstacle with two ignored colliders adds 2.
    int obstaclesIgnored = 0;
    float aiSpeed = 0.0f;
    bool redFreeze = false;
    bool blueFreeze = false;
    bool redDouble = false;
    bool blueDouble = false;
    bool started = false;
    engine::Vector3 camera;
    float effectTime = 0.0f;
    // Fire attacks and bolts in the whole scene. An attack hanging on a paddle is counted there as
    // a child as well.
    int fireObjects = 0;
    int bannersShown = 0;
    bool operator==(const MatchState&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const PaddleState& p) {
    return os << "{scale " << p.scale << " type " << static_cast<int>(p.type) << " mass " << p.mass
              << " collider " << p.collider << " image " << p.image << " overlay " << p.overlay
              << " children " << p.children << " puckIgnored " << p.puckIgnored << "}";
}

inline std::ostream& operator<<(std::ostream& os, const MatchState& s) {
    os << "red " << s.red << "\nblue " << s.blue << "\npuck scale " << s.puckScale << " type "
       << static_cast<int>(s.puckType) << " mass " << s.puckMass << " collider " << s.puckCollider
       << " speed " << s.puckSpeed << " extras " << s.puckExtras << " alphas";
    for (float a : s.puckAlphas) os << " " << a;
    // Paired flags print as two digits, red before blue, so "freeze 10" means that red alone is
    // frozen.
    return os << "\nobstacles ignored " << s.obstaclesIgnored << " ai speed " << s.aiSpeed
              << " freeze " << s.redFreeze << s.blueFreeze << " double " << s.redDouble
              << s.blueDouble << " started " << s.started << " camera " << s.camera
              << " effect time " << s.effectTime << " fire " << s.fireObjects << " banners "
              << s.bannersShown;
}

// Reads one paddle into a value. The puck's collider is passed in because ignoring a collision is
// a property of a pair of colliders; without it puckIgnored stays false.
inline PaddleState PaddleOf(const GameObject* paddle, engine::Collider2D* puck) {
    PaddleState p;
    if (paddle == nullptr) return p;
    p.scale = paddle->transform().localScale();
    if (const auto* body = paddle->GetComponent<engine::Rigidbody2D>()) {
        p.type = body->bodyType();
        p.mass = body->mass();
    }
    auto* collider = paddle->GetComponent<engine::Collider2D>();
    p.collider = collider != nullptr && collider->enabled();
    const auto* image = paddle->GetComponent<engine::SpriteRenderer>();
    p.image = image != nullptr && image->enabled();
    const engine::Transform* overlay = paddle->transform().Find("FreezeOverlay");
    p.overlay = overlay != nullptr && overlay->gameObject().activeSelf();
    // What the power-ups hang on a paddle (contact sparks come and go on their own).
    for (const engine::Transform* child : paddle->transform().children()) {
        const GameObject& c = child->gameObject();
        // rfind with position 0 tests for a prefix, so copies whose names carry a suffix after
        // "CantMove" or "FireManager" still match, whereas "ForceField" has to match in full.
        const bool ours = c.name().rfind("CantMove", 0) == 0 || c.name() == "ForceField" ||
                          c.name().rfind("FireManager", 0) == 0;
        // An object already marked as destroyed can still be listed among the children, and is
        // left out of the count.
        p.children += ours && !c.isDestroyed() ? 1 : 0;
    }
    p.puckIgnored = puck != nullptr && collider != nullptr &&
                    engine::Physics2D::GetIgnoreCollision(*puck, *collider);
    return p;
}

// Reads the match without changing it. Objects that are not found leave their fields at the
// defaults, so the snapshot itself does not fail on a scene that lacks them.
inline MatchState Snapshot() {
    MatchState s;
    GameObject* puck = Find("Puck");
    auto* puckCollider = puck != nullptr ? puck->GetComponent<engine::Collider2D>() : nullptr;
    s.red = PaddleOf(Find("PlayerRed"), puckCollider);
    s.blue = PaddleOf(Find("PlayerBlue"), puckCollider);
    if (puck != nullptr) {
        s.puckScale = puck->transform().localScale();
        if (const auto* body = puck->GetComponent<engine::Rigidbody2D>()) {
            s.puckType = body->bodyType();
            s.puckMass = body->mass();
        }
        s.puckCollider = puckCollider != nullptr && puckCollider->enabled();
        for (const auto* r : puck->GetComponentsInChildren<engine::SpriteRenderer>(true))
            s.puckAlphas.push_back(r->color.a);
        if (const auto* script = puck->GetComponent<PuckScript>()) {
            s.puckSpeed = script->speed;
            for (const engine::ObjectRef& o : script->obstacles) {
                // Empty obstacle slots are skipped. Without a puck collider there is no pair to
                // ask about, and the count stays 0.
                if (o == nullptr || puckCollider == nullptr) continue;
                for (const auto* c : o->GetComponentsInChildren<engine::Collider2D>(true))
                    s.obstaclesIgnored += engine::Physics2D::GetIgnoreCollision(*puckCollider, *c);
            }
        }
        s.puckExtras = LiveCount<PowerUpAntiGravity>(puck) + LiveCount<PowerUpGrab>(puck);
    }
    if (const GameObject* blue = Find("PlayerBlue")) {
        if (const auto* ai = blue->GetComponent<AiScript>()) s.aiSpeed = ai->MaxMovementSpeed;
    }
    s.redFreeze = PlayerController::isRedFreeze;
    s.blueFreeze = PlayerController::isBlueFreeze;
    s.redDouble = PowerUpManager::isPlayerRedDoubleGoal;
    s.blueDouble = PowerUpManager::isPlayerBlueDoubleGoal;
    s.started = PowerUpManager::isPowerupStarted;
    if (const engine::Camera* camera = engine::Camera::main())
        s.camera = camera->transform().localPosition();
    if (const auto* manager = GameObject::FindObjectOfType<PowerUpManager>()) {
        s.effectTime = manager->powerUpEffectTime;
        if (const GameObject* screen = manager->powerupEffectScreen.get()) {
            // Banners are the direct children of the effect screen; those switched on are counted,
            // which makes a banner left showing appear as a difference.
            for (const engine::Transform* b : screen->transform().children())
                s.bannersShown += b->gameObject().activeSelf() ? 1 : 0;
        }
    }
    s.fireObjects = static_cast<int>(GameObject::FindObjectsOfType<FireManager>().size() +
                                     GameObject::FindObjectsOfType<FireBolt>().size());
    return s;
}

// A free-play (or practice cup) match with one power-up kind, played from the end of the
// countdown at the match's own 120 frames a second.
class PowerUpTest : public ::testing::Test {
protected:
    // Fixes the frame length that Seconds and the frame limits in the tests are reckoned with;
    // another rate here would change what all of them mean in time.
    void SetUp() override { harness.SetFrameSeconds(1.0 / 120.0); }

    // Can be called several times in one test, each call starting a new match. It returns after
    // the countdown, once the pause is lifted; its assertions leave this method but not the test
    // that called it.
    void Play(Kind kind, bool cup = false, int obstacles = 0, int layout = 0) {
        GameValues.cupInfos.clear();
        DirectMatch match;
        match.cup = cup;
        match.layout = layout;
        match.obstacles = obstacles;
        match.powerUp = static_cast<int>(kind);
        StartDirectMatch(match);
        harness.Frames(1);
        // Confirms that the wanted match scene is active before the waits below, which would
        // otherwise run on some other scene.
        ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex(),
                  cup ? kCupMatchScene : kMatchScene);
        ASSERT_TRUE(harness.RunUntilTableReady());
        ASSERT_TRUE(harness.RunUntil([] { return !GameValues.pause; }, 1200));
        // Looked up again on each call, since a pointer from an earlier match must not be carried
        // into the next one.
        manager = GameObject::FindObjectOfType<PowerUpManager>();
        ASSERT_NE(manager, nullptr);
    }

    // Names the paddle that gets the next pickup. An unknown name stores null.
    static void StruckBy(const char* paddle) { GameValues.puckHitByLastPlayer = Find(paddle); }
    // Raises the pickup event itself, so a test needs neither a pickup object nor a puck running
    // into it.
    static void Take() { PowerUp::OnPowerUp().Raise(); }
    static void PowerDown() { PowerUpManager::OnPowerDown().Raise(); }
    // Adding a half rounds to the nearest frame, so 6.05 seconds gives 726 frames; a bare cast
    // could drop one through float error.
    void Seconds(float s) { harness.Frames(static_cast<int>(s * 120.0f + 0.5f)); }

    support::GameHarness harness;
    // Null until Play has found it, and replaced by the next Play.
    PowerUpManager* manager = nullptr;
};

}  // namespace game::poweruptest
