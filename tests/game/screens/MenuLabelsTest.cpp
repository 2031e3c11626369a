/*
 * Checks how menu labels are hidden and sized and how a column of buttons is coloured. Objects are
 * built dormant, given their components and children, and then switched on, so a component wakes
 * with what it needs in place. The fitting tests run one frame before they read a size. The label
 * setting passes through PlayerPrefs, which is how it reaches labels created later.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/effects/EffectsFixture.h"
#include "game/screens/EnableTextUI.h"
#include "game/screens/FitButtonTexts.h"
#include "game/screens/FitVLGButtonTexts.h"

namespace game::screenstest {
namespace {

using effectstest::EffectsTest;
using engine::GameObject;
using engine::Vector2;

// Builds a label that obeys the stored setting. SetActive(true) comes last, yet the object may
// come back inactive: with 0 stored it ends up hidden, which the check on "Profile" relies on.
GameObject* Label(const std::string& name) {
    GameObject* label = EffectsTest::Dormant(name);
    label->AddComponent<engine::Text>()->text = name;
    label->AddComponent<EnableTextUI>();
    label->SetActive(true);
    return label;
}

TEST_F(EffectsTest, TurningLabelsOffHidesEveryLabelAtOnceAndSurvivesARestart) {
    GameObject* settings = Dormant("settings");
    auto* toggle = settings->AddComponent<engine::Toggle>();
    auto* setting = settings->AddComponent<EnableTextUI>();
    setting->enableUIText = toggle;
    settings->SetActive(true);
    EXPECT_TRUE(toggle->isOn()) << "labels are shown until the player turns them off";
    std::vector<GameObject*> labels{Label("Play"), Label("Shop"), Label("Cups")};

    toggle->SetIsOn(false);
    ASSERT_TRUE(setting->CallOperation("EnableUIText"));
    for (GameObject* label : labels) EXPECT_FALSE(label->activeSelf()) << label->name();
    EXPECT_TRUE(settings->activeSelf()) << "the toggle carries no text and stays";
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("EnableTextUI", -1), 0);

    // The store is closed and opened again, as a restart of the game does.
    const std::string path = engine::PlayerPrefs::Path();
    engine::PlayerPrefs::Close();
    ASSERT_TRUE(engine::PlayerPrefs::Open(path));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("EnableTextUI", -1), 0);
    GameObject* later = Label("Profile");
    EXPECT_FALSE(later->activeSelf()) << "a label shown after the restart starts hidden";
    // The toggle is off already, so this checks that waking again does not put it back to its
    // starting state of on.
    settings->SetActive(false);
    settings->SetActive(true);
    EXPECT_FALSE(toggle->isOn()) << "the toggle shows the stored choice";

    toggle->SetIsOn(true);
    setting->EnableUIText();
    // This label has been hidden since it was made, so it shows that turning labels on also
    // reaches objects that were never visible.
    labels.push_back(later);
    for (GameObject* label : labels) EXPECT_TRUE(label->activeSelf()) << label->name();
}

// The sprite's aspect ratio and the button's height set the size; the button's width of 300 plays
// no part. The width is 0.9 * height * aspect and the height 0.9 * 0.9 * height: a 50 by 100
// sprite on a button 40 high gives 0.9 * 40 * 0.5 = 18 and 0.81 * 40 = 32.4.
TEST_F(EffectsTest, AButtonLabelTakesNineTenthsOfItsPicture) {
    struct Case {
        const char* what;
        int spriteWidth;
        int spriteHeight;
        float buttonHeight;
        Vector2 label;
    };
    const Case cases[] = {
        {"square sprite", 64, 64, 100.0f, {90.0f, 81.0f}},
        {"wide sprite", 200, 100, 100.0f, {180.0f, 81.0f}},
        {"tall sprite, short button", 50, 100, 40.0f, {18.0f, 32.4f}},
    };
    for (const Case& c : cases) {
        GameObject* button = Dormant(c.what);
        engine::RectTransform::Of(*button).sizeDelta = {300.0f, c.buttonHeight};
        button->AddComponent<engine::Image>()->sprite = SpriteOf(c.spriteWidth, c.spriteHeight);
        GameObject* label = button->CreateChild("label");
        // A size unlike any expected one, so a label that was never fitted fails the test.
        engine::RectTransform::Of(*label).sizeDelta = {1.0f, 1.0f};
        button->AddComponent<FitButtonTexts>();
        button->SetActive(true);
        Frames(1);
        const Vector2 size = engine::RectTransform::Of(*label).sizeDelta;
        EXPECT_NEAR(size.x, c.label.x, 1e-3) << c.what;
        EXPECT_NEAR(size.y, c.label.y, 1e-3) << c.what;
    }
    GameObject* bare = Dormant("no sprite");
    bare->AddComponent<engine::Image>();
    GameObject* label = bare->CreateChild("label");
    bare->AddComponent<FitButtonTexts>();
    bare->SetActive(true);
    Frames(1);
    EXPECT_EQ(engine::RectTransform::Of(*label).sizeDelta, (Vector2{100.0f, 100.0f}))
        << "nothing to measure, the label keeps its size";
}

TEST_F(EffectsTest, AColumnOfSevenButtonsTakesTheFiveColoursInTurn) {
    GameObject* column = Dormant("column");
    auto* fit = column->AddComponent<FitVLGButtonTexts>();
    std::vector<GameObject*> buttons;
    for (int i = 0; i < 7; ++i) {
        GameObject* button = column->CreateChild("button " + std::to_string(i));
        engine::RectTransform::Of(*button).sizeDelta = {400.0f, 90.0f};
        button->AddComponent<engine::Image>()->sprite = SpriteOf(300, 100);
        button->CreateChild("label");
        buttons.push_back(button);
    }
    column->SetActive(true);
    // Button i takes colour i % 5, so the sixth and seventh start over at 0 and 1.
    const int expected[] = {0, 1, 2, 3, 4, 0, 1};
    for (int i = 0; i < 7; ++i) {
        EXPECT_NE(buttons[i]->GetComponent<engine::Image>()->color, fit->colors[expected[i]])
            << "not before the end of the frame";
    }
    Frames(1);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(buttons[i]->GetComponent<engine::Image>()->color, fit->colors[expected[i]]) << i;
        const Vector2 label =
            engine::RectTransform::Of(buttons[i]->transform().GetChild(0)->gameObject()).sizeDelta;
        // In a column the width is half the button height times the sprite's 3 to 1 ratio, here
        // 135, and the height is a third of 90. The button's own width of 400 does not count.
        EXPECT_NEAR(label.x, 0.5f * 90.0f * 3.0f, 1e-3) << i;
        EXPECT_NEAR(label.y, 30.0f, 1e-3) << i;
    }
}

}  // namespace
}  // namespace game::screenstest
