#pragma once

#include <optional>

#include "game/devtools/CupRun.h"
#include "game/devtools/MenuBot.h"

namespace game {

// Plays one cup through the real menu to its end, won or out, then prints the run's one-line
// JSON summary and quits.
class CupBot : public MenuBot {
public:
    int cup = 0;

    void Start() override;
    void Update() override;

    // Creates the bot (it survives scene loads) and the match bots, and starts the game.
    static void Launch(int cup, std::optional<float> botSkill, std::optional<float> matchSeconds);

private:
    std::optional<CupRun> run_;
    bool dailyDone_ = false;
    bool done_ = false;
};

}  // namespace game
