/*
 * Checks the flag lists behind the cups, first on the shipped data and then on small folders made
 * for each test. TeamNames gives a cup's sorted names, LoadFlags fills GameValues.flagSprites in
 * the same order, and FlagSprite finds a flag by name whichever cup is loaded. The shared order
 * matters because a team's id is its position in the list. The folder tests point Resources at a
 * temporary directory, write flags or broken files into it, and then look at the lists, the
 * sprites and the log.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/platform/ImageFile.h"
#include "engine/platform/Resources.h"
#include "game/state/GameValues.h"
#include "game/tournament/FlagList.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// "World Cup" is left out on purpose: its list is checked against the union of these four.
const std::vector<std::string> kContinentalCups = {"African Cup", "Asian Cup", "American Cup",
                                                   "European Cup"};

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes outside ASCII can be where char is signed.
std::string Folded(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The shipped data: every cup's list as the menu will see it.
TEST(FlagListDataTest, EveryCupListsAtLeastItsTeamsSortedAndUnique) {
    std::set<std::string> union_;
    for (const std::string& cup : kContinentalCups) {
        const std::vector<std::string>& names = FlagList::TeamNames(cup);
        EXPECT_GE(names.size(), 16u) << cup;
        for (size_t i = 1; i < names.size(); ++i) {
            // Strictly less, so this rules out repeats as well as disorder, including two names
            // that differ only in case.
            EXPECT_LT(Folded(names[i - 1]), Folded(names[i])) << cup;
        }
        union_.insert(names.begin(), names.end());
    }
    const std::vector<std::string>& world = FlagList::TeamNames("World Cup");
    EXPECT_GE(world.size(), 32u);
    // Comparing sets hides repeats, so the sizes are compared as well: a name listed twice would
    // leave the sets equal but make the list one longer.
    EXPECT_EQ(std::set<std::string>(world.begin(), world.end()), union_);
    EXPECT_EQ(world.size(), union_.size());  // a team in two folders appears once
    EXPECT_EQ(std::count(world.begin(), world.end(), "Turkey"), 1);
    // Stored team ids are positions: asking again gives the very same list.
    EXPECT_EQ(&FlagList::TeamNames("World Cup"), &world);
}

// Real pixels: the decoded flags look like the flags (stripes where they belong).
TEST(FlagListDataTest, LoadFlagsFillsTheSpritesOfTheListWithRealPixels) {
    FlagList::LoadFlags("World Cup");
    const std::vector<std::string>& names = FlagList::TeamNames("World Cup");
    ASSERT_EQ(GameValues.flagSprites.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        const auto& sprite = GameValues.flagSprites[i];
        ASSERT_NE(sprite, nullptr) << names[i];
        // Sprite i must carry name i, since the same team id is used as an index into both lists.
        EXPECT_EQ(sprite->name(), names[i]);
        EXPECT_EQ(sprite->texture()->width(), 250) << names[i];
        EXPECT_GT(sprite->texture()->height(), 90) << names[i];  // Qatar is the narrowest
        EXPECT_LE(sprite->texture()->height(), 250) << names[i];
        // Four bytes per pixel: a flag of 250 by 150 must hold 150000 bytes.
        EXPECT_EQ(sprite->texture()->pixels().size(),
                  4u * sprite->texture()->width() * sprite->texture()->height());
    }
    const auto germany = std::find(names.begin(), names.end(), "Germany") - names.begin();
    const engine::Texture& de = *GameValues.flagSprites[static_cast<size_t>(germany)]->texture();
    // Column 125 is the middle of the 250 pixel width, and row 5 lies just inside the edge. Black
    // is expected there and gold near the last row, which also fixes that rows count from the top
    // down.
    const engine::Color top = de.GetPixel(125, 5);
    const engine::Color bottom = de.GetPixel(125, de.height() - 5);
    EXPECT_LT(top.r + top.g + top.b, 0.1f);  // black
    EXPECT_GT(bottom.r, 0.9f);               // gold
    EXPECT_GT(bottom.g, 0.7f);
    EXPECT_LT(bottom.b, 0.1f);

    // Loading another cup replaces the list; the flag of a team outside it is still reachable.
    FlagList::LoadFlags("Asian Cup");
    EXPECT_EQ(GameValues.flagSprites.size(), FlagList::TeamNames("Asian Cup").size());
    const auto japan = FlagList::FlagSprite("Japan");
    ASSERT_NE(japan, nullptr);
    const engine::Color centre =
        japan->texture()->GetPixel(japan->texture()->width() / 2, japan->texture()->height() / 2);
    const engine::Color corner = japan->texture()->GetPixel(2, 2);
    // The centre falls in the red disc, so red is high and green low. The corner is white, where
    // the three channels add up to nearly 3.
    EXPECT_GT(centre.r, 0.7f);
    EXPECT_LT(centre.g, 0.2f);
    EXPECT_GT(corner.r + corner.g + corner.b, 2.8f);
    EXPECT_EQ(FlagList::FlagSprite("Germany")->name(), "Germany");
    EXPECT_EQ(FlagList::FlagSprite("Atlantis"), nullptr);
    // Finding a flag needs the exact spelling, although the sorting of the lists ignores case.
    EXPECT_EQ(FlagList::FlagSprite("germany"), nullptr);
}

// A team without a phrase would show its English name in every language.
TEST(FlagListDataTest, EveryTeamNameIsAPhraseOfEveryLanguage) {
    engine::Localization::SetDataDirectory(engine::Resources::DataPath());
    const std::vector<std::string> languages = engine::Localization::AvailableLanguages();
    EXPECT_EQ(languages.size(), 9u);
    for (const std::string& language : languages) {
        ASSERT_TRUE(engine::Localization::SetLanguage(language)) << language;
        // The World Cup list holds the teams of the four other cups, so going through it covers
        // them too.
        for (const std::string& team : FlagList::TeamNames("World Cup")) {
            EXPECT_TRUE(engine::Localization::HasPhrase(team)) << language << ": " << team;
        }
    }
    engine::Localization::SetLanguage("German");
    // HasPhrase only tells that an entry exists; this shows that the German text really comes out,
    // with its umlaut intact.
    EXPECT_EQ(engine::Localization::Translate("Ivory Coast"), "Elfenbeinküste");
    // The language is shared state, so the default is put back for the tests that follow in this
    // process.
    engine::Localization::SetLanguage(engine::Localization::defaultLanguage());
}

// A data directory of its own, made per test (ctest runs tests side by side).
class FlagFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps apart tests running at the same time, and the test name those
        // within one process.
        root_ = fs::temp_directory_path() /
                ("neonhockey-flags-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that broke off may have left a folder of the same name.
        fs::remove_all(root_);
        fs::create_directories(root_);
        engine::Resources::SetDataDirectory(root_.string());
    }
    void TearDown() override {
        // Resources is turned away from the folder before the folder is deleted.
        engine::Resources::SetDataDirectory({});
        fs::remove_all(root_);
    }

    // A small one-colour flag; the width tells the tests which file a sprite came from.
    void Flag(const std::string& cup, const std::string& team, int width = 6) {
        fs::create_directories(root_ / "flags" / cup);
        auto texture = engine::Texture::Create(width, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < width; ++x) texture->SetPixel(x, y, engine::Color::white());
        ASSERT_TRUE(engine::ImageFile::WritePng((root_ / "flags" / cup / (team + ".png")).string(),
                                                *texture));
    }
    void File(const std::string& cup, const std::string& file, const std::string& bytes) {
        fs::create_directories(root_ / "flags" / cup);
        // The stream is a temporary and closes at the end of this statement, so the bytes are on
        // file before the test reads them.
        std::ofstream(root_ / "flags" / cup / file, std::ios::binary) << bytes;
    }

    fs::path root_;
};

TEST_F(FlagFolderTest, OrderIgnoresCaseAndLocale) {
    // Plain byte order would put "DR Congo" before "Denmark", because 'R' sorts before 'e'.
    // Ignoring case, "denmark" comes before "dr congo". "Bravo" and "bravo" are equal then, and
    // the capital goes first.
    for (const char* team : {"delta", "DR Congo", "Charlie", "Denmark", "bravo", "Bravo"}) {
        Flag("Asian Cup", team);
    }
    const std::vector<std::string> expected = {"Bravo", "bravo",   "Charlie",
                                               "delta", "Denmark", "DR Congo"};
    EXPECT_EQ(FlagList::TeamNames("Asian Cup"), expected);
}

TEST_F(FlagFolderTest, ALaterFolderReplacesAnEarlierOnesFlagOfTheSameName) {
    Flag("African Cup", "Turkey", 6);
    Flag("African Cup", "Egypt");
    // The widths tell the two files apart: 6 is the African one and 10 the European one, which
    // must win in the World Cup list. Turkey is at index 1 in both lists checked below.
    Flag("European Cup", "Turkey", 10);
    Flag("European Cup", "Wales");
    EXPECT_EQ(FlagList::TeamNames("World Cup"),
              (std::vector<std::string>{"Egypt", "Turkey", "Wales"}));
    FlagList::LoadFlags("World Cup");
    ASSERT_EQ(GameValues.flagSprites.size(), 3u);
    EXPECT_EQ(GameValues.flagSprites[1]->texture()->width(), 10);
    EXPECT_EQ(FlagList::FlagSprite("Turkey")->texture()->width(), 10);
    // The continental list keeps its own file.
    FlagList::LoadFlags("African Cup");
    ASSERT_EQ(GameValues.flagSprites.size(), 2u);
    EXPECT_EQ(GameValues.flagSprites[1]->texture()->width(), 6);
}

TEST_F(FlagFolderTest, UnreadableFlagsAreLeftOutAndLogged) {
    Flag("African Cup", "Ghana");
    Flag("African Cup", "Mali");
    // The text starts with the genuine eight byte PNG signature, so looking at the signature alone
    // would let this file into the list.
    File("African Cup", "Egypt.png", "\x89PNG\r\n\x1a\n damaged beyond repair");
    File("African Cup", "Kenya.png", "");
    File("African Cup", "notes.txt", "not a flag");
    fs::create_directories(root_ / "flags" / "African Cup" / "Togo.png");  // a folder, not a file
    engine::LogCapture log;
    EXPECT_EQ(FlagList::TeamNames("African Cup"), (std::vector<std::string>{"Ghana", "Mali"}));
    EXPECT_TRUE(log.Contains("Egypt left out of the African Cup"));
    EXPECT_TRUE(log.Contains("Kenya left out of the African Cup"));
    FlagList::LoadFlags("African Cup");
    EXPECT_EQ(GameValues.flagSprites.size(), 2u);
    EXPECT_EQ(FlagList::FlagSprite("Egypt"), nullptr);
}

TEST_F(FlagFolderTest, AMissingFolderGivesAnEmptyListAndALogLine) {
    Flag("African Cup", "Ghana");
    struct Case {
        const char* cup;
    };
    // Joined to the flags folder as paths, the two names with ".." would lead to folders that
    // exist. They must still give nothing: a cup is found by its exact name, not by a path.
    for (const Case c : {Case{"Asian Cup"}, Case{""}, Case{"../flags/African Cup"},
                         Case{"African Cup/.."}, Case{"african cup"}}) {
        engine::LogCapture log;
        EXPECT_TRUE(FlagList::TeamNames(c.cup).empty()) << c.cup;
        EXPECT_TRUE(log.Contains("no flag folder")) << c.cup;
        // Loading a cup without flags has to empty the list, or these three entries would pass for
        // its teams.
        GameValues.flagSprites.resize(3);  // what an earlier cup left
        FlagList::LoadFlags(c.cup);
        EXPECT_TRUE(GameValues.flagSprites.empty()) << c.cup;
    }
    // With the parent folder gone too, the World Cup has no folders to merge, and the log line is
    // a different one.
    fs::remove_all(root_ / "flags");
    engine::LogCapture log;
    EXPECT_TRUE(FlagList::TeamNames("World Cup").empty());
    EXPECT_TRUE(log.Contains("cannot read"));
    EXPECT_EQ(FlagList::FlagSprite("Ghana"), nullptr);
}

}  // namespace
}  // namespace game
