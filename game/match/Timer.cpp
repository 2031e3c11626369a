/*
 * Runs the clock of a cup match and the countdowns before play, extra time and sudden death.
 * Update starts the first countdown, then lets StartTimer take time off on unpaused frames. At
 * zero the puck is stopped and ScoreScript's TimerScore settles the match or, on a draw, sets this
 * timer's extraTime, time and running flag anew. CountdownToStart is a coroutine beside Update;
 * isMatchStarted tells it whether to hold the match itself.
 */
#include "game/match/Timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"
#include "game/match/AudioManager.h"
#include "game/match/MatchPause.h"
#include "game/match/ScoreScript.h"
#include "game/state/GameValues.h"
#include "game/state/PhraseText.h"

namespace game {

namespace {

void ShowText(const engine::Ref<engine::Text>& text, bool visible) {
    if (engine::Text* t = text.get()) t->gameObject().SetActive(visible);
}

}  // namespace

int Timer::RoundHalfToEven(double value) {
    const double lower = std::floor(value);
    const double rest = value - lower;
    if (rest > 0.5) return static_cast<int>(lower) + 1;
    if (rest < 0.5) return static_cast<int>(lower);
    const bool lowerIsEven = std::fmod(lower, 2.0) == 0.0;
    return static_cast<int>(lowerIsEven ? lower : lower + 1.0);
}

void Timer::Start() {
    SceneManager = &gameObject();
    isKnockoutTimerPlayed = false;
    isTimerRunning = true;
    // Kept as a copy, from which Update restores countDownTime in sudden death.
    knockoutCountDown = countDownTime;
    isMatchStarted = false;
    DisplayTime(timeRemaining);
    if (!scoreScript && GameValues.gameMode == 1) {
        engine::Log::Warning("Timer: no score keeper; a cup match cannot be settled");
    }
}

void Timer::Update() {
    if (GameValues.isGameLoading) return;

    if (GameValues.pause && !isMatchStarted) {
        // The puck's start delay has just begun: count it down.
        engine::GameObject* owner = SceneManager.get();
        AudioManager* audio = owner != nullptr ? owner->GetComponent<AudioManager>() : nullptr;
        if (audio != nullptr) audio->PlayCountdown_Female();
        StartCoroutine(CountdownToStart(StartCountdownSeconds()));
        SetHeadline(kGetReady);
        // CountdownToStart reads this flag to tell the first countdown from later ones, so it is
        // set after that countdown has been started.
        isMatchStarted = true;
    }

    if (!GameValues.pause) {
        StartTimer();
        // StartTimer above may have just moved extraTime to 2, in which case sudden death begins
        // in this same frame.
        if (extraTime == 2) {
            countDownTime = knockoutCountDown;
            // This block runs on each unpaused frame, so the flag keeps the countdown from
            // starting again and again.
            if (!isKnockoutTimerPlayed) {
                StartCoroutine(CountdownToStart(knockoutCountDown));
                isKnockoutTimerPlayed = true;
            }
            // Sudden death: the next goal decides.
            if (ScoreScript* score = scoreScript.get()) score->TimerScore();
            ShowText(timerTextDisplay, false);
        }
    }

    if (GameValues.gameMode == 0) ShowText(timerTextDisplay, false);
}

void Timer::StartTimer() {
    // Outside a cup the clock never moves, so time cannot end such a match.
    if (!isTimerRunning || GameValues.gameMode != 1) return;
    if (timeRemaining > 0.0f) {
        // The frame that crosses zero still returns below; settling waits for the next unpaused
        // frame. The added second makes a part of a second count as a whole one: 89.9 left shows
        // 01:30.
        timeRemaining -= engine::Time::deltaTime();
        // The last frame may overshoot zero; the clock still ends on 00:01.
        DisplayTime(std::max(timeRemaining, 0.0f) + 1.0f);
        return;
    }
    timeRemaining = 0.0f;
    StopPuck();
    // Must come before TimerScore, which may switch the clock on again for extra time; clearing
    // the flag afterwards would stop that period at once.
    isTimerRunning = false;
    if (ScoreScript* score = scoreScript.get()) {
        score->TimerScore();
    } else {
        engine::Log::Warning("Timer: the clock ran out but no score keeper is set");
    }
}

void Timer::DisplayTime(float timeToDisplay) {
    engine::Text* display = timerTextDisplay.get();
    if (display == nullptr) return;
    // Both parts are rounded down, so 75.4 shows as 01:15.
    const int minutes = static_cast<int>(std::floor(timeToDisplay / 60.0f));
    const int seconds = static_cast<int>(std::floor(std::fmod(timeToDisplay, 60.0f)));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, seconds);
    display->text = buffer;
}

// Shows each number for a second and then "GO!" for one more, so a count of 3 takes about four
// seconds. The count is a parameter of its own, which leaves countDownTime unchanged.
engine::Routine Timer::CountdownToStart(int mCountDownTime) {
    // The countdown before play shows the puck's start delay, which holds the match itself and
    // starts play when it ends; the countdowns before extra time and sudden death hold it here.
    std::optional<MatchPause::Hold> hold;
    if (isMatchStarted) hold.emplace();
    while (mCountDownTime > 0) {
        ShowCountdownPanel(true);
        if (GameValues.gameMode == 0) ShowPuckCollection(false);
        if (engine::Text* display = countDownDisplay.get()) {
            display->text = std::to_string(mCountDownTime);
        }
        PopCountdownDisplay();
        co_await engine::WaitForSeconds(1.0f);
        mCountDownTime -= 1;
    }
    // A countdown of no seconds still shows its "GO!".
    ShowCountdownPanel(true);
    PhraseText::Show(countDownDisplay.get(), kGo);
    engine::GameObject* owner = SceneManager.get();
    if (AudioManager* audio = owner != nullptr ? owner->GetComponent<AudioManager>() : nullptr) {
        audio->Play_PositiveEffect();
    }
    PopCountdownDisplay();
    co_await engine::WaitForSeconds(1.0f);
    // Play goes on unless the player has paused meanwhile.
    if (hold) {
        hold->Release();
    } else {
        MatchPause::LetGo();
    }
    // Brings back the skins hidden during the count in gameMode 0.
    if (GameValues.gameMode == 0) ShowPuckCollection(true);
    ShowCountdownPanel(false);
}

void Timer::SetHeadline(const std::string& headline) {
    PhraseText::Show(tournamentModeDisplay.get(), headline);
}

int Timer::StartCountdownSeconds() const {
    engine::GameObject* owner = SceneManager.get();
    const AudioManager* audio = owner != nullptr ? owner->GetComponent<AudioManager>() : nullptr;
    // Without the audio component or its clip there is no length to measure, so a fixed count is
    // used.
    if (audio == nullptr || !audio->GameStart) {
        engine::Log::Warning("Timer: no game-start clip; counting down ", kFallbackCountdown,
                             " seconds");
        return kFallbackCountdown;
    }
    // The count follows the clip's length in whole seconds: 3.5 gives 4.
    return RoundHalfToEven(audio->GameStart->length());
}

void Timer::PopCountdownDisplay() {
    engine::Text* display = countDownDisplay.get();
    if (display == nullptr) return;
    // The callback runs later, when the text may be gone, so it keeps a Ref and checks it instead
    // of using the raw pointer.
    engine::Ref<engine::Text> ref(display);
    // Growing takes 0.8 seconds and the countdown waits 1, so a number has shrunk to nothing
    // before the next one pops up.
    engine::Tweens::Scale(display->transform(), engine::Vector3(5.0f, 5.0f, 5.0f), 0.8f)
        .SetTarget(display->gameObject().lifetime())
        .OnComplete([ref] {
            if (engine::Text* t = ref.get()) t->transform().SetLocalScale(engine::Vector3::zero());
        });
}

void Timer::ShowCountdownPanel(bool visible) {
    engine::Text* display = countDownDisplay.get();
    if (display == nullptr) return;
    // The panel is the text's parent; a text without one is left as it is.
    if (engine::Transform* panel = display->transform().parent()) {
        panel->gameObject().SetActive(visible);
    }
}

void Timer::ShowPuckCollection(bool visible) {
    if (engine::GameObject* collection = PuckCollection.get()) collection->SetActive(visible);
}

void Timer::StopPuck() {
    engine::GameObject* p = puck.get();
    engine::Rigidbody2D* body = p != nullptr ? p->GetComponent<engine::Rigidbody2D>() : nullptr;
    if (body == nullptr) return;
    body->SetPosition(engine::Vector2{0.0f, 0.0f});
    // Setting the position does not stop the body, so without this the puck would drift off the
    // centre again.
    body->SetVelocity(engine::Vector2{0.0f, 0.0f});
}

}  // namespace game
