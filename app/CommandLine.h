#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Calendar.h"
#include "engine/platform/Application.h"
#include "game/devtools/DirectMatch.h"

namespace app {

struct CommandLine {
    enum class Command { Play, Prefs, Help };
    Command command = Command::Play;
    engine::ApplicationOptions options;
    bool showcase = false;  // the engine's own demo screen instead of the game
    bool match = false;     // straight into a match, set up by `direct`
    // The stored-preferences editor instead of the game.
    bool prefsEditor = false;
    game::DirectMatch direct;
    // The game believes it is this local date (a developer option, for tests and demos).
    std::optional<engine::Date> date;
    // A headless table of the bot at several skills against the AI, instead of the game.
    bool balance = false;
    std::optional<int> balanceMatches;  // per row of that table
    // The menu bot plays this many rounds of a career (with --autoplay).
    std::optional<int> career;
    // The menu bot plays this cup (0-4) from the menu to its end (with --autoplay).
    std::optional<int> cupRun;
    // A bot's cup matches run this many seconds on the clock (--cup-run, --career).
    std::optional<float> matchSeconds;
    // Impatient fingers: this many seeded events over every scene and panel, then the store
    // checked.
    std::optional<long> monkey;
    std::string panel;  // the menu opens on this panel (a panel field's name, e.g. settingsVLG)
    std::string error;  // non-empty when the arguments could not be understood
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);
const char* Usage();

}  // namespace app
