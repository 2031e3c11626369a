#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectRef.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/state/PlayerProfile.h"
#include "game/tournament/CupInfo.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace game {

// The one process-wide store of game state: the channel between the menu and the match scenes.
class GameValues {
  public:
    GameValues() = delete;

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
    static inline bool IsMultiplayer = false;
    static inline Difficulties Difficulty = Difficulties::Easy;
    static inline float volumeSFX = 1.0f;
    static inline float volumeBG = 0.5f;
    static inline bool vibrate = true;

    // Match flags.
    static inline bool pause = false;
    static inline bool isGameLoading = true;
    static inline bool isGameStarted = false;
    // Reads as null once the paddle's scene is gone, so it never dangles between matches.
    static inline engine::ObjectRef puckHitByLastPlayer;

    // Match set-up, written by the menus and read by the match scenes.
    static inline int gameMode = 0;
    static inline bool isLevelGame = false;
    static inline int mapDataIndex = 2;
    static inline PowerUps PowerUp = PowerUps::None;
    static inline int numOfMapFeatureObj = 0;
    static inline MapFeatureObjs MapFeatureObj = MapFeatureObjs::Circle;
    static inline MapFeatureObjMoves MapFeatureObjMove = MapFeatureObjMoves::HorizontalMove;
    static inline StickSpinOptions StickSpinOption = StickSpinOptions::SpinOff;
    static inline int minGoalNumber = 4;
    static inline int goalDeviation = 0;
    static inline int puckSpriteNum = 0;
    static inline int paddleSpriteNum = 0;
    static inline int envSpriteNum = 0;
    static inline int sceneIndexToLoad = 0;

    // Arena geometry of the current match, rebuilt by the arena generator.
    static inline std::vector<engine::Vector2> points;
    static inline std::vector<engine::Vector2> mc;
    static inline std::vector<engine::Vector2> dict;
    static inline float bgPixelPerUnit = 0.0f;
    static inline float bgMaskPixelPerUnit = 0.0f;

    // Level ladder.
    static inline int maxGoalDeviation = 8;
    static inline int maxMaps = 15;
    static inline int maxObstacleCombinations = 17;
    static inline int totalLevels = 0;
    static inline int currentLevelIndex = 0;
    static inline int unlockedLevelIndex = 0;
    static inline std::vector<int> unplayedLevelsIndex;
    static inline int latestGamePhase = 2;
    static inline int levelWinCoinAmount = 30;

    // Economy and shop.
    static inline int earnedCoinAmount = 0;
    static inline std::vector<int> availedPowers;
    static inline std::vector<int> availedEnvironments;
    static inline std::vector<int> availedPucks;
    static inline int freePuckAmount = 5;
    static inline int freePowerupAmount = 5;
    static inline int currentPowerupIndex = 0;
    static inline std::vector<bool> isLevelAchievementClaimed;
    static inline int dailyBonusCurrentDay = -1;
    static inline std::array<bool, 7> dailyRewardClaimed{};

    // Tournaments and profile.
    static inline std::vector<CupInfo> cupInfos;
    static inline int leagueId = 0;
    static inline std::string leagueName;
    static inline std::string cupInfoJSON;
    static inline std::vector<std::shared_ptr<engine::Sprite>> flagSprites;
    static inline bool groupTableState = false;
    static inline bool KnockoutBtnClicked = false;
    static inline const std::array<std::string, 5> cupNames{
        "African Cup", "Asian Cup", "American Cup", "European Cup", "World Cup"};
    static inline const std::array<std::string, 6> matches{
        "1st Match", "2nd Match", "3rd Match", "Quarter Final", "Semi Final", "Final"};
    static inline const std::array<std::string, 7> wcMatches{
        "1st Match",     "2nd Match",  "3rd Match", "Round of 16",
        "Quarter Final", "Semi Final", "Final"};
    static inline PlayerProfile playerProfile;

    // Sets the four obstacle fields from the obstacle-variation table; unknown ids change nothing.
    static void SetObstacleVariation(int obstacleVariationID);

    // Maps a screen point (pixels, lower-left origin) to the nearest legal table point via dict.
    static engine::Vector2 processDictOutput(engine::Vector3 screenPos);
};

}  // namespace game
