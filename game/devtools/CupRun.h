#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

// One cup played from the menu's main panel to its end, won or out, by taps on the real
// buttons: the cup menu, the cup, the first team, then every match (group table or fixture,
// the match bot playing, the result panel's next step) until the run ends and the menu is back.
// The bots that own it call Step every frame they are free to tap.
class CupRun {
public:
    // Taps the named button; false while it is not there to take the tap.
    using Tap = std::function<bool(const std::string&)>;

    explicit CupRun(int cup) : cup_(cup) {}

    // One step; true once the run has ended and the menu shows its main panel again.
    bool Step(const Tap& tap);
    // While waiting for the right screen, the step it waits in (for a bot's give-up message).
    std::string Waiting() const;

    int cup() const { return cup_; }
    const std::string& team() const { return team_; }
    int rounds() const { return static_cast<int>(scores_.size()); }
    bool won() const { return result_ == "won"; }
    // {"cup":"African Cup","team":..,"rounds":n,"result":"won"|"out","scores":["3:1",..]}
    std::string Summary() const;

    // Every cup match that loads from now on plays this many seconds on its clock (a bot's
    // quick run); extra time and sudden death stay as they are.
    static void SetMatchSeconds(std::optional<float> seconds);

private:
    enum class Stage { Enter, Table, Match, Result, Leave, Done };
    bool RunQueue(const Tap& tap);
    void Record(int playerScore, int aiScore);

    int cup_;
    Stage stage_ = Stage::Enter;
    std::deque<std::string> queue_;
    std::string team_;
    std::string result_;
    std::vector<std::string> scores_;
};

}  // namespace game
