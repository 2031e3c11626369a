#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/EnableTextUI.h"
#include "game/screens/MainMenueEffects.h"
#include "game/state/GameValues.h"
#include "support/GameHarness.h"
#include "tests/game/screens/MenuTestSupport.h"

namespace game {
namespace {

using engine::GameObject;

// Every label the labels setting governs, shown or hidden, on any panel.
void CollectHideable(engine::Transform& t, std::vector<GameObject*>& out) {
    GameObject& o = t.gameObject();
    if (o.GetComponent<EnableTextUI>() != nullptr && o.GetComponent<engine::Text>() != nullptr)
        out.push_back(&o);
    for (int i = 0; i < t.childCount(); ++i) CollectHideable(*t.GetChild(i), out);
}

std::vector<GameObject*> HideableLabels() {
    std::vector<GameObject*> labels;
    if (GameObject* canvas = GameObject::Find("Canvas"))
        CollectHideable(canvas->transform(), labels);
    return labels;
}

engine::Toggle* LabelsToggle() {
    GameObject* box = GameObject::Find("LabelsToggle");
    return box != nullptr ? box->GetComponent<engine::Toggle>() : nullptr;
}

// The environment numbers count too, shown once so that they have woken.
void OpenSettingsPastTheEnvironments(support::GameHarness& harness) {
    menutest::Menu()->CallOperation("OpenVLG", std::string("environmentsPanel"));
    harness.Frames(2);
    menutest::Menu()->PreviousVLG();
    menutest::Menu()->CallOperation("OpenVLG", std::string("settingsVLG"));
    harness.Frames(2);
}

// One tap on the switch hides every governed label at once, on the open panel and on the ones
// not opened yet; the choice is stored, a fresh menu keeps it, and a second tap brings all back.
TEST(MenuEffectsTest, LabelsSwitchHidesEveryWiredLabelAndSurvivesAReload) {
    support::GameHarness harness;
    ASSERT_TRUE(harness.Boot());
    harness.Frames(2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(EnableTextUI::kKey, -1), 1);  // made at the menu start
    OpenSettingsPastTheEnvironments(harness);

    const std::vector<GameObject*> labels = HideableLabels();
    ASSERT_GE(labels.size(), 9u);  // music, sound, vibration and the six environment numbers
    for (GameObject* label : labels) EXPECT_TRUE(label->activeSelf()) << label->name();

    ASSERT_TRUE(menutest::Tap(harness, "LabelsToggle"));
    ASSERT_NE(LabelsToggle(), nullptr);
    EXPECT_FALSE(LabelsToggle()->isOn());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(EnableTextUI::kKey, -1), 0);
    for (GameObject* label : labels) EXPECT_FALSE(label->activeSelf()) << label->name();
    // The switch's own caption stays, or the switch could not be found again.
    EXPECT_TRUE(GameObject::Find("LabelsLabel")->activeInHierarchy());

    harness.LoadScene(kMenuScene);
    harness.Frames(3);
    OpenSettingsPastTheEnvironments(harness);
    const std::vector<GameObject*> reloaded = HideableLabels();
    ASSERT_EQ(reloaded.size(), labels.size());
    for (GameObject* label : reloaded) EXPECT_FALSE(label->activeSelf()) << label->name();
    ASSERT_NE(LabelsToggle(), nullptr);
    EXPECT_FALSE(LabelsToggle()->isOn());

    ASSERT_TRUE(menutest::Tap(harness, "LabelsToggle"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(EnableTextUI::kKey, -1), 1);
    for (GameObject* label : reloaded) EXPECT_TRUE(label->activeSelf()) << label->name();
}

float WordScale(const char* name) {
    GameObject* word = GameObject::Find(name);
    return word != nullptr ? word->transform().localScale().x : -1.0f;
}

// The title's words are nothing when the menu opens and stand at their laid-out size once the
// last one has finished growing (0.6 s late, 4 s of growth).
TEST(MenuEffectsTest, TitleWordsGrowInAfterTheMenuOpens) {
    support::GameHarness harness;
    ASSERT_TRUE(harness.Boot());
    const char* words[] = {"TitleNeon", "TitleAir", "TitleHockey"};
    EXPECT_GE(WordScale(words[0]), 0.0f);
    EXPECT_LT(WordScale(words[0]), 0.2f);
    EXPECT_FLOAT_EQ(WordScale(words[1]), 0.0f);
    EXPECT_FLOAT_EQ(WordScale(words[2]), 0.0f);
    harness.Frames(static_cast<int>(5.0 / support::GameHarness::kFrameSeconds));
    for (const char* word : words) EXPECT_NEAR(WordScale(word), 1.0f, 1e-3f) << word;
}

// The main-menu effects clear the level flag when shown; they wake after the menu start, which
// reads that flag, and then show the stored balance.
TEST(MenuEffectsTest, MainEffectsWakeAfterTheMenuStartAndShowTheBalance) {
    support::GameHarness harness;
    engine::PlayerPrefs::SetInt("earnedCoinAmount", 345);
    ASSERT_TRUE(harness.Boot());
    harness.Frames(2);
    auto* effects = GameObject::Find("mainVLG")->GetComponent<MainMenueEffects>();
    ASSERT_NE(effects, nullptr);
    EXPECT_TRUE(effects->isActiveAndEnabled());
    EXPECT_FALSE(GameValues.isLevelGame);
    EXPECT_EQ(GameObject::Find("earnedCoinAmountText")->GetComponent<engine::Text>()->text, "345");
}

}  // namespace
}  // namespace game
