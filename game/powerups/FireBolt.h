#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/physics/ContactListener2D.h"

namespace game {

class FireManager;

// One fire bolt: it burns the target paddle, bursts on a bar, goal or obstacle, and flies
// through everything else, the shooter's own paddle included.
class FireBolt : public engine::Component, public engine::ContactListener2D {
public:
    engine::ObjectRef targetPlayer;
    engine::ObjectRef shooterPlayer;
    engine::Ref<FireManager> fireManager;  // the attack that fired it

    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool burst_ = false;
};

}  // namespace game
