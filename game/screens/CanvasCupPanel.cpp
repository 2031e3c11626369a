/*
 * Each activation pauses the match, dresses the trophy and rebuilds the title, but only the first
 * reports the win to Tournament. From then on Update drives the trophy's glow from three shared
 * fields: an interpolator and two limits that trade places every half cycle. Title and trophy are
 * looked up by child position on each use, so reordering the panel's children breaks them, while a
 * missing one is skipped.
 */
#include "game/screens/CanvasCupPanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/CupArt.h"
#include "game/screens/DynamicTranslation.h"
#include "game/state/GameValues.h"
#include "game/tournament/Tournament.h"

namespace game {
namespace {

engine::GameObject* Child(engine::GameObject& parent, int index) {
    if (index >= parent.transform().childCount()) return nullptr;
    return &parent.transform().GetChild(index)->gameObject();
}

}  // namespace

engine::Text* CanvasCupPanel::Title() const {
    engine::GameObject* title = Child(gameObject(), 0);
    return title != nullptr ? title->GetComponent<engine::Text>() : nullptr;
}

engine::Image* CanvasCupPanel::Trophy() const {
    engine::GameObject* trophy = Child(gameObject(), 2);
    return trophy != nullptr ? trophy->GetComponent<engine::Image>() : nullptr;
}

void CanvasCupPanel::OnEnable() {
    GameValues.pause = true;
    const int league = GameValues.leagueId;
    if (engine::Image* trophy = Trophy()) {
        // A league index with no sprite in the list keeps the trophy's present picture; the colour
        // is still set.
        if (league >= 0 && league < static_cast<int>(cupSprite.size()))
            trophy->sprite = cupSprite[static_cast<size_t>(league)];
        trophy->material.look = engine::MaterialLook::BlurredHighlight;
        trophy->material.SetColor("_Color", CupArt::TrophyColor(league));
        trophy->material.SetFloat("_Intensity", materialLowerLimit);
    }
    if (engine::Text* title = Title()) {
        if (DynamicTranslation* translator = DynamicTranslation::instance()) {
            // Both words through the translator, which lays the title out for the language.
            const std::string cup =
                translator->TranslateTextMeshString(GameValues.leagueName, title);
            const std::string achieved = translator->TranslateTextMeshString("Achieved", title);
            title->text = cup + " " + achieved + "!";
        } else {
            engine::Log::Warning("cup won: no translator in the scene; the title stays English");
            title->text = GameValues.leagueName + " Achieved!";
        }
    }
    // Shown again (a second activation) it must not count the same cup twice.
    if (counted_) return;
    counted_ = true;
    Tournament::CupWon();
}

void CanvasCupPanel::Update() {
    // The interpolator grows by 5 a second, so the glow moves from one limit to the other in 0.2
    // s, holds until the value reaches 4 at about 0.8 s, then turns back. Swapping the limits as
    // the count restarts at 0 makes the new start equal the old end, so the brightness does not
    // jump.
    if (materialInterpolator >= 4.0f) {
        materialInterpolator = 0.0f;
        std::swap(materialUpperLimit, materialLowerLimit);
    }
    if (engine::Image* trophy = Trophy()) {
        const float t = std::clamp(materialInterpolator, 0.0f, 1.0f);
        trophy->material.SetFloat(
            "_Intensity", materialLowerLimit + t * (materialUpperLimit - materialLowerLimit));
    }
    materialInterpolator += 5.0f * engine::Time::deltaTime();
}

}  // namespace game
