/*
 * Dresses the scene for the environment number in GameValues and sways its glow layers. Awake
 * picks the images, switches on the extra layers if the number is listed as animated, and records
 * each moving layer with its rest position; Update then works from that list alone. For other
 * environments the list stays empty and Update does nothing.
 */
#include "game/arena/EnvironmentManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/art/ArtLibrary.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// Gives the object's image (a world sprite or an interface image) the sprite at path; a
// missing sprite leaves the image as the scene has it.
void SetImage(engine::GameObject& object, const std::string& path) {
    std::shared_ptr<engine::Sprite> sprite = ArtLibrary::Picture(path);
    if (!sprite) {
        engine::Log::Warning("EnvironmentManager: no image at \"", path, "\" for '", object.name(),
                             "'; it keeps the one it has");
        return;
    }
    // A world sprite takes precedence; an object that has both components gets only that one
    // changed.
    if (auto* renderer = object.GetComponent<engine::SpriteRenderer>()) {
        renderer->sprite = std::move(sprite);
    } else if (auto* image = object.GetComponent<engine::Image>()) {
        image->sprite = std::move(sprite);
    } else {
        engine::Log::Warning("EnvironmentManager: '", object.name(), "' has no image to show \"",
                             path, "\"");
    }
}

engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
    engine::Transform* child = parent.transform().Find(name);
    if (child == nullptr) {
        engine::Log::Warning("EnvironmentManager: '", parent.name(), "' has no child \"", name,
                             "\"");
        return nullptr;
    }
    return &child->gameObject();
}

}  // namespace

bool EnvironmentManager::IsGlowAnimated(int environment) const {
    return std::find(glowAnimatedBGIDs.begin(), glowAnimatedBGIDs.end(), environment) !=
           glowAnimatedBGIDs.end();
}

// The paths must match those Awake builds, or the images loaded ahead are not the ones it asks
// for.
void EnvironmentManager::Prefetch() const {
    const std::string n = std::to_string(GameValues.envSpriteNum);
    ArtLibrary::Prefetch("Background/bg-" + n);
    ArtLibrary::Prefetch("Background/fg-" + n);
    if (IsGlowAnimated(GameValues.envSpriteNum))
        ArtLibrary::Prefetch("BGAnimTopLayer/topLayer-" + n);
}

void EnvironmentManager::Awake() {
    const int e = GameValues.envSpriteNum;
    const std::string n = std::to_string(e);
    engine::Log::Info("GameValues.envSpriteNum: ", e);

    if (engine::GameObject* back = background.get()) SetImage(*back, "Background/bg-" + n);
    engine::GameObject* front = foreground.get();
    if (front == nullptr) {
        engine::Log::Warning("EnvironmentManager: no foreground object; its layers stay as set");
        return;
    }
    SetImage(*front, "Background/fg-" + n);
    // Leaving here keeps the extra layers in whatever active state the scene gave them.
    if (!IsGlowAnimated(e)) return;

    if (engine::GameObject* grid = Child(*front, "BgGrid")) {
        grid->SetActive(true);
        SetImage(*grid, "BGAnimTopLayer/topLayer-" + n);
        // The rest position is taken now, before any sway has moved the layer.
        drifting_.push_back({grid, grid->transform().localPosition(), 1.0f});
    }
    if (engine::GameObject* lines = Child(*front, "Field-Lines")) lines->SetActive(true);
    if (engine::GameObject* middle = Child(*front, "AnimatedBGMiddleLayer")) {
        middle->SetActive(true);
        // The middle layer holds one child per environment, named by its number, such as "3"; only
        // the matching one is switched on here.
        if (engine::GameObject* own = Child(*middle, n)) {
            own->SetActive(true);
            // Against the top layer, so the two read as depth.
            drifting_.push_back({own, own->transform().localPosition(), -1.0f});
        }
    }
}

void EnvironmentManager::Update() {
    // Written as a negation so that a period of zero, below zero or NaN stops the sway before the
    // division.
    if (drifting_.empty() || !(driftPeriod > 0.0f)) return;
    // With amplitude 0.2 and period 4, time 1 gives a sine of 1, so the top layer stands 0.2 above
    // its rest and the middle one 0.2 below.
    const float sway = driftAmplitude * std::sin(kTwoPi * engine::Time::time() / driftPeriod);
    for (const Drift& d : drifting_) {
        if (engine::GameObject* layer = d.layer.get()) {
            // Set from the rest position, not added to the current one, so rounding errors cannot
            // build up over many frames.
            layer->transform().SetLocalPosition(d.rest +
                                                engine::Vector3{0.0f, sway * d.direction, 0.0f});
        }
    }
}

}  // namespace game
