#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"

namespace game {

// The menu's pictures, drawn in white so an image's colour tints them: a neon button frame
// with its halo, a soft glow for the title, and the avatars of the profile screen.
class MenuArt {
public:
    static constexpr int kAvatars = 6;
    // Pixels of halo around a button's frame; the picture is this much larger on every side.
    static constexpr int kButtonHalo = 26;

    // A glass face in a neon tube, the tube's light around it. width and height: the frame.
    // One picture per size, kept in the art cache like the rest of the generated art.
    static std::shared_ptr<engine::Sprite> Button(int width, int height);
    // Its resource path ("Menu/button-WxH"), registered, for a picture that can come later.
    static std::string ButtonPath(int width, int height);
    // A wide soft light to set behind a headline; one per size, cached.
    static std::shared_ptr<engine::Sprite> TitleGlow(int width, int height);
    static std::string TitleGlowPath(int width, int height);
    // Avatar n (0..kAvatars-1): a neon emblem in its own colour.
    static std::shared_ptr<engine::Sprite> Avatar(int n);
    static engine::Color AvatarColor(int n);
    // Registers "Menu/avatar-n" for every avatar; once per process is enough, more is harmless.
    static void RegisterAll();
};

}  // namespace game
