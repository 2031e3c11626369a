/*
 * Gives the match's puck one variant's physics while the variant is enabled and returns the puck's
 * own when it is disabled. OnEnable acts only in the "main" scene and goes through PuckBaseline,
 * which holds the values to return to; applied_ records that there is something to undo. The other
 * methods are helpers for turning parts, finding children, playing particles and pushing the puck.
 */
#include "game/effects/PuckVariant.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/effects/PuckBaseline.h"
#include "game/match/PuckScript.h"
#include "game/state/GameContext.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;

}  // namespace

bool PuckVariant::InMatch() {
    return engine::SceneManager::GetActiveScene().name() == "main";
}

void PuckVariant::Awake() {
    // A collider set beforehand is kept; otherwise the object's own polygon serves as the outline
    // for the puck.
    if (!sourceCollider) sourceCollider = gameObject().GetComponent<engine::PolygonCollider2D>();
}

void PuckVariant::OnEnable() {
    if (InMatch()) ApplyPhysics();
}

void PuckVariant::OnDisable() {
    // The timers started by TurnEvery capture this, so they stop together with the variant.
    CancelInvoke();
    PutPhysicsBack();
}

engine::GameObject* PuckVariant::Puck() {
    // A puck already held is used in any scene; the search by name runs only in a match, and its
    // result is kept.
    if (!MainPuck && InMatch()) MainPuck = engine::GameObject::Find("Puck");
    return MainPuck.get();
}

engine::Rigidbody2D* PuckVariant::PuckBody() {
    engine::GameObject* puck = Puck();
    return puck != nullptr ? puck->GetComponent<engine::Rigidbody2D>() : nullptr;
}

bool PuckVariant::Suspended() {
    const bool grabbed =
        GameValues.PowerUp == GameValues::PowerUps::Grab && gameContext.match.isPowerupStarted;
    return grabbed || GameValues.pause || GameValues.isGameLoading || PuckScript::WasGoal;
}

void PuckVariant::ApplyPhysics() {
    engine::GameObject* puck = Puck();
    if (puck == nullptr) return;
    const PuckBaseline* baseline = PuckBaseline::Of(*puck);
    auto* body = puck->GetComponent<engine::Rigidbody2D>();
    if (baseline == nullptr || body == nullptr) return;
    // Starting from the puck's own values keeps an earlier variant's mass or drag from lingering
    // where this tuning sets none.
    baseline->RestoreBody();
    // A mass of zero or less means "leave it", while a drag of 0 is a real setting and only a
    // negative one leaves the puck's own.
    if (tuning.mass > 0.0f) body->SetMass(tuning.mass);
    if (tuning.drag >= 0.0f) {
        // With drag 0.2 and dragMax 0.5 the value is drawn between the two; a dragMax not above
        // drag gives exactly 0.2.
        body->SetDrag(tuning.dragMax > tuning.drag
                          ? engine::Random::Range(tuning.drag, tuning.dragMax)
                          : tuning.drag);
    }
    if (tuning.angularDrag >= 0.0f) body->SetAngularDrag(tuning.angularDrag);
    if (tuning.freeRotation) body->SetFreezeRotation(false);
    if (tuning.polygon) {
        radius = baseline->radius();
        if (const engine::PolygonCollider2D* outline = sourceCollider.get()) {
            baseline->UsePolygon(outline->points());
        } else {
            engine::Log::Warning("puck variant '", gameObject().name(),
                                 "' has no outline; the puck stays round");
        }
    }
    applied_ = true;
}

void PuckVariant::PutPhysicsBack() {
    if (!applied_) return;
    applied_ = false;
    // Reads the held reference rather than calling Puck(), so undoing does not search for a puck
    // by name.
    engine::GameObject* puck = MainPuck.get();
    if (puck == nullptr) return;
    if (const PuckBaseline* baseline = puck->GetComponent<PuckBaseline>()) {
        baseline->RestoreBody();
        if (tuning.polygon) baseline->UseCircle();
    }
}

void PuckVariant::Turn(engine::Transform& part, float degrees, float seconds,
                       engine::Ease ease) const {
    // The turn is relative: a part standing at 30 degrees and given 90 heads for 120.
    engine::Vector3 to = part.localEulerAngles();
    to.z += degrees;
    engine::Tweens::Rotate(part, to, seconds).SetEase(ease);
}

void PuckVariant::TurnEvery(const engine::ObjectRef& part, float degrees, float seconds,
                            float first, float every) {
    // The reference is captured by value and resolved at each firing, so a part that is gone by
    // then is skipped.
    InvokeRepeating(
        [this, part, degrees, seconds] {
            if (engine::GameObject* o = part.get())
                Turn(o->transform(), degrees, seconds, engine::Ease::InOutElastic);
        },
        first, every);
}

void PuckVariant::FindChild(engine::ObjectRef& ref, const char* path) const {
    // A reference already set wins, and a path that finds nothing leaves it empty.
    if (ref) return;
    if (engine::Transform* t = transform().Find(path)) ref = &t->gameObject();
}

void PuckVariant::PlayParticles(const engine::ObjectRef& holder) {
    engine::GameObject* o = holder.get();
    if (auto* particles = o != nullptr ? o->GetComponent<engine::ParticleSystem>() : nullptr)
        particles->Play();
}

void PuckVariant::RandomBurst(const engine::ObjectRef& burst) {
    engine::GameObject* puck = Puck();
    engine::Rigidbody2D* body = PuckBody();
    if (puck == nullptr || body == nullptr) return;
    if (const engine::GameObject* effect = burst.get())
        engine::Instantiate(effect, puck->transform().position(), engine::Vector3{});
    // [0, 360): a full turn would be the same direction twice as often.
    float angle = engine::Random::Range(0.0f, 360.0f);
    if (angle >= 360.0f) angle = 0.0f;
    const engine::Vector2 direction{std::cos(angle * kDegrees), std::sin(angle * kDegrees)};
    // An angle of 90 degrees with an impulse of 4 pushes by about (0, 4).
    body->AddForce(direction * tuning.impulse, engine::ForceMode2D::Impulse);
    // The impulse adds to the speed the puck already has, so the cap comes after it.
    if (auto* script = puck->GetComponent<PuckScript>()) script->CapSpeed();
}

}  // namespace game
