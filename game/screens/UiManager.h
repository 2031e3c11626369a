#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/state/GameContext.h"
#include "game/state/IResettable.h"
#include "game/state/MatchScreen.h"

namespace game {

class AudioManager;
class ParticleEffectManager;
class ScoreScript;
class StageButton;

// The screen controller of both match scenes: the overlay, pause and resume, and the end of
// every match (result, statistics, level reward, way out).
class UiManager : public MatchScreen {
public:
    // The live match screen, or null between match scenes.
    static UiManager* Instance();

    UiManager();

    engine::Ref<engine::Text> CurrentLevelNumber;
    engine::ObjectRef CanvasGame;  // holds the child "LoadingPanel"
    engine::ObjectRef CanvasRestart;
    engine::ObjectRef CanvasPause;
    engine::ObjectRef WinTxt;
    engine::ObjectRef DrawTxt;
    engine::ObjectRef LoseTxt;
    engine::ObjectRef Player1WinTxt;
    engine::ObjectRef Player2WinTxt;
    engine::ObjectRef CupLoseTxt;
    engine::ObjectRef WatchVideoTxt;
    engine::Ref<engine::Button> RestartBtn;
    engine::Ref<engine::Button> MenuBtn;
    engine::Ref<engine::Button> NextBtn;
    engine::Ref<StageButton> LevelNextBtn;
    engine::ObjectRef Player;
    engine::ObjectRef OpponentPlayer;
    engine::Material FlagMatPrefab;
    std::shared_ptr<engine::Sprite> flagCasingSprite;
    engine::ObjectRef coinPopupPanel;
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> soundSlider;
    engine::Ref<engine::Button> vibrationButton;
    engine::Ref<AudioManager> audioManager;
    engine::Ref<ScoreScript> scoreScript;
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::Button> rewardedAdButton;
    engine::Ref<engine::Image> bonuscoinimage;  // the game's own casing of the name
    engine::ObjectRef adLoadingPanel;
    engine::Ref<ParticleEffectManager> particleEffectManager;
    engine::Ref<engine::Text> coinAmountAfterLevelWin;
    engine::Ref<engine::Text> finalScoreTxt;  // "player : opponent" on the match-end panel
    // A level's first win pays this once the whole ladder is open, levelWinCoinAmount before.
    int ladderOpenCoinAmount = 6000;

    // The match objects that can be put back at their start; they add themselves.
    std::vector<IResettable*> resettables;
    engine::Material PlayerFlagMat;
    engine::Material OpponentFlagMat;

    static inline bool& adsWatched = gameContext.adsWatched;
    static inline bool& adsClosed = gameContext.adsClosed;
    static engine::Event<>& PauseAllOnShowAd() { return gameContext.events.PauseAllOnShowAd; }
    static engine::Event<>& PlayAllOnShowAd() { return gameContext.events.PlayAllOnShowAd; }
    static engine::Event<bool>& OnSetAdLoadingPanel() {
        return gameContext.events.OnSetAdLoadingPanel;
    }
    static engine::Event<bool>& SetLoadingPanelResources() {
        return gameContext.events.SetLoadingPanelResources;
    }
    static engine::Event<>& DisableRewardedAdButton() {
        return gameContext.events.DisableRewardedAdButton;
    }
    static engine::Event<>& OnRewardedAdClosed() { return gameContext.events.OnRewardedAdClosed; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void AddResettable(IResettable* item) override;
    void RemoveResettable(IResettable* item) override;
    engine::GameObject* PlayerPaddle() const override { return Player.get(); }

    void ShowRestartCanvas(bool didAiWin) override;

    // --- cups: wt-cuprules ---
    // The end of a cup match: the cup's match-end step, the result, the way on or out.
    void ShowGameStatus(int aiScore, int playerScore) override;
    // The current cup's place gets a blank record, stored.
    void LeagueReset();
    bool isPassGroupState();  // the game's own casing of the name
    int GetMyTeamIndex();
    // Back to the menu, which opens the group table or the knockout fixture.
    void OnNext();
    // Both teams' flags on the paddles, drawn inside the casing.
    void LoadFlagToPlayer();
    // --- end ---
    void OnPause();
    void OnResume();
    void RestartGame();
    void ShowMenu();
    void ShowLevels();
    void SetSound();
    void SetMusic();
    void SetVibration();
    void AnimateObject();
    engine::Delay DelayedExecutionAsync(int delayTime);

    void OnPauseAllOnShowAd();
    void OnPlayAllOnShowAd();
    void onSetLoadingPanel(bool isActive);          // the game's own casing of the name
    void OnSetLoadinPanelResources(bool isActive);  // the game's own spelling of the name

private:
    // --- cups: wt-cuprules ---
    // The cup match scene's start: the snapshot for a replay, a fresh won-final count, the flags.
    void CupSceneStart();
    // The replay hook's cup step: the cup back to its snapshot from before this match, stored.
    void ReplayCupStep();
    // The buttons and captions of a cup match's end, for m = matchId after its match-end step.
    void ShowCupWay(int m, bool lost);
    // --- end ---
    static void Show(const engine::ObjectRef& object, bool visible);
    template <class T>
    static void ShowComponent(const engine::Ref<T>& component, bool visible) {
        if (T* c = component.get()) c->gameObject().SetActive(visible);
    }
    engine::Routine RestartCanvasRoutine(bool didAiWin);
    void LevelReward();
    void ShowFinalScore(int playerScore, int opponentScore);
    void SetVibrationIcon();
    // The label of NextBtn shows the phrase in the current language, through the translator.
    void ShowNextLabel(const std::string& phrase);
};

}  // namespace game
