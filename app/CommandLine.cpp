/*
 * Turns the program's arguments into one CommandLine value, or into a message saying why they were
 * refused. ParseCommandLine walks the arguments once, checks each value as it reads it and stops
 * at the first mistake. Only when each argument has parsed does CombinationError look at the
 * finished line for options that contradict each other or need a partner, so the order in which
 * options are typed does not affect those checks. Every failure travels as text in the error
 * field, where an empty string means success. The ranges accepted here are also written out by
 * hand in the usage text, so a changed limit has to be changed in both places.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/i18n/Localization.h"
#include "engine/platform/Resources.h"
#include "game/screens/MenuManager.h"

namespace app {
namespace {

// Succeeds only when the whole text is one number that fits T. from_chars skips no leading space
// and takes no plus sign, and an empty text is an error. On "12ab" it stores 12 in out but returns
// false, so out means nothing after a failure.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    // Both tests are needed: ec catches text with no number and numbers out of range, while ptr
    // catches characters left over after a valid start.
    return result.ec == std::errc() && result.ptr == end;
}

// --autoplay also plays through the menu when no --match is given.
constexpr std::array<std::string_view, 8> kMatchOnly = {"--cup",   "--layout",     "--obstacles",
                                                        "--env",   "--powerup",    "--difficulty",
                                                        "--level", "--two-players"};

// The bot's skill and the balance run: each acts only with what it steers.
std::string BotOptionsError(const CommandLine& line) {
    // A balance run is checked first, against every option that would start another mode or steer
    // the bot. The chain picks the first conflict present, so the user is told of one option at a
    // time.
    if (line.balance) {
        const char* other = line.match                 ? "--match"
                            : line.direct.autoplay     ? "--autoplay"
                            : line.showcase            ? "--showcase"
                            : !line.panel.empty()      ? "--panel"
                            : line.prefsEditor         ? "--prefs-editor"
                            : line.direct.botSkill     ? "--bot-skill"
                            : line.options.frames >= 0 ? "--frames"
                                                       : nullptr;
        if (other != nullptr)
            return std::string("--balance plays its own headless matches at every skill; drop ") +
                   other;
    }
    // The career needs --autoplay and excludes --match. The outer test catches either problem and
    // the inner one picks the message, naming --match first when both apply.
    if (line.career && (!line.direct.autoplay || line.match))
        return line.match ? "--career plays through the menu, which --match skips; drop --match"
                          : "--career is a run of the menu bot; add --autoplay";
    // With --autoplay, --career and --cup-run together, the career check above passes and this one
    // refuses the pair.
    if (line.cupRun && (!line.direct.autoplay || line.match || line.career))
        return line.match    ? "--cup-run plays through the menu, which --match skips; drop --match"
               : line.career ? "--cup-run and --career are two runs of the menu bot; pick one"
                             : "--cup-run is a run of the menu bot; add --autoplay";
    // Either of the two menu runs is enough. Both have already been checked for --autoplay, so
    // this need not ask for it again.
    if (line.matchSeconds && !line.cupRun && !line.career)
        return "--match-seconds sets the clock of a bot's cup matches; add --cup-run or --career";
    if (line.balanceMatches && !line.balance)
        return "--matches sets the length of a balance run; add --balance";
    // Reached without --balance, since a balance run with a bot skill was refused at the top.
    // botSkill is an optional, so a skill of 0 still counts as given.
    if (line.direct.botSkill && !line.direct.autoplay)
        return "--bot-skill sets the hand of the bot, which plays only with --autoplay; add "
               "--autoplay";
    return {};
}

// The monkey drives the game alone from its start scene.
std::string MonkeyError(const CommandLine& line) {
    if (!line.monkey) return {};
    // --career and --cup-run are missing from this list because they need --autoplay, which is in
    // it: "--monkey 5 --career 3" passes here and is then refused by BotOptionsError. A frame
    // count of 0 or more counts as --frames having been given.
    const char* other = line.match                 ? "--match"
                        : line.direct.autoplay     ? "--autoplay"
                        : line.showcase            ? "--showcase"
                        : !line.panel.empty()      ? "--panel"
                        : line.prefsEditor         ? "--prefs-editor"
                        : line.balance             ? "--balance"
                        : line.options.frames >= 0 ? "--frames"
                                                   : nullptr;
    if (other == nullptr) return {};
    return std::string("--monkey plays its own events from the start scene; drop ") + other;
}

// An option that would do nothing in the mode asked for is refused, not silently dropped.
std::string CombinationError(const CommandLine& line, const std::string& matchOnly) {
    // Prefs and Help start no game, so the game's options are not weighed against each other for
    // them.
    if (line.command != CommandLine::Command::Play) return {};
    // The order of the checks decides which message appears when several apply. The monkey goes
    // before the bot, so --monkey with --balance is reported as the monkey's conflict.
    if (std::string monkey = MonkeyError(line); !monkey.empty()) return monkey;
    if (std::string bot = BotOptionsError(line); !bot.empty()) return bot;
    if (line.prefsEditor && (line.showcase || line.match)) {
        return "--prefs-editor opens the stored-preferences editor alone; drop --showcase and "
               "--match";
    }
    if (line.showcase && line.match) {
        return "--showcase shows the engine's demo screen and plays no match; drop --match";
    }
    if (line.showcase && line.direct.autoplay) {
        return "--autoplay plays the game, which --showcase does not start";
    }
    // matchOnly holds the name of the first match option typed, so "--cup --env 2" without --match
    // answers with "--cup sets up a match; add --match".
    if (!matchOnly.empty() && !line.match) {
        return matchOnly + " sets up a match; add --match";
    }
    // --showcase together with --match was refused above, so exactly one of them is set here and
    // the message names the right one.
    if (!line.panel.empty() && (line.match || line.showcase)) {
        return "--panel opens a panel of the menu, which " +
               std::string(line.match ? "--match" : "--showcase") + " does not show";
    }
    if (!line.panel.empty() && line.direct.autoplay) {
        return "--panel opens a panel to look at; the menu bot of --autoplay starts on the main "
               "panel";
    }
    if (line.direct.twoPlayers && line.direct.difficulty) {
        return "--difficulty sets the AI, which a match of --two-players does not have";
    }
    // puck is an optional, so choosing puck 0 in a cup match is refused like any other number.
    if (line.direct.cup && line.direct.puck) {
        return "--puck chooses the puck of free play and levels; a cup match plays its own";
    }
    return {};
}

// "WxH" in pixels. Sizes no screen has (a side under 200 or over 8192 pixels, or one side more
// than four times the other) are refused: they only make an unusable table.
std::string ParseSize(const std::string& text, int& width, int& height) {
    // The first x splits the text: "1920x1080" gives "1920" and "1080". In "1x2x3" the second part
    // is "2x3", which ParseNumber refuses. A missing side leaves an empty part, which is refused
    // as well.
    const size_t x = text.find('x');
    const std::string refusal = "--size needs WIDTHxHEIGHT in pixels, e.g. 1920x1080, not " + text;
    // width may already be written when height fails, so the caller must use the two only when the
    // returned message is empty.
    if (x == std::string::npos || !ParseNumber(text.substr(0, x), width) ||
        !ParseNumber(text.substr(x + 1), height)) {
        return refusal;
    }
    constexpr int kSmallest = 200;
    constexpr int kLargest = 8192;
    if (width < kSmallest || height < kSmallest || width > kLargest || height > kLargest) {
        return "--size needs each side from " + std::to_string(kSmallest) + " to " +
               std::to_string(kLargest) + " pixels, not " + text;
    }
    // Exactly four to one is still allowed: 200x800 passes and 200x801 does not. The range check
    // above has to come first, as it keeps the multiplication far from overflow, at most 4 * 8192
    // = 32768.
    if (std::max(width, height) > 4 * std::min(width, height)) {
        return "--size " + text + " is no screen: one side is more than four times the other";
    }
    return {};
}

}  // namespace

// Returns a string literal, so the caller must not free it. The text is the same in every build
// and lists --date and --prefs-editor even where the parser refuses them. Neighbouring literals
// are joined without a separator, so each piece carries its own spaces and line breaks.
const char* Usage() {
    return "usage: neonhockey [--headless] [--frames N] [--seed S] [--data-dir DIR] [--screenshot "
           "FILE]\n"
           "                  [--showcase] [--panel NAME] [--autoplay] [--language NAME]\n"
           "       neonhockey --match [--cup] [--layout 0-14] [--obstacles 0-16] [--env 0-5] "
           "[--powerup 0-16]\n"
           "                  [--puck 0-14]\n"
           "                  [--difficulty easy|medium|hard] [--two-players] [--level 0-254] "
           "[--autoplay]\n"
           "       neonhockey --prefs-editor [--data-dir DIR]   edit the stored preferences\n"
           "       --date YYYY-MM-DD plays as if today were that local date (developer builds)\n"
           "       --size WxH sets the window size, or the screen size when headless\n"
           "       neonhockey prefs [--data-dir DIR]   print every stored preference as JSON\n"
           "       --panel NAME opens the menu on a panel: mainVLG, playerVLG, difficultyVLG,\n"
           "                  settingsVLG, languageVLG, environmentsPanel, shopPanel,\n"
           "                  freeplayPanel (the shop), playerProfilePanel, adLoadingPanel,\n"
           "                  levelPanel, achievementsPanel, DailyRewardsPanel, and the cups'\n"
           "                  leagueVLG, chooseTeamPanel, finishPreviousLeagueFirst, "
           "leagueStatus,\n"
           "                  groupTable, showFlagsPanel (of the last open cup; the last three\n"
           "                  start and store a run with the first team when the cup has none),\n"
           "                  leagueFixture, worldCupFixture (a run is created and its group\n"
           "                  stage played when none is stored), canvasCup (the cup-won panel "
           "over\n"
           "                  a cup match; it counts a won cup in the save it runs on)\n"
           "       --autoplay without --match: a bot plays through the menu and one match\n"
           "       --seed S replays a run: S is the \"random seed\" its log names\n"
           "       --bot-skill 0..1 with --autoplay: the bot plays from a beginner (0) to an "
           "expert (1)\n"
           "       neonhockey --headless --autoplay --career N [--date D] [--seed S]   N rounds "
           "of daily\n"
           "                  rewards, achievements, the next level and a purchase, then a JSON "
           "summary\n"
           "       neonhockey --headless --autoplay --cup-run C [--seed S] [--match-seconds S]\n"
           "                  the bot plays cup C (0 African .. 4 World Cup) from the menu to its\n"
           "                  end and prints a JSON line (team, rounds, result, scores); it opens\n"
           "                  the cup first (level 20 reached, the cups up to C unlocked), on a\n"
           "                  scratch save unless --data-dir names one\n"
           "       --match-seconds S with --cup-run or --career: the clock of the bot's cup "
           "matches\n"
           "       neonhockey --balance [--matches N] [--seed S]   the bot at five skills "
           "against\n"
           "                  Easy, Medium, Hard and six levels, N matches each (10): a table\n"
           "       --language NAME plays in that language (English, Arabic...) and keeps it\n"
           "       neonhockey --monkey N [--seed S] [--headless]   N seeded random events (taps,\n"
           "                  drags, fingers, the back key, background, resizes); exit 0 when the\n"
           "                  game stayed sound, else the seed, the event and the ones before it\n";
}

// Expects the arguments without the program's name, since a subcommand is looked for in args[0].
// When error is set, the other fields hold whatever was read before the mistake.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    std::string matchOnly;  // the first option given that sets up a match
    size_t i = 0;
    // The word counts only in first place. Anywhere later it falls through the chain below and is
    // reported as an unknown argument.
    if (!args.empty() && args[0] == "prefs") {
        line.command = CommandLine::Command::Prefs;
        i = 1;
    }
    // Fetches the value after an option and moves i onto it, so the loop's own increment then
    // passes over both. With nothing left it sets the error and returns null, which is why the
    // branches below test v before using it. It does not look at what it takes: in "--seed
    // --headless" the seed gets "--headless", and ParseNumber refuses it.
    auto value = [&](const std::string& flag) -> const std::string* {
        if (i + 1 >= args.size()) {
            line.error = flag + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    for (; i < args.size() && line.error.empty(); ++i) {
        // A reference to the element, not a lookup through i: after value() has moved i, arg still
        // names the option, which the messages and the matchOnly test at the end of the loop rely
        // on.
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a mistake later in the line is still recorded beside
            // the Help command.
            line.command = CommandLine::Command::Help;
        } else if (arg == "--data-dir") {
            const std::string* v = value(arg);
            if (v != nullptr && v->empty()) {
                line.error = "--data-dir needs a directory, not an empty name";
            } else if (v != nullptr) {
                line.options.dataDir = *v;
            }
        } else if (line.command == CommandLine::Command::Prefs) {
            // This branch must stay below --help and --data-dir, which prefs also accepts, and
            // above all the game's options, which it refuses.
            line.error = "prefs takes only --data-dir, not " + arg;
        } else if (arg == "--headless") {
            line.options.headless = true;
        } else if (arg == "--prefs-editor") {
#ifdef NEONHOCKEY_DEVTOOLS
            line.prefsEditor = true;
#else
            line.error =
                "--prefs-editor is a developer tool and this build has none "
                "(configure with -DNEONHOCKEY_DEVTOOLS=ON)";
#endif
        } else if (arg == "--date") {
#ifdef NEONHOCKEY_DEVTOOLS
            if (const std::string* v = value(arg)) {
                // Parse yields an empty optional for text it cannot take as a date, and that
                // becomes the error below.
                line.date = engine::Calendar::Parse(*v, '-');
                if (!line.date) {
                    line.error =
                        "--date needs a real date as YYYY-MM-DD, e.g. 2027-03-01, not " + *v;
                }
            }
#else
            // The value is not consumed here; the error ends the loop before it could be read as
            // an option.
            line.error =
                "--date is a developer tool and this build has none "
                "(configure with -DNEONHOCKEY_DEVTOOLS=ON)";
#endif
        } else if (arg == "--size") {
            int width = 0;
            int height = 0;
            const std::string* v = value(arg);
            if (v != nullptr) line.error = ParseSize(*v, width, height);
            if (v != nullptr && line.error.empty()) {
                // Both the window's and the headless size are set, so --size works the same
                // whether --headless comes before it, after it or not at all.
                line.options.windowWidth = line.options.headlessWidth = width;
                line.options.windowHeight = line.options.headlessHeight = height;
            }
        } else if (arg == "--showcase") {
            line.showcase = true;
        } else if (arg == "--match") {
            line.match = true;
        } else if (arg == "--cup") {
            line.direct.cup = true;
        } else if (arg == "--two-players") {
            line.direct.twoPlayers = true;
        } else if (arg == "--autoplay") {
            line.direct.autoplay = true;
        } else if (arg == "--difficulty") {
            if (const std::string* v = value(arg)) {
                const char* names[] = {"easy", "medium", "hard"};
                for (int d = 0; d < 3; ++d) {
                    // The word and its index are both accepted: "medium" and "1" each store 1.
                    if (*v == names[d] || *v == std::to_string(d)) line.direct.difficulty = d;
                }
                if (!line.direct.difficulty)
                    line.error = "--difficulty is easy, medium or hard, not " + *v;
            }
        } else if (arg == "--puck") {
            // The -1 lies outside the range on purpose, so a number that was not written could not
            // pass for a choice. ParseNumber is tested first, and the range is looked at only when
            // it succeeded.
            int number = -1;
            const std::string* v = value(arg);
            if (v != nullptr && (!ParseNumber(*v, number) || number < 0 || number > 14)) {
                line.error = "--puck needs a number from 0 to 14, not " + *v;
            } else if (v != nullptr) {
                line.direct.puck = number;
            }
        } else if (arg == "--layout" || arg == "--obstacles" || arg == "--env" ||
                   arg == "--powerup" || arg == "--level") {
            // The limit is exclusive: --layout takes 0 to 14 and --level 0 to 254. The message
            // subtracts one to show the largest number allowed.
            const int limit = arg == "--layout"                            ? 15
                              : arg == "--obstacles" || arg == "--powerup" ? 17
                              : arg == "--env"                             ? 6
                                                                           : 255;
            int number = -1;
            const std::string* v = value(arg);
            if (v != nullptr && (!ParseNumber(*v, number) || number < 0 || number >= limit)) {
                line.error =
                    arg + " needs a number from 0 to " + std::to_string(limit - 1) + ", not " + *v;
            } else if (v != nullptr) {
                // Picks the field that matches the option, with level as the fallback. An option
                // added to this branch needs its own entry here and in the limit chain above;
                // otherwise it is checked and stored as --level.
                std::optional<int>& slot = arg == "--layout"      ? line.direct.layout
                                           : arg == "--obstacles" ? line.direct.obstacles
                                           : arg == "--env"       ? line.direct.environment
                                           : arg == "--powerup"   ? line.direct.powerUp
                                                                  : line.direct.level;
                slot = number;
            }
        } else if (arg == "--language") {
            if (const std::string* v = value(arg)) {
                // The accepted names are looked up while parsing, from the game's data path, so
                // they depend on which languages are found there. The match is exact, including
                // upper and lower case.
                const std::vector<std::string> languages =
                    engine::Localization::AvailableLanguages(engine::Resources::DataPath());
                if (std::find(languages.begin(), languages.end(), *v) == languages.end()) {
                    std::string list;
                    for (const std::string& name : languages)
                        list += (list.empty() ? "" : ", ") + name;
                    line.error = "--language is one of " + list + ", not " + *v;
                } else {
                    line.options.language = *v;
                }
            }
        } else if (arg == "--panel") {
            if (const std::string* v = value(arg)) {
                // The names come from the menu itself, so a panel it reports there is accepted
                // here without a second list to maintain.
                const std::vector<std::string> names = game::MenuManager::PanelNames();
                // The cup-won panel is the cup match scene's, shown over a cup match.
                if (*v != "canvasCup" && std::find(names.begin(), names.end(), *v) == names.end()) {
                    line.error =
                        "--panel needs a panel of the menu (mainVLG, settingsVLG, "
                        "playerProfilePanel, ...), not " +
                        *v;
                } else {
                    line.panel = *v;
                }
            }
        } else if (arg == "--bot-skill") {
            // strtof, not from_chars: the web build's library has no floating from_chars.
            const std::string* v = value(arg);
            // strtof sets end to the first character it did not use. It stays null only when v is
            // null, and the test below reads *end only after checking v.
            char* end = nullptr;
            const float skill = v != nullptr ? std::strtof(v->c_str(), &end) : 0.0f;
            // The empty text needs its own test because strtof stops at once and *end is then the
            // terminator, as after a good number. The range is written as a negated "inside" so
            // that NaN, which fails every comparison, is refused too.
            if (v != nullptr && (v->empty() || *end != '\0' || !(skill >= 0.0f && skill <= 1.0f))) {
                line.error =
                    "--bot-skill needs a number from 0 (a beginner) to 1 (an expert), not " + *v;
            } else if (v != nullptr) {
                line.direct.botSkill = skill;
            }
        } else if (arg == "--balance") {
            line.balance = true;
            line.options.headless = true;  // a table to read, nothing to watch
        } else if (arg == "--career") {
            int rounds = 0;
            const std::string* v = value(arg);
            // Zero rounds are refused rather than taken as "no career", since leaving the option
            // out already says that.
            if (v != nullptr && (!ParseNumber(*v, rounds) || rounds < 1 || rounds > 1000)) {
                line.error = "--career needs a number of rounds from 1 to 1000, not " + *v;
            } else if (v != nullptr) {
                line.career = rounds;
            }
        } else if (arg == "--cup-run") {
            int cup = -1;
            const std::string* v = value(arg);
            if (v != nullptr && (!ParseNumber(*v, cup) || cup < 0 || cup > 4)) {
                line.error =
                    "--cup-run needs a cup from 0 (African Cup) to 4 (World Cup), not " + *v;
            } else if (v != nullptr) {
                line.cupRun = cup;
            }
        } else if (arg == "--match-seconds") {
            const std::string* v = value(arg);
            char* end = nullptr;
            const float seconds = v != nullptr ? std::strtof(v->c_str(), &end) : 0.0f;
            // The same three tests as for --bot-skill: empty text, leftover characters, then a
            // range that also shuts out NaN. "90s" fails because end stops at the s.
            if (v != nullptr &&
                (v->empty() || *end != '\0' || !(seconds >= 1.0f && seconds <= 600.0f))) {
                line.error = "--match-seconds needs a number of seconds from 1 to 600, not " + *v;
            } else if (v != nullptr) {
                line.matchSeconds = seconds;
            }
        } else if (arg == "--monkey") {
            // The upper bound of 1000000000 fits even where long has 32 bits, whose largest value
            // is 2147483647.
            long events = 0;
            const std::string* v = value(arg);
            if (v != nullptr && (!ParseNumber(*v, events) || events < 1 || events > 1000000000L)) {
                line.error = "--monkey needs a number of events from 1 to 1000000000, not " + *v;
            } else if (v != nullptr) {
                line.monkey = events;
            }
        } else if (arg == "--matches") {
            int matches = 0;
            const std::string* v = value(arg);
            if (v != nullptr && (!ParseNumber(*v, matches) || matches < 1 || matches > 1000)) {
                line.error = "--matches needs a number of matches from 1 to 1000, not " + *v;
            } else if (v != nullptr) {
                // Only stored here. Whether --balance is present is checked after the loop, so the
                // two may come in either order.
                line.balanceMatches = matches;
            }
        } else if (arg == "--screenshot") {
            if (const std::string* v = value(arg)) line.options.screenshotPath = *v;
        } else if (arg == "--frames") {
            const std::string* v = value(arg);
            if (v != nullptr &&
                (!ParseNumber(*v, line.options.frames) || line.options.frames < 0)) {
                line.error = "--frames needs a whole number of frames, not " + *v;
            }
        } else if (arg == "--seed") {
            // The unsigned 32-bit type does the range check: from_chars refuses a minus sign and
            // anything above 4294967295, so no further comparison is needed.
            uint32_t seed = 0;
            const std::string* v = value(arg);
            if (v != nullptr && !ParseNumber(*v, seed)) {
                line.error = "--seed needs a number from 0 to 4294967295, not " + *v;
            } else if (v != nullptr) {
                line.options.seed = seed;
            }
        } else {
            line.error = "unknown argument " + arg;
        }
        // Runs after whichever branch took the option. --puck is tested by hand because it is not
        // in kMatchOnly.
        const bool setsUpAMatch =
            std::find(kMatchOnly.begin(), kMatchOnly.end(), arg) != kMatchOnly.end() ||
            arg == "--puck";
        // Only the first such option is kept, because one name is enough for the message.
        if (setsUpAMatch && matchOnly.empty()) matchOnly = arg;
    }
    // A mistake in a single argument takes precedence. The combination checks would otherwise
    // judge a line that was only partly read.
    if (line.error.empty()) line.error = CombinationError(line, matchOnly);
    return line;
}

}  // namespace app
