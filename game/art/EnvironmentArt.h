#pragma once

#include <memory>

#include "engine/render/Sprite.h"

namespace game {

// The six table environments: 0 deep space, 1 cyber city, 2 ice, 3 lava, 4 toxic,
// 5 synthwave sunset. Each has a full-screen backdrop, a table-surface overlay with the rink
// markings, and a transparent top layer that tiles vertically so it can drift.
class EnvironmentArt {
public:
    static std::shared_ptr<engine::Sprite> Background(int environment);
    static std::shared_ptr<engine::Sprite> Foreground(int environment);
    static std::shared_ptr<engine::Sprite> TopLayer(int environment);
};

}  // namespace game
