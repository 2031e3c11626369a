#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/art/PendingAsset.h"

namespace game {

// Registers every generated sound with engine::Resources as "Audio/<slot>" (the clip slots
// of the AudioManager) and "Audio/PuckHit-N" (N = 0..28). Clips are synthesised on first Load,
// at 44100 Hz, peaks at most 0.9, faded in and out so they never click.
class SoundLibrary {
public:
    static void RegisterAll();
    // The slot names, in the AudioManager's order (without the puck hits).
    static const std::vector<std::string>& SlotNames();
    static std::string PuckHitPath(int n);
    // "Audio/<slot>" without waiting for its synthesis: ready at once when it was loaded or is
    // cached, else made behind the frames (the menu's music on a first start).
    static std::shared_ptr<PendingClip> LoadLater(const std::string& slot);
};

}  // namespace game
