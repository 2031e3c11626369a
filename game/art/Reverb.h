#pragma once

#include <vector>

#include "game/art/PcmBuffer.h"

namespace game {

// A small room: parallel damped comb filters into series all-passes, per channel with
// slightly different lengths so stereo spreads.
class Reverb {
public:
    // size 0..1 (decay), damping 0..1 (darker tails), wet 0..1.
    static void Apply(PcmBuffer& buffer, float size, float damping, float wet);
    // Echoes every `delaySeconds`, each `feedback` as loud, alternating sides in stereo.
    static void Echo(PcmBuffer& buffer, float delaySeconds, float feedback, float wet,
                     bool wrap = false);
};

}  // namespace game
