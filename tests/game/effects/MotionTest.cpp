/*
 * Runs hover, arrow, banner, spin, pulse and scroll components for known stretches of virtual time
 * and compares where things stand with values worked out beforehand. Where a start position, scale
 * or field matters, the object is built inactive and activated once it is set up, so the component
 * wakes with its final settings. Tables of moments hold times since activation, and the loops run
 * only the difference between neighbours. Tolerances allow for rounding and for events that fall
 * between two frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EffectsFixture.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/ArrowAnimation.h"
#include "game/effects/HoverEffect.h"
#include "game/effects/RotateObject.h"
#include "game/effects/ScaleUpDown.h"
#include "game/effects/ScrollingBackground.h"
#include "game/effects/SpriteScrolling.h"
#include "game/effects/UIHover.h"
#include "game/effects/UIMapFeatureObjSpin.h"
#include "game/effects/UITextAnimations.h"

namespace game::effectstest {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

TEST_F(EffectsTest, UIHoverSwingsOneAxisAboutItsStart) {
    struct Case {
        const char* what;
        bool hoverVertical;
        bool minimalMovement;
        bool onInterface;
        float range;  // the swing expected
        float speed;
    };
    const Case cases[] = {
        {"the vertical flag swings sideways", true, false, false, 6.0f, 8.0f},
        {"without it the swing is up and down", false, false, false, 6.0f, 8.0f},
        {"minimal movement takes the gentle range and speed", false, true, false, 1.5f, 2.0f},
        {"an interface object swings its anchored position", true, false, true, 6.0f, 8.0f},
    };
    for (const Case& c : cases) {
        GameObject* object = Dormant(c.what);
        object->transform().SetLocalPosition({3.0f, 4.0f, 5.0f});
        engine::RectTransform* rect = nullptr;
        if (c.onInterface) {
            rect = &engine::RectTransform::Of(*object);
            rect->anchoredPosition = {3.0f, 4.0f};
        }
        auto* hover = object->AddComponent<UIHover>();
        hover->hoverVertical = c.hoverVertical;
        hover->minimalMovement = c.minimalMovement;
        // Every case sets 1.5 and 2, yet only minimal movement swings by them. The other cases are
        // expected to swing by 6 at speed 8 whatever these fields hold.
        hover->range = 1.5f;
        hover->speed = 2.0f;
        object->SetActive(true);
        const int frames = 10;
        Frames(frames);
        // The offset of the last frame uses the counter from before that frame's advance.
        const float offset =
            std::sin(static_cast<float>((frames - 1) * kFrame) * c.speed) * c.range;
        const Vector2 moved = rect != nullptr ? rect->anchoredPosition
                                              : Vector2{object->transform().localPosition().x,
                                                        object->transform().localPosition().y};
        // After 10 frames the counter used is 9/60 = 0.15 s. At speed 8 and range 6 the offset is
        // sin(1.2) * 6, about 5.59, so x goes from 3 to about 8.59 while y stays at 4. The gentle
        // case gives sin(0.3) * 1.5, about 0.44, on y.
        EXPECT_NEAR(moved.x, 3.0f + (c.hoverVertical ? offset : 0.0f), 1e-4) << c.what;
        EXPECT_NEAR(moved.y, 4.0f + (c.hoverVertical ? 0.0f : offset), 1e-4) << c.what;
        EXPECT_FLOAT_EQ(object->transform().localPosition().z, 5.0f) << c.what;
        // Removes the object so that it does not go on swinging through the later cases.
        engine::Destroy(object);
    }
}

TEST_F(EffectsTest, HoverEffectGlidesToItsHoverPointWhenAsked) {
    GameObject* object = Dormant("hover");
    object->transform().SetPosition({1.0f, 1.0f, 0.0f});
    auto* hover = object->AddComponent<HoverEffect>();
    hover->hoverPosition = {1.0f, 3.0f, 0.0f};
    object->SetActive(true);
    // A full second without a request shows that waking alone starts no movement.
    Seconds(1.0);
    EXPECT_EQ(object->transform().position(), (Vector3{1.0f, 1.0f, 0.0f})) << "only when asked";
    EXPECT_EQ(hover->originalPosition, (Vector3{1.0f, 1.0f, 0.0f}));
    // The glide is started by operation name, and a false result would mean the name was not
    // accepted.
    ASSERT_TRUE(hover->CallOperation("update"));
    Seconds(0.25);
    const float halfway = object->transform().position().y;
    // Only the bounds are checked, so the test does not depend on the shape of the easing. By 0.55
    // s the glide must have arrived.
    EXPECT_GT(halfway, 1.0f);
    EXPECT_LT(halfway, 3.0f);
    Seconds(0.3);
    EXPECT_NEAR(object->transform().position().y, 3.0f, 1e-5);
}

TEST_F(EffectsTest, ArrowAnimationLightsEachChildOnceAndEndsDark) {
    GameObject* empty = GameObject::Create("no arrows");
    // An object without children must get through the whole run as well; the last check finds it
    // still active.
    empty->AddComponent<ArrowAnimation>();
    GameObject* arrows = Dormant("arrows");
    for (int i = 0; i < 3; ++i) arrows->CreateChild("arrow " + std::to_string(i));
    arrows->AddComponent<ArrowAnimation>();
    arrows->SetActive(true);
    // Writes one digit per child in order, so "010" means that only the second arrow is lit.
    auto lit = [arrows] {
        std::string pattern;
        for (int i = 0; i < 3; ++i) {
            pattern += arrows->transform().GetChild(i)->gameObject().activeSelf() ? '1' : '0';
        }
        return pattern;
    };
    struct Step {
        double until;
        const char* expected;
    };
    // The first three samples lie half a second apart and each finds the next arrow lit. The one
    // at 4 s shows that the sequence does not begin again.
    const Step steps[] = {{0.1, "100"}, {0.6, "010"}, {1.1, "001"}, {1.55, "000"}, {4.0, "000"}};
    double now = 0.0;
    for (const Step& s : steps) {
        Seconds(s.until - now);
        now = s.until;
        EXPECT_EQ(lit(), s.expected) << "at " << s.until << " s";
    }
    EXPECT_TRUE(empty->activeSelf());
}

TEST_F(EffectsTest, TextBannerStopsOtherTweensAndPlaysBothTimelines) {
    GameObject* other = GameObject::Create("unrelated");
    engine::Tween running = engine::Tweens::Move(other->transform(), {5.0f, 0.0f, 0.0f}, 5.0f);
    // The unrelated tween has to be running before the banner wakes, or finding it inactive later
    // would prove nothing.
    Frames(1);
    ASSERT_TRUE(running.IsActive());

    GameObject* banner = Dormant("banner");
    GameObject* background = banner->CreateChild("Background");
    GameObject* text = banner->CreateChild("Text");
    auto* animations = banner->AddComponent<UITextAnimations>();
    animations->Background = background;
    animations->Text = text;
    banner->SetActive(true);

    // No frame has run since the banner was activated, so stopping the other tweens and placing
    // both children must happen during the activation itself.
    EXPECT_FALSE(running.IsActive());
    EXPECT_EQ(background->transform().localPosition(), (Vector3{0.0f, -15.0f, 0.0f}));
    EXPECT_EQ(text->transform().localPosition(), (Vector3{0.0f, -10.0f, 0.0f}));
    EXPECT_EQ(animations->startOffset, (Vector3{0.0f, -10.0f, 0.0f})) << "the text's values stay";
    EXPECT_FLOAT_EQ(animations->moveDuration, 1.0f);

    struct Step {
        double until;
        float backgroundY;
        float textY;  // kRising: on its way from the middle to the end
    };
    // A marker rather than a height: no expected text height is negative, and the exact comparison
    // below works because the table stores this same constant.
    constexpr float kRising = -1.0f;
    // Background: 0.3 s up, 0.5 s held, 0.3 s up, 0.5 s held. Text: 0.2, 0.8, 0.2, 0.8.
    const Step steps[] = {
        {0.65, 0.0f, 0.0f}, {1.15, 20.0f, kRising}, {1.3, 20.0f, 10.0f}, {2.5, 20.0f, 10.0f}};
    // The background reaches the middle at 0.3 s, leaves at 0.8 s and arrives at 20 at 1.1 s. The
    // text reaches the middle at 0.2 s, leaves at 1.0 s and arrives at 10 at 1.2 s, so at 1.15 s
    // only the text is still moving.
    double now = 0.0;
    for (const Step& s : steps) {
        Seconds(s.until - now);
        now = s.until;
        const float textY = text->transform().localPosition().y;
        EXPECT_NEAR(background->transform().localPosition().y, s.backgroundY, 1e-4) << s.until;
        if (s.textY == kRising) {
            EXPECT_GT(textY, 0.0f) << s.until;
            EXPECT_LT(textY, 10.0f) << s.until;
        } else {
            EXPECT_NEAR(textY, s.textY, 1e-4) << s.until;
        }
    }
    EXPECT_LT(other->transform().position().x, 0.1f) << "the stopped tween moved no further";
}

TEST_F(EffectsTest, SpinPulseAndScrollFollowTheClock) {
    GameObject* spinner = GameObject::Create("spinner");
    spinner->AddComponent<RotateObject>()->speed = 90.0f;
    GameObject* icon = GameObject::Create("icon stick");
    icon->AddComponent<UIMapFeatureObjSpin>();
    GameObject* pulsing = Dormant("pulse");
    // The scale is set before activation because the pulse swings around the scale it starts with.
    pulsing->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    pulsing->AddComponent<ScaleUpDown>();
    pulsing->SetActive(true);
    GameObject* background = GameObject::Create("background");
    auto* raw = background->AddComponent<engine::RawImage>();
    auto* scrolling = background->AddComponent<ScrollingBackground>();
    scrolling->_x = 1.0f;
    scrolling->_y = -2.0f;
    GameObject* spawn = GameObject::Create("spawn");
    spawn->transform().SetPosition({0.0f, -10.0f, 0.0f});
    GameObject* drifting = Dormant("drifting");
    // Drifting one unit per second, it needs 0.55 s to reach 10, so the first check at 0.25 s
    // expects 9.7.
    drifting->transform().SetPosition({0.0f, 9.45f, 0.0f});
    drifting->AddComponent<SpriteScrolling>()->spawnPosition = spawn;
    drifting->SetActive(true);

    Seconds(0.25);
    EXPECT_NEAR(drifting->transform().position().y, 9.7f, 1e-3);
    Seconds(0.35);  // reached y 10 after 0.55 s and started again at the spawn point
    EXPECT_GE(drifting->transform().position().y, -10.0f);
    EXPECT_LT(drifting->transform().position().y, -9.9f);
    Seconds(0.4);

    // One second has now passed in total (0.25 + 0.35 + 0.4), so a speed of 90 gives 90 degrees.
    EXPECT_NEAR(spinner->transform().localEulerAngles().z, 90.0f, 1e-2);
    // The angle is expected to pass 360 without being wrapped.
    EXPECT_NEAR(icon->transform().localEulerAngles().z, 800.0f, 1e-1);
    // The phase comes from the engine clock, not from the time since activation. The scale stays
    // within a fifth of its start value, between 1.6 and 2.4.
    const float pulse = 2.0f * (1.0f + 0.2f * std::sin(engine::Time::time()));
    EXPECT_NEAR(pulsing->transform().localScale().x, pulse, 1e-4);
    // The offset moves at half the given speed: 1 gives 0.5 after a second and -2 gives -1.
    EXPECT_NEAR(raw->uvRect.x, 0.5f, 1e-4);
    EXPECT_NEAR(raw->uvRect.y, -1.0f, 1e-4);
    EXPECT_FLOAT_EQ(raw->uvRect.width, 1.0f);
    // From -10 at 0.55 s, another 0.45 s of drift leads to -9.55. The tolerance covers one frame's
    // travel, about 0.017, around the restart.
    EXPECT_NEAR(drifting->transform().position().y, -9.55f, 0.02f);
}

}  // namespace
}  // namespace game::effectstest
