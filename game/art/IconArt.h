#pragma once

#include <memory>

#include "engine/render/Texture.h"

namespace game {

// The icon-font characters the interface shows, drawn as white pictures that a text tints:
// the vibration switch on (U+F0566) and off (U+F0CD9), the sound (U+F057E, U+F0581) and the
// music (U+F075A, U+F075B) on and off, at the code points of the usual icon font.
class IconArt {
public:
    static constexpr char32_t kVibrationOn = 0xF0566;
    static constexpr char32_t kVibrationOff = 0xF0CD9;
    static constexpr char32_t kSoundOn = 0xF057E;
    static constexpr char32_t kSoundOff = 0xF0581;
    static constexpr char32_t kMusicOn = 0xF075A;
    static constexpr char32_t kMusicOff = 0xF075B;

    static std::shared_ptr<engine::Texture> VibrationOn();
    static std::shared_ptr<engine::Texture> VibrationOff();
    static std::shared_ptr<engine::Texture> Sound(bool on);
    static std::shared_ptr<engine::Texture> Music(bool on);
    // Makes texts that are one of these characters show its picture.
    static void RegisterGlyphs();
};

}  // namespace game
