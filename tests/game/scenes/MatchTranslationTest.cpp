/*
 * Starts free-play and cup matches in several languages and checks that captions, the countdown
 * and the pause title show translated words in the right reading direction. StartMatch sets the
 * language and then loads the match; the finder functions search whichever scene is active, so
 * they are called after it. Expected words come from Localization::Translate itself, so two of the
 * tests also check that a word differs from its English key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DirectMatchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/i18n/Localization.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Text.h"
#include "game/match/Timer.h"
#include "game/screens/MenuPhrase.h"
#include "game/screens/MenuTestSupport.h"
#include "support/GameHarness.h"

namespace game {
namespace {

using engine::Localization;

// The text of that name anywhere in the scene, shown or hidden.
engine::Text* FindText(const std::string& name) {
    // Passing true takes in inactive objects, which matters for texts on panels that are not open.
    // The first match wins, so a second text of the same name goes unseen.
    for (engine::Transform* root : engine::SceneManager::GetActiveScene().roots()) {
        for (engine::Text* text : root->gameObject().GetComponentsInChildren<engine::Text>(true)) {
            if (text->gameObject().name() == name) return text;
        }
    }
    return nullptr;
}

// The caption sits on the button's first child, not on the button itself. The result is null when
// no root has a NextBtn; if several do, the last one wins, as the loop does not stop.
engine::Text* NextLabel() {
    engine::GameObject* next = nullptr;
    for (engine::Transform* root : engine::SceneManager::GetActiveScene().roots()) {
        if (engine::Transform* t = root->Find("NextBtn")) next = &t->gameObject();
    }
    return next != nullptr
               ? next->transform().GetChild(0)->gameObject().GetComponent<engine::Text>()
               : nullptr;
}

// Every text of the scene that is one of its fixed captions.
std::vector<engine::Text*> FixedCaptions() {
    std::vector<engine::Text*> out;
    for (engine::Transform* root : engine::SceneManager::GetActiveScene().roots()) {
        for (MenuPhrase* phrase : root->gameObject().GetComponentsInChildren<MenuPhrase>(true)) {
            if (auto* text = phrase->gameObject().GetComponent<engine::Text>()) out.push_back(text);
        }
    }
    return out;
}

class MatchTranslationTest : public ::testing::Test {
protected:
    // Starts a direct match with the shipped phrase tables in that language.
    void StartMatch(const std::string& language, bool cup) {
        // The language must be current before the scene loads, since two of the tests never change
        // it afterwards. A failed ASSERT leaves only this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        Localization::SetDataDirectory(engine::Resources::DataPath());
        ASSERT_TRUE(Localization::SetLanguage(language));
        ASSERT_NO_FATAL_FAILURE(scenetest::LoadDirectMatch(harness, cup));
        ASSERT_TRUE(harness.RunUntilTableReady());
    }

    support::GameHarness harness;
};

struct LanguageCase {
    const char* language;
    bool cup;
    bool rightToLeft;
};

TEST_F(MatchTranslationTest, EveryCaptionOfTheSceneIsInTheCurrentLanguage) {
    // Both reading directions are tried in both kinds of match: French and Arabic in free play,
    // German and Hebrew in a cup match.
    const LanguageCase cases[] = {
        {"French", false, false},
        {"Arabic", false, true},
        {"Hebrew", true, true},
        {"German", true, false},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.cup ? " cup match" : " free play"));
        ASSERT_NO_FATAL_FAILURE(StartMatch(c.language, c.cup));
        // The shipped table really translates: the pause title is not the English one.
        engine::Text* title = FindText("Title");
        ASSERT_NE(title, nullptr);
        EXPECT_NE(title->text, "PAUSED");

        const std::vector<engine::Text*> captions = FixedCaptions();
        // Without a lower bound the loop below would pass on an empty list.
        EXPECT_GT(captions.size(), 15u);
        for (engine::Text* text : captions) {
            const std::string& phrase = text->gameObject().GetComponent<MenuPhrase>()->phrase;
            EXPECT_EQ(text->text, Localization::Translate(phrase)) << phrase;
            EXPECT_EQ(text->rightToLeft, c.rightToLeft) << phrase;
        }
        engine::Text* next = NextLabel();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->text, Localization::Translate("NEXT"));
        EXPECT_EQ(next->rightToLeft, c.rightToLeft);
        if (!c.cup) {
            engine::Text* limit = FindText("MaxScoreText");
            ASSERT_NE(limit, nullptr);
            EXPECT_EQ(limit->text, Localization::Translate("FIRST TO") + " 4");
            EXPECT_EQ(limit->rightToLeft, c.rightToLeft);
            engine::Text* caption = FindText("CurrentLevelNumber");
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->text, Localization::Translate("FREEPLAY"));
            EXPECT_EQ(caption->rightToLeft, c.rightToLeft);
        }
    }
}

// The words the clock sets while the match starts are in the match's language.
TEST_F(MatchTranslationTest, TheCountdownSpeaksTheLanguage) {
    for (const LanguageCase& c :
         {LanguageCase{"French", false, false}, LanguageCase{"Arabic", true, true}}) {
        SCOPED_TRACE(c.language);
        ASSERT_NO_FATAL_FAILURE(StartMatch(c.language, c.cup));
        engine::Text* headline = FindText("TournamentModeDisplay");
        engine::Text* count = FindText("CountDown");
        ASSERT_NE(headline, nullptr);
        ASSERT_NE(count, nullptr);
        // Waiting for the 3 fixes the moment at which the headline is read.
        ASSERT_TRUE(harness.RunUntil([&] { return count->text == "3"; }, 600));
        EXPECT_EQ(headline->text, Localization::Translate(Timer::kGetReady));
        EXPECT_NE(headline->text, Timer::kGetReady);
        EXPECT_EQ(headline->rightToLeft, c.rightToLeft);
        ASSERT_TRUE(harness.RunUntil(
            [&] { return count->text == Localization::Translate(Timer::kGo); }, 600));
        // If the lookup handed back the key itself, the wait above would still succeed; this check
        // rules that out.
        EXPECT_NE(count->text, Timer::kGo);
        EXPECT_EQ(count->rightToLeft, c.rightToLeft);
    }
}

// A caption shown after a language change shows the new language, laid out its way.
TEST_F(MatchTranslationTest, FixedCaptionsFollowALanguageChange) {
    ASSERT_NO_FATAL_FAILURE(StartMatch("French", false));
    // The pause panel has not been opened yet, so its title has to be in Hebrew by the time the
    // tap shows it.
    ASSERT_TRUE(Localization::SetLanguage("Hebrew"));
    ASSERT_TRUE(menutest::Tap(harness, "PauseButton"));
    engine::Text* title = FindText("Title");
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(title->gameObject().activeInHierarchy());
    EXPECT_EQ(title->text, Localization::Translate("PAUSED"));
    EXPECT_TRUE(title->rightToLeft);
    // The panel stays open and the same Text is read again with no frame in between, so the change
    // has to reach it during SetLanguage. Going from Hebrew to Spanish also makes the direction
    // flag turn back to false.
    ASSERT_TRUE(Localization::SetLanguage("Spanish"));
    EXPECT_EQ(title->text, Localization::Translate("PAUSED")) << "a caption on screen changes too";
    EXPECT_FALSE(title->rightToLeft);
}

}  // namespace
}  // namespace game
