#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/arena/ArenaGeometry.h"
#include "game/arena/MapGenerator.h"
#include "game/devtools/AutoplayBot.h"
#include "game/devtools/DirectMatch.h"
#include "game/match/PlayerController.h"
#include "game/match/ScoreScript.h"
#include "game/match/Timer.h"
#include "game/scenes/MatchTuning.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/UiManager.h"
#include "game/state/GameValues.h"
#include "game/tournament/CupTestSupport.h"
#include "game/tournament/Tournament.h"
#include "support/GameHarness.h"

namespace game {
namespace {

using engine::GameObject;

// Free play on a chosen table, as the menu would set it up.
void FreePlay(int layout, int obstacles) {
    GameValues.gameMode = 0;
    GameValues.isLevelGame = false;
    GameValues.IsMultiplayer = false;
    GameValues.goalDeviation = 0;
    GameValues.mapDataIndex = layout;
    GameValues.envSpriteNum = 0;
    GameValues.Difficulty = GameValues::Difficulties::Easy;
    GameValues.SetObstacleVariation(obstacles);
}

bool Shown(const engine::ObjectRef& panel) {
    return panel && panel->activeInHierarchy();
}

class MatchSceneTest : public ::testing::Test {
protected:
    void SetUp() override { harness.SetFrameSeconds(1.0 / 120.0); }
    void TearDown() override { FreePlay(2, 0); }

    // `neonhockey --match --cup` with no stored cup, at round `matchId` of its practice cup;
    // runs until the countdown is over.
    void PlayCupMatch(int matchId) {
        GameValues.cupInfos.clear();
        DirectMatch match;
        match.cup = true;
        StartDirectMatch(match);
        GameValues.cupInfos.at(0).matchId = matchId;
        harness.Frames(1);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kCupMatchScene);
        ASSERT_TRUE(harness.RunUntilTableReady());
        ASSERT_TRUE(harness.RunUntil([] { return !GameValues.pause; }, 1200));
    }

    support::GameHarness harness;
};

TEST_F(MatchSceneTest, BuildsEveryNamedPartAndFinishesLoading) {
    FreePlay(9, 14);
    harness.LoadScene(kMatchScene);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "main");
    GameObject* puck = GameObject::Find("Puck");
    ASSERT_NE(puck, nullptr);
    EXPECT_NE(puck->transform().Find("PuckCollection"), nullptr);
    for (const char* name : {"PlayerRed", "PlayerBlue"}) {
        GameObject* paddle = GameObject::Find(name);
        ASSERT_NE(paddle, nullptr) << name;
        EXPECT_EQ(paddle->tag(), "Player");
        EXPECT_NE(paddle->transform().Find("FreezeOverlay"), nullptr) << name;
    }
    for (const char* name :
         {"PlayerBlueBoundaryHolder", "PlayerRedBoundaryHolder", "CanvasGame", "SceneManager"}) {
        EXPECT_NE(GameObject::Find(name), nullptr) << name;
    }
    EXPECT_NE(GameObject::FindWithTag("AiGoal"), nullptr);
    EXPECT_NE(GameObject::FindWithTag("PlayerGoal"), nullptr);
    GameObject* border = GameObject::Find("Border");
    ASSERT_NE(border, nullptr);
    const auto edges = border->GetComponents<engine::EdgeCollider2D>();
    ASSERT_EQ(edges.size(), 4u);
    for (auto* edge : edges) EXPECT_EQ(edge->pointCount(), 6);

    ASSERT_TRUE(GameValues.isGameLoading);
    ASSERT_TRUE(harness.RunUntil([] { return !GameValues.isGameLoading; }, 600));
    const auto bars = GameObject::FindGameObjectsWithTag("bar");
    ASSERT_FALSE(bars.empty());
    for (GameObject* bar : bars) EXPECT_NE(bar->transform().Find("Glow"), nullptr);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Obstacle").size() >= 2,
              true);                // two sticks and the keepers
    EXPECT_TRUE(GameValues.pause);  // the start delay holds the match while the countdown runs
    engine::Transform* loading = GameObject::Find("CanvasGame")->transform().Find("LoadingPanel");
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->gameObject().activeSelf());
}

// The border edges back the walls up; on a table whose walls bulge a straight edge from the
// corner would cut across the playing surface and trap the puck behind it.
TEST_F(MatchSceneTest, OnEveryTableTheBorderStaysOffThePlayingSurface) {
    for (int layout = 0; layout < GameValues.maxMaps; ++layout) {
        SCOPED_TRACE("layout " + std::to_string(layout));
        FreePlay(layout, 0);
        harness.LoadScene(kMatchScene);
        ASSERT_TRUE(harness.RunUntilTableReady());
        const float goalLine =
            ArenaGeometry::GoalLineY(GameObject::FindObjectOfType<MapGenerator>()->CurrentLayout());
        for (const auto* edge :
             GameObject::Find("Border")->GetComponents<engine::EdgeCollider2D>()) {
            for (const engine::Vector2 p : edge->points()) {
                const float wall =
                    std::fabs(ArenaGeometry::OutlineX(p.y, GameValues.points, GameValues.mc));
                const bool behindTheGoalLine = std::fabs(p.y) >= goalLine - 0.05f;
                EXPECT_TRUE(behindTheGoalLine || std::fabs(p.x) >= wall - 1e-3f)
                    << "border point (" << p.x << ", " << p.y << ") inside the wall at " << wall;
            }
        }
    }
}

TEST_F(MatchSceneTest, APuckPinnedOnTheCentreLineIsServedOn) {
    FreePlay(0, 0);
    harness.LoadScene(kMatchScene);
    ASSERT_TRUE(harness.RunUntilTableReady());
    ASSERT_TRUE(harness.RunUntil([] { return !GameValues.pause; }, 600));
    PlayerController::isBlueFreeze = true;
    auto* puck = GameObject::Find("Puck")->GetComponent<engine::Rigidbody2D>();
    const engine::Vector2 serve = GameObject::Find("puckINIPlayerPos")->transform().position().xy();
    // Held just above the line, where neither half's clock ever fills.
    bool served = false;
    for (int frame = 0; frame < 6 * 120 && !served; ++frame) {
        puck->SetPosition({2.0f, 0.05f});
        puck->SetVelocity({});
        harness.Frames(1);
        served = (puck->position() - serve).magnitude() < 1e-3f;
    }
    PlayerController::isBlueFreeze = false;
    EXPECT_TRUE(served);
}

TEST_F(MatchSceneTest, AWholeFreePlayMatchPlayedThroughTouchesEndsAndIsStored) {
    FreePlay(0, 0);
    harness.LoadScene(kMatchScene);
    auto* bot = GameObject::Create("AutoplayBot")->AddComponent<AutoplayBot>();
    bot->quitWhenFinished = false;
    ASSERT_NE(UiManager::Instance(), nullptr);
    const bool ended =
        harness.RunUntil([] { return Shown(UiManager::Instance()->CanvasRestart); }, 120 * 60 * 5);
    ASSERT_TRUE(ended);
    EXPECT_GT(bot->touchesSent(), 100);
    const ScoreScript* score = UiManager::Instance()->scoreScript.get();
    ASSERT_NE(score, nullptr);
    EXPECT_TRUE(score->AiScore() == score->MaxScore || score->PlayerScore() == score->MaxScore);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("profile"));
    EXPECT_EQ(GameValues.playerProfile.gamePlayed, 1);

    // The result panel's restart plays the same table again; its menu button leaves.
    UiManager::Instance()->RestartGame();
    harness.Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kMatchScene);
    EXPECT_FALSE(Shown(UiManager::Instance()->CanvasRestart));
    ASSERT_TRUE(harness.RunUntilTableReady());
    EXPECT_TRUE(harness.RunUntil([] { return !GameValues.pause; }, 120 * 6))
        << "the new match counts down and plays";
    UiManager::Instance()->ShowMenu();
    harness.Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kMenuScene);
}

// A lone obstacle starts hidden until the puck leaves the centre; the goalkeepers are not
// obstacles of the table: shown from the countdown on in a later level, never in free play.
TEST_F(MatchSceneTest, GoalkeepersStandFromTheCountdownInLevelsAndNeverInFreePlay) {
    struct KeeperCase {
        bool level;
        bool shown;
    };
    for (const KeeperCase c : {KeeperCase{true, true}, KeeperCase{false, false}}) {
        SCOPED_TRACE(c.level ? "level" : "free play");
        FreePlay(3, 1);  // one circle
        GameValues.isLevelGame = c.level;
        GameValues.currentLevelIndex = 7;
        harness.LoadScene(kMatchScene);
        ASSERT_TRUE(harness.RunUntilTableReady());
        ASSERT_EQ(GameValues.numOfMapFeatureObj, 1);
        for (int second = 0; second < 8; ++second) {
            EXPECT_EQ(GameObject::Find("AiGoalKeeper") != nullptr, c.shown) << second << " s";
            EXPECT_EQ(GameObject::Find("PlayerGoalKeeper") != nullptr, c.shown) << second << " s";
            harness.Frames(120);
        }
    }
}

// `neonhockey --match --cup` has no stored cup to settle; a practice group stands in, so the
// clock running out enters the result and the status panel shows.
TEST_F(MatchSceneTest, ACupMatchFromTheCommandLineIsSettledWhenItsClockRunsOut) {
    ASSERT_NO_FATAL_FAILURE(PlayCupMatch(0));
    GameObject::FindObjectOfType<Timer>()->timeRemaining = 1.0f;  // the last second of the match
    EXPECT_TRUE(harness.RunUntil([] { return Shown(UiManager::Instance()->CanvasRestart); }, 600));
    ASSERT_EQ(GameValues.cupInfos.size(), 1u);
    const auto& group = GameValues.cupInfos[0].groupInfos.at(0).teamInfos;
    EXPECT_EQ(group.at(0).matchPlayed, 1);  // the player's team
    EXPECT_EQ(group.at(1).matchPlayed, 1);  // and the first opponent
}

TEST_F(MatchSceneTest, ACupMatchFromTheCommandLinePlaysTheStoredRunWithBothFlags) {
    testing::UseCup(1);
    Tournament::LoadCups();
    GameValues.cupInfos[1].locked = false;
    ASSERT_TRUE(Tournament::CreateRun(3));
    Tournament::MatchEnd();  // one group match played
    const CupInfo stored = GameValues.cupInfos[1];
    GameValues.cupInfos.clear();
    GameValues.flagSprites.clear();
    GameValues.leagueId = 0;
    GameValues.leagueName.clear();

    DirectMatch match;
    match.cup = true;
    StartDirectMatch(match);
    harness.Frames(1);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kCupMatchScene);
    ASSERT_EQ(GameValues.cupInfos.size(), 5u);
    EXPECT_EQ(GameValues.leagueId, 1);
    EXPECT_EQ(GameValues.leagueName, "Asian Cup");
    EXPECT_EQ(GameValues.cupInfos[1].matchId, 1);
    EXPECT_EQ(GameValues.cupInfos[1].opponentFlagId, stored.groupInfos[0].teamInfos[2].teamId);
    ASSERT_TRUE(harness.RunUntilTableReady());
    for (const auto& [paddle, team] :
         {std::make_pair("PlayerRed", stored.myTeam),
          std::make_pair("PlayerBlue", stored.groupInfos[0].teamInfos[2].teamName)}) {
        EXPECT_EQ(GameObject::Find(paddle)->GetComponent<engine::SpriteRenderer>()->sprite->name(),
                  team)
            << paddle;
    }
}

// In a cup final both goalkeepers come out and patrol at the scene's pace: a tournament keeper
// steps twice a frame, so it covers twice the tuned speed.
TEST_F(MatchSceneTest, InACupFinalTheGoalkeepersPatrolAtTheTunedPace) {
    ASSERT_NO_FATAL_FAILURE(PlayCupMatch(static_cast<int>(GameValues::matches.size()) - 1));
    harness.Frames(2);
    GameObject* keeper = GameObject::Find("AiGoalKeeper");
    ASSERT_NE(keeper, nullptr);
    ASSERT_TRUE(keeper->activeInHierarchy());
    const float x0 = keeper->transform().position().x;
    harness.Frames(12);  // 0.1 s: well inside one leg of the patrol
    const float covered = std::abs(keeper->transform().position().x - x0);
    EXPECT_NEAR(covered, 2.0f * MatchTuning::Load().goalKeeper.cupFinalSpeed * 0.1f, 0.01f);
}

}  // namespace
}  // namespace game
