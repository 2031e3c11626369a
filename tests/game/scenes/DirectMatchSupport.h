#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/devtools/DirectMatch.h"
#include "game/scenes/SceneRegistry.h"
#include "game/state/GameValues.h"
#include "support/GameHarness.h"

namespace game::scenetest {

// The match's own pace: one frame per physics step.
constexpr int kHz = 120;

inline engine::Rigidbody2D* Body(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object != nullptr ? object->GetComponent<engine::Rigidbody2D>() : nullptr;
}

// Free play or a practice cup on table 0 without obstacles, as `neonhockey --match` starts it;
// returns once the match scene is the active one.
inline void LoadDirectMatch(support::GameHarness& harness, bool cup) {
    GameValues.cupInfos.clear();  // a practice cup stands in for a stored one
    DirectMatch match;
    match.cup = cup;
    match.layout = 0;
    match.obstacles = 0;
    StartDirectMatch(match);
    harness.Frames(1);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex(),
              cup ? kCupMatchScene : kMatchScene);
}

}  // namespace game::scenetest
