#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace game {

class MenuManager;
class ShopSelectableItemButton;

// The shop: tabs over the item containers, each item's price, owned and selected look, the buy
// pop-up and the short-of-coins pop-up. It rebuilds every look from the store each time it opens.
class ShopPanel : public engine::Component {
public:
    ShopPanel();

    engine::ObjectRef VideoLocation;
    engine::Ref<engine::Text> earnedCoinAmountTxt;
    engine::ObjectRef unlockPanel;
    engine::ObjectRef insufficientCoinPanel;
    engine::Ref<engine::Text> unlockPanelEarnedCoinAmountText;
    std::vector<engine::ObjectRef> panels;
    std::vector<engine::ObjectRef> buttons;
    engine::ObjectRef currentshopBtn;
    engine::ObjectRef levelAchievementsParent;
    engine::Ref<MenuManager> menuManager;
    engine::Tween insufficientCoinPanelTween;

    void OnEnable() override;

    void Initiate();
    // Bound to each tab by the container's and the tab's object names.
    void SetButtonClickPanelActivation(std::string setPanelActive);
    void SetButtonColor(std::string currentButton);
    void UnlockButton();
    void DeactivateUnlockLevelPanel();
    void CloseInsufficientCoinPanel();
    // Marks the first level achievement giving this item as claimed (a purchase does it itself,
    // in the purchase's own store transaction).
    void UnlockLevelAchievement(int id, int itemType);
    engine::Routine SetTextHLG(engine::Ref<engine::Text> text, std::string assignedText);

    // A tapped item that is not owned: the buy pop-up offers it at its price.
    void OfferToBuy(ShopSelectableItemButton& item);
    // The container of that name among `panels`, or null.
    engine::GameObject* ContainerNamed(const std::string& name) const;

private:
    void RefreshContainer(engine::GameObject& container);
    void ShowCoins();
};

}  // namespace game
