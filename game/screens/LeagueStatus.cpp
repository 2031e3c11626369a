/*
 * Fills the panel of a cup in progress: the title from GameValues.leagueName, then flag, team name
 * and round from the current cup's record. Without MyTeam or a current cup, the title alone is
 * written.
 */
#include "game/screens/LeagueStatus.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/GameValues.h"
#include "game/state/PhraseText.h"
#include "game/tournament/Tournament.h"

namespace game {
namespace {

// Takes null, so the result of Find can be handed in unchecked.
engine::Text* TextOf(engine::Transform* object) {
    return object != nullptr ? object->gameObject().GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void LeagueStatus::OnEnable() {
    if (transform().childCount() < 2) return;
    PhraseText::Show(TextOf(transform().GetChild(1)), GameValues.leagueName);
    // The run it would resume: the player's team and its next round.
    engine::Transform* team = transform().Find("MyTeam");
    const CupInfo* current = team != nullptr ? Tournament::CurrentCup() : nullptr;
    if (current == nullptr) return;
    const CupInfo& cup = *current;
    const auto& flags = GameValues.flagSprites;
    engine::Transform* flag = team->Find("Flag");
    // A flag id out of range clears the sprite, so no earlier cup's flag stays behind.
    if (auto* image = flag != nullptr ? flag->gameObject().GetComponent<engine::Image>() : nullptr)
        image->sprite = cup.playerFlagId >= 0 && cup.playerFlagId < static_cast<int>(flags.size())
                            ? flags[static_cast<size_t>(cup.playerFlagId)]
                            : nullptr;
    PhraseText::Show(TextOf(team->Find("Name")), cup.myTeam);
    // Without a team the round is blanked too, whatever matchId holds.
    PhraseText::Show(TextOf(team->Find("Round")),
                     cup.myTeam.empty() ? std::string() : Tournament::RoundName(cup.matchId));
}

}  // namespace game
