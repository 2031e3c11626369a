/*
 * Builds the knockout bracket panels for the continental cups and the world cup, and loads the
 * layout numbers they use. BuildCupBracketPanels reads the tuning, creates the shared pictures
 * once and runs BuildFixture for each kind of cup. A fixture is made of columns, one per round,
 * whose slots and lines are mirrored above and below the trophy. The slots start without flags and
 * the trophy without a picture; the LeagueFixture component receives the objects, trophies and
 * glow texture as the last step.
 */
#include "game/scenes/MenuSceneCupBracket.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/platform/DataFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/art/CupArt.h"
#include "game/art/MenuArt.h"
#include "game/scenes/MenuSceneKit.h"
#include "game/screens/BracketLine.h"
#include "game/screens/KnockoutStageLines.h"
#include "game/screens/LeagueFixture.h"
#include "game/screens/MenuManager.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UiBuilder;
using engine::Vector2;
using menukit::kCentre;

// What every slot and line of both fixtures shares: drawn once for the menu.
struct Pieces {
    std::shared_ptr<engine::Sprite> frame = CupArt::EmptyFlagFrame();
    std::shared_ptr<engine::Texture> unlit = CupArt::LineUnlit();
    std::shared_ptr<engine::Texture> glow = CupArt::LineWithGlow();
    std::vector<std::shared_ptr<engine::Sprite>> trophies;
    Pieces() {
        // Trophies are stored in cup order, so the index in this list is the cup's number.
        for (int c = 0; c < CupArt::kCups; ++c) trophies.push_back(CupArt::Trophy(c));
    }
};

// Zero size and zero offset keep nested holders on their parent's centre, so slot and line
// positions can be given from the centre of the panel at any depth.
GameObject& Holder(GameObject& parent, const std::string& name) {
    return menukit::Area(parent, name, {0.0f, 0.0f}, {0.0f, 0.0f});
}

// A slot: its own dark well, the empty frame (first child), the flag (second child, hidden).
GameObject& Slot(GameObject& parent, const std::string& name, Vector2 at, Vector2 size,
                 const Pieces& pieces, const MenuSceneTuning& t) {
    engine::Image* well = UiBuilder::Panel(
        parent, name, kCentre, at, size, LeagueFixture::kSlotColor,
        UiBuilder::RoundedSprite(static_cast<int>(size.x), static_cast<int>(size.y), 10));
    well->raycastTarget = false;
    GameObject& slot = well->gameObject();
    menukit::Picture(slot, "Frame", {0.0f, 0.0f}, size,
                     {t.colors.main.r, t.colors.main.g, t.colors.main.b, 0.8f}, pieces.frame);
    // At 0.92 of the slot's size the flag leaves 4 percent of the frame showing on each side. It
    // has no sprite yet, which is why it is hidden below.
    engine::Image* flag =
        menukit::Picture(slot, "FlagImage", {0.0f, 0.0f}, size * 0.92f, Color::white(), nullptr);
    flag->preserveAspect = true;
    flag->gameObject().SetActive(false);
    return slot;
}

void Line(GameObject& lines, Vector2 at, const Pieces& pieces, const CupBracketTuning& b,
          const MenuSceneTuning& t) {
    GameObject& object =
        UiBuilder::Rect(lines, "Line", kCentre, at, {b.lineWidth, b.lineWidth})->gameObject();
    auto* line = object.AddComponent<BracketLine>();
    line->width = b.lineWidth;
    line->color = t.colors.highlight;
    line->material = engine::Material(engine::MaterialLook::AdditiveGlow, "bracketLine");
    // Both texture inputs start with the unlit picture; the glowing one is given to the
    // LeagueFixture component instead.
    line->material.SetTexture("_MainTex", pieces.unlit);
    line->material.SetTexture("_OtherTex", pieces.unlit);
}

// One column: its halves "Top" (above the trophy) and "Bottom", each with its slots and lines.
void Column(GameObject& flags, const std::string& name, int column, int columns, float row,
            const Pieces& pieces, const CupBracketTuning& b, const MenuSceneTuning& t) {
    GameObject& object = Holder(flags, name);
    // The number of slots halves with every round. Four columns give 8, 4, 2 and 1 per half, three
    // give 4, 2 and 1.
    const int perHalf = 1 << (columns - 1 - column);
    const float room = static_cast<float>(b.bracketWidth) / static_cast<float>(perHalf);
    // A slot takes the flagFill share of its room, but the cap keeps late rounds, where few slots
    // share the width, from growing huge.
    const float width = std::min(room * b.flagFill, b.maxFlagWidth);
    const Vector2 size{width, width * b.flagAspect};
    const bool final = column == columns - 1;
    for (int side = 0; side < 2; ++side) {
        const float y = side == 0 ? row : -row;
        // The final has one slot per half, placed directly under the column as "Top" or "Bottom",
        // without the Slots and Lines holders of earlier rounds.
        if (final) {
            Slot(object, side == 0 ? "Top" : "Bottom", {0.0f, y}, size, pieces, t);
            continue;
        }
        GameObject& half = Holder(object, side == 0 ? "Top" : "Bottom");
        GameObject& slots = Holder(half, "Slots");
        GameObject& lines = Holder(half, "Lines");
        for (int s = 0; s < perHalf; ++s) {
            // The world cup's quarter-finals keep two dividers between their pairs.
            if (columns == 4 && column == 1 && s == 2) {
                // Dividers take up child positions in Slots but not in Lines: the four slots are
                // children 0, 1, 4 and 5, while their lines are 0 to 3.
                Holder(slots, "Divider");
                Holder(slots, "Divider");
            }
            // Centres the row on x = 0. With 4 slots and a room of 250, the centres are at -375,
            // -125, 125 and 375.
            const Vector2 at{(static_cast<float>(s) - (perHalf - 1) * 0.5f) * room, y};
            Slot(slots, "Empty Flag Frame", at, size, pieces, t);
            // Made in the same order and at the same point as its slot, so the line belonging to a
            // slot can be found by counting.
            Line(lines, at, pieces, b, t);
        }
    }
}

void BuildFixture(GameObject& canvas, MenuManager& menu, const MenuSceneTuning& t,
                  const CupBracketTuning& b, const Pieces& pieces, bool worldCup) {
    GameObject* panel = menukit::Panel(canvas, worldCup ? "worldCupFixture" : "leagueFixture");
    (worldCup ? menu.worldCupFixture : menu.leagueFixture) = panel;
    const std::vector<float>& rows = worldCup ? b.worldCupRows : b.continentalRows;
    static const char* const kWorld[] = {"Round Of 16", "Quarter Final", "Semi Final", "Final"};
    static const char* const kContinental[] = {"Quarter Final", "Semi Final", "Final"};
    const int columns = worldCup ? 4 : 3;

    // Shade, TeamFlags and Cup are created in this order ahead of Title, which is what makes Title
    // the fourth child. Adding a child between them would shift it.
    UiBuilder::Fill(*panel, "Shade")->gameObject().AddComponent<engine::Image>()->color = {
        0.0f, 0.0f, 0.0f, 0.35f};
    GameObject& flags = Holder(*panel, "TeamFlags");
    for (int c = 0; c < columns; ++c) {
        // A missing row falls back to steps of 150: 600, 450, 300 and 150 for four columns, so
        // early rounds lie farthest from the trophy.
        const float row = c < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(c)]
                                                            : 150.0f * (columns - c);
        Column(flags, worldCup ? kWorld[c] : kContinental[c], c, columns, row, pieces, b, t);
    }
    flags.AddComponent<KnockoutStageLines>();
    const float trophy = worldCup ? b.worldCupTrophy : b.continentalTrophy;
    engine::Image* cup =
        menukit::Picture(*panel, "Cup", {0.0f, 0.0f}, {trophy, trophy}, Color::white(), nullptr);
    cup->preserveAspect = true;

    // The fourth child holds the round's name as its first child.
    engine::Image* title = menukit::Picture(
        *panel, "Title", {0.0f, b.titleY}, {980.0f, 300.0f},
        {t.colors.coin.r, t.colors.coin.g, t.colors.coin.b, 0.5f}, MenuArt::TitleGlow(490, 150));
    // The first knockout round's name until the fixture names the round it opens on.
    engine::Text* round = menukit::PhraseLabel(
        title->gameObject(), "RoundTitle", worldCup ? "Round of 16" : "Quarter Final", {0.0f, 0.0f},
        t.headerSize, t.colors.coin, {1000.0f, static_cast<float>(t.headerSize) * 1.6f});

    engine::Button* play = menukit::NeonButton(
        *panel, "FixturePlayBtn", "Play", kCentre, {0.0f, b.playY},
        {static_cast<float>(t.smallButton.width) * 1.5f, static_cast<float>(t.smallButton.height)},
        t.colors.highlight, t.smallButton.textSize);
    // The operation is named by a string, so renaming it in MenuManager would not be caught by the
    // compiler here.
    play->onClick.AddOperation(&menu, "OnPlay");
    menukit::BackButton(*panel, t, menu);

    // Comes last because it needs the flags, trophy picture and round label made above.
    auto* fixture = panel->AddComponent<LeagueFixture>();
    fixture->teamFlags = &flags;
    fixture->cup = cup;
    fixture->title = round;
    fixture->lineWithGlow = pieces.glow;
    fixture->cupSprite = pieces.trophies;
    fixture->myTeamMaterial = engine::Material(engine::MaterialLook::BlurredHighlight, "myTeam");
}

}  // namespace

CupBracketTuning CupBracketTuning::Load() {
    constexpr const char* kFile = "menu/cupbracket.json";
    CupBracketTuning tuning = ReadMenuTuning<CupBracketTuning>(kFile, "cup bracket");
    const CupBracketTuning builtIn;
    if (tuning.bracketWidth <= 0 || tuning.flagFill <= 0.0f || tuning.flagAspect <= 0.0f) {
        engine::DataFile::Reject(kFile, "cup bracket tuning", "sizes must be positive",
                                 "the built-in layout shows instead");
        // Replaces the whole tuning, including values that were fine, so the rows check below then
        // compares built-in rows with themselves.
        tuning = builtIn;
    }
    // One row per round of the bracket, or the rounds would have no place.
    if (tuning.worldCupRows.size() != builtIn.worldCupRows.size() ||
        tuning.continentalRows.size() != builtIn.continentalRows.size()) {
        engine::DataFile::Reject(kFile, "cup bracket tuning",
                                 "worldCupRows needs 4 rows and continentalRows 3",
                                 "the built-in rows show instead");
        // Both lists are replaced even if only one has the wrong length; the other values from the
        // file stay.
        tuning.worldCupRows = builtIn.worldCupRows;
        tuning.continentalRows = builtIn.continentalRows;
    }
    return tuning;
}

void BuildCupBracketPanels(GameObject& canvas, MenuManager& menu, const MenuSceneTuning& tuning) {
    // Held in a named variable so that it lives until both fixtures are built; an unnamed
    // temporary would end on this line.
    const menukit::DrawLater later;
    const CupBracketTuning bracket = CupBracketTuning::Load();
    // One set serves both fixtures, so the frame, line textures and trophies are not made twice.
    const Pieces pieces;
    BuildFixture(canvas, menu, tuning, bracket, pieces, false);
    BuildFixture(canvas, menu, tuning, bracket, pieces, true);
}

}  // namespace game
