#pragma once

#include <memory>

#include "engine/render/Sprite.h"

namespace game {

// The white pictures of the level ladder, its achievements and the main menu's round icon
// buttons; the interface tints them. Each is drawn once and shared while in use.
class LevelArt {
public:
    static std::shared_ptr<engine::Sprite> Ring();        // the glowing ring round a level
    static std::shared_ptr<engine::Sprite> RoundFrame();  // a round neon button's face
    static std::shared_ptr<engine::Sprite> Lock();
    static std::shared_ptr<engine::Sprite> Tick();
    static std::shared_ptr<engine::Sprite> Gift();  // a reward waiting to be claimed
    static std::shared_ptr<engine::Sprite> Star();  // the highlight of an achievement level
    static std::shared_ptr<engine::Sprite> Trophy();
    static std::shared_ptr<engine::Sprite> Gear();
    static std::shared_ptr<engine::Sprite> Globe();
    static std::shared_ptr<engine::Sprite> Power();
};

}  // namespace game
