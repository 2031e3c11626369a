#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/state/GameContext.h"
#include "game/state/GameValues.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class AudioManager;
class ParticleEffectManager;
class ScoreScript;

// One per match scene: spawns the pickups of the match's kind, starts the kind's effect for
// the side that struck the puck last, shows how long it has left and undoes it on
// `OnPowerDown`. The effects themselves are in PowerUpEffects.cpp (timed effects) and
// PowerUpDestruction.cpp (bomb, thunder, fire, grab).
class PowerUpManager : public engine::Component {
public:
    static constexpr float kDefaultEffectTime = 15.0f;
    static constexpr float kBombTime = 5.0f;
    static constexpr float kThunderTime = 10.0f;
    static constexpr float kStutterInterval = 2.0f;
    static constexpr float kAiGrabHold = 3.0f;
    static constexpr float kAiGrabShot = 500.0f;
    static constexpr float kGrabReach = 1.5f;

    static inline bool& isPowerupStarted = gameContext.match.isPowerupStarted;
    static inline bool& isPlayerRedDoubleGoal = gameContext.match.isPlayerRedDoubleGoal;
    static inline bool& isPlayerBlueDoubleGoal = gameContext.match.isPlayerBlueDoubleGoal;

    // End the running effect; raised after a goal and when a grab is released.
    static engine::Event<>& OnPowerDown() { return gameContext.events.OnPowerDown; }

    // Scene references, in the order the scene sets them.
    engine::ObjectRef ParticleEffectManagerObj;
    engine::ObjectRef playerRed;
    engine::ObjectRef playerBlue;
    engine::ObjectRef puck;
    engine::ObjectRef powerUpPrefab;  // template
    float powerUpSpawnRate = 15.0f;
    float powerUpEffectTime = kDefaultEffectTime;
    engine::ObjectRef powerupEffectScreen;    // banners, one child per kind's name
    engine::ObjectRef powerupEffectDuration;  // the bar; child 0 is its fill
    engine::ObjectRef SceneManager;           // carries the sounds
    engine::ObjectRef fireManagerPrefab;      // template
    engine::ObjectRef cantMoveEffect;         // template
    engine::Ref<ScoreScript> scoreScript;     // the score keeper, which is not on SceneManager

    // Run-time state.
    engine::ObjectRef spawnObj;
    float currentTime = 0.0f;
    float timeRemain = 0.0f;
    bool isHitByRedPlayer = false;
    engine::Vector3 defaultScale = engine::Vector3::one();
    engine::Vector3 cameraShakeOriginalPos{0.0f, 0.0f, -1.0f};
    engine::RoutineHandle cameraShakeCoroutine;
    engine::RoutineHandle grabCoroutine;
    engine::ObjectRef tempFireManager;
    engine::ObjectRef cantMoveInstance;

    PowerUpManager();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void InstantiatePowerUp();
    void GetPowerUp();
    void StartPowerupEffectDuration();
    void PowerDown();
    bool IsCoroutineRunning(engine::RoutineHandle handle) const;

    // The effects' routines, one per kind; each ends by raising `OnPowerDown`.
    engine::Routine FreezeOpponent();
    engine::Routine SlowDownOpponent();
    engine::Routine SpeedUpStrikeRate();
    engine::Routine ScalingDownPuck();
    engine::Routine ScalingDownOpponent();
    engine::Routine Shake();
    engine::Routine DoubleGoal();
    void NegativeGoal();
    engine::Routine Ghosted();
    engine::Routine AntiGravity();
    engine::Routine Grab();
    engine::Routine ScalingUpPuck();
    engine::Routine ScalingUpOpponent();
    engine::Routine DestroyOpponent_Bomb();
    engine::Routine DestroyOpponent_Thunder();
    engine::Routine DestroyOpponent_Fire();
    engine::Routine GrabPowerUpAiAction();

    void PuckIgnoreCollisionWithOpponentPlayerObstacles(bool isIgnore);
    void StutterAIOpponent();
    void StutterPlayerOpponent();
    void ReversePlayerDestructionEffects();

    // A destroyed paddle: no image, no collider (the bomb and a fire bolt).
    static void TakeOffTable(engine::GameObject& paddle);
    // The fire attack's sounds and sparks, through this scene's managers.
    void PlayFireShoot(engine::Vector3 at);
    void PlayFireHit(engine::Vector3 at);

    // A kind's name as its banner carries it ("Freeze", "SpeedUp"...); empty for None.
    static const char* KindName(GameValues::PowerUps kind);

private:
    // The kind's own start and undo (PowerUpEffects.cpp).
    void StartEffect(GameValues::PowerUps kind);
    void UndoEffect(GameValues::PowerUps kind);
    void UndoTimedEffect(GameValues::PowerUps kind);
    void UndoDestruction(GameValues::PowerUps kind);
    // Waits the effect's time (game time, or real time), then ends the effect if it is still
    // the run that started the wait.
    engine::Routine EndAfter(float seconds, bool realTime);
    engine::Routine ShakeCamera(int run);
    engine::Routine PullPuckToHitter(int run);
    void EndRun(int run);

    engine::GameObject* Hitter() const;
    engine::GameObject* Opponent() const;
    bool HitterIs(const char* name) const;
    AudioManager* Audio() const;
    ParticleEffectManager* Effects() const;
    engine::GameObject* Banner(GameValues::PowerUps kind) const;
    void ShowBanner(GameValues::PowerUps kind, bool visible);
    void SetBarFill(float fill);
    void Freeze(engine::GameObject* paddle, bool& flag, bool frozen);
    void Stutter(engine::GameObject* paddle, bool& flag);
    static engine::RigidbodyType2D NormalBodyType(const engine::GameObject& paddle);
    void Ghost(bool ghosted);
    void ShowForceField(engine::GameObject* around, float radius);
    void RemoveForceField();
    void RemovePuckComponents();
    engine::GameObject* PuckObject() const;
    void SetPaddleScale(engine::GameObject* paddle, engine::Vector3 scale);
    void RestorePaddleScale(float factor);

    GameValues::PowerUps runningKind_ = GameValues::PowerUps::None;
    int run_ = 0;
    std::optional<float> aiSpeedBefore_;  // the AI's top speed before a slow-down
    std::vector<std::pair<engine::Ref<engine::SpriteRenderer>, engine::Color>> ghostColors_;
    engine::ObjectRef forceField_;
};

}  // namespace game
