#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The panel of a won cup, over the cup match scene: it halts the match, shows the cup's trophy
// pulsing and "<cup> Achieved!", and counts the win in the profile, opening the next cup. Its
// first child is the title text, its third the trophy image.
class CanvasCupPanel : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Sprite>> cupSprite;  // a trophy per cup index
    float materialInterpolator = 0.0f;
    float materialUpperLimit = 4.0f;
    float materialLowerLimit = 0.0f;

    void OnEnable() override;
    void Update() override;

    // Whether this panel has counted its cup (once, however often it is shown).
    bool counted() const { return counted_; }

private:
    engine::Text* Title() const;
    engine::Image* Trophy() const;

    bool counted_ = false;
};

}  // namespace game
