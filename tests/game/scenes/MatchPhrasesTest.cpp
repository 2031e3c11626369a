#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "DirectMatchSupport.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/i18n/Localization.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Text.h"
#include "game/match/Timer.h"
#include "game/screens/MenuPhrase.h"
#include "support/GameHarness.h"

namespace game {
namespace {

// Every word the match screens show, from the scene or set while playing, has a phrase in
// the tables, so each language can show it.
std::vector<std::string> Captions() {
    std::vector<std::string> out = {Timer::kGetReady, Timer::kExtraTime, Timer::kKnockout,
                                    Timer::kGo, "FREEPLAY"};
    for (engine::Transform* root : engine::SceneManager::GetActiveScene().roots()) {
        for (engine::Text* text : root->gameObject().GetComponentsInChildren<engine::Text>(true)) {
            out.push_back(text->text);
        }
    }
    return out;
}

bool HasWords(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

TEST(MatchPhrasesTest, EveryCaptionOfTheMatchScreensIsAPhrase) {
    engine::Localization::SetDataDirectory(engine::Resources::DataPath());
    for (const bool cup : {false, true}) {
        SCOPED_TRACE(cup ? "cup match" : "free play");
        support::GameHarness harness;
        ASSERT_NO_FATAL_FAILURE(scenetest::LoadDirectMatch(harness, cup));
        ASSERT_TRUE(harness.RunUntilTableReady());
        int words = 0;
        for (std::string caption : Captions()) {
            // "FIRST TO " is followed by the score limit.
            caption.erase(caption.find_last_not_of(" 0123456789") + 1);
            if (!HasWords(caption) || caption == "II") continue;  // numbers, icons, the pause sign
            ++words;
            EXPECT_TRUE(engine::Localization::HasPhrase(caption)) << '"' << caption << '"';
        }
        EXPECT_GT(words, 20);
    }
}

// The menu's captions are looked up by their phrase names: each must be in the tables, or a
// language would show the English stand-in.
TEST(MatchPhrasesTest, EveryPhraseTheMenuLooksUpIsInTheTables) {
    engine::Localization::SetDataDirectory(engine::Resources::DataPath());
    support::GameHarness harness;
    ASSERT_TRUE(harness.Boot());
    int phrases = 0;
    for (engine::Transform* root : engine::SceneManager::GetActiveScene().roots()) {
        for (MenuPhrase* caption : root->gameObject().GetComponentsInChildren<MenuPhrase>(true)) {
            ++phrases;
            EXPECT_TRUE(engine::Localization::HasPhrase(caption->phrase))
                << '"' << caption->phrase << '"';
        }
    }
    EXPECT_GT(phrases, 20);
}

}  // namespace
}  // namespace game
