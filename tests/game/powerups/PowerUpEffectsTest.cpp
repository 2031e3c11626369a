/*
 * Checks power-up effects by comparing whole-match snapshots. A table row names a kind, the paddle
 * that takes it and a check on its start; the first test plays a fresh match per row, snapshots
 * it, raises the pickup, runs the check, then raises the power-down and demands the first snapshot
 * back. The second test raises no power-down and waits for the effect to end by itself. Both
 * depend on the striking paddle being set before the pickup is raised, since that decides whose
 * side the effect favours.
 */
#include <cmath>
#include <functional>

#include "PowerUpFixture.h"

namespace game::poweruptest {
namespace {

constexpr int kTwoCircles = 3;  // obstacle variation with two fixed circles

using Check = std::function<void(const MatchState& before, const MatchState& during)>;

// One case of the table: hitter is the scene name of the paddle credited with the last strike, and
// start receives the snapshots from before the pickup and from two frames after it.
struct Row {
    Kind kind;
    const char* hitter;
    Check start;
};

void Near(float expected, float actual) {
    EXPECT_NEAR(actual, expected, 1e-4f * std::abs(expected) + 1e-6f);
}

// In the checks b is the state before and d the state during the effect. Kinds whose result
// depends on the side mostly have a row for both paddles. SlowDown is lopsided by design of the
// numbers: red's pickup multiplies the AI's speed by 0.1, while blue's divides it by 0.1, making
// it ten times as fast.
const Row kRows[] = {
    {Kind::Freeze, "PlayerRed",
     [](const MatchState&, const MatchState& d) {
         EXPECT_EQ(d.blue.type, engine::RigidbodyType2D::Static);
         EXPECT_TRUE(d.blue.overlay && d.blueFreeze && !d.redFreeze);
     }},
    {Kind::Freeze, "PlayerBlue",
     [](const MatchState&, const MatchState& d) {
         EXPECT_EQ(d.red.type, engine::RigidbodyType2D::Static);
         EXPECT_TRUE(d.red.overlay && d.redFreeze && !d.blueFreeze);
     }},
    {Kind::SlowDown, "PlayerRed",
     [](const MatchState& b, const MatchState& d) { Near(b.aiSpeed * 0.1f, d.aiSpeed); }},
    {Kind::SlowDown, "PlayerBlue",
     [](const MatchState& b, const MatchState& d) { Near(b.aiSpeed / 0.1f, d.aiSpeed); }},
    {Kind::SpeedUp, "PlayerRed",
     [](const MatchState&, const MatchState& d) { Near(1.1f, d.puckSpeed); }},
    {Kind::ScaleDownPuck, "PlayerBlue",
     [](const MatchState& b, const MatchState& d) { Near(b.puckScale.x * 0.5f, d.puckScale.x); }},
    {Kind::ScaleDownOpponent, "PlayerRed",
     [](const MatchState& b, const MatchState& d) {
         // Blue's expected size is taken from red's earlier one, which holds as long as both
         // paddles start at the same scale.
         Near(b.red.scale.x * 0.5f, d.blue.scale.x);
         Near(b.red.scale.x, d.red.scale.x);
     }},
    {Kind::ScaleDownOpponent, "PlayerBlue",
     [](const MatchState& b, const MatchState& d) { Near(b.red.scale.x * 0.5f, d.red.scale.x); }},
    {Kind::Shake, "PlayerRed",
     [](const MatchState& b, const MatchState& d) { EXPECT_FALSE(b.camera == d.camera); }},
    {Kind::DoubleGoal, "PlayerRed",
     [](const MatchState&, const MatchState& d) { EXPECT_TRUE(d.redDouble && !d.blueDouble); }},
    {Kind::DoubleGoal, "PlayerBlue",
     [](const MatchState&, const MatchState& d) { EXPECT_TRUE(d.blueDouble && !d.redDouble); }},
    {Kind::NegativeGoal, "PlayerRed",
     [](const MatchState&, const MatchState& d) {
         EXPECT_FALSE(d.started);  // over at once
         // The test gives both sides one point beforehand, so red's pickup shows as the AI going
         // from 1 to 0 while the player's point stays.
         EXPECT_EQ(Score()->AiScore(), 0);
         EXPECT_EQ(Score()->PlayerScore(), 1);
     }},
    {Kind::GhostMode, "PlayerRed",
     [](const MatchState&, const MatchState& d) {
         EXPECT_TRUE(d.blue.puckIgnored);
         EXPECT_FALSE(d.red.puckIgnored);
         // This counts ignored obstacle colliders, so it depends on the match being set up with
         // the two-circle variation.
         EXPECT_EQ(d.obstaclesIgnored, 2);
         for (float a : d.puckAlphas) EXPECT_LT(a, 0.5f);
     }},
    {Kind::AntiGravity, "PlayerBlue",
     [](const MatchState&, const MatchState& d) { EXPECT_EQ(d.puckExtras, 1); }},
    {Kind::Grab, "PlayerRed",
     [](const MatchState&, const MatchState& d) {
         EXPECT_EQ(d.puckExtras, 1);
         EXPECT_TRUE(d.blue.puckIgnored);
     }},
    {Kind::ScaleUpPuck, "PlayerRed",
     [](const MatchState& b, const MatchState& d) { Near(b.puckScale.x * 1.3f, d.puckScale.x); }},
    {Kind::ScaleUpOpponent, "PlayerRed",
     [](const MatchState& b, const MatchState& d) {
         // Despite the kind's name, the paddle that grows is the hitter's own; the opponent keeps
         // its size.
         Near(b.red.scale.x * 1.3f, d.red.scale.x);
         Near(b.blue.scale.x, d.blue.scale.x);
     }},
    {Kind::ScaleUpOpponent, "PlayerBlue",
     [](const MatchState& b, const MatchState& d) { Near(b.red.scale.x * 1.3f, d.blue.scale.x); }},
    {Kind::DestroyOpponentWithBomb, "PlayerRed",
     [](const MatchState&, const MatchState& d) {
         // Both the picture and the collider must be off, as either one still enabled makes the
         // condition true.
         EXPECT_FALSE(d.blue.image || d.blue.collider);
         EXPECT_EQ(d.effectTime, 5.0f);
     }},
    {Kind::DestroyOpponentWithBomb, "PlayerBlue",
     [](const MatchState&, const MatchState& d) { EXPECT_FALSE(d.red.image || d.red.collider); }},
    {Kind::DestroyOpponentWithThunder, "PlayerRed",
     [](const MatchState& b, const MatchState& d) {
         EXPECT_EQ(d.blue.type, engine::RigidbodyType2D::Static);
         EXPECT_TRUE(d.blueFreeze);
         EXPECT_EQ(d.blue.children, b.blue.children + 1);  // the marker
         EXPECT_EQ(d.effectTime, 10.0f);
     }},
    {Kind::DestroyOpponentWithThunder, "PlayerBlue",
     [](const MatchState&, const MatchState& d) {
         EXPECT_EQ(d.red.type, engine::RigidbodyType2D::Static);
         EXPECT_TRUE(d.redFreeze);
     }},
    {Kind::DestroyOpponentWithFire, "PlayerRed",
     [](const MatchState& b, const MatchState& d) {
         EXPECT_GE(d.fireObjects, 2);                    // the attack and its first bolt
         // The attack hangs on the shooter's paddle, not on its target, so it is the hitter's
         // child count that rises.
         EXPECT_EQ(d.red.children, b.red.children + 1);  // the attack
     }},
    {Kind::DestroyOpponentWithFire, "PlayerBlue",
     [](const MatchState& b, const MatchState& d) {
         EXPECT_GE(d.fireObjects, 2);
         EXPECT_EQ(d.blue.children, b.blue.children + 1);
     }},
};

// Every kind, taken by either side: its start, then, after four and a half seconds of play
// (the thunder freezes a second time) and its power-down, everything as it was.
TEST_F(PowerUpTest, EveryKindStartsAndIsUndoneExactly) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(std::string(PowerUpManager::KindName(row.kind)) + " for " + row.hitter);
        Play(row.kind, false, kTwoCircles);
        // A fatal assertion inside Play leaves just that helper, so the loop has to stop here
        // before it uses a match that did not start.
        if (HasFatalFailure()) return;
        if (row.kind == Kind::NegativeGoal) {
            Score()->Increment(ScoreScript::kAiScore);
            Score()->Increment(ScoreScript::kPlayerScore);
        }
        StruckBy(row.hitter);
        // Taken after the strike and the added points but before the pickup, so it holds the
        // normal state that the end of the row is measured against.
        const MatchState before = Snapshot();
        Take();
        harness.Frames(2);
        const MatchState during = Snapshot();
        row.start(before, during);
        EXPECT_EQ(during.bannersShown, 1);
        // At 120 frames a second this is 540 frames, during which the puck and the paddles play
        // on.
        Seconds(4.5f);
        PowerDown();
        harness.Frames(2);
        // A goal may have been scored during that play. Its aftermath gets up to 600 frames, or
        // five seconds, to finish, so that a reset in progress is not mistaken for a leftover of
        // the effect.
        ASSERT_TRUE(harness.RunUntil([] { return !PuckScript::WasGoal; }, 600));
        const MatchState after = Snapshot();
        // The comparison is exact, floats included. It can be, because a snapshot leaves out
        // positions and velocities of puck and paddles, which differ after seconds of play.
        EXPECT_EQ(after, before) << "before:\n" << before << "\nafter:\n" << after;
    }
}

// Each kind left to run out on its own, with a pause in the middle, ends by itself and
// leaves nothing behind.
TEST_F(PowerUpTest, EveryKindEndsByItselfThroughAPause) {
    // The numbers are cast straight to kinds, so a kind numbered above 16 is not covered until
    // this bound is raised.
    for (int k = 1; k <= 16; ++k) {
        const auto kind = static_cast<Kind>(k);
        SCOPED_TRACE(PowerUpManager::KindName(kind));
        Play(kind);
        if (HasFatalFailure()) return;
        StruckBy("PlayerRed");
        const MatchState before = Snapshot();
        Take();
        Seconds(1.0f);
        GameValues.pause = true;
        Seconds(1.0f);
        GameValues.pause = false;
        // The limit is 2400 frames, or 20 seconds, which leaves room for the ten-second thunder. A
        // kind that is already over passes at once.
        ASSERT_TRUE(harness.RunUntil([] { return !PowerUpManager::isPowerupStarted; }, 120 * 20));
        Seconds(2.5f);  // a banner goes once it has been read
        ASSERT_TRUE(harness.RunUntil([] { return !PuckScript::WasGoal; }, 600));
        EXPECT_EQ(Snapshot(), before) << "after:\n" << Snapshot();
    }
}

}  // namespace
}  // namespace game::poweruptest
