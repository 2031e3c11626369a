#pragma once

#include <string>

#include "engine/platform/DataFile.h"
#include "engine/storage/JsonUtility.h"
#include "game/scenes/MatchTuning.h"

namespace game {

// The menu's scene values, read from data/menu/menu.json; its colours are the match's own.
struct MenuSceneTuning {
    struct ButtonSize {
        int width = 760;
        int height = 150;
        int gap = 34;
        int textSize = 54;
    };
    int xpRange = 20;
    ButtonSize button;
    ButtonSize smallButton{360, 120, 0, 44};
    int titleSize = 132;
    int headerSize = 88;
    int labelSize = 48;
    int backgroundEnvironment = 2;
    float backdropShade = 0.62f;
    int avatars = 6;
    // The play button's breath: scale swing and angular speed (radians of game time a second).
    struct Pulse {
        float amount = 0.035f;
        float speed = 2.5f;
    };
    Pulse playPulse;
    float playGlowShift = 0.08f;  // colour legs a second of the play button's frame

    MatchTuning::Screens::Colors colors;

    static MenuSceneTuning Load();
};

// A panel's scene values from data/<path>; its built-in values, logged, when the file is missing
// or unreadable. `what` names the panel in the log.
template <class T>
T ReadMenuTuning(const std::string& path, const std::string& what) {
    T tuning;
    if (!engine::DataFile::Read(path, tuning, what + " tuning", "the built-in values show instead"))
        tuning = T{};
    return tuning;
}

NEON_JSON_RECORD(MenuSceneTuning::Pulse, amount, speed);
NEON_JSON_RECORD(MenuSceneTuning::ButtonSize, width, height, gap, textSize);
NEON_JSON_RECORD(MenuSceneTuning, xpRange, button, smallButton, titleSize, headerSize, labelSize,
                 backgroundEnvironment, backdropShade, avatars, playPulse, playGlowShift);

}  // namespace game
