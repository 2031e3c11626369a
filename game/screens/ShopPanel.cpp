/*
 * Runs the shop screen from the stored ownership and selection. Each opening goes through
 * Initiate, which presses a tab and then redraws the item containers. Buying takes two steps:
 * OfferToBuy records the item in currentshopBtn and opens the pop-up, and UnlockButton later buys
 * whatever is recorded there. Container object names are also the names under which the inventory
 * and the purchase look items up, so a renamed object no longer matches its stored data.
 */
#include "game/screens/ShopPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteGlow.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/progression/LevelAchievements.h"
#include "game/progression/ShopInventory.h"
#include "game/progression/ShopPurchase.h"
#include "game/screens/MenuManager.h"
#include "game/screens/ShopSelectableItemButton.h"
#include "game/state/ActionManager.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using Item = ShopSelectableItemButton;

Transform* ContentOf(GameObject& container) {
    Transform* viewport = container.transform().Find("Viewport");
    return viewport != nullptr ? viewport->Find("Content") : nullptr;
}

// A missing CoinHolder, Coin or text component is passed over quietly, so an item without a price
// label is allowed.
void SetCoinText(GameObject& item, int price) {
    Transform* holder = item.transform().Find("CoinHolder");
    Transform* coin = holder != nullptr ? holder->Find("Coin") : nullptr;
    if (auto* text = coin != nullptr ? coin->gameObject().GetComponent<engine::Text>() : nullptr)
        text->text = std::to_string(price);
}

}  // namespace

ShopPanel::ShopPanel() {
    DefineOperation("Initiate", &ShopPanel::Initiate);
    DefineOperation("SetButtonClickPanelActivation", &ShopPanel::SetButtonClickPanelActivation);
    DefineOperation("SetButtonColor", &ShopPanel::SetButtonColor);
    DefineOperation("UnlockButton", &ShopPanel::UnlockButton);
    DefineOperation("DeactivateUnlockLevelPanel", &ShopPanel::DeactivateUnlockLevelPanel);
    DefineOperation("CloseInsufficientCoinPanel", &ShopPanel::CloseInsufficientCoinPanel);
}

void ShopPanel::OnEnable() {
    // The achievements panel may be built after the shop.
    if (!levelAchievementsParent && menuManager)
        levelAchievementsParent = menuManager->levelAchievementsParent;
    Initiate();
}

// The parameters are taken by value because a coroutine can outlive the call that made it:
// ShowCoins passes a temporary string, and a reference to it could dangle once the routine is
// suspended. The text is written before the wait, which therefore does not delay it.
engine::Routine ShopPanel::SetTextHLG(engine::Ref<engine::Text> text, std::string assignedText) {
    if (engine::Text* t = text.get()) t->text = assignedText;
    co_await engine::WaitForEndOfFrame();
}

// Does nothing while the shop is hidden; the next opening brings the number up to date through
// Initiate.
void ShopPanel::ShowCoins() {
    if (gameObject().activeInHierarchy())
        StartCoroutine(
            SetTextHLG(earnedCoinAmountTxt, std::to_string(GameValues.earnedCoinAmount)));
}

GameObject* ShopPanel::ContainerNamed(const std::string& name) const {
    for (const engine::ObjectRef& panel : panels) {
        if (GameObject* p = panel.get(); p != nullptr && p->name() == name) return p;
    }
    return nullptr;
}

void ShopPanel::Initiate() {
    ShowCoins();
    // Presses the first tab that is itself active, so its bound handlers choose the container and
    // the colours just as a player's tap would. The break stands outside the Button test: an
    // active tab without a Button still ends the search.
    for (const engine::ObjectRef& ref : buttons) {
        GameObject* tab = ref.get();
        if (tab == nullptr || !tab->activeSelf()) continue;
        if (auto* button = tab->GetComponent<engine::Button>()) button->onClick.Invoke();
        break;
    }
    // Fitting the stored arrays to the items writes up to one key per container: together.
    engine::PlayerPrefs::Transaction fitting;
    // Containers left hidden by the tab press are refreshed too, so switching tabs later needs no
    // redraw. The daily bonus container is left out of the item handling.
    for (const engine::ObjectRef& ref : panels) {
        GameObject* container = ref.get();
        if (container == nullptr || container->name() == "DailyBonusContainer") continue;
        RefreshContainer(*container);
    }
    fitting.Commit();
    ShopPurchase::LoadOwnedLists();
}

// Brings the items of one container in line with the store: id, glow, price and checkmark. It does
// not depend on the container being visible, only on its Viewport/Content path.
void ShopPanel::RefreshContainer(GameObject& container) {
    Transform* content = ContentOf(container);
    if (content == nullptr) {
        engine::Log::Warning("shop: container '", container.name(), "' has no Viewport/Content");
        return;
    }
    const std::string& name = container.name();
    const int count = content->childCount();
    // The loop below indexes this list with every j under count, so it relies on Owned returning
    // an entry for each child. The list is then stored back, which keeps the stored array fitted
    // to the children.
    const std::vector<bool> owned = ShopInventory::Owned(name, count);
    ShopInventory::StoreOwned(name, owned);
    const int selected = ShopInventory::Selected(name, count);
    const bool shown = gameObject().activeInHierarchy();
    for (int j = 0; j < count; ++j) {
        GameObject& look = content->GetChild(j)->gameObject();
        Item* item = look.GetComponent<Item>();
        if (item == nullptr) continue;
        // The id is the child's position, and the same number picks the owned flag and is handed
        // to the purchase. Reordering children therefore changes which stored entry an item stands
        // for. A child without the item component still uses up its number: if child 1 has none,
        // its neighbours are 0 and 2.
        item->id = j;
        const bool isSelected = j == selected;
        const bool isOwned = owned[static_cast<size_t>(j)];
        const bool obstacle = item->buttonType == Item::ButtonType::ObstacleButton;
        // Must run before the checkmark is set, because HasGreenGlow reads back the colour given
        // here.
        if (obstacle) Item::SetObstacleGlow(look, isOwned, isSelected);
        // The selected item shows no price, whatever its flag says.
        const bool forSale = !isSelected && !isOwned;
        Item::ShowChild(look, "CoinHolder", forSale);
        if (forSale && shown) SetCoinText(look, item->unlockCoinAmount);
        // For an obstacle the check follows the glow: a selected one has just turned green and
        // gets it, while one with no glow component gets none even when selected.
        Item::ShowChild(look, "Checkmark", obstacle ? Item::HasGreenGlow(look) : isSelected);
    }
}

// Shows the container with the given name and hides the others; a name that matches none hides
// them all. The video object goes with the power-up tab alone.
void ShopPanel::SetButtonClickPanelActivation(std::string setPanelActive) {
    for (const engine::ObjectRef& ref : panels) {
        if (GameObject* p = ref.get()) p->SetActive(p->name() == setPanelActive);
    }
    if (GameObject* video = VideoLocation.get())
        video->SetActive(setPanelActive == "PowerupContainer");
}

void ShopPanel::SetButtonColor(std::string currentButton) {
    const engine::Color open{1.0f, 0.0f, 1.0f, 1.0f};
    const engine::Color closed{0.0f, 0.0f, 1.0f, 1.0f};
    for (const engine::ObjectRef& ref : buttons) {
        GameObject* tab = ref.get();
        // The colour goes on the tab's second child, so a tab with fewer than two children has
        // nothing to colour.
        if (tab == nullptr || tab->transform().childCount() < 2) continue;
        GameObject& second = tab->transform().GetChild(1)->gameObject();
        const engine::Color c = tab->name() == currentButton ? open : closed;
        if (auto* glow = second.GetComponent<engine::SpriteGlow>()) glow->glowColor = c;
        if (auto* graphic = second.GetComponent<engine::Graphic>()) graphic->color = c;
    }
}

void ShopPanel::OfferToBuy(ShopSelectableItemButton& item) {
    currentshopBtn = &item.gameObject();
    if (GameObject* panel = unlockPanel.get()) panel->SetActive(true);
    // A short-of-coins pop-up from an earlier offer may still be active, even if shrunk to
    // nothing, so it is switched off before the new offer is shown.
    if (GameObject* panel = insufficientCoinPanel.get(); panel != nullptr && panel->activeSelf())
        panel->SetActive(false);
    if (engine::Text* text = unlockPanelEarnedCoinAmountText.get())
        text->text = std::to_string(item.unlockCoinAmount);
}

// Buys the item that OfferToBuy recorded. The chain of null checks lets the one test on container
// cover three cases: no item recorded, no item component, and an item outside the known
// containers. The screen is updated only after the purchase has gone through, so the two failing
// results leave the item's look and the coin text as they were.
void ShopPanel::UnlockButton() {
    GameObject* look = currentshopBtn.get();
    Item* item = look != nullptr ? look->GetComponent<Item>() : nullptr;
    GameObject* container = item != nullptr ? item->Container() : nullptr;
    if (container == nullptr) {
        engine::Log::Warning("shop: the buy button was pressed with no item offered");
        return;
    }
    const ShopPurchase::Result result =
        ShopPurchase::Buy(container->name(), item->id, item->unlockCoinAmount);
    if (result == ShopPurchase::Result::InsufficientCoins) {
        if (GameObject* panel = insufficientCoinPanel.get()) {
            panel->SetActive(true);
            // The panel starts at zero size so that it can grow to full size within a second. The
            // tween is kept in a member for DeactivateUnlockLevelPanel to finish early.
            panel->transform().SetLocalScale(engine::Vector3::zero());
            insufficientCoinPanelTween =
                engine::Tweens::Scale(panel->transform(), engine::Vector3::one(), 1.0f)
                    .SetEase(engine::Ease::OutBounce);
        }
        return;
    }
    if (result == ShopPurchase::Result::NotStored) return;  // logged; the offer stays open
    ShowCoins();
    if (GameObject* panel = unlockPanel.get()) panel->SetActive(false);
    // Owned but not selected, which gives the yellow frame: buying an item does not put it in
    // force, that takes another tap.
    if (item->buttonType == Item::ButtonType::ObstacleButton)
        Item::SetObstacleGlow(*look, true, false);
    Item::ShowChild(*look, "CoinHolder", false);
    ActionManager::OnChangeEarnedCoinAmountText.Raise();
    MenuManager::SetEarnedCoinAmountText().Raise();
}

void ShopPanel::DeactivateUnlockLevelPanel() {
    // The tween is completed before the scale is reset; the other way round, it could still write
    // a larger scale onto the panel.
    insufficientCoinPanelTween.Complete();
    if (GameObject* panel = insufficientCoinPanel.get()) {
        panel->transform().SetLocalScale(engine::Vector3::zero());
        panel->SetActive(false);
    }
    if (GameObject* panel = unlockPanel.get()) panel->SetActive(false);
}

// Shrinks the pop-up over 0.2 seconds but leaves it active at zero size. OfferToBuy or
// DeactivateUnlockLevelPanel switches it off later, and the buy pop-up behind it stays open.
void ShopPanel::CloseInsufficientCoinPanel() {
    if (GameObject* panel = insufficientCoinPanel.get())
        insufficientCoinPanelTween =
            engine::Tweens::Scale(panel->transform(), engine::Vector3::zero(), 0.2f);
}

void ShopPanel::UnlockLevelAchievement(int id, int itemType) {
    // A negative entry means that no achievement gives this item. An entry past the end of the
    // claimed list is dropped as well: with ten flags, 9 is the last one accepted.
    const int entry = LevelAchievements::EntryFor(itemType, id);
    if (entry < 0) return;
    std::vector<bool> claimed = LevelAchievements::Claimed();
    if (entry >= static_cast<int>(claimed.size())) return;
    claimed[static_cast<size_t>(entry)] = true;
    // The flag is set in a local copy, which reaches GameValues only when it was stored, so the
    // state in memory does not run ahead of the store.
    if (LevelAchievements::StoreClaimed(claimed)) GameValues.isLevelAchievementClaimed = claimed;
}

}  // namespace game
