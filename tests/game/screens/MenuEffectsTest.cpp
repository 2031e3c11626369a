/*
 * Checks the small effects of the menu screens on objects built by hand instead of a loaded scene.
 * A test creates a dormant object, adds the component, fills in its references and then activates
 * it, because activation is what starts the effect. Time moves on only through the fixture's
 * Frames and Seconds, so springs, repeats and coroutines can be checked at chosen moments. Frame
 * rate, bloom, the log sink and GameValues are shared by the whole process, so tests set the ones
 * they depend on first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteGlow.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/effects/AutoRGBGlowCycle.h"
#include "game/effects/EffectsFixture.h"
#include "game/screens/MainMenueEffects.h"
#include "game/screens/PostProcessLayer.h"
#include "game/screens/RateUs.h"
#include "game/screens/TitleAppearEffect.h"
#include "game/state/GameContext.h"

namespace game::screenstest {
namespace {

using effectstest::EffectsTest;
using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Builds a title with three word objects, of which the third carries the glow that changes colour.
class TitleTest : public EffectsTest {
protected:
    // The title stays dormant while its fields are filled in, so the effect never starts with
    // missing words. Each test decides when the first showing begins.
    void SetUp() override {
        title_ = Dormant("title");
        effect_ = title_->AddComponent<TitleAppearEffect>();
        for (int i = 0; i < 3; ++i)
            words_.push_back(title_->CreateChild("word " + std::to_string(i)));
        glow_ = words_[2]->AddComponent<engine::SpriteGlow>();
        effect_->TitleWordFirst = words_[0];
        effect_->TitleWordSecond = words_[1];
        effect_->TitleWordThird = words_[2];
    }
    // The x axis stands for the whole scale here.
    float ScaleOf(int word) const { return words_[word]->transform().localScale().x; }

    GameObject* title_ = nullptr;
    TitleAppearEffect* effect_ = nullptr;
    std::vector<GameObject*> words_;
    engine::SpriteGlow* glow_ = nullptr;
};

TEST_F(TitleTest, WordsSpringInOneAfterAnother) {
    // Sets another value first, so that the 90 below can only come from showing the title.
    engine::Application::SetTargetFrameRate(-1);
    title_->SetActive(true);
    EXPECT_EQ(engine::Application::targetFrameRate(), 90);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(ScaleOf(i), 0.0f) << i;
    // The words start one after another: at 0.2 s the first has moved and the second has not, at
    // 0.5 s the second has moved and the third has not. By 4.7 s the springs have settled at 20.
    Seconds(0.2);
    // Compared with 0 alone, since a spring may pass its target on the way and its exact value at
    // this moment is not fixed.
    EXPECT_NE(ScaleOf(0), 0.0f);
    EXPECT_FLOAT_EQ(ScaleOf(1), 0.0f);
    Seconds(0.3);
    EXPECT_NE(ScaleOf(1), 0.0f);
    EXPECT_FLOAT_EQ(ScaleOf(2), 0.0f);
    Seconds(4.2);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(ScaleOf(i), 20.0f) << i;
}

TEST_F(TitleTest, HidingStopsTheWordsStillWaiting) {
    title_->SetActive(true);
    Seconds(0.1);
    title_->SetActive(false);
    // Shown and hidden again without a frame between, which checks that words queued by a second
    // showing are stopped too, not just those of the first.
    title_->SetActive(true);  // a new showing starts from nothing again
    title_->SetActive(false);
    Seconds(5.0);
    EXPECT_FLOAT_EQ(ScaleOf(1), 0.0f);
    EXPECT_FLOAT_EQ(ScaleOf(2), 0.0f);
}

TEST_F(TitleTest, TheThirdWordChangesItsGlowOnceASecondFromThreeSecondsHoweverOftenShown) {
    // A fixed seed makes the colours the same on each run.
    engine::Random::InitState(7);
    // Channels of 0.5 can never be a real pick, because picked channels are 0 or 1 with alpha 1.
    // Any other colour on the glow therefore means that a change has happened.
    const Color sentinel{0.5f, 0.5f, 0.5f, 0.5f};
    glow_->glowColor = sentinel;
    // Shown, hidden and shown again half a second later: its repeats must not pile up.
    title_->SetActive(true);
    // Counted from the last showing, repeats left over from the first would come 1.5 s early, at
    // 1.5 s instead of 3 s, and would also raise the count.
    Seconds(0.5);
    title_->SetActive(false);
    Seconds(1.0);
    title_->SetActive(true);
    int changes = 0;
    double firstChange = -1.0;
    // Half a second more than the change at 8 s needs, and half a second short of the one at 9 s.
    const int frames = static_cast<int>(8.5 / kFrame);
    for (int i = 1; i <= frames; ++i) {
        Frames(1);
        if (glow_->glowColor == sentinel) continue;
        if (firstChange < 0.0) firstChange = i * kFrame;
        ++changes;
        const Color c = glow_->glowColor;
        for (float channel : {c.r, c.g, c.b}) EXPECT_TRUE(channel == 0.0f || channel == 1.0f);
        EXPECT_FLOAT_EQ(c.a, 1.0f);
        // Putting the marker back makes the next change visible even when the same colour is
        // picked twice running.
        glow_->glowColor = sentinel;
    }
    // The change may land a frame or two beside the exact second, because time advances in whole
    // frames.
    EXPECT_NEAR(firstChange, 3.0, 2 * kFrame);
    EXPECT_EQ(changes, 6) << "3, 4, 5, 6, 7 and 8 s after the last showing";
}

TEST_F(EffectsTest, MainMenuShowsTheCoinsAndClearsTheLevelGame) {
    engine::PlayerPrefs::SetInt("earnedCoinAmount", 1234);
    // Set beforehand so that the check below shows the menu clearing it.
    GameValues.isLevelGame = true;
    GameObject* menu = Dormant("menu");
    auto* effects = menu->AddComponent<MainMenueEffects>();
    GameObject* coins = menu->CreateChild("coins");
    auto* text = coins->AddComponent<engine::Text>();
    effects->earnedCoinAmountTxt = text;
    menu->SetActive(true);
    EXPECT_FALSE(GameValues.isLevelGame);
    EXPECT_EQ(text->text, "1234");
    // Changing the stored amount after activation tells the second write, on the first frame,
    // apart from the one made on activation.
    engine::PlayerPrefs::SetInt("earnedCoinAmount", 1300);
    Frames(1);
    EXPECT_EQ(text->text, "1300") << "written again on the first frame";
}

TEST_F(EffectsTest, TheAchievementGlowWaitsForAReachedUnclaimedLevel) {
    struct Case {
        const char* what;
        std::vector<int> levels;
        int unlocked;
        std::vector<bool> claimed;
        bool glows;
    };
    // The glow needs a level index not above the unlocked one whose flag is false or missing. With
    // levels {4, 9, 14}, 9 unlocked and only the first claimed, index 9 is reached and unclaimed,
    // so it glows; with 8 unlocked it does not.
    const std::vector<Case> cases = {
        {"every reached achievement claimed", {4, 9, 14}, 9, {true, true, false}, false},
        {"a reached one unclaimed", {4, 9, 14}, 9, {true, false, false}, true},
        {"only unreached ones unclaimed", {4, 9, 14}, 8, {true, false, false}, false},
        {"the unlocked level itself counts as reached", {4}, 4, {false}, true},
        {"a reached level with no flag stored is unclaimed", {4, 9}, 20, {true}, true},
        {"no achievements", {}, 254, {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MainMenueEffects::AchievementWaiting(c.levels, c.unlocked, c.claimed), c.glows)
            << c.what;
    }

    GameObject* icon = GameObject::Create("achievement icon");
    icon->AddComponent<engine::SpriteGlow>();
    auto* cycle = icon->AddComponent<AutoRGBGlowCycle>();
    GameObject* menu = Dormant("menu");
    auto* effects = menu->AddComponent<MainMenueEffects>();
    effects->AchievementIcon = icon;
    menu->SetActive(true);
    // Calls the method by its name with an argument, the way a scene's event would, while the
    // direct call below switches the glow back on.
    ASSERT_TRUE(effects->CallOperation("EnableAchivementGlow", false));
    EXPECT_FALSE(cycle->enabled());
    effects->EnableAchivementGlow(true);
    EXPECT_TRUE(cycle->enabled());
}

// The target height depends on the menu object, not on the button: 100 + 20 gives 120. The button
// keeps its own x of 30.
TEST_F(EffectsTest, ThePlayButtonGrowsAndRisesAboveTheMenuObject) {
    GameObject* menu = Dormant("menu");
    menu->transform().SetPosition({0.0f, 100.0f, 0.0f});
    auto* effects = menu->AddComponent<MainMenueEffects>();
    GameObject* play = GameObject::Create("play");
    play->transform().SetPosition({30.0f, 0.0f, 0.0f});
    effects->playbutton = play;
    menu->SetActive(true);
    ASSERT_TRUE(effects->CallOperation("AnimatePlayButton"));
    // Halfway through, the button must be between its start and its goal, which rules out a jump
    // straight to the end.
    Seconds(0.25);
    EXPECT_GT(play->transform().position().y, 0.0f);
    EXPECT_LT(play->transform().position().y, 120.0f);
    Seconds(0.3);
    EXPECT_EQ(play->transform().localScale(), (Vector3{80.0f, 80.0f, 80.0f}));
    EXPECT_EQ(play->transform().position(), (Vector3{30.0f, 120.0f, 0.0f}));
}

TEST_F(EffectsTest, SetTextHLGEndsAfterTheFrame) {
    GameObject* menu = GameObject::Create("menu");
    auto* effects = menu->AddComponent<MainMenueEffects>();
    auto* text = menu->AddComponent<engine::Text>();
    // Starting the coroutine runs it up to its first wait at once, so the text is set before a
    // frame has passed and the handle is still running.
    const engine::RoutineHandle handle =
        effects->StartCoroutine(effects->SetTextHLG(text, "Level 12"));
    EXPECT_EQ(text->text, "Level 12");
    EXPECT_TRUE(effects->IsRunning(handle));
    Frames(1);
    EXPECT_FALSE(effects->IsRunning(handle));
}

// Bloom must follow the panel's visibility, using the layer that was set or else the one on the
// panel itself. With neither, showing the panel logs one error and leaves bloom off.
TEST_F(EffectsTest, TheRatingPanelGlowsOnlyWhileShown) {
    struct Case {
        const char* what;
        bool layerOnCamera;
        bool layerOnPanel;
        bool glowsWhileShown;
    };
    const Case cases[] = {
        {"the camera's layer", true, false, true},
        {"the panel's own layer when none is set", false, true, true},
        {"no layer at all", false, false, false},
    };
    for (const Case& c : cases) {
        // Bloom is a global switch, so it is turned off first to keep one case from deciding the
        // next.
        engine::RenderSystem::SetBloomEnabled(false);
        std::vector<std::string> errors;
        // The sink writes into a vector local to this loop pass, so the previous sink has to be
        // put back before the pass ends.
        auto previous =
            engine::Log::SetSink([&errors](engine::LogLevel level, const std::string& line) {
                if (level == engine::LogLevel::Error) errors.push_back(line);
            });
        GameObject* camera = GameObject::Create("camera");
        // The camera has a layer in all three cases. It counts only when it is assigned, so the
        // last case also shows that RateUs does not go looking for one.
        auto* cameraLayer = camera->AddComponent<PostProcessLayer>();
        GameObject* panel = Dormant("rate us");
        if (c.layerOnPanel) panel->AddComponent<PostProcessLayer>();
        auto* rateUs = panel->AddComponent<RateUs>();
        if (c.layerOnCamera) rateUs->postProcessLayer = cameraLayer;
        EXPECT_FALSE(engine::RenderSystem::bloomEnabled()) << c.what;
        panel->SetActive(true);
        EXPECT_EQ(engine::RenderSystem::bloomEnabled(), c.glowsWhileShown) << c.what;
        EXPECT_EQ(errors.size(), c.glowsWhileShown ? 0u : 1u) << c.what;
        ASSERT_TRUE(rateUs->CallOperation("Hide"));
        EXPECT_FALSE(panel->activeSelf()) << c.what;
        EXPECT_FALSE(engine::RenderSystem::bloomEnabled()) << c.what;
        engine::Log::SetSink(previous);
        engine::Destroy(camera);
        engine::Destroy(panel);
        Frames(1);
    }
}

}  // namespace
}  // namespace game::screenstest
