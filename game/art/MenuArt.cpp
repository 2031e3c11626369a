/*
 * Draws the menu's pictures and ties them to resource paths. For buttons and title glows,
 * SizedPath registers a drawing under a path that contains the size, and the loading methods ask
 * for that path. Avatars differ: RegisterAll registers them in one go, while a direct call to
 * Avatar draws a new picture each time.
 */
#include "game/art/MenuArt.h"

#include <string>

#include "engine/platform/Resources.h"
#include "game/art/ArtLibrary.h"
#include "game/art/Canvas2D.h"
#include "game/art/NeonDraw.h"
#include "game/art/Shape.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;

std::shared_ptr<engine::Sprite> DrawButton(int width, int height) {
    constexpr int kButtonHalo = MenuArt::kButtonHalo;
    // The size asked for is the frame alone. A 300 by 100 button gets a 352 by 152 picture, and
    // whoever places it has to allow for the border.
    const int w = width + 2 * kButtonHalo;
    const int h = height + 2 * kButtonHalo;
    Canvas2D cv(w, h);
    const Vector2 centre{w * 0.5f, h * 0.5f};
    // Pulled in by 4 pixels so that the tube, 6 wide and centred on this outline, stays inside the
    // requested frame.
    const Vector2 half{width * 0.5f - 4.0f, height * 0.5f - 4.0f};
    // Wide buttons are pills; tall cards keep rounded corners, not a capsule.
    const float radius = half.y <= half.x ? half.y : 48.0f;
    // A 300 by 100 button has half sizes 146 and 46 and gets radius 46, fully round ends; a 300 by
    // 400 card gets 48.
    const Shape box = Shape::RoundedBox(centre, half, radius);
    cv.Fill(box, Paint(Color{0.06f, 0.05f, 0.12f, 0.82f}));
    cv.Glow(box, 6.0f, Color::white(), static_cast<float>(kButtonHalo) - 4.0f, 0.8f, 0.4f);
    return engine::Sprite::Create(cv.ToTexture("menu-button"), 100.0f, "menu-button");
}

std::shared_ptr<engine::Sprite> DrawTitleGlow(int width, int height) {
    Canvas2D cv(width, height);
    const Vector2 centre{width * 0.5f, height * 0.5f};
    // A thin core with a wide soft halo: light behind the words, not a bar.
    const Shape core = Shape::RoundedBox(centre, {width * 0.26f, height * 0.04f}, height * 0.04f);
    // Half the core (0.04 of the height) plus the halo (0.46) makes 0.5, so the light fades out
    // just at the upper and lower edges. At height 200 that is 8 + 92 = 100.
    cv.Halo(core, Color::white(), height * 0.46f, 0.35f);
    return engine::Sprite::Create(cv.ToTexture("menu-title-glow"), 100.0f, "menu-title-glow");
}

// "Menu/<name>-WxH", registered with its drawing at that size.
std::string SizedPath(const char* name, int width, int height,
                      std::shared_ptr<engine::Sprite> (*draw)(int, int)) {
    std::string path =
        std::string("Menu/") + name + "-" + std::to_string(width) + "x" + std::to_string(height);
    // The path is registered on every request, with the same drawing for the same size. The size
    // is part of the path, so different sizes never replace each other.
    ArtLibrary::Define(path, [draw, width, height] { return draw(width, height); });
    return path;
}

}  // namespace

std::string MenuArt::ButtonPath(int width, int height) {
    return SizedPath("button", width, height, DrawButton);
}

std::shared_ptr<engine::Sprite> MenuArt::Button(int width, int height) {
    // Going through ButtonPath makes sure the path is registered before it is loaded.
    return engine::Resources::Load<engine::Sprite>(ButtonPath(width, height));
}

std::string MenuArt::TitleGlowPath(int width, int height) {
    return SizedPath("title-glow", width, height, DrawTitleGlow);
}

std::shared_ptr<engine::Sprite> MenuArt::TitleGlow(int width, int height) {
    return engine::Resources::Load<engine::Sprite>(TitleGlowPath(width, height));
}

Color MenuArt::AvatarColor(int n) {
    const Color colors[kAvatars] = {{0.15f, 0.95f, 1.0f, 1.0f}, {1.0f, 0.2f, 0.85f, 1.0f},
                                    {1.0f, 0.75f, 0.2f, 1.0f},  {0.5f, 1.0f, 0.35f, 1.0f},
                                    {1.0f, 0.3f, 0.35f, 1.0f},  {0.55f, 0.45f, 1.0f, 1.0f}};
    // The remainder of a negative number is negative in C++, hence the second step: -1 gives -1,
    // then 5, and stays 5, while 7 gives 1.
    return colors[((n % kAvatars) + kAvatars) % kAvatars];
}

std::shared_ptr<engine::Sprite> MenuArt::Avatar(int n) {
    constexpr int size = 256;
    Canvas2D cv(size, size);
    const Vector2 c{size * 0.5f, size * 0.5f};
    const Color color = AvatarColor(n);
    NeonDraw::GlassDisc(cv, c, 104.0f, color);
    NeonDraw::Ring(cv, c, 104.0f, 7.0f, color, 16.0f);
    // Each avatar its own emblem: polygons and stars of growing corner counts.
    const int corners = 3 + n % kAvatars;
    const Shape emblem = n % 2 == 0 ? Shape::Polygon(Shape::RegularPoints(c, 52.0f, corners))
                                    : Shape::Polygon(Shape::StarPoints(c, 60.0f, 28.0f, corners));
    cv.Glow(emblem, 6.0f, color, 14.0f);
    const std::string name = "avatar-" + std::to_string(n);
    return engine::Sprite::Create(cv.ToTexture(name), 100.0f, name);
}

void MenuArt::RegisterAll() {
    // Each lambda copies its own n, so it still draws the right avatar after the loop has ended.
    // No avatar is drawn by this function itself.
    for (int n = 0; n < kAvatars; ++n)
        ArtLibrary::Define("Menu/avatar-" + std::to_string(n), [n] { return Avatar(n); });
}

}  // namespace game
