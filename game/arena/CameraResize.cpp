/*
 * Loads the mask of the chosen layout, fits the camera to it, and brings the background layers and
 * moving pieces to the mask's pixel density. Start does all of this once and records both
 * densities in GameValues; a later resize repeats only the camera fit, because scaling the pieces
 * again would compound.
 */
#include "game/arena/CameraResize.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

// A square mask is fitted as if it were two thirds as wide.
constexpr float kSquareMaskWidthDivisor = 1.5f;

// The same texture, whole and centred, at another pixel density.
void Redraw(engine::SpriteRenderer* layer, float pixelsPerUnit) {
    if (layer == nullptr || !layer->sprite || !layer->sprite->texture()) return;
    const std::shared_ptr<engine::Texture>& texture = layer->sprite->texture();
    layer->sprite = engine::Sprite::Create(
        texture,
        {0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
        {0.5f, 0.5f}, pixelsPerUnit, layer->sprite->name());
}

// Multiplies the scale the object already has, so a second call with the same factor adds to the
// first.
void Scale(const engine::ObjectRef& object, float s) {
    if (engine::GameObject* o = object.get()) {
        o->transform().SetLocalScale(o->transform().localScale() * s);
    }
}

}  // namespace

// With margins of 0.5 and 2, a 6 by 12 mask on a 1000 by 2500 screen is fitted by width: 0.4 is
// below 0.5, so the size is 0.5 * 6.5 * 2.5 = 8.125. On a wider screen it is 0.5 * 14 = 7.
float CameraResize::FittedOrthographicSize(float mw, float mh, int screenWidth, int screenHeight,
                                           float marginX, float marginY) {
    const float q = mw == mh ? kSquareMaskWidthDivisor : 1.0f;
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    // Narrower than the mask: fit the width, else the height.
    if (w / h < (mw / q) / mh) return 0.5f * (marginX + mw / q) * h / w;
    return 0.5f * (mh + marginY);
}

void CameraResize::OnEnable() {
    engine::Screen::resized().Subscribe(this, [this](int, int) {
        if (maskLoaded_) FitCamera();  // before its start-up the start-up fits
    });
}

void CameraResize::OnDisable() {
    engine::Screen::resized().UnsubscribeOwner(this);
}

void CameraResize::Start() {
    engine::SpriteMask* mask = bgMask.get();
    const std::string path = "Maps/mask-" + std::to_string(GameValues.mapDataIndex);
    if (mask != nullptr) {
        if (auto loaded = engine::Resources::Load<engine::Sprite>(path)) {
            mask->sprite = std::move(loaded);
        } else {
            engine::Log::Warning("CameraResize: no image at \"", path,
                                 "\"; fitting to the mask the scene has");
        }
    }
    // Set even when loading failed, so that resizes still fit to the scene's own mask.
    maskLoaded_ = true;
    FitCamera();

    const engine::Sprite* maskImage = mask != nullptr ? mask->sprite.get() : nullptr;
    const engine::Sprite* bgImage = bg ? bg->sprite.get() : nullptr;
    if (maskImage == nullptr || bgImage == nullptr) {
        // Without both images the ratio is unknown; 1 leaves every size as the scene made it.
        engine::Log::Error("CameraResize: no mask or background image; sizes stay as they are");
        // Recording the same density twice keeps the ratio at 1 for whoever divides the two.
        const float known = maskImage != nullptr ? maskImage->pixelsPerUnit()
                            : bgImage != nullptr ? bgImage->pixelsPerUnit()
                                                 : 100.0f;
        GameValues.bgMaskPixelPerUnit = known;
        GameValues.bgPixelPerUnit = known;
        return;
    }

    const float maskDensity = maskImage->pixelsPerUnit();
    const float bgDensity = bgImage->pixelsPerUnit();
    // A background at 100 pixels per unit redrawn at a mask's 50 doubles in size, so the pieces
    // are scaled by 2 as well.
    const float s = bgDensity / maskDensity;
    Scale(playerRed, s);
    Scale(playerBlue, s);
    Scale(puck, s);
    GameValues.bgMaskPixelPerUnit = maskDensity;
    GameValues.bgPixelPerUnit = bgDensity;

    // Replaces the sprite that bgImage points to, so the densities have to be read before this.
    Redraw(bg.get(), maskDensity);
    Redraw(fieldLines.get(), maskDensity);
    Redraw(bgGrid.get(), maskDensity);
}

void CameraResize::FitCamera() {
    const engine::SpriteMask* mask = bgMask.get();
    const engine::Sprite* maskImage = mask != nullptr ? mask->sprite.get() : nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (maskImage == nullptr || camera == nullptr) {
        engine::Log::Error(
            "CameraResize: no table mask or no main camera; the camera is not fitted");
        return;
    }
    const engine::Vector2 size = maskImage->bounds().size();
    isSquareMask = size.x == size.y;
    // The fit divides by the mask's height and the screen's sides; with a zero among them the
    // camera keeps its size.
    if (size.x > 0.0f && size.y > 0.0f && camera->pixelWidth() > 0 && camera->pixelHeight() > 0) {
        camera->orthographicSize = FittedOrthographicSize(size.x, size.y, camera->pixelWidth(),
                                                          camera->pixelHeight(), marginX, marginY);
    }
}

}  // namespace game
