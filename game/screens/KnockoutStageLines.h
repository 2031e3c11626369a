#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace game {

// Keeps every line of the bracket joining its slot to the slot of the next round that its
// pairing's winner takes, however the layout moved them (a right-to-left mirror, a new screen
// size). Sits on the bracket ("teamFlags"); the halves are looked up by name.
class KnockoutStageLines : public engine::Component {
public:
    engine::ObjectRef roundOf16Top, roundOf16Bottom, quarterFinalTop, quarterFinalBottom,
        semiFinalTop, semiFinalBottom, finalTop, finalBottom;

    void Awake() override;
    void LateUpdate() override;

private:
    void FindHalves();
};

}  // namespace game
