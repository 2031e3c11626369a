// The effects that take a paddle or the puck out of play: bomb, thunder, fire and the grab.
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/AiScript.h"
#include "game/match/AudioManager.h"
#include "game/match/ParticleEffectManager.h"
#include "game/match/PlayerController.h"
#include "game/match/PlayerMovement.h"
#include "game/match/PuckScript.h"
#include "game/powerups/FireManager.h"
#include "game/powerups/PowerUpAntiGravity.h"
#include "game/powerups/PowerUpGrab.h"
#include "game/powerups/PowerUpManager.h"

namespace game {
namespace {

using Kind = GameValues::PowerUps;
using engine::GameObject;

constexpr float kGrabPull = -10.0f;  // turns the push away into a pull, ten times as strong
// Replaces the default attractionDistance of 2, so that the puck is pulled from anywhere within
// 100 units.
constexpr float kGrabReachAnywhere = 100.0f;

// A component that is still in play: one taken off waits for the end of the frame to go.
template <class T>
T* Live(GameObject* object) {
    if (object == nullptr) return nullptr;
    for (T* c : object->GetComponents<T>()) {
        if (c->enabled()) return c;
    }
    return nullptr;
}

// Takes a component off at once: disabled now, gone at the end of the frame.
void TakeOff(engine::Component* c) {
    if (c == nullptr) return;
    c->SetEnabled(false);
    engine::Destroy(c);
}

// Reverses TakeOffTable and sets the paddle down at rest. Body and transform both get the
// position, so the two agree at once.
void ShowPaddle(GameObject& paddle, engine::Vector2 at) {
    if (auto* image = paddle.GetComponent<engine::SpriteRenderer>()) image->SetEnabled(true);
    if (auto* collider = paddle.GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
    if (auto* body = paddle.GetComponent<engine::Rigidbody2D>()) {
        body->SetPosition(at);
        body->SetVelocity(engine::Vector2::zero());
    }
    paddle.transform().SetPosition({at.x, at.y, 0.0f});
}

// A disabled sprite is the mark TakeOffTable leaves; a paddle without a sprite counts as not
// hidden.
bool ImageHidden(const GameObject* paddle) {
    const auto* image =
        paddle != nullptr ? paddle->GetComponent<engine::SpriteRenderer>() : nullptr;
    return image != nullptr && !image->enabled();
}

}  // namespace

void PowerUpManager::TakeOffTable(GameObject& paddle) {
    if (auto* image = paddle.GetComponent<engine::SpriteRenderer>()) image->SetEnabled(false);
    if (auto* collider = paddle.GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
}

// Takes back what the four effects below set up. The cases test for what is really there, so an
// effect that got only part of the way can be undone too.
void PowerUpManager::UndoDestruction(Kind kind) {
    switch (kind) {
        case Kind::Grab:
            // Stopped first, or the coroutine could go on to add a PowerUpGrab after the clean-up.
            if (IsCoroutineRunning(grabCoroutine)) StopCoroutine(grabCoroutine);
            grabCoroutine = {};
            // A live PowerUpAntiGravity here means the puck is still being pulled and collisions
            // are still ignored. Once the puck is held, PullPuckToHitter has already restored
            // them.
            if (GameObject* p = PuckObject(); Live<PowerUpAntiGravity>(p) != nullptr) {
                TakeOff(Live<PowerUpAntiGravity>(p));
                PuckIgnoreCollisionWithOpponentPlayerObstacles(false);
            }
            RemovePuckComponents();
            break;
        case Kind::DestroyOpponentWithBomb:
            // Bomb and thunder set their own time, while fire and the grab read this field without
            // setting it, so the default has to be put back.
            powerUpEffectTime = kDefaultEffectTime;
            ReversePlayerDestructionEffects();
            break;
        case Kind::DestroyOpponentWithThunder:
            powerUpEffectTime = kDefaultEffectTime;
            // The names must equal those given to InvokeRepeating in DestroyOpponent_Thunder. With
            // the calls cancelled, one more Stutter on a flag that is set releases the paddle and
            // clears the flag.
            CancelInvoke("StutterAIOpponent");
            CancelInvoke("StutterPlayerOpponent");
            if (PlayerController::isRedFreeze)
                Stutter(playerRed.get(), PlayerController::isRedFreeze);
            if (PlayerController::isBlueFreeze)
                Stutter(playerBlue.get(), PlayerController::isBlueFreeze);
            if (GameObject* marker = cantMoveInstance.get()) engine::Destroy(marker);
            cantMoveInstance = nullptr;
            break;
        case Kind::DestroyOpponentWithFire:
            ReversePlayerDestructionEffects();
            if (GameObject* attack = tempFireManager.get()) {
                attack->SetActive(false);  // no shot from it in what is left of the frame
                // Destroying the attack also runs FireManager::OnDestroy, which removes its bolts
                // in flight.
                engine::Destroy(attack);
            }
            tempFireManager = nullptr;
            break;
        default:
            break;
    }
}

// Leaves the puck free whichever stage of the grab it was in, pulled or held. Without a live
// PowerUpGrab, the collider and the body type are left alone.
void PowerUpManager::RemovePuckComponents() {
    GameObject* p = PuckObject();
    if (p == nullptr) return;
    TakeOff(Live<PowerUpAntiGravity>(p));
    if (PowerUpGrab* grab = Live<PowerUpGrab>(p)) {
        grab->targetObject = nullptr;  // nobody holds it for the rest of the frame either
        TakeOff(grab);
        if (auto* collider = p->GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
        if (auto* body = p->GetComponent<engine::Rigidbody2D>())
            body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    }
}

// Lets the puck pass through the obstacles and the opponent's paddle, or collide with them again.
// The hitter's own paddle is never ignored.
void PowerUpManager::PuckIgnoreCollisionWithOpponentPlayerObstacles(bool isIgnore) {
    GameObject* p = PuckObject();
    auto* puckCollider = p != nullptr ? p->GetComponent<engine::Collider2D>() : nullptr;
    if (puckCollider == nullptr) return;
    if (GameValues.numOfMapFeatureObj > 0) {
        if (const auto* script = p->GetComponent<PuckScript>()) {
            for (const engine::ObjectRef& obstacle : script->obstacles) {
                GameObject* o = obstacle.get();
                if (o == nullptr) continue;
                for (engine::Collider2D* c : o->GetComponentsInChildren<engine::Collider2D>(true))
                    engine::Physics2D::IgnoreCollision(*puckCollider, *c, isIgnore);
            }
        }
    }
    auto ignorePaddle = [&](const engine::ObjectRef& paddle, bool ignore) {
        GameObject* o = paddle.get();
        auto* c = o != nullptr ? o->GetComponent<engine::Collider2D>() : nullptr;
        if (c != nullptr) engine::Physics2D::IgnoreCollision(*puckCollider, *c, ignore);
    };
    // Both paddles are restored because the last hitter may have changed since the ignoring began;
    // HitterIs would then pick the wrong side.
    if (!isIgnore) {
        ignorePaddle(playerBlue, false);
        ignorePaddle(playerRed, false);
    } else if (HitterIs("PlayerRed")) {
        ignorePaddle(playerBlue, true);
    } else if (HitterIs("PlayerBlue")) {
        ignorePaddle(playerRed, true);
    }
}

// A toggle: with flag false it freezes the paddle, with flag true it releases it. Called every
// kStutterInterval, it gives one interval held, one free and so on. The flag belongs to one side
// and must be passed with that side's paddle.
void PowerUpManager::Stutter(GameObject* paddle, bool& flag) {
    if (paddle != nullptr) {
        auto* body = paddle->GetComponent<engine::Rigidbody2D>();
        if (flag) {
            if (body != nullptr) body->SetBodyType(NormalBodyType(*paddle));
            // The marker goes with the hold it marks; markers never pile up on a paddle.
            if (GameObject* marker = cantMoveInstance.get()) engine::Destroy(marker);
            cantMoveInstance = nullptr;
        } else {
            if (GameObject* marker = cantMoveEffect.get()) {
                const engine::Vector3 at = paddle->transform().position();
                cantMoveInstance = engine::Instantiate(marker, at, {}, &paddle->transform());
            }
            if (body != nullptr) {
                body->SetBodyType(engine::RigidbodyType2D::Static);
                body->SetVelocity(engine::Vector2::zero());
            }
        }
    }
    flag = !flag;
}

void PowerUpManager::StutterAIOpponent() {
    Stutter(playerBlue.get(), PlayerController::isBlueFreeze);
}

void PowerUpManager::StutterPlayerOpponent() {
    Stutter(playerRed.get(), PlayerController::isRedFreeze);
}

// Puts back a paddle hidden by bomb or fire. At most one is restored per call, blue being tested
// first; if none is hidden, nothing happens.
void PowerUpManager::ReversePlayerDestructionEffects() {
    GameObject* blue = playerBlue.get();
    GameObject* red = playerRed.get();
    if (ImageHidden(blue)) {
        // The current position serves if the script is absent. Blue's start comes from
        // PlayerMovement in multiplayer and from AiScript otherwise.
        engine::Vector2 start = blue->transform().position().xy();
        if (GameValues.IsMultiplayer) {
            if (const auto* m = blue->GetComponent<PlayerMovement>()) start = m->startingPosition;
        } else if (const auto* ai = blue->GetComponent<AiScript>()) {
            start = ai->startingPosition;
        }
        ShowPaddle(*blue, start);
    } else if (ImageHidden(red)) {
        engine::Vector2 start = red->transform().position().xy();
        if (const auto* m = red->GetComponent<PlayerMovement>()) start = m->startingPosition;
        ShowPaddle(*red, start);
    }
}

engine::Routine PowerUpManager::DestroyOpponent_Bomb() {
    if (ParticleEffectManager* effects = Effects()) effects->TNT_Text_ParticleEffect();
    powerUpEffectTime = kBombTime;
    if (AudioManager* audio = Audio()) audio->PlayOpponentDestroyWithBombSound();
    if (GameObject* opponent = Opponent()) {
        // Hiding does not move the paddle, so the explosion below still finds its place.
        TakeOffTable(*opponent);
        if (ParticleEffectManager* effects = Effects())
            effects->BombParticleEffect(opponent->transform().position());
    }
    co_await EndAfter(kBombTime, false);
}

engine::Routine PowerUpManager::DestroyOpponent_Thunder() {
    if (ParticleEffectManager* effects = Effects()) effects->Thunder_Text_ParticleEffect();
    powerUpEffectTime = kThunderTime;
    if (AudioManager* audio = Audio()) audio->PlayOpponentDestroyWithThunderSound();
    if (HitterIs("PlayerRed")) {
        // This call freezes the paddle at once; the repeated calls begin one interval later, and
        // the first of them releases it.
        StutterAIOpponent();
        InvokeRepeating([this] { StutterAIOpponent(); }, kStutterInterval, kStutterInterval,
                        "StutterAIOpponent");
    } else if (HitterIs("PlayerBlue")) {
        StutterPlayerOpponent();
        InvokeRepeating([this] { StutterPlayerOpponent(); }, kStutterInterval, kStutterInterval,
                        "StutterPlayerOpponent");
    }
    co_await EndAfter(kThunderTime, false);
}

engine::Routine PowerUpManager::DestroyOpponent_Fire() {
    if (ParticleEffectManager* effects = Effects()) effects->Shoot_Text_ParticleEffect();
    // Without a template, hitter or opponent no attack is made, but the effect still runs its
    // time.
    GameObject* hitter = Hitter();
    if (const GameObject* attack = fireManagerPrefab.get();
        attack != nullptr && hitter != nullptr && Opponent() != nullptr) {
        tempFireManager =
            engine::Instantiate(attack, hitter->transform().position(), {}, &hitter->transform());
        // The sides are those of this moment, whoever strikes the puck before the attack starts.
        if (auto* fire = tempFireManager->GetComponent<FireManager>()) {
            fire->powerUpManager = this;
            fire->fireShooter = hitter;
            fire->fireTarget = Opponent();
        }
    }
    co_await EndAfter(powerUpEffectTime, false);
}

// Without a puck or an opponent the effect only lasts its time. Otherwise the run number goes
// along, so that the later EndRun names the run it was started for.
engine::Routine PowerUpManager::Grab() {
    if (PuckObject() == nullptr || Opponent() == nullptr) {
        co_await EndAfter(powerUpEffectTime, false);
        co_return;
    }
    co_await PullPuckToHitter(run_);
}

// Works in two stages: a PowerUpAntiGravity draws the puck to the paddle, then a PowerUpGrab takes
// over. The puck must exist on entry, which Grab has checked.
engine::Routine PowerUpManager::PullPuckToHitter(int run) {
    GameObject* p = PuckObject();
    // Fixed now, so a later touch by the other paddle does not change who gets the puck.
    engine::ObjectRef holder = Hitter();
    PuckIgnoreCollisionWithOpponentPlayerObstacles(true);
    auto* pull = p->AddComponent<PowerUpAntiGravity>();
    pull->targetObject = holder;
    pull->attractionDistance = kGrabReachAnywhere;
    // The default of -20 times -10 gives 200, and a positive force pulls.
    pull->magneticForce *= kGrabPull;
    // The field starts at 0, which would pass as arrived; infinity keeps the loop going until a
    // physics step has measured the real distance.
    pull->distance = std::numeric_limits<float>::infinity();
    engine::Ref<PowerUpAntiGravity> field = pull;
    // A puck that cannot reach the paddle (wedged behind a bar) gives up when the time is over.
    float waited = 0.0f;
    // field empties if the component is destroyed, which also ends the loop; TakeOff accepts null.
    while (field && field->distance >= kGrabReach) {
        if (waited >= powerUpEffectTime) {
            EndRun(run);
            co_return;
        }
        waited += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    TakeOff(field.get());
    PuckIgnoreCollisionWithOpponentPlayerObstacles(false);
    GameObject* paddle = holder.get();
    GameObject* held = PuckObject();
    if (paddle == nullptr || held == nullptr) co_return;
    held->AddComponent<PowerUpGrab>()->targetObject = paddle;
    // Only the computer's paddle hands over to GrabPowerUpAiAction, which ends the grab itself;
    // any other holder has the puck for powerUpEffectTime.
    if (!GameValues.IsMultiplayer && paddle->name() == "PlayerBlue") {
        StartCoroutine(GrabPowerUpAiAction());
        co_return;
    }
    co_await engine::WaitForSeconds(powerUpEffectTime);
    EndRun(run);
}

// Waits for kAiGrabHold, then ends the effect and shoots the puck along negative y.
engine::Routine PowerUpManager::GrabPowerUpAiAction() {
    // Kept for comparison after the wait: if run_ is 4 here and 5 afterwards, this coroutine ends
    // without touching the puck.
    const int run = run_;
    co_await engine::WaitForSeconds(kAiGrabHold);
    if (run != run_ || !isPowerupStarted) co_return;  // the grab already ended
    // Comes before the shot, since RemovePuckComponents is what sets a held puck's body back to
    // Dynamic, and only a dynamic body answers to a force.
    OnPowerDown().Raise();
    GameObject* p = PuckObject();
    GameObject* ai = playerBlue.get();
    auto* body = p != nullptr ? p->GetComponent<engine::Rigidbody2D>() : nullptr;
    if (body != nullptr && ai != nullptr)
        body->AddForceAtPosition({0.0f, -kAiGrabShot}, ai->transform().position().xy());
}

}  // namespace game
