/*
 * Counts the goals of both sides and decides when a match is over. In gameMode 0 a score change
 * passes through ChangeScore to a setter, which ends the match once the limit is reached. In a cup
 * (gameMode 1) the setters let play go on, and Timer calls TimerScore when its clock runs out;
 * that enters a group result, advances the team, wins the cup or hands a draw back to Timer for
 * extra time. Both routes share matchSettled, which lets one result through until ResetScores
 * clears it. Start replaces the default limit, so it has to run before the first goal.
 */
#include "game/match/ScoreScript.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/arena/MapGenerator.h"
#include "game/match/AudioManager.h"
#include "game/match/Timer.h"
#include "game/state/CupInfo.h"
#include "game/state/GameValues.h"
#include "game/state/JsonHelper.h"
#include "game/state/MatchScreen.h"
#include "game/state/PhraseText.h"

namespace game {

namespace {

constexpr const char* kWorldCup = "World Cup";

// Changes x alone, so a display keeps the height and depth the scene gave it.
void MoveToX(engine::Transform& transform, float x) {
    engine::Vector3 position = transform.position();
    position.x = x;
    transform.SetPosition(position);
}

void ShowNumber(const engine::Ref<engine::Text>& text, int value) {
    if (engine::Text* t = text.get()) t->text = std::to_string(value);
}

// The running total the player's score adds to, per difficulty; null for other values.
const char* DifficultyScoreKey(GameValues::Difficulties difficulty) {
    switch (difficulty) {
        case GameValues::Difficulties::Easy:
            return "easy_mode_score";
        case GameValues::Difficulties::Medium:
            return "medium_mode_score";
        case GameValues::Difficulties::Hard:
            return "hard_mode_score";
    }
    // Reached when the value is none of the three; ChangeScore then stores nothing.
    return nullptr;
}

}  // namespace

void ScoreScript::Start() {
    PlaceDisplays();
    // A cup takes the fixed limit; otherwise the two game values are added, so 3 and 2 give 5. The
    // cup's limit ends nothing, because the setters look for gameMode 0.
    MaxScore = GameValues.gameMode == 1 ? kCupMaxScore
                                        : GameValues.minGoalNumber + GameValues.goalDeviation;
    if (engine::Text* text = maxScoreText.get()) {
        // The scene gives the caption's phrase; the limit follows it in any language.
        PhraseText::Show(text, text->text, " " + std::to_string(MaxScore));
        // The caption shows just where the limit can end the match.
        text->gameObject().SetActive(GameValues.gameMode == 0);
    }
}

// The result can still be null, so callers check it and log instead; the match counts as settled
// either way.
MatchScreen* ScoreScript::EndScreen() const {
    if (MatchScreen* ui = uiManager.get()) return ui;
    return MatchScreen::Current();
}

void ScoreScript::PlaceDisplays() {
    const MapGenerator* generator = mapGenerator.get();
    if (generator == nullptr) {
        engine::Log::Warning("ScoreScript: no arena generator; the score displays stay put");
        return;
    }
    const MapData& layout = generator->CurrentLayout();
    // The first bar is read below, so an empty list has to leave here.
    if (layout.topLeftBars.empty()) {
        engine::Log::Warning("ScoreScript: the arena layout has no goal-end bars; ",
                             "the score displays stay put");
        return;
    }
    const float bx = layout.topLeftBars[0].barPosition.x;
    // Mirrors the bar's x to the other side of the table and adds a margin: a bar at -2.5 puts the
    // scores and the pause button at 2.7, while the timer stays on the bar's own side at -2.6.
    const float besideTable = 0.2f - bx;
    if (engine::Text* t = AiScoreTxt.get()) MoveToX(t->transform(), besideTable);
    if (engine::Text* t = PlayerScoreTxt.get()) MoveToX(t->transform(), besideTable);
    if (engine::GameObject* o = pauseButton.get()) MoveToX(o->transform(), besideTable);
    if (engine::GameObject* o = powerupEfeectDuration.get()) MoveToX(o->transform(), besideTable);
    if (engine::Text* t = TimerTxt.get()) MoveToX(t->transform(), bx - 0.1f);
}

// Stores the value before testing the limit and leaves the text to the caller. The test is for
// equality, which counting up by ones from below cannot step over.
void ScoreScript::SetAiScore(int value) {
    aiScore = value;
    if (GameValues.gameMode == 0 && value == MaxScore) EndMatchAt(value, true);
}

void ScoreScript::SetPlayerScore(int value) {
    playerScore = value;
    if (GameValues.gameMode == 0 && value == MaxScore) EndMatchAt(value, false);
}

void ScoreScript::EndMatchAt(int score, bool didAiWin) {
    // A match ends once: a score that later comes back to the limit changes nothing.
    if (matchSettled) return;
    // Set before the screen is looked up, so the match is over even when there is no screen to
    // show it.
    matchSettled = true;
    if (MatchScreen* ui = EndScreen()) {
        ui->ShowRestartCanvas(didAiWin);
    } else {
        engine::Log::Warning("ScoreScript: match over at ", score,
                             " but no match screen to show it");
    }
}

void ScoreScript::Increment(int whichScore) {
    ChangeScore(whichScore, 1);
}

void ScoreScript::Decrement(int whichScore) {
    ChangeScore(whichScore, -1);
}

void ScoreScript::ChangeScore(int whichScore, int delta) {
    // An unknown selector must stop here: the code below takes whatever is not kAiScore for the
    // player.
    if (whichScore != kAiScore && whichScore != kPlayerScore) {
        engine::Log::Warning("ScoreScript: unknown score selector ", whichScore);
        return;
    }
    const bool ai = whichScore == kAiScore;
    if (ai) {
        // The setter may already open the end screen; the number on the table is refreshed after
        // that.
        SetAiScore(aiScore + delta);
        ShowNumber(AiScoreTxt, aiScore);
    } else {
        SetPlayerScore(playerScore + delta);
        ShowNumber(PlayerScoreTxt, playerScore);
    }
    engine::Log::Info("score: ", ai ? "the opponent" : "the player", delta > 0 ? " +" : " ", delta,
                      ", player ", playerScore, " : ", aiScore, " opponent");
    // The stored totals per difficulty count the player's side of matches that are not
    // multiplayer, so the opponent's changes end here.
    if (ai) return;
    if (GameValues.IsMultiplayer) return;
    if (const char* key = DifficultyScoreKey(GameValues.Difficulty)) {
        engine::PlayerPrefs::SetInt(key, engine::PlayerPrefs::GetInt(key, 0) + playerScore);
    }
}

void ScoreScript::ResetScores() {
    // While this stays true, EndMatchAt and TimerScore return at once and the next match could not
    // end.
    matchSettled = false;
    SetAiScore(0);
    SetPlayerScore(0);
    if (engine::Text* t = AiScoreTxt.get()) t->text = "0";
    if (engine::Text* t = PlayerScoreTxt.get()) t->text = "0";
}

// Runs when the clock reaches zero, and again on each unpaused frame of sudden death. The
// matchSettled check makes the repeated calls harmless once a result stands.
void ScoreScript::TimerScore() {
    if (matchSettled) return;
    auto& cups = GameValues.cupInfos;
    const int league = GameValues.leagueId;
    // This check also covers WinCup, which indexes the cups with the same leagueId without testing
    // it again.
    if (league < 0 || league >= static_cast<int>(cups.size())) {
        engine::Log::Error("ScoreScript: no cup record for league ", league,
                           "; the cup match cannot be settled");
        return;
    }
    CupInfo& cup = cups[static_cast<size_t>(league)];
    const int m = cup.matchId;
    const bool worldCup = GameValues.leagueName == kWorldCup;

    // Matches 0 to 2 are the group stage, where a draw is a valid result; from match 3 on a draw
    // has to be played out.
    if (m <= 2) {
        EnterGroupResult(cup, m);
    } else if (playerScore == aiScore) {
        // Returns with matchSettled still false, so that Timer can ask again after extra time.
        PlayExtraTime();
        return;
    } else if (playerScore > aiScore) {
        // The World Cup has one more knockout round: its final is match 6, that of other cups
        // match 5. Winning match 5 therefore takes the cup in one case and leads to the final in
        // the other.
        const bool final = worldCup ? m > 5 : m > 4;
        if (final) {
            WinCup();
            return;
        }
        AdvancePlayerTeam(cup, m);
    }

    // Group results, lost knockout matches and advances meet here. A lost knockout match changes
    // no team list; the screen gets the scores as they are.
    matchSettled = true;
    if (MatchScreen* ui = EndScreen()) {
        ui->ShowGameStatus(aiScore, playerScore);
    } else {
        engine::Log::Warning("ScoreScript: cup match settled ", playerScore, " : ", aiScore,
                             " but no match screen to show it");
    }
}

void ScoreScript::EnterGroupResult(CupInfo& cup, int matchId) {
    // The empty test comes before the first group is read. Match 2 needs entry 3, so the group
    // must hold at least four teams.
    if (matchId < 0 || cup.groupInfos.empty() ||
        static_cast<int>(cup.groupInfos[0].teamInfos.size()) <= matchId + 1) {
        engine::Log::Error("ScoreScript: group A has no pairing for match ", matchId,
                           "; the result is not entered");
        return;
    }
    auto& teams = cup.groupInfos[0].teamInfos;
    // One result seen from both sides: a 3 : 1 win goes to entry 0 as 3, 1 and to the opponent as
    // 1, 3.
    ApplyGroupResult(teams[0], playerScore, aiScore);
    ApplyGroupResult(teams[static_cast<size_t>(matchId) + 1], aiScore, playerScore);
}

void ScoreScript::PlayExtraTime() {
    Timer* clock = timer.get();
    if (clock == nullptr) {
        engine::Log::Error("ScoreScript: a drawn knockout match needs the timer for extra time");
        return;
    }
    // extraTime is the stage reached: 0 is normal time, 1 is extra time, 2 is sudden death. Each
    // draw at the end of a stage moves it one step on.
    switch (clock->extraTime) {
        case 0:
            clock->SetHeadline(Timer::kExtraTime);
            clock->StartCoroutine(clock->CountdownToStart(clock->countDownTime));
            clock->extraTime = 1;
            // StartTimer switched the clock off before settling, so it needs both new time and the
            // running flag.
            clock->timeRemaining = kExtraTimeSeconds;
            clock->isTimerRunning = true;
            break;
        case 1:
            // Sudden death from here: the timer settles again every unpaused frame.
            clock->extraTime = 2;
            clock->SetHeadline(Timer::kKnockout);
            clock->timeRemaining = 0.0f;
            clock->isTimerRunning = false;
            break;
        default:
            // Still level in sudden death: nothing changes, and the next frame asks again.
            break;
    }
}

// The list the player's team is in when the match is played. Match 4 is a quarter-final in the
// World Cup and a semi-final elsewhere; null means that no list belongs to that match.
std::vector<TeamInfo>* ScoreScript::RoundTeams(CupInfo& cup, int matchId, bool worldCup) {
    if (matchId == 3) return cup.groupInfos.empty() ? nullptr : &cup.groupInfos[0].teamInfos;
    if (matchId == 4) return worldCup ? &cup.quarterFinalTeams : &cup.semiFinalTeams;
    if (matchId == 5 && worldCup) return &cup.semiFinalTeams;
    return nullptr;
}

// One round ahead of RoundTeams; the two must stay in step, or a team would be copied past a round
// or into its own list.
std::vector<TeamInfo>* ScoreScript::NextRoundTeams(CupInfo& cup, int matchId, bool worldCup) {
    if (matchId == 3) return worldCup ? &cup.quarterFinalTeams : &cup.semiFinalTeams;
    if (matchId == 4) return worldCup ? &cup.semiFinalTeams : &cup.finalTeams;
    if (matchId == 5 && worldCup) return &cup.finalTeams;
    return nullptr;
}

void ScoreScript::AdvancePlayerTeam(CupInfo& cup, int matchId) {
    const bool worldCup = GameValues.leagueName == kWorldCup;
    std::vector<TeamInfo>* round = RoundTeams(cup, matchId, worldCup);
    std::vector<TeamInfo>* next = NextRoundTeams(cup, matchId, worldCup);
    if (round == nullptr || next == nullptr) {
        engine::Log::Error("ScoreScript: no knockout round for match ", matchId);
        return;
    }
    for (size_t i = 0; i < round->size(); ++i) {
        // The team keeps its index from round to round: found at entry 0 of the group, it fills
        // slot 0 of the next list.
        if ((*round)[i].teamName != cup.myTeam) continue;
        // The next list is not grown here, so its slots must exist beforehand.
        if (i >= next->size()) {
            engine::Log::Error("ScoreScript: the next round has no slot ", i, " for \"", cup.myTeam,
                               "\"; the advance is skipped");
            return;
        }
        (*next)[i] = (*round)[i];
        return;
    }
    engine::Log::Error("ScoreScript: \"", cup.myTeam, "\" is not in the round of match ", matchId,
                       "; the advance is skipped");
}

void ScoreScript::WinCup() {
    // TimerScore returns right after this call and skips its own assignment, so the flag has to be
    // set here.
    matchSettled = true;
    // The run is over: the cup goes back to a blank record, stored with the others at once.
    auto& cups = GameValues.cupInfos;
    cups[static_cast<size_t>(GameValues.leagueId)] = CupInfo{};
    // A practice group (a direct match) is not the player's five cups: it is never stored.
    if (cups.size() == GameValues.cupNames.size()) {
        engine::PlayerPrefs::SetString("leagueData", JsonHelper::ToJson(cups, true));
    }
    // The cup-won panel takes the place of the usual status screen, which this path does not open.
    if (engine::GameObject* panel = canvasCup.get()) {
        panel->SetActive(true);
    } else {
        engine::Log::Warning("ScoreScript: the cup is won but there is no cup-won panel");
    }
    if (AudioManager* audio = audioManager.get()) audio->PlayWonGame();
}

}  // namespace game
