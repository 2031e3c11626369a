#pragma once

#include <memory>

#include "engine/render/Texture.h"

namespace game {

// The icon-font characters the interface shows, drawn as white pictures that a text tints:
// the vibration switch on (U+F0566) and off (U+F0CD9).
class IconArt {
public:
    static constexpr char32_t kVibrationOn = 0xF0566;
    static constexpr char32_t kVibrationOff = 0xF0CD9;

    static std::shared_ptr<engine::Texture> VibrationOn();
    static std::shared_ptr<engine::Texture> VibrationOff();
    // Makes texts that are one of these characters show its picture.
    static void RegisterGlyphs();
};

}  // namespace game
