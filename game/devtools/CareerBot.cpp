/*
 * Drives a whole career as a state machine stepped once a frame by Update, with the stage naming
 * what the bot is waiting for. A round goes from daily rewards to achievements, a level match, the
 * way back to the main panel, the shop and, once enough levels are open, a cup handed to a CupRun.
 * Stages queue button names and RunQueue taps them over later frames, so each stage must leave the
 * queue empty for the next. Watch tracks the coin balance on the side, and EndRound either starts
 * the next round or prints the summary and quits.
 */
#include "game/devtools/CareerBot.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "game/progression/ShopInventory.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/LeagueBtn.h"
#include "game/screens/MenuManager.h"
#include "game/screens/UiManager.h"
#include "game/state/GameValues.h"
#include "game/tournament/Tournament.h"

namespace game {

namespace {

const MenuManager* Menu() {
    return engine::GameObject::FindObjectOfType<MenuManager>();
}

// The null test on the panel matters: without it an empty reference would match a menu that shows
// no panel yet.
bool ShownPanelIs(const engine::ObjectRef& panel) {
    const MenuManager* menu = Menu();
    return menu != nullptr && panel.get() != nullptr && menu->shownPanel() == panel.get();
}

}  // namespace

void CareerBot::Launch(Plan plan, std::optional<float> botSkill) {
    engine::GameObject* object = engine::GameObject::Create("CareerBot");
    object->AddComponent<CareerBot>()->plan = plan;
    // Has to come before LoadScene, which would otherwise destroy the bot along with the scene it
    // was created in.
    engine::DontDestroyOnLoad(object);
    PlayEveryMatch(botSkill);
    if (plan.firstDay) engine::Calendar::SetToday(*plan.firstDay);
    engine::Log::Info("career bot: ", plan.rounds, " rounds through the menu");
    engine::SceneManager::LoadScene(kStartScene);
}

int CareerBot::OwnedItems() {
    int owned = 0;
    for (const std::string& container : ShopInventory::Containers()) {
        const int count = ShopInventory::ItemCount(container);
        // An item counts only if its owned flag is set and it was not owned from the start: flags
        // 1,1,0 with free 1,0,0 give one item. Both lists are read with the same index, so they
        // must have the same length.
        const auto flags = ShopInventory::Owned(container, count);
        const auto free = ShopInventory::FirstTimeOwned(container, count);
        for (size_t i = 0; i < flags.size(); ++i) owned += flags[i] && !free[i] ? 1 : 0;
    }
    return owned;
}

void CareerBot::Start() {
    patienceFrames = 120 * 60 * 6;  // a level match ends well within six minutes of play
}

void CareerBot::Begin(Stage stage) {
    stage_ = stage;
    // Each stage gets the full patience, since the wait starts again from zero here.
    waited_ = 0;
}

// Compares the balance with the one seen last: 100 to 130 adds 30 to earned_, then 130 to 80 adds
// 50 to spent_. Changes between two calls are seen only as their net sum. A rise during the daily
// stage counts as one claim, whatever its size.
void CareerBot::Watch() {
    const int coins = GameValues.earnedCoinAmount;
    if (coins > lastCoins_) {
        earned_ += coins - lastCoins_;
        if (stage_ == Stage::Daily) ++dailyClaims_;
    } else if (coins < lastCoins_) {
        spent_ += lastCoins_ - coins;
    }
    lastCoins_ = coins;
}

// Tries one tap per call; a button that is not ready stays at the front and is tried again. The
// call that takes the last tap still returns false, so the caller moves on at the next call at the
// earliest.
bool CareerBot::RunQueue() {
    if (queue_.empty()) return true;
    if (Tap(queue_.front())) {
        queue_.pop_front();
        waited_ = 0;
    }
    return false;
}

void CareerBot::Update() {
    if (Settling() || stage_ == Stage::Done) return;
    // The limit covers one wait and not the run, because waited_ returns to zero on each stage
    // change and each accepted tap. With the value from Start it is 43,200 frames, and settling
    // frames are not counted.
    if (++waited_ > patienceFrames) {
        Fail("gave up in round " + std::to_string(round_ + 1) + ", stage " +
             std::to_string(static_cast<int>(stage_)) +
             (queue_.empty() ? std::string() : ", waiting for " + queue_.front()));
        return;
    }
    const int scene = engine::SceneManager::GetActiveScene().buildIndex();
    // The menu scene can be active before its menu shows a panel, so all three conditions are
    // needed before a stage reads the menu or the coins.
    const bool inMenu = scene == kMenuScene && Menu() != nullptr && Menu()->shownPanel() != nullptr;
    if (inMenu) Watch();
    switch (stage_) {
        case Stage::Arrive:
            if (!inMenu) return;
            lastCoins_ = GameValues.earnedCoinAmount;
            itemsAtStart_ = OwnedItems();
            levelAtStart_ = GameValues.unlockedLevelIndex;
            wonAtStart_ = GameValues.playerProfile.gamesWon;
            lostAtStart_ = GameValues.playerProfile.gamesLost;
            Begin(Stage::Daily);
            return;
        case Stage::Daily:
            // True means a claim is still under way, so the stage repeats until nothing is left to
            // claim.
            if (ClaimDailyRewards()) {
                waited_ = 0;
                return;
            }
            queue_.clear();
            for (const std::string& tap : ClaimAchievementTaps()) queue_.push_back(tap);
            Begin(Stage::Achievements);
            return;
        case Stage::Achievements:
            // An empty queue is not enough: the level taps start from the main panel, so the
            // achievements must have closed first.
            if (!RunQueue() || !ShownPanelIs(Menu()->mainVLG)) return;
            // The menu start after this level sees the next day, and the next round claims it.
            if (plan.firstDay) {
                // Counted from the first day and not from the current date: a first day of 31
                // March gives 1 April in round_ 0 and 2 April in round_ 1. Working in day numbers
                // carries over month and year ends.
                const engine::Date day = engine::Calendar::CivilFromDays(
                    engine::Calendar::DaysFromCivil(*plan.firstDay) + round_ + 1);
                engine::Calendar::SetToday(day);
            }
            for (const std::string& tap : NextLevelTaps()) queue_.push_back(tap);
            if (queue_.empty()) {
                Fail("no level to play");
                return;
            }
            Begin(Stage::Level);
            return;
        case Stage::Level:
            // Leaving the menu scene also ends this stage, since the match may load before the
            // queue is seen empty.
            if (RunQueue() || scene != kMenuScene) Begin(Stage::Match);
            return;
        case Stage::Match: {
            // Being back in the menu is what ends the match stage. Win or loss makes no difference
            // to the path: the round goes on to the shop either way.
            if (scene == kMenuScene && inMenu) {
                Begin(Stage::Return);
                return;
            }
            const UiManager* ui = UiManager::Instance();
            const engine::GameObject* result = ui != nullptr ? ui->CanvasRestart.get() : nullptr;
            if (result != nullptr && result->activeInHierarchy() && Tap("MenuBtn")) waited_ = 0;
            return;
        }
        case Stage::Return:
            // Back from a level the menu opens on the ladder; the shop starts from the main panel.
            if (!inMenu) return;
            if (!ShownPanelIs(Menu()->mainVLG)) {
                if (Tap("BackBtn")) waited_ = 0;
                return;
            }
            // Taken before any purchase tap, so that the shop stage can count what was bought as a
            // difference: 4 items before and 5 after add one.
            itemsBefore_ = OwnedItems();
            for (const std::string& tap : CheapestPurchaseTaps()) queue_.push_back(tap);
            Begin(Stage::Shop);
            return;
        case Stage::Shop:
            if (!RunQueue() || !ShownPanelIs(Menu()->mainVLG)) return;
            itemsBought_ += OwnedItems() - itemsBefore_;
            if (GameValues.unlockedLevelIndex >= LeagueBtn::UNLOCK_LEAGUE_LEVEL_VAR) {
                cupRun_.emplace(NextCup());
                Begin(Stage::Cup);
                return;
            }
            EndRound();
            return;
        case Stage::Cup:
            // The tap wrapper resets waited_ because the cup's inner steps never call Begin;
            // without it the patience would have to last for the whole cup.
            if (!cupRun_->Step([this](const std::string& button) {
                    if (!Tap(button)) return false;
                    waited_ = 0;
                    return true;
                }))
                return;
            // The summary and the win are read first, as reset destroys the run that holds them.
            cups_.push_back(cupRun_->Summary());
            cupsWon_ += cupRun_->won() ? 1 : 0;
            cupRun_.reset();
            EndRound();
            return;
        case Stage::Done:
            return;
    }
}

int CareerBot::NextCup() {
    // The cup menu reads the records as it opens; the choice is made before that.
    if (GameValues.cupInfos.size() != static_cast<size_t>(Tournament::kCupCount))
        Tournament::LoadCups();
    const auto& cups = GameValues.cupInfos;
    const auto& wins = GameValues.playerProfile.numberOfCupWins;
    for (size_t i = 0; i < cups.size(); ++i) {
        // A cup without an entry in the wins list counts as not won. With three open cups and wins
        // 1,0,0 the choice is index 1; when every open cup has been won, the loop falls through to
        // 0.
        if (!cups[i].locked && (i >= wins.size() || wins[i] == 0)) return static_cast<int>(i);
    }
    return 0;
}

void CareerBot::EndRound() {
    engine::Log::Info("career bot: round ", round_ + 1, " done, ", GameValues.earnedCoinAmount,
                      " coins, level ", GameValues.unlockedLevelIndex + 1, " open");
    // round_ is raised before the test, so at the end it equals the number of rounds played, which
    // Summary prints. The test follows the round, so at least one is always played.
    if (++round_ < plan.rounds) {
        Begin(Stage::Daily);
        return;
    }
    std::printf("%s\n", Summary().c_str());
    // Flushed so that the line is out before the program is asked to quit.
    std::fflush(stdout);
    Begin(Stage::Done);
    engine::Application::Quit();
}

// Levels and matches are differences from the values stored on arrival, while coins and itemsOwned
// are current totals. With a start index of 4 and 6 now, levelsOpened is 2 and highestLevel is 7,
// as the index is zero-based.
std::string CareerBot::Summary() const {
    const PlayerProfile& p = GameValues.playerProfile;
    char line[512];
    std::snprintf(line, sizeof line,
                  "{\"rounds\":%d,\"levelsOpened\":%d,\"highestLevel\":%d,\"coinsEarned\":%d,"
                  "\"coinsSpent\":%d,\"coins\":%d,\"itemsBought\":%d,\"itemsOwned\":%d,"
                  "\"dailyRewardsClaimed\":%d,\"matchesWon\":%d,\"matchesLost\":%d,"
                  "\"cupsWon\":%d,\"cups\":[",
                  round_, GameValues.unlockedLevelIndex - levelAtStart_,
                  GameValues.unlockedLevelIndex + 1, earned_, spent_, GameValues.earnedCoinAmount,
                  itemsBought_, OwnedItems(), dailyClaims_, p.gamesWon - wonAtStart_,
                  p.gamesLost - lostAtStart_, cupsWon_);
    std::string summary = line;
    // Each entry is already a JSON object, so it goes in unquoted. Appending to the string keeps
    // the number of cups free of the fixed buffer's size.
    for (size_t i = 0; i < cups_.size(); ++i) summary += (i > 0 ? "," : "") + cups_[i];
    return summary + "]}";
}

}  // namespace game
