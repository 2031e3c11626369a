#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"

namespace game {

// The pictures of the cup screens: a trophy of its own shape and colour per cup, the frame of
// an empty bracket slot, and the bracket's line in its dark and its lit state. Each call draws
// anew; the scene builder keeps what it shows.
class CupArt {
public:
    static constexpr int kCups = 5;
    static constexpr int kTrophySize = 256;

    // Cup 0..4 (African, Asian, American, European, World Cup); others wrap round.
    static std::shared_ptr<engine::Sprite> Trophy(int cup);
    static engine::Color TrophyColor(int cup);
    // A dashed neon outline in the proportions of a flag, white for tinting.
    static std::shared_ptr<engine::Sprite> EmptyFlagFrame();
    // Across the texture's width the line's profile: a thin dim core, or a white-hot tube with
    // its halo. Stretched along a bracket line of any length.
    static std::shared_ptr<engine::Texture> LineUnlit();
    static std::shared_ptr<engine::Texture> LineWithGlow();
};

}  // namespace game
