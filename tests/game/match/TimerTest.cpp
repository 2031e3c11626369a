/*
 * Drives the match clock through whole matches in simulated time: the opening countdown, free play
 * without a clock, a cup group match, and a level knockout that goes through extra time to sudden
 * death. The fixture wires the timer, score keeper, sounds, puck and screen controller together,
 * and the tests move time forward and read the displayed texts, the active flags and the shared
 * GameValues. GameValues.pause is the central piece of state, since countdowns, the pause menu and
 * a settled match all hold play through it. Many waits are chosen to end a fraction of a second
 * away from a change, so each depends on the ones before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/match/AudioManager.h"
#include "game/match/ScoreScript.h"
#include "game/match/Timer.h"
#include "game/screens/UiManager.h"
#include "game/state/GameValues.h"
#include "tests/game/match/ScoreClockTestSupport.h"

namespace game {
namespace {

using engine::GameObject;
using testing::Advance;
using testing::kFrame;
using testing::MakeText;
using testing::TempPrefs;

// Counts over the whole recording. The countdown test expects exactly 1 in each of its four cases,
// so the recording has to start empty after every SetUp.
int CountPlayed(const std::string& clip) {
    int count = 0;
    for (const auto& p : engine::AudioBackend::played()) count += p.clip == clip ? 1 : 0;
    return count;
}

// The clock on the scene's "SceneManager" object with its sounds, the countdown panel, the puck
// and a score keeper that reports to the real match screen controller.
class TimerTest : public ::testing::Test {
protected:
    // Some tests call TearDown and SetUp again in the middle of a loop, so this must work
    // repeatedly and reassign each object pointer the fixture holds.
    void SetUp() override {
        testing::FreshFreePlay(true);

        GameObject* owner = GameObject::Create("SceneManager");
        audio = owner->AddComponent<AudioManager>();
        audio->GameStart = testing::Tone("start", 3.0f);
        audio->Countdown_Female = testing::Tone("countdown", 3.0f);
        audio->Positive_Effect = testing::Tone("positive", 0.5f);
        audio->AudioInit();
        timer = owner->AddComponent<Timer>();

        panel = GameObject::Create("CountdownPanel");
        // Starts hidden, so that finding it active later shows that a countdown opened it.
        panel->SetActive(false);
        timer->countDownDisplay = MakeText("CountDown", &panel->transform());
        timer->timerTextDisplay = MakeText("TimerTxt");
        timer->tournamentModeDisplay = MakeText("TournamentMode");
        puckCollection = GameObject::Create("PuckCollection");
        timer->PuckCollection = puckCollection;
        GameObject* puck = GameObject::Create("Puck");
        puckBody = puck->AddComponent<engine::Rigidbody2D>();
        // Without gravity the puck moves only through the velocity a test gives it.
        puckBody->SetGravityScale(0.0f);
        puck->AddComponent<engine::CircleCollider2D>();
        timer->puck = puck;

        ui = GameObject::Create("UiManager")->AddComponent<UiManager>();
        canvasRestart = GameObject::Create("CanvasRestart");
        // Settled reads this object's active flag, so it has to start inactive.
        canvasRestart->SetActive(false);
        ui->CanvasRestart = canvasRestart;
        score = GameObject::Create("ScoreManager")->AddComponent<ScoreScript>();
        score->uiManager = ui;
        // The link goes both ways: goals reach the timer through the score keeper, and the timer
        // reaches the score keeper when time runs out.
        score->timer = timer;
        timer->scoreScript = score;
    }
    void TearDown() override { engine::Runtime::Reset(); }

    // The arena is ready and the puck's start delay begins.
    void BeginMatch() {
        // One frame runs before the flags change, and the second Advance is the first to see
        // loading finished with the match paused.
        Advance(kFrame);
        GameValues.isGameLoading = false;
        GameValues.pause = true;
        Advance(kFrame);
    }
    std::string Shown() const { return timer->countDownDisplay->text; }
    std::string Clock() const { return timer->timerTextDisplay->text; }
    std::string Headline() const { return timer->tournamentModeDisplay->text; }
    // The pause flag alone is not enough, because countdowns and the pause menu set it too. The
    // restart canvas tells a finished match apart.
    bool Settled() const { return GameValues.pause && canvasRestart->activeSelf(); }

    // Switches the free-play setup to a cup, so it must be called after SetUp. Five empty slots
    // are made first, which keeps index 4 for the World Cup in range; the other cup uses index 0
    // and gets no quarter-final slots.
    void PlayCup(bool worldCup, int matchId) {
        GameValues.gameMode = 1;
        GameValues.leagueId = worldCup ? 4 : 0;
        GameValues.leagueName = worldCup ? "World Cup" : "African Cup";
        GameValues.cupInfos.assign(5, CupInfo{});
        CupInfo cup = testing::MakeCup(worldCup, matchId);
        cup.quarterFinalTeams.assign(worldCup ? 8 : 0, TeamInfo{});
        cup.semiFinalTeams.assign(4, TeamInfo{});
        GameValues.cupInfos[static_cast<size_t>(GameValues.leagueId)] = cup;
    }
    // The reference points into a vector that PlayCup refills, so fetch it again after calling
    // PlayCup.
    CupInfo& Cup() { return GameValues.cupInfos[static_cast<size_t>(GameValues.leagueId)]; }

    TempPrefs prefs;
    AudioManager* audio = nullptr;
    Timer* timer = nullptr;
    GameObject* panel = nullptr;
    GameObject* puckCollection = nullptr;
    engine::Rigidbody2D* puckBody = nullptr;
    UiManager* ui = nullptr;
    GameObject* canvasRestart = nullptr;
    ScoreScript* score = nullptr;
};

TEST_F(TimerTest, TheCountdownLastsTheGameStartClipRoundedHalfToEvenThenSaysGo) {
    struct Case {
        float clipSeconds;
        int count;
    };
    // The pair 2.5 and 3.5 separates the rounding rules: half to even gives 2 and 4, while half up
    // would give 3 and 4.
    for (const Case c : {Case{3.0f, 3}, Case{2.5f, 2}, Case{3.5f, 4}, Case{1.4f, 1}}) {
        SCOPED_TRACE(c.clipSeconds);
        // The framework has already run SetUp once, so each case first tears that scene down and
        // builds a new one with its own clip length.
        TearDown();
        SetUp();
        audio->GameStart = testing::Tone("start", c.clipSeconds);

        Advance(0.5);  // the arena is still being built: no countdown yet
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_EQ(CountPlayed("countdown"), 0);

        BeginMatch();
        EXPECT_EQ(Headline(), "GET READY");
        EXPECT_EQ(CountPlayed("countdown"), 1);
        // The first number is read at once. The two waits below add 0.9 seconds, so every later
        // reading falls late in its second: for a count of 3, at 1.9, 2.9 and 3.9 seconds, giving
        // 2, 1 and GO!.
        std::vector<std::string> seen{Shown()};
        Advance(0.4);
        EXPECT_GT(timer->countDownDisplay->transform().localScale().x, 1.0f) << "pops out";
        Advance(0.5);
        EXPECT_EQ(timer->countDownDisplay->transform().localScale().x, 0.0f) << "then vanishes";
        EXPECT_TRUE(GameValues.pause);
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_FALSE(puckCollection->activeSelf()) << "the puck hides during a free-play count";
        for (int i = 1; i <= c.count; ++i) {
            Advance(1.0);
            seen.push_back(Shown());
        }
        std::vector<std::string> expected;
        // A count of 2 expects "2", "1", "GO!", one entry more than the count, matching the first
        // reading plus one per loop step.
        for (int n = c.count; n > 0; --n) expected.push_back(std::to_string(n));
        expected.push_back("GO!");
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(CountPlayed("positive"), 1);
        EXPECT_TRUE(GameValues.pause);

        // GO! stays up for a second of its own, with the match still paused under it.
        Advance(1.0);
        EXPECT_FALSE(GameValues.pause);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_TRUE(puckCollection->activeSelf());
        EXPECT_EQ(CountPlayed("countdown"), 1) << "counted down once per match";
        EXPECT_FALSE(timer->timerTextDisplay->gameObject().activeSelf()) << "no clock in free play";
    }
}

TEST_F(TimerTest, FreePlayHasNoClock) {
    timer->timeRemaining = 5.0f;
    BeginMatch();
    // Twelve seconds outlast the countdown and the 5 seconds on the clock together, so a running
    // clock would have reached zero.
    Advance(12.0);
    EXPECT_FLOAT_EQ(timer->timeRemaining, 5.0f);
    EXPECT_FALSE(timer->timerTextDisplay->gameObject().activeSelf());
    EXPECT_FALSE(score->isMatchSettled());
}

TEST_F(TimerTest, TheCupClockShowsMinutesAndSecondsStopsWhilePausedAndSettlesAtZero) {
    PlayCup(false, 0);
    timer->timeRemaining = 65.0f;
    Advance(kFrame);
    EXPECT_EQ(Clock(), "01:05");
    BeginMatch();
    EXPECT_TRUE(puckCollection->activeSelf()) << "the cup puck stays visible";
    // The count of 3 and the GO! second take 4 seconds, which leaves 0.25 seconds of play: 65
    // minus 0.25 is 64.75.
    Advance(4.25);  // countdown
    ASSERT_FALSE(GameValues.pause);
    EXPECT_NEAR(timer->timeRemaining, 64.75f, 0.05f) << "the clock waits for the countdown";

    struct Sample {
        double after;
        const char* text;
    };
    // The display rounds up. From 64.75 the samples land on 64.25, 63.25 and 58.25 seconds, shown
    // as 65, 64 and 59.
    for (const Sample s : {Sample{0.5, "01:05"}, Sample{1.0, "01:04"}, Sample{5.0, "00:59"}}) {
        Advance(s.after);
        EXPECT_EQ(Clock(), s.text) << timer->timeRemaining;
    }
    GameValues.pause = true;  // the pause menu
    Advance(3.0);
    EXPECT_EQ(Clock(), "00:59");
    GameValues.pause = false;

    // The puck is moved and set in motion so that its return to the centre at rest can be seen.
    puckBody->SetPosition({1.0f, 2.0f});
    puckBody->SetVelocity({3.0f, -4.0f});
    // One goal ahead, the player wins when time ends, which the group table below must record.
    score->Increment(ScoreScript::kPlayerScore);
    // From 58.25 this leaves 0.25 seconds, still shown as one second.
    Advance(58.0);
    EXPECT_EQ(Clock(), "00:01");
    EXPECT_FALSE(Settled());
    Advance(1.0);
    EXPECT_EQ(Clock(), "00:01") << "not updated once stopped";
    EXPECT_FALSE(timer->isTimerRunning);
    EXPECT_EQ(timer->timeRemaining, 0.0f);
    EXPECT_EQ(puckBody->position(), engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(puckBody->velocity(), engine::Vector2(0.0f, 0.0f));
    EXPECT_TRUE(Settled());
    EXPECT_EQ(Cup().groupInfos[0].teamInfos[0].matchWon, 1);
    EXPECT_EQ(timer->extraTime, 0) << "group matches have no extra time";
}

TEST_F(TimerTest, ALevelKnockoutPlaysExtraTimeThenSuddenDeathUntilEitherSideScores) {
    for (const int scorer : {ScoreScript::kPlayerScore, ScoreScript::kAiScore}) {
        SCOPED_TRACE(scorer);
        TearDown();
        SetUp();
        PlayCup(true, 3);
        timer->timeRemaining = 2.0f;
        timer->countDownTime = 3;
        BeginMatch();
        // The countdown takes 4 seconds, so 1.75 of the 2 seconds of regular time remain.
        Advance(4.25);
        score->Increment(ScoreScript::kPlayerScore);
        score->Increment(ScoreScript::kAiScore);

        // Time runs out after 1.75 seconds, so this ends one second into the extra-time countdown.
        Advance(2.75);  // regular time runs out level
        EXPECT_EQ(timer->extraTime, 1);
        EXPECT_EQ(Headline(), "EXTRA TIME");
        EXPECT_TRUE(GameValues.pause);
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_FALSE(Settled());
        // Reaches 4.5 seconds since that countdown began. Half a second of extra time is gone, and
        // 29.5 is rounded up to 00:30.
        Advance(3.5);  // its countdown
        ASSERT_FALSE(GameValues.pause);
        EXPECT_EQ(Clock(), "00:30");

        // Uses up the remaining 29.5 seconds and goes half a second into the knockout countdown.
        Advance(30.0);  // extra time runs out level too
        EXPECT_EQ(timer->extraTime, 2);
        EXPECT_EQ(Headline(), "KNOCKOUT");
        EXPECT_TRUE(timer->isKnockoutTimerPlayed);
        EXPECT_TRUE(GameValues.pause);
        EXPECT_FALSE(timer->timerTextDisplay->gameObject().activeSelf());
        Advance(4.0);
        ASSERT_FALSE(GameValues.pause);
        Advance(3.0);
        EXPECT_FALSE(Settled()) << "sudden death waits for a goal";

        score->Increment(scorer);
        Advance(kFrame);
        EXPECT_TRUE(Settled());
        EXPECT_EQ(timer->extraTime, 2);
        if (scorer == ScoreScript::kPlayerScore) {
            // Fatal, since the next line indexes the first team.
            ASSERT_EQ(Cup().quarterFinalTeams.size(), 8u);
            EXPECT_EQ(Cup().quarterFinalTeams[0].teamName, "Ghana");
            EXPECT_EQ(Cup().matchId, 4) << "on to the quarter-finals";
        } else {
            EXPECT_TRUE(Cup().myTeam.empty()) << "the golden goal against ends the run";
        }
    }
}

// The countdown before extra time holds the match on its own: a pause from the panel outlasts it,
// and a resume during it waits for its "GO!".
TEST_F(TimerTest, TheExtraTimeCountdownNeitherEndsNorShortensThePlayersPause) {
    for (const bool resumeDuringCount : {false, true}) {
        SCOPED_TRACE(resumeDuringCount ? "resumed during the count" : "resumed after it");
        TearDown();
        SetUp();
        PlayCup(true, 3);
        // With 4.25 seconds before play is checked, 0.75 seconds remain. The 1.5 second wait then
        // ends 0.75 seconds into the extra-time countdown.
        timer->timeRemaining = 1.0f;
        BeginMatch();
        Advance(4.25);
        Advance(1.5);  // regular time runs out level
        ASSERT_EQ(timer->extraTime, 1);
        ASSERT_TRUE(GameValues.pause);
        ui->OnPause();
        // One second ends 1.75 seconds into the countdown, still running; five seconds end well
        // after its GO!.
        Advance(resumeDuringCount ? 1.0 : 5.0);
        EXPECT_TRUE(GameValues.pause);
        EXPECT_EQ(timer->timeRemaining, 30.0f) << "extra time waits";
        ui->OnResume();
        // Resuming lifts only the player's pause, so the match stays held exactly when the
        // countdown is still running.
        EXPECT_EQ(GameValues.pause, resumeDuringCount);
        // In the resumed case this reaches 5.25 seconds after the countdown began, so extra time
        // has been running for over a second.
        Advance(3.5);
        EXPECT_FALSE(GameValues.pause);
        EXPECT_LT(timer->timeRemaining, 30.0f);
    }
}

}  // namespace
}  // namespace game
