#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/match/VexoControls.h"
#include "game/state/GameContext.h"

namespace game {

class Grab;
class PlayerMovement;
class PuckScript;

// The input hub of a match: each frame it gives fingers (or the mouse) to the paddles, lets go
// of a grabbed puck when the holding finger lifts and runs one AI step; each physics step it
// keeps the puck on the table.
//
// Input path: Android always reads fingers. Desktop and web builds read the mouse through the
// Editor actions until a real finger is seen (a touchscreen, or a bot's synthetic fingers),
// then fingers for the rest of the match; the left mouse button, which the input layer also
// reports as a finger, does not count as one.
class PlayerController : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 120;
    static constexpr float kGrabReleaseForce = 500.0f;

    PlayerController();

    std::vector<engine::Ref<PlayerMovement>> Players;  // in the order they were enabled
    engine::ObjectRef AiPlayer;
    engine::ObjectRef puck;
    bool wasJustClicked = true;
    bool canMove = false;
    engine::Vector2 mousePos;
    VexoControls controls;

    static inline bool& isBlueFreeze = gameContext.match.isBlueFreeze;
    static inline bool& isRedFreeze = gameContext.match.isRedFreeze;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // Lets go of a grabbed puck for Players[plyerID] when that paddle holds the hitting finger.
    void GrabPowerUpAction(int plyerID);
    static engine::Vector2 ScreenToWorldPoint(engine::Vector2 screenPoint);
    static engine::Vector2 Vector3To2(engine::Vector3 point) { return {point.x, point.y}; }

    // Whether this frame reads fingers (true) or the mouse (false).
    bool UsesTouch();

private:
    void TouchUpdate();
    void MouseUpdate();
    // While the match waits the mouse path does not run; a press made then is judged where it
    // began, so a player who grabs the paddle during the countdown holds it when play starts.
    void NoteMousePressWhileWaiting();
    PuckScript* PuckBehaviour() const;
    Grab* PuckGrab() const;
    static bool IsFrozen(const PlayerMovement& paddle);

    bool fingerSeen_ = false;
};

}  // namespace game
