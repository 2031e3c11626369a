/*
 * Runs the paged level selection and the purchase of the next level. On enable it gathers the
 * achievement levels, turns to the page of the furthest unlocked level and redraws it through
 * LoadLevelButtonData. The same redraw serves the arrows, with a press of -1 or 1, and a purchase,
 * with 0. Pages and levels count from zero in the code and from one on the screen. LevelLadder
 * decides a purchase, and its answer picks between a redraw, the pop-up about missing coins and
 * simply closing the buy panel.
 */
#include "game/screens/LevelPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteGlow.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/match/AudioManager.h"
#include "game/progression/LevelAchievement.h"
#include "game/progression/LevelLadder.h"
#include "game/progression/ProgressColors.h"
#include "game/progression/StageButton.h"
#include "game/screens/LeagueBtn.h"
#include "game/state/GameValues.h"

namespace game {

using engine::GameObject;

// Holds 0 until a panel wakes. It is shared by all panels, so the last one to wake sets it.
int LevelPanel::LEVEL_PRICE = 0;

namespace {

GameObject* Child(GameObject& parent, const char* name) {
    engine::Transform* child = parent.transform().Find(name);
    return child != nullptr ? &child->gameObject() : nullptr;
}

void SetShown(GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

void SetGlow(GameObject* ring, engine::Color color) {
    if (ring == nullptr) return;
    if (auto* glow = ring->GetComponent<engine::SpriteGlow>()) glow->glowColor = color;
}

}  // namespace

LevelPanel::LevelPanel() {
    DefineOperation("Initiate", &LevelPanel::Initiate);
    DefineOperation("LoadLevelButtonData", &LevelPanel::LoadLevelButtonData);
    DefineOperation("OnLevelScreenSelectLeft", &LevelPanel::OnLevelScreenSelectLeft);
    DefineOperation("OnLevelScreenSelectRight", &LevelPanel::OnLevelScreenSelectRight);
    DefineOperation("SetAchivementLevelIndexes", &LevelPanel::SetAchivementLevelIndexes);
    DefineOperation("destroyHighlights", &LevelPanel::destroyHighlights);
    DefineOperation("UnlockLevelPanelUnlock", &LevelPanel::UnlockLevelPanelUnlock);
    DefineOperation("DeactivateUnlockLevelPanel", &LevelPanel::DeactivateUnlockLevelPanel);
    DefineOperation("CloseInsufficientCoinPanel", &LevelPanel::CloseInsufficientCoinPanel);
    DefineOperation(StageButton::kShowBuyPanel, &LevelPanel::ShowUnlockLevelPanel);
}

void LevelPanel::Awake() {
    LEVEL_PRICE = levelPrice;
    // The buttons' own colour, which the refresh gives back to a button no longer the next one.
    if (levelsPerPage() > 0) {
        // Must be read before a redraw tints the next level's button, or that tint could be taken
        // for the plain colour. The first button stands for the whole page.
        const GameObject& first = stageButtonsParent->transform().GetChild(0)->gameObject();
        if (const auto* image = first.GetComponent<engine::Image>()) buttonColor_ = image->color;
    }
}

void LevelPanel::OnEnable() {
    Initiate();
}

// Gives 0 when the parent is missing or empty, so callers must test for that before they divide by
// it or ask for a page.
int LevelPanel::levelsPerPage() const {
    const GameObject* parent = stageButtonsParent.get();
    return parent != nullptr ? static_cast<int>(parent->transform().childCount()) : 0;
}

int LevelPanel::LastPage() const {
    return LevelLadder::LastPage(GameValues.totalLevels, levelsPerPage());
}

void LevelPanel::Initiate() {
    SetAchivementLevelIndexes();
    const int n = levelsPerPage();
    if (n == 0) {
        engine::Log::Warning("level panel: no level buttons to show");
        return;
    }
    // Set before the redraw, which counts its press from currentPage. The achievement levels are
    // gathered earlier still, because the redraw rings them.
    currentPage = LevelLadder::PageOf(GameValues.unlockedLevelIndex, n);
    totalPage = LevelLadder::PageCount(GameValues.totalLevels, n);
    LoadLevelButtonData(0);
    // The redraw has already set the arrows if it accepted the page; this call still sets them if
    // it did not.
    SetPageButtons();
}

void LevelPanel::SetPageButtons() {
    if (engine::Button* left = leftButton.get()) left->interactable = currentPage > 0;
    if (engine::Button* right = rightButton.get()) right->interactable = currentPage < LastPage();
}

// Moves by press pages and redraws the buttons. A step past either end leaves currentPage as it
// was and goes straight to the page number.
void LevelPanel::LoadLevelButtonData(int press) {
    // The buttons are reused from page to page, so an effect left on a ring would mark whichever
    // level that button shows next.
    destroyHighlights();
    const int n = levelsPerPage();
    const int page = currentPage + press;
    GameObject* parent = stageButtonsParent.get();
    if (parent != nullptr && n > 0 && page >= 0 && page <= LastPage()) {
        currentPage = page;
        ShowText(earnedCoinAmountText, std::to_string(GameValues.earnedCoinAmount));
        // Sounds on any accepted redraw, so also when the panel opens and after a purchase, not
        // just on an arrow press.
        PlayClick();
        SetPageButtons();
        const int unlocked = GameValues.unlockedLevelIndex;
        for (int i = 0; i < n; ++i) {
            GameObject& button = parent->transform().GetChild(i)->gameObject();
            // With 20 buttons a page, button 3 on page 1 is level 23 and reads 24. With 50 levels
            // in all, page 2 hides its buttons from the eleventh on, where level reaches 50.
            const int level = i + n * currentPage;
            if (level >= GameValues.totalLevels) {
                button.SetActive(false);
                continue;
            }
            button.SetActive(true);
            const bool open = level <= unlocked;
            if (GameObject* number = Child(button, "LevelIDText")) {
                if (auto* text = number->GetComponent<engine::Text>())
                    text->text = open ? std::to_string(level + 1) : std::string();
            }
            if (auto* stage = button.GetComponent<StageButton>()) stage->id = level;
            GameObject* holder = Child(button, "CoinHolder");
            if (holder != nullptr) {
                if (GameObject* coin = Child(*holder, "Coin")) {
                    ShowText(coin->GetComponent<engine::Text>(), std::to_string(levelPrice));
                }
            }
            // Hidden for all levels here; the step after the loop brings the price back for the
            // next level alone.
            SetShown(holder, false);
            SetShown(Child(button, "Lock"), !open);
            auto* image = button.GetComponent<engine::Image>();
            // A button tinted as the next level on another page must not keep the tint here.
            if (image != nullptr) image->color = buttonColor_;
            if (auto* selectable = button.GetComponent<engine::Button>())
                selectable->interactable = open;
            GameObject* ring = Child(button, "Circle");
            // Later colours overwrite earlier ones: open or locked first, then achievement, then
            // the level that opens the cups. If that level is an achievement too, its ring ends up
            // blue but still carries the effect.
            SetGlow(ring, open ? ProgressColors::kOpen : ProgressColors::kLocked);
            const bool achievement =
                std::find(achievementLevelIndexes.begin(), achievementLevelIndexes.end(), level) !=
                achievementLevelIndexes.end();
            if (achievement && ring != nullptr) {
                SetGlow(ring, ProgressColors::kWaiting);
                if (const GameObject* effect = achievementEffect.get()) {
                    GameObject* made = engine::Instantiate(effect, &ring->transform());
                    engine::RectTransform::Of(*made).anchoredPosition = {0.0f, 0.0f};
                    // Remembered so that destroyHighlights can remove it before the next redraw.
                    highlight.emplace_back(made);
                }
            }
            // The level that opens the cups is ringed blue.
            if (level == LeagueBtn::UNLOCK_LEAGUE_LEVEL_VAR)
                SetGlow(ring, ProgressColors::kNotOwned);
        }
        // Has to follow the loop, which resets tint, price and interactable on the buttons and
        // would undo this. The next level is still locked, yet its button must react to a tap so
        // that it can be bought. A negative value means there is none to mark.
        const int next = LevelLadder::NextLevel();
        if (next >= 0 && currentPage == LevelLadder::PageOf(next, n)) {
            GameObject& button = parent->transform().GetChild(next % n)->gameObject();
            if (auto* image = button.GetComponent<engine::Image>())
                image->color = ProgressColors::kWaiting;
            if (auto* selectable = button.GetComponent<engine::Button>())
                selectable->interactable = true;
            SetShown(Child(button, "CoinHolder"), true);
        }
    }
    if (engine::Text* text = pageNumText.get()) {
        text->text = std::to_string(currentPage + 1) + "/" + std::to_string(totalPage);
    }
}

void LevelPanel::OnLevelScreenSelectLeft() {
    LoadLevelButtonData(-1);
}

void LevelPanel::OnLevelScreenSelectRight() {
    LoadLevelButtonData(1);
}

// levelIndex counts from one while the redraw compares zero-based levels, hence the subtraction:
// an entry for level 20 is stored as 19. The list is rebuilt from empty, so repeated openings add
// no duplicates.
void LevelPanel::SetAchivementLevelIndexes() {
    achievementLevelIndexes.clear();
    const GameObject* content = achievementContent.get();
    if (content == nullptr) return;
    for (int i = 0; i < content->transform().childCount(); ++i) {
        const GameObject& entry = content->transform().GetChild(i)->gameObject();
        if (const auto* achievement = entry.GetComponent<LevelAchievement>())
            achievementLevelIndexes.push_back(achievement->levelIndex - 1);
    }
}

void LevelPanel::destroyHighlights() {
    for (const engine::ObjectRef& made : highlight) {
        if (GameObject* object = made.get()) {
            // Gone from the page at once, though the object itself goes at the frame's end.
            object->SetActive(false);
            engine::Destroy(object);
        }
    }
    highlight.clear();
}

// Shows the copy made in Awake, whereas the purchase passes levelPrice itself, so the two must be
// kept equal.
void LevelPanel::ShowUnlockLevelPanel() {
    SetShown(unlockLevelPanel.get(), true);
    ShowText(unlockPanelLevelCoinAmountText, std::to_string(LEVEL_PRICE));
}

void LevelPanel::UnlockLevelPanelUnlock() {
    switch (LevelLadder::BuyNextLevel(levelPrice)) {
        case LevelLadder::BuyResult::Bought:
            SetShown(unlockLevelPanel.get(), false);
            // A press of 0 stays on the same page and picks up the new unlocked level and coin
            // total.
            LoadLevelButtonData(0);
            return;
        case LevelLadder::BuyResult::TooFewCoins:
            if (GameObject* popup = insufficientCoinPanel.get()) {
                popup->SetActive(true);
                // Grows from whatever scale the pop-up was left at, which is 0 once either closing
                // method has done its work. The buy panel stays open meanwhile.
                insufficientCoinPanelTween = engine::Tweens::Scale(popup->transform(), 1.0f, 1.0f)
                                                 .SetEase(engine::Ease::OutBounce)
                                                 .SetTarget(popup->lifetime());
            }
            return;
        case LevelLadder::BuyResult::NothingToBuy:
        case LevelLadder::BuyResult::StoreFailed:
            // Logged by the ladder; the buy panel goes, nothing was spent.
            SetShown(unlockLevelPanel.get(), false);
            return;
    }
}

void LevelPanel::DeactivateUnlockLevelPanel() {
    // Comes before the scale is set, because completing a tween applies its end value: a pop-up
    // still growing would jump to 1 and undo the zero.
    if (insufficientCoinPanelTween.IsActive()) insufficientCoinPanelTween.Complete();
    if (GameObject* popup = insufficientCoinPanel.get()) {
        popup->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
        popup->SetActive(false);
    }
    SetShown(unlockLevelPanel.get(), false);
}

void LevelPanel::CloseInsufficientCoinPanel() {
    GameObject* popup = insufficientCoinPanel.get();
    if (popup == nullptr) return;
    // Stops a growth still under way, so that two tweens don't pull at the same scale. The pop-up
    // is shrunk to nothing but stays active, and the buy panel is left alone.
    insufficientCoinPanelTween.Kill();
    insufficientCoinPanelTween =
        engine::Tweens::Scale(popup->transform(), 0.0f, 0.2f).SetTarget(popup->lifetime());
}

// The write goes through a coroutine on this panel, so while the panel is inactive the text keeps
// its old value.
void LevelPanel::ShowText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (gameObject().activeInHierarchy()) StartCoroutine(SetTextHLG(text, value));
}

// Both parameters are taken by value because a coroutine keeps a reference parameter as a mere
// reference. Callers pass temporaries such as the result of std::to_string, which could be gone by
// the time the body runs.
engine::Routine LevelPanel::SetTextHLG(engine::Ref<engine::Text> text, std::string assignedText) {
    if (engine::Text* t = text.get()) t->text = assignedText;
    co_await engine::WaitForEndOfFrame();
}

void LevelPanel::PlayClick() {
    if (AudioManager* audio = audioManager.get()) audio->PlayButtonClick();
}

}  // namespace game
