/*
 * Runs the overlay of a match scene: it fills captions and sliders at the start, swaps the game,
 * pause and result canvases, and applies the player's settings and the ad events.
 * ShowRestartCanvas starts the routine that books a finished match into the player profile and
 * shows the result, and a won level goes on to LevelReward for its coins and the next level.
 * Progress and settings live in GameValues, with the lasting part in PlayerPrefs, so the order of
 * writes between the two matters. Scene objects are held through references that are checked
 * before use, because a scene may leave some unset.
 */
#include "game/screens/UiManager.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/match/AudioManager.h"
#include "game/match/MatchPause.h"
#include "game/match/ParticleEffectManager.h"
#include "game/match/ScoreScript.h"
#include "game/progression/StageButton.h"
#include "game/screens/DynamicTranslation.h"
#include "game/screens/MatchStatistics.h"
#include "game/state/GameValues.h"
#include "game/state/JsonHelper.h"
#include "game/state/PhraseText.h"
#include "game/state/SceneLoader.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// Icon-font glyphs of the vibration button: on, off.
constexpr const char* kVibrationOn = "\xF3\xB0\x95\xA6";   // U+F0566
constexpr const char* kVibrationOff = "\xF3\xB0\xB3\x99";  // U+F0CD9

// The button's label: its first child's text.
engine::Text* FirstChildText(const engine::Button& button) {
    // A button without children gives null, and so does a first child without a Text, so callers
    // must check the result.
    const engine::Transform& t = button.transform();
    return t.childCount() > 0 ? t.GetChild(0)->gameObject().GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void UiManager::Show(const engine::ObjectRef& object, bool visible) {
    if (engine::GameObject* o = object.get()) o->SetActive(visible);
}

UiManager* UiManager::Instance() {
    // The cast gives null both when no match screen is registered and when the registered one is
    // of another type.
    return dynamic_cast<UiManager*>(MatchScreen::Current());
}

UiManager::UiManager() {
    // The names are plain strings that the compiler does not tie to the methods, so a renamed
    // method leaves its string unchanged.
    DefineOperation("OnPause", &UiManager::OnPause);
    DefineOperation("OnResume", &UiManager::OnResume);
    DefineOperation("RestartGame", &UiManager::RestartGame);
    DefineOperation("ShowMenu", &UiManager::ShowMenu);
    DefineOperation("ShowLevels", &UiManager::ShowLevels);
    DefineOperation("SetSound", &UiManager::SetSound);
    DefineOperation("SetMusic", &UiManager::SetMusic);
    DefineOperation("SetVibration", &UiManager::SetVibration);
    DefineOperation("onSetLoadingPanel", &UiManager::onSetLoadingPanel);
    DefineOperation("OnNext", &UiManager::OnNext);
}

void UiManager::Awake() {
    gameContext.matchScreen = this;
    MatchPause::ForgetPlayerPause();
}

void UiManager::OnDestroy() {
    // Clears the registration only if it is still this screen's own; a screen that registered in
    // the meantime keeps its place.
    if (gameContext.matchScreen == this) gameContext.matchScreen = nullptr;
}

void UiManager::OnEnable() {
    // Each handler captures this and is filed under this as its owner. OnDisable removes all four
    // by that owner, so an event added here needs its counterpart there.
    PauseAllOnShowAd().Subscribe(this, [this] { OnPauseAllOnShowAd(); });
    PlayAllOnShowAd().Subscribe(this, [this] { OnPlayAllOnShowAd(); });
    OnSetAdLoadingPanel().Subscribe(this, [this](bool on) { onSetLoadingPanel(on); });
    SetLoadingPanelResources().Subscribe(this, [this](bool on) { OnSetLoadinPanelResources(on); });
}

void UiManager::OnDisable() {
    PauseAllOnShowAd().UnsubscribeOwner(this);
    PlayAllOnShowAd().UnsubscribeOwner(this);
    OnSetAdLoadingPanel().UnsubscribeOwner(this);
    SetLoadingPanelResources().UnsubscribeOwner(this);
}

void UiManager::AddResettable(IResettable* item) {
    // Null and repeated items are ignored, so an object that adds itself twice is held once. The
    // list keeps bare pointers and does not own them: an item must remove itself before it is
    // destroyed.
    if (item != nullptr &&
        std::find(resettables.begin(), resettables.end(), item) == resettables.end()) {
        resettables.push_back(item);
    }
}

void UiManager::RemoveResettable(IResettable* item) {
    resettables.erase(std::remove(resettables.begin(), resettables.end(), item), resettables.end());
}

void UiManager::Start() {
    if (engine::Text* caption = CurrentLevelNumber.get()) {
        // The level index counts from 0, so index 0 is shown as 1. In a cup match that is not a
        // level game, the caption is left as the scene has it.
        if (GameValues.isLevelGame) {
            caption->gameObject().SetActive(true);
            caption->text = std::to_string(GameValues.currentLevelIndex + 1);
        } else if (GameValues.gameMode != 1) {
            caption->gameObject().SetActive(true);
            PhraseText::Show(caption, "FREEPLAY");
        }
    }
    if (engine::Button* next = NextBtn.get()) {
        // The text already on the button serves as the phrase to translate.
        if (engine::Text* label = FirstChildText(*next)) ShowNextLabel(label->text);
    }
    if (AudioManager* audio = audioManager.get()) audio->AudioInit();
    // Set without notifying, so showing a stored volume does not run the slider's change handler.
    // With nothing stored, music stands at 0.5 and sound at 1.
    if (engine::Slider* music = musicSlider.get())
        music->SetValueWithoutNotify(PlayerPrefs::GetFloat("music", 0.5f));
    if (engine::Slider* sound = soundSlider.get())
        sound->SetValueWithoutNotify(PlayerPrefs::GetFloat("sound", 1.0f));
    SetVibrationIcon();
    if (GameValues.gameMode == 1) CupSceneStart();
    engine::ParticleSystem::globalCameraShake = true;  // goals kick the picture during play
}

void UiManager::Update() {
    if (engine::Input::backPressed()) {
        engine::GameObject* pausePanel = CanvasPause.get();
        // Back closes an open pause panel; otherwise it leaves the match for scene 1.
        if (pausePanel != nullptr && pausePanel->activeSelf()) {
            OnResume();
        } else {
            SceneLoader::Open(1);
        }
        return;
    }
    // Both flags are needed: an ad that was closed but not watched to its end gives no replay.
    // They are cleared first so that one ad gives one replay.
    if (adsWatched && adsClosed) {
        adsWatched = false;
        adsClosed = false;
        // The cup must be turned back before the scene reloads, because CupSceneStart takes its
        // new snapshot from the cup as it stands then.
        ReplayCupStep();
        GameValues.pause = false;
        Show(CanvasGame, true);
        Show(CanvasRestart, false);
        if (ScoreScript* score = scoreScript.get()) score->ResetScores();
        SceneLoader::Open(engine::SceneManager::GetActiveScene().buildIndex());
    }
}

void UiManager::ShowRestartCanvas(bool didAiWin) {
    StartCoroutine(RestartCanvasRoutine(didAiWin));
}

engine::Delay UiManager::DelayedExecutionAsync(int delayTime) {
    // The delay is counted in milliseconds: 2 becomes 2000.
    return engine::Delay(delayTime * 1000);
}

// Books the match in two parts around a two-second wait: the winner's effects, the match count and
// the hold come before it; the result panel, the statistics and the reward come after.
engine::Routine UiManager::RestartCanvasRoutine(bool didAiWin) {
    AudioManager* audio = audioManager.get();
    if (!didAiWin) {
        if (audio != nullptr) audio->PlayWonGame();
        if (ParticleEffectManager* effects = particleEffectManager.get()) effects->WinEffect();
    }
    PlayerProfile& profile = GameValues.playerProfile;
    profile.gamePlayed += 1;
    // The match is held and the pause button locked for the wait, so the player cannot bring up
    // the pause panel between the last goal and the result.
    GameValues.pause = true;
    if (engine::Button* pause = pauseButton.get()) pause->interactable = false;

    co_await DelayedExecutionAsync(2);

    if (engine::Button* pause = pauseButton.get()) pause->interactable = true;
    Show(CanvasGame, false);
    Show(CanvasRestart, true);
    Show(WatchVideoTxt, false);
    if (const ScoreScript* score = scoreScript.get()) {
        engine::Log::Info("match over: ", didAiWin ? "the opponent" : "the player", " wins ",
                          score->PlayerScore(), " : ", score->AiScore());
        ShowFinalScore(score->PlayerScore(), score->AiScore());
    }
    // Fetched again because the audio manager may have gone during the wait, which would leave the
    // earlier pointer dangling.
    audio = audioManager.get();
    if (didAiWin) {
        if (audio != nullptr) audio->PlayLostGame();
        Show(WinTxt, false);
        Show(DrawTxt, false);
        Show(GameValues.IsMultiplayer ? Player2WinTxt : LoseTxt, true);
        ShowComponent(NextBtn, false);
        Show(CupLoseTxt, false);
        profile.gamesLost += 1;
        profile.xp += 1;
        MatchStatistics::CloseStreak(profile);
        if (GameValues.isLevelGame) {
            // After a loss the next level is offered only if it was already open: at index 3 with
            // 5 unlocked the button leads to 4, while at 5 with 5 unlocked it is hidden.
            const bool nextOpen = GameValues.currentLevelIndex < GameValues.unlockedLevelIndex;
            ShowComponent(LevelNextBtn, nextOpen);
            if (StageButton* next = LevelNextBtn.get(); next != nullptr && nextOpen) {
                next->id = GameValues.currentLevelIndex + 1;
            }
            ShowComponent(rewardedAdButton, false);
        }
        if (engine::Text* coins = coinAmountAfterLevelWin.get()) {
            coins->text = std::to_string(PlayerPrefs::GetInt("earnedCoinAmount"));
        }
    } else {
        Show(GameValues.IsMultiplayer ? Player1WinTxt : WinTxt, true);
        Show(LoseTxt, false);
        Show(DrawTxt, false);
        ShowComponent(NextBtn, false);
        Show(CupLoseTxt, false);
        MatchStatistics::CountWin(profile);
        // A win brings 3, 4 or 5 experience points by difficulty, against 1 for a loss.
        switch (GameValues.Difficulty) {
            case GameValues::Difficulties::Easy:
                profile.winEasy += 1;
                profile.xp += 3;
                break;
            case GameValues::Difficulties::Medium:
                profile.winMedium += 1;
                profile.xp += 4;
                break;
            case GameValues::Difficulties::Hard:
                profile.winHard += 1;
                profile.xp += 5;
                break;
        }
        if (!GameValues.isLevelGame) {
            ShowComponent(LevelNextBtn, false);
            if (engine::Text* coins = coinAmountAfterLevelWin.get()) {
                coins->text = std::to_string(PlayerPrefs::GetInt("earnedCoinAmount"));
            }
        } else {
            LevelReward();
        }
    }
    // Stored once, after both branches, so the match count, the result and the experience points
    // go into one save.
    MatchStatistics::StoreProfile();
    engine::ParticleSystem::globalCameraShake = false;
}

// Offers the next level, then pays for a first win in a fixed order: work out the new values,
// store them, copy them to GameValues, and only then animate.
void UiManager::LevelReward() {
    const int level = GameValues.currentLevelIndex;
    // After the last level there is no next one to offer.
    const bool showNext =
        level <= GameValues.unlockedLevelIndex && level + 1 < GameValues.totalLevels;
    // Judged before the win opens anything, so level 4 with 4 unlocked already offers level 5,
    // provided the ladder has one.
    ShowComponent(LevelNextBtn, showNext);
    if (StageButton* next = LevelNextBtn.get(); next != nullptr && showNext) next->id = level + 1;

    // Read back from the store, so the first-win check below goes by what was last saved.
    GameValues.unplayedLevelsIndex =
        JsonHelper::FromJson<int>(PlayerPrefs::GetString("UnplayedLevelsIndex"));
    engine::Text* coins = coinAmountAfterLevelWin.get();
    // This total stays on the panel if the level was paid before; a first win sets the label back
    // further down so that it can count up.
    if (coins != nullptr) coins->text = std::to_string(PlayerPrefs::GetInt("earnedCoinAmount"));
    auto& unplayed = GameValues.unplayedLevelsIndex;
    if (std::find(unplayed.begin(), unplayed.end(), level) == unplayed.end())
        return;  // pays its first win only

    const int old = GameValues.earnedCoinAmount;
    // Taken before this win opens a level. With 50 levels, winning index 48 while 48 is unlocked
    // still pays levelWinCoinAmount, though it opens the last level; ladderOpenCoinAmount applies
    // once 49 is unlocked.
    const bool ladderOpen = GameValues.unlockedLevelIndex == GameValues.totalLevels - 1;
    const int award = ladderOpen ? ladderOpenCoinAmount : GameValues.levelWinCoinAmount;
    // Worked on as a copy, so a failed save leaves the list in memory as it was. Winning level 4
    // with 4 unlocked turns a list of 4 and 2 into 2 and 5.
    std::vector<int> paid = unplayed;
    paid.erase(std::remove(paid.begin(), paid.end(), level), paid.end());
    const bool opensNext =
        level == GameValues.unlockedLevelIndex && level + 1 < GameValues.totalLevels;
    if (opensNext) paid.push_back(level + 1);
    // The pay, the paid level off the list and the level it opens reach the store together: a
    // kill in between must not pay a level twice or pay without opening the next.
    engine::PlayerPrefs::Transaction reward;
    // The chain stops at the first write that fails, so Commit is reached only when all the
    // earlier ones succeeded.
    const bool stored = PlayerPrefs::SetInt("earnedCoinAmount", old + award) &&
                        (!opensNext || PlayerPrefs::SetInt("unlockedLevelIndex", level + 1)) &&
                        PlayerPrefs::SetString("UnplayedLevelsIndex", JsonHelper::ToJson(paid)) &&
                        reward.Commit();
    if (!stored) {
        engine::Log::Error("level reward: not stored; this level's first win pays next time");
        return;
    }
    // Memory follows the store, not the other way round: after a failed save both still hold the
    // old amount, and the level can pay later.
    GameValues.earnedCoinAmount = old + award;
    if (opensNext) GameValues.unlockedLevelIndex = level + 1;
    unplayed = std::move(paid);
    if (ladderOpen) {
        if (engine::GameObject* popup = coinPopupPanel.get()) {
            popup->SetActive(true);
            // The amount is searched for under the popup's first grandchild; if a step of that
            // path is missing, the popup still opens, with its text unchanged.
            engine::Transform* holder =
                popup->transform().childCount() > 0 ? popup->transform().GetChild(0) : nullptr;
            engine::Transform* inner =
                holder != nullptr && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
            engine::Transform* amount = inner != nullptr ? inner->Find("CoinAmount") : nullptr;
            if (auto* text = amount != nullptr ? amount->gameObject().GetComponent<engine::Text>()
                                               : nullptr) {
                text->text = std::to_string(ladderOpenCoinAmount);
            }
            if (auto* animator = popup->GetComponent<engine::Animator>())
                animator->Play("CoinPopupAnim", 0, 0.0f);
        }
    }
    // Must come after the commit, since the count-up reads its end value from the store.
    AnimateObject();
    if (coins != nullptr) coins->text = std::to_string(old);
}

void UiManager::AnimateObject() {
    if (engine::Image* coin = bonuscoinimage.get()) {
        engine::Transform& t = coin->transform();
        // The coin shrinks to 0.7 in the first 0.3 seconds while it travels for one second, then
        // shrinks to nothing in another half second.
        engine::Tweens::Scale(t, 0.7f, 0.3f).SetEase(engine::Ease::InOutQuad);
        engine::RectTransform& rect = engine::RectTransform::Of(coin->gameObject());
        // The tween's callbacks run after this method has returned, so they hold references they
        // can test instead of bare pointers.
        engine::Ref<engine::RectTransform> rectRef(&rect);
        engine::Ref<engine::Image> coinRef(coin);
        engine::Tweens::To(
            [rectRef] { return rectRef ? rectRef->anchoredPosition : engine::Vector2{}; },
            [rectRef](engine::Vector2 v) {
                if (rectRef) rectRef->anchoredPosition = v;
            },
            engine::Vector2{0.0f, -80.0f}, 1.0f)
            .SetEase(engine::Ease::OutQuad)
            .SetTarget(coin->gameObject().lifetime())
            .OnComplete([coinRef] {
                if (coinRef) engine::Tweens::Scale(coinRef->transform(), 0.0f, 0.5f);
            });
    }
    const int to = PlayerPrefs::GetInt("earnedCoinAmount");
    // The number is shared because the getter, the setter and the update callback all use it after
    // this method's locals are gone.
    auto counter = std::make_shared<int>(to - GameValues.levelWinCoinAmount);
    engine::Ref<engine::Text> label = coinAmountAfterLevelWin;
    engine::Tweens::To([counter] { return *counter; }, [counter](int v) { *counter = v; }, to, 1.0f)
        .SetTarget(gameObject().lifetime())
        .OnUpdate([counter, label] {
            if (engine::Text* text = label.get()) text->text = std::to_string(*counter);
        });
}

void UiManager::ShowFinalScore(int playerScore, int opponentScore) {
    if (engine::Text* text = finalScoreTxt.get()) {
        text->text = std::to_string(playerScore) + " : " + std::to_string(opponentScore);
    }
}

void UiManager::OnPause() {
    if (AudioManager* audio = audioManager.get()) audio->PlayButtonClick();
    MatchPause::PauseByPlayer();
    Show(CanvasGame, false);
    // Update reads this panel's active state to decide whether Back resumes or leaves.
    Show(CanvasPause, true);
}

void UiManager::OnResume() {
    if (AudioManager* audio = audioManager.get()) audio->PlayButtonClick();
    Show(CanvasGame, true);
    Show(CanvasPause, false);
    MatchPause::ResumeByPlayer();  // a countdown still running keeps the match held
}

void UiManager::RestartGame() {
    if (AudioManager* audio = audioManager.get()) audio->PlayButtonClick();
    // A cup match cannot be replayed from here; the click is heard and nothing else happens.
    if (GameValues.gameMode == 1) return;
    if (engine::GameObject* game = CanvasGame.get()) {
        // The loading panel is switched on and its bar emptied before the canvas that holds it, so
        // it does not come up with an old fill.
        if (engine::Transform* loading = game->transform().Find("LoadingPanel")) {
            loading->gameObject().SetActive(true);
            if (engine::Transform* fill = loading->Find("Fill")) {
                if (auto* image = fill->gameObject().GetComponent<engine::Image>())
                    image->fillAmount = 0.0f;
            }
        }
        game->SetActive(true);
    }
    Show(CanvasRestart, false);
    if (ScoreScript* score = scoreScript.get()) score->ResetScores();
    GameValues.sceneIndexToLoad = engine::SceneManager::GetActiveScene().buildIndex();
    SceneLoader::Open(GameValues.sceneIndexToLoad);
}

void UiManager::ShowMenu() {
    if (AudioManager* audio = audioManager.get()) audio->PlayButtonClick();
    // ShowLevels opens the same scene but leaves this flag as it was.
    GameValues.isLevelGame = false;
    SceneLoader::Open(1);
}

void UiManager::ShowLevels() {
    GameValues.pause = false;
    SceneLoader::Open(1);
}

void UiManager::SetSound() {
    // Without a slider the current volume is stored again unchanged. The puck sound comes last, so
    // the player can judge the new setting by ear.
    if (engine::Slider* sound = soundSlider.get()) GameValues.volumeSFX = sound->value();
    PlayerPrefs::SetFloat("sound", GameValues.volumeSFX);
    if (AudioManager* audio = audioManager.get()) audio->PlayPuckCollision();
}

void UiManager::SetMusic() {
    if (engine::Slider* music = musicSlider.get()) GameValues.volumeBG = music->value();
    PlayerPrefs::SetFloat("music", GameValues.volumeBG);
    if (AudioManager* audio = audioManager.get()) audio->SetBgMusicVolume();
}

void UiManager::SetVibration() {
    // The flag is flipped first because both the icon and the buzz read the new value; the buzz
    // comes only when vibration is turned on.
    GameValues.vibrate = !GameValues.vibrate;
    SetVibrationIcon();
    if (GameValues.vibrate) engine::Device::Vibrate();
}

void UiManager::SetVibrationIcon() {
    engine::Button* button = vibrationButton.get();
    if (engine::Text* label = button != nullptr ? FirstChildText(*button) : nullptr) {
        label->text = GameValues.vibrate ? kVibrationOn : kVibrationOff;
    }
}

void UiManager::ShowNextLabel(const std::string& phrase) {
    engine::Button* next = NextBtn.get();
    engine::Text* label = next != nullptr ? FirstChildText(*next) : nullptr;
    // A button without a label is passed over silently.
    if (label == nullptr) return;
    if (DynamicTranslation* translator = DynamicTranslation::instance()) {
        label->text = translator->TranslateTextMeshString(phrase, label);
    } else {
        engine::Log::Warning("UiManager: no translator in the scene; \"", phrase,
                             "\" shown from the tables directly");
        PhraseText::Show(label, phrase);
    }
}

void UiManager::OnPauseAllOnShowAd() {
    if (AudioManager* audio = audioManager.get()) {
        if (engine::AudioSource* bg = audio->audioSourceBG.get()) bg->Pause();
    }
    engine::Time::SetTimeScale(0.0f);
}

void UiManager::OnPlayAllOnShowAd() {
    if (AudioManager* audio = audioManager.get()) {
        if (engine::AudioSource* bg = audio->audioSourceBG.get()) bg->UnPause();
    }
    // The scale returns to 1 whatever it was before the ad.
    engine::Time::SetTimeScale(1.0f);
}

void UiManager::onSetLoadingPanel(bool isActive) {
    Show(adLoadingPanel, isActive);
}

void UiManager::OnSetLoadinPanelResources(bool isActive) {
    engine::GameObject* panel = adLoadingPanel.get();
    if (panel == nullptr) return;
    engine::Transform& t = panel->transform();
    engine::Transform* error = t.Find("ErrorObj");
    if (error != nullptr) error->gameObject().SetActive(isActive);
    // Taken from the object itself, not from isActive: a panel without ErrorObj keeps its spinner
    // and hides Back even when isActive is true. With ErrorObj and true, the error and Back show
    // and the spinner goes.
    const bool errorShown = error != nullptr && error->gameObject().activeSelf();
    if (engine::Transform* back = t.Find("Back")) back->gameObject().SetActive(errorShown);
    if (engine::Transform* spinner = t.Find("LoadingHalfCircle"))
        spinner->gameObject().SetActive(!errorShown);
}

}  // namespace game
