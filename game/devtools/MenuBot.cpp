/*
 * Drives the game through its own buttons with a synthetic finger, as a state machine advanced
 * once per frame by Update. The stages run in order: daily rewards, the scripted menu path, the
 * match, the way back and the exit. Each tap only puts the finger down; Settling lifts it some
 * frames later and holds the next step back until the screen has had time to change. The static
 * functions ending in Taps make no taps themselves: they read the current state and return button
 * names for Tap to work through in order. A refused tap is normally tried again on a later frame,
 * and a patience counter ends the run when nothing moves on.
 */
#include "game/devtools/MenuBot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/devtools/AutoplayBot.h"
#include "game/progression/DailyRewardButton.h"
#include "game/progression/DailyRewards.h"
#include "game/progression/LevelAchievements.h"
#include "game/progression/LevelLadder.h"
#include "game/progression/ShopInventory.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/LevelPanel.h"
#include "game/screens/MenuManager.h"
#include "game/screens/ShopSelectableItemButton.h"
#include "game/screens/SwipeButton.h"
#include "game/screens/SwipeScrollBar.h"
#include "game/screens/UiManager.h"
#include "game/state/GameValues.h"
#include "game/tournament/Tournament.h"

namespace game {
namespace {

// Its own finger id: the match bot's finger 1 must not be mistaken for a tap.
constexpr int kFinger = 9;

// A carousel still turning takes no taps, as a player sees: its arrows ignore them and its items
// are not in place yet.
bool CarouselTurning(const engine::GameObject& button) {
    // An arrow reaches its scroll bar through a field, and one without a bar counts as still.
    if (const auto* arrow = button.GetComponent<SwipeButton>()) {
        const SwipeScrollBar* bar = arrow->swipeScrollBar.get();
        return bar != nullptr && !bar->isScrollFinished;
    }
    // An item has no such field, so the nearest scroll bar among its ancestors decides.
    for (const engine::Transform* t = button.transform().parent(); t != nullptr; t = t->parent()) {
        if (const auto* bar = t->gameObject().GetComponent<SwipeScrollBar>())
            return !bar->isScrollFinished;
    }
    return false;
}

bool Shown(const engine::ObjectRef& object) {
    const engine::GameObject* o = object.get();
    return o != nullptr && o->activeInHierarchy();
}

}  // namespace

void MenuBot::Launch(std::optional<float> botSkill) {
    engine::GameObject* bot = engine::GameObject::Create("MenuBot");
    bot->AddComponent<MenuBot>();
    engine::DontDestroyOnLoad(bot);
    // Subscribed before the first scene is loaded, so no match scene can come up without its match
    // bot.
    PlayEveryMatch(botSkill);
    engine::Log::Info("menu bot: playing through the menu as a new player");
    engine::SceneManager::LoadScene(kStartScene);
}

void MenuBot::PlayEveryMatch(std::optional<float> botSkill) {
    // The skill is captured by value because the callback runs long after this call has returned.
    // Each call subscribes once more, so a second one would put two bots into every match.
    engine::SceneManager::sceneLoaded().Subscribe([botSkill](engine::Scene& scene) {
        if (scene.buildIndex() != kMatchScene && scene.buildIndex() != kCupMatchScene) return;
        // The match bot plays; the menu bot leaves through the result panel.
        auto* bot = scene.CreateGameObject("AutoplayBot")->AddComponent<AutoplayBot>();
        bot->quitWhenFinished = false;
        bot->skill = botSkill;
    });
}

void MenuBot::Fail(const std::string& why) {
    engine::Log::Error("menu bot: ", why);
    // Keeps Update from taking further steps in the frames that may still run before the program
    // ends.
    stage_ = Stage::Done;
    engine::Application::Quit(1);  // a bot that gave up must not pass for one that finished
}

void MenuBot::LogPage() const {
    const MenuManager* menu = engine::GameObject::FindObjectOfType<MenuManager>();
    const engine::GameObject* object = menu != nullptr ? menu->levelPanel.get() : nullptr;
    const LevelPanel* panel = object != nullptr ? object->GetComponent<LevelPanel>() : nullptr;
    if (panel != nullptr && panel->pageNumText)
        engine::Log::Info("menu bot: level page ", panel->pageNumText->text);
}

void MenuBot::LogPanel() const {
    const MenuManager* menu = engine::GameObject::FindObjectOfType<MenuManager>();
    const engine::GameObject* panel = menu != nullptr ? menu->shownPanel() : nullptr;
    if (panel != nullptr && panel->activeSelf())
        engine::Log::Info("menu bot: panel ", panel->name(), " is open");
}

// Works out the taps from the panel's page size, the ladder and the coins as they are now, so the
// list is stale once a level has been bought or won.
std::vector<std::string> MenuBot::NextLevelTaps() {
    const MenuManager* menu = engine::GameObject::FindObjectOfType<MenuManager>();
    const engine::GameObject* object = menu != nullptr ? menu->levelPanel.get() : nullptr;
    const LevelPanel* panel = object != nullptr ? object->GetComponent<LevelPanel>() : nullptr;
    const int n = panel != nullptr ? panel->levelsPerPage() : 0;
    // Without a level panel there is nothing to tap, and a page size of zero would break the
    // remainders below.
    if (n == 0) return {};
    // Back from a level, the menu opens on the level panel itself.
    std::vector<std::string> taps;
    if (!object->activeSelf()) taps.emplace_back("LevelsBtn");
    const int next = LevelLadder::NextLevel();
    // Stays the level to play when there is no next one or the coins fall short.
    int level = GameValues.unlockedLevelIndex;
    // The panel opens on the page of the highest open level; the next one may be a page on.
    if (next >= 0 && GameValues.earnedCoinAmount >= panel->levelPrice) {
        if (LevelLadder::PageOf(next, n) != LevelLadder::PageOf(level, n))
            taps.emplace_back("RightBtn");
        // Buttons are numbered within their page: with 12 to a page, level 12 is "StageButton 0"
        // and level 17 is "StageButton 5".
        taps.push_back("StageButton " + std::to_string(next % n));
        taps.emplace_back("UnlockBtn");
        level = next;
    }
    // After a purchase this names the same button a second time: the first tap led to the unlock,
    // this one plays the level.
    taps.push_back("StageButton " + std::to_string(level % n));
    return taps;
}

// An entry's place in the list is used both for its claimed flag and for its button's name. With
// entries 0 and 2 ready, the taps are "AchievementsBtn", "Achievement 0", "Achievement 2",
// "BackBtn".
std::vector<std::string> MenuBot::ClaimAchievementTaps() {
    std::vector<std::string> taps;
    const std::vector<LevelAchievements::Entry> list = LevelAchievements::List();
    const std::vector<bool> claimed = LevelAchievements::Claimed();
    for (size_t i = 0; i < list.size(); ++i) {
        if (!claimed[i] && LevelLadder::Reached(list[i].levelIndex, GameValues.unlockedLevelIndex))
            taps.push_back("Achievement " + std::to_string(i));
    }
    // Returns before the opening and closing taps are added, so the panel is not visited for
    // nothing.
    if (taps.empty()) return taps;
    taps.insert(taps.begin(), "AchievementsBtn");
    taps.emplace_back("BackBtn");
    return taps;
}

// Makes one pass over the shop's items for the cheapest one that is affordable and not yet owned,
// then spells out the way to it: free play, the tab, the item, the purchase and back.
std::vector<std::string> MenuBot::CheapestPurchaseTaps() {
    const ShopSelectableItemButton* best = nullptr;
    std::string container;
    const MenuManager* menu = engine::GameObject::FindObjectOfType<MenuManager>();
    engine::GameObject* shop = menu != nullptr ? menu->shopPanel.get() : nullptr;
    if (shop == nullptr) return {};
    for (const auto* item : shop->GetComponentsInChildren<ShopSelectableItemButton>(true)) {
        const engine::GameObject* box = item->Container();
        if (box == nullptr || item->unlockCoinAmount > GameValues.earnedCoinAmount) continue;
        const int count = ShopInventory::ItemCount(box->name());
        // The range test has to come first: it keeps an id outside the container's items from
        // indexing the owned list.
        if (item->id < 0 || item->id >= count ||
            ShopInventory::Owned(box->name(), count)[static_cast<size_t>(item->id)])
            continue;
        // A strict comparison, so of two items at the same price the one found first wins.
        if (best == nullptr || item->unlockCoinAmount < best->unlockCoinAmount) {
            best = item;
            container = box->name();
        }
    }
    if (best == nullptr) return {};
    // Drops the nine letters of "Container": "EnvContainer" becomes "EnvBtn".
    const std::string tab = container.substr(0, container.size() - 9) + "Btn";  // "...Container"
    const std::string name = best->gameObject().name();
    std::vector<std::string> taps{"FreePlayBtn", tab};
    // These two are carousels, moved one item at a time from the selected one. From item 2 to item
    // 5 takes three "RightArrow" taps, from 5 to 2 three "LeftArrow" taps, and at most one of the
    // loops runs.
    if (container == "EnvContainer" || container == "ObstacleContainer") {
        const int at = ShopInventory::Selected(container, ShopInventory::ItemCount(container));
        for (int i = at; i < best->id; ++i) taps.emplace_back("RightArrow");
        for (int i = best->id; i < at; ++i) taps.emplace_back("LeftArrow");
    } else {
        taps.push_back("ScrollTo " + name);
    }
    // An empty step stands for the item itself, giving item, "BuyBtn", item: the last tap chooses
    // what was just bought.
    for (const char* step : {"", "BuyBtn", ""}) taps.emplace_back(*step ? step : name);
    taps.emplace_back("BackBtn");
    return taps;
}

// --- cups: wt-cupmenu ---
std::vector<std::string> MenuBot::OpenCupTaps() {
    return {"LeagueBtn"};
}

std::vector<std::string> MenuBot::ChooseCupTaps(int cup) {
    if (cup < 0 || cup >= Tournament::kCupCount) return {};
    // The cup menu reads the records as it opens; before that they may not be read yet.
    if (GameValues.cupInfos.size() != static_cast<size_t>(Tournament::kCupCount))
        Tournament::LoadCups();
    std::vector<std::string> taps{"CupBtn " + std::to_string(cup)};
    const CupInfo& info = GameValues.cupInfos[static_cast<size_t>(cup)];
    // Only an open cup with a run in progress asks for this extra tap; a locked one gets its own
    // button alone, even if a team is recorded.
    if (!info.locked && !info.myTeam.empty()) taps.emplace_back("NewBtn");
    return taps;
}

std::vector<std::string> MenuBot::PickFirstTeamTaps() {
    return {"Team 0"};
}

std::vector<std::string> MenuBot::GroupPlayTaps() {
    return {"PlayMatchButton"};
}
// --- end ---

namespace {

// A swipe on a grid's content that brings the item's row to the top of its viewport.
bool ScrollTo(const std::string& name) {
    engine::GameObject* item = engine::GameObject::Find(name);
    engine::Transform* content = item != nullptr ? item->transform().parent() : nullptr;
    if (content == nullptr) return false;
    auto& rect = engine::RectTransform::Of(content->gameObject());
    const auto& cell = engine::RectTransform::Of(*item);
    // Positions run downwards as negative y, and half the height leads from the cell's middle to
    // its top edge. A cell at -250 with height 100 gives 250 - 50 = 200, which moves the content
    // up by that much. No finger is used, so no settling follows this step.
    rect.anchoredPosition.y = -cell.anchoredPosition.y - cell.sizeDelta.y / 2.0f;
    return true;
}

}  // namespace

// Takes one step of a tap list, either a swipe or a button name. False means that nothing was
// done, so the caller can simply ask again on a later frame.
bool MenuBot::Tap(const std::string& name) {
    if (name.rfind("ScrollTo ", 0) == 0) {
        engine::Log::Info("menu bot: swiping to ", name.substr(9));
        return ScrollTo(name.substr(9));
    }
    engine::GameObject* button = engine::GameObject::Find(name);
    return button != nullptr && TapObject(*button);
}

bool MenuBot::TapObject(engine::GameObject& button) {
    // Every check comes before the finger goes down, so a refused tap leaves no touch behind and
    // no settling to wait for.
    if (!button.activeInHierarchy()) return false;
    const auto* control = button.GetComponent<engine::Selectable>();
    if (control != nullptr && !control->IsInteractable()) return false;
    if (CarouselTurning(button)) return false;
    const engine::Vector2 at = engine::RectTransform::Of(button).worldRect().center();
    engine::Input::PushFinger(kFinger, engine::TouchPhase::Began, at);
    // Kept for the lift, which must come at the same point even if the button has moved or gone by
    // then.
    tapX_ = at.x;
    tapY_ = at.y;
    // Counted down by Settling: the finger is lifted on the third update after this one.
    liftFinger_ = 2;
    const engine::Transform* parent = button.transform().parent();
    engine::Log::Info("menu bot: tapping ", button.name(),
                      parent != nullptr ? " of " + parent->gameObject().name() : std::string());
    return true;
}

// Does one thing per call and looks at the panel afresh each time, as a claim changes what can
// still be claimed.
bool MenuBot::ClaimDailyRewards() {
    const MenuManager* menu = engine::GameObject::FindObjectOfType<MenuManager>();
    engine::GameObject* panel = menu != nullptr ? menu->DailyRewardsPanel.get() : nullptr;
    if (panel == nullptr) return false;
    const bool open = panel->activeInHierarchy();
    if (!DailyRewards::AnyClaimable()) {
        // With the panel already closed there is no back button to look for, and the false
        // returned tells Update that this stage is over.
        engine::Transform* back = open ? panel->transform().Find("BackBtn") : nullptr;
        return back != nullptr && TapObject(back->gameObject());
    }
    if (!open) return Tap("DailyBtn");
    // A tap lands where the button is drawn, so the pop-up must have grown to its size first.
    engine::Transform* container = panel->transform().Find("Container");
    if (container != nullptr && container->localScale().x < 0.999f) return true;
    for (DailyRewardButton* claim : panel->GetComponentsInChildren<DailyRewardButton>()) {
        if (TapObject(claim->gameObject())) return true;
    }
    return false;
}

// Runs in two phases, the finger down and then the pause. With 12 settle frames, a tap at update 0
// is lifted at update 3, the pause ends at update 15, and the next step comes at update 16.
bool MenuBot::Settling() {
    if (liftFinger_ >= 0 && --liftFinger_ < 0) {
        engine::Input::PushFinger(kFinger, engine::TouchPhase::Ended, {tapX_, tapY_});
        wait_ = settleFrames;
        return true;
    }
    if (liftFinger_ >= 0) return true;
    if (wait_ > 0) {
        // Logged at the end of the pause, so the name is that of the panel the tap has led to.
        if (--wait_ == 0) LogPanel();
        return true;
    }
    return false;
}

void MenuBot::Update() {
    // Settling is asked first on purpose: the stage is already Done while the finger is still on
    // the exit button, and the touch must still be lifted there.
    if (Settling() || stage_ == Stage::Done) return;
    // Settling frames do not count, and progress sets the counter back. It runs on through a whole
    // match, though, so the limit must be longer than the longest match.
    if (++waited_ > patienceFrames) {
        Fail("gave up waiting in stage " + std::to_string(static_cast<int>(stage_)));
        return;
    }
    const int scene = engine::SceneManager::GetActiveScene().buildIndex();
    switch (stage_) {
        case Stage::Daily: {
            // The menu has started once its history holds the first panel.
            const MenuManager* menu = engine::GameObject::FindObjectOfType<MenuManager>();
            if (scene != kMenuScene || menu == nullptr || menu->shownPanel() == nullptr) return;
            if (ClaimDailyRewards()) {
                waited_ = 0;
            } else {
                stage_ = Stage::Menu;
            }
            return;
        }
        case Stage::Menu:
            // The path is used up, so its last tap must be one that starts a match; until that
            // scene is active the bot only waits.
            if (next_ >= menuPath.size()) {
                if (scene == kMatchScene || scene == kCupMatchScene) {
                    engine::Log::Info("menu bot: the match started");
                    stage_ = Stage::Match;
                    waited_ = 0;
                }
                return;
            }
            if (scene != kMenuScene) return;
            // For a step such as "RightBtn*" a refused tap is the end of the step, not a reason to
            // retry. Settling has run out before each attempt, so a page turn in progress is given
            // time to finish.
            if (const std::string& step = menuPath[next_]; !step.empty() && step.back() == '*') {
                // Paging: tapped while it takes taps, then the page it ended on is logged.
                if (!Tap(step.substr(0, step.size() - 1))) {
                    LogPage();
                    ++next_;
                }
                waited_ = 0;
                return;
            }
            // A refused tap leaves next_ alone, so the same button is tried on the next frame.
            if (Tap(menuPath[next_])) {
                ++next_;
                waited_ = 0;
            }
            return;
        case Stage::Match: {
            const UiManager* ui = UiManager::Instance();
            // The stage ends when the scene has changed, not when the button was tapped, so a tap
            // without effect is repeated.
            if (scene == kMenuScene) {
                stage_ = Stage::BackInMenu;
                waited_ = 0;
                engine::Log::Info("menu bot: back in the menu");
                return;
            }
            // Until the restart canvas is up the match is still being played, and the menu bot
            // keeps its finger off it.
            if (ui == nullptr || !Shown(ui->CanvasRestart)) return;
            if (Tap("MenuBtn")) waited_ = 0;
            return;
        }
        case Stage::BackInMenu:
            if (scene != kMenuScene) return;
            if (Tap("ExitBtn")) {
                engine::Log::Info("menu bot: done");
                stage_ = Stage::Done;
            }
            return;
        case Stage::Done:
            return;
    }
}

}  // namespace game
