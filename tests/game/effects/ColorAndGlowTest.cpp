/*
 * Runs two colour cycles and a glow material on the virtual clock and reads the result from the
 * component each one drives. The sprite glow and the image are held to the same colours at the
 * same moments, so both cycles must keep the same pace. The material test changes a field between
 * frames and expects the new value on the image one frame later.
 */
#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "engine/render/SpriteGlow.h"
#include "engine/ui/Image.h"
#include "game/effects/AutoImageGlowCycle.h"
#include "game/effects/AutoRGBGlowCycle.h"
#include "game/effects/GlowMat.h"

namespace game::effectstest {
namespace {

using engine::Color;

// One frame of the cycle moves a channel by 0.2 / 60; a leg end may overshoot by a step or two.
constexpr float kSlack = 0.02f;

void ExpectColor(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, kSlack) << what;
    EXPECT_NEAR(actual.g, expected.g, kSlack) << what;
    EXPECT_NEAR(actual.b, expected.b, kSlack) << what;
    EXPECT_FLOAT_EQ(actual.a, 1.0f) << what;
}

// Each leg moves one channel from end to end: 0.2 per second over 5 seconds makes 1. Green rises
// first, turning red into yellow, then red falls, leaving green.
TEST_F(EffectsTest, ColourCyclesWalkTheRainbowFiveSecondsALeg) {
    engine::GameObject* glowing = engine::GameObject::Create("glow");
    auto* glow = glowing->AddComponent<engine::SpriteGlow>();
    auto* glowCycle = glowing->AddComponent<AutoRGBGlowCycle>();
    engine::GameObject* tinted = engine::GameObject::Create("tint");
    auto* image = tinted->AddComponent<engine::Image>();
    tinted->AddComponent<AutoImageGlowCycle>();

    struct Case {
        double at;
        Color expected;
        const char* what;
    };
    const Case cases[] = {
        {5.0, {1, 1, 0, 1}, "yellow"},   {10.0, {0, 1, 0, 1}, "green"},
        {15.0, {0, 1, 1, 1}, "cyan"},    {20.0, {0, 0, 1, 1}, "blue"},
        {25.0, {1, 0, 1, 1}, "magenta"}, {30.0, {1, 0, 0, 1}, "red again"},
    };
    double now = 0.0;
    for (const Case& c : cases) {
        // The table holds times since the start, so only the difference is run: from 5 to 10 that
        // is 5 seconds.
        Seconds(c.at - now);
        now = c.at;
        ExpectColor({glowCycle->red, glowCycle->green, glowCycle->blue, 1.0f}, c.expected, c.what);
        ExpectColor(glow->glowColor, c.expected, c.what);
        ExpectColor(image->color, c.expected, c.what);
    }
}

// The cycle hands over its colour and then advances. After one frame the glow still has green 0
// while the cycle holds about 0.0033; the second frame shows that 0.0033.
TEST_F(EffectsTest, TheColourShownIsTheOneBeforeTheFramesStep) {
    engine::GameObject* glowing = engine::GameObject::Create("glow");
    auto* glow = glowing->AddComponent<engine::SpriteGlow>();
    auto* cycle = glowing->AddComponent<AutoRGBGlowCycle>();
    Frames(1);
    EXPECT_FLOAT_EQ(glow->glowColor.g, 0.0f);
    EXPECT_NEAR(cycle->green, 0.2f * kFrame, 1e-6);
    Frames(1);
    EXPECT_NEAR(glow->glowColor.g, 0.2f * kFrame, 1e-6);
}

TEST_F(EffectsTest, GlowMatDrivesACopyAndLeavesTheTemplateAlone) {
    // Created inactive so that the template, intensity and colour are in place when GlowMat wakes.
    engine::GameObject* object = Dormant("glowing image");
    auto* image = object->AddComponent<engine::Image>();
    auto* glowMat = object->AddComponent<GlowMat>();
    glowMat->material = engine::Material(engine::MaterialLook::AdditiveGlow, "template");
    glowMat->intensity = 2.5f;
    glowMat->color = {0.0f, 1.0f, 1.0f, 1.0f};
    object->SetActive(true);
    Frames(1);
    EXPECT_EQ(image->material.look, engine::MaterialLook::AdditiveGlow);
    EXPECT_FLOAT_EQ(image->material.GetFloat("_Intensity"), 2.5f);
    EXPECT_EQ(image->material.GetColor("_Color"), (Color{0.0f, 1.0f, 1.0f, 1.0f}));
    // The template never gains the property, which shows that the values were written to the
    // image's own material.
    EXPECT_FALSE(glowMat->material.HasProperty("_Intensity"));

    glowMat->intensity = 0.5f;
    Frames(1);
    EXPECT_FLOAT_EQ(image->material.GetFloat("_Intensity"), 0.5f);
}

}  // namespace
}  // namespace game::effectstest
