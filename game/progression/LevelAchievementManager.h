#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace game {

// The three item containers an achievement can fill; no behaviour of its own.
class LevelAchievementManager : public engine::Component {
public:
    engine::ObjectRef powerupContainer;
    engine::ObjectRef envContainer;
    engine::ObjectRef puckContainer;
};

}  // namespace game
