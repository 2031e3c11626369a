#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/state/Boundary.h"
#include "game/state/IResettable.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class MapGenerator;
class PlayerController;

// A touch-driven paddle: turns a screen point into a table position that keeps the paddle in
// its half, off the side walls and off the end line, and moves its kinematic body there.
class PlayerMovement : public engine::Component, public IResettable {
public:
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Vector2 startingPosition;
    engine::ObjectRef BoundaryHolder;  // children 0..3 give Up, Down, Left, Right
    Boundary playerBoundary;
    engine::Ref<engine::Collider2D> PlayerCollider;
    engine::Ref<PlayerController> Controller;
    std::optional<int> LockedFingerID;  // the finger holding this paddle
    engine::Ref<MapGenerator> mapGenerator;
    int relativeExtentUnsigned = 0;  // half width, screen pixels
    float widthWorldSpace = 0.0f;    // half width, world units
    float barWidthWorldSpace = 0.0f;
    int halfWidth = 0;
    int halfHeight = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Moves the paddle towards a screen point (pixels, lower-left origin); playerId is unused.
    void MoveToPosition(engine::Vector2 screenPoint, int playerId = 0);
    void SetPlayerSprite();
    float extentCalcWorld(float pos) const;  // the game's own casing of the name
    void ResetPosition() override;
    engine::Vector2 GetStartingPosition() const { return startingPosition; }

    // A box from a holder's four children: child 0 y, child 1 y, child 2 x, child 3 x.
    static Boundary ReadBoundary(const engine::GameObject* holder);
    // Nearest integer, halves to the even neighbour.
    static int RoundHalfToEven(float v);

private:
    void Register();
    void Unregister();
    // The screen halves and the paddle's extent in pixels, for the screen of the moment.
    void MeasureScreen();

    int measuredWidth_ = 0;
    int measuredHeight_ = 0;
    bool warnedGrid_ = false;
    bool warnedLayout_ = false;
};

}  // namespace game
