#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class AudioManager;
class MenuManager;

// The paged level selection of the menu: one page of level buttons, the buy panel of the next
// level and the pop-up that tells the coins are short. "SetAchivementLevelIndexes" and
// "destroyHighlights" are the game's own spelling.
class LevelPanel : public engine::Component {
public:
    engine::ObjectRef stageButtonsParent;  // its child count is the number of levels a page
    engine::Ref<engine::Text> pageNumText;
    engine::Ref<engine::Text> earnedCoinAmountText;
    engine::Ref<engine::Text> unlockPanelLevelCoinAmountText;
    engine::ObjectRef insufficientCoinPanel;
    engine::ObjectRef unlockLevelPanel;
    engine::Ref<AudioManager> audioManager;
    engine::Ref<engine::Button> leftButton;
    engine::Ref<engine::Button> rightButton;
    int levelPrice = 90;
    static int LEVEL_PRICE;  // copied from levelPrice when a panel wakes
    int currentPage = 1;
    int totalPage = 0;
    engine::ObjectRef achievementContent;  // parent of the LevelAchievement entries
    std::vector<int> achievementLevelIndexes;
    engine::ObjectRef achievementEffect;  // template of the highlight on an achievement level
    std::vector<engine::ObjectRef> highlight;
    engine::Ref<MenuManager> menuManager;
    engine::Tween insufficientCoinPanelTween;

    LevelPanel();
    void Awake() override;
    void OnEnable() override;

    void Initiate();
    void LoadLevelButtonData(int press);
    void OnLevelScreenSelectLeft();
    void OnLevelScreenSelectRight();
    void SetAchivementLevelIndexes();
    void destroyHighlights();
    void UnlockLevelPanelUnlock();
    void DeactivateUnlockLevelPanel();
    void CloseInsufficientCoinPanel();
    // Called by a level button of the next level (StageButton::BuyLevelWithCoins).
    void ShowUnlockLevelPanel();
    engine::Routine SetTextHLG(engine::Ref<engine::Text> text, std::string assignedText);

    int levelsPerPage() const;

private:
    int LastPage() const;
    void SetPageButtons();
    void ShowText(const engine::Ref<engine::Text>& text, const std::string& value);
    void PlayClick();

    engine::Color buttonColor_ = engine::Color::white();
};

}  // namespace game
