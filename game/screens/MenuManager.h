#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class AudioManager;

// The controller of the menu scene: the panel history and the back key, the menu start that
// loads the player's progress, the settings, the launch of a match, and the advertisement hooks.
class MenuManager : public engine::Component {
public:
    MenuManager();

    // Panels; those not built yet stay empty, and what would open them logs and does nothing.
    engine::ObjectRef mainVLG, playerVLG, difficultyVLG, settingsVLG, languageVLG,
        environmentsPanel, leagueVLG, chooseTeamPanel, leagueStatus, leagueFixture, worldCupFixture,
        groupTable, playerProfilePanel, showFlagsPanel, levelPanel, shopPanel, freeplayPanel,
        DailyRewardsPanel, adLoadingPanel, finishPreviousLeagueFirst;

    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> soundSlider;
    engine::Ref<engine::Text> soundText;
    engine::Ref<engine::Text> musicText;
    engine::Ref<engine::Text> vibrationText;
    std::string soundOnIcon = "ON", soundOffIcon = "OFF", musicOnIcon = "ON", musicOffIcon = "OFF";
    std::string vibrationOnIcon, vibrationOffIcon;
    engine::ObjectRef VibrationIconHolder;
    std::shared_ptr<engine::Sprite> vibrationOnIcon_1;
    std::shared_ptr<engine::Sprite> vibrationOffIcon_1;
    engine::Ref<AudioManager> audioManager;
    engine::ObjectRef leanLocalization;
    engine::Ref<engine::Text> earnedCoinAmountText;
    engine::ObjectRef nextButton;
    engine::ObjectRef levelAchievementsParent;

    // The panel history: the last entry is the panel on screen.
    std::vector<engine::ObjectRef> menuHistory;
    engine::RoutineHandle dailyBonusPopUpCorotuine;  // the game's own spelling of the name

    // Raised by an advertisement provider when the coin balance changed.
    static engine::Event<>& SetEarnedCoinAmountText();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Panel history.
    void OpenVLG(engine::GameObject* VLG);
    void PreviousVLG();
    void OnBackButton();
    void ToNthVLG(int id);
    void OnSettings();
    void OnLanguage();
    void OnProfileLoad();
    void OnBtnOk();
    void OnGameExit();
    // The panel field of that name (e.g. "settingsVLG"); null when there is none or it is empty.
    engine::GameObject* PanelByName(const std::string& field) const;
    // The names of every panel field, built or not.
    static std::vector<std::string> PanelNames();
    engine::GameObject* shownPanel() const;

    // Settings.
    void SetSound(float value);
    void SetMusic(float value);
    void ToggleVibration();

    // Coins and advertisement hooks.
    void OnearnedCoinAmount();  // the game's own casing of the name
    engine::Routine SetTextHLG(engine::Ref<engine::Text> text, std::string assignedText);
    void OnPauseAllOnShowAd();
    void OnPlayAllOnShowAd();
    void onSetLoadingPanel(bool isActive);          // the game's own casing of the name
    void OnSetLoadinPanelResources(bool isActive);  // the game's own spelling of the name

    // Launch of a match.
    void SetDefaultGameSceneValues();
    void OnEnv();
    void OnSelectEnv(int i);
    void SetMultiPlayer(bool isMultiPlayer);
    void SetEasyDifficulty();
    void SetMediumDifficulty();
    void SetHardDifficulty();
    void OnFreeplayPanelLoad();
    void OnStageLoad();
    void OnShopNextButton(engine::GameObject* panel);

    // --- The shop's ways in ---
    void OnShopLoad(bool isCoin);
    void OnSeMenuStore(bool isCoin);  // the game's own spelling of the name
    void OnSetLevelStore();
    // --- end of the shop's ways in ---

    // ---- levels: the level ladder and its achievements ----
    engine::ObjectRef achievementsPanel;  // lists the level achievements (levelAchievementsParent)
    void OnAchievementsLoad();
    // ---- end of levels ----
    // --- Daily rewards ---
    // The day arithmetic of every menu start, on the calendar's today.
    void InitializeDailyRewards();
    // At the first menu start of a process: the daily-reward panel, 3 s later, when a day is due.
    engine::Routine PopUpDailyBonusPanel();
    static constexpr float kDailyPopUpDelay = 3.0f;
    // --- end of daily rewards ---

private:
    // Shows the shop's tabs: only the daily bonus, only the paddles, or every item tab.
    enum class ShopTabs { DailyBonus, Paddles, Items };
    void ShowShopTabs(ShopTabs tabs);
    void PlayClick();
    void SetDifficulty(int difficulty);
    void Quit();
    void OpenByName(std::string field);
    void ShopNextByName(std::string field);
};

}  // namespace game
