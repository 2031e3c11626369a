#include "game/match/PuckScript.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Device.h"
#include "engine/platform/Resources.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/arena/ArenaGeometry.h"
#include "game/arena/GridSize.h"
#include "game/arena/MapGenerator.h"
#include "game/match/AudioManager.h"
#include "game/match/MatchPause.h"
#include "game/match/ParticleEffectManager.h"
#include "game/match/PlayerMovement.h"
#include "game/match/ScoreScript.h"
#include "game/state/GameContext.h"
#include "game/state/GameValues.h"
#include "game/state/MatchScreen.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kRevealDistance = 0.5f;
constexpr float kGlowResetSeconds = 0.2f;
constexpr float kContactEffectGap = 0.1f;  // seconds between two bursts on one object
// Sums of the float step drift a hair below whole values; a lingering puck still moves on time.
constexpr float kTimerSlack = 1e-5f;
constexpr int kLastShopSkin = 14;

engine::Color Doubled(engine::Color c) {
    return {c.r * 2.0f, c.g * 2.0f, c.b * 2.0f, c.a * 2.0f};
}

void Show(const engine::ObjectRef& object, bool visible) {
    if (GameObject* o = object.get()) o->SetActive(visible);
}

engine::ParticleSystem* ParticlesOf(GameObject& object) {
    if (auto* ps = object.GetComponent<engine::ParticleSystem>()) return ps;
    return object.GetComponentInChildren<engine::ParticleSystem>(true);
}

engine::Renderer* RendererOf(GameObject& object) {
    if (auto* ps = ParticlesOf(object)) return ps;
    if (auto* r = object.GetComponent<engine::Renderer>()) return r;
    return object.GetComponentInChildren<engine::Renderer>(true);
}

bool IsCup() {
    return GameValues.gameMode == 1;
}

void VibrateIfOn() {
    if (GameValues.vibrate) engine::Device::Vibrate();
}

// A copy of an effect template at a contact, owned by the contacted object, gone after one run.
GameObject* SpawnEffect(const engine::ObjectRef& effect, Vector3 at, Vector3 euler,
                        GameObject& parent) {
    GameObject* source = effect.get();
    if (source == nullptr) return nullptr;
    GameObject* copy = engine::Instantiate(source, at, euler, &parent.transform());
    if (copy == nullptr) return nullptr;
    engine::ParticleSystem* ps = ParticlesOf(*copy);
    engine::Destroy(copy, ps != nullptr ? ps->main.duration : 0.0f);
    return copy;
}

}  // namespace

void PuckScript::Awake() {
    rb = gameObject().GetComponent<engine::Rigidbody2D>();
    if (!rb) engine::Log::Error("PuckScript: '", gameObject().name(), "' has no Rigidbody2D");
    WasGoal = false;
    RegisterResettable(false);
    particleColorMaterial = particlesMatPrefab;

    using Obj = GameValues::MapFeatureObjs;
    using Move = GameValues::MapFeatureObjMoves;
    singleObstacleEnabled =
        GameValues.numOfMapFeatureObj != 1 &&
        (GameValues.mapDataIndex != 14 || GameValues.MapFeatureObj != Obj::Circle ||
         GameValues.MapFeatureObjMove != Move::FixedPlace);

    if (!PuckCollection) {
        if (engine::Transform* t = transform().Find("PuckCollection"))
            PuckCollection = &t->gameObject();
    }
    if (IsCup()) return;  // the cup puck keeps its scene image and skins
    ChooseSkin();
    const std::string path = "Pucks/puck-" + std::to_string(GameValues.puckSpriteNum);
    if (auto sprite = engine::Resources::Load<engine::Sprite>(path)) {
        if (auto* image = gameObject().GetComponent<engine::SpriteRenderer>())
            image->sprite = std::move(sprite);
    } else {
        engine::Log::Warning("PuckScript: no image at '", path, "', keeping the scene's");
    }
}

void PuckScript::Start() {
    RegisterResettable(true);
}

void PuckScript::OnDestroy() {
    if (MatchScreen* ui = MatchScreen::Current()) ui->RemoveResettable(this);
}

void PuckScript::RegisterResettable(bool logWhenMissing) {
    if (MatchScreen* ui = MatchScreen::Current()) {
        ui->AddResettable(this);
    } else if (logWhenMissing) {
        engine::Log::Warning("PuckScript: no match screen, the puck is not listed as resettable");
    }
}

void PuckScript::ChooseSkin() {
    if (GameValues.isLevelGame) {
        const auto& owned = GameValues.availedPucks;
        if (owned.empty()) {
            engine::Log::Warning("PuckScript: no owned puck for a level, showing skin 0");
            GameValues.puckSpriteNum = 0;
        } else {
            const int r = engine::Random::Range(0, static_cast<int>(owned.size()));
            // The skin number, not its place in the owned list: image and hit sound follow it.
            GameValues.puckSpriteNum = owned[static_cast<size_t>(r)];
        }
        ShowOnlySkin(GameValues.puckSpriteNum);
        return;
    }
    if (auto* trail = gameObject().GetComponent<engine::TrailRenderer>()) trail->SetEnabled(false);
    const int k = engine::PlayerPrefs::GetInt("PuckContainer SelectedBtnIndex", 0);
    ShowOnlySkin(k >= 1 && k <= kLastShopSkin ? k : 0);
}

void PuckScript::ShowOnlySkin(int index) {
    GameObject* holder = PuckCollection.get();
    if (holder == nullptr) {
        engine::Log::Warning("PuckScript: no PuckCollection, no skin shown");
        return;
    }
    engine::Transform& t = holder->transform();
    for (int i = 0; i < t.childCount(); ++i) t.GetChild(i)->gameObject().SetActive(false);
    if (index < 0 || index >= t.childCount()) {
        engine::Log::Warning("PuckScript: PuckCollection has no skin ", index, ", showing skin 0");
        index = 0;
    }
    if (t.childCount() > 0) t.GetChild(index)->gameObject().SetActive(true);
}

engine::Routine PuckScript::GameStartWithDelay() {
    MatchPause::Hold hold;
    if (AudioManager* audio = audioManager.get()) audio->PlayGameStart();
    co_await engine::WaitForSeconds(kStartDelaySeconds);
    hold.Release();
}

void PuckScript::FixedUpdate() {
    engine::Rigidbody2D* body = rb.get();
    if (body == nullptr) return;
    if (GameValues.isGameLoading) {
        // A grid filled again for a resized screen holds the puck with the paddles; it goes on
        // as it was afterwards. (While the arena first loads it lies still anyway.)
        if (!velocityWhileLoading_) velocityWhileLoading_ = body->velocity();
        body->SetVelocity(Vector2::zero());
        return;
    }
    if (velocityWhileLoading_) {
        body->SetVelocity(*velocityWhileLoading_);
        velocityWhileLoading_.reset();
    }
    if (GameValues.pause) {
        body->SetVelocity(Vector2::zero());
    } else {
        Vector2 v = body->velocity();
        if (v.sqrMagnitude() > MaxSpeed * MaxSpeed) v = v.normalized() * MaxSpeed;
        body->SetVelocity(v * speed);
        RunSideTimers(*body);
    }
    RevealObstacles();
}

void PuckScript::RunSideTimers(engine::Rigidbody2D& body) {
    // A puck in the net waits for its serve; the hand-over clock starts again after it.
    if (WasGoal) {
        playerSideseconds = 0.0f;
        aiSideseconds = 0.0f;
        return;
    }
    const float dt = engine::Time::fixedDeltaTime();
    if (body.position().y < 0.0f) {
        playerSideseconds += dt;
        if (playerSideseconds >= maxWaitingTime - kTimerSlack) {
            playerSideseconds = 0.0f;
            body.SetVelocity(Vector2::zero());
            PlaceAt(puckINIAiPos);
            VibrateIfOn();
        }
    } else {
        playerSideseconds = 0.0f;
    }
    if (body.position().y > 0.0f) {
        aiSideseconds += dt;
        if (aiSideseconds >= maxWaitingTime - kTimerSlack) {
            aiSideseconds = 0.0f;
            body.SetVelocity(Vector2::zero());
            PlaceAt(puckINIPlayerPos);
            VibrateIfOn();
        }
    } else {
        aiSideseconds = 0.0f;
    }
}

void PuckScript::RevealObstacles() {
    if (singleObstacleEnabled) return;
    if (transform().position().xy().magnitude() < kRevealDistance) return;
    singleObstacleEnabled = true;
    for (const engine::ObjectRef& obstacle : obstacles) Show(obstacle, true);
}

void PuckScript::PlaceAt(const engine::ObjectRef& spot) {
    engine::Rigidbody2D* body = rb.get();
    GameObject* target = spot.get();
    if (target == nullptr) {
        engine::Log::Warning("PuckScript: serving position missing, the puck stays where it is");
        return;
    }
    if (body != nullptr) body->SetPosition(target->transform().position().xy());
}

void PuckScript::UpdatePosition() {
    engine::Rigidbody2D* body = rb.get();
    if (body == nullptr) return;
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        if (!warnedNoCamera_)
            engine::Log::Warning("PuckScript: no main camera, the puck is not held on the table");
        warnedNoCamera_ = true;
        return;
    }
    const GridSize size = GridSize::ForScreen(engine::Screen::width(), engine::Screen::height());
    if (GameValues.dict.size() != size.cellCount()) {
        // A grid of another screen would send the puck to the centre on every step.
        if (!warnedGrid_)
            engine::Log::Warning(
                "PuckScript: the lookup grid does not fit the screen, the puck is not held on the "
                "table");
        warnedGrid_ = true;
        return;
    }
    warnedGrid_ = false;
    const Vector2 here = body->position();
    const Vector3 screen = camera->WorldToScreenPoint({here.x, here.y, -10.0f});
    const Vector2 legal = GameValues.processDictOutput(screen);
    // Inside the table the grid answers the puck's own pixel: snapping there would pin a slow
    // puck that moves less than half a pixel per step, so only a puck off the table is moved.
    const float pixel = camera->WorldUnitsPerPixel();
    const bool pastSide = std::fabs(legal.x - here.x) > pixel;
    const bool pastEnd = std::fabs(legal.y - here.y) > pixel;
    if (!pastSide && !pastEnd) return;
    BringBack(*body, legal, pastSide, pastEnd && std::fabs(here.x) >= GoalMouthHalfWidth());
}

void PuckScript::BringBack(engine::Rigidbody2D& body, Vector2 legal, bool pastSide, bool pastEnd) {
    // The grid answers the wall's centre line. A puck left there still straddles the bar, which
    // may push it out on the far side (a paddle squeezing it does the same), so it goes a puck's
    // clearance inside and leaves the wall the way a bounce would. In the goal mouth the line
    // is the goal's: the puck stays on it and scores.
    const float clearance = WallClearance();
    Vector2 v = body.velocity();
    auto inward = [clearance](float& at, float& speed) {
        const float side = at < 0.0f ? -1.0f : 1.0f;
        at -= side * std::min(clearance, std::fabs(at));
        if (speed * side > 0.0f) speed = -speed;
    };
    if (pastSide) inward(legal.x, v.x);
    if (pastEnd) inward(legal.y, v.y);
    body.SetPosition(legal);
    body.SetVelocity(v);
}

float PuckScript::WallClearance() const {
    float radius = 0.0f;
    if (const auto* circle = gameObject().GetComponent<engine::CircleCollider2D>()) {
        const Vector3 scale = transform().lossyScale();
        radius = circle->radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
    }
    const MapGenerator* arena = mapGenerator.get();
    const float barHalf =
        arena != nullptr ? arena->barSprite.width / arena->barSprite.pixelsPerUnit * 0.5f : 0.0f;
    return radius + barHalf;
}

float PuckScript::GoalMouthHalfWidth() const {
    const MapGenerator* arena = mapGenerator.get();
    if (arena == nullptr) return 0.0f;
    return ArenaGeometry::GoalMouthHalfWidth(arena->CurrentLayout(), arena->barSprite);
}

void PuckScript::OnTriggerEnter2D(engine::Collider2D& other) {
    if (WasGoal) return;
    const GameObject& goal = other.gameObject();
    bool playerScored = false;
    if (goal.CompareTag("AiGoal")) {
        playerScored = true;
    } else if (!goal.CompareTag("PlayerGoal")) {
        return;
    }

    if (ScoreScript* score = ScoreScriptInstance.get()) {
        const int which = playerScored ? ScoreScript::kPlayerScore : ScoreScript::kAiScore;
        const bool doubled = playerScored ? gameContext.match.isPlayerRedDoubleGoal
                                          : gameContext.match.isPlayerBlueDoubleGoal;
        score->Increment(which);
        if (doubled) score->Increment(which);
    } else {
        engine::Log::Warning("PuckScript: no score keeper, the goal is not counted");
    }
    WasGoal = true;
    if (AudioManager* audio = audioManager.get()) audio->PlayGoal();
    StartCoroutine(ResetPuck(!playerScored));

    if (GameValues.gameMode != 0) return;
    Show(PuckCollection, false);
    gameContext.events.OnPowerDown.Raise();
    PlayGoalEffect(playerScored);
}

void PuckScript::PlayGoalEffect(bool playerScored) {
    GameObject* holder = particleEffectManager.get();
    ParticleEffectManager* effects =
        holder != nullptr ? holder->GetComponent<ParticleEffectManager>() : nullptr;
    if (effects == nullptr) {
        engine::Log::Warning("PuckScript: no ParticleEffectManager, no goal effect");
        return;
    }
    int lead = 0;
    if (ScoreScript* score = ScoreScriptInstance.get()) {
        lead = playerScored ? score->PlayerScore() - score->AiScore()
                            : score->AiScore() - score->PlayerScore();
    }
    if (playerScored) {
        if (lead <= 1) {
            effects->GoalEffect_1();
        } else if (lead == 2) {
            effects->GoalEffect_2();
        } else {
            effects->GoalEffect_3();
        }
    } else {
        if (lead <= 1) {
            effects->GoalEffect_4();
        } else if (lead == 2) {
            effects->GoalEffect_5();
        } else {
            effects->GoalEffect_6();
        }
    }
}

void PuckScript::ShowGoalDress(bool secondChildVisible) {
    Show(PuckCollection, true);
    engine::Transform& t = transform();
    if (t.childCount() > 1) t.GetChild(1)->gameObject().SetActive(secondChildVisible);
}

void PuckScript::ColourGoalEffects() {
    struct Side {
        const engine::ObjectRef& effect;
        engine::Color color;
        const std::shared_ptr<engine::Sprite>& ripple;
    };
    const Side sides[] = {{particleGoalBlue, PlayerColor(), rippleBlueSprite},
                          {particleGoalRed, OpponentColor(), rippleRedSprite}};
    for (const Side& side : sides) {
        GameObject* effect = side.effect.get();
        if (effect == nullptr) continue;
        particleColorMaterial.SetColor("_Color", side.color);
        if (auto* ps = effect->GetComponent<engine::ParticleSystem>())
            ps->material = particleColorMaterial;
        engine::Transform& t = effect->transform();
        if (t.childCount() == 0 || !side.ripple) continue;
        if (auto* inner = t.GetChild(0)->gameObject().GetComponent<engine::ParticleSystem>()) {
            inner->material.SetTexture("_MainTex", side.ripple->texture());
        }
    }
}

engine::Routine PuckScript::ResetPuck(bool didAiScore) {
    auto* image = gameObject().GetComponent<engine::SpriteRenderer>();
    auto* collider = gameObject().GetComponent<engine::Collider2D>();
    if (image != nullptr) image->SetEnabled(false);
    if (collider != nullptr) collider->SetEnabled(false);
    if (!IsCup()) ShowGoalDress(false);
    co_await engine::WaitForEndOfFrame();

    ColourGoalEffects();
    VibrateIfOn();
    if (engine::Rigidbody2D* body = rb.get()) body->SetVelocity(Vector2::zero());
    const engine::ObjectRef& celebration = didAiScore ? particleGoalBlue : particleGoalRed;
    Show(celebration, true);
    co_await engine::WaitForSecondsRealtime(kCelebrationSeconds);
    // The celebration runs on under the pause panel; the serve waits for the player.
    co_await engine::WaitUntil([] { return !MatchPause::IsPausedByPlayer(); });

    WasGoal = false;
    Show(celebration, false);
    if (engine::Rigidbody2D* body = rb.get()) {
        body->SetPosition(Vector2::zero());
        body->SetVelocity(Vector2::zero());
    }
    teleportID = -1;
    velocityWhileLoading_.reset();  // a served puck starts from rest, held or not
    PlaceAt(didAiScore ? puckINIPlayerPos : puckINIAiPos);
    playerSideseconds = 0.0f;
    aiSideseconds = 0.0f;
    if (IsCup() && image != nullptr) image->SetEnabled(true);
    if (collider != nullptr) collider->SetEnabled(true);
    if (!IsCup()) ShowGoalDress(true);
    co_await engine::WaitForEndOfFrame();
}

void PuckScript::OnCollisionEnter2D(const engine::Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (other == nullptr) return;
    if (other->name() != "Border") {
        ChooseContactColours(*other);
        SpawnContactEffects(collision, *other);
    }
    PlayContactSound(*other);
}

std::shared_ptr<engine::Sprite> PuckScript::LastHitterRipple() const {
    const GameObject* hitter = GameValues.puckHitByLastPlayer.get();
    return hitter == nullptr || hitter->name() == "PlayerBlue" ? rippleBlueSprite : rippleRedSprite;
}

void PuckScript::ChooseContactColours(GameObject& other) {
    engine::Transform* glowChild = other.transform().Find("Glow");
    GameObject* glowObject = glowChild != nullptr ? &glowChild->gameObject() : nullptr;

    if (other.CompareTag("Player")) {
        const bool blue = other.name() == "PlayerBlue";
        particleColorMaterial.SetColor("_Color", blue ? PlayerColor() : OpponentColor());
        rippleColorSprite = blue ? rippleBlueSprite : rippleRedSprite;
    } else if (other.CompareTag("bar")) {
        auto* glow =
            glowObject != nullptr ? glowObject->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (glow == nullptr) return;
        const engine::Color player = PlayerColor();
        const engine::Color opponent = OpponentColor();
        particleColorMaterial.SetColor("_Color", glow->color);
        rippleColorSprite = glow->color == player ? rippleBlueSprite : rippleRedSprite;
        glow->sprite = barGlowMore;
        if (glow->color == opponent) {
            glow->color = Doubled(opponent);
        } else if (glow->color == player) {
            glow->color = Doubled(player);
        }
        StartCoroutine(ResetBoundColor(glow));
    } else if (other.name() != "Circle(Clone)") {
        rippleColorSprite = LastHitterRipple();
    } else if (glowObject != nullptr) {
        if (auto* animator = glowObject->GetComponent<engine::Animator>())
            animator->Play("ObstacleGlow", 0, 0.0f);
        rippleColorSprite = LastHitterRipple();
    }
}

void PuckScript::SpawnContactEffects(const engine::Collision2D& collision, GameObject& other) {
    if (collision.contactCount() == 0) return;
    // A puck pinned against a wall touches it again every step; one burst per object in a short
    // gap reads as a grind instead of a white-out of stacked sparks.
    const float now = engine::Time::time();
    auto last = std::find_if(lastEffects_.begin(), lastEffects_.end(),
                             [&other](const auto& entry) { return entry.first == &other; });
    if (last != lastEffects_.end() && now - last->second < kContactEffectGap) return;
    if (last != lastEffects_.end()) {
        last->second = now;
    } else {
        lastEffects_.emplace_back(&other, now);
    }
    const engine::ContactPoint2D contact = collision.GetContact(0);
    const float a = std::atan2(contact.normal.y, contact.normal.x) * kRadToDeg;
    const Vector3 at{contact.point.x, contact.point.y, 0.0f};

    if (GameObject* spark = SpawnEffect(sparkParticlePrefab, at, {-a, 90.0f, -90.0f}, other)) {
        if (engine::Renderer* r = RendererOf(*spark)) r->material = particleColorMaterial;
    }
    if (GameObject* ripple = SpawnEffect(ripplePrefab, at, {0.0f, 0.0f, a}, other)) {
        engine::Renderer* r = RendererOf(*ripple);
        if (r != nullptr && rippleColorSprite)
            r->material.SetTexture("_MainTex", rippleColorSprite->texture());
    }
}

void PuckScript::PlayContactSound(GameObject& other) {
    AudioManager* audio = audioManager.get();
    if (other.CompareTag("Player")) {
        if (audio != nullptr) {
            if (IsCup()) {
                audio->PlayPuckLeague();
            } else {
                audio->PlayPuckCollision();
            }
        }
        GameValues.puckHitByLastPlayer = &other;
        const auto* paddle = other.GetComponent<PlayerMovement>();
        LockedFingerID = paddle != nullptr ? paddle->LockedFingerID : std::nullopt;
    } else if (other.CompareTag("bar")) {
        if (audio == nullptr) return;
        if (IsCup()) {
            audio->PlayPuckLeague();
        } else {
            audio->PlayPuckCollisionBar();
        }
    } else if (other.CompareTag("Obstacle")) {
        if (audio != nullptr) audio->PlayPuckCollisionObstacle();
    }
}

engine::Routine PuckScript::ResetBoundColor(engine::Ref<engine::SpriteRenderer> glow) {
    co_await engine::WaitForSeconds(kGlowResetSeconds);
    engine::SpriteRenderer* image = glow.get();
    if (image == nullptr) co_return;  // the bar went with its scene
    image->sprite = barGlow;
    const engine::Color player = PlayerColor();
    const engine::Color opponent = OpponentColor();
    if (image->color == Doubled(opponent)) {
        image->color = opponent;
    } else if (image->color == Doubled(player)) {
        image->color = player;
    }
}

void PuckScript::ResetPosition() {
    if (engine::Rigidbody2D* body = rb.get()) {
        body->SetVelocity(Vector2::zero());
        body->SetPosition(Vector2::zero());
    }
}

engine::Color PuckScript::PlayerColor() const {
    const MapGenerator* generator = mapGenerator.get();
    return generator != nullptr ? generator->playerColor : engine::Color::white();
}

engine::Color PuckScript::OpponentColor() const {
    const MapGenerator* generator = mapGenerator.get();
    return generator != nullptr ? generator->opponentColor : engine::Color::white();
}

}  // namespace game
