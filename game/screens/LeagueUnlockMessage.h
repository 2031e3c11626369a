#pragma once

#include "engine/core/Component.h"

namespace game {

// The message of a locked cup: which cup to finish first. Its text is the first child of the
// panel's second child.
class LeagueUnlockMessage : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace game
