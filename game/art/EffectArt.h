#pragma once

#include <memory>

#include "engine/render/Sprite.h"

namespace game {

// Bars and their glows (white, tinted by the renderer) and the images of contact and goal
// effects.
class EffectArt {
public:
    static std::shared_ptr<engine::Sprite> Bar();
    // The halo behind a bar; `more` is the brighter one shown for a moment after a hit.
    static std::shared_ptr<engine::Sprite> BarGlow(bool more);
    static std::shared_ptr<engine::Sprite> Spark();
    // A ripple ring in the side's colour (red: the player's, blue: the opponent's).
    static std::shared_ptr<engine::Sprite> Ripple(bool blue);
    static std::shared_ptr<engine::Sprite> GoalBurst();
    static std::shared_ptr<engine::Sprite> Star();
    static std::shared_ptr<engine::Sprite> Confetti();
};

}  // namespace game
