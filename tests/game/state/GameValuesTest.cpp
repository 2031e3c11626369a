#include "game/state/GameValues.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "game/match/PlayerController.h"
#include "game/match/PuckScript.h"
#include "game/powerups/PowerUpManager.h"
#include "game/screens/UiManager.h"
#include "game/state/ActionManager.h"
#include "game/state/GameContext.h"

namespace game {
namespace {

using Obj = GameValues::MapFeatureObjs;
using Move = GameValues::MapFeatureObjMoves;
using Spin = GameValues::StickSpinOptions;

// The screen is the engine's: these tests change it and put it back.
class GameValuesTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Screen::SetResolution(width_, height_, fullScreen_); }

private:
    int width_ = engine::Screen::width();
    int height_ = engine::Screen::height();
    bool fullScreen_ = engine::Screen::fullScreen();
};

// A reset must reach every part of the context: the store, the match flags, the events and the
// live instances, with nothing carried over from the match before.
TEST(GameContextTest, ResetBuildsEveryPartAfresh) {
    const GameContext fresh;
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
    EXPECT_FALSE(PuckScript::WasGoal);
    EXPECT_FALSE(PlayerController::isRedFreeze);
    EXPECT_FALSE(PowerUpManager::isPlayerBlueDoubleGoal);
    EXPECT_FALSE(UiManager::adsWatched);
    EXPECT_EQ(UiManager::Instance(), nullptr);
    PowerUpManager::OnPowerDown().Raise();
    ActionManager::OnEnableTextUI.Raise();
    EXPECT_EQ(raised, 0) << "a listener of the old context was kept";
}

TEST(GameValuesDefaults, NameArraysCarryTheDisplayedTexts) {
    const std::vector<std::string> cups(GameValues::cupNames.begin(), GameValues::cupNames.end());
    EXPECT_EQ(cups, (std::vector<std::string>{"African Cup", "Asian Cup", "American Cup",
                                              "European Cup", "World Cup"}));
    const std::vector<std::string> rounds(GameValues::matches.begin(), GameValues::matches.end());
    EXPECT_EQ(rounds, (std::vector<std::string>{"1st Match", "2nd Match", "3rd Match",
                                                "Quarter Final", "Semi Final", "Final"}));
    const std::vector<std::string> wcRounds(GameValues::wcMatches.begin(),
                                            GameValues::wcMatches.end());
    EXPECT_EQ(wcRounds,
              (std::vector<std::string>{"1st Match", "2nd Match", "3rd Match", "Round of 16",
                                        "Quarter Final", "Semi Final", "Final"}));
}

TEST(GameValuesDefaults, EnumerationsKeepTheirStoredNumbers) {
    EXPECT_EQ(static_cast<int>(GameValues::Difficulties::Hard), 2);
    EXPECT_EQ(static_cast<int>(GameValues::PowerUps::AntiGravity), 10);
    EXPECT_EQ(static_cast<int>(GameValues::PowerUps::DestroyOpponentWithFire), 16);
    EXPECT_EQ(static_cast<int>(Obj::Portal), 2);
    EXPECT_EQ(static_cast<int>(Move::VerticalMove), 2);
    EXPECT_EQ(static_cast<int>(Spin::AntiClockwiseSpin), 2);
    EXPECT_EQ(static_cast<GameValues::PowerUps>(11), GameValues::PowerUps::Grab);
}

struct VariationRow {
    int id;
    int num;
    Obj obj;
    Move move;
    Spin spin;
};

constexpr VariationRow kVariations[] = {
    {0, 0, Obj::Circle, Move::FixedPlace, Spin::SpinOff},
    {1, 1, Obj::Circle, Move::FixedPlace, Spin::SpinOff},
    {2, 1, Obj::Circle, Move::HorizontalMove, Spin::SpinOff},
    {3, 2, Obj::Circle, Move::FixedPlace, Spin::SpinOff},
    {4, 2, Obj::Circle, Move::HorizontalMove, Spin::SpinOff},
    {5, 2, Obj::Circle, Move::VerticalMove, Spin::SpinOff},
    {6, 1, Obj::Stick, Move::FixedPlace, Spin::SpinOff},
    {7, 1, Obj::Stick, Move::FixedPlace, Spin::ClockwiseSpin},
    {8, 1, Obj::Stick, Move::HorizontalMove, Spin::SpinOff},
    {9, 1, Obj::Stick, Move::HorizontalMove, Spin::ClockwiseSpin},
    {10, 2, Obj::Stick, Move::FixedPlace, Spin::SpinOff},
    {11, 2, Obj::Stick, Move::FixedPlace, Spin::ClockwiseSpin},
    {12, 2, Obj::Stick, Move::HorizontalMove, Spin::SpinOff},
    {13, 2, Obj::Stick, Move::VerticalMove, Spin::SpinOff},
    {14, 2, Obj::Stick, Move::HorizontalMove, Spin::ClockwiseSpin},
    {15, 2, Obj::Stick, Move::VerticalMove, Spin::ClockwiseSpin},
    {16, 2, Obj::Portal, Move::FixedPlace, Spin::SpinOff},
};

// Puts the four obstacle fields in a state no table row produces, so every write shows.
void ScrambleObstacleFields() {
    GameValues.numOfMapFeatureObj = 9;
    GameValues.MapFeatureObj = Obj::Portal;
    GameValues.MapFeatureObjMove = Move::VerticalMove;
    GameValues.StickSpinOption = Spin::AntiClockwiseSpin;
}

TEST_F(GameValuesTest, EveryObstacleVariationSetsAllFourFields) {
    for (const VariationRow& row : kVariations) {
        SCOPED_TRACE("variation " + std::to_string(row.id));
        ScrambleObstacleFields();
        GameValues.SetObstacleVariation(row.id);
        EXPECT_EQ(GameValues.numOfMapFeatureObj, row.num);
        EXPECT_EQ(GameValues.MapFeatureObj, row.obj);
        EXPECT_EQ(GameValues.MapFeatureObjMove, row.move);
        EXPECT_EQ(GameValues.StickSpinOption, row.spin);
    }
}

TEST_F(GameValuesTest, UnknownObstacleVariationChangesNothing) {
    for (int id : {17, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE("variation " + std::to_string(id));
        GameValues.SetObstacleVariation(14);
        engine::LogCapture log;
        GameValues.SetObstacleVariation(id);
        EXPECT_EQ(GameValues.numOfMapFeatureObj, 2);
        EXPECT_EQ(GameValues.MapFeatureObj, Obj::Stick);
        EXPECT_EQ(GameValues.MapFeatureObjMove, Move::HorizontalMove);
        EXPECT_EQ(GameValues.StickSpinOption, Spin::ClockwiseSpin);
        EXPECT_EQ(log.Count("unknown obstacle variation"), 1);
    }
}

TEST_F(GameValuesTest, LevelLadderCyclesTheObstacleVariations) {
    EXPECT_EQ(GameValues.maxMaps * GameValues.maxObstacleCombinations, 255);
    GameValues.SetObstacleVariation(15);
    GameValues.SetObstacleVariation(17 % GameValues.maxObstacleCombinations);
    EXPECT_EQ(GameValues.numOfMapFeatureObj, 0);
    EXPECT_EQ(GameValues.MapFeatureObj, Obj::Circle);
    EXPECT_EQ(GameValues.MapFeatureObjMove, Move::FixedPlace);
    EXPECT_EQ(GameValues.StickSpinOption, Spin::SpinOff);
}

// Fills the grid so that each entry names its own cell: (-(column + 1), -(row + 1)).
void FillGrid(int halfWidth, int halfHeight) {
    GameValues.dict.assign(static_cast<size_t>(halfWidth + 1) * (halfHeight + 1), {});
    for (int column = 0; column <= halfWidth; ++column) {
        for (int row = 0; row <= halfHeight; ++row) {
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
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(GameValuesTest, ProcessDictOutputTreatsNaNAsTheLowEdge) {
    engine::Screen::SetResolution(9, 7);
    FillGrid(4, 3);
    const float nan = std::nanf("");
    EXPECT_EQ(GameValues.processDictOutput({nan, nan, 0}), engine::Vector2(-1, -1));
}

struct PhoneCase {
    int width;
    int height;
    int halfWidth;
    int halfHeight;
};

TEST_F(GameValuesTest, PhoneScreensUseFlooredHalves) {
    const PhoneCase cases[] = {{1080, 2340, 540, 1170}, {1081, 2340, 540, 1170}};
    for (const PhoneCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetResolution(c.width, c.height);
        FillGrid(c.halfWidth, c.halfHeight);
        ASSERT_EQ(GameValues.dict.size(), 541u * 1171u);
        const float b = static_cast<float>(c.halfWidth);
        const float g = static_cast<float>(c.halfHeight);
        EXPECT_EQ(GameValues.processDictOutput({b, g, 0}), engine::Vector2(-541, -1171));
        EXPECT_EQ(GameValues.processDictOutput(
                      {static_cast<float>(c.width - 1), static_cast<float>(c.height - 1), 0}),
                  engine::Vector2(c.width % 2 == 0 ? 2.0f : 1.0f, 2));
        // One point short of the grid this screen needs is caught by the size guard.
        GameValues.dict.pop_back();
        engine::LogCapture log;
        EXPECT_EQ(GameValues.processDictOutput({b, g, 0}), engine::Vector2(0, 0));
        EXPECT_EQ(log.Count("lookup grid"), 1);
    }
}

TEST_F(GameValuesTest, UndersizedGridAnswersTheCentreAndWarnsOncePerGrid) {
    engine::Screen::SetResolution(9, 7);
    FillGrid(4, 3);
    ASSERT_EQ(GameValues.processDictOutput({8, 6, 0}), engine::Vector2(1, 1));
    engine::LogCapture log;

    GameValues.dict.clear();
    EXPECT_EQ(GameValues.processDictOutput({8, 6, 0}), engine::Vector2(0, 0));
    EXPECT_EQ(GameValues.processDictOutput({1, 1, 0}), engine::Vector2(0, 0));
    EXPECT_EQ(log.Count("lookup grid"), 1);

    // A grid built for a smaller screen is just as unusable, and is a new fault to report.
    FillGrid(2, 2);
    EXPECT_EQ(GameValues.processDictOutput({8, 6, 0}), engine::Vector2(0, 0));
    EXPECT_EQ(GameValues.processDictOutput({0, 0, 0}), engine::Vector2(0, 0));
    EXPECT_EQ(log.Count("lookup grid"), 2);

    FillGrid(4, 3);
    EXPECT_EQ(GameValues.processDictOutput({8, 6, 0}), engine::Vector2(1, 1));

    // After a good read the same fault is reported again.
    FillGrid(2, 2);
    EXPECT_EQ(GameValues.processDictOutput({8, 6, 0}), engine::Vector2(0, 0));
    EXPECT_EQ(log.Count("lookup grid"), 3);
}

}  // namespace
}  // namespace game
