#pragma once

#include "engine/core/Event.h"
#include "game/state/GameValues.h"

namespace game {

class MatchScreen;
class SceneLoader;

// Everything the game keeps for the whole process, in one object: `Reset()` builds it afresh, so
// a field added here can never be forgotten by a reset. Classes keep their own names for their
// parts (`PuckScript::WasGoal`, `UiManager::adsWatched`...) as references into it.
struct GameContext {
    class GameValues values;

    // Flags of the running match that the puck, the paddles, the AI and the power-ups share.
    struct MatchFlags {
        bool WasGoal = false;
        bool isRedFreeze = false;
        bool isBlueFreeze = false;
        bool isPowerupStarted = false;
        bool isPlayerRedDoubleGoal = false;
        bool isPlayerBlueDoubleGoal = false;
        // What holds `GameValues.pause` besides the match's end: the player's pause panel and
        // the start delay and countdowns still running (MatchPause keeps them).
        bool isPausedByPlayer = false;
        int pauseHolds = 0;
    } match;

    // Process-wide events without arguments, and the advertisement hooks.
    struct Events {
        engine::Event<> OnPowerUp;
        engine::Event<> OnPowerDown;
        engine::Event<> OnSetLeagueButtonUnlocked;
        engine::Event<> OnChangeEarnedCoinAmountText;
        engine::Event<> OnEnableTextUI;
        engine::Event<> PauseAllOnShowAd;
        engine::Event<> PlayAllOnShowAd;
        engine::Event<bool> OnSetAdLoadingPanel;
        engine::Event<bool> SetLoadingPanelResources;
        engine::Event<> DisableRewardedAdButton;
        engine::Event<> OnRewardedAdClosed;
        engine::Event<> SetEarnedCoinAmountText;
    } events;

    // The shop carousel's item in the middle, shared by every arrow (SwipeButton.currentPosChild).
    int shopCarouselPosition = 0;

    // Rewarded-video outcome, set by an advertisement provider.
    bool adsWatched = false;
    bool adsClosed = false;

    // The single live instances: the match screen (UiManager.Instance) and the persistent scene
    // loader (PerformanceMonitor.Instance), each seen through the interface the layers below use.
    MatchScreen* matchScreen = nullptr;
    SceneLoader* sceneLoader = nullptr;

    // Puts every default back by constructing the context afresh.
    static void Reset();
};

extern GameContext gameContext;

}  // namespace game
