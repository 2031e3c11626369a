#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Vector2.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/state/Boundary.h"
#include "game/state/IResettable.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// The opponent's paddle in a one-player match: chases the puck in its own half, drifts back to
// its start line while the puck is in the player's half, and dodges while it holds a grabbed
// puck. The paddle controller runs one step per rendered frame.
class AiScript : public engine::Component, public IResettable {
public:
    static constexpr float kMass = 5.0f;
    static constexpr float kSlowestTopSpeed = 5.0f;  // first match, first level, Easy
    static constexpr float kTopSpeedRise = 10.0f;    // added by the final match or the last level

    float MaxMovementSpeed = 10.0f;  // world units per second
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Vector2 startingPosition;
    engine::Ref<engine::Rigidbody2D> Puck;
    engine::ObjectRef PlayerBoundaryHolder;
    Boundary playerBoundary;
    engine::ObjectRef PuckBoundaryHolder;
    Boundary puckBoundary;
    engine::Vector2 targetPosition;
    bool isFirstTimeInOpponentsHalf = true;
    float offsetXFromTarget = 0.0f;

    void Start() override;
    void OnDestroy() override;

    void AiUpdate();
    void SetAISprite();
    void ResetPosition() override;
    engine::Vector2 GetStartingPosition() const { return startingPosition; }

    // The top speed the match set-up asks for; sceneValue where it asks for none.
    static float ChooseTopSpeed(float sceneValue);

private:
    const engine::GameObject* PlayerPaddle();

    bool warnedNoPlayer_ = false;
    bool warnedNoCamera_ = false;
};

}  // namespace game
