#pragma once

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace game::scenetest {

inline bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The first object (by name) whose position, rotation or scale is not a number, or empty.
inline std::string FirstNotFinite(const engine::Transform& t) {
    if (!Finite(t.position()) || !Finite(t.localEulerAngles()) || !Finite(t.localScale())) {
        return t.gameObject().name();
    }
    for (int i = 0; i < t.childCount(); ++i) {
        std::string bad = FirstNotFinite(*t.GetChild(i));
        if (!bad.empty()) return bad;
    }
    return {};
}

// The same over the whole active scene.
inline std::string FirstNotFiniteInScene() {
    for (const engine::Transform* root : engine::SceneManager::GetActiveScene().roots()) {
        std::string bad = FirstNotFinite(*root);
        if (!bad.empty()) return bad;
    }
    return {};
}

}  // namespace game::scenetest
