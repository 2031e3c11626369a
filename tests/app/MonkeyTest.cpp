#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/devtools/MonkeyChecks.h"
#include "game/devtools/MonkeyWorld.h"
#include "game/scenes/SceneRegistry.h"
#include "game/state/GameValues.h"
#include "game/tournament/Tournament.h"
#include "support/GameHarness.h"
#include "tests/app/GameProcess.h"

namespace app {
namespace {

// The lines of the monkey and of the menu: what a run did, without its timings.
std::vector<std::string> Journal(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("monkey: ", 0) == 0 || line.find("menu: ") != std::string::npos ||
            line.find("] ran ") != std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

// A seed replays its run: the same panels in the same order, ending on the same frame.
TEST(MonkeyTest, ItsSeedReplaysTheSameRun) {
    std::vector<std::string> journals[2];
    for (auto& journal : journals) {
        const ScratchDir dir;
        const ProcessResult run =
            RunGame("--monkey 800 --seed 77 --headless --data-dir " + dir.path());
        ASSERT_EQ(run.code, 0) << run.output;
        journal = Journal(run.output);
    }
    EXPECT_GT(journals[0].size(), 10u);
    EXPECT_EQ(journals[0], journals[1]);
}

// A value no transform may hold is found wherever it hides, and named.
TEST(MonkeyTest, ATransformThatIsNotFiniteIsFound) {
    support::GameHarness harness;
    ASSERT_TRUE(harness.Boot(600));
    EXPECT_EQ(game::MonkeyChecks::Trouble(), "");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        void (*spoil)(engine::GameObject&, float);
    };
    const Case cases[] = {
        {"position",
         [](engine::GameObject& o, float v) {
             o.transform().SetLocalPosition({0, v, 0});
         }},
        {"scale",
         [](engine::GameObject& o, float v) {
             o.transform().SetLocalScale({v, 1, 1});
         }},
        {"rect",
         [](engine::GameObject& o, float v) { engine::RectTransform::Of(o).sizeDelta.x = v; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Deep in the menu's hierarchy, so the walk must reach the leaves.
        engine::GameObject* leaf = engine::GameObject::Find("ExitBtn");
        ASSERT_NE(leaf, nullptr);
        const auto position = leaf->transform().localPosition();
        const auto scale = leaf->transform().localScale();
        const auto size = engine::RectTransform::Of(*leaf).sizeDelta;
        c.spoil(*leaf, nan);
        EXPECT_NE(game::MonkeyChecks::Trouble().find("ExitBtn"), std::string::npos);
        c.spoil(*leaf, std::numeric_limits<float>::infinity());
        EXPECT_NE(game::MonkeyChecks::Trouble().find("ExitBtn"), std::string::npos);
        leaf->transform().SetLocalPosition(position);
        leaf->transform().SetLocalScale(scale);
        engine::RectTransform::Of(*leaf).sizeDelta = size;
        EXPECT_EQ(game::MonkeyChecks::Trouble(), "");
    }
}

// A damaged store fails the check the monkey ends with: a JSON value that does not parse.
TEST(MonkeyTest, TheStoreCheckFindsAValueThatDoesNotParse) {
    const ScratchDir dir;
    const std::string db = dir.path() + "/prefs.db";
    ASSERT_TRUE(engine::PlayerPrefs::Open(db));
    engine::PlayerPrefs::SetString("profile", "{\"playerName\":\"a\"}");
    engine::PlayerPrefs::SetString("PuckContainer", "[true,false]");
    engine::PlayerPrefs::Close();
    EXPECT_TRUE(game::MonkeyChecks::StoreReadsBack(db));
    for (const char* bad : {"{\"playerName\":", "", "[true,"}) {
        ASSERT_TRUE(engine::PlayerPrefs::Open(db));
        engine::PlayerPrefs::SetString("leagueData", bad);
        engine::PlayerPrefs::Close();
        EXPECT_FALSE(game::MonkeyChecks::StoreReadsBack(db)) << bad;
    }
    EXPECT_FALSE(game::MonkeyChecks::StoreReadsBack(dir.path() + "/none.db"));
}

// The save grows in two stages at a third and two thirds of the run: first the four
// continental cups open in their knockout rounds with the World Cup still locked behind them,
// then the World Cup too; what is stored reads back so.
TEST(MonkeyTest, TheSaveGrowsToOpenCupsPastTheirGroups) {
    using game::MonkeyWorld::StageDue;
    struct Due {
        int stage;
        long done, events;
        bool due;
    };
    for (const Due& d : {Due{1, 0, 300, false}, Due{1, 99, 300, false}, Due{1, 100, 300, true},
                         Due{2, 199, 300, false}, Due{2, 200, 300, true}, Due{3, 300, 300, false},
                         Due{0, 0, 300, false}, Due{1, 1, 1, true}})
        EXPECT_EQ(StageDue(d.stage, d.done, d.events), d.due)
            << d.stage << " at " << d.done << " of " << d.events;

    support::GameHarness harness;
    ASSERT_TRUE(harness.Boot(600));
    const auto expect = [](int openUpTo, int pastGroupsFrom) {
        EXPECT_GE(engine::PlayerPrefs::GetInt("unlockedLevelIndex", 0), 19);
        EXPECT_NE(engine::PlayerPrefs::GetString("UnplayedLevelsIndex").find("19"),
                  std::string::npos)
            << "level 20 is opened unplayed, as a won match opens it";
        game::GameValues.cupInfos.clear();
        game::Tournament::LoadCups();
        ASSERT_EQ(game::GameValues.cupInfos.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            const game::CupInfo& cup = game::GameValues.cupInfos[static_cast<size_t>(i)];
            EXPECT_EQ(cup.locked, i > openUpTo) << i;
            if (i >= pastGroupsFrom && i <= openUpTo) {
                EXPECT_FALSE(cup.myTeam.empty()) << i;
                EXPECT_EQ(cup.matchId, 3) << i;
            }
        }
    };
    EXPECT_NE(game::MonkeyWorld::EnterStage(1).find("European Cup past its groups"),
              std::string::npos);
    expect(3, 0);
    EXPECT_NE(game::MonkeyWorld::EnterStage(2).find("World Cup past its groups"),
              std::string::npos);
    expect(4, 0);
}

}  // namespace
}  // namespace app
