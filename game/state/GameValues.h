#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectRef.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/state/CupInfo.h"
#include "game/state/PlayerProfile.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace game {

// The one process-wide store of game state: the channel between the menu and the match scenes.
// Its one instance lives in the game context (GameContext.h) and is reached as `GameValues.x`;
// the type's own names (enumerations, constants) stay `GameValues.X`.
class GameValues {
public:
    // Scoped enums over int: the numbers are stored as plain ints, so conversions stay explicit.
    enum class Difficulties : int { Easy = 0, Medium = 1, Hard = 2 };
    enum class PowerUps : int {
        None = 0,
        Freeze = 1,
        SlowDown = 2,
        SpeedUp = 3,
        ScaleDownPuck = 4,
        ScaleDownOpponent = 5,
        Shake = 6,
        DoubleGoal = 7,
        NegativeGoal = 8,
        GhostMode = 9,
        AntiGravity = 10,
        Grab = 11,
        ScaleUpPuck = 12,
        ScaleUpOpponent = 13,
        DestroyOpponentWithBomb = 14,
        DestroyOpponentWithThunder = 15,
        DestroyOpponentWithFire = 16,
    };
    enum class MapFeatureObjs : int { Circle = 0, Stick = 1, Portal = 2 };
    enum class MapFeatureObjMoves : int { FixedPlace = 0, HorizontalMove = 1, VerticalMove = 2 };
    enum class StickSpinOptions : int { SpinOff = 0, ClockwiseSpin = 1, AntiClockwiseSpin = 2 };

    // Settings and switches.
    bool IsMultiplayer = false;
    Difficulties Difficulty = Difficulties::Easy;
    float volumeSFX = 1.0f;
    float volumeBG = 0.5f;
    bool vibrate = true;

    // Match flags.
    bool pause = false;
    bool isGameLoading = true;
    bool isGameStarted = false;
    // Reads as null once the paddle's scene is gone, so it never dangles between matches.
    engine::ObjectRef puckHitByLastPlayer;

    // Match set-up, written by the menus and read by the match scenes.
    int gameMode = 0;
    bool isLevelGame = false;
    int mapDataIndex = 2;
    PowerUps PowerUp = PowerUps::None;
    int numOfMapFeatureObj = 0;
    MapFeatureObjs MapFeatureObj = MapFeatureObjs::Circle;
    MapFeatureObjMoves MapFeatureObjMove = MapFeatureObjMoves::HorizontalMove;
    StickSpinOptions StickSpinOption = StickSpinOptions::SpinOff;
    int minGoalNumber = 4;
    int goalDeviation = 0;
    int puckSpriteNum = 0;
    int paddleSpriteNum = 0;
    int envSpriteNum = 0;
    int sceneIndexToLoad = 0;

    // Arena geometry of the current match, rebuilt by the arena generator.
    std::vector<engine::Vector2> points;
    std::vector<engine::Vector2> mc;
    std::vector<engine::Vector2> dict;
    float bgPixelPerUnit = 0.0f;
    float bgMaskPixelPerUnit = 0.0f;

    // Level ladder.
    int maxGoalDeviation = 8;
    int maxMaps = 15;
    int maxObstacleCombinations = 17;
    int totalLevels = 0;
    int currentLevelIndex = 0;
    int unlockedLevelIndex = 0;
    std::vector<int> unplayedLevelsIndex;
    int latestGamePhase = 2;
    int levelWinCoinAmount = 30;

    // Economy and shop.
    int earnedCoinAmount = 0;
    std::vector<int> availedPowers;
    std::vector<int> availedEnvironments;
    std::vector<int> availedPucks;
    int freePuckAmount = 5;
    int freePowerupAmount = 5;
    int currentPowerupIndex = 0;
    std::vector<bool> isLevelAchievementClaimed;
    int dailyBonusCurrentDay = -1;
    std::array<bool, 7> dailyRewardClaimed{};

    // Tournaments and profile.
    std::vector<CupInfo> cupInfos;
    int leagueId = 0;
    std::string leagueName;
    std::string cupInfoJSON;
    std::vector<std::shared_ptr<engine::Sprite>> flagSprites;
    bool groupTableState = false;
    bool KnockoutBtnClicked = false;
    // The won final of this cup match scene is already in the profile (counted once).
    bool cupWinCounted = false;
    static inline const std::array<std::string, 5> cupNames{
        "African Cup", "Asian Cup", "American Cup", "European Cup", "World Cup"};
    static inline const std::array<std::string, 6> matches{
        "1st Match", "2nd Match", "3rd Match", "Quarter Final", "Semi Final", "Final"};
    static inline const std::array<std::string, 7> wcMatches{
        "1st Match",     "2nd Match",  "3rd Match", "Round of 16",
        "Quarter Final", "Semi Final", "Final"};
    PlayerProfile playerProfile;

    // Sets the four obstacle fields from the obstacle-variation table; unknown ids change nothing.
    void SetObstacleVariation(int obstacleVariationID);

    // Maps a screen point (pixels, lower-left origin) to the nearest legal table point via dict.
    // The lower-case first letter of the name is the game's own.
    engine::Vector2 processDictOutput(engine::Vector3 screenPos);

private:
    // The grid size last warned about (0 when none): one warning per bad grid, not one per step.
    size_t warnedGridSize_ = 0;
    size_t warnedNeededSize_ = 0;
};

// The game context's store (GameContext.h). A variable may share its class's name: `GameValues.x`
// is the store, `GameValues::PowerUps` the type's own names.
extern class GameValues& GameValues;

}  // namespace game
