/*
 * Works the profile panel as a player does, typing names and picking an avatar, and compares what
 * it shows with what PlayerPrefs holds under "profile". Stored profiles are JSON, written by a
 * test before Open() and read back through Stored(). That order matters because the panel fills
 * itself from the store as it opens.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/JsonUtility.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/ProfileLoader.h"
#include "game/state/GameValues.h"
#include "support/GameHarness.h"
#include "tests/game/screens/MenuTestSupport.h"

namespace game {
namespace {

using engine::PlayerPrefs;
using menutest::Tap;

class ProfileTest : public ::testing::Test {
protected:
    // Called by each test rather than from SetUp, so that a profile can be put in the store before
    // the game boots.
    void Open() {
        ASSERT_TRUE(harness.Boot());
        harness.Frames(2);
        ASSERT_TRUE(Tap(harness, "ProfileBtn"));
        profile = engine::GameObject::FindObjectOfType<ProfileLoader>();
        ASSERT_NE(profile, nullptr);
    }
    std::string Name() const { return profile->playerName->text; }
    // A missing or unreadable profile reads as a default one.
    PlayerProfile Stored() const {
        return engine::JsonUtility::FromJson<PlayerProfile>(PlayerPrefs::GetString("profile"))
            .value_or(PlayerProfile{});
    }
    support::GameHarness harness;
    ProfileLoader* profile = nullptr;
};

TEST_F(ProfileTest, ANewProfileAsksForANameAtRankZeroWithAnEmptyBar) {
    Open();
    EXPECT_EQ(Name(), "Enter Name");
    EXPECT_EQ(profile->playerRank->text, "Rank: 0");
    const auto* fill =
        profile->profileBar->transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
    EXPECT_EQ(profile->gamesWon->text, "Games Won: 0");
}

TEST_F(ProfileTest, StoredProgressShowsRankBarStatisticsAndCups) {
    PlayerProfile p;
    p.playerName = "Ada";
    // 45 xp shows as 2.25 ranks, the whole part in the text and 0.25 in the bar, which fits 20 xp
    // to a rank.
    p.xp = 45;
    p.gamesWon = 3;
    p.winRate = 0.123456f;
    p.winHard = 2;
    p.numberOfCupWins = {0, 1, 0, 0, 4};
    PlayerPrefs::SetString("profile", engine::JsonUtility::ToJson(p));
    Open();
    EXPECT_EQ(Name(), "Name: Ada");
    EXPECT_EQ(profile->playerRank->text, "Rank: 2");
    const auto* fill =
        profile->profileBar->transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
    EXPECT_EQ(profile->winRate->text, "Win Rate: 12.35 %");
    EXPECT_EQ(profile->winHard->text, "Win in Hard: 2");
    ASSERT_TRUE(Tap(harness, "leagueButton"));
    EXPECT_FALSE(profile->infoVLG->activeSelf());
    // The count is the text on the cup's third child. The cups share the order of numberOfCupWins,
    // so index 1 shows 1 and index 4 shows 4.
    auto count = [&](int cup) {
        return profile->cups[cup]
            ->transform()
            .GetChild(2)
            ->gameObject()
            .GetComponent<engine::Text>()
            ->text;
    };
    EXPECT_EQ(count(1), "1");
    EXPECT_EQ(count(4), "4");
}

// The rate becomes a percentage with at most two decimals: 0.5 gives 50 and 2/3 gives 66.67.
// 0.00125f is held as slightly less than 0.00125, so it comes out as 0.12 and not 0.13. The
// function is static and needs no booted game.
TEST(ProfileWinRateTest, HundredthsOfAPercentWithoutTrailingZeros) {
    const struct {
        float rate;
        const char* shown;
    } cases[] = {{0.0f, "0"},          {0.5f, "50"},  {2.0f / 3.0f, "66.67"},
                 {0.123456f, "12.35"}, {1.0f, "100"}, {0.00125f, "0.12"}};
    for (const auto& c : cases) EXPECT_EQ(ProfileLoader::WinRatePercent(c.rate), c.shown) << c.rate;
}

TEST_F(ProfileTest, TheNameIsTypedIntoTheFieldKeptToElevenCharactersAndStored) {
    Open();
    ASSERT_TRUE(Tap(harness, "NameBtn"));
    ASSERT_TRUE(profile->nameInputPanel->activeSelf());
    ASSERT_TRUE(Tap(harness, "InputField"));
    ASSERT_TRUE(profile->inputField->isFocused());
    // The limit cuts within a single event, dropping the "p", and the full field then takes
    // nothing from the next one.
    menutest::Type(harness, "Constantinop");  // twelve characters
    menutest::Type(harness, "le");
    EXPECT_EQ(profile->inputField->text(), "Constantino");
    ASSERT_TRUE(Tap(harness, "NameOkBtn"));
    EXPECT_FALSE(profile->nameInputPanel->activeSelf());
    EXPECT_EQ(Name(), "Name: Constantino");
    EXPECT_EQ(Stored().playerName, "Constantino");
    EXPECT_EQ(GameValues.playerProfile.playerName, "Constantino");
}

TEST_F(ProfileTest, TypedNamesAreKeptAsAPlayerMeansThem) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"  Ada  ", "Ada"},                 // spaces around the name are dropped
        {"   ", ""},                        // spaces alone are no name
        {"Jo\tAnn", "JoAnn"},               // a control character cannot be typed
        {"عمر", "عمر"},                     // any script, counted by characters
        {"ÉtienneÉtienne", "ÉtienneÉtie"},  // eleven characters, not eleven bytes
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(Tap(harness, "NameBtn"));
        ASSERT_TRUE(Tap(harness, "InputField"));
        // The field is emptied so that a case does not type onto the text of the one before.
        profile->inputField->SetTextWithoutNotify("");
        menutest::Type(harness, c.typed);
        ASSERT_TRUE(Tap(harness, "NameOkBtn"));
        EXPECT_EQ(Stored().playerName, c.stored);
    }
}

TEST_F(ProfileTest, AnEmptyNameIsStoredAndAskedForAgainNextTime) {
    PlayerProfile p;
    p.playerName = "Ada";
    p.gamePlayed = 7;
    PlayerPrefs::SetString("profile", engine::JsonUtility::ToJson(p));
    Open();
    ASSERT_TRUE(Tap(harness, "NameBtn"));
    // OK without typing counts as choosing an empty name, which replaces "Ada".
    ASSERT_TRUE(Tap(harness, "NameOkBtn"));
    // Right after OK the label shows the empty name as it is; the prompt returns when the panel is
    // opened again.
    EXPECT_EQ(Name(), "Name: ");
    EXPECT_EQ(Stored().playerName, "");
    EXPECT_EQ(Stored().gamePlayed, 7) << "the rest of the profile is kept";
    ASSERT_TRUE(Tap(harness, "BackBtn"));
    ASSERT_TRUE(Tap(harness, "ProfileBtn"));
    EXPECT_EQ(Name(), "Enter Name");
}

TEST_F(ProfileTest, AnUnreadableStoredProfileIsLeftAloneAndANewOneShows) {
    PlayerPrefs::SetString("profile", "{\"playerName\": \"Ada\", ");
    Open();
    EXPECT_EQ(Name(), "Enter Name");
    // The raw string is compared because Stored() would turn the damaged text into a default
    // profile and hide a rewrite.
    EXPECT_EQ(PlayerPrefs::GetString("profile"), "{\"playerName\": \"Ada\", ");
}

TEST_F(ProfileTest, AnAvatarPickedFromTheGridReplacesThePicture) {
    Open();
    ASSERT_TRUE(Tap(harness, "Avatar"));
    ASSERT_TRUE(profile->avatarPanel->activeSelf());
    ASSERT_TRUE(Tap(harness, "Avatar 3"));
    EXPECT_FALSE(profile->avatarPanel->activeSelf());
    const auto* picture =
        profile->avatar->transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
    // The sprite's name ties the picture to the tapped entry: "Avatar 3" puts avatar-3 on the
    // first child of the avatar.
    EXPECT_EQ(picture->sprite->name(), "avatar-3");
}

}  // namespace
}  // namespace game
