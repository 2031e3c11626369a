/*
 * Switches one engine-wide bloom setting, so with several such components the last call wins.
 */
#include "game/screens/PostProcessLayer.h"

#include "engine/render/RenderSystem.h"

namespace game {

void PostProcessLayer::OnEnable() {
    engine::RenderSystem::SetBloomEnabled(true);
}

void PostProcessLayer::OnDisable() {
    engine::RenderSystem::SetBloomEnabled(false);
}

}  // namespace game
