#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/state/TeamInfo.h"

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
    int group = 0;  // the group the group table shows; 0 is the player's
    engine::Ref<engine::Text> groupSelectorTitleTxt;
    engine::Material gaussianBlurMat{engine::MaterialLook::BlurredHighlight, "GaussianBlur"};
    std::optional<engine::Material> myTeamMaterial;  // made from gaussianBlurMat on first use
    float myTeamMaterialInterpolator = 0.0f;
    float myTeamMaterialUpperLimit = 4.0f;
    float myTeamMaterialLowerLimit = 0.0f;
    static constexpr float kGroupSlideSeconds = 0.2f;  // each half of the group selector's slide
    static constexpr float kFlagsSeconds = 3.0f;       // both flags, before the cup match loads

    void OnLeague();
    // The cup menu in cup mode on a neutral table (the cup button plays its own click).
    void EnterCups();
    void OnChooseCup(std::string league);
    void LoadFlags(std::string folderName);
    void OnLeagueSelectorResume();
    void OnLeagueSelectorNew();
    // Position of the player's team among teamInfos; 0 when it is not there.
    int GetTeamIndex(const std::vector<TeamInfo>& teamInfos) const;
    void OnGroupTable();
    void LoadMatchData();
    void GroupChange(int press);
    void OnGroupSelectorLeft();
    void OnGroupSelectorRight();
    void OnPlay();
    // The flags panel for the next match of the current cup: both teams and the round.
    void ShowMatchFlags();
    engine::Routine GameScene();
    // The row of "GroupListVLG" that shows the player's team, or -1 while none is highlighted.
    int myTeamRow() const { return myTeamRow_; }
    // A developer's step through a cup: the current knockout round counts as won without a
    // match, the fixture shows the next one, and the cups are stored. No button calls it.
    void OnFixturePlay();

private:
    // False for a second back action in one frame.
    bool FirstBackThisFrame();
    int backFrame_ = -1;
    void DefineCupMenuOperations();
    // Back from a cup match: the group table or the fixture under the cup's panels. False when
    // there is no run to return to (the menu then starts on the main panel).
    bool OpenCupReturn();
    void PulseMyTeamHighlight();
    engine::Routine SlideGroup(int press);
    engine::RoutineHandle groupSlide_;
    engine::RoutineHandle gameScene_;
    int myTeamRow_ = -1;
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
