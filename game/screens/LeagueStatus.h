#pragma once

#include "engine/core/Component.h"

namespace game {

// The panel of a cup with a run in progress (resume it, or start anew). Its second child is the
// title: the cup's name.
class LeagueStatus : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace game
