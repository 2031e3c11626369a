/*
 * Checks how PopUp animates a panel's scale when shown and hidden, counting time in frames at 60
 * to the second. The fixture's panel starts inactive, so Show has to activate it. Scale reads x
 * alone as the progress of the animation. Hide deactivates the panel and runs its callback only
 * once the shrinking has ended, unless another Show comes first.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopUp.h"

namespace engine::uitest {
namespace {

class PopUpTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        panel = &MakeRect("insufficientCoinPanel", {540, 960}, {600, 400})->gameObject();
        panel->AddComponent<Image>();
        panel->SetActive(false);
    }
    float Scale() const { return panel->transform().localScale().x; }
    GameObject* panel = nullptr;
};

TEST_F(PopUpTest, ShowGrowsFromNothingWithABounceOverOneSecond) {
    PopUp::Show(*panel);
    EXPECT_TRUE(panel->activeSelf());
    // Zero before any frame runs, so the panel cannot flash up at full size.
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    ExpectRect(panel->GetComponent<RectTransform>()->screenRect(), {540, 960, 0, 0});
    Frames(30);
    EXPECT_NEAR(Scale(), Evaluate(Ease::OutBounce, 0.5f), 1e-4f);
    // The number pins the curve itself, since the line above would also pass if PopUp and the test
    // shared a wrong one: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625.
    EXPECT_NEAR(Scale(), 0.765625f, 1e-4f);
    // Drawn and hit at that size, about its centre.
    ExpectRect(panel->GetComponent<RectTransform>()->screenRect(),
               {540 - 300 * 0.765625f, 960 - 200 * 0.765625f, 600 * 0.765625f, 400 * 0.765625f},
               1e-2f);
    Frames(30);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(panel->transform().localScale().y, 1.0f);
}

TEST_F(PopUpTest, HideShrinksAwayInAFifthOfASecondThenDeactivates) {
    PopUp::Show(*panel);
    Frames(60);
    int hidden = 0;
    PopUp::Hide(*panel, [&] { ++hidden; });
    // Six of the twelve frames that make up 0.2 s, so the panel is caught half way and must still
    // be active.
    Frames(6);
    EXPECT_GT(Scale(), 0.0f);
    EXPECT_LT(Scale(), 1.0f);
    EXPECT_TRUE(panel->activeSelf());
    Frames(6);
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(hidden, 1);
    // Waits well past the end to show that the callback does not run again.
    Frames(30);
    EXPECT_EQ(hidden, 1);
}

TEST_F(PopUpTest, ShowingAgainWhileHidingKeepsThePanel) {
    PopUp::Show(*panel);
    Frames(60);
    int hidden = 0;
    PopUp::Hide(*panel, [&] { ++hidden; });
    Frames(3);
    PopUp::Show(*panel);
    // Long enough for the abandoned hide to have ended too, had it gone on; its callback must not
    // run.
    Frames(60);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(hidden, 0);
}

TEST_F(PopUpTest, APausedGameStillShowsItsPopUps) {
    // With the time scale at 0, scaled time stands still, so the animation has to run on real
    // time.
    Time::SetTimeScale(0.0f);
    PopUp::Show(*panel);
    Frames(60);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(PopUpTest, AButtonOnAGrowingPanelIsHitOnlyWhereItIsDrawn) {
    auto* counter = GameObject::Create("Shop")->AddComponent<Counter>();
    RectTransform* close = MakeRect("CloseBtn", {550, 350}, {100, 100}, panel);
    close->gameObject().AddComponent<Image>();
    close->gameObject().AddComponent<Button>()->onClick.AddOperation(counter, "Hit");
    PopUp::Show(*panel);
    Frames(1);
    // After one frame the scale is about 0.002, so the panel is barely a dot at the centre and
    // this point lies outside it. At full size the button spans 740..840 x 1060..1160 and contains
    // (810, 1110).
    Tap({540 + 270, 960 + 150});  // where the button ends up at full size
    EXPECT_EQ(counter->hits, 0);
    Frames(60);
    Tap({540 + 270, 960 + 150});
    EXPECT_EQ(counter->hits, 1);
}

}  // namespace
}  // namespace engine::uitest
