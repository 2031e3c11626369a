#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/TablePuck.h"
#include "game/match/ContactEffects.h"
#include "game/match/TableHold.h"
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
    // "Sideseconds" in one word is the game's own casing of the two names.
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
    // A paddle that keeps pushing (a flat-sided puck is carried) may not outrun the cap, nor
    // squeeze the puck off the table.
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    // Serves the puck after a goal; the side that conceded serves.
    engine::Routine ResetPuck(bool didAiScore);
    // Returns a bar's glow to normal a moment after a hit.
    engine::Routine ResetBoundColor(engine::Ref<engine::SpriteRenderer> glow);
    void ResetPosition() override;
    // Brings the speed back within the cap at once: after a contact, or a variant's kick.
    void CapSpeed();

private:
    void RegisterResettable(bool logWhenMissing);
    void RunSideTimers(engine::Rigidbody2D& body);
    void HoldAfterContact();
    void RevealObstacles();
    void PlaceAt(const engine::ObjectRef& spot);
    void PlayGoalEffect(bool playerScored);
    void ShowGoalDress(bool secondChildVisible);
    void PlayContactSound(engine::GameObject& other);
    ContactEffects::Palette ContactPalette() const;
    engine::Color PlayerColor() const;
    engine::Color OpponentColor() const;

    std::optional<engine::Vector2> velocityWhileLoading_;
    TableHold tableHold_;
    ContactEffects contactEffects_;
};

}  // namespace game
