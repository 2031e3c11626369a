/*
 * Draws a cup's knockout bracket into a ready-made tree of UI objects. Opening the screen sets up
 * the materials, wipes the tree, reads the cup's record, prepares the round and then fills the
 * columns reached so far from Tournament::Bracket(). matchNumber and extraMatchNumber, set on the
 * way, decide which columns those are. Objects are found by child position and by name, so the
 * layout and this code must change together. A missing object is mostly skipped in silence, while
 * a wrong column count or flag id is logged.
 */
#include "game/screens/LeagueFixture.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/screens/BracketLine.h"
#include "game/screens/MenuPhrase.h"
#include "game/state/GameValues.h"
#include "game/state/PhraseText.h"
#include "game/tournament/FlagList.h"
#include "game/tournament/Tournament.h"

namespace game {
namespace {

using engine::GameObject;

GameObject* Child(GameObject& parent, int index) {
    if (index < 0 || index >= parent.transform().childCount()) return nullptr;
    return &parent.transform().GetChild(index)->gameObject();
}

// Takes a null parent, so ClearBracket can pass on what Column returned without a test of its own.
GameObject* Named(GameObject* parent, const char* name) {
    if (parent == nullptr) return nullptr;
    engine::Transform* child = parent->transform().Find(name);
    return child != nullptr ? &child->gameObject() : nullptr;
}

void Show(GameObject* object, bool visible) {
    if (object != nullptr) object->SetActive(visible);
}

// A slot as nobody has reached it yet: the empty frame, no flag.
void ClearSlot(GameObject& slot, const engine::Material& plain) {
    if (auto* own = slot.GetComponent<engine::Image>()) own->color = LeagueFixture::kSlotColor;
    Show(Child(slot, 0), true);
    // Undoes what ShowTeam puts on the flag, apart from its colour, which ShowTeam sets anew
    // whenever it fills a slot.
    if (engine::Image* flag = LeagueFixture::FlagImage(slot)) {
        flag->gameObject().SetActive(false);
        flag->sprite = nullptr;
        flag->material = plain;
        flag->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

}  // namespace

LeagueFixture::LeagueFixture() {
    DefineOperation("OnEnableFunction", &LeagueFixture::OnEnableFunction);
}

void LeagueFixture::OnEnable() {
    OnEnableFunction();
}

bool LeagueFixture::IsSlot(const GameObject& object) {
    return object.name() == "Empty Flag Frame" || object.name() == "Flag";
}

// Picks the slots by name and keeps child order, because ShowColumn takes positions in this list
// as the places of a pairing's teams. A half without children gives an empty list.
std::vector<GameObject*> LeagueFixture::Slots(GameObject& half) {
    std::vector<GameObject*> slots;
    GameObject* holder = Child(half, 0);
    if (holder == nullptr) return slots;
    for (int i = 0; i < holder->transform().childCount(); ++i) {
        GameObject& child = holder->transform().GetChild(i)->gameObject();
        if (IsSlot(child)) slots.push_back(&child);
    }
    return slots;
}

engine::Image* LeagueFixture::FlagImage(GameObject& slot) {
    GameObject* flag = Child(slot, 1);
    return flag != nullptr ? flag->GetComponent<engine::Image>() : nullptr;
}

int LeagueFixture::Columns() const {
    const GameObject* flags = teamFlags.get();
    return flags != nullptr ? flags->transform().childCount() : 0;
}

GameObject* LeagueFixture::Column(int column) const {
    GameObject* flags = teamFlags.get();
    return flags != nullptr ? Child(*flags, column) : nullptr;
}

// The order matters: flagMat_ must exist before ClearBracket hands it to the slots, and the
// bracket is cleared before the checks that may return, so a failed check leaves an empty bracket
// instead of the last cup's teams.
void LeagueFixture::OnEnableFunction() {
    glowMat = myTeamMaterial;
    glowMat.look = engine::MaterialLook::BlurredHighlight;
    glowMat.SetFloat("_BlurAmount", 0.04f);
    glowMat.SetFloat("_Intensity", 4.0f);
    glowMat.SetColor("_Color", {0.0f, 1.0f, 1.0f, 1.0f});
    // The other flags keep a thin bright casing, as on the paddles.
    flagMat_ = engine::Material(engine::MaterialLook::FlagWithCasing, "fixtureFlag");
    flagMat_.SetColor("_CasingColor", {1.0f, 1.0f, 1.0f, 0.6f});
    ClearBracket();

    const int league = GameValues.leagueId;
    // Dims the trophy and takes off the glow that Final may have given it on an earlier opening. A
    // league without a sprite leaves the old picture in place.
    if (engine::Image* trophy = cup.get()) {
        if (league >= 0 && league < static_cast<int>(cupSprite.size()))
            trophy->sprite = cupSprite[static_cast<size_t>(league)];
        trophy->color = {1.0f, 1.0f, 1.0f, kUnlitTrophyAlpha};
        trophy->material = engine::Material();
    }
    if (league < 0 || league >= static_cast<int>(GameValues.cupInfos.size())) {
        engine::Log::Warning("fixture: no cup record for league ", league, "; nothing to show");
        return;
    }
    matchNumber = GameValues.cupInfos[static_cast<size_t>(league)].matchId;
    extraMatchNumber = Tournament::IsWorldCup() ? 1 : 0;
    // The world cup needs four columns and the other cups three. Going on with another count would
    // put rounds into the wrong columns, since SemiFinal and Final work out theirs from
    // extraMatchNumber.
    if (Columns() != 3 + extraMatchNumber) {
        engine::Log::Error("fixture: ", gameObject().name(), " has ", Columns(),
                           " columns, but the ", GameValues.leagueName, " needs ",
                           3 + extraMatchNumber);
        return;
    }
    // The flags of the cup are loaded with the cup; a menu opened straight here loads them now.
    FlagList::LoadFlags(GameValues.leagueName);
    // The round is prepared before it is shown, as FixtureLoad reads the bracket that the
    // preparation fills.
    FixtureFunction();
    FixtureLoad();
}

void LeagueFixture::FixtureFunction() {
    if (matchNumber < 3) {
        engine::Log::Warning("fixture: the group stage is not over (match ", matchNumber, ")");
        return;
    }
    Tournament::PrepareKnockoutRound();
}

void LeagueFixture::FixtureLoad() {
    const int m = matchNumber;
    if (m < 3) return;
    // The cap keeps the title on the last round once the cup is past it: with extraMatchNumber 0,
    // a matchNumber of 6 still asks for the name of round 5.
    const std::string& round = Tournament::RoundName(std::min(m, 5 + extraMatchNumber));
    if (engine::Text* text = title.get()) {
        if (auto* phrase = text->gameObject().GetComponent<MenuPhrase>()) phrase->phrase = round;
        PhraseText::Show(text, round);
    }
    const int e = extraMatchNumber;
    // Column 0 is the first knockout round of whichever cup it is, so without a round of 16 this
    // call shows the quarter finals and QuarterFinal is skipped. In the world cup a matchNumber of
    // 5 fills columns 0, 1 and 2, and the final waits for 6.
    RoundOf16();
    if (e == 1 && m >= 4) QuarterFinal();
    if (m >= 4 + e) SemiFinal();
    if (m >= 5 + e) Final();
}

void LeagueFixture::RoundOf16() {
    ShowColumn(0);
}

void LeagueFixture::QuarterFinal() {
    ShowColumn(1);
}

void LeagueFixture::SemiFinal() {
    ShowColumn(1 + extraMatchNumber);
}

void LeagueFixture::Final() {
    ShowColumn(2 + extraMatchNumber);
    if (engine::Image* trophy = cup.get()) {
        trophy->color = engine::Color::white();
        engine::Material lit(engine::MaterialLook::BlurredHighlight, "fixtureTrophy");
        lit.SetFloat("_Intensity", kTrophyGlow);
        trophy->material = lit;
    }
}

void LeagueFixture::ClearBracket() {
    for (int c = 0; c < Columns(); ++c) {
        GameObject* column = Column(c);
        for (const char* name : {"Top", "Bottom"}) {
            GameObject* half = Named(column, name);
            if (half == nullptr) continue;
            // In the last column the halves are themselves the slots, with no slot list or lines
            // inside, so they are cleared directly.
            if (c == Columns() - 1) {
                ClearSlot(*half, flagMat_);
                continue;
            }
            for (GameObject* slot : Slots(*half)) ClearSlot(*slot, flagMat_);
            if (GameObject* lines = Child(*half, 1)) {
                for (int l = 0; l < lines->transform().childCount(); ++l)
                    LightLine(*half, l, false);
            }
        }
    }
}

// An unlit line gets its own main texture as the second one, so a lit line can be put back without
// remembering what was there before.
void LeagueFixture::LightLine(GameObject& half, int line, bool lit) {
    GameObject* lines = Child(half, 1);
    GameObject* object = lines != nullptr ? Child(*lines, line) : nullptr;
    auto* graphic = object != nullptr ? object->GetComponent<BracketLine>() : nullptr;
    if (graphic == nullptr) return;
    graphic->material.SetTexture("_OtherTex", lit ? lineWithGlow : graphic->material.mainTexture());
}

// Expects a slot fresh from ClearBracket: on an empty name or a flag id out of range it returns
// before touching anything, and the empty frame stays.
void LeagueFixture::ShowTeam(GameObject& slot, const TeamInfo& team, bool player) {
    const auto& flags = GameValues.flagSprites;
    if (team.teamName.empty()) return;  // not reached yet: the frame stays
    if (team.teamId < 0 || team.teamId >= static_cast<int>(flags.size())) {
        engine::Log::Error("fixture: team ", team.teamName, " has flag ", team.teamId, " of ",
                           flags.size(), "; its slot stays empty");
        return;
    }
    engine::Image* flag = FlagImage(slot);
    if (flag == nullptr) return;
    Show(Child(slot, 0), false);
    if (auto* own = slot.GetComponent<engine::Image>()) own->color = {1.0f, 1.0f, 1.0f, 0.0f};
    flag->gameObject().SetActive(true);
    flag->sprite = flags[static_cast<size_t>(team.teamId)];
    flag->color = engine::Color::white();
    flag->material = player ? glowMat : flagMat_;
    // The player's flag is drawn larger as well as glowing; the z scale stays 1 for both kinds.
    const float scale = player ? kPlayerFlagScale : 1.0f;
    flag->transform().SetLocalScale({scale, scale, 1.0f});
}

void LeagueFixture::ShowColumn(int column) {
    GameObject* object = Column(column);
    const auto bracket = Tournament::Bracket();
    // The null test also covers a negative column, for which Column gives null, so the index below
    // stays in range.
    if (object == nullptr || column >= static_cast<int>(bracket.size())) return;
    const auto& pairings = bracket[static_cast<size_t>(column)];
    if (column == Columns() - 1) {
        // The final: its two slots are the halves themselves.
        if (pairings.empty()) return;
        const Tournament::Pairing& final = pairings.front();
        if (GameObject* top = Named(object, "Top"))
            ShowTeam(*top, final.first, final.playerSide == 0);
        if (GameObject* bottom = Named(object, "Bottom"))
            ShowTeam(*bottom, final.second, final.playerSide == 1);
        return;
    }
    // Pairing q feeds slot q of the next round: even ones the top half, odd ones the bottom,
    // and in its half it holds slots 2 (q div 2) and the one after.
    for (size_t q = 0; q < pairings.size(); ++q) {
        GameObject* half = Named(object, q % 2 == 0 ? "Top" : "Bottom");
        if (half == nullptr) continue;
        const std::vector<GameObject*> slots = Slots(*half);
        // Pairing 3, for example, goes to the bottom half with first = 2 and fills slots 2 and 3;
        // pairing 2 takes the same positions in the top half.
        const size_t first = 2 * (q / 2);
        // Tests the second slot, which covers the first too, so a pairing is shown whole or not at
        // all.
        if (first + 1 >= slots.size()) {
            engine::Log::Error("fixture: column ", object->name(), " has no slot for pairing ", q);
            continue;
        }
        const Tournament::Pairing& pairing = pairings[q];
        ShowTeam(*slots[first], pairing.first, pairing.playerSide == 0);
        ShowTeam(*slots[first + 1], pairing.second, pairing.playerSide == 1);
        // The lines light up when both teams are known; a pairing with one team shows its flag
        // beside unlit lines. Line numbers follow slot numbers within the half.
        const bool drawn = !pairing.first.teamName.empty() && !pairing.second.teamName.empty();
        LightLine(*half, static_cast<int>(first), drawn);
        LightLine(*half, static_cast<int>(first + 1), drawn);
    }
}

}  // namespace game
