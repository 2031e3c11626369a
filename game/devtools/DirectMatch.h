#pragma once

#include <optional>

namespace game {

// A match started straight from the command line, for development, demos and soak runs:
// what the menus would otherwise have written into the state store.
struct DirectMatch {
    bool cup = false;  // scene 3 with the clock, instead of scene 2
    bool twoPlayers = false;
    bool autoplay =
        false;  // a bot plays the lower paddle through touches; the program ends with the match
    std::optional<float> botSkill;  // the bot's, 0..1; empty: its old unlimited hand
    std::optional<int> layout;
    std::optional<int> obstacles;
    std::optional<int> environment;
    std::optional<int> powerUp;
    std::optional<int> puck;  // the puck variant, 0-14
    std::optional<int> difficulty;
    std::optional<int>
        level;  // a level of the ladder: it decides layout, obstacles and score limit
};

// Loads the stored progress (the store must be open), writes the set-up into GameValues and
// loads the match scene.
void StartDirectMatch(const DirectMatch& match);

}  // namespace game
