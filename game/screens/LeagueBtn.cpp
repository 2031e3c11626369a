/*
 * Shows the cups button as locked or open and answers its taps, both judged by the stored level. A
 * locked tap starts one pop-up routine that grows, waits and shrinks the notice; an open one
 * enters the cups. The popUp_ handle marks a routine in progress, from the tap until the shrink
 * begins.
 */
#include "game/screens/LeagueBtn.h"

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/match/AudioManager.h"
#include "game/screens/MenuManager.h"
#include "game/state/ActionManager.h"

namespace game {
namespace {

// Below level 20, and known to be: before the first menu start stores it, nothing is locked yet.
bool CupsLocked() {
    return engine::PlayerPrefs::HasKey("unlockedLevelIndex") &&
           engine::PlayerPrefs::GetInt("unlockedLevelIndex") < LeagueBtn::UNLOCK_LEAGUE_LEVEL_VAR;
}

}  // namespace

LeagueBtn::LeagueBtn() {
    DefineOperation("SetLeagueBtnStatus", &LeagueBtn::SetLeagueBtnStatus);
    DefineOperation("OnLeague", &LeagueBtn::OnLeague);
}

void LeagueBtn::Awake() {
    // Any value put in lockedIcon or unlockedIcon before Awake is overwritten here; set
    // locked_Icon and unlocked_Icon instead.
    lockedIcon = locked_Icon;
    unlockedIcon = unlocked_Icon;
    if (!menuManager) menuManager = engine::GameObject::FindObjectOfType<MenuManager>();
}

void LeagueBtn::OnEnable() {
    ActionManager::OnSetLeagueButtonUnlocked.Subscribe(this, [this] { SetLeagueBtnStatus(); });
    // Raised after subscribing, so this button's own icons are refreshed too.
    ActionManager::OnSetLeagueButtonUnlocked.Raise();
}

void LeagueBtn::OnDisable() {
    if (popUp_.valid()) {
        // Stopping the routine means its shrink will never come, so the grow is completed and the
        // scale then set to zero; otherwise the notice would still be full size at the next
        // showing.
        StopCoroutine(popUp_);
        popUp_ = {};
        if (tween.IsActive()) tween.Complete();
        if (engine::GameObject* popup = leagueLockPopupPanel.get())
            popup->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    }
    ActionManager::OnSetLeagueButtonUnlocked.UnsubscribeOwner(this);
}

void LeagueBtn::SetLeagueBtnStatus() {
    if (!engine::PlayerPrefs::HasKey("unlockedLevelIndex")) return;
    const bool locked = CupsLocked();
    if (engine::GameObject* icon = lockedIcon.get()) icon->SetActive(locked);
    if (engine::GameObject* icon = unlockedIcon.get()) icon->SetActive(!locked);
}

void LeagueBtn::OnLeague() {
    MenuManager* menu = menuManager.get();
    if (menu != nullptr && menu->audioManager) menu->audioManager->PlayButtonClick();
    if (CupsLocked()) {
        // A tap while it is shown lets it run on rather than grow it again.
        if (!popUp_.valid()) popUp_ = StartCoroutine(LockPopUp());
        return;
    }
    if (menu != nullptr) menu->EnterCups();
}

engine::Routine LeagueBtn::LockPopUp() {
    if (engine::GameObject* popup = leagueLockPopupPanel.get()) {
        engine::Tweens::Kill(popup->lifetime());  // the last shrink, when a tap comes during it
        tween = engine::Tweens::Scale(popup->transform(), 1.0f, kPopUpGrow)
                    .SetEase(engine::Ease::OutBounce)
                    .SetTarget(popup->lifetime());
    }
    // The wait starts together with the grow, so kPopUpStay includes the growing time.
    co_await engine::WaitForSeconds(kPopUpStay);
    if (engine::GameObject* popup = leagueLockPopupPanel.get()) {
        engine::Tweens::Scale(popup->transform(), 0.0f, kPopUpShrink).SetTarget(popup->lifetime());
    }
    // Cleared as the shrink starts, not when it ends, so a tap during the shrink can open the
    // notice again.
    popUp_ = {};
}

}  // namespace game
