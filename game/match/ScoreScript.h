#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Text.h"

namespace game {

class AudioManager;
class MapGenerator;
class Timer;
class MatchScreen;
struct CupInfo;
struct TeamInfo;

// Keeps the two scores, shows them, ends a free-play or level match at the score limit and
// settles a cup match when its clock runs out.
class ScoreScript : public engine::Component {
public:
    static constexpr int kAiScore = 0;      // whichScore: the opponent
    static constexpr int kPlayerScore = 1;  // whichScore: the player
    static constexpr int kCupMaxScore = 7;
    static constexpr float kExtraTimeSeconds = 30.0f;

    engine::Ref<engine::Text> AiScoreTxt;
    engine::Ref<engine::Text> PlayerScoreTxt;
    engine::Ref<engine::Text> TimerTxt;
    engine::ObjectRef pauseButton;
    engine::ObjectRef powerupEfeectDuration;  // the game's own spelling of the name
    engine::Ref<MatchScreen> uiManager;
    engine::ObjectRef canvasCup;
    engine::Ref<AudioManager> audioManager;
    engine::Ref<MapGenerator> mapGenerator;
    int MaxScore = 4;
    // Holds its caption's phrase ("FIRST TO"); shown translated, the limit after it.
    engine::Ref<engine::Text> maxScoreText;
    // The match clock, whose extra time and sudden death a drawn knockout match starts.
    engine::Ref<Timer> timer;

    int AiScore() const { return aiScore; }
    int PlayerScore() const { return playerScore; }
    void SetAiScore(int value);
    void SetPlayerScore(int value);

    void Start() override;

    void Increment(int whichScore);
    void Decrement(int whichScore);
    void ResetScores();
    void TimerScore();

    // The player's group match matchId (0..2) into group A: the player's team is entry 0, the
    // opponent entry matchId + 1; logged and skipped when the group has no such pairing.
    static void EnterGroupResult(CupInfo& cup, int matchId, int playerScore, int aiScore);
    // The player's team record from the knockout round at matchId into its slot of the next
    // round; logged and skipped when the team or its slot is missing.
    static void AdvancePlayerTeam(CupInfo& cup, int matchId);

    // True once this match's result has been handed on (result panel or cup settlement).
    bool isMatchSettled() const { return matchSettled; }

private:
    // The scene's match screen controller, else the live one.
    MatchScreen* EndScreen() const;
    void PlaceDisplays();
    void ChangeScore(int whichScore, int delta);
    void EndMatchAt(int score, bool didAiWin);
    void PlayExtraTime();
    void WinCup();
    static std::vector<TeamInfo>* RoundTeams(CupInfo& cup, int matchId, bool worldCup);
    static std::vector<TeamInfo>* NextRoundTeams(CupInfo& cup, int matchId, bool worldCup);

    int aiScore = 0;
    int playerScore = 0;
    bool matchSettled = false;
};

}  // namespace game
