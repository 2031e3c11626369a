#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"

// Showing and asking after a menu panel that may not be built (its field then stays empty).
namespace game::menupanel {

inline void Show(engine::GameObject* panel, bool visible) {
    if (panel != nullptr) panel->SetActive(visible);
}

inline bool Shown(const engine::ObjectRef& panel) {
    const engine::GameObject* o = panel.get();
    return o != nullptr && o->activeSelf();
}

}  // namespace game::menupanel
