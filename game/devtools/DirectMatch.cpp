#include "game/devtools/DirectMatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/devtools/AutoplayBot.h"
#include "game/progression/StageButton.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/StoredProgress.h"
#include "game/state/CupInfo.h"
#include "game/state/GameValues.h"
#include "game/tournament/FlagList.h"
#include "game/tournament/Tournament.h"

namespace game {
namespace {

// The stored run of a cup when there is one: its next match is played, with both flags.
bool PlayStoredRun() {
    Tournament::LoadCups();
    for (int i = 0; i < Tournament::kCupCount; ++i) {
        const CupInfo& cup = GameValues.cupInfos[static_cast<size_t>(i)];
        if (cup.myTeam.empty()) continue;
        GameValues.leagueId = i;
        GameValues.leagueName = GameValues.cupNames[static_cast<size_t>(i)];
        FlagList::LoadFlags(GameValues.leagueName);
        if (cup.matchId >= 3) {
            Tournament::PrepareKnockoutRound();
        } else {
            Tournament::SetOpponent();
        }
        engine::Log::Info("direct match: the stored run of \"", GameValues.leagueName, "\" with \"",
                          cup.myTeam, "\", ", Tournament::RoundName(cup.matchId));
        return true;
    }
    return false;
}

// Without a stored run the clock could not settle the match; the first group match of a small
// practice group of the first cup's teams stands in. It lives in memory only: a group of one cup
// is never stored over the player's five.
void EnsureACup() {
    if (!GameValues.cupInfos.empty()) return;
    if (PlayStoredRun()) return;
    const std::string& firstCup = GameValues.cupNames[0];
    FlagList::LoadFlags(firstCup);
    const auto& flags = FlagList::TeamNames(firstCup);
    GroupInfo group;
    group.groupName = "Group A";
    const char* standIns[] = {"Player", "Opponent 1", "Opponent 2", "Opponent 3"};
    for (int i = 0; i < Tournament::kTeamsPerGroup; ++i) {
        TeamInfo team;
        team.teamName = flags.size() >= 4 ? flags[static_cast<size_t>(i)] : standIns[i];
        team.teamId = i;
        group.teamInfos.push_back(team);
    }
    CupInfo cup;
    cup.cupName = "Practice Cup";
    cup.myTeam = group.teamInfos[0].teamName;
    cup.groupInfos.push_back(group);
    cup.opponentFlagId = 1;
    GameValues.cupInfos = {cup};
    GameValues.leagueId = 0;
    GameValues.leagueName = cup.cupName;
    engine::Log::Info(
        "direct match: no cup is stored; playing the first match of a practice group");
}

}  // namespace

void StartDirectMatch(const DirectMatch& match) {
    // The player's progress goes on from where the menu would have it, not from a blank one.
    StoredProgress::Load();
    StoredProgress::LoadVolumes();
    if (match.cup) EnsureACup();
    GameValues.gameMode = match.cup ? 1 : 0;
    GameValues.IsMultiplayer = match.twoPlayers;
    GameValues.isLevelGame = false;
    GameValues.goalDeviation = 0;
    if (match.level) {
        const int level = *match.level < 0
                              ? 0
                              : (*match.level >= GameValues.totalLevels ? GameValues.totalLevels - 1
                                                                        : *match.level);
        GameValues.isLevelGame = !match.cup;
        GameValues.currentLevelIndex = level;
        GameValues.unlockedLevelIndex =
            level > GameValues.unlockedLevelIndex ? level : GameValues.unlockedLevelIndex;
        // The level's arena as its button on the level panel builds it, from the one place.
        StageButton stage;
        stage.AssignObstacle();
        stage.AssignMap();
        stage.AssignGoalDeviation();
    }
    if (match.layout) GameValues.mapDataIndex = *match.layout;
    if (match.obstacles) GameValues.SetObstacleVariation(*match.obstacles);
    if (match.environment) GameValues.envSpriteNum = *match.environment;
    if (match.puck) GameValues.puckSpriteNum = *match.puck;
    if (match.powerUp) GameValues.PowerUp = static_cast<GameValues::PowerUps>(*match.powerUp);
    if (match.difficulty)
        GameValues.Difficulty = static_cast<GameValues::Difficulties>(*match.difficulty);

    if (match.autoplay) {
        // Every load of a match scene (a restart too) gets its bot.
        engine::SceneManager::sceneLoaded().Subscribe(
            [skill = match.botSkill](engine::Scene& scene) {
                if (scene.buildIndex() != kMatchScene && scene.buildIndex() != kCupMatchScene)
                    return;
                scene.CreateGameObject("AutoplayBot")->AddComponent<AutoplayBot>()->skill = skill;
            });
    }
    const int scene = match.cup ? kCupMatchScene : kMatchScene;
    engine::Log::Info("direct match: scene ", scene, ", layout ", GameValues.mapDataIndex,
                      ", obstacle count ", GameValues.numOfMapFeatureObj, ", environment ",
                      GameValues.envSpriteNum, ", puck ", GameValues.puckSpriteNum);
    engine::SceneManager::LoadScene(scene);
}

}  // namespace game
