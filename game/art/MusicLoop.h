#pragma once

#include "game/art/PcmBuffer.h"

namespace game {

// The background track: a synthwave loop (drums, side-chained bass, pads, an arpeggio and a
// lead) whose tails and echoes wrap around, so it loops without a seam.
class MusicLoop {
public:
    static constexpr float kBeatsPerMinute = 100.0f;
    static constexpr int kBars = 8;

    static PcmBuffer Render();
};

}  // namespace game
