/*
 * Builds the panel shown for a won cup and, in a cup match, turns the ordinary result panel into
 * one for the cup. BuildCupPanels is the way in: it dresses the existing result panel first, when
 * the game mode is 1, then creates the cup-won canvas and returns it inactive. The result panel is
 * reached through ui.CanvasRestart, so BuildMatchInterface must have run before. The league in
 * GameValues selects both the glow's colour and the cup record that supplies flags and round.
 */
#include "game/scenes/MatchCupPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/art/CupArt.h"
#include "game/art/MenuArt.h"
#include "game/scenes/MatchTuning.h"
#include "game/screens/CanvasCupPanel.h"
#include "game/screens/MenuPhrase.h"
#include "game/screens/UiManager.h"
#include "game/state/GameValues.h"
#include "game/state/PhraseText.h"
#include "game/tournament/Tournament.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UiBuilder;
using engine::Vector2;

const Vector2 kCentre{0.5f, 0.5f};

// A text that shows its phrase in the current language, now and after a change of language.
engine::Text* PhraseCaption(GameObject& parent, const char* name, const std::string& phrase,
                            Vector2 at, int size, Color color) {
    engine::Text* text = UiBuilder::Label(parent, name, phrase, kCentre, at, size, color);
    // The height leaves room above the font size: size 72 gives a box 115.2 high, and the text may
    // shrink to 24 to fit the width of 1000.
    engine::RectTransform::Of(text->gameObject()).sizeDelta = {1000.0f, size * 1.6f};
    text->resizeTextForBestFit = true;
    text->resizeTextMaxSize = size;
    text->resizeTextMinSize = size / 3;
    text->raycastTarget = false;
    PhraseText::Show(text, phrase);
    text->gameObject().AddComponent<MenuPhrase>()->phrase = phrase;
    return text;
}

// Adds a decorative image that takes no taps and keeps its sprite's proportions within the given
// size. A null sprite is allowed here: the trophy starts with one.
engine::Image* Picture(GameObject& parent, const char* name, Vector2 at, Vector2 size, Color color,
                       std::shared_ptr<engine::Sprite> sprite) {
    engine::Image* image = UiBuilder::Panel(parent, name, kCentre, at, size, color, sprite);
    image->raycastTarget = false;
    image->preserveAspect = true;
    return image;
}

GameObject* BuildCupWonPanel(UiManager& ui, const MatchTuning& tuning) {
    const MatchTuning::Screens::Colors& c = tuning.screens.colors;
    GameObject* panel = UiBuilder::Canvas("CanvasCup", {1080.0f, 2340.0f}, 4);
    // The shade is the canvas's own picture: its first child must be the title.
    auto* shade = panel->AddComponent<engine::Image>();
    shade->color = c.shade;
    shade->raycastTarget = false;
    // The title is written when the panel shows; "<cup> Achieved!".
    engine::Text* title = UiBuilder::Label(*panel, "Title", "", kCentre, {0.0f, 640.0f},
                                           tuning.screens.textSizes.cupWon, c.coin);
    engine::RectTransform::Of(title->gameObject()).sizeDelta = {1000.0f, 200.0f};
    // The title is still empty here, and the cup's name may be long, so the text may shrink to a
    // third of its full size.
    title->resizeTextForBestFit = true;
    title->resizeTextMaxSize = tuning.screens.textSizes.cupWon;
    title->resizeTextMinSize = tuning.screens.textSizes.cupWon / 3;
    const int league = GameValues.leagueId;
    const Color tint = CupArt::TrophyColor(league);
    // The glow takes the colour of the current league's trophy at 0.45 alpha. It is larger than
    // the trophy and added before it, so it spreads out around the same centre.
    Picture(*panel, "TrophyGlow", {0.0f, 140.0f}, {1000.0f, 1000.0f},
            {tint.r, tint.g, tint.b, 0.45f}, MenuArt::TitleGlow(400, 400));
    // No sprite is set yet; the trophies are handed to CanvasCupPanel below.
    Picture(*panel, "Trophy", {0.0f, 140.0f}, {620.0f, 620.0f}, Color::white(), nullptr);
    PhraseCaption(*panel, "CupWon", "CUP WON!", {0.0f, -330.0f}, 72, c.main);
    engine::Button* menu = UiBuilder::Button(*panel, "CupMenuBtn", "MENU", kCentre, {0.0f, -620.0f},
                                             {560.0f, 140.0f}, c.highlight);
    // The builder keeps a button's text in a child named "Label". The phrase goes on that text, so
    // the caption follows the language like the other captions.
    if (engine::Transform* label = menu->transform().Find("Label")) {
        if (auto* text = label->gameObject().GetComponent<engine::Text>()) {
            PhraseText::Show(text, "MENU");
            text->gameObject().AddComponent<MenuPhrase>()->phrase = "MENU";
        }
    }
    menu->onClick.AddOperation(&ui, "ShowMenu");

    // Made inactive first: the panel must not count a cup while the scene is being built.
    panel->SetActive(false);
    auto* cup = panel->AddComponent<CanvasCupPanel>();
    // The trophies are added in cup order, so position i in cupSprite holds the trophy of cup i.
    for (int i = 0; i < CupArt::kCups; ++i) cup->cupSprite.push_back(CupArt::Trophy(i));
    // The pulse runs from a soft glow to four times the light, never to darkness.
    cup->materialLowerLimit = 0.6f;
    return panel;
}

// An id outside the loaded flags gives null instead of reading past the array; the flag's picture
// is then made without a sprite.
std::shared_ptr<engine::Sprite> Flag(int id) {
    const auto& flags = GameValues.flagSprites;
    if (id < 0 || id >= static_cast<int>(flags.size())) return nullptr;
    return flags[static_cast<size_t>(id)];
}

// The result panel of a cup match: the two flags beside the score, the round above it; the
// coins of a level have no place here.
void DressCupResult(UiManager& ui) {
    GameObject* result = ui.CanvasRestart.get();
    if (result == nullptr) return;
    // The coin parts are found by the names that BuildMatchInterface gives them and are switched
    // off, not removed, because UiManager holds references to them. This comes before the record
    // check, so they are hidden even when no cup record exists.
    for (const char* coins : {"BonusCoin", "CoinAmount"}) {
        if (engine::Transform* t = result->transform().Find(coins))
            t->gameObject().SetActive(false);
    }
    const auto& cups = GameValues.cupInfos;
    const int league = GameValues.leagueId;
    // The league is used as an index into the cup records, so both ends are checked before the
    // access.
    if (league < 0 || league >= static_cast<int>(cups.size())) {
        engine::Log::Info("cup match: no cup record; the result panel shows no flags");
        return;
    }
    const CupInfo& cup = cups[static_cast<size_t>(league)];
    engine::Material casing(engine::MaterialLook::FlagWithCasing, "resultFlag");
    const Vector2 size{200.0f, 134.0f};
    // The flags stand 360 to the left and right at height 660, the height at which
    // BuildMatchInterface places the final score between them.
    Picture(*result, "PlayerFlag", {-360.0f, 660.0f}, size, Color::white(), Flag(cup.playerFlagId))
        ->material = casing;
    Picture(*result, "OpponentFlag", {360.0f, 660.0f}, size, Color::white(),
            Flag(cup.opponentFlagId))
        ->material = casing;
    const std::string& round = Tournament::RoundName(cup.matchId);
    // A match without a round name gets no caption. Otherwise it sits at 800, above the flags and
    // the score.
    if (!round.empty()) {
        PhraseCaption(*result, "RoundCaption", round, {0.0f, 800.0f}, 56,
                      Color{0.92f, 0.95f, 1.0f, 0.85f});
    }
}

}  // namespace

// The cup-won panel is built in every game mode, whereas the result panel is dressed only in mode
// 1. If ui.CanvasRestart is not set yet, the dressing is skipped without a message.
GameObject* BuildCupPanels(UiManager& ui, const MatchTuning& tuning) {
    if (GameValues.gameMode == 1) DressCupResult(ui);
    return BuildCupWonPanel(ui, tuning);
}

}  // namespace game
