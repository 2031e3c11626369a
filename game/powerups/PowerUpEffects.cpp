// The timed effects of the power-ups: their start and their undo.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureFactory.h"
#include "game/match/AiScript.h"
#include "game/match/AudioManager.h"
#include "game/match/ParticleEffectManager.h"
#include "game/match/PlayerController.h"
#include "game/match/PuckScript.h"
#include "game/match/ScoreScript.h"
#include "game/powerups/PowerUpAntiGravity.h"
#include "game/powerups/PowerUpManager.h"

namespace game {
namespace {

using Kind = GameValues::PowerUps;
using engine::GameObject;
using engine::Vector3;

// Used both ways: an AI speed of 20 becomes 2 when red hit the puck last and 200 when blue did.
constexpr float kSlowFactor = 0.1f;
// RestorePaddleScale recognises an affected paddle by kSmall or kBig, so a start and its undo must
// use the same factor.
constexpr float kSmall = 0.5f;
constexpr float kBig = 1.3f;
constexpr float kSpeedUp = 1.1f;
// Multiplied by a random number between -0.5 and 0.5, so the camera strays at most 0.25 from its
// place on either axis.
constexpr float kShakeMagnitude = 0.5f;
constexpr float kGhostAlpha = 0.35f;
// Scales count as equal when the squared length of their difference is below this.
constexpr float kScaleEpsilon = 9.9999994e-11f;

// Float scales that went through a multiplication may differ in the last digits, so they are
// compared with a tolerance. The limit applies to a squared length and so means a distance of
// about 0.00001.
bool SameScale(Vector3 a, Vector3 b) {
    const Vector3 d{a.x - b.x, a.y - b.y, a.z - b.z};
    return d.x * d.x + d.y * d.y + d.z * d.z < kScaleEpsilon;
}

Vector3 Scaled(Vector3 v, float f) {
    return {v.x * f, v.y * f, v.z * f};
}

// Gives null when the paddle is gone, has no AiScript or has it switched off, so callers need just
// one check before they touch the AI's speed.
AiScript* EnabledAi(const engine::ObjectRef& paddle) {
    GameObject* p = paddle.get();
    AiScript* ai = p != nullptr ? p->GetComponent<AiScript>() : nullptr;
    return ai != nullptr && ai->enabled() ? ai : nullptr;
}

}  // namespace

GameObject* PowerUpManager::PuckObject() const {
    return puck.get();
}

// GetPowerUp calls this once any earlier effect has been undone. The first switch returns for the
// kinds it handles, so only the others reach the shared chime and the second switch. A new kind
// belongs in one of the two, and needs its undo in UndoEffect or UndoTimedEffect.
void PowerUpManager::StartEffect(Kind kind) {
    AudioManager* audio = Audio();
    switch (kind) {
        case Kind::Freeze:
            StartCoroutine(FreezeOpponent());
            return;
        case Kind::ScaleDownOpponent:
            StartCoroutine(ScalingDownOpponent());
            return;
        case Kind::ScaleUpOpponent:
            StartCoroutine(ScalingUpOpponent());
            return;
        case Kind::DestroyOpponentWithBomb:
            StartCoroutine(DestroyOpponent_Bomb());
            return;
        case Kind::DestroyOpponentWithThunder:
            StartCoroutine(DestroyOpponent_Thunder());
            return;
        case Kind::DestroyOpponentWithFire:
            StartCoroutine(DestroyOpponent_Fire());
            return;
        default:
            break;
    }
    // The kinds without a sound of their own chime as a pickup does.
    if (audio != nullptr) audio->Play_PositiveEffect();
    switch (kind) {
        case Kind::SlowDown:
            StartCoroutine(SlowDownOpponent());
            break;
        case Kind::SpeedUp:
            StartCoroutine(SpeedUpStrikeRate());
            break;
        case Kind::ScaleDownPuck:
            StartCoroutine(ScalingDownPuck());
            break;
        case Kind::Shake:
            // The handle is kept because this routine moves the camera frame after frame and must
            // be stopped when the effect ends early.
            cameraShakeCoroutine = StartCoroutine(Shake());
            break;
        case Kind::DoubleGoal:
            StartCoroutine(DoubleGoal());
            break;
        case Kind::NegativeGoal:
            // A plain call, not a routine: the power-up has already ended when it returns.
            NegativeGoal();
            break;
        case Kind::GhostMode:
            StartCoroutine(Ghosted());
            break;
        case Kind::AntiGravity:
            StartCoroutine(AntiGravity());
            break;
        case Kind::Grab:
            grabCoroutine = StartCoroutine(Grab());
            break;
        case Kind::ScaleUpPuck:
            StartCoroutine(ScalingUpPuck());
            break;
        default:
            break;
    }
}

// PowerDown passes the kind that really ran, which may differ from the present GameValues.PowerUp.
// Kinds that UndoTimedEffect has no case for, such as NegativeGoal, need no undo and fall through
// it.
void PowerUpManager::UndoEffect(Kind kind) {
    switch (kind) {
        case Kind::Grab:
        case Kind::DestroyOpponentWithBomb:
        case Kind::DestroyOpponentWithThunder:
        case Kind::DestroyOpponentWithFire:
            UndoDestruction(kind);
            return;
        default:
            UndoTimedEffect(kind);
    }
}

// Puts back what the matching start changed. It does not ask who hit the puck, because the last
// hitter may have changed since the start; it looks at both freeze flags, both double-goal flags
// and both paddles instead. Puck, paddles and camera may have gone in the meantime, so each is
// checked.
void PowerUpManager::UndoTimedEffect(Kind kind) {
    GameObject* p = PuckObject();
    switch (kind) {
        case Kind::Freeze:
            if (PlayerController::isRedFreeze)
                Freeze(playerRed.get(), PlayerController::isRedFreeze, false);
            if (PlayerController::isBlueFreeze)
                Freeze(playerBlue.get(), PlayerController::isBlueFreeze, false);
            break;
        case Kind::SlowDown:
            // If no AI was enabled at the start, nothing was saved, and the empty optional leaves
            // the speed alone here.
            if (AiScript* ai = EnabledAi(playerBlue); ai != nullptr && aiSpeedBefore_)
                ai->MaxMovementSpeed = *aiSpeedBefore_;
            aiSpeedBefore_.reset();
            break;
        case Kind::SpeedUp:
            // This is a fixed value, not a saved one, so 1 has to remain the normal value of the
            // puck's speed.
            if (auto* script = p != nullptr ? p->GetComponent<PuckScript>() : nullptr)
                script->speed = 1.0f;
            break;
        case Kind::ScaleDownPuck:
        case Kind::ScaleUpPuck:
            if (p != nullptr) p->transform().SetLocalScale(defaultScale);
            break;
        case Kind::ScaleDownOpponent:
            RestorePaddleScale(kSmall);
            break;
        case Kind::ScaleUpOpponent:
            RestorePaddleScale(kBig);
            break;
        case Kind::Shake:
            // The routine is stopped before the camera is put back; otherwise its next frame would
            // move the camera away again.
            if (IsCoroutineRunning(cameraShakeCoroutine)) StopCoroutine(cameraShakeCoroutine);
            cameraShakeCoroutine = {};
            if (engine::Camera* camera = engine::Camera::main())
                camera->transform().SetLocalPosition(cameraShakeOriginalPos);
            break;
        case Kind::DoubleGoal:
            isPlayerRedDoubleGoal = false;
            isPlayerBlueDoubleGoal = false;
            break;
        case Kind::GhostMode:
            PuckIgnoreCollisionWithOpponentPlayerObstacles(false);
            Ghost(false);
            break;
        case Kind::AntiGravity:
            RemovePuckComponents();
            RemoveForceField();
            break;
        default:
            break;
    }
}

// The flag is a static field of PlayerController, passed by reference, and is set even when the
// paddle is missing. Velocity is zeroed in both directions: a frozen paddle does not keep its
// slide, and a released one starts from rest.
void PowerUpManager::Freeze(GameObject* paddle, bool& flag, bool frozen) {
    flag = frozen;
    if (paddle == nullptr) return;
    if (auto* body = paddle->GetComponent<engine::Rigidbody2D>()) {
        body->SetBodyType(frozen ? engine::RigidbodyType2D::Static : NormalBodyType(*paddle));
        body->SetVelocity(engine::Vector2::zero());
    }
    if (engine::Transform* overlay = paddle->transform().Find("FreezeOverlay"))
        overlay->gameObject().SetActive(frozen);
}

// The type is worked out from name and mode instead of being saved at the freeze, so a repeated
// freeze cannot record Static as the normal type.
engine::RigidbodyType2D PowerUpManager::NormalBodyType(const GameObject& paddle) {
    // The AI's paddle is pushed about by the puck; a finger's paddle goes where it is led.
    if (paddle.name() == "PlayerBlue" && !GameValues.IsMultiplayer)
        return engine::RigidbodyType2D::Dynamic;
    return engine::RigidbodyType2D::Kinematic;
}

// Null is accepted because Opponent and Hitter return it when there is no last hitter.
void PowerUpManager::SetPaddleScale(GameObject* paddle, Vector3 scale) {
    if (paddle != nullptr) paddle->transform().SetLocalScale(scale);
}

// Finds the affected paddle by its size. With a default scale of 2 and factor 0.5, a paddle at 1
// goes back to 2, while one still at 2 does not match and is left as it is. This relies on
// defaultScale being unchanged since the start.
void PowerUpManager::RestorePaddleScale(float factor) {
    const Vector3 effectScale = Scaled(defaultScale, factor);
    for (GameObject* paddle : {playerBlue.get(), playerRed.get()}) {
        if (paddle != nullptr && SameScale(paddle->transform().localScale(), effectScale))
            paddle->transform().SetLocalScale(defaultScale);
    }
}

// The side that hit the puck last stays free and the other is frozen. If the hitter is neither
// paddle, nobody is frozen, but the wait still runs and ends the power-up.
engine::Routine PowerUpManager::FreezeOpponent() {
    if (AudioManager* audio = Audio()) audio->PlayFreeze();
    if (ParticleEffectManager* effects = Effects()) effects->FreezeParticleEffect();
    GameObject* banner = Banner(Kind::Freeze);
    engine::Transform* frame = banner != nullptr ? banner->transform().Find("Frame") : nullptr;
    if (HitterIs("PlayerRed")) {
        Freeze(playerBlue.get(), PlayerController::isBlueFreeze, true);
        // A y scale of -1 turns the frame upside down for red. Blue's branch must write the plain
        // scale, since the frame keeps whatever the previous use left.
        if (frame != nullptr) frame->SetLocalScale({1.0f, -1.0f, 1.0f});
    } else if (HitterIs("PlayerBlue")) {
        Freeze(playerRed.get(), PlayerController::isRedFreeze, true);
        if (frame != nullptr) frame->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    // Waits in real seconds, unlike the other effects here, so a changed time scale does not alter
    // the length of the freeze.
    co_await EndAfter(powerUpEffectTime, true);
}

// Works only on an enabled AI. Red's hit slows it, while blue's hit, being the AI's own, makes it
// faster. The speed is saved before either change, so the undo restores the exact number instead
// of calculating it back.
engine::Routine PowerUpManager::SlowDownOpponent() {
    if (AiScript* ai = EnabledAi(playerBlue)) {
        aiSpeedBefore_ = ai->MaxMovementSpeed;
        ParticleEffectManager* effects = Effects();
        if (HitterIs("PlayerRed")) {
            ai->MaxMovementSpeed *= kSlowFactor;
            if (effects != nullptr) effects->SlowDownParticleEffect();
            isHitByRedPlayer = true;
        } else if (HitterIs("PlayerBlue")) {
            if (effects != nullptr) effects->OpponentSpeedupParticleEffect();
            ai->MaxMovementSpeed /= kSlowFactor;
            isHitByRedPlayer = false;
        }
    }
    co_await EndAfter(powerUpEffectTime, false);
}

// Without a puck nothing is sped up, yet the wait still runs, because it is what ends the
// power-up.
engine::Routine PowerUpManager::SpeedUpStrikeRate() {
    GameObject* p = PuckObject();
    if (auto* script = p != nullptr ? p->GetComponent<PuckScript>() : nullptr)
        script->speed = kSpeedUp;
    co_await EndAfter(powerUpEffectTime, false);
}

// defaultScale is shared by the puck and paddle effects. That works because GetPowerUp undoes the
// running effect before the next start reads a scale; otherwise a halved size could be saved as
// the default.
engine::Routine PowerUpManager::ScalingDownPuck() {
    if (GameObject* p = PuckObject()) {
        defaultScale = p->transform().localScale();
        p->transform().SetLocalScale(Scaled(defaultScale, kSmall));
    }
    if (ParticleEffectManager* effects = Effects()) effects->SmallPuck();
    co_await EndAfter(powerUpEffectTime, false);
}

// A puck at scale 2 grows to 2.6, and the undo writes the 2 held in defaultScale.
engine::Routine PowerUpManager::ScalingUpPuck() {
    if (ParticleEffectManager* effects = Effects()) effects->bigPuckParticleEffect();
    if (GameObject* p = PuckObject()) {
        defaultScale = p->transform().localScale();
        p->transform().SetLocalScale(Scaled(defaultScale, kBig));
    }
    if (ParticleEffectManager* effects = Effects()) effects->SmallPuck();
    co_await EndAfter(powerUpEffectTime, false);
}

// Red's scale is taken as the default for both paddles, whichever one shrinks, so the two are
// expected to have the same scale when no effect runs.
engine::Routine PowerUpManager::ScalingDownOpponent() {
    if (ParticleEffectManager* effects = Effects()) effects->MinifyParticleEffect();
    if (AudioManager* audio = Audio()) audio->PlaySmall_1();
    if (GameObject* red = playerRed.get()) defaultScale = red->transform().localScale();
    SetPaddleScale(Opponent(), Scaled(defaultScale, kSmall));
    co_await EndAfter(powerUpEffectTime, false);
}

// Despite the name, the paddle that grows is the hitter's own: at a default scale of 2 it becomes
// 2.6.
engine::Routine PowerUpManager::ScalingUpOpponent() {
    if (ParticleEffectManager* effects = Effects()) effects->bigPaddleParticleEffect();
    if (AudioManager* audio = Audio()) audio->PlaySmall_1();
    if (GameObject* red = playerRed.get()) defaultScale = red->transform().localScale();
    SetPaddleScale(Hitter(), Scaled(defaultScale, kBig));
    co_await EndAfter(powerUpEffectTime, false);
}

// Passes on the number of the present run, so that the end of the shake is matched to the power-up
// that began it.
engine::Routine PowerUpManager::Shake() {
    if (ParticleEffectManager* effects = Effects()) effects->Shake();
    co_await ShakeCamera(run_);
}

// Keeps its own time instead of using EndAfter, since it has work to do each frame. The start
// position is stored in a member so that UndoTimedEffect can also put the camera back if the shake
// is cut short.
engine::Routine PowerUpManager::ShakeCamera(int run) {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) co_return;
    // The camera shakes about where the screen fitting put it, and goes back there.
    cameraShakeOriginalPos = camera->transform().localPosition();
    // The camera may be destroyed between two frames, so it is held by a reference that is asked
    // again after each wait, not by a raw pointer.
    engine::Ref<engine::Camera> view = camera;
    float elapsed = 0.0f;
    while (elapsed < powerUpEffectTime) {
        engine::Camera* c = view.get();
        if (c == nullptr) co_return;
        if (GameValues.pause) {
            // The pause panel stands still; the shake goes on with the match.
            c->transform().SetLocalPosition(cameraShakeOriginalPos);
            // Skips the elapsed count below, so paused frames do not use up the time of the shake.
            co_await engine::NextFrame();
            continue;
        }
        const float u = engine::Random::Range(-0.5f, 0.5f);
        const float v = engine::Random::Range(-0.5f, 0.5f);
        // Each offset is added to the stored position, not to the present one, so the shakes do
        // not add up and carry the camera away.
        c->transform().SetLocalPosition({cameraShakeOriginalPos.x + kShakeMagnitude * u,
                                         cameraShakeOriginalPos.y + kShakeMagnitude * v,
                                         cameraShakeOriginalPos.z});
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (engine::Camera* c = view.get()) c->transform().SetLocalPosition(cameraShakeOriginalPos);
    EndRun(run);
}

engine::Routine PowerUpManager::DoubleGoal() {
    if (ParticleEffectManager* effects = Effects()) effects->score2xParticleEffect();
    if (HitterIs("PlayerRed")) isPlayerRedDoubleGoal = true;
    if (HitterIs("PlayerBlue")) isPlayerBlueDoubleGoal = true;
    co_await EndAfter(powerUpEffectTime, false);
}

// Takes a goal from the side that did not hit the puck last: red's hit lowers the AI score, blue's
// the player score.
void PowerUpManager::NegativeGoal() {
    if (ParticleEffectManager* effects = Effects()) effects->minusGoalParticleEffect();
    ScoreScript* score = scoreScript.get();
    if (score == nullptr) {
        // Falls back to the component on the SceneManager object when scoreScript is not set.
        if (GameObject* holder = SceneManager.get()) score = holder->GetComponent<ScoreScript>();
    }
    // A score never goes below nothing: a goal taken back from 0 stays 0.
    if (score != nullptr) {
        if (HitterIs("PlayerRed") && score->AiScore() > 0) score->Decrement(ScoreScript::kAiScore);
        if (HitterIs("PlayerBlue") && score->PlayerScore() > 0)
            score->Decrement(ScoreScript::kPlayerScore);
    }
    // Ends the power-up at once. PowerDown acts on this only because GetPowerUp sets
    // isPowerupStarted before it starts the effect.
    OnPowerDown().Raise();
}

engine::Routine PowerUpManager::Ghosted() {
    if (ParticleEffectManager* effects = Effects()) effects->goThroughParticleEffect();
    PuckIgnoreCollisionWithOpponentPlayerObstacles(true);
    Ghost(true);
    co_await EndAfter(powerUpEffectTime, false);
}

// Fading stores each renderer with its colour, and restoring writes those back and empties the
// list. The list thus also tells whether the puck is faded: without that check a second fade would
// take an alpha of 1 to 0.35 and then 0.1225, and store the faded colour as the original.
void PowerUpManager::Ghost(bool ghosted) {
    if (!ghosted) {
        for (const auto& [renderer, color] : ghostColors_) {
            if (engine::SpriteRenderer* r = renderer.get()) r->color = color;
        }
        ghostColors_.clear();
        return;
    }
    GameObject* p = PuckObject();
    if (p == nullptr || !ghostColors_.empty()) return;
    for (engine::SpriteRenderer* r : p->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        ghostColors_.emplace_back(r, r->color);
        r->color.a *= kGhostAlpha;
    }
}

// The component goes on the puck, with the hitter's paddle as its target. The name test lets
// through only a hitter called PlayerRed or PlayerBlue; any other leaves the puck as it is until
// the wait ends.
engine::Routine PowerUpManager::AntiGravity() {
    if (ParticleEffectManager* effects = Effects()) effects->forceParticleEffect();
    GameObject* p = PuckObject();
    GameObject* hitter = Hitter();
    if (p != nullptr && hitter != nullptr && HitterIs("PlayerRed") != HitterIs("PlayerBlue")) {
        auto* field = p->AddComponent<PowerUpAntiGravity>();
        field->targetObject = hitter;
        ShowForceField(hitter, field->attractionDistance);
    }
    co_await EndAfter(powerUpEffectTime, false);
}

// Removes an earlier ring first, so forceField_ never loses track of one. The ring is a child of
// the paddle and moves with it.
void PowerUpManager::ShowForceField(GameObject* around, float radius) {
    RemoveForceField();
    if (around == nullptr) return;
    // A ring of the reach around the paddle, as a magnet's field reads.
    GameObject* ring = around->CreateChild("ForceField");
    auto* image = ring->AddComponent<engine::SpriteRenderer>();
    constexpr int kPixels = 256;
    // The pixels per unit are chosen so that the picture spans twice the radius: a radius of 2
    // gives 256 / 4 = 64, and 256 pixels then cover 4 units.
    image->sprite = engine::Sprite::Create(engine::TextureFactory::Ring(kPixels, 10),
                                           kPixels / (2.0f * radius), "forceField");
    image->sortingOrder = 19;
    image->color = {0.55f, 0.9f, 1.0f, 0.75f};
    // Dividing by the paddle's scale cancels what the child inherits, so the ring keeps its true
    // reach: under a paddle at 0.5 it gets scale 2. A scale of 0 is replaced by 1 to avoid a
    // division by zero.
    const Vector3 s = around->transform().lossyScale();
    ring->transform().SetLocalScale(
        {s.x != 0.0f ? 1.0f / s.x : 1.0f, s.y != 0.0f ? 1.0f / s.y : 1.0f, 1.0f});
    forceField_ = ring;
}

// Can be called with no ring present. The ring is switched off before it is destroyed, so it is
// out of sight even if the destruction takes effect later.
void PowerUpManager::RemoveForceField() {
    if (GameObject* ring = forceField_.get()) {
        ring->SetActive(false);
        engine::Destroy(ring);
    }
    forceField_ = nullptr;
}

}  // namespace game
