/*
 * Turns match tuning JSON, from a file or from text, into a MatchTuning in which values that fail
 * a check give way to built-in ones. Load and FromText both end in Checked, which starts from a
 * default object, lets the JSON overwrite it and then runs three passes: numbers, bar colours and
 * the remaining colours. The passes change the object in place and log what they replace, taking
 * the fallbacks from a fresh default MatchTuning or from BuiltInBarColor. A bad file does not stop
 * loading: the caller still gets an object to play with.
 */
#include "game/scenes/MatchTuning.h"

#include <optional>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/storage/JsonFieldReport.h"

namespace game {
namespace {

using Json = engine::json_detail::Json;

// A value outside its range is logged and the built-in one plays. The ranges keep every match
// winnable on every table the layout rules accept: the largest puck passes the narrowest goal
// mouth beside the widest keeper, a paddle's box and the serve fit inside the shortest half,
// and nothing moves faster than the physics can follow (240 units/s).
template <class T>
void Keep(const std::string& source, const char* field, T& value, T builtIn, T low, T high) {
    // Both limits belong to the range: a goalKeeper.width of 1.6 stays, while 1.7 is replaced.
    // Turning the test round to value < low || value > high would let NaN through.
    if (value >= low && value <= high) return;  // NaN fails both
    engine::Log::Error("MatchTuning: ", source, ": \"", field, "\" is ", value, ", outside ", low,
                       " to ", high, "; using the built-in ", builtIn);
    value = builtIn;
}

// T is deduced from the value, the built-in and both limits together, so int fields need int
// limits and float fields need the f suffix, or the call does not compile. A default moved outside
// its limits in MatchTuning.h would be logged and then put back unchanged, so change the two
// together.
void KeepInRange(const std::string& source, MatchTuning& t) {
    const MatchTuning d;
    Keep(source, "puck.radius", t.puck.radius, d.puck.radius, 0.1f, 0.5f);
    Keep(source, "puck.mass", t.puck.mass, d.puck.mass, 0.05f, 50.0f);
    Keep(source, "puck.drag", t.puck.drag, d.puck.drag, 0.0f, 10.0f);
    Keep(source, "puck.bounciness", t.puck.bounciness, d.puck.bounciness, 0.0f, 1.0f);
    Keep(source, "puck.friction", t.puck.friction, d.puck.friction, 0.0f, 1.0f);
    Keep(source, "puck.MaxSpeed", t.puck.MaxSpeed, d.puck.MaxSpeed, 1.0f, 200.0f);
    Keep(source, "puck.maxWaitingTime", t.puck.maxWaitingTime, d.puck.maxWaitingTime, 1.0f, 60.0f);
    Keep(source, "puck.servingY", t.puck.servingY, d.puck.servingY, 1.0f, 4.0f);
    Keep(source, "paddle.radius", t.paddle.radius, d.paddle.radius, 0.2f, 1.0f);
    Keep(source, "paddle.mass", t.paddle.mass, d.paddle.mass, 0.1f, 100.0f);
    Keep(source, "paddle.centreGap", t.paddle.centreGap, d.paddle.centreGap, 0.0f, 0.5f);
    Keep(source, "ai.MaxMovementSpeed", t.ai.MaxMovementSpeed, d.ai.MaxMovementSpeed, 0.5f, 100.0f);
    // A cup match is decided by its clock: it must run, and long enough to score in.
    Keep(source, "clock.timeRemaining", t.clock.timeRemaining, d.clock.timeRemaining, 10.0f,
         1800.0f);
    Keep(source, "clock.countDownTime", t.clock.countDownTime, d.clock.countDownTime, 0, 10);
    // A keeper that stands still in the middle of the narrowest mouth lets no puck by.
    Keep(source, "goalKeeper.cupFinalSpeed", t.goalKeeper.cupFinalSpeed, d.goalKeeper.cupFinalSpeed,
         0.1f, 20.0f);
    // The default width of 1.6 sits exactly on the upper limit, so lowering the limit alone would
    // make the default fail its own check.
    Keep(source, "goalKeeper.width", t.goalKeeper.width, d.goalKeeper.width, 0.2f, 1.6f);
    Keep(source, "camera.marginX", t.camera.marginX, d.camera.marginX, 0.0f, 5.0f);
    Keep(source, "camera.marginY", t.camera.marginY, d.camera.marginY, 0.0f, 8.0f);
    Keep(source, "camera.goalShake", t.camera.goalShake, d.camera.goalShake, 0.0f, 1.0f);
    Keep(source, "puck.angularDrag", t.puck.angularDrag, d.puck.angularDrag, 0.0f, 100.0f);
    Keep(source, "puck.trailTime", t.puck.trailTime, d.puck.trailTime, 0.0f, 2.0f);
    Keep(source, "paddle.bounciness", t.paddle.bounciness, d.paddle.bounciness, 0.0f, 1.0f);
    Keep(source, "table.borderBounciness", t.table.borderBounciness, d.table.borderBounciness, 0.0f,
         1.0f);
    Keep(source, "obstacles.circleRadius", t.obstacles.circleRadius, d.obstacles.circleRadius, 0.1f,
         2.0f);
    Keep(source, "obstacles.stickLength", t.obstacles.stickLength, d.obstacles.stickLength, 0.5f,
         6.0f);
    Keep(source, "obstacles.stickThickness", t.obstacles.stickThickness, d.obstacles.stickThickness,
         0.05f, 1.0f);
    Keep(source, "obstacles.portalRadius", t.obstacles.portalRadius, d.obstacles.portalRadius, 0.1f,
         2.0f);
    Keep(source, "rewards.ladderOpenCoinAmount", t.rewards.ladderOpenCoinAmount,
         d.rewards.ladderOpenCoinAmount, 0, 1000000);
    Keep(source, "look.bloomIntensity", t.look.bloomIntensity, d.look.bloomIntensity, 0.0f, 4.0f);
    auto& sizes = t.screens.textSizes;
    const auto& defaultSizes = d.screens.textSizes;
    // The rows hold pointers to the live sizes, because the loop copies each row and a plain int
    // would change only that copy. std::tuple deduces const char* for names of different lengths,
    // so the rows share one type and fit in a braced list.
    for (auto [field, size, builtIn] :
         {std::tuple{"screens.textSizes.score", &sizes.score, defaultSizes.score},
          std::tuple{"screens.textSizes.resultCaption", &sizes.resultCaption,
                     defaultSizes.resultCaption},
          std::tuple{"screens.textSizes.headline", &sizes.headline, defaultSizes.headline},
          std::tuple{"screens.textSizes.countDown", &sizes.countDown, defaultSizes.countDown},
          std::tuple{"screens.textSizes.finalScore", &sizes.finalScore, defaultSizes.finalScore},
          std::tuple{"screens.textSizes.coinPopup", &sizes.coinPopup, defaultSizes.coinPopup},
          std::tuple{"screens.textSizes.cupWon", &sizes.cupWon, defaultSizes.cupWon}}) {
        Keep(source, field, *size, builtIn, 8, 400);
    }
    // The pop-up grows and shrinks within its time on screen.
    auto& popup = t.screens.coinPopup;
    const auto& builtInPopup = d.screens.coinPopup;
    // Checked before growSeconds and shrinkSeconds because the kept value, not the one read, sets
    // their upper limit: 40 seconds is replaced by 2.8, and the limit becomes 1.4.
    Keep(source, "screens.coinPopup.seconds", popup.seconds, builtInPopup.seconds, 0.5f, 10.0f);
    Keep(source, "screens.coinPopup.growSeconds", popup.growSeconds, builtInPopup.growSeconds, 0.0f,
         popup.seconds / 2.0f);
    Keep(source, "screens.coinPopup.shrinkSeconds", popup.shrinkSeconds, builtInPopup.shrinkSeconds,
         0.0f, popup.seconds / 2.0f);
}

// Declared ahead because KeepColours calls it before its definition.
bool InUnitRange(const engine::Color& c);

// A colour with a channel outside 0..1 (NaN too) is logged and its built-in one plays.
void KeepColours(const std::string& source, MatchTuning& t) {
    const MatchTuning d;
    auto& l = t.look;
    const auto& dl = d.look;
    auto& c = t.screens.colors;
    const auto& dc = d.screens.colors;
    // The pointer leads into t, so the table can be const and the loop can still replace a colour.
    // A new colour field needs a row here, or its channels go unchecked.
    const std::tuple<const char*, engine::Color*, engine::Color> colours[] = {
        {"look.background", &l.background, dl.background},
        {"look.circle", &l.circle, dl.circle},
        {"look.circleGlow", &l.circleGlow, dl.circleGlow},
        {"look.stick", &l.stick, dl.stick},
        {"look.portal", &l.portal, dl.portal},
        {"look.puckGlow", &l.puckGlow, dl.puckGlow},
        {"look.puckLight", &l.puckLight, dl.puckLight},
        {"look.spark", &l.spark, dl.spark},
        {"look.freeze", &l.freeze, dl.freeze},
        {"look.winRibbon", &l.winRibbon, dl.winRibbon},
        {"look.frozenEffect", &l.frozenEffect, dl.frozenEffect},
        {"look.powerUpEffect", &l.powerUpEffect, dl.powerUpEffect},
        {"screens.colors.main", &c.main, dc.main},
        {"screens.colors.highlight", &c.highlight, dc.highlight},
        {"screens.colors.coin", &c.coin, dc.coin},
        {"screens.colors.alert", &c.alert, dc.alert},
        {"screens.colors.win", &c.win, dc.win},
        {"screens.colors.button", &c.button, dc.button},
        {"screens.colors.nextButton", &c.nextButton, dc.nextButton},
        {"screens.colors.shade", &c.shade, dc.shade},
        {"screens.colors.loadingBackdrop", &c.loadingBackdrop, dc.loadingBackdrop},
        {"screens.colors.finalScore", &c.finalScore, dc.finalScore},
        {"screens.colors.coinPopup", &c.coinPopup, dc.coinPopup},
    };
    for (const auto& [field, colour, builtIn] : colours) {
        if (InUnitRange(*colour)) continue;
        engine::Log::Error("MatchTuning: ", source, ": \"", field,
                           "\" has a channel outside 0 to 1; using the built-in colour");
        *colour = builtIn;
    }
    // Comes before the loop so that the list holds at least one entry, which code that cycles
    // through the hazes by environment relies on.
    if (l.hazes.empty()) {
        engine::Log::Error("MatchTuning: ", source,
                           ": \"look.hazes\" is empty; the built-in hazes play");
        l.hazes = dl.hazes;
    }
    for (size_t i = 0; i < l.hazes.size(); ++i) {
        if (InUnitRange(l.hazes[i])) continue;
        engine::Log::Error("MatchTuning: ", source, ": \"look.hazes[", i,
                           "]\" has a channel outside 0 to 1; using a built-in haze");
        // The file may list more hazes than the six built-in ones, so the index wraps: a bad entry
        // 7 takes built-in haze 1.
        l.hazes[i] = dl.hazes[i % dl.hazes.size()];
    }
}

// MatchTuning::barColors has no default entries, unlike look.hazes, so the fallback pair has to
// come from here and not from a default MatchTuning.
BarColor BuiltInBarColor() {
    return {{0.2f, 0.85f, 1.0f, 1.0f}, {1.0f, 0.25f, 0.4f, 1.0f}};
}

bool InUnitRange(const engine::Color& c) {
    for (const float channel : {c.r, c.g, c.b, c.a}) {
        // Negating the whole range test also rejects NaN, for which both comparisons are false.
        // Alpha is held to the same limits as red, green and blue, and exactly 0 or 1 passes.
        if (!(channel >= 0.0f && channel <= 1.0f)) return false;
    }
    return true;
}

void KeepColoursInRange(const std::string& source, std::vector<BarColor>& colours) {
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // One bad channel replaces both colours of the entry, so a pair never mixes a colour from
        // the file with a built-in one. Entries keep their positions.
        if (InUnitRange(colours[i].opponentColor) && InUnitRange(colours[i].playerColor)) continue;
        engine::Log::Error("MatchTuning: ", source, ": \"barColors[", i,
                           "]\" has a channel outside 0 to 1; using the built-in colours");
        colours[i] = BuiltInBarColor();
    }
    // Also reached when the file could not be read or has no barColors, since the list then is
    // still empty. One pair is added, so the list leaves here with at least one entry.
    if (colours.empty()) {
        engine::Log::Error("MatchTuning: ", source,
                           ": \"barColors\" is empty; the built-in colours play");
        colours.push_back(BuiltInBarColor());
    }
}

}  // namespace

MatchTuning MatchTuning::Load() {
    const std::string path = engine::Resources::DataPath(kTuningPath);
    std::string why;
    // Checked takes why by reference, so it sees the text the reader put there whichever argument
    // is evaluated first. Passing it by value could copy the string while it is still empty.
    return Checked(engine::JsonUtility::ReadObjectFile(path, why), why, path);
}

MatchTuning MatchTuning::FromText(const std::string& text, const std::string& source) {
    std::string why;
    return Checked(engine::JsonUtility::ParseObject(text, why), why, source);
}

MatchTuning MatchTuning::Checked(const std::optional<Json>& json, const std::string& why,
                                 const std::string& source) {
    // Starting from the defaults is what makes a partial file work: a field the JSON does not set
    // keeps the value it has here.
    MatchTuning tuning;
    if (!json) {
        engine::Log::Error("MatchTuning: ", source, " ", why, "; the built-in values play");
    } else {
        // The report is not handed to Read, so it has to exist before the call and stay alive
        // until its problems have been logged.
        engine::JsonFieldReport report;
        engine::JsonUtility::Read(*json, tuning);
        for (const auto& problem : report.problems()) {
            engine::Log::Error("MatchTuning: ", source, ": \"", problem.field, "\" ", problem.what,
                               "; its built-in value plays");
        }
    }
    // The passes run for a failed read too, because barColors gets its built-in pair only there.
    // They touch separate fields, so their order does not matter.
    KeepInRange(source, tuning);
    KeepColoursInRange(source, tuning.barColors);
    KeepColours(source, tuning);
    return tuning;
}

}  // namespace game
