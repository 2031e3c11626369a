/*
 * Runs the puck through a match: caps its speed, times its stay on each side, scores goals, serves
 * it again and answers contacts with sound and effects. FixedUpdate does the work of each step,
 * with loading taking precedence over the pause. A goal trigger sets WasGoal and starts ResetPuck,
 * which hides the puck, waits out the celebration and serves it to the side that conceded; until
 * WasGoal is cleared, further goals are ignored and the side clocks stand at zero. Contacts pass
 * through HoldAfterContact first, so the speed cap and the hold on the table come before effects
 * and sound.
 */
#include "game/match/PuckScript.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Device.h"
#include "engine/platform/Resources.h"
#include "game/arena/MapGenerator.h"
#include "game/match/AudioManager.h"
#include "game/match/GoalEffects.h"
#include "game/match/MatchPause.h"
#include "game/match/ParticleEffectManager.h"
#include "game/match/PlayerMovement.h"
#include "game/match/PuckSkins.h"
#include "game/match/ScoreScript.h"
#include "game/state/GameContext.h"
#include "game/state/GameValues.h"
#include "game/state/MatchScreen.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kRevealDistance = 0.5f;
constexpr float kGlowResetSeconds = 0.2f;
// Sums of the float step drift a hair below whole values; a lingering puck still moves on time.
constexpr float kTimerSlack = 1e-5f;

void Show(const engine::ObjectRef& object, bool visible) {
    if (GameObject* o = object.get()) o->SetActive(visible);
}

bool IsCup() {
    return GameValues.gameMode == 1;
}

void VibrateIfOn() {
    if (GameValues.vibrate) engine::Device::Vibrate();
}

}  // namespace

void PuckScript::Awake() {
    rb = gameObject().GetComponent<engine::Rigidbody2D>();
    if (!rb) engine::Log::Error("PuckScript: '", gameObject().name(), "' has no Rigidbody2D");
    WasGoal = false;
    // There may be no match screen this early, so a miss stays silent here and Start tries again
    // with the warning on.
    RegisterResettable(false);
    particleColorMaterial = particlesMatPrefab;

    using Obj = GameValues::MapFeatureObjs;
    using Move = GameValues::MapFeatureObjMoves;
    // False means obstacles still wait to be revealed: when numOfMapFeatureObj is 1, or on map 14
    // with a circle in a fixed place. Otherwise the flag starts true and RevealObstacles has
    // nothing to do.
    singleObstacleEnabled =
        GameValues.numOfMapFeatureObj != 1 &&
        (GameValues.mapDataIndex != 14 || GameValues.MapFeatureObj != Obj::Circle ||
         GameValues.MapFeatureObjMove != Move::FixedPlace);

    if (!PuckCollection) {
        if (engine::Transform* t = transform().Find("PuckCollection"))
            PuckCollection = &t->gameObject();
    }
    if (IsCup()) return;  // the cup puck keeps its scene image and skins
    PuckSkins::Choose(gameObject(), PuckCollection.get());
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
        // The velocity is saved on the first loading step only; a later save would store the zero
        // set here.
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
        // The cap comes before the factor, so with MaxSpeed 10 and speed 1.5 a fast puck leaves at
        // 15, is cut to 10 on the next step and goes back to 15. The factor acts again on each
        // step, so a slow puck gains too: 4, 6, 9.
        body->SetVelocity(v * speed);
        RunSideTimers(*body);
    }
    RevealObstacles();
}

// Each half of the table has a clock that runs while the puck is in it and is cleared by a
// crossing or a hand-over. A puck at exactly y = 0 clears both.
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
        // With steps of 0.02 and a limit of 5 seconds, the sum after 250 steps can land just under
        // 5; without the slack the hand-over would come one step late.
        if (playerSideseconds >= maxWaitingTime - kTimerSlack) {
            playerSideseconds = 0.0f;
            body.SetVelocity(Vector2::zero());
            PlaceAt(puckINIAiPos);
            VibrateIfOn();
        }
    } else {
        playerSideseconds = 0.0f;
    }
    // The position is read again because the branch above may have just moved the puck to the
    // other half.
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
    // The distance is from the world origin, where ResetPosition puts the puck. The flag set below
    // makes the reveal happen once, so later serves do not repeat it.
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
    if (engine::Rigidbody2D* body = rb.get())
        tableHold_.Keep(*body, gameObject(), mapGenerator.get());
}

void PuckScript::OnTriggerEnter2D(engine::Collider2D& other) {
    // The puck can touch a goal trigger again before it is served; only the first touch may count.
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
    // Taken after the goal was added and seen from the scorer: a player who goes from 1:4 to 2:4
    // gets a lead of -2.
    int lead = 0;
    if (ScoreScript* score = ScoreScriptInstance.get()) {
        lead = playerScored ? score->PlayerScore() - score->AiScore()
                            : score->AiScore() - score->PlayerScore();
    }
    GoalEffects::Play(*effects, playerScored, lead);
}

void PuckScript::ShowGoalDress(bool secondChildVisible) {
    Show(PuckCollection, true);
    engine::Transform& t = transform();
    if (t.childCount() > 1) t.GetChild(1)->gameObject().SetActive(secondChildVisible);
}

// The flag picks both ends of the routine: true shows the blue celebration and serves from the
// player's spot, false shows the red one and serves from the AI's spot.
engine::Routine PuckScript::ResetPuck(bool didAiScore) {
    auto* image = gameObject().GetComponent<engine::SpriteRenderer>();
    auto* collider = gameObject().GetComponent<engine::Collider2D>();
    if (image != nullptr) image->SetEnabled(false);
    if (collider != nullptr) collider->SetEnabled(false);
    if (!IsCup()) ShowGoalDress(false);
    co_await engine::WaitForEndOfFrame();

    GoalEffects::Colour(particleGoalBlue, particleGoalRed, particleColorMaterial, PlayerColor(),
                        OpponentColor(), rippleBlueSprite, rippleRedSprite);
    VibrateIfOn();
    if (engine::Rigidbody2D* body = rb.get()) body->SetVelocity(Vector2::zero());
    const engine::ObjectRef& celebration = didAiScore ? particleGoalBlue : particleGoalRed;
    Show(celebration, true);
    co_await engine::WaitForSecondsRealtime(kCelebrationSeconds);
    // The celebration runs on under the pause panel; the serve waits for the player.
    co_await engine::WaitUntil([] { return !MatchPause::IsPausedByPlayer(); });

    // WasGoal can be cleared here because the collider is still off, and it stays off until the
    // puck has left the net.
    WasGoal = false;
    Show(celebration, false);
    if (engine::Rigidbody2D* body = rb.get()) {
        // The centre comes first: if the serving spot is missing, PlaceAt leaves the puck here and
        // not in the net.
        body->SetPosition(Vector2::zero());
        body->SetVelocity(Vector2::zero());
    }
    teleportID = -1;
    velocityWhileLoading_.reset();  // a served puck starts from rest, held or not
    PlaceAt(didAiScore ? puckINIPlayerPos : puckINIAiPos);
    playerSideseconds = 0.0f;
    aiSideseconds = 0.0f;
    // Outside the cup the image stays off, and ShowGoalDress brings the puck back through
    // PuckCollection.
    if (IsCup() && image != nullptr) image->SetEnabled(true);
    // A polygon variant put away during the celebration left a circle in place of the collider
    // switched off above.
    collider = gameObject().GetComponent<engine::Collider2D>();
    if (collider != nullptr) collider->SetEnabled(true);
    if (!IsCup()) ShowGoalDress(true);
    co_await engine::WaitForEndOfFrame();
}

void PuckScript::OnCollisionStay2D(const engine::Collision2D& /*collision*/) {
    HoldAfterContact();
}

// Shared by enter and stay, so a long squeeze is corrected on each contact callback and not just
// at the first touch. The hold is skipped while loading or paused; the speed cap is not.
void PuckScript::HoldAfterContact() {
    CapSpeed();
    // A paddle that squeezes the puck against a wall can push it through in one step; it is
    // back on the table before anything sees it.
    if (!GameValues.isGameLoading && !GameValues.pause) UpdatePosition();
}

void PuckScript::CapSpeed() {
    engine::Rigidbody2D* body = rb.get();
    if (body == nullptr) return;
    // FixedUpdate may set up to MaxSpeed * speed, 15 for 10 and 1.5, so the cap has to allow that
    // much. A speed below 1 leaves the cap at MaxSpeed.
    const float cap = MaxSpeed * (speed > 1.0f ? speed : 1.0f);
    const Vector2 v = body->velocity();
    if (v.sqrMagnitude() > cap * cap) body->SetVelocity(v.normalized() * cap);
}

void PuckScript::OnCollisionEnter2D(const engine::Collision2D& collision) {
    HoldAfterContact();
    GameObject* other = collision.gameObject;
    if (other == nullptr) return;
    // The Border gets no colours, sparks or ripple, while its tag still decides the sound.
    if (other->name() != "Border") {
        if (engine::SpriteRenderer* glow = ContactEffects::ChooseColours(
                *other, ContactPalette(), particleColorMaterial, rippleColorSprite)) {
            StartCoroutine(ResetBoundColor(glow));
        }
        contactEffects_.Spawn(collision, *other, sparkParticlePrefab, ripplePrefab,
                              particleColorMaterial, rippleColorSprite);
    }
    PlayContactSound(*other);
}

void PuckScript::PlayContactSound(GameObject& other) {
    AudioManager* audio = audioManager.get();
    if (other.CompareTag("Player")) {
        // A missing audio manager must not end the method here, because the last hitter and its
        // finger are still recorded below.
        if (audio != nullptr) {
            if (IsCup()) {
                audio->PlayPuckLeague();
            } else {
                audio->PlayPuckCollision();
            }
        }
        GameValues.puckHitByLastPlayer = &other;
        const auto* paddle = other.GetComponent<PlayerMovement>();
        // A paddle that no finger holds clears the value left by an earlier hit.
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

// Takes a Ref because the renderer can be destroyed during the wait, and get() then gives null.
engine::Routine PuckScript::ResetBoundColor(engine::Ref<engine::SpriteRenderer> glow) {
    co_await engine::WaitForSeconds(kGlowResetSeconds);
    engine::SpriteRenderer* image = glow.get();
    if (image == nullptr) co_return;  // the bar went with its scene
    ContactEffects::DimBarGlow(*image, ContactPalette());
}

// Leaves the puck at rest in the centre, unlike ResetPuck, which ends on a serving spot.
void PuckScript::ResetPosition() {
    if (engine::Rigidbody2D* body = rb.get()) {
        body->SetVelocity(Vector2::zero());
        body->SetPosition(Vector2::zero());
    }
}

// Built on each call, so ResetBoundColor dims with the colours that hold after its wait, not those
// at the hit.
ContactEffects::Palette PuckScript::ContactPalette() const {
    return {.player = PlayerColor(),
            .opponent = OpponentColor(),
            .rippleRed = rippleRedSprite,
            .rippleBlue = rippleBlueSprite,
            .barGlow = barGlow,
            .barGlowMore = barGlowMore};
}

// White stands in when there is no generator, so the effects still get a colour.
engine::Color PuckScript::PlayerColor() const {
    const MapGenerator* generator = mapGenerator.get();
    return generator != nullptr ? generator->playerColor : engine::Color::white();
}

engine::Color PuckScript::OpponentColor() const {
    const MapGenerator* generator = mapGenerator.get();
    return generator != nullptr ? generator->opponentColor : engine::Color::white();
}

}  // namespace game
