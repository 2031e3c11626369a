#pragma once

#include <memory>

#include "engine/render/Sprite.h"

namespace game {

// The ten paddle skins, seen from above: a glass disc in a neon rim, a pattern and a glowing
// handle knob; the player's in warm colours, the opponent's in cool ones.
class PaddleArt {
public:
    static std::shared_ptr<engine::Sprite> Make(int skin, bool opponent);
    // The casing a cup paddle's flag is drawn inside: the neon rim tube around a clear disc.
    static std::shared_ptr<engine::Sprite> FlagCasing();
    // A national flag cut to the paddle's disc (its middle square, the hoist and fly trimmed),
    // the paddle's size and named as the flag, so the casing sits on its edge.
    static std::shared_ptr<engine::Sprite> FlagDisc(const engine::Sprite& flag);
};

}  // namespace game
