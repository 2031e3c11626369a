#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

// A stall zone: a puck that stays inside its trigger area too long is served to the other side.
class PuckDetection : public engine::Component, public engine::ContactListener2D {
public:
    float collisionTime = 0.0f;
    int foulTime = 5;
    engine::Ref<engine::Rigidbody2D> puckRb;
    engine::ObjectRef puckINIPlayerPos;
    engine::ObjectRef puckINIAiPos;

    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void ServeToOtherSide(engine::Collider2D& puck);
};

}  // namespace game
