#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine::testing {

// A texture of one colour.
inline std::shared_ptr<Texture> Solid(Color c, int size = 4) {
    auto t = Texture::Create(size, size, "solid");
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) t->SetPixel(x, y, c);
    return t;
}

// A world with a main camera at the origin (orthographicSize 5, black background) drawn into
// an offscreen target the size of the screen: 6.4 target pixels per world unit at 64 x 64.
class OffscreenTest : public ::testing::Test {
protected:
    explicit OffscreenTest(int size = 64) : size_(size) {}

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Runtime::Reset();
        Screen::SetResolution(size_, size_);
        ASSERT_TRUE(RenderSystem::CreateOffscreenTarget(size_, size_));
        RenderSystem::SetBloomEnabled(false);
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = eye->AddComponent<Camera>();
        camera->backgroundColor = Color::black();
    }
    void TearDown() override {
        RenderSystem::SetBloomEnabled(false);
        RenderSystem::SetBloomIntensity(1.0f);
        RenderSystem::DetachTarget();
        Runtime::Reset();
        Screen::SetResolution(1080, 2340);
    }

    // A white-textured quad of `size` world units, tinted.
    SpriteRenderer* Quad(const char* name, Color color, Vector3 position, Vector2 size = {2, 2},
                         Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(name);
        if (parent != nullptr) o->transform().SetParent(parent, false);
        o->transform().SetPosition(position);
        o->transform().SetLocalScale({size.x, size.y, 1.0f});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Create(White(), 4.0f);  // 4 pixels at 4 per unit: one unit
        r->color = color;
        return r;
    }
    const std::shared_ptr<Texture>& White() {
        if (!white_) white_ = Solid(Color::white());
        return white_;
    }

    std::shared_ptr<Texture> Frame() {
        RenderSystem::RenderFrame();
        return RenderSystem::CaptureFrame();
    }
    // The pixel of a freshly drawn frame (x right, y down from the top row).
    Color Pixel(int x, int y) { return Frame()->GetPixel(x, y); }

    Camera* camera = nullptr;

private:
    int size_;
    std::shared_ptr<Texture> white_;
};

inline void ExpectColor(Color actual, Color expected, float tolerance = 2.5f / 255.0f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << actual;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << actual;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << actual;
}

}  // namespace engine::testing
