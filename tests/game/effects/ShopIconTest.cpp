/*
 * Drives the icon inside a shop button and checks how it moves for different variation ids. Icon
 * builds a button with the icon as its child and activates the pair once everything is set; Watch
 * then runs the frames and records how far the anchored position strays on both axes. The tests
 * compare those extremes with the expected ends of the swing, and check that hiding the icon
 * undoes its movement.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EffectsFixture.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/IShopItemId.h"
#include "game/effects/UIMapFeatureObject.h"

namespace game::effectstest {
namespace {

using engine::GameObject;
using engine::Vector2;

// Stands in for the shop's item button: all the icon reads of it is the variation id.
class StandInShopButton : public engine::Component, public IShopItemId {
public:
    int id = 0;
    int ShopItemId() const override { return id; }
};

// The extremes start inverted so that a first sample would replace them. Watch sets them to the
// icon's starting position instead, which therefore counts as part of the swing.
struct Swing {
    Vector2 min{1e9f, 1e9f};
    Vector2 max{-1e9f, -1e9f};
    Vector2 last;
};

class ShopIconTest : public EffectsTest {
protected:
    // An icon of 30 x 30 (target points at 20) inside a button selling `id`, fast enough to
    // swing a few times in a test.
    UIMapFeatureObject* Icon(int id, GameObject*& iconObject) {
        GameObject* button = Dormant("button");
        button->AddComponent<StandInShopButton>()->id = id;
        iconObject = button->CreateChild("icon");
        engine::RectTransform& rect = engine::RectTransform::Of(*iconObject);
        rect.sizeDelta = {30.0f, 30.0f};
        rect.anchoredPosition = {0.0f, 0.0f};
        auto* icon = iconObject->AddComponent<UIMapFeatureObject>();
        icon->movementSpeed = 100.0f;
        // Activation comes last, so the icon comes alive with the id, size, position and speed
        // already in place.
        button->SetActive(true);
        return icon;
    }

    Swing Watch(GameObject* icon, double seconds) {
        Swing swing;
        swing.last = engine::RectTransform::Of(*icon).anchoredPosition;
        swing.min = swing.max = swing.last;
        const int frames = static_cast<int>(seconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            const Vector2 p = engine::RectTransform::Of(*icon).anchoredPosition;
            swing.min = {std::min(swing.min.x, p.x), std::min(swing.min.y, p.y)};
            swing.max = {std::max(swing.max.x, p.x), std::max(swing.max.y, p.y)};
            swing.last = p;
        }
        return swing;
    }
};

TEST_F(ShopIconTest, EachVariationSwingsOnItsOwnAxis) {
    struct Case {
        const char* what;
        int id;
        Vector2 min;
        Vector2 max;
        bool rests;  // ends where its one slide took it
    };
    const Case cases[] = {
        {"horizontal move swings between mirrored points", 2, {-20, 0}, {20, 0}, false},
        {"a spin and move stick swings the same", 14, {-20, 0}, {20, 0}, false},
        {"vertical move goes out on both axes, then swings up and down",
         5,
         {0, -20},
         {20, 20},
         false},
        {"a spinning stick stays put", 7, {0, 0}, {0, 0}, true},
        {"an id of no list slides once to the side and stays", 3, {0, 0}, {20, 0}, true},
    };
    for (const Case& c : cases) {
        GameObject* object = nullptr;
        UIMapFeatureObject* icon = Icon(c.id, object);
        const Swing swing = Watch(object, 3.0);
        EXPECT_EQ(icon->currentObstacleBehaviour, c.id) << c.what;
        EXPECT_NEAR(swing.min.x, c.min.x, 1e-3) << c.what;
        EXPECT_NEAR(swing.min.y, c.min.y, 1e-3) << c.what;
        EXPECT_NEAR(swing.max.x, c.max.x, 1e-3) << c.what;
        EXPECT_NEAR(swing.max.y, c.max.y, 1e-3) << c.what;
        // Exact equality suits both resting rows: id 7 stays at (0, 0), and id 3 must land on (20,
        // 0) itself, not merely near it.
        if (c.rests) {
            EXPECT_EQ(swing.last, c.max) << c.what;
        }
        // The button is the icon's parent, so the pair goes together, and a frame runs before the
        // next row builds its own.
        engine::Destroy(&object->transform().parent()->gameObject());
        Frames(1);
    }
}

TEST_F(ShopIconTest, HidingPutsTheIconBackWhereTheSceneHadIt) {
    GameObject* object = nullptr;
    UIMapFeatureObject* icon = Icon(2, object);
    Watch(object, 0.3);  // past the first end: the multiplier has turned
    ASSERT_EQ(icon->targetPosMultiplier, -1);
    object->SetActive(false);
    // No frame runs between hiding and this check, so the reset has to be part of the deactivation
    // itself.
    EXPECT_EQ(engine::RectTransform::Of(*object).anchoredPosition, (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(icon->targetPosMultiplier, 1);
    object->SetActive(true);
    // At speed 100 the 20 units to the first end take about 0.2 s, so 0.15 s still samples the
    // outward trip and the sign of x tells the side.
    const Swing again = Watch(object, 0.15);
    EXPECT_GT(again.last.x, 0.0f) << "it sets out to the same side as the first time";
}

}  // namespace
}  // namespace game::effectstest
