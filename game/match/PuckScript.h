#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/TablePuck.h"
#include "game/state/GameContext.h"
#include "game/state/IResettable.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

class AudioManager;
class MapGenerator;
class ScoreScript;

// The one puck of a match: caps its speed, keeps it on the table, detects goals, serves it
// again, hands it over when it lingers in one half and reacts to every contact.
class PuckScript : public TablePuck, public engine::ContactListener2D, public IResettable {
public:
    // True from the moment a goal is detected until the puck has been served again.
    static inline bool& WasGoal = gameContext.match.WasGoal;
    // How long the serve after a goal waits, in real seconds.
    static constexpr float kCelebrationSeconds = 2.0f;
    // How long the match start holds everything still, in game seconds.
    static constexpr float kStartDelaySeconds = 4.0f;

    engine::ObjectRef PuckCollection;  // the child "PuckCollection" when the scene sets none
    engine::Ref<ScoreScript> ScoreScriptInstance;
    std::optional<int> LockedFingerID;
    float MaxSpeed = 22.0f;
    float maxWaitingTime = 6.0f;
    std::shared_ptr<engine::Sprite> barGlow;
    std::shared_ptr<engine::Sprite> barGlowMore;
    std::shared_ptr<engine::Sprite> rippleRedSprite;
    std::shared_ptr<engine::Sprite> rippleBlueSprite;
    std::shared_ptr<engine::Sprite> rippleColorSprite;
    engine::ObjectRef sparkParticlePrefab;  // template
    engine::ObjectRef ripplePrefab;         // template
    engine::ObjectRef puckINIPlayerPos;
    engine::ObjectRef puckINIAiPos;
    engine::ObjectRef particleGoalBlue;
    engine::ObjectRef particleGoalRed;
    engine::Ref<AudioManager> audioManager;
    engine::Material particlesMatPrefab;
    engine::Material particleColorMaterial;
    engine::Ref<MapGenerator> mapGenerator;
    engine::ObjectRef particleEffectManager;
    engine::Ref<engine::Rigidbody2D> rb;
    float playerSideseconds = 0.0f;
    float aiSideseconds = 0.0f;
    float speed = 1.0f;
    bool singleObstacleEnabled = true;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    engine::Routine GameStartWithDelay() override;
    // Keeps the puck on the table through the lookup grid; called each physics step.
    void UpdatePosition();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    // Serves the puck after a goal; the side that conceded serves.
    engine::Routine ResetPuck(bool didAiScore);
    // Returns a bar's glow to normal a moment after a hit.
    engine::Routine ResetBoundColor(engine::Ref<engine::SpriteRenderer> glow);
    void ResetPosition() override;

private:
    void RegisterResettable(bool logWhenMissing);
    void ChooseSkin();
    void ShowOnlySkin(int index);
    void RunSideTimers(engine::Rigidbody2D& body);
    void RevealObstacles();
    void PlaceAt(const engine::ObjectRef& spot);
    void BringBack(engine::Rigidbody2D& body, engine::Vector2 legal, bool pastSide, bool pastEnd);
    float WallClearance() const;
    float GoalMouthHalfWidth() const;
    void PlayGoalEffect(bool playerScored);
    void ShowGoalDress(bool secondChildVisible);
    void ColourGoalEffects();
    void ChooseContactColours(engine::GameObject& other);
    void SpawnContactEffects(const engine::Collision2D& collision, engine::GameObject& other);
    void PlayContactSound(engine::GameObject& other);
    std::shared_ptr<engine::Sprite> LastHitterRipple() const;
    engine::Color PlayerColor() const;
    engine::Color OpponentColor() const;

    std::optional<engine::Vector2> velocityWhileLoading_;
    bool warnedNoCamera_ = false;
    bool warnedGrid_ = false;
    // When each contacted object last showed a spark and a ripple (game time).
    std::vector<std::pair<const engine::GameObject*, float>> lastEffects_;
};

}  // namespace game
