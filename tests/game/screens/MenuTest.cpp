/*
 * Drives the menu through a booted game: panels and their back history, settings, stored defaults
 * and translations. Input goes in mostly as taps on objects found by name, frames are stepped so
 * the menu can react, and the outcome is read from MenuManager, GameValues and PlayerPrefs.
 * PlayerPrefs outlives a reload, while GameContext::Reset clears what the game holds in memory, so
 * a test of what was stored resets first and then loads the menu again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/i18n/Localization.h"
#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/match/AudioManager.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/DynamicTranslation.h"
#include "game/screens/MenuManager.h"
#include "game/screens/StoredProgress.h"
#include "game/state/GameContext.h"
#include "game/state/GameValues.h"
#include "support/GameHarness.h"
#include "tests/game/screens/MenuTestSupport.h"

namespace game {
namespace {

using engine::PlayerPrefs;
using menutest::Menu;
using menutest::Shown;
using menutest::Tap;

class MenuTest : public ::testing::Test {
protected:
    // Leaves the menu open on mainVLG with nothing else in the history, the state from which the
    // tests count their steps.
    void SetUp() override {
        ASSERT_TRUE(harness.Boot());
        harness.Frames(2);
        ASSERT_NE(Menu(), nullptr);
    }
    // Builds a new menu over the same store. A MenuManager pointer taken earlier belongs to the
    // old scene, so callers fetch Menu() again afterwards.
    void ReloadMenu() {
        harness.LoadScene(kMenuScene);
        harness.Frames(2);
        ASSERT_NE(Menu(), nullptr);
    }
    support::GameHarness harness;
};

TEST_F(MenuTest, BackWalksTheHistoryAndQuitsOnlyOnTheMainPanel) {
    menutest::QuitWatch watch;
    EXPECT_EQ(Shown(), "mainVLG");
    ASSERT_TRUE(Tap(harness, "PlayBtn"));
    ASSERT_TRUE(Tap(harness, "Env 0"));
    EXPECT_EQ(Shown(), "playerVLG");
    // These are mainVLG, environmentsPanel and playerVLG, oldest first; each step back takes one
    // off the end.
    EXPECT_EQ(Menu()->menuHistory.size(), 3u);

    menutest::PressBack(harness);
    EXPECT_EQ(Shown(), "environmentsPanel");
    ASSERT_TRUE(Tap(harness, "BackBtn"));  // the panel's back button walks the same history
    EXPECT_EQ(Shown(), "mainVLG");
    EXPECT_FALSE(Menu()->playerVLG->activeSelf());
    EXPECT_FALSE(Menu()->environmentsPanel->activeSelf());
    EXPECT_EQ(watch.quits, 0);

    menutest::PressBack(harness);
    EXPECT_EQ(watch.quits, 1);
    EXPECT_EQ(Menu()->menuHistory.size(), 1u) << "quitting keeps the first panel";
    EXPECT_TRUE(Menu()->mainVLG->activeSelf());
}

// The back key and the panel's back button in the same frame are one step back: the second
// would quit the game from the main panel the first returned to.
TEST_F(MenuTest, TheBackKeyAndTheBackButtonAtOnceGoBackOnePanel) {
    menutest::QuitWatch watch;
    ASSERT_TRUE(Tap(harness, "PlayBtn"));
    EXPECT_EQ(Shown(), "environmentsPanel");
    engine::GameObject* back = engine::GameObject::Find("BackBtn");
    ASSERT_NE(back, nullptr);
    const engine::Vector2 at = engine::RectTransform::Of(*back).worldRect().center();
    // Tap() would run frames after the release, too early for this case. The finger goes down in
    // one frame, then its release and the back key are queued together, so both reach the menu in
    // the next one.
    engine::Input::PushFinger(3, engine::TouchPhase::Began, at);
    harness.Frames(1);
    engine::Input::PushFinger(3, engine::TouchPhase::Ended, at);
    support::GameHarness::PressBack();
    harness.Frames(3);
    EXPECT_EQ(Shown(), "mainVLG");
    EXPECT_EQ(watch.quits, 0);
    menutest::PressBack(harness);  // a later back on the main panel still quits
    EXPECT_EQ(watch.quits, 1);
}

// The first frames do not wait for the music and the environment previews: they are made on
// the art thread and arrive within a few frames, the same pictures a match loads.
TEST_F(MenuTest, TheMusicAndThePreviewsArriveBehindTheFirstFrames) {
    // Real time passes for the art thread while the virtual clock steps the frames.
    const auto waiting = [](bool done) {
        // Sleeps only while the condition is still false, so a finished wait adds no delay.
        if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return done;
    };
    AudioManager* audio = engine::GameObject::FindObjectOfType<AudioManager>();
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(harness.RunUntil(
        [&] { return waiting(audio->audioSourceBG && audio->audioSourceBG->isPlaying()); }, 2500));
    EXPECT_EQ(audio->bgMusic, engine::Resources::Load<engine::AudioClip>("Audio/bgMusic"));

    ASSERT_TRUE(Tap(harness, "PlayBtn"));
    ASSERT_EQ(Shown(), "environmentsPanel");
    for (int e = 0; e < StoredProgress::kEnvironments; ++e) {
        SCOPED_TRACE(e);
        engine::GameObject* card = engine::GameObject::Find("Env " + std::to_string(e));
        ASSERT_NE(card, nullptr);
        auto* preview =
            card->transform().Find("Preview")->gameObject().GetComponent<engine::Image>();
        // Until then the image holds a clear stand-in, so it keeps its place and its taps.
        const auto arrived = [&] { return preview->sprite && preview->sprite->name() != "blank"; };
        // An empty sprite and one named "blank" both count as not arrived, so the wait ends on the
        // real picture.
        ASSERT_TRUE(harness.RunUntil([&] { return waiting(arrived()); }, 2500));
        EXPECT_TRUE(preview->enabled());
        EXPECT_EQ(preview->sprite,
                  engine::Resources::Load<engine::Sprite>("Background/bg-" + std::to_string(e)));
    }
}

// With main, settings and language in the history, ToNthVLG(1) drops the last two and also hides
// main, the entry now at the end. A caller has to open a panel next, as OnProfileLoad does here,
// or the screen stays empty.
TEST_F(MenuTest, ToNthVLGKeepsTheFirstEntriesAndHidesWhatIsThenLast) {
    MenuManager* menu = Menu();
    menu->OnSettings();
    menu->OnLanguage();
    menu->ToNthVLG(1);
    ASSERT_EQ(menu->menuHistory.size(), 1u);
    EXPECT_FALSE(menu->languageVLG->activeSelf());
    EXPECT_FALSE(menu->mainVLG->activeSelf()) << "nothing is shown until the next OpenVLG";
    menu->OnProfileLoad();
    EXPECT_EQ(Shown(), "playerProfilePanel");
}

TEST_F(MenuTest, APanelThatIsNotBuiltYetIsSkippedAndTheHistoryStays) {
    MenuManager* menu = Menu();
    // As a scene without these panels has them.
    menu->groupTable = {};
    menu->leagueVLG = {};
    // The name of an emptied panel field is still accepted, so the call reports true even though
    // it leaves the shown panel and the history as they were.
    EXPECT_TRUE(menu->CallOperation("OpenVLG", std::string("groupTable")));
    EXPECT_TRUE(menu->CallOperation("OpenVLG", std::string("leagueVLG")));
    EXPECT_EQ(Shown(), "mainVLG");
    EXPECT_EQ(menu->menuHistory.size(), 1u);
}

TEST_F(MenuTest, SettingsAreStoredAndComeBackWithTheNextMenu) {
    ASSERT_TRUE(Tap(harness, "SettingsBtn"));
    MenuManager* menu = Menu();
    menu->musicSlider->SetValue(0.2f);
    menu->soundSlider->SetValue(0.0f);
    // The icon depends on whether the volume is zero: 0.0 gives the off icon, 0.2 the on icon.
    EXPECT_EQ(menu->soundText->text, menu->soundOffIcon);
    EXPECT_EQ(menu->musicText->text, menu->musicOnIcon);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music"), 0.2f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sound", 1.0f), 0.0f);
    const bool vibrate = GameValues.vibrate;
    ASSERT_TRUE(Tap(harness, "VibrationBtn"));
    EXPECT_NE(GameValues.vibrate, vibrate);

    // The reset has to come before the reload. Otherwise the new menu could take its volumes from
    // memory, and the store would go untested.
    GameContext::Reset();  // a new process: only the store remembers
    ReloadMenu();
    menu = Menu();
    EXPECT_FLOAT_EQ(menu->musicSlider->value(), 0.2f);
    EXPECT_FLOAT_EQ(menu->soundSlider->value(), 0.0f);
    EXPECT_FLOAT_EQ(GameValues.volumeBG, 0.2f);
    EXPECT_FLOAT_EQ(GameValues.volumeSFX, 0.0f);
    EXPECT_EQ(menu->soundText->text, menu->soundOffIcon) << "the icon follows the stored value";
    EXPECT_TRUE(GameValues.vibrate) << "vibration is not stored and starts on";
}

// Nothing in this body writes the keys. They are there because the menu opened in SetUp stores a
// default for them.
TEST_F(MenuTest, AFreshStartStoresTheDefaultsItReads) {
    for (const char* key : {"EnableTextUI", "earnedCoinAmount", "unlockedLevelIndex",
                            "MapContainer SelectedBtnIndex", "PowerupContainer SelectedBtnIndex",
                            "ObstacleContainer SelectedBtnIndex", "EnvContainer SelectedBtnIndex",
                            "PuckContainer SelectedBtnIndex", "PaddleContainer SelectedBtnIndex"}) {
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("EnableTextUI"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("profile")) << "a profile is stored by its first writer";
    EXPECT_EQ(GameValues.totalLevels, 255);
}

// An index outside its list falls back to 0 at either end, here 40 and -3, while 5 lies within the
// power-up list and is kept. The store is written before the reload because the menu reads the
// selections as it starts.
TEST_F(MenuTest, AStoredSelectionPastItsListPlaysItemZero) {
    PlayerPrefs::SetInt("MapContainer SelectedBtnIndex", 40);
    PlayerPrefs::SetInt("EnvContainer SelectedBtnIndex", -3);
    PlayerPrefs::SetInt("PowerupContainer SelectedBtnIndex", 5);
    ReloadMenu();
    EXPECT_EQ(GameValues.mapDataIndex, 0);
    EXPECT_EQ(GameValues.envSpriteNum, 0);
    EXPECT_EQ(static_cast<int>(GameValues.PowerUp), 5);
}

TEST_F(MenuTest, TheMenuShowsTheStoredBalanceAndAnswersTheAdvertisementHooks) {
    PlayerPrefs::SetInt("earnedCoinAmount", 345);
    ReloadMenu();
    EXPECT_EQ(GameValues.earnedCoinAmount, 345);
    EXPECT_EQ(Menu()->earnedCoinAmountText->text, "345");
    GameValues.earnedCoinAmount = 400;
    // The event makes the menu read GameValues again; the test puts 400 there and not in the
    // store.
    MenuManager::SetEarnedCoinAmountText().Raise();
    EXPECT_EQ(Menu()->earnedCoinAmountText->text, "400");

    engine::GameObject* ad = Menu()->adLoadingPanel.get();
    auto child = [ad](const char* name) {
        return ad->transform().Find(name)->gameObject().activeSelf();
    };
    EXPECT_FALSE(ad->activeSelf()) << "never shown without an advertisement provider";
    gameContext.events.OnSetAdLoadingPanel.Raise(true);
    // True selects the failed state: ErrorObj and Back are switched on and LoadingHalfCircle off,
    // so the player has a way to close the panel.
    gameContext.events.SetLoadingPanelResources.Raise(true);
    EXPECT_TRUE(ad->activeSelf());
    EXPECT_TRUE(child("ErrorObj"));
    EXPECT_TRUE(child("Back"));
    EXPECT_FALSE(child("LoadingHalfCircle"));
    ASSERT_TRUE(Tap(harness, "Back"));
    EXPECT_FALSE(ad->activeSelf());

    // The pause sets the engine's global time scale to 0, so it has to be paired with
    // PlayAllOnShowAd, which puts it back to 1.
    gameContext.events.PauseAllOnShowAd.Raise();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    gameContext.events.PlayAllOnShowAd.Raise();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// Phrase tables of our own, so the test does not depend on the shipped translations.
class TranslationTest : public MenuTest {
protected:
    // The tables are written and the directory switched before MenuTest::SetUp boots the game, so
    // the first menu already finds these phrases. The old directory is saved before the switch,
    // for TearDown to put back.
    void SetUp() override {
        dir_ = harness.dataDir() + "/tables";
        std::filesystem::create_directories(dir_ + "/i18n");
        const struct {
            const char* language;
            const char* play;
        } tables[] = {
            {"English", "Play"}, {"Arabic", "العب"}, {"Hebrew", "שחק"}, {"French", "Jouer"}};
        for (const auto& t : tables) {
            // The temporary stream closes at the end of the statement, so each table is complete
            // on disk before the game boots.
            std::ofstream(dir_ + "/i18n/" + t.language + ".json")
                << "{\"Play\": \"" << t.play << "\"}";
        }
        previous_ = engine::Localization::dataDirectory();
        engine::Localization::SetDataDirectory(dir_);
        MenuTest::SetUp();
    }
    // The directory is shared by the whole process, so leaving it set would point later tests at
    // these tables. googletest runs this even when an assertion in SetUp fails.
    void TearDown() override { engine::Localization::SetDataDirectory(previous_); }
    std::string dir_;
    std::string previous_;
};

TEST_F(TranslationTest, OneTranslatorPerSceneAndASecondDestroysItself) {
    DynamicTranslation* first = DynamicTranslation::instance();
    ASSERT_NE(first, nullptr);
    // The newcomer is the one to go: instance() still gives the first, and one frame later a
    // single translator is left.
    engine::GameObject::Create("Second translator")->AddComponent<DynamicTranslation>();
    harness.Frames(1);
    EXPECT_EQ(DynamicTranslation::instance(), first);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<DynamicTranslation>().size(), 1u);
    ReloadMenu();
    EXPECT_NE(DynamicTranslation::instance(), nullptr) << "the next scene's translator takes over";
}

TEST_F(TranslationTest, ArabicAndHebrewLayTextsOutRightToLeft) {
    engine::Text* text = Menu()->earnedCoinAmountText.get();
    const struct {
        const char* language;
        bool rightToLeft;
        const char* play;
    } cases[] = {{"Arabic", true, "العب"},
                 {"French", false, "Jouer"},
                 {"Hebrew", true, "שחק"},
                 {"English", false, "Play"}};
    // The direction changes with each case, so a flag that is set but never cleared already fails
    // at French.
    for (const auto& c : cases) {
        ASSERT_TRUE(Tap(harness, "LanguageBtn"));
        ASSERT_TRUE(Tap(harness, c.language)) << c.language;
        EXPECT_EQ(Shown(), "mainVLG") << "a language button goes back one panel";
        EXPECT_EQ(engine::Localization::CurrentLanguage(), c.language);
        // The phrase comes back exactly as the table holds it. Right to left is carried by the
        // flag on the text, not by reordering the characters.
        EXPECT_EQ(DynamicTranslation::instance()->TranslateTextMeshString("Play", text), c.play);
        EXPECT_EQ(text->rightToLeft, c.rightToLeft) << c.language;
        const auto* label = engine::GameObject::Find("PlayBtn")->transform().Find("Label");
        EXPECT_EQ(label->gameObject().GetComponent<engine::Text>()->text, c.play)
            << "captions follow the language at once";
    }
}

// Right-to-left languages get the panels in mirror image, others get them back; a menu opened
// in Arabic starts mirrored.
TEST_F(TranslationTest, PanelsAreMirroredForRightToLeftLanguages) {
    const auto centreX = [](engine::GameObject* panel, const char* child) {
        return engine::RectTransform::Of(panel->transform().Find(child)->gameObject())
            .screenRect()
            .center()
            .x;
    };
    // A settings row reads label then control; the coins sit in the reader's far corner.
    const auto mirrored = [&] {
        // From left to right the label sits left of its control and the coins lie in the right
        // half, so both flags are false; mirroring turns both true. The settings panel is measured
        // here without being opened.
        const bool labelRight = centreX(Menu()->settingsVLG.get(), "MusicLabel") >
                                centreX(Menu()->settingsVLG.get(), "musicText");
        const bool coinsLeft = centreX(Menu()->mainVLG.get(), "Coins") <
                               static_cast<float>(engine::Screen::width()) / 2.0f;
        EXPECT_EQ(labelRight, coinsLeft) << "one layout, not half of each";
        return labelRight;
    };
    EXPECT_FALSE(mirrored());
    // Going from Arabic to Hebrew must leave the panels mirrored, which fails if each change of
    // language simply flips them. The list ends in Arabic so that the reload below starts from a
    // stored right-to-left choice.
    const struct {
        const char* language;
        bool mirrored;
    } cases[] = {{"Arabic", true}, {"Hebrew", true}, {"French", false}, {"Arabic", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(Tap(harness, "LanguageBtn"));
        ASSERT_TRUE(Tap(harness, c.language));
        EXPECT_EQ(mirrored(), c.mirrored);
    }
    ReloadMenu();
    EXPECT_TRUE(mirrored()) << "the next menu opens in Arabic, mirrored";
    ASSERT_TRUE(Tap(harness, "LanguageBtn"));
    ASSERT_TRUE(Tap(harness, "English"));
    EXPECT_FALSE(mirrored());
}

TEST_F(TranslationTest, TheChosenLanguageSurvivesARestart) {
    ASSERT_TRUE(Tap(harness, "LanguageBtn"));
    ASSERT_TRUE(Tap(harness, "Hebrew"));
    EXPECT_EQ(PlayerPrefs::GetString("language"), "Hebrew");
    // Without the resets Hebrew could still be current in memory, and the reload would prove
    // nothing about the store.
    engine::Runtime::worldReset().Raise();  // a new process starts in the default language
    GameContext::Reset();
    ReloadMenu();
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "Hebrew");

    PlayerPrefs::SetString("language", "Klingon");  // no such table: logged, English plays
    engine::Runtime::worldReset().Raise();
    ReloadMenu();
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "English");
}

}  // namespace
}  // namespace game
