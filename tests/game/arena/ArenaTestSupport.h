#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"

namespace game::arenatest {

// Orthographic size the match gives a mask of mw x mh world units on a w x h screen.
inline float FittedOrthographicSize(int w, int h, float mw = 10.0f, float mh = 16.0f) {
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    if (aspect < mw / mh) return 0.5f * (0.5f + mw) * static_cast<float>(h) / static_cast<float>(w);
    return 0.5f * (mh + 2.0f);
}

// A main camera at the table centre, fitted to the screen as in a match, and the real data
// directory of the build.
class ArenaCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetDataDirectory(std::string(NEONHOCKEY_BINARY_DIR) + "/data");
        UseScreen(1080, 2340);
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Screen::SetResolution(1080, 2340);
        engine::Resources::SetDataDirectory({});
    }

    void UseScreen(int width, int height) {
        engine::Runtime::Reset();
        engine::Screen::SetResolution(width, height);
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = eye->AddComponent<engine::Camera>();
        camera->orthographicSize = FittedOrthographicSize(width, height);
    }

    engine::Camera* camera = nullptr;
};

}  // namespace game::arenatest
