#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/ObjectRef.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class GameObject;
struct Collision2D;
}  // namespace engine

namespace game {

// What the puck leaves where it strikes: the spark's colour and the ripple's image chosen by what
// was struck, a struck bar's glow brightened and dimmed again, and a spark and a ripple on the
// object, at most one burst per object in a short gap.
class ContactEffects {
public:
    // The sides' colours and the images the effects are drawn with (the puck's scene values).
    struct Palette {
        engine::Color player;
        engine::Color opponent;
        std::shared_ptr<engine::Sprite> rippleRed;
        std::shared_ptr<engine::Sprite> rippleBlue;
        std::shared_ptr<engine::Sprite> barGlow;
        std::shared_ptr<engine::Sprite> barGlowMore;
    };

    // Colours the spark material and picks the ripple for what was struck. Returns the glow of a
    // struck bar, now brightened, which the puck dims again a moment later.
    static engine::SpriteRenderer* ChooseColours(engine::GameObject& other, const Palette& palette,
                                                 engine::Material& sparkMaterial,
                                                 std::shared_ptr<engine::Sprite>& ripple);
    // Returns a bar's glow to its normal image and colour.
    static void DimBarGlow(engine::SpriteRenderer& glow, const Palette& palette);

    // A spark and a ripple at the first contact point, children of the struck object, each gone
    // after one run of its particles.
    void Spawn(const engine::Collision2D& collision, engine::GameObject& other,
               const engine::ObjectRef& sparkPrefab, const engine::ObjectRef& ripplePrefab,
               const engine::Material& sparkMaterial,
               const std::shared_ptr<engine::Sprite>& ripple);

private:
    // A puck pinned against a wall touches it again every step: one burst per object in a short
    // gap reads as a grind instead of a white-out of stacked sparks.
    bool Throttled(const engine::GameObject& other);

    // When each struck object last showed a spark and a ripple (game time).
    std::vector<std::pair<const engine::GameObject*, float>> lastEffects_;
};

}  // namespace game
