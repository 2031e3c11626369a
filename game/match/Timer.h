#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace game {

class ScoreScript;

// The pre-match countdown ("GET READY", the numbers, "GO!") and, in cup matches, the match
// clock with its extra time and sudden death.
class Timer : public engine::Component {
public:
    static constexpr const char* kGetReady = "GET READY";
    static constexpr const char* kExtraTime = "EXTRA TIME";
    static constexpr const char* kKnockout = "KNOCKOUT";
    static constexpr const char* kGo = "GO!";
    // Seconds counted down when the scene gives no game-start clip.
    static constexpr int kFallbackCountdown = 3;

    engine::ObjectRef PuckCollection;
    engine::Ref<engine::Text> timerTextDisplay;
    engine::Ref<engine::Text> countDownDisplay;  // its parent is the countdown panel
    engine::Ref<engine::Text> tournamentModeDisplay;
    int countDownTime = 3;
    float timeRemaining = 10.0f;
    bool isTimerRunning = false;
    int extraTime = 0;  // 0 regular time, 1 extra time, 2 sudden death
    bool isKnockoutTimerPlayed = false;
    int knockoutCountDown = 3;
    bool isMatchStarted = false;
    engine::ObjectRef SceneManager;  // this timer's own object, which carries the AudioManager
    engine::ObjectRef puck;
    // The score keeper that settles a cup match when the clock runs out.
    engine::Ref<ScoreScript> scoreScript;

    void Start() override;
    void Update() override;

    void StartTimer();
    void DisplayTime(float timeToDisplay);
    engine::Routine CountdownToStart(int mCountDownTime);

    // Shows the headline phrase in the current language.
    void SetHeadline(const std::string& headline);
    // Rounds to the nearest integer, halves to the even one (2.5 -> 2, 3.5 -> 4).
    static int RoundHalfToEven(double value);

private:
    int StartCountdownSeconds() const;
    void PopCountdownDisplay();
    void ShowCountdownPanel(bool visible);
    void ShowPuckCollection(bool visible);
    void StopPuck();
};

}  // namespace game
