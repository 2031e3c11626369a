/*
 * Runs the life of a power-up: it places pickups on the table at intervals, starts the effect when
 * one is collected and undoes it when its time is over. A pickup's event leads to GetPowerUp,
 * which ends any running effect, numbers the new run and calls StartEffect. The effect's routine
 * waits and then raises the power-down event through EndRun, and PowerDown answers with the undo.
 * isPowerupStarted, runningKind_ and run_ tie these steps together, so that each start is undone
 * once and by its own kind. Update meanwhile drives the spawn clock and the bar that shows the
 * time left.
 */
#include "game/powerups/PowerUpManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/AudioManager.h"
#include "game/match/ParticleEffectManager.h"
#include "game/match/PlayerController.h"
#include "game/powerups/PowerUp.h"

namespace game {
namespace {

using Kind = GameValues::PowerUps;

// Colour parts run from 0 to 1, so 80 of 255 is about 0.31.
const engine::Color kRedBar{255.0f / 255.0f, 80.0f / 255.0f, 80.0f / 255.0f, 1.0f};
const engine::Color kBlueBar{100.0f / 255.0f, 100.0f / 255.0f, 1.0f, 1.0f};

}  // namespace

// The operation names are plain text, apart from the C++ names, so renaming a method here does not
// rename its operation.
PowerUpManager::PowerUpManager() {
    DefineOperation("InstantiatePowerUp", &PowerUpManager::InstantiatePowerUp);
    DefineOperation("GetPowerUp", &PowerUpManager::GetPowerUp);
    DefineOperation("PowerDown", &PowerUpManager::PowerDown);
    DefineOperation("StutterAIOpponent", &PowerUpManager::StutterAIOpponent);
    DefineOperation("StutterPlayerOpponent", &PowerUpManager::StutterPlayerOpponent);
    DefineOperation("ReversePlayerDestructionEffects",
                    &PowerUpManager::ReversePlayerDestructionEffects);
}

// The enum's number is the index, so the order of the names must follow the enum. Banner also
// looks up a child of the effect screen by this text, so changing a name here means renaming that
// child. A number outside the table is caught before the lookup.
const char* PowerUpManager::KindName(Kind kind) {
    static const char* const names[] = {"",
                                        "Freeze",
                                        "SlowDown",
                                        "SpeedUp",
                                        "ScaleDownPuck",
                                        "ScaleDownOpponent",
                                        "Shake",
                                        "DoubleGoal",
                                        "NegativeGoal",
                                        "GhostMode",
                                        "AntiGravity",
                                        "Grab",
                                        "ScaleUpPuck",
                                        "ScaleUpOpponent",
                                        "DestroyOpponentWithBomb",
                                        "DestroyOpponentWithThunder",
                                        "DestroyOpponentWithFire"};
    const int i = static_cast<int>(kind);
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : "";
}

void PowerUpManager::OnEnable() {
    PowerUp::OnPowerUp().Subscribe(this, [this] { GetPowerUp(); });
    OnPowerDown().Subscribe(this, [this] { PowerDown(); });
}

// The subscribed lambdas hold a bare pointer to this object, so they are removed by owner before
// they could be called on a disabled or destroyed manager.
void PowerUpManager::OnDisable() {
    PowerUp::OnPowerUp().UnsubscribeOwner(this);
    OnPowerDown().UnsubscribeOwner(this);
}

// The first pickup is due powerUpSpawnRate seconds after this moment. The image is set on the
// template itself, so the copies made from it later show the chosen kind.
void PowerUpManager::Start() {
    spawnObj = powerUpPrefab;
    currentTime = engine::Time::time();
    // The file is picked by the enum's number: kind 3 loads powerup-3.
    const std::string path =
        "Powerups/powerup-" + std::to_string(static_cast<int>(GameValues.PowerUp));
    if (engine::GameObject* pickup = powerUpPrefab.get()) {
        auto* image = pickup->GetComponent<engine::SpriteRenderer>();
        auto sprite = engine::Resources::Load<engine::Sprite>(path);
        if (image != nullptr && sprite) {
            image->sprite = std::move(sprite);
        } else {
            engine::Log::Warning("PowerUpManager: no pickup image at '", path, "'");
        }
    }
    // Nothing of an earlier match's effect carries over.
    isPlayerRedDoubleGoal = false;
    isPlayerBlueDoubleGoal = false;
    isPowerupStarted = false;
    // These two flags are static and would otherwise keep their values from one match to the next.
    PlayerController::isBlueFreeze = false;
    PlayerController::isRedFreeze = false;
    if (engine::GameObject* bar = powerupEffectDuration.get()) bar->SetActive(false);
}

// While the game loads or is paused, nothing below runs: no pickup appears and timeRemain stands
// still. The countdown only feeds the bar; the effect itself is ended by its routine.
void PowerUpManager::Update() {
    engine::GameObject* bar = powerupEffectDuration.get();
    if (GameValues.isGameLoading || GameValues.pause) {
        if (bar != nullptr) bar->SetActive(false);
        return;
    }
    const float now = engine::Time::time();
    // No pickup appears until someone has hit the puck, because an effect needs a hitter to tell
    // its two sides apart.
    if (GameValues.PowerUp != Kind::None && GameValues.puckHitByLastPlayer &&
        now >= currentTime + powerUpSpawnRate) {
        InstantiatePowerUp();
        currentTime = now;
    }
    if (isPowerupStarted) {
        if (timeRemain > 0.0f) {
            timeRemain -= engine::Time::deltaTime();
            // Frame steps can take timeRemain a little below zero, so it is clamped to keep the
            // fill from turning negative.
            SetBarFill(powerUpEffectTime > 0.0f ? std::max(0.0f, timeRemain) / powerUpEffectTime
                                                : 0.0f);
        }
        return;
    }
    if (bar != nullptr) bar->SetActive(false);
}

// Expects a fill from 0 to 1 and uses the bar's first child as the moving part.
void PowerUpManager::SetBarFill(float fill) {
    engine::GameObject* bar = powerupEffectDuration.get();
    if (bar == nullptr || bar->transform().childCount() == 0) return;
    // The fill shrinks towards the bar's foot, which faces the hitter's goal.
    engine::Transform& child = *bar->transform().GetChild(0);
    const auto* image = child.gameObject().GetComponent<engine::SpriteRenderer>();
    const float length =
        image != nullptr && image->sprite ? image->sprite->bounds().extents.y * 2.0f : 1.0f;
    const engine::Vector3 s = child.localScale();
    child.SetLocalScale({s.x, fill, s.z});
    const engine::Vector3 p = child.localPosition();
    // Scaling works about the middle, so the child is moved down by half of what it lost. At
    // length 4 and fill 0.25 it is 1 high and sits at -1.5, which leaves its lower edge at -2,
    // where the full bar has it.
    child.SetLocalPosition({p.x, -(1.0f - fill) * 0.5f * length, p.z});
}

void PowerUpManager::InstantiatePowerUp() {
    const engine::GameObject* pickup = spawnObj.get();
    const std::vector<engine::Vector2>& outline = GameValues.points;
    if (pickup == nullptr || outline.empty()) {
        engine::Log::Warning("PowerUpManager: no pickup template or no table outline to place it");
        return;
    }
    float X = outline[0].x;
    for (const engine::Vector2& p : outline) X = std::max(X, p.x);
    const float Y = outline[0].y;
    // Half the pickup's size, used to keep it clear of the edge; this value stands in when the
    // template has no image.
    engine::Vector2 extents{0.5f, 0.5f};
    if (const auto* image = pickup->GetComponent<engine::SpriteRenderer>();
        image && image->sprite) {
        const engine::Vector3 scale = pickup->transform().localScale();
        extents = image->sprite->bounds().extents;
        // A mirrored template has a negative scale, which would turn the margin inside out without
        // the absolute value.
        extents = {extents.x * std::abs(scale.x), extents.y * std::abs(scale.y)};
    }
    const float x = engine::Random::Range(X + extents.x, -X - extents.x);
    // With Y at 4 and half a height of 0.5, y falls between -3.5 and 3.5, so the whole pickup
    // stays within 4 of the middle.
    const float y = engine::Random::Range(extents.y - Y, Y - extents.y);
    if (AudioManager* audio = Audio()) audio->PowerupSpawnAudioEffect();
    if (ParticleEffectManager* effects = Effects()) effects->SpawnPowerUpEffect({x, y, 0.0f});
    engine::Instantiate(pickup, {x, y, 0.0f}, {});
}

// The order matters here. The started flag must be set before StartEffect, because a kind that
// ends at once raises the power-down event from inside it. The run number must be raised first
// too, since the routines take it to recognise their own end.
void PowerUpManager::GetPowerUp() {
    if (GameValues.PowerUp == Kind::None) return;
    // A second pickup while an effect runs ends the first, so every start meets its own undo.
    if (isPowerupStarted) PowerDown();
    isPowerupStarted = true;
    // Kept apart from GameValues.PowerUp, so the undo matches this start even if the chosen kind
    // changes meanwhile.
    runningKind_ = GameValues.PowerUp;
    ++run_;
    const engine::GameObject* hitter = Hitter();
    engine::Log::Info("power-up: ", KindName(runningKind_), " for ",
                      hitter != nullptr ? hitter->name() : std::string("nobody"), " at frame ",
                      engine::Time::frameCount());
    ShowBanner(runningKind_, true);
    StartEffect(runningKind_);
    // A kind that ends at once (the negative goal) shows its bar for this frame only.
    StartPowerupEffectDuration();
    timeRemain = powerUpEffectTime;
    // Puts the spawn clock ahead by the length of the effect. Collected at 100 with an effect of
    // 10 and a spawn rate of 5, the next pickup comes at 115 at the earliest, even if the effect
    // ends sooner.
    currentTime = engine::Time::time() + powerUpEffectTime;
}

// Fills the bar and places it on the hitter's side: red's at negative y, blue's at positive y and
// flipped. The absolute value makes this work from whichever side the last use left it on.
void PowerUpManager::StartPowerupEffectDuration() {
    engine::GameObject* bar = powerupEffectDuration.get();
    if (bar == nullptr) return;
    bar->SetActive(true);
    SetBarFill(1.0f);
    engine::Transform& t = bar->transform();
    const engine::Vector3 p = t.position();
    engine::GameObject* fill = t.childCount() > 0 ? &t.GetChild(0)->gameObject() : nullptr;
    auto* image = fill != nullptr ? fill->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (HitterIs("PlayerRed")) {
        t.SetLocalScale({1.0f, 1.0f, 1.0f});
        if (image != nullptr) image->color = kRedBar;
        t.SetPosition({p.x, -std::abs(p.y), p.z});
    } else if (HitterIs("PlayerBlue")) {
        t.SetLocalScale({1.0f, -1.0f, 1.0f});
        if (image != nullptr) image->color = kBlueBar;
        t.SetPosition({p.x, std::abs(p.y), p.z});
    }
}

// May be called at any time, also twice: without a running effect it does nothing. The kind is
// copied before the field is cleared, as the undo, banner and log still need it.
void PowerUpManager::PowerDown() {
    if (!isPowerupStarted) return;
    // Cleared first: an undo that raises the event again finds nothing running.
    isPowerupStarted = false;
    const Kind kind = runningKind_;
    runningKind_ = Kind::None;
    UndoEffect(kind);
    // The negative goal ends as it begins; its banner goes by itself once read.
    if (kind != Kind::NegativeGoal) ShowBanner(kind, false);
    engine::Log::Info("power-up: ", KindName(kind), " ends at frame ", engine::Time::frameCount());
    timeRemain = 0.0f;
}

bool PowerUpManager::IsCoroutineRunning(engine::RoutineHandle handle) const {
    return handle != engine::RoutineHandle{} && IsRunning(handle);
}

// Notes the run number before the wait, because run_ may belong to a later power-up by the time it
// is over.
engine::Routine PowerUpManager::EndAfter(float seconds, bool realTime) {
    const int run = run_;
    if (realTime) {
        co_await engine::WaitForSecondsRealtime(seconds);
    } else {
        co_await engine::WaitForSeconds(seconds);
    }
    EndRun(run);
}

// Raises the event instead of calling PowerDown directly, so other subscribers hear of the end as
// well. If run 3 wakes while run 4 is active, the numbers differ and run 4 goes on.
void PowerUpManager::EndRun(int run) {
    // A wait that outlived its effect (a goal ended it, another began) ends nothing.
    if (run == run_ && isPowerupStarted) OnPowerDown().Raise();
}

engine::GameObject* PowerUpManager::Hitter() const {
    return GameValues.puckHitByLastPlayer.get();
}

// Reads the last hitter afresh at each call, and the answer can change as play goes on. An effect
// should therefore ask before its first wait. With no hitter it is false for both names.
bool PowerUpManager::HitterIs(const char* name) const {
    const engine::GameObject* hitter = Hitter();
    return hitter != nullptr && hitter->name() == name;
}

// Null when there is no hitter or it has neither paddle's name, so callers must check.
engine::GameObject* PowerUpManager::Opponent() const {
    if (HitterIs("PlayerRed")) return playerBlue.get();
    if (HitterIs("PlayerBlue")) return playerRed.get();
    return nullptr;
}

// Looked up at each call and null when the holder or its component is absent; callers skip the
// sound then, and the effect goes on without it.
AudioManager* PowerUpManager::Audio() const {
    engine::GameObject* holder = SceneManager.get();
    return holder != nullptr ? holder->GetComponent<AudioManager>() : nullptr;
}

ParticleEffectManager* PowerUpManager::Effects() const {
    engine::GameObject* holder = ParticleEffectManagerObj.get();
    return holder != nullptr ? holder->GetComponent<ParticleEffectManager>() : nullptr;
}

// Finds the banner by the kind's name, and gives null if the screen has no such child.
engine::GameObject* PowerUpManager::Banner(Kind kind) const {
    engine::GameObject* screen = powerupEffectScreen.get();
    if (screen == nullptr || kind == Kind::None) return nullptr;
    engine::Transform* banner = screen->transform().Find(KindName(kind));
    return banner != nullptr ? &banner->gameObject() : nullptr;
}

void PowerUpManager::ShowBanner(Kind kind, bool visible) {
    if (engine::GameObject* banner = Banner(kind)) banner->SetActive(visible);
}

// Particles and sound are checked separately, so one still plays when the other is absent.
void PowerUpManager::PlayFireShoot(engine::Vector3 at) {
    if (ParticleEffectManager* effects = Effects()) effects->FireShootParticleEffect(at);
    if (AudioManager* audio = Audio()) audio->PlayFireBoltShootSound();
}

void PowerUpManager::PlayFireHit(engine::Vector3 at) {
    if (ParticleEffectManager* effects = Effects()) effects->FireHitParticleEffect(at);
    if (AudioManager* audio = Audio()) audio->PlayOpponentDestroyWithFireSound();
}

}  // namespace game
