/*
 * Keeps the menu's panels in a history whose last entry is on screen: opening hides that entry and
 * pushes a new one, going back pops it, and going back from the first panel quits. Start rebuilds
 * the state from stored progress and picks the first panel by whether the player returns from a
 * cup match, from a level or from neither. Slider changes go straight into GameValues and
 * PlayerPrefs, while advertisements and coin changes arrive through events subscribed in OnEnable
 * and dropped in OnDisable.
 */
#include "game/screens/MenuManager.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Calendar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/match/AudioManager.h"
#include "game/progression/DailyRewards.h"
#include "game/progression/LevelAchievements.h"
#include "game/progression/ShopPurchase.h"
#include "game/screens/MenuPanelShow.h"
#include "game/screens/StoredProgress.h"
#include "game/screens/UserPhaseHandler.h"
#include "game/state/GameContext.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

using menupanel::Show;
using menupanel::Shown;

}  // namespace

// Static, and the event itself lives in gameContext, so code that raises it needs no MenuManager
// at hand.
engine::Event<>& MenuManager::SetEarnedCoinAmountText() {
    return gameContext.events.SetEarnedCoinAmountText;
}

MenuManager::MenuManager() {
    // Bound to the by-name variant, as is OnShopNextButton below: an operation passes the name of
    // a panel field, and PanelByName turns it into the object.
    DefineOperation("OpenVLG", &MenuManager::OpenByName);
    DefineOperation("PreviousVLG", &MenuManager::PreviousVLG);
    DefineOperation("OnBackButton", &MenuManager::OnBackButton);
    DefineOperation("ToNthVLG", &MenuManager::ToNthVLG);
    DefineOperation("OnSettings", &MenuManager::OnSettings);
    DefineOperation("OnLanguage", &MenuManager::OnLanguage);
    DefineOperation("OnProfileLoad", &MenuManager::OnProfileLoad);
    DefineOperation("OnBtnOk", &MenuManager::OnBtnOk);
    DefineOperation("OnGameExit", &MenuManager::OnGameExit);
    DefineOperation("SetSound", &MenuManager::SetSound);
    DefineOperation("SetMusic", &MenuManager::SetMusic);
    DefineOperation("ToggleVibration", &MenuManager::ToggleVibration);
    DefineOperation("OnearnedCoinAmount", &MenuManager::OnearnedCoinAmount);
    DefineOperation("OnPauseAllOnShowAd", &MenuManager::OnPauseAllOnShowAd);
    DefineOperation("OnPlayAllOnShowAd", &MenuManager::OnPlayAllOnShowAd);
    DefineOperation("onSetLoadingPanel", &MenuManager::onSetLoadingPanel);
    DefineOperation("OnSetLoadinPanelResources", &MenuManager::OnSetLoadinPanelResources);
    DefineOperation("SetDefaultGameSceneValues", &MenuManager::SetDefaultGameSceneValues);
    DefineOperation("OnEnv", &MenuManager::OnEnv);
    DefineOperation("OnSelectEnv", &MenuManager::OnSelectEnv);
    DefineOperation("SetMultiPlayer", &MenuManager::SetMultiPlayer);
    DefineOperation("SetEasyDifficulty", &MenuManager::SetEasyDifficulty);
    DefineOperation("SetMediumDifficulty", &MenuManager::SetMediumDifficulty);
    DefineOperation("SetHardDifficulty", &MenuManager::SetHardDifficulty);
    DefineOperation("OnFreeplayPanelLoad", &MenuManager::OnFreeplayPanelLoad);
    DefineOperation("OnStageLoad", &MenuManager::OnStageLoad);
    DefineOperation("OnShopNextButton", &MenuManager::ShopNextByName);
    DefineOperation("OnShopLoad", &MenuManager::OnShopLoad);
    DefineOperation("OnSeMenuStore", &MenuManager::OnSeMenuStore);
    DefineOperation("OnSetLevelStore", &MenuManager::OnSetLevelStore);
    DefineOperation("OnAchievementsLoad", &MenuManager::OnAchievementsLoad);
    DefineOperation("InitializeDailyRewards", &MenuManager::InitializeDailyRewards);
    DefineCupMenuOperations();
    DefineOperation("OnFixturePlay", &MenuManager::OnFixturePlay);
}

void MenuManager::Awake() {
    // Written just when the key is missing, so a choice stored earlier survives.
    if (!PlayerPrefs::HasKey("EnableTextUI")) PlayerPrefs::SetInt("EnableTextUI", 1);
}

void MenuManager::Start() {
    if (AudioManager* audio = audioManager.get()) audio->AudioInit();
    // The history is rebuilt from nothing below. Whatever branch is taken, it has to end with at
    // least one entry, because an empty history makes the back key quit.
    menuHistory.clear();
    GameValues.IsMultiplayer = false;
    StoredProgress::LoadLanguage();
    StoredProgress::Load();

    // Also on the way back from a cup match, so the settings show the volumes in force; set while
    // the main panel is still shown, so the sound slider plays no sample.
    StoredProgress::LoadVolumes();
    if (engine::Slider* s = musicSlider.get()) s->SetValue(GameValues.volumeBG);
    if (engine::Slider* s = soundSlider.get()) s->SetValue(GameValues.volumeSFX);
    // A slider already at its value calls nobody; its icon must show the value all the same.
    if (engine::Text* t = musicText.get())
        t->text = GameValues.volumeBG == 0.0f ? musicOffIcon : musicOnIcon;
    if (engine::Text* t = soundText.get())
        t->text = GameValues.volumeSFX == 0.0f ? soundOffIcon : soundOnIcon;
    // OpenCupReturn fills the history itself when it succeeds. When it returns false it has not
    // touched the history, and the main panel becomes the first entry as on a plain start.
    const bool cupReturn = GameValues.groupTableState && OpenCupReturn();
    if (!cupReturn) menuHistory.push_back(mainVLG);
    if (!cupReturn && GameValues.isLevelGame) {
        if (levelPanel) {
            // The main panel stays beneath the level panel, giving {mainVLG, levelPanel}, so going
            // back from the levels leads to the main panel instead of quitting.
            menuHistory.push_back(levelPanel);
            Show(levelPanel.get(), true);
            Show(mainVLG.get(), false);
        } else {
            engine::Log::Info("menu: back from a level, but there is no level panel yet");
        }
    }
    if (engine::Text* t = vibrationText.get())
        t->text = GameValues.vibrate ? vibrationOnIcon : vibrationOffIcon;
    // Counted, not loaded: the menu shows no backdrop of its own, so none is drawn for it.
    engine::Log::Info("menu: ", engine::Resources::CountAll<engine::Sprite>("Background") / 2,
                      " environments");
    // ---- levels: the claimed flags fitted to the entries, and the ladder's data upgrade ----
    if (levelAchievementsParent) {
        GameValues.isLevelAchievementClaimed = LevelAchievements::Claimed();
        if (!PlayerPrefs::HasKey("isLevelAchievementClaimed"))
            LevelAchievements::StoreClaimed(GameValues.isLevelAchievementClaimed);
    } else {
        engine::Log::Info("menu: no level achievements; their claimed flags stay as stored");
    }
    // True on a profile with no stored phase and on one stored under an older phase; the key is
    // tested first so that a missing value is not compared. The handler gets its pointer back to
    // this menu right after it is added.
    if (!PlayerPrefs::HasKey("userPhase") ||
        PlayerPrefs::GetInt("userPhase") < GameValues.latestGamePhase) {
        gameObject().AddComponent<UserPhaseHandler>()->menuManager = this;
    }
    // A level draws its power-up and environment from what is owned, shop opened or not.
    ShopPurchase::LoadOwnedLists();

    StoredProgress::LoadInitialFreeplayData();
    // The balance shows from the start, not only after the next change of it.
    OnearnedCoinAmount();
    // The day arithmetic runs before the pop-up routine below is started, because that routine
    // asks which day can be claimed.
    InitializeDailyRewards();
    // The flag lives in GameValues and so outlasts this component: the first menu start sets it
    // and schedules the daily pop-up, while a later one, such as after a match, takes down the
    // advertisement loading panel instead.
    if (GameValues.isGameStarted) {
        gameContext.events.OnSetAdLoadingPanel.Raise(false);
    } else {
        GameValues.isGameStarted = true;
        dailyBonusPopUpCorotuine = StartCoroutine(PopUpDailyBonusPanel());
    }
    engine::Log::Info("menu: ChromeOS device ", engine::Device::IsChromeOS(), ", PC games device ",
                      engine::Device::IsPCGamesDevice(), ", keyboard ",
                      engine::Device::HasKeyboard());
}

// The lambdas capture this, so each subscription made here needs its counterpart in OnDisable; an
// event left subscribed could call into a menu that is gone. A new event has to be added in both
// places.
void MenuManager::OnEnable() {
    gameContext.events.PauseAllOnShowAd.Subscribe(this, [this] { OnPauseAllOnShowAd(); });
    gameContext.events.PlayAllOnShowAd.Subscribe(this, [this] { OnPlayAllOnShowAd(); });
    SetEarnedCoinAmountText().Subscribe(this, [this] { OnearnedCoinAmount(); });
    gameContext.events.OnSetAdLoadingPanel.Subscribe(this,
                                                     [this](bool on) { onSetLoadingPanel(on); });
    gameContext.events.SetLoadingPanelResources.Subscribe(
        this, [this](bool on) { OnSetLoadinPanelResources(on); });
}

void MenuManager::OnDisable() {
    // A pop-up still waiting out its delay would otherwise open a panel on a disabled menu. The
    // handle is cleared so that it is not stopped twice.
    if (dailyBonusPopUpCorotuine.valid()) {
        StopCoroutine(dailyBonusPopUpCorotuine);
        dailyBonusPopUpCorotuine = {};
    }
    gameContext.events.PauseAllOnShowAd.UnsubscribeOwner(this);
    gameContext.events.PlayAllOnShowAd.UnsubscribeOwner(this);
    SetEarnedCoinAmountText().UnsubscribeOwner(this);
    gameContext.events.OnSetAdLoadingPanel.UnsubscribeOwner(this);
    gameContext.events.SetLoadingPanelResources.UnsubscribeOwner(this);
}

// Asking also claims the frame: the first call in a frame records it and returns true, a further
// one in the same frame returns false. Call it just when a back action really happened.
bool MenuManager::FirstBackThisFrame() {
    // The back key and a back button in the same instant are one wish to go back, not two: the
    // second would quit the game from the panel the first returned to.
    const int frame = engine::Time::frameCount();
    if (backFrame_ == frame) return false;
    backFrame_ = frame;
    return true;
}

void MenuManager::Update() {
    // The order of the two tests matters. With FirstBackThisFrame first, each update would claim
    // its frame even without a key press, and a back button handled later in that frame would be
    // ignored.
    if (engine::Input::backPressed() && FirstBackThisFrame()) {
        if (menuHistory.size() <= 1) {
            Quit();
        } else {
            PreviousVLG();
        }
    }
    PulseMyTeamHighlight();
}

// The top of the history, not a search for an active panel. It may also be null for an entry whose
// object is empty, so callers check the result or hand it to Show.
engine::GameObject* MenuManager::shownPanel() const {
    return menuHistory.empty() ? nullptr : menuHistory.back().get();
}

void MenuManager::OpenVLG(GameObject* VLG) {
    // Refused before anything is hidden or pushed, so the current panel stays on screen and in the
    // history.
    if (VLG == nullptr) {
        engine::Log::Warning("menu: that panel is not in the menu yet");
        return;
    }
    // Hidden before the push, because shownPanel() reads the last entry and would return the new
    // panel afterwards.
    Show(shownPanel(), false);
    menuHistory.emplace_back(VLG);
    Show(VLG, true);
    engine::Log::Info("menu: panel ", VLG->name());
}

void MenuManager::PreviousVLG() {
    // Both callers quit on the first panel; a stray call there keeps it rather than empty the list.
    if (menuHistory.size() <= 1) return;
    // The same call means two panels here: before the pop it is the one being left, after it the
    // one returned to.
    Show(shownPanel(), false);
    menuHistory.pop_back();
    Show(shownPanel(), true);
    if (GameObject* panel = shownPanel()) engine::Log::Info("menu: back to panel ", panel->name());
}

void MenuManager::OnBackButton() {
    if (!FirstBackThisFrame()) return;
    PlayClick();
    if (menuHistory.size() == 1) {
        Quit();
    } else {
        PreviousVLG();
    }
}

void MenuManager::ToNthVLG(int id) {
    Show(shownPanel(), false);
    // The id counts entries from the bottom, starting at 1. With four entries, id 2 keeps the
    // first two; 0 or a negative id is treated as 1, so the first panel is not dropped; an id of 4
    // or more removes nothing.
    const size_t keep = id < 1 ? 1 : static_cast<size_t>(id);
    if (menuHistory.size() > keep) menuHistory.resize(keep);
    Show(shownPanel(), false);
}

void MenuManager::OnSettings() {
    PlayClick();
    OpenVLG(settingsVLG.get());
}

void MenuManager::OnLanguage() {
    PlayClick();
    OpenVLG(languageVLG.get());
}

void MenuManager::OnProfileLoad() {
    PlayClick();
    OpenVLG(playerProfilePanel.get());
}

void MenuManager::OnBtnOk() {
    // Hidden directly instead of through PreviousVLG: OnChooseCup shows this notice without a
    // history entry, so a pop here would remove the cup menu beneath it.
    Show(finishPreviousLeagueFirst.get(), false);
}

void MenuManager::OnGameExit() {
    Quit();
}

void MenuManager::Quit() {
    engine::Log::Info("menu: quitting");
    // The platform may end the process the moment it is asked to quit.
    PlayerPrefs::Save();
    engine::Application::Quit();
}

namespace {

// Every panel field by its name, for the buttons that pass a panel and for the command line.
const std::pair<const char*, engine::ObjectRef MenuManager::*> kPanels[] = {
    {"mainVLG", &MenuManager::mainVLG},
    {"playerVLG", &MenuManager::playerVLG},
    {"difficultyVLG", &MenuManager::difficultyVLG},
    {"settingsVLG", &MenuManager::settingsVLG},
    {"languageVLG", &MenuManager::languageVLG},
    {"environmentsPanel", &MenuManager::environmentsPanel},
    {"leagueVLG", &MenuManager::leagueVLG},
    {"chooseTeamPanel", &MenuManager::chooseTeamPanel},
    {"leagueStatus", &MenuManager::leagueStatus},
    {"leagueFixture", &MenuManager::leagueFixture},
    {"worldCupFixture", &MenuManager::worldCupFixture},
    {"groupTable", &MenuManager::groupTable},
    {"playerProfilePanel", &MenuManager::playerProfilePanel},
    {"showFlagsPanel", &MenuManager::showFlagsPanel},
    {"levelPanel", &MenuManager::levelPanel},
    {"shopPanel", &MenuManager::shopPanel},
    {"freeplayPanel", &MenuManager::freeplayPanel},
    {"DailyRewardsPanel", &MenuManager::DailyRewardsPanel},
    {"adLoadingPanel", &MenuManager::adLoadingPanel},
    {"finishPreviousLeagueFirst", &MenuManager::finishPreviousLeagueFirst},
    {"achievementsPanel", &MenuManager::achievementsPanel},
};

}  // namespace

// Reads the table, not the objects, so a field that is still empty is listed too. A new panel
// field becomes known by name once it is added to kPanels.
std::vector<std::string> MenuManager::PanelNames() {
    std::vector<std::string> names;
    for (const auto& panel : kPanels) names.emplace_back(panel.first);
    return names;
}

engine::GameObject* MenuManager::PanelByName(const std::string& field) const {
    for (const auto& [name, panel] : kPanels) {
        // The table holds pointers to members, so the field is read from this menu at the time of
        // the call and a panel assigned later is found. An unknown name and an empty field both
        // give null, which OpenVLG logs and refuses.
        if (field == name) return (this->*panel).get();
    }
    return nullptr;
}

void MenuManager::OpenByName(std::string field) {
    OpenVLG(PanelByName(field));
}

void MenuManager::SetSound(float value) {
    GameValues.volumeSFX = value;
    // Exactly 0 counts as off; the smallest value above it shows the on icon.
    if (engine::Text* t = soundText.get()) t->text = value == 0.0f ? soundOffIcon : soundOnIcon;
    PlayerPrefs::SetFloat("sound", value);
    // The sample lets the player hear the new volume. It is tied to the main panel being hidden
    // because Start sets the slider while that panel is up.
    if (!Shown(mainVLG)) {
        if (AudioManager* audio = audioManager.get()) audio->PlayPuckCollision();
    }
}

void MenuManager::SetMusic(float value) {
    GameValues.volumeBG = value;
    if (engine::Text* t = musicText.get()) t->text = value == 0.0f ? musicOffIcon : musicOnIcon;
    PlayerPrefs::SetFloat("music", value);
    // Called after volumeBG is set, since the new volume is not passed along.
    if (AudioManager* audio = audioManager.get()) audio->SetBgMusicVolume();
}

void MenuManager::ToggleVibration() {
    GameValues.vibrate = !GameValues.vibrate;
    if (engine::Text* t = vibrationText.get())
        t->text = GameValues.vibrate ? vibrationOnIcon : vibrationOffIcon;
    if (GameObject* holder = VibrationIconHolder.get()) {
        if (auto* image = holder->GetComponent<engine::Image>())
            image->sprite = GameValues.vibrate ? vibrationOnIcon_1 : vibrationOffIcon_1;
    }
    // Tested after the flip, so the device buzzes as a sample when vibration is switched on and
    // stays still when it is switched off.
    if (GameValues.vibrate) engine::Device::Vibrate();
}

void MenuManager::OnearnedCoinAmount() {
    // Shows the balance held in GameValues, not the stored one, so whoever raises the coin event
    // has to update GameValues first.
    StartCoroutine(SetTextHLG(earnedCoinAmountText, std::to_string(GameValues.earnedCoinAmount)));
}

// The text and its reference are copied into the routine, which goes on to the end of the frame
// after the caller's temporary string is gone.
engine::Routine MenuManager::SetTextHLG(engine::Ref<engine::Text> text, std::string assignedText) {
    if (engine::Text* t = text.get()) t->text = assignedText;
    co_await engine::WaitForEndOfFrame();
}

void MenuManager::OnPauseAllOnShowAd() {
    if (AudioManager* audio = audioManager.get()) {
        if (engine::AudioSource* bg = audio->audioSourceBG.get()) bg->Pause();
    }
    // Outside the audio check, so the game stops for an advertisement even when there is no audio
    // manager. OnPlayAllOnShowAd has to follow, or time stays at a standstill.
    engine::Time::SetTimeScale(0.0f);
}

void MenuManager::OnPlayAllOnShowAd() {
    if (AudioManager* audio = audioManager.get()) {
        if (engine::AudioSource* bg = audio->audioSourceBG.get()) bg->UnPause();
    }
    // Sets the normal speed outright; a different scale in force before the advertisement is not
    // restored.
    engine::Time::SetTimeScale(1.0f);
}

void MenuManager::onSetLoadingPanel(bool isActive) {
    Show(adLoadingPanel.get(), isActive);
}

// Switches what the loading panel contains, not whether it is shown, which is up to
// onSetLoadingPanel. True shows the error and the way back, false the turning circle; a child that
// is not found is skipped.
void MenuManager::OnSetLoadinPanelResources(bool isActive) {
    GameObject* panel = adLoadingPanel.get();
    if (panel == nullptr) return;
    engine::Transform* error = panel->transform().Find("ErrorObj");
    engine::Transform* back = panel->transform().Find("Back");
    engine::Transform* circle = panel->transform().Find("LoadingHalfCircle");
    if (error != nullptr) error->gameObject().SetActive(isActive);
    if (back != nullptr) back->gameObject().SetActive(isActive);
    if (circle != nullptr) circle->gameObject().SetActive(!isActive);
}

void MenuManager::OnAchievementsLoad() {
    PlayClick();
    OpenVLG(achievementsPanel.get());
}

void MenuManager::InitializeDailyRewards() {
    DailyRewards::Initialize(engine::Calendar::Today());
}

engine::Routine MenuManager::PopUpDailyBonusPanel() {
    // The stored claims are loaded before the first question, so a day claimed in an earlier run
    // does not bring the panel up. With nothing to claim, the routine ends without waiting.
    GameValues.dailyRewardClaimed = DailyRewards::StoredClaimed();
    if (!DailyRewards::AnyClaimable()) co_return;
    co_await engine::WaitForSeconds(kDailyPopUpDelay);
    // Asked again: the day may have been claimed on the shop's tab meanwhile, or the panel opened.
    GameObject* panel = DailyRewardsPanel.get();
    if (panel != nullptr && !Shown(DailyRewardsPanel) && DailyRewards::AnyClaimable()) {
        OpenVLG(panel);
    }
    // Marks the routine as finished, so OnDisable has nothing left to stop.
    dailyBonusPopUpCorotuine = {};
}

void MenuManager::PlayClick() {
    if (AudioManager* audio = audioManager.get()) audio->PlayButtonClick();
}

}  // namespace game
