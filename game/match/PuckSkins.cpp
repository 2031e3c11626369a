#include "game/match/PuckSkins.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/TrailRenderer.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

constexpr int kLastShopSkin = 14;

}  // namespace

void PuckSkins::Choose(engine::GameObject& puck, engine::GameObject* collection) {
    if (GameValues.isLevelGame) {
        const auto& owned = GameValues.availedPucks;
        if (owned.empty()) {
            engine::Log::Warning("PuckScript: no owned puck for a level, showing skin 0");
            GameValues.puckSpriteNum = 0;
        } else {
            const int r = engine::Random::Range(0, static_cast<int>(owned.size()));
            // The skin number, not its place in the owned list: image and hit sound follow it.
            GameValues.puckSpriteNum = owned[static_cast<size_t>(r)];
        }
        ShowOnly(collection, GameValues.puckSpriteNum);
        return;
    }
    if (auto* trail = puck.GetComponent<engine::TrailRenderer>()) trail->SetEnabled(false);
    // The menu put the shop's choice ("PuckContainer SelectedBtnIndex") here; a direct match
    // puts its own.
    const int k = GameValues.puckSpriteNum;
    ShowOnly(collection, k >= 1 && k <= kLastShopSkin ? k : 0);
}

void PuckSkins::ShowOnly(engine::GameObject* collection, int index) {
    if (collection == nullptr) {
        engine::Log::Warning("PuckScript: no PuckCollection, no skin shown");
        return;
    }
    engine::Transform& t = collection->transform();
    for (int i = 0; i < t.childCount(); ++i) t.GetChild(i)->gameObject().SetActive(false);
    if (index < 0 || index >= t.childCount()) {
        engine::Log::Warning("PuckScript: PuckCollection has no skin ", index, ", showing skin 0");
        index = 0;
    }
    if (t.childCount() > 0) t.GetChild(index)->gameObject().SetActive(true);
}

}  // namespace game
