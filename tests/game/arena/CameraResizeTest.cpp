/*
 * Checks how the arena adapts to the screen and the chosen map: camera size, density of the
 * background layers, scale of paddles, puck and obstacles, interface backdrops, sprite masks and
 * the drifting environment layers. ScreenFitTest supplies a fresh runtime, an empty image registry
 * and a main camera; the fixtures derived from it build inactive objects, wire their fields and
 * only then activate them. Tests and components meet in shared state (GameValues, Screen and
 * Resources), so the map or environment number and the images have to be in place before the
 * activation.
 */
#include "game/arena/CameraResize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/arena/BackgroundFitter.h"
#include "game/arena/EnvironmentManager.h"
#include "game/arena/ResizeSpriteMask.h"
#include "game/arena/ResolutionAdjust.h"
#include "game/arena/SPriteMaskResize.h"
#include "game/arena/SetPrefabSize.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

std::shared_ptr<engine::Sprite> MakeSprite(int width, int height, float pixelsPerUnit,
                                           const std::string& name = {}) {
    return engine::Sprite::Create(engine::Texture::Create(width, height, name), pixelsPerUnit,
                                  name);
}

// A screen, its main camera and the registry of images, all fresh for each test.
class ScreenFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Resources::Clear();
        // Fixes the image name that AddMask registers and the fitter looks up: "Maps/mask-5".
        GameValues.mapDataIndex = 5;
        GameValues.SetObstacleVariation(3);
        UseScreen(1080, 2340);
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Resources::Clear();
        engine::Screen::SetResolution(savedWidth_, savedHeight_);
    }

    // Makes the camera only while the pointer is null, so a second call in the same test changes
    // the resolution and keeps the camera. A test that resets the runtime itself must also clear
    // the pointer.
    void UseScreen(int width, int height) {
        engine::Screen::SetResolution(width, height);
        if (camera == nullptr) {
            GameObject* eye = GameObject::Create("Main Camera");
            eye->SetTag("MainCamera");
            eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
            camera = eye->AddComponent<engine::Camera>();
        }
    }

    // These initialisers run when the fixture is constructed, before SetUp changes the resolution,
    // so TearDown gives back the size that was there before the test.
    int savedWidth_ = engine::Screen::width();
    int savedHeight_ = engine::Screen::height();
    engine::Camera* camera = nullptr;
};

// The match's fitting set-up: mask, background layers, paddles and puck.
class CameraResizeTest : public ScreenFitTest {
protected:
    // Builds the objects under one inactive root, so everything wakes and starts together.
    CameraResize* Build(float bgDensity, bool withBackground = true, GameObject* into = nullptr) {
        // A caller can pass its own root in `into`, to have the fitter wake and start together
        // with objects it has already put there.
        root = into != nullptr ? into : GameObject::Create("Match");
        root->SetActive(false);
        GameObject* maskObject = root->CreateChild("Mask");
        mask = maskObject->AddComponent<engine::SpriteMask>();
        GameObject* bgObject = root->CreateChild("Background");
        bg = bgObject->AddComponent<engine::SpriteRenderer>();
        if (withBackground) bg->sprite = MakeSprite(300, 600, bgDensity, "bg");
        lines = root->CreateChild("Field-Lines")->AddComponent<engine::SpriteRenderer>();
        // The lines (64) and the grid (36) have densities of their own, different from the mask's
        // 50, so a layer that was left alone shows up in the checks.
        lines->sprite = MakeSprite(640, 1152, 64.0f, "lines");
        grid = root->CreateChild("BgGrid")->AddComponent<engine::SpriteRenderer>();
        grid->sprite = MakeSprite(540, 1170, 36.0f, "grid");
        const char* names[] = {"PlayerRed", "PlayerBlue", "Puck"};
        for (int i = 0; i < 3; ++i) {
            movers[i] = root->CreateChild(names[i]);
            // Paddles and puck start at half size with z at 1, so that a scaling by 2 is visible
            // on each axis as (1, 1, 2).
            movers[i]->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
        }
        fitter = root->CreateChild("CameraResize")->AddComponent<CameraResize>();
        fitter->bgMask = mask;
        fitter->bg = bg;
        fitter->fieldLines = lines;
        fitter->bgGrid = grid;
        fitter->playerRed = movers[0];
        fitter->playerBlue = movers[1];
        fitter->puck = movers[2];
        return fitter;
    }

    // The name is taken from the map index at the time of the call, so the index must be set
    // first. The size in world units is pixels / density: 500 x 800 at 50 is 10 x 16.
    void AddMask(int widthPixels, int heightPixels, float density) {
        engine::Resources::Add<engine::Sprite>(
            "Maps/mask-" + std::to_string(GameValues.mapDataIndex),
            MakeSprite(widthPixels, heightPixels, density, "mask"));
    }

    // Activation wakes the components; the step then gives them their start-up and one frame.
    // Images and fields must be ready before this call.
    void Run() {
        root->SetActive(true);
        engine::Runtime::Step(kFrame);
    }

    GameObject* root = nullptr;
    engine::SpriteMask* mask = nullptr;
    engine::SpriteRenderer* bg = nullptr;
    engine::SpriteRenderer* lines = nullptr;
    engine::SpriteRenderer* grid = nullptr;
    GameObject* movers[3] = {};
    CameraResize* fitter = nullptr;
};

TEST_F(CameraResizeTest, TheCameraFitsTheMaskByWidthOrByHeight) {
    struct Case {
        const char* what;
        int screenWidth, screenHeight;
        int maskWidth, maskHeight;  // pixels at 50 per unit
        float orthographicSize;
        bool square;
    };
    // By width, half the mask's width plus 0.5 is turned into a height: 0.5 * 10.5 * 2340 / 1080 =
    // 11.375. By height, the mask gets 2 units extra: 0.5 * (16 + 2) = 9. The choice compares the
    // screen's aspect with the mask's 10 / 16 = 0.625: the phone has 0.46, the tablet 0.75.
    const Case cases[] = {
        {"a phone is narrower than a 10 x 16 mask: fit by width", 1080, 2340, 500, 800, 11.375f,
         false},
        {"a tablet is wider: fit by height", 1536, 2048, 500, 800, 9.0f, false},
        {"a square 12 x 12 mask counts as 8 wide", 1080, 2340, 600, 600,
         0.5f * 8.5f * 2340.0f / 1080.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Runtime::Reset();
        engine::Resources::Clear();
        // Without this UseScreen would skip making a camera, and the new scene would have none
        // while the test still read the old one.
        camera = nullptr;
        UseScreen(c.screenWidth, c.screenHeight);
        AddMask(c.maskWidth, c.maskHeight, 50.0f);
        Build(50.0f);
        Run();
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.orthographicSize);
        EXPECT_EQ(fitter->isSquareMask, c.square);
        EXPECT_EQ(mask->sprite->name(), "mask");
    }
    // The square case shows 8.5 units across.
    EXPECT_NEAR(2.0f * camera->orthographicSize * camera->aspect(), 8.5f, 1e-4f);
}

TEST_F(CameraResizeTest, PaddlesPuckAndLayersFollowTheMaskDensity) {
    AddMask(500, 800, 50.0f);
    Build(100.0f);  // the background is twice as dense as the mask
    Run();
    for (GameObject* o : movers) {
        // The factor is background density / mask density = 100 / 50 = 2, and it applies to z as
        // well: (0.5, 0.5, 1) becomes (1, 1, 2).
        EXPECT_EQ(o->transform().localScale(), Vector3(1.0f, 1.0f, 2.0f)) << o->name();
    }
    EXPECT_FLOAT_EQ(GameValues.bgPixelPerUnit, 100.0f);
    EXPECT_FLOAT_EQ(GameValues.bgMaskPixelPerUnit, 50.0f);
    for (engine::SpriteRenderer* layer : {bg, lines, grid}) {
        const engine::Sprite& s = *layer->sprite;
        SCOPED_TRACE(s.name());
        // Taking the mask's density changes the size in the world: the 300 x 600 background was 3
        // x 6 units at 100 and is 6 x 12 at 50. The pivot stays central and the rectangle covers
        // the whole texture, so nothing is shifted or cropped.
        EXPECT_FLOAT_EQ(s.pixelsPerUnit(), 50.0f);
        EXPECT_EQ(s.pivot(), engine::Vector2(0.5f, 0.5f));
        EXPECT_EQ(s.rect(), engine::Rect(0.0f, 0.0f, static_cast<float>(s.texture()->width()),
                                         static_cast<float>(s.texture()->height())));
    }
    EXPECT_EQ(bg->sprite->texture()->name(), "bg");  // the same texture, redrawn
}

// A turned phone or a dragged window: the camera is fitted to the new screen; the pieces keep the
// size the start-up gave them.
TEST_F(CameraResizeTest, AResizedScreenIsFittedAgainWithoutScalingThePiecesTwice) {
    AddMask(500, 800, 50.0f);
    Build(100.0f);
    Run();
    struct Case {
        int width, height;
        float orthographicSize;
    };
    // The second screen is the phone on its side; its aspect of 2.17 is above 0.625, so it is
    // fitted by height like the tablet. The last one returns to the first size and must give the
    // first result again.
    for (const Case c :
         {Case{1536, 2048, 9.0f}, Case{2340, 1080, 9.0f}, Case{1080, 2340, 11.375f}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        engine::Screen::SetResolution(c.width, c.height);
        engine::Runtime::Step(kFrame);
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.orthographicSize);
        for (GameObject* o : movers) {
            // A second scaling by 2 would show here as (2, 2, 4).
            EXPECT_EQ(o->transform().localScale(), Vector3(1.0f, 1.0f, 2.0f)) << o->name();
        }
    }
}

// Stands in for the arena generator: spawns a density-corrected obstacle at its start-up.
class ObstacleSpawner : public engine::Component {
public:
    engine::ObjectRef prefab;
    engine::ObjectRef spawned;
    // Instantiates during start-up, so the copy's SetPrefabSize works with whatever densities
    // GameValues holds at that moment.
    void Start() override {
        spawned = engine::Instantiate(prefab.get(), Vector3::zero(), Vector3::zero());
    }
};

TEST_F(CameraResizeTest, ItStartsBeforeTheGeneratorSoObstaclesSeeTheDensities) {
    GameValues.bgPixelPerUnit = 100.0f;  // the last match's densities
    GameValues.bgMaskPixelPerUnit = 100.0f;
    AddMask(500, 800, 50.0f);
    GameObject* circle = engine::Runtime::TargetScene().CreateTemplate("Circle(Clone)");
    circle->AddComponent<engine::CircleCollider2D>();
    circle->AddComponent<SetPrefabSize>();

    GameObject* match = GameObject::Create("Match");
    match->SetActive(false);
    // Made first, as a builder might: the start order must not depend on it.
    ObstacleSpawner* spawner = match->CreateChild("MapGenerator")->AddComponent<ObstacleSpawner>();
    // Has to be set before Run, because Start instantiates it in the first step.
    spawner->prefab = circle;
    Build(100.0f, true, match);
    Run();
    ASSERT_TRUE(spawner->spawned);
    // The new densities give 100 / 50 = 2. Had the spawner started first, the old pair would have
    // given 100 / 100 = 1 and the obstacle would have kept its size.
    EXPECT_FLOAT_EQ(spawner->spawned->transform().localScale().x, 2.0f);
}

TEST_F(CameraResizeTest, MissingImagesAreLoggedAndNothingIsResized) {
    engine::LogCapture log;
    // Passing false leaves the background renderer without a sprite, so the density given here is
    // not used.
    Build(100.0f, false);
    // Set after Build, which creates the mask object, and before Run, so the fitter finds it at
    // start-up.
    mask->sprite = MakeSprite(500, 800, 50.0f, "scene mask");  // no "Maps/mask-5" registered
    Run();
    EXPECT_TRUE(log.Contains("Maps/mask-5"));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 11.375f);  // fitted to the scene's mask
    for (GameObject* o : movers) EXPECT_EQ(o->transform().localScale(), Vector3(0.5f, 0.5f, 1.0f));
    // Only the ratio matters to whatever scales by the densities; 1 means that obstacles keep
    // their size too.
    EXPECT_FLOAT_EQ(GameValues.bgPixelPerUnit / GameValues.bgMaskPixelPerUnit, 1.0f);
}

// A 300 x 500 interface backdrop with its fitter, started on the screen of the moment.
engine::RectTransform& StartBackdrop() {
    // The caller must set the screen first, since the height is fitted to the resolution found at
    // start-up. The returned reference belongs to the new object and lasts as long as the object
    // does.
    GameObject* o = GameObject::Create("Backdrop");
    auto& rect = engine::RectTransform::Of(*o);
    rect.sizeDelta = {300.0f, 500.0f};
    o->AddComponent<BackgroundFitter>();
    engine::Runtime::Step(kFrame);
    return rect;
}

TEST_F(ScreenFitTest, BackgroundFitterStretchesOnlyScreensMoreThanTwiceAsTallAsWide) {
    struct Case {
        int width, height;
        float rectHeight;
    };
    // On the first screen the width of 300 is kept and the height follows the screen: 300 * 2340 /
    // 1080 = 650. The second is exactly twice as tall as wide, which is not more than twice, so
    // the height stays at 500.
    const Case cases[] = {{1080, 2340, 300.0f * 2340.0f / 1080.0f}, {1000, 2000, 500.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        UseScreen(c.width, c.height);
        const engine::RectTransform& rect = StartBackdrop();
        EXPECT_NEAR(rect.rect().height, c.rectHeight, 1e-2f);
        EXPECT_FLOAT_EQ(rect.rect().width, 300.0f);
    }
}

TEST_F(ScreenFitTest, BackgroundFitterFollowsAResizedScreen) {
    const engine::RectTransform& rect = StartBackdrop();
    struct Case {
        int width, height;
        float rectHeight;
    };
    // Taller still, then no longer twice as tall: back to the scene's height.
    for (const Case c : {Case{1000, 2500, 750.0f}, Case{2340, 1080, 500.0f}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        engine::Screen::SetResolution(c.width, c.height);
        // No step runs between the change of resolution and this check, so the new height must be
        // there without waiting for a frame. 2500 / 1000 * 300 gives the 750.
        EXPECT_NEAR(rect.rect().height, c.rectHeight, 1e-2f);
        EXPECT_FLOAT_EQ(rect.rect().width, 300.0f);
    }
}

TEST_F(ScreenFitTest, ResolutionAdjustRecordsTheReducedSizeAndLeavesTheScreen) {
    engine::LogCapture log;
    auto* adjust = GameObject::Create("Resolution")->AddComponent<ResolutionAdjust>();
    // The recorded size is 0.8 of the screen: 1080 * 0.8 = 864 and 2340 * 0.8 = 1872. It is there
    // as soon as the component is added, with no step run.
    EXPECT_EQ(adjust->requestedWidth(), 864);
    EXPECT_EQ(adjust->requestedHeight(), 1872);
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Screen::height(), 2340);
    EXPECT_TRUE(log.Contains("864 x 1872"));
    adjust->SetResolution(720, 1560, true);
    EXPECT_EQ(adjust->requestedWidth(), 720);
    EXPECT_TRUE(adjust->requestedFullScreen());
    // An explicit request is recorded in the same way and leaves the real resolution alone.
    EXPECT_EQ(engine::Screen::width(), 1080);
}

TEST_F(ScreenFitTest, SpriteMasksFollowTheirRectangles) {
    GameObject* parent = GameObject::Create("Panel");
    engine::RectTransform::Of(*parent).sizeDelta = {400.0f, 300.0f};
    GameObject* child = GameObject::Create("Mask");
    // The parent comes before the component, because the mask is sized by the parent's rectangle.
    child->transform().SetParent(&parent->transform());
    child->AddComponent<engine::SpriteMask>()->sprite = MakeSprite(200, 150, 100.0f);  // 2 x 1.5
    child->AddComponent<ResizeSpriteMask>();

    GameObject* sized = GameObject::Create("Sized");
    auto& rect = engine::RectTransform::Of(*sized);
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};  // stretched: only its own size counts
    rect.sizeDelta = {100.0f, 60.0f};
    auto* resize = sized->AddComponent<SPriteMaskResize>();
    resize->scaleValue.z = 3.0f;

    engine::Runtime::Step(kFrame);
    // Rectangle size / sprite size: 400 / 2 and 300 / 1.5 both give 200. A mask with other
    // proportions than its panel would get two different factors.
    EXPECT_EQ(child->transform().localScale(), Vector3(200.0f, 200.0f, 1.0f));
    // This component works from its own sizeDelta, divided by 20: 100 / 20 = 5 and 60 / 20 = 3.
    // The z is the one set in scaleValue.
    EXPECT_EQ(sized->transform().localScale(), Vector3(5.0f, 3.0f, 3.0f));
}

// Foreground layers as the match scene has them: hidden until an environment animates them.
class EnvironmentTest : public ScreenFitTest {
protected:
    EnvironmentManager* Build(int environment) {
        GameValues.envSpriteNum = environment;
        GameObject* host = GameObject::Create("EnvironmentManager");
        // Kept inactive until the fields below are assigned, because the manager does its work on
        // activation: the tests read the images without running a step.
        host->SetActive(false);
        background = GameObject::Create("Background");
        // The name "scene" marks the image the scene came with, so a test can tell whether it was
        // replaced.
        background->AddComponent<engine::SpriteRenderer>()->sprite = MakeSprite(8, 8, 36, "scene");
        foreground = GameObject::Create("Foreground");
        foreground->AddComponent<engine::SpriteRenderer>();
        for (const char* name : {"BgGrid", "Field-Lines", "AnimatedBGMiddleLayer"}) {
            GameObject* layer = foreground->CreateChild(name);
            layer->AddComponent<engine::SpriteRenderer>();
            layer->SetActive(false);
        }
        // Both environments get a middle layer of their own, though only 3 is listed as animated
        // below. That separates "not animated" from "has no layer".
        for (const char* name : {"2", "3"}) {
            GameObject* own = foreground->transform()
                                  .Find("AnimatedBGMiddleLayer")
                                  ->gameObject()
                                  .CreateChild(name);
            own->SetActive(false);
        }
        auto* manager = host->AddComponent<EnvironmentManager>();
        manager->glowAnimatedBGIDs = {3};
        manager->foreground = foreground;
        manager->background = background;
        host->SetActive(true);
        return manager;
    }

    // The path is relative to the foreground and must exist, as the result of Find is dereferenced
    // at once. Inactive children are found too.
    GameObject* Layer(const std::string& path) const {
        return &foreground->transform().Find(path)->gameObject();
    }
    // Does not own the sprite; the pointer is null when the renderer has none.
    const engine::Sprite* Image(GameObject* o) const {
        return o->GetComponent<engine::SpriteRenderer>()->sprite.get();
    }

    GameObject* background = nullptr;
    GameObject* foreground = nullptr;
};

TEST_F(EnvironmentTest, AnAnimatedEnvironmentShowsItsLayersAndDriftsThem) {
    // An animated environment needs three images: backdrop, foreground and the top layer that goes
    // on "BgGrid".
    for (const char* path : {"Background/bg-3", "Background/fg-3", "BGAnimTopLayer/topLayer-3"}) {
        engine::Resources::Add<engine::Sprite>(path, MakeSprite(8, 8, 36.0f, path));
    }
    EnvironmentManager* manager = Build(3);
    EXPECT_EQ(Image(background)->name(), "Background/bg-3");
    EXPECT_EQ(Image(foreground)->name(), "Background/fg-3");
    EXPECT_EQ(Image(Layer("BgGrid"))->name(), "BGAnimTopLayer/topLayer-3");
    EXPECT_TRUE(Layer("BgGrid")->activeSelf());
    EXPECT_TRUE(Layer("Field-Lines")->activeSelf());
    EXPECT_TRUE(Layer("AnimatedBGMiddleLayer/3")->activeSelf());
    EXPECT_FALSE(Layer("AnimatedBGMiddleLayer/2")->activeSelf());

    float lowest = 0.0f;
    float highest = 0.0f;
    // 1200 frames at 1/60 s are 20 seconds, time enough for the drift to pass half its amplitude.
    for (int i = 0; i < 1200; ++i) {
        engine::Runtime::Step(kFrame);
        const float y = Layer("BgGrid")->transform().localPosition().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        // The two layers move in opposite directions by the same amount. ASSERT ends the test at
        // the first bad frame instead of reporting hundreds of them.
        ASSERT_FLOAT_EQ(Layer("AnimatedBGMiddleLayer/3")->transform().localPosition().y, -y);
    }
    // Proves that the layer really moves; the two bounds below would also hold for one that stands
    // still.
    EXPECT_GT(highest, 0.5f * manager->driftAmplitude);
    EXPECT_LE(highest, manager->driftAmplitude);
    EXPECT_GE(lowest, -manager->driftAmplitude);
}

TEST_F(EnvironmentTest, OtherEnvironmentsKeepTheSceneLayersAndMissingImagesAreLogged) {
    engine::LogCapture log;
    engine::Resources::Add<engine::Sprite>("Background/fg-2", MakeSprite(8, 8, 36.0f, "fg-2"));
    Build(2);  // not animated; its backdrop image is missing
    EXPECT_TRUE(log.Contains("GameValues.envSpriteNum: 2"));
    EXPECT_TRUE(log.Contains("Background/bg-2"));
    EXPECT_EQ(Image(background)->name(), "scene");
    EXPECT_EQ(Image(foreground)->name(), "fg-2");
    // The middle layer stays off as a whole, even though it has a child named "2".
    EXPECT_FALSE(Layer("BgGrid")->activeSelf());
    EXPECT_FALSE(Layer("AnimatedBGMiddleLayer")->activeSelf());
    engine::Runtime::Step(kFrame);
    // A hidden layer must not drift either, so it is still at its rest position after a frame.
    EXPECT_EQ(Layer("BgGrid")->transform().localPosition(), Vector3::zero());
}

}  // namespace
}  // namespace game
