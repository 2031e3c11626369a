/*
 * Plays short matches by adding goals and calling the clock's settlement directly, then checks the
 * scores, texts, panels, stored values and cup tables that result. The fixture builds a small
 * scene with a real score keeper, audio manager and match screen, and a derived fixture turns it
 * into a cup match that is settled on time. The parts communicate through the global GameValues,
 * so a test puts its mode and cup in place and then steps a frame before scoring. Tests that play
 * several matches reset the scores between them. Panels in goal-limited matches are read only
 * after stepping past a delay.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/arena/MapGenerator.h"
#include "game/match/AudioManager.h"
#include "game/match/ScoreScript.h"
#include "game/screens/UiManager.h"
#include "game/state/GameValues.h"
#include "game/state/JsonHelper.h"
#include "game/state/MatchScreen.h"
#include "tests/game/match/ScoreClockTestSupport.h"

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using testing::Advance;
using testing::kFrame;
using testing::MakeCup;
using testing::MakeText;
using testing::TempPrefs;

// Result panels start inactive, so a later activeSelf() of true means that the match end showed
// them.
GameObject* Hidden(const std::string& name) {
    GameObject* object = GameObject::Create(name);
    object->SetActive(false);
    return object;
}

// A score keeper wired to the real match screen controller, whose result panels show how a
// match ended.
class ScoreTest : public ::testing::Test {
protected:
    // FreshFreePlay comes first because it resets the engine, and the objects below have to be
    // created in the fresh one. The goal limit is minGoalNumber plus goalDeviation, here 4 + 0 =
    // 4, which tests without their own deviation rely on.
    void SetUp() override {
        testing::FreshFreePlay(false);
        GameValues.minGoalNumber = 4;
        GameValues.goalDeviation = 0;
        GameValues.Difficulty = GameValues::Difficulties::Easy;

        audio = GameObject::Create("SceneManager")->AddComponent<AudioManager>();
        // The clip's name matters: the recording backend reports played sounds by name, and the
        // cup final test looks for "won".
        audio->WonGame = testing::Tone("won", 1.0f);
        audio->AudioInit();

        ui = GameObject::Create("UiManager")->AddComponent<UiManager>();
        winTxt = Hidden("WinTxt");
        loseTxt = Hidden("LoseTxt");
        canvasRestart = Hidden("CanvasRestart");
        ui->WinTxt = winTxt;
        ui->LoseTxt = loseTxt;
        ui->DrawTxt = Hidden("DrawTxt");
        ui->CanvasRestart = canvasRestart;

        score = GameObject::Create("ScoreManager")->AddComponent<ScoreScript>();
        score->AiScoreTxt = MakeText("AiScoreTxt");
        score->PlayerScoreTxt = MakeText("PlayerScoreTxt");
        score->TimerTxt = MakeText("TimerTxt");
        maxText = MakeText("MaxScoreTxt");
        // The score keeper appends the limit to this prefix, so the label becomes "FIRST TO 4"
        // with the default settings.
        maxText->text = "FIRST TO";
        score->maxScoreText = maxText;
        score->uiManager = ui;
        score->audioManager = audio;
        canvasCup = Hidden("CanvasCup");
        score->canvasCup = canvasCup;
        // The link goes both ways: the score keeper reports the match end to the screen
        // controller, and the controller holds the score keeper in turn.
        ui->scoreScript = score;
    }
    void TearDown() override { engine::Runtime::Reset(); }

    // The match screen controller has been told the match is over.
    bool Ended() const { return GameValues.pause && GameValues.playerProfile.gamePlayed > 0; }
    // Tells one ending from two, which Ended() cannot: the profile is replaced in SetUp, and its
    // count rises with each recorded match end.
    int Played() const { return GameValues.playerProfile.gamePlayed; }

    // Goals go in one at a time, so the limit is tested after each step. A double goal is
    // therefore two increments, not one jump of two.
    void Goals(int whichScore, int count) {
        for (int i = 0; i < count; ++i) score->Increment(whichScore);
    }

    // As a member, the store is opened before SetUp creates any component and closed only after
    // TearDown has reset the engine.
    TempPrefs prefs;
    AudioManager* audio = nullptr;
    UiManager* ui = nullptr;
    ScoreScript* score = nullptr;
    engine::Text* maxText = nullptr;
    GameObject* winTxt = nullptr;
    GameObject* loseTxt = nullptr;
    GameObject* canvasRestart = nullptr;
    GameObject* canvasCup = nullptr;
};

// One mode and the goal limit it must produce. The name becomes the suffix of the generated test,
// so it has to be unique and made of letters and digits.
struct LimitCase {
    const char* name;
    int gameMode;
    bool isLevelGame;
    int goalDeviation;
    int maxScore;
};

class ScoreLimitTest : public ScoreTest, public ::testing::WithParamInterface<LimitCase> {};

// Mode and deviation are set before the first frame, after which the limit and its label must be
// in place. Both sides then stand one goal short, 3 to 3 for a limit of 4, to show that neither
// that score nor the sum of both ends the match; the next goal does.
TEST_P(ScoreLimitTest, TheMatchEndsExactlyWhenAScoreReachesTheLimitAndCupsNeverEndOnGoals) {
    const LimitCase& c = GetParam();
    GameValues.gameMode = c.gameMode;
    GameValues.isLevelGame = c.isLevelGame;
    GameValues.goalDeviation = c.goalDeviation;
    Advance(kFrame);

    EXPECT_EQ(score->MaxScore, c.maxScore);
    EXPECT_EQ(maxText->text, "FIRST TO " + std::to_string(c.maxScore));
    EXPECT_EQ(maxText->gameObject().activeSelf(), c.gameMode == 0);

    Goals(ScoreScript::kAiScore, c.maxScore - 1);
    Goals(ScoreScript::kPlayerScore, c.maxScore - 1);
    EXPECT_FALSE(Ended());
    Goals(ScoreScript::kPlayerScore, 1);
    EXPECT_EQ(score->PlayerScoreTxt->text, std::to_string(c.maxScore));
    // In cup mode the limit is still computed but has no effect: the player reaches 7 and the
    // opponent goes from 6 to 11, and the match runs on.
    if (c.gameMode == 1) {
        Goals(ScoreScript::kAiScore, 5);
        Advance(2.5);
        EXPECT_FALSE(Ended()) << "a cup match ends on the clock only";
        EXPECT_FALSE(winTxt->activeSelf());
        return;
    }
    EXPECT_TRUE(Ended());
    EXPECT_EQ(Played(), 1);
    // The ending is recorded with the goal itself, while the panel follows later. 2.5 seconds are
    // 150 frames, enough to pass that delay.
    Advance(2.5);
    EXPECT_TRUE(winTxt->activeSelf());
    EXPECT_FALSE(loseTxt->activeSelf());
}

// With the base of 4 goals, a deviation of 7 gives 11 and a deviation of 3 gives 7.
INSTANTIATE_TEST_SUITE_P(
    Modes, ScoreLimitTest,
    ::testing::Values(LimitCase{"FreePlay", 0, false, 0, 4}, LimitCase{"FirstLevel", 0, true, 0, 4},
                      LimitCase{"LastLevel", 0, true, 7, 11}, LimitCase{"Cup", 1, false, 3, 7}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// From 3 goals, the first increment of the pair reaches 4 and settles the match; the second still
// counts, giving 5, but must not record another ending. The limit can thus be passed or met again
// without effect once the match is settled.
TEST_F(ScoreTest, ADoubleGoalThroughTheLimitEndsTheMatchOnceAtItsFirstIncrement) {
    Advance(kFrame);
    Goals(ScoreScript::kAiScore, 3);
    ASSERT_FALSE(Ended());

    Goals(ScoreScript::kAiScore, 2);  // one goal under the double-goal effect
    EXPECT_EQ(score->AiScore(), 5);
    EXPECT_EQ(score->AiScoreTxt->text, "5");
    EXPECT_EQ(Played(), 1);
    EXPECT_TRUE(score->isMatchSettled());

    score->Decrement(ScoreScript::kAiScore);  // back onto the limit: still one ending
    EXPECT_EQ(score->AiScore(), 4);
    Advance(2.5);
    EXPECT_EQ(Played(), 1);
    EXPECT_TRUE(loseTxt->activeSelf());
    EXPECT_FALSE(winTxt->activeSelf());
}

// Settling is a latch that ResetScores must release. If it stayed set, the four goals of the
// replay would reach the limit unnoticed and the count would remain at 1.
TEST_F(ScoreTest, ResetScoresZeroesBothSidesAndLetsTheReplayEndAgain) {
    Advance(kFrame);
    Goals(ScoreScript::kPlayerScore, 4);
    ASSERT_EQ(Played(), 1);

    score->ResetScores();
    EXPECT_EQ(score->AiScore(), 0);
    EXPECT_EQ(score->PlayerScore(), 0);
    EXPECT_EQ(score->AiScoreTxt->text, "0");
    EXPECT_EQ(score->PlayerScoreTxt->text, "0");
    EXPECT_FALSE(score->isMatchSettled());
    Goals(ScoreScript::kAiScore, 4);
    EXPECT_EQ(Played(), 2);
}

// The stored value grows by the running score, not by one per goal. Starting from 1, goals to 1, 2
// and 3 give 1 + 1 + 2 + 3 = 7, and taking one back leaves a score of 2, which is added too,
// giving 9. The starting 1 shows that the key is added to rather than overwritten. Three goals
// stay below the limit of 4, so no match end interferes.
TEST_F(ScoreTest, EachPlayerGoalAddsTheWholeNewScoreToTheKeyOfTheDifficulty) {
    struct Case {
        GameValues::Difficulties difficulty;
        const char* key;
    };
    const Case cases[] = {{GameValues::Difficulties::Easy, "easy_mode_score"},
                          {GameValues::Difficulties::Medium, "medium_mode_score"},
                          {GameValues::Difficulties::Hard, "hard_mode_score"}};
    const char* keys[] = {"easy_mode_score", "medium_mode_score", "hard_mode_score"};
    Advance(kFrame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        PlayerPrefs::DeleteAll();
        score->ResetScores();
        GameValues.Difficulty = c.difficulty;
        PlayerPrefs::SetInt(c.key, 1);

        Goals(ScoreScript::kPlayerScore, 3);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), 1 + 1 + 2 + 3);
        Goals(ScoreScript::kAiScore, 2);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), 7) << "the opponent's goals store nothing";
        score->Decrement(ScoreScript::kPlayerScore);  // a negative goal adds the new score too
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), 7 + 2);
        for (const char* other : keys) {
            if (std::string(other) != c.key) {
                EXPECT_FALSE(PlayerPrefs::HasKey(other)) << other;
            }
        }
    }

    // In multiplayer the score itself still counts, but none of the three keys may be created,
    // whichever difficulty is left over from the loop.
    PlayerPrefs::DeleteAll();
    score->ResetScores();
    GameValues.IsMultiplayer = true;
    Goals(ScoreScript::kPlayerScore, 2);
    EXPECT_EQ(score->PlayerScore(), 2);
    for (const char* key : keys) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(ScoreTest, DisplaysMoveBesideTheTableKeepingTheirHeightAndDepth) {
    // The generator is never started: only its layout is read.
    GameObject* holder = Hidden("MapGenerator");
    // Positions are set before the frame because that frame does the moving. Both bars lie at
    // negative x; the two scores and the pause button must land at 4.45 on the opposite side, and
    // the timer at -4.35 on the bars' side. Only x may change, which is why the starting y and z
    // values differ between objects.
    MapGenerator* generator = holder->AddComponent<MapGenerator>();
    MapData layout;
    layout.bars.push_back(Bars{{-4.0f, 6.0f, 0.0f}, 0.0f});
    layout.topLeftBars.push_back(Bars{{-4.25f, 7.5f, 0.0f}, 0.0f});
    generator->mapData = {layout};
    GameValues.mapDataIndex = 0;
    score->mapGenerator = generator;
    GameObject* pauseButton = GameObject::Create("PauseButton");
    pauseButton->transform().SetPosition({1.0f, -2.0f, 3.0f});
    score->pauseButton = pauseButton;
    score->AiScoreTxt->transform().SetPosition({0.0f, 1.5f, -1.0f});
    score->TimerTxt->transform().SetPosition({0.0f, 5.0f, 0.0f});
    Advance(kFrame);

    EXPECT_FLOAT_EQ(score->AiScoreTxt->transform().position().x, 4.45f);
    EXPECT_FLOAT_EQ(score->AiScoreTxt->transform().position().y, 1.5f);
    EXPECT_FLOAT_EQ(score->AiScoreTxt->transform().position().z, -1.0f);
    EXPECT_FLOAT_EQ(score->PlayerScoreTxt->transform().position().x, 4.45f);
    EXPECT_FLOAT_EQ(pauseButton->transform().position().x, 4.45f);
    EXPECT_FLOAT_EQ(pauseButton->transform().position().y, -2.0f);
    EXPECT_FLOAT_EQ(pauseButton->transform().position().z, 3.0f);
    EXPECT_FLOAT_EQ(score->TimerTxt->transform().position().x, -4.35f);
    EXPECT_FLOAT_EQ(score->TimerTxt->transform().position().y, 5.0f);
}

// A cup match whose clock has run out.
class CupSettlementTest : public ScoreTest {
protected:
    // Five cup slots, with 1 to 4 marked locked. The flag later serves as a marker that settling
    // one cup left its neighbours alone.
    void SetUp() override {
        ScoreTest::SetUp();
        GameValues.gameMode = 1;
        GameValues.cupInfos.assign(5, CupInfo{});
        for (size_t i = 1; i < 5; ++i) GameValues.cupInfos[i].locked = true;
    }
    // Installs a fresh cup, replacing whatever the slot held, so a test must fill its knockout
    // lists after this call. The league id is set first because it selects the slot: 4 for the
    // world cup, 0 otherwise.
    void PlayCup(bool worldCup, int matchId) {
        GameValues.leagueId = worldCup ? 4 : 0;
        GameValues.leagueName = worldCup ? "World Cup" : "African Cup";
        GameValues.cupInfos[static_cast<size_t>(GameValues.leagueId)] = MakeCup(worldCup, matchId);
        Advance(kFrame);
    }
    void Score(int player, int ai) {
        Goals(ScoreScript::kPlayerScore, player);
        Goals(ScoreScript::kAiScore, ai);
    }
    // Looks the slot up by the current league id each time. The reference lasts only until
    // cupInfos itself is replaced or resized.
    CupInfo& Cup() { return GameValues.cupInfos[static_cast<size_t>(GameValues.leagueId)]; }
    // Needs both the pause and the restart canvas, so clearing either one beforehand makes a true
    // result depend on a new match end.
    bool StatusShown() const { return GameValues.pause && canvasRestart->activeSelf(); }
};

// Expected table row. The cases fill it by position, so the field order matters: {1, 1, 0, 0, 2,
// 3} is one match played and won, goal difference 2, 3 points.
struct Record {
    int played, won, drawn, lost, goalDifference, points;
};

void ExpectRecord(const TeamInfo& team, const Record& r) {
    SCOPED_TRACE(team.teamName);
    EXPECT_EQ(team.matchPlayed, r.played);
    EXPECT_EQ(team.matchWon, r.won);
    EXPECT_EQ(team.matchDrawn, r.drawn);
    EXPECT_EQ(team.matchLost, r.lost);
    EXPECT_EQ(team.goalDifference, r.goalDifference);
    EXPECT_EQ(team.points, r.points);
}

// The cup as the score keeper hands it on: the match screen's own match-end step draws the
// other results after this moment, so the score keeper's share is seen here.
class CupAtMatchEnd : public MatchScreen {
public:
    void AddResettable(IResettable*) override {}
    void RemoveResettable(IResettable*) override {}
    void ShowRestartCanvas(bool) override {}
    void ShowGameStatus(int, int) override {
        // Takes a copy at the moment of the call, so later changes to the live cup cannot reach
        // the checked tables.
        calls += 1;
        cup = GameValues.cupInfos[static_cast<size_t>(GameValues.leagueId)];
    }
    engine::GameObject* PlayerPaddle() const override { return nullptr; }
    int calls = 0;
    CupInfo cup;
};

// In group rounds 0 to 2 the player, team 0, meets team matchId + 1 of the same group. A 3 to 1
// win in round 0 gives the player +2 and 3 points and team 1 -2 and none; teams 2 and 3 and the
// other groups must stay at zero.
TEST_F(CupSettlementTest, AGroupResultIsEnteredOnceForThePlayerAndThatRoundsOpponent) {
    struct Case {
        int matchId, player, ai;
        Record mine, theirs;
    };
    const Case cases[] = {
        {0, 3, 1, {1, 1, 0, 0, 2, 3}, {1, 0, 0, 1, -2, 0}},
        {1, 2, 2, {1, 0, 1, 0, 0, 1}, {1, 0, 1, 0, 0, 1}},
        {2, 0, 2, {1, 0, 0, 1, -2, 0}, {1, 1, 0, 0, 2, 3}},
    };
    PlayCup(false, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.matchId);
        // A new recorder per case starts its call count at 0, so the check for exactly one call
        // holds for that case alone.
        auto* atEnd = GameObject::Create("CupAtMatchEnd")->AddComponent<CupAtMatchEnd>();
        score->uiManager = atEnd;
        GameValues.cupInfos[0] = MakeCup(false, c.matchId);
        GameValues.pause = false;
        score->ResetScores();
        Score(c.player, c.ai);

        score->TimerScore();
        score->TimerScore();  // the match is settled once
        ASSERT_EQ(atEnd->calls, 1);

        const auto& teams = atEnd->cup.groupInfos[0].teamInfos;
        ExpectRecord(teams[0], c.mine);
        for (int t = 1; t < 4; ++t) {
            ExpectRecord(teams[static_cast<size_t>(t)],
                         t == c.matchId + 1 ? c.theirs : Record{0, 0, 0, 0, 0, 0});
        }
        ExpectRecord(atEnd->cup.groupInfos[1].teamInfos[0], Record{0, 0, 0, 0, 0, 0});
    }
}

// The winner keeps its slot number: index 2 in the quarter-finals becomes index 2 in the
// semi-finals, and the other slots stay blank. A world cup has one more knockout round, so round 3
// leads to the quarter-finals there and straight to the semi-finals in a continental cup.
TEST_F(CupSettlementTest, AKnockoutWinPutsThePlayersRecordIntoTheNextRoundAtItsIndex) {
    struct Case {
        const char* name;
        bool worldCup;
        int matchId;
        int index;  // the player's slot in this round's list
    };
    const Case cases[] = {{"WorldCupRoundOf16", true, 3, 1},
                          {"ContinentalQuarterFinal", false, 3, 0},
                          {"WorldCupQuarterFinal", true, 4, 2},
                          {"ContinentalSemiFinal", false, 4, 1},
                          {"WorldCupSemiFinal", true, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayCup(c.worldCup, c.matchId);
        CupInfo& cup = Cup();
        auto& group = cup.groupInfos[0].teamInfos;
        group[0].points = 7;
        // An odd index moves "Ghana" to second place in the group; an even one swaps slot 0 with
        // itself and leaves the team first.
        std::swap(group[0], group[static_cast<size_t>(c.index % 2)]);  // final group order
        cup.quarterFinalTeams.assign(c.worldCup ? 8 : 0, TeamInfo{});
        cup.semiFinalTeams.assign(4, TeamInfo{});
        cup.finalTeams.assign(2, TeamInfo{});
        // These point at lists inside the live cup, so the checks after settlement see what the
        // score keeper wrote. The defaults serve round 3, where the current round is the group
        // itself.
        std::vector<TeamInfo>* round = &group;
        std::vector<TeamInfo>* next = c.worldCup ? &cup.quarterFinalTeams : &cup.semiFinalTeams;
        if (c.matchId == 4) {
            round = c.worldCup ? &cup.quarterFinalTeams : &cup.semiFinalTeams;
            next = c.worldCup ? &cup.semiFinalTeams : &cup.finalTeams;
        } else if (c.matchId == 5) {
            round = &cup.semiFinalTeams;
            next = &cup.finalTeams;
        }
        // Later rounds get filler teams "K0", "K1" and so on, with the player's record placed at
        // the slot under test. Round 3 is left out, as this would overwrite the group.
        if (c.matchId > 3) {
            for (size_t i = 0; i < round->size(); ++i)
                (*round)[i] = testing::Team("K" + std::to_string(i), 90);
            (*round)[static_cast<size_t>(c.index)] = group[static_cast<size_t>(c.index % 2)];
            (*round)[static_cast<size_t>(c.index)].goalDifference = 4;  // a knockout margin
        }
        // A copy from before the match. The next round must receive the goal difference unchanged:
        // 4 stays 4 after the 2 to 1 win and does not become 5.
        const TeamInfo mine = (*round)[static_cast<size_t>(c.index)];
        ASSERT_EQ(mine.teamName, "Ghana");
        const size_t nextSize = next->size();

        // Both signs of an earlier ending are cleared, otherwise StatusShown() could be true from
        // the previous case.
        GameValues.pause = false;
        canvasRestart->SetActive(false);
        score->ResetScores();
        Score(2, 1);
        score->TimerScore();

        ASSERT_EQ(next->size(), nextSize);
        for (size_t i = 0; i < next->size(); ++i) {
            EXPECT_EQ((*next)[i].teamName, i == static_cast<size_t>(c.index) ? "Ghana" : "") << i;
        }
        EXPECT_EQ((*next)[static_cast<size_t>(c.index)].points, 7);
        EXPECT_EQ((*next)[static_cast<size_t>(c.index)].goalDifference, mine.goalDifference);
        EXPECT_TRUE(StatusShown());
        EXPECT_FALSE(canvasCup->activeSelf());
    }
}

// Three ways to advance nobody: losing, winning with an empty next round, and winning while absent
// from the current round. In each the match-end panel must still appear, or the player would be
// left in a finished match.
TEST_F(CupSettlementTest, AKnockoutLossOrAMissingSlotAdvancesNobodyButStillEndsTheMatch) {
    PlayCup(true, 3);
    Cup().quarterFinalTeams.assign(8, TeamInfo{});
    Score(0, 1);
    score->TimerScore();
    for (const TeamInfo& t : Cup().quarterFinalTeams) EXPECT_EQ(t.teamName, "");
    EXPECT_TRUE(StatusShown());

    // A next round that was never drawn has no slot: nothing is written outside it.
    engine::LogCapture log;
    GameValues.pause = false;
    PlayCup(false, 3);
    Cup().semiFinalTeams.clear();
    score->ResetScores();
    Score(3, 0);
    score->TimerScore();
    EXPECT_TRUE(Cup().semiFinalTeams.empty());
    EXPECT_TRUE(log.Contains("advance is skipped"));
    EXPECT_TRUE(StatusShown());

    // Nor when the player's team is not in the round at all.
    log.Clear();
    GameValues.pause = false;
    PlayCup(false, 4);
    // The next round does have slots here, so it is the failed search for "Ghana" among four teams
    // named "Other" that stops the advance.
    Cup().semiFinalTeams.assign(4, testing::Team("Other", 3));
    Cup().finalTeams.assign(2, TeamInfo{});
    score->ResetScores();
    Score(1, 0);
    score->TimerScore();
    for (const TeamInfo& t : Cup().finalTeams) EXPECT_EQ(t.teamName, "");
    EXPECT_TRUE(log.Contains("is not in the round"));
    EXPECT_TRUE(StatusShown());
}

// The final is round 5 in a continental cup and round 6 in the world cup. Winning it empties the
// cup's own slot but keeps the slot in the list, so the stored text must still hold five cups with
// the others unchanged.
TEST_F(CupSettlementTest, WinningTheFinalBlanksTheCupStoresAllCupsAndShowsTheCupPanel) {
    struct Case {
        const char* name;
        bool worldCup;
        int matchId;
    };
    for (const Case& c : {Case{"Continental", false, 5}, Case{"WorldCup", true, 6}}) {
        SCOPED_TRACE(c.name);
        // Without this, the sound recorded in the first case could satisfy the check in the
        // second.
        engine::AudioBackend::ClearRecording();
        canvasCup->SetActive(false);
        PlayCup(c.worldCup, c.matchId);
        Cup().finalTeams = {Cup().groupInfos[0].teamInfos[0], testing::Team("B1", 5)};
        score->ResetScores();
        Score(2, 0);
        score->TimerScore();

        EXPECT_EQ(Cup().myTeam, "");
        EXPECT_TRUE(Cup().groupInfos.empty());
        EXPECT_EQ(Cup().matchId, 0);
        const std::string stored = PlayerPrefs::GetString("leagueData");
        EXPECT_NE(stored.find('\n'), std::string::npos) << "stored readable";
        const auto cups = JsonHelper::FromJson<CupInfo>(stored);
        ASSERT_EQ(cups.size(), 5u);
        EXPECT_EQ(cups[static_cast<size_t>(GameValues.leagueId)].myTeam, "");
        EXPECT_TRUE(cups[static_cast<size_t>(GameValues.leagueId)].groupInfos.empty());
        // Looks at a neighbour of the settled slot: 3 beside the world cup's 4, and 1 beside slot
        // 0. Both were locked in SetUp.
        EXPECT_TRUE(cups[c.worldCup ? 3 : 1].locked) << "the other cups are kept";
        EXPECT_TRUE(canvasCup->activeSelf());
        ASSERT_FALSE(engine::AudioBackend::played().empty());
        EXPECT_EQ(engine::AudioBackend::played().back().clip, "won");
        EXPECT_FALSE(StatusShown()) << "the cup panel replaces the match-end panel";
    }
}

// Here cupInfos holds a single cup instead of five. The win still brings up the cup panel, but
// saving this short list would replace the player's real cups. The stored text is a plain marker,
// so any write by the score keeper would show.
TEST_F(CupSettlementTest, AFinalWonInAPracticeGroupLeavesThePlayersStoredCupsAlone) {
    PlayerPrefs::SetString("leagueData", "the player's cups");
    PlayCup(false, 5);
    // The cup is copied into the new list before the old one is replaced. Slot 0 is then the only
    // one, so the league id has to be 0.
    GameValues.cupInfos = {Cup()};
    GameValues.leagueId = 0;
    Cup().finalTeams = {Cup().groupInfos[0].teamInfos[0], testing::Team("B1", 5)};
    score->ResetScores();
    Score(1, 0);
    score->TimerScore();
    EXPECT_TRUE(canvasCup->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetString("leagueData"), "the player's cups");
}

}  // namespace
}  // namespace game
