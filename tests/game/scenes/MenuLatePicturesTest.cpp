#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/art/ArtCacheWriter.h"
#include "game/art/MenuArt.h"
#include "game/scenes/SceneKit.h"
#include "game/screens/MenuManager.h"
#include "support/GameHarness.h"
#include "tests/game/screens/MenuTestSupport.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Image;

bool Blank(const Image& image) {
    return image.sprite && image.sprite->name() == "blank";
}

// The pictures of the panel's shown images that are still being drawn.
int Waiting(GameObject& panel) {
    int waiting = 0;
    for (Image* image : panel.GetComponentsInChildren<Image>()) waiting += Blank(*image) ? 1 : 0;
    return waiting;
}

// Holds the art thread until released (or, should a test fail half-way, for ten seconds).
class ArtThreadHold {
public:
    ArtThreadHold() {
        std::shared_future<void> open = gate_.get_future().share();
        ArtCacheWriter::PostFirst([open] { open.wait_for(std::chrono::seconds(10)); });
    }
    ~ArtThreadHold() { Release(); }
    void Release() {
        if (released_) return;
        released_ = true;
        gate_.set_value();
    }

private:
    std::promise<void> gate_;
    bool released_ = false;
};

// A panel that is hidden when the menu starts leaves its pictures to the art thread: while that
// is busy, its buttons stand clear and still take taps; once it is done, the panel shows the same
// pictures a panel drawn at once shows.
TEST(MenuLatePictures, AHiddenPanelTakesTapsBeforeItsPicturesAndThenShowsThem) {
    support::GameHarness harness;
    engine::Resources::Clear();  // nothing drawn by an earlier start of this process
    ArtThreadHold hold;
    ASSERT_TRUE(harness.Boot());
    harness.Frames(2);
    MenuManager* menu = menutest::Menu();
    ASSERT_NE(menu, nullptr);
    GameObject* settings = menu->settingsVLG.get();
    ASSERT_NE(settings, nullptr);

    ASSERT_TRUE(menutest::Tap(harness, "SettingsBtn"));
    ASSERT_EQ(menutest::Shown(), "settingsVLG");
    GameObject* back = GameObject::Find("BackBtn");
    ASSERT_NE(back, nullptr);
    Image* face = back->GetComponent<Image>();
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(Blank(*face)) << "the face waits for the held art thread";
    EXPECT_TRUE(face->enabled());
    ASSERT_TRUE(menutest::Tap(harness, "BackBtn"));
    EXPECT_EQ(menutest::Shown(), "mainVLG") << "a button without its face yet takes its tap";

    hold.Release();
    ASSERT_TRUE(menutest::Tap(harness, "SettingsBtn"));
    // Real time passes for the art thread while the virtual clock steps the frames.
    ASSERT_TRUE(harness.RunUntil(
        [&] {
            const bool done = Waiting(*settings) == 0;
            if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return done;
        },
        30000));  // up to a minute of real time for a slow (sanitizer) build on a busy machine
    const engine::Vector2 size = engine::RectTransform::Of(*back).sizeDelta;
    const int halo = 2 * MenuArt::kButtonHalo;
    EXPECT_EQ(face->sprite,
              MenuArt::Button(static_cast<int>(size.x) - halo, static_cast<int>(size.y) - halo))
        << "the one picture of that size, as a button built at once gets it";
}

// A run that photographs a panel after a few frames (--panel) turns late pictures off: then
// every picture of the shop is there at once, the item pictures too, however busy the art
// thread is.
TEST(MenuLatePictures, WithLatePicturesOffTheShopHasEveryPictureAtOnce) {
    support::GameHarness harness;
    engine::Resources::Clear();
    kit::SetLateArtAllowed(false);
    ArtThreadHold hold;
    ASSERT_TRUE(harness.Boot());
    harness.Frames(2);
    ASSERT_TRUE(menutest::Tap(harness, "ShopBtn"));
    ASSERT_EQ(menutest::Shown(), "shopPanel");
    GameObject* shop = menutest::Menu()->shopPanel.get();
    EXPECT_EQ(Waiting(*shop), 0);
    GameObject* item = GameObject::Find("PowerupItem 1");
    ASSERT_NE(item, nullptr);
    const Image* picture = item->transform().Find("Picture")->gameObject().GetComponent<Image>();
    EXPECT_EQ(picture->sprite, engine::Resources::Load<engine::Sprite>("Powerups/powerup-1"));
    kit::SetLateArtAllowed(true);
}

}  // namespace
}  // namespace game
