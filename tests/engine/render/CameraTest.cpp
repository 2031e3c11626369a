/*
 * Checks the arithmetic between screen pixels, world units and target pixels, and the sprite
 * bounds and camera shake that go with it, without asking for a render target. The camera tests
 * run at several resolutions and compare points with what the camera gives back. Bounds are
 * checked first on a sprite alone, then on a renderer under a scaled and rotated transform.
 * Objects, screen size and the shake switch are process-wide state, so the fixtures put back what
 * they change.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

struct Resolution {
    int width;
    int height;
};

std::ostream& operator<<(std::ostream& out, const Resolution& r) {
    return out << r.width << 'x' << r.height;
}

// Gives each resolution a fresh runtime with one main camera placed off the origin, so a
// conversion that ignored the camera's position would fail. With orthographicSize 8 the screen is
// 16 units high: at 1080 x 2340 one unit is 146.25 pixels.
class CameraRoundTrip : public ::testing::TestWithParam<Resolution> {
protected:
    void SetUp() override {
        Runtime::Reset();
        Screen::SetResolution(GetParam().width, GetParam().height);
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform().SetPosition({1.25f, -3.5f, -10.0f});
        camera = eye->AddComponent<Camera>();
        camera->orthographicSize = 8.0f;
    }
    void TearDown() override {
        Runtime::Reset();
        // The shake test further down sets no resolution of its own and takes (540, 1170) as the
        // middle of the screen.
        Screen::SetResolution(1080, 2340);
    }
    Camera* camera = nullptr;
};

TEST_P(CameraRoundTrip, ScreenPointsSurviveTheTripThroughTheWorld) {
    const float w = static_cast<float>(GetParam().width);
    const float h = static_cast<float>(GetParam().height);
    ASSERT_EQ(Camera::main(), camera);
    // Corners, edges, the middle and uneven fractions; the z values 3, 10 and -2 check that depth
    // survives as well.
    const std::vector<Vector3> points = {{0, 0, 0},
                                         {w, h, 0},
                                         {w - 1, 0, 0},
                                         {0, h - 1, 0},
                                         {w * 0.5f, h * 0.5f, 0},
                                         {w * 0.37f, h * 0.81f, 3},
                                         {1, 1, 10},
                                         {w * 0.99f, h * 0.02f, -2}};
    for (const Vector3& p : points) {
        const Vector3 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(p));
        // The allowance is in pixels. Near 2340 neighbouring floats lie about 0.00024 apart, so
        // 0.002 leaves roughly eight steps for the rounding of two conversions.
        EXPECT_NEAR(back.x, p.x, 2e-3f) << p;
        EXPECT_NEAR(back.y, p.y, 2e-3f) << p;
        EXPECT_NEAR(back.z, p.z, 1e-4f) << p;
    }
}

TEST_P(CameraRoundTrip, TheScreenShowsOrthographicSizeAboveAndBelowTheCamera) {
    const float w = static_cast<float>(GetParam().width);
    const float h = static_cast<float>(GetParam().height);
    const Vector3 centre = camera->ScreenToWorldPoint({w * 0.5f, h * 0.5f, 0});
    EXPECT_NEAR(centre.x, 1.25f, 1e-4f);
    EXPECT_NEAR(centre.y, -3.5f, 1e-4f);
    const Vector3 top = camera->ScreenToWorldPoint({w * 0.5f, h, 0});
    EXPECT_NEAR(top.y, -3.5f + 8.0f, 1e-3f);  // lower-left origin: the top row is the far side
    const Vector3 left = camera->ScreenToWorldPoint({0, h * 0.5f, 0});
    // Half the width is half the height times the aspect: at 1080 x 2340 that is 8 * 0.4615 =
    // 3.69, so the left edge is near -2.44.
    EXPECT_NEAR(left.x, 1.25f - 8.0f * w / h, 1e-3f);
    EXPECT_NEAR(camera->aspect(), w / h, 1e-6f);
}

TEST_P(CameraRoundTrip, WithoutATargetScreenAndTargetPixelsDifferOnlyByTheFlip) {
    const float h = static_cast<float>(GetParam().height);
    ASSERT_FALSE(Graphics::active());
    // With no target attached, the target counts as being as large as the screen, so x passes
    // through and y becomes h - y: at height 2340 the point (10, 0) lands on (10, 2340).
    const Vector2 target = Graphics::ScreenToTarget({10.0f, 0.0f});
    EXPECT_NEAR(target.x, 10.0f, 1e-4f);
    EXPECT_NEAR(target.y, h, 1e-3f);  // screen row 0 is the bottom; target row 0 the top
    const Vector2 back = Graphics::TargetToScreen(Graphics::ScreenToTarget({123.5f, 77.25f}));
    EXPECT_NEAR(back.x, 123.5f, 1e-3f);
    EXPECT_NEAR(back.y, 77.25f, 1e-3f);
}

// The odd sizes put the middle on half a pixel, such as 540.5 for a width of 1081, so a conversion
// that rounded to whole pixels would show.
INSTANTIATE_TEST_SUITE_P(Phones, CameraRoundTrip,
                         ::testing::Values(Resolution{1080, 2340}, Resolution{1536, 2048},
                                           Resolution{1081, 2339}, Resolution{541, 1171}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// ---- sprite sizes, headless ------------------------------------------------------------------

struct SpriteCase {
    const char* name;
    int textureWidth;
    int textureHeight;
    Rect rect;  // empty: the whole texture
    float pixelsPerUnit;
    Vector2 pivot;
    Vector2 center;
    Vector2 size;
};

std::ostream& operator<<(std::ostream& out, const SpriteCase& c) {
    return out << c.name;
}

class SpriteBounds : public ::testing::TestWithParam<SpriteCase> {};

TEST_P(SpriteBounds, ComeFromPixelSizeDensityAndPivot) {
    const SpriteCase& c = GetParam();
    auto texture = Texture::Create(c.textureWidth, c.textureHeight);
    // The default {} rect has zero width, so a case that wants a region has to give a positive
    // one.
    const Rect rect = c.rect.width > 0 ? c.rect
                                       : Rect(0, 0, static_cast<float>(c.textureWidth),
                                              static_cast<float>(c.textureHeight));
    const auto sprite = Sprite::Create(texture, rect, c.pivot, c.pixelsPerUnit);
    const Bounds b = sprite->bounds();
    EXPECT_NEAR(b.center.x, c.center.x, 1e-5f);
    EXPECT_NEAR(b.center.y, c.center.y, 1e-5f);
    EXPECT_NEAR(b.size().x, c.size.x, 1e-5f);
    EXPECT_NEAR(b.size().y, c.size.y, 1e-5f);
}

// Size is pixels divided by density, and the centre is (0.5 - pivot) * size, measured from the
// pivot. For atlasRegion, 128 x 32 pixels at 64 per unit give 2 x 0.5 units, and the pivot (0.5,
// 0) puts the centre at (0, 0.25).
INSTANTIATE_TEST_SUITE_P(
    Sprites, SpriteBounds,
    ::testing::Values(
        SpriteCase{"centred", 256, 128, {}, 100, {0.5f, 0.5f}, {0, 0}, {2.56f, 1.28f}},
        SpriteCase{"lowerLeftPivot", 256, 128, {}, 100, {0, 0}, {1.28f, 0.64f}, {2.56f, 1.28f}},
        SpriteCase{"upperRightPivot", 64, 64, {}, 32, {1, 1}, {-1, -1}, {2, 2}},
        SpriteCase{
            "atlasRegion", 512, 512, {64, 0, 128, 32}, 64, {0.5f, 0}, {0, 0.25f}, {2, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteRendererBounds, FollowPositionScaleAndRotationWithoutATarget) {
    Runtime::Reset();
    const auto sprite = Sprite::Create(Texture::Create(200, 100), 100.0f);  // 2 x 1 units
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    GameObject* o = parent->CreateChild("child");
    // SetPosition takes world coordinates: the centre is expected at (3, -1) although the parent
    // scales by 2.
    o->transform().SetPosition({3.0f, -1.0f, 0.0f});
    o->transform().SetLocalScale({1.0f, 0.5f, 1.0f});  // lossy scale (2, 1): 4 x 1 units
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    Bounds b = r->bounds();
    EXPECT_NEAR(b.center.x, 3.0f, 1e-4f);
    EXPECT_NEAR(b.center.y, -1.0f, 1e-4f);
    EXPECT_NEAR(b.extents.x, 2.0f, 1e-4f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-4f);

    o->transform().SetLocalEulerAngles({0, 0, 90});  // standing up: the extents swap
    b = r->bounds();
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
    EXPECT_NEAR(b.extents.y, 2.0f, 1e-4f);
    Runtime::Reset();
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class CameraShakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = eye->AddComponent<Camera>();
        GameObject* burst = GameObject::Create("Goal");
        // Done before the component is added; on an active object the effect would already start
        // playing here.
        burst->SetActive(false);
        effect = burst->AddComponent<ParticleSystem>();
        effect->cameraShake.enabled = true;
        effect->cameraShake.strength = 0.5f;
        effect->cameraShake.duration = 0.5f;
    }
    void TearDown() override {
        // The switch is static and would stay on for later tests.
        ParticleSystem::globalCameraShake = false;
        Runtime::Reset();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Runtime::Step(1.0 / 60.0);
    }
    Camera* camera = nullptr;
    ParticleSystem* effect = nullptr;
};

TEST_F(CameraShakeTest, AnEffectKicksOnlyThePictureAndOnlyWhileTheSwitchIsOn) {
    effect->gameObject().SetActive(true);  // plays on enable
    Frames(2);
    EXPECT_EQ(camera->shakeOffset, Vector2{}) << "the switch is off";

    ParticleSystem::globalCameraShake = true;
    // Starts the effect over, so that its half second of shaking begins with the switch on.
    effect->Stop();
    effect->Play();
    const Vector3 atRest = camera->ScreenToWorldPoint({540.0f, 1170.0f, 0.0f});
    float largest = 0.0f;
    // Ten frames are a sixth of a second, inside the duration of 0.5. The largest offset is kept
    // because a single frame may lie near zero.
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        largest = std::max(largest, camera->shakeOffset.magnitude());
        EXPECT_LE(std::abs(camera->shakeOffset.x), 0.5f);
        // Touch mapping and game queries still see the camera at rest; drawing moves.
        EXPECT_EQ(camera->ScreenToWorldPoint({540.0f, 1170.0f, 0.0f}), atRest);
        const Vector2 drawn = Graphics::WorldToTarget(*camera, {0.0f, 0.0f, 0.0f});
        // The world origin rests at column 540. An offset to the right moves the picture to the
        // left, by the offset divided by the units one pixel covers.
        EXPECT_NEAR(drawn.x, 540.0f - camera->shakeOffset.x / camera->WorldUnitsPerPixel(), 1e-3f);
    }
    EXPECT_GT(largest, 0.05f);
    // With the ten frames above this makes 40, or 0.67 seconds; the offset must then be exactly
    // zero, not merely small.
    Frames(30);  // past its half second
    EXPECT_EQ(camera->shakeOffset, Vector2{});
}

}  // namespace
}  // namespace engine
