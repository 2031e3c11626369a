#pragma once

#include "engine/core/Component.h"

namespace game {

// The cup menu: each time it is shown, the five cups' records are read (or made) and each cup's
// button is coloured by its lock. Its third child holds the five buttons in cup order.
class LeagueMenu : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace game
