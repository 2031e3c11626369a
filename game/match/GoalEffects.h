#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/ObjectRef.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace game {

class ParticleEffectManager;

// The look of a goal: which of the six celebrations the scorer's lead earns, and the colours
// and ripples of the two goal emitters.
class GoalEffects {
public:
    // The player's goals show effects 1 to 3, the opponent's 4 to 6, growing with the lead.
    static void Play(ParticleEffectManager& effects, bool playerScored, int lead);

    // The emitter at the player's goal (blue) in the player's colour with the blue ripple, the
    // one at the opponent's goal (red) in the opponent's with the red ripple.
    static void Colour(const engine::ObjectRef& blueEmitter, const engine::ObjectRef& redEmitter,
                       engine::Material& material, engine::Color player, engine::Color opponent,
                       const std::shared_ptr<engine::Sprite>& rippleBlue,
                       const std::shared_ptr<engine::Sprite>& rippleRed);
};

}  // namespace game
