/*
 * Runs the engine with no render target and checks that the simulation goes on while nothing is
 * drawn: the counting renderer stays at zero, no texture is cached and a screenshot fails with one
 * logged error. A second test attaches a target and detaches it again, expecting one draw per step
 * while it is there. Target, bloom switch and screen size are process-wide, so the fixture puts
 * them back after each test.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DerivedTextures.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteGlow.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureFactory.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/core/LoggedLines.h"

namespace engine {
namespace {

// Counts the times the render system asks it to draw.
class CountingRenderer : public Renderer {
public:
    void Render() override { ++renders; }
    int renders = 0;
};

class Headless : public ::testing::Test {
protected:
    void SetUp() override {
        // An earlier test may have left a target attached, and these tests depend on starting
        // without one.
        RenderSystem::DetachTarget();
        Runtime::Reset();
        Screen::SetResolution(540, 1170);
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>();
    }
    void TearDown() override {
        RenderSystem::DetachTarget();
        RenderSystem::SetBloomEnabled(false);
        Runtime::Reset();
        Screen::SetResolution(1080, 2340);
    }
};

TEST_F(Headless, WithoutATargetNothingIsDrawnAndNoSdlObjectIsMade) {
    RenderSystem::SetBloomEnabled(true);
    auto* counter = GameObject::Create("counter")->AddComponent<CountingRenderer>();
    GameObject* puck = GameObject::Create("puck");
    auto* sprite = puck->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::Create(TextureFactory::Circle(64), 100.0f);
    puck->AddComponent<SpriteGlow>();
    auto* trail = puck->AddComponent<TrailRenderer>();
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->positions = {{0, 0, 0}, {1, 1, 0}};
    GameObject::Create("mask")->AddComponent<SpriteMask>()->sprite = sprite->sprite;
    auto* sparks = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
    // Taken once the scene is built, so a later difference must come from the 30 frames below.
    const int derived = DerivedTextures::count();

    RenderSystem::InstallAsRenderStage();
    for (int i = 0; i < 30; ++i) {
        puck->transform().Translate({0.1f, 0, 0});
        Runtime::Step(1.0 / 60.0);
        // Step already reaches the render stage installed above; the direct call covers the other
        // way in.
        RenderSystem::RenderFrame();
    }

    EXPECT_FALSE(RenderSystem::hasTarget());
    EXPECT_FALSE(Graphics::active());
    EXPECT_EQ(counter->renders, 0);
    EXPECT_EQ(RenderSystem::cachedTextureCount(), 0);
    EXPECT_EQ(DerivedTextures::count(), derived);  // no halo made for a frame never drawn
    // SDL_WasInit returns the flags of the requested subsystems that are running, so zero means
    // video was not started.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    // Behaviour does not depend on drawing: particles simulate and trails record.
    EXPECT_GT(sparks->particleCount(), 0);
    EXPECT_GT(trail->positionCount(), 10);
    // Thirty moves of 0.1 along x bring the object to 3.0, and its bounds follow without a draw.
    EXPECT_NEAR(sprite->bounds().center.x, 3.0f, 1e-3f);

    const std::string shot =
        ::testing::TempDir() + "neonhockey-headless-" + std::to_string(getpid()) + ".png";
    LogCapture log;
    EXPECT_FALSE(RenderSystem::Screenshot(shot));
    EXPECT_EQ(Logged(log, LogLevel::Error, shot), 1);
    EXPECT_FALSE(std::filesystem::exists(shot));
    EXPECT_EQ(RenderSystem::CaptureFrame(), nullptr);
}

TEST_F(Headless, TheRenderStageDrawsOncePerFrameOnceATargetExists) {
    RenderSystem::InstallAsRenderStage();
    RenderSystem::InstallAsRenderStage();  // installing twice must not draw twice
    auto* counter = GameObject::Create("counter")->AddComponent<CountingRenderer>();
    Runtime::Step(1.0 / 60.0);
    EXPECT_EQ(counter->renders, 0);
    // A tenth of the 540 x 1170 screen in both directions, so the aspect is the same.
    ASSERT_TRUE(RenderSystem::CreateOffscreenTarget(54, 117));
    Runtime::Step(1.0 / 60.0);
    Runtime::Step(1.0 / 60.0);
    // Two steps with a target give two draws; a stage installed twice would give four. The step
    // taken before the target existed added nothing.
    EXPECT_EQ(counter->renders, 2);
    RenderSystem::DetachTarget();
    Runtime::Step(1.0 / 60.0);
    EXPECT_EQ(counter->renders, 2);
}

}  // namespace
}  // namespace engine
