#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Calendar.h"
#include "game/devtools/CupRun.h"
#include "game/devtools/MenuBot.h"

namespace game {

// A player's career through the real menu, round after round: claims the daily rewards and the
// reached achievements, plays the next level of the ladder (bought first when it can be), then
// buys the cheapest item it can afford for free play; once the cup button is open, it plays a
// cup to its end each round (the first open cup not won yet, else the first). All by taps, as
// the menu bot taps; at the end it prints a one-line JSON summary and quits.
class CareerBot : public MenuBot {
public:
    struct Plan {
        int rounds = 1;
        std::optional<engine::Date> firstDay;  // with a date, each round's level is a day later
    };

    void Start() override;
    void Update() override;

    // Creates the bot (it survives scene loads) and the match bots, and starts the game.
    static void Launch(Plan plan, std::optional<float> botSkill = std::nullopt);
    // The summary line of what the career did so far.
    std::string Summary() const;

    Plan plan;

private:
    enum class Stage { Arrive, Daily, Achievements, Level, Match, Return, Shop, Cup, Done };
    // Taps the queued buttons in turn; true once the queue is empty.
    bool RunQueue();
    void Begin(Stage stage);
    void Watch();  // counts the coins as the balance moves
    static int OwnedItems();
    // The cup the next cup run plays: the first open one not won yet, else the first.
    static int NextCup();
    void EndRound();

    Stage stage_ = Stage::Arrive;
    std::deque<std::string> queue_;
    int round_ = 0;
    int lastCoins_ = 0;
    int itemsAtStart_ = 0;
    int levelAtStart_ = 0;
    int wonAtStart_ = 0;
    int lostAtStart_ = 0;
    int earned_ = 0;
    int spent_ = 0;
    int dailyClaims_ = 0;
    int itemsBought_ = 0;
    int itemsBefore_ = 0;
    std::optional<CupRun> cupRun_;
    std::vector<std::string> cups_;  // each finished cup run's summary
    int cupsWon_ = 0;
};

}  // namespace game
