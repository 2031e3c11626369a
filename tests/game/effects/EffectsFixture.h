#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "support/GameHarness.h"

namespace game::effectstest {

// A headless engine on the virtual clock, frames of 1/60 s, and an empty scene to build in.
class EffectsTest : public ::testing::Test {
public:
    static constexpr double kFrame = support::GameHarness::kFrameSeconds;

    // An inactive object, so a test can set a component's fields before it wakes.
    static engine::GameObject* Dormant(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        return object;
    }

    static std::shared_ptr<engine::Sprite> SpriteOf(int width, int height) {
        return engine::Sprite::Create(engine::Texture::Create(width, height, "test"));
    }

protected:
    void Seconds(double seconds) { harness_.Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    void Frames(int count) { harness_.Frames(count); }

    support::GameHarness harness_;
};

}  // namespace game::effectstest
