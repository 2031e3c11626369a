/*
 * Checks the game state shared through GameValues and gameContext: that a reset clears it, that
 * the cup rounds raise the AI's speed, that unknown obstacle ids leave it alone, and that screen
 * points are looked up properly in a quarter grid. The tests write the state directly, make one
 * call and read the result back, with LogCapture counting the warnings. For the lookups, FillGrid
 * gives each cell a value that names it, so an answer tells which cell was read and on which axes
 * it was mirrored. The grid's size must match the screen's, so screen and grid are set together.
 */
#include "game/state/GameValues.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "game/match/AiScript.h"
#include "game/match/PlayerController.h"
#include "game/match/PuckScript.h"
#include "game/powerups/PowerUpManager.h"
#include "game/screens/UiManager.h"
#include "game/state/ActionManager.h"
#include "game/state/GameContext.h"
#include "tests/engine/core/LoggedLines.h"

namespace game {
namespace {

using Obj = GameValues::MapFeatureObjs;
using Move = GameValues::MapFeatureObjMoves;
using Spin = GameValues::StickSpinOptions;

// The screen is the engine's: these tests change it and put it back.
class GameValuesTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT as well, so a changed resolution doesn't leak into later tests.
    void TearDown() override { engine::Screen::SetResolution(width_, height_, fullScreen_); }

private:
    // These initialisers run when the fixture is built, before the test body, and GoogleTest
    // builds a new fixture for each test. They therefore hold the resolution from before the test
    // changed it.
    int width_ = engine::Screen::width();
    int height_ = engine::Screen::height();
    bool fullScreen_ = engine::Screen::fullScreen();
};

// A reset must reach every part of the context: the store, the match flags, the events and the
// live instances, with nothing carried over from the match before.
TEST(GameContextTest, ResetBuildsEveryPartAfresh) {
    // A second context, built but never installed, supplies the default values, so the test
    // needn't repeat them and follows when they change.
    const GameContext fresh;
    // The fields are given values meant to differ from their defaults, since a field already at
    // its default would not show a missed reset.
    GameValues.pause = true;
    GameValues.isGameLoading = false;
    GameValues.mapDataIndex = 9;
    GameValues.cupInfos.resize(3);
    GameValues.dict.assign(10, engine::Vector2{1.0f, 2.0f});
    GameValues.playerProfile.gamePlayed = 12;
    GameValues.dailyRewardClaimed[3] = true;
    gameContext.match.WasGoal = true;
    gameContext.match.isRedFreeze = true;
    gameContext.match.isPlayerBlueDoubleGoal = true;
    gameContext.adsWatched = true;
    // One counter serves both events. It is raised by a listener on the context's own event and by
    // one registered through ActionManager.
    int raised = 0;
    gameContext.events.OnPowerDown.Subscribe([&raised] { ++raised; });
    ActionManager::OnEnableTextUI.Subscribe([&raised] { ++raised; });

    GameContext::Reset();

    EXPECT_EQ(GameValues.pause, fresh.values.pause);
    EXPECT_EQ(GameValues.isGameLoading, fresh.values.isGameLoading);
    EXPECT_EQ(GameValues.mapDataIndex, fresh.values.mapDataIndex);
    EXPECT_TRUE(GameValues.cupInfos.empty());
    EXPECT_TRUE(GameValues.dict.empty());
    EXPECT_EQ(GameValues.playerProfile.gamePlayed, fresh.values.playerProfile.gamePlayed);
    EXPECT_FALSE(GameValues.dailyRewardClaimed[3]);
    // The flags were set through gameContext.match but are read through the classes that use them,
    // which shows that those names lead to the new context and not to the old one.
    EXPECT_FALSE(PuckScript::WasGoal);
    EXPECT_FALSE(PlayerController::isRedFreeze);
    EXPECT_FALSE(PowerUpManager::isPlayerBlueDoubleGoal);
    EXPECT_FALSE(UiManager::adsWatched);
    EXPECT_EQ(UiManager::Instance(), nullptr);
    // Raising the events after the reset is the real test of the listeners: one that was carried
    // over would raise the counter above 0.
    PowerUpManager::OnPowerDown().Raise();
    ActionManager::OnEnableTextUI.Raise();
    EXPECT_EQ(raised, 0) << "a listener of the old context was kept";
}

// The cups by their shown names: the one the game names "World Cup" plays the seven rounds of
// wcMatches, the four others the six of matches, and each is hardest in the round named "Final".
TEST(CupRoundsTest, EachCupByItsShownNameGetsHarderUpToTheRoundNamedFinal) {
    GameValues.gameMode = 1;
    // One entry per cup, because the loop writes the round into cupInfos at the cup's index.
    GameValues.cupInfos.assign(GameValues::cupNames.size(), CupInfo{});
    const float fastest = AiScript::kSlowestTopSpeed + AiScript::kTopSpeedRise;
    for (size_t cup = 0; cup < GameValues::cupNames.size(); ++cup) {
        SCOPED_TRACE(GameValues::cupNames[cup]);
        GameValues.leagueId = static_cast<int>(cup);
        GameValues.leagueName = GameValues::cupNames[cup];
        // Index 4 is the cup that takes its rounds from wcMatches; the index and the shown name
        // are both set above, so the two must agree.
        const bool worldCup = cup == 4;
        const std::vector<std::string> rounds =
            worldCup
                ? std::vector<std::string>(GameValues::wcMatches.begin(),
                                           GameValues::wcMatches.end())
                : std::vector<std::string>(GameValues::matches.begin(), GameValues::matches.end());
        float previous = 0.0f;
        for (size_t round = 0; round < rounds.size(); ++round) {
            GameValues.cupInfos[cup].matchId = static_cast<int>(round);
            // The argument stays the same throughout, so a change in speed can come only from the
            // cup and the round. The comparison is strict: two rounds of equal speed would fail.
            const float speed = AiScript::ChooseTopSpeed(8.0f);
            EXPECT_GT(speed, previous) << rounds[round];
            previous = speed;
        }
        // After the loop, previous holds the speed of the last round, which must be the slowest
        // top speed plus the whole rise.
        EXPECT_FLOAT_EQ(previous, fastest);
        EXPECT_EQ(rounds.back(), "Final");
    }
}

// Puts the obstacle fields in a state no variation produces, so every write shows.
void ScrambleObstacleFields() {
    GameValues.numOfMapFeatureObj = 9;
    GameValues.MapFeatureObj = Obj::Portal;
    GameValues.MapFeatureObjMove = Move::VerticalMove;
    GameValues.StickSpinOption = Spin::AntiClockwiseSpin;
}

// A snapshot of the four fields an obstacle variation sets. The defaulted comparison looks at all
// of them, so a write to one is enough to make two snapshots differ.
struct ObstacleFields {
    int num;
    Obj obj;
    Move move;
    Spin spin;
    bool operator==(const ObstacleFields&) const = default;
};

ObstacleFields CurrentObstacleFields() {
    return {GameValues.numOfMapFeatureObj, GameValues.MapFeatureObj, GameValues.MapFeatureObjMove,
            GameValues.StickSpinOption};
}

TEST_F(GameValuesTest, UnknownObstacleVariationChangesNothingAndNamesTheId) {
    // 17 is the first id past the seventeen sets, -1 lies just below the first, and the two limits
    // catch arithmetic on the id before it is checked.
    for (int id : {17, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE("variation " + std::to_string(id));
        ScrambleObstacleFields();
        const ObstacleFields before = CurrentObstacleFields();
        // A new capture for each id, so the expected count of one warning belongs to this call
        // alone.
        engine::LogCapture log;
        GameValues.SetObstacleVariation(id);
        EXPECT_TRUE(CurrentObstacleFields() == before);
        EXPECT_EQ(engine::Logged(log, engine::LogLevel::Warning, std::to_string(id)), 1);
    }
}

// Fills the grid so that each entry names its own cell: (-(column + 1), -(row + 1)).
void FillGrid(int halfWidth, int halfHeight) {
    // The grid covers the lower-left quarter with its centre lines, hence the + 1 on both sides:
    // halves 4 and 3 give 5 x 4 = 20 entries. The cast makes the product a size_t before it is
    // multiplied.
    GameValues.dict.assign(static_cast<size_t>(halfWidth + 1) * (halfHeight + 1), {});
    for (int column = 0; column <= halfWidth; ++column) {
        for (int row = 0; row <= halfHeight; ++row) {
            // Entries are stored column by column: with halfHeight 3, column 2 and row 1 lie at 2
            // * 4 + 1 = 9 and hold (-3, -2). Starting at -1 keeps (0, 0) free, so the answer for
            // an unusable grid can't be mistaken for a cell.
            GameValues.dict[static_cast<size_t>(column) * (halfHeight + 1) + row] = {
                -static_cast<float>(column + 1), -static_cast<float>(row + 1)};
        }
    }
}

struct DictCase {
    const char* what;
    engine::Vector3 screen;
    engine::Vector2 expected;
};

TEST_F(GameValuesTest, ProcessDictOutputReadsAndMirrorsTheQuarterGrid) {
    // 9 x 7 pixels: halves 4 and 3, a grid of 5 columns by 4 rows.
    engine::Screen::SetResolution(9, 7);
    FillGrid(4, 3);
    // Points past the centre are folded back: x = 5 with half 4 reads column 2 * 4 - 5 = 3, which
    // holds -4, and the sign is flipped to 4. Halves round to the even number, so 2.5 gives 2 and
    // 3.5 gives 4. The side is decided before rounding: 4.4 reads column 4 but counts as right of
    // the centre, hence 5 and not -5.
    const DictCase cases[] = {
        {"centre reads its own cell unmirrored", {4, 3, 0}, {-5, -4}},
        {"right of centre reads column b-1, x negated", {5, 3, 0}, {4, -4}},
        {"above centre reads row g-1, y negated", {4, 4, 0}, {-5, 3}},
        {"lower-left corner", {0, 0, 0}, {-1, -1}},
        {"upper-right corner mirrors both axes", {8, 6, 0}, {1, 1}},
        {"below and left of the screen clamps to the corner", {-5, -3, 0}, {-1, -1}},
        {"beyond the upper-right clamps and mirrors", {100, 50, 0}, {1, 1}},
        {"left of the screen, above it", {-5, 50, 0}, {-1, 1}},
        {"2.5 rounds to column 2", {2.5f, 0, 0}, {-3, -1}},
        {"3.5 rounds to column 4", {3.5f, 0, 0}, {-5, -1}},
        {"0.5 rounds to column 0", {0.5f, 0, 0}, {-1, -1}},
        {"1.5 rounds to row 2", {0, 1.5f, 0}, {-1, -3}},
        {"side test uses the unrounded x", {4.4f, 3, 0}, {5, -4}},
        {"3.6 rounds onto the centre column, still left", {3.6f, 3, 0}, {-5, -4}},
        {"side test uses the unrounded y", {0, 3.2f, 0}, {-1, 4}},
        {"depth is ignored", {1, 2, 7}, {-2, -3}},
    };
    engine::LogCapture log;
    for (const DictCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GameValues.processDictOutput(c.screen), c.expected);
    }
    // Points off the screen are clamped without a warning; a usable grid logs nothing.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(GameValuesTest, ProcessDictOutputTreatsNaNAsTheLowEdge) {
    engine::Screen::SetResolution(9, 7);
    FillGrid(4, 3);
    const float nan = std::nanf("");
    // NaN compares false with everything and has no defined conversion to an integer, so it must
    // be dealt with before an index is made of it. The expected answer is that of the lower-left
    // corner, unmirrored.
    EXPECT_EQ(GameValues.processDictOutput({nan, nan, 0}), engine::Vector2(-1, -1));
}

struct PhoneCase {
    int width;
    int height;
    int halfWidth;
    int halfHeight;
};

TEST_F(GameValuesTest, PhoneScreensUseFlooredHalves) {
    // The odd width 1081 has the same half as 1080, so both screens use the same grid of 541 x
    // 1171 points.
    const PhoneCase cases[] = {{1080, 2340, 540, 1170}, {1081, 2340, 540, 1170}};
    for (const PhoneCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetResolution(c.width, c.height);
        FillGrid(c.halfWidth, c.halfHeight);
        ASSERT_EQ(GameValues.dict.size(), 541u * 1171u);
        const float b = static_cast<float>(c.halfWidth);
        const float g = static_cast<float>(c.halfHeight);
        EXPECT_EQ(GameValues.processDictOutput({b, g, 0}), engine::Vector2(-541, -1171));
        // The last pixel shows the difference between the widths. At 1080, x = 1079 folds to
        // column 2 * 540 - 1079 = 1 and gives 2; at 1081, x = 1080 folds to column 0 and gives 1.
        // The height is even in both cases, so y gives 2.
        EXPECT_EQ(GameValues.processDictOutput(
                      {static_cast<float>(c.width - 1), static_cast<float>(c.height - 1), 0}),
                  engine::Vector2(c.width % 2 == 0 ? 2.0f : 1.0f, 2));
        // One point short of the grid this screen needs is caught by the size guard.
        GameValues.dict.pop_back();
        engine::LogCapture log;
        EXPECT_EQ(GameValues.processDictOutput({b, g, 0}), engine::Vector2(0, 0));
        // The second screen warns again although the first already did, because good reads came in
        // between.
        EXPECT_EQ(engine::Logged(log, engine::LogLevel::Warning), 1);
    }
}

TEST_F(GameValuesTest, UndersizedGridAnswersTheCentreAndWarnsOncePerGrid) {
    engine::Screen::SetResolution(9, 7);
    FillGrid(4, 3);
    // A good read first, so the test starts with no fault already reported.
    ASSERT_EQ(GameValues.processDictOutput({8, 6, 0}), engine::Vector2(1, 1));
    engine::LogCapture log;

    GameValues.dict.clear();
    EXPECT_EQ(GameValues.processDictOutput({8, 6, 0}), engine::Vector2(0, 0));
    // A second bad read on the same empty grid gives the same answer but adds no warning.
    EXPECT_EQ(GameValues.processDictOutput({1, 1, 0}), engine::Vector2(0, 0));
    EXPECT_EQ(engine::Logged(log, engine::LogLevel::Warning), 1);

    // A grid built for a smaller screen is just as unusable, and is a new fault to report.
    FillGrid(2, 2);
    // Halves of 2 give 9 entries where this screen needs 20. The log is not cleared between the
    // steps, so the count below is a running total: 2 for two different grids.
    EXPECT_EQ(GameValues.processDictOutput({8, 6, 0}), engine::Vector2(0, 0));
    EXPECT_EQ(GameValues.processDictOutput({0, 0, 0}), engine::Vector2(0, 0));
    EXPECT_EQ(engine::Logged(log, engine::LogLevel::Warning), 2);

    FillGrid(4, 3);
    // This good read matters for the next step: it ends the reported fault, so the same 9-entry
    // grid is reported once more and the total becomes 3.
    EXPECT_EQ(GameValues.processDictOutput({8, 6, 0}), engine::Vector2(1, 1));

    // After a good read the same fault is reported again.
    FillGrid(2, 2);
    EXPECT_EQ(GameValues.processDictOutput({8, 6, 0}), engine::Vector2(0, 0));
    EXPECT_EQ(engine::Logged(log, engine::LogLevel::Warning), 3);
}

}  // namespace
}  // namespace game
