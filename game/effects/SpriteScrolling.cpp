#include "game/effects/SpriteScrolling.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void SpriteScrolling::Update() {
    transform().Translate({0.0f, scrollSpeed * engine::Time::deltaTime(), 0.0f});
    if (transform().position().y < kTopY) return;
    // Without a spawn point it keeps rising: nothing to wrap to.
    if (engine::GameObject* spawn = spawnPosition.get()) {
        transform().SetPosition(spawn->transform().position());
    }
}

}  // namespace game
