#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/TeamInfo.h"

namespace game {

// The knockout fixture screen of a cup: each time it opens it prepares the round at the cup's
// matchId (the other pairings drawn, the player's opponent set) and shows the bracket so far.
// The bracket ("teamFlags") has one child per column, "Round Of 16" (world cup only),
// "Quarter Final", "Semi Final", "Final"; every column but the final has the halves "Top" and
// "Bottom", each holding its flag slots (first child) and its lines (second child); the final's
// children "Top" and "Bottom" are the finalists' slots. A slot is named "Empty Flag Frame" or
// "Flag": its first child the empty frame, its second the flag.
class LeagueFixture : public engine::Component {
public:
    LeagueFixture();

    std::shared_ptr<engine::Texture> lineWithGlow;
    engine::ObjectRef teamFlags;
    engine::Ref<engine::Image> cup;
    int matchNumber = 0;
    int extraMatchNumber = 0;
    engine::Material myTeamMaterial;
    std::vector<std::shared_ptr<engine::Sprite>> cupSprite;
    engine::Material glowMat;
    engine::Ref<engine::Text> title;  // the round's name

    static constexpr float kPlayerFlagScale = 1.5f;
    static constexpr float kUnlitTrophyAlpha = 0.3f;
    static constexpr float kTrophyGlow = 2.0f;
    // The dark well of a slot nobody has reached; a filled slot's well turns clear.
    static constexpr engine::Color kSlotColor{0.03f, 0.03f, 0.1f, 0.7f};

    void OnEnable() override;

    void OnEnableFunction();
    // Prepares the round at matchNumber: the next round's array made anew, the others drawn.
    void FixtureFunction();
    void FixtureLoad();
    // The columns of the bracket, as far as the round at matchNumber shows them.
    void RoundOf16();
    void QuarterFinal();
    void SemiFinal();
    void Final();

    // The column's object by bracket position (0 = the first knockout round); null if absent.
    engine::GameObject* Column(int column) const;
    static bool IsSlot(const engine::GameObject& object);
    // The flag slots of one half of a column, in order (not every child of a half is a slot).
    static std::vector<engine::GameObject*> Slots(engine::GameObject& half);
    static engine::Image* FlagImage(engine::GameObject& slot);

private:
    void ShowColumn(int column);
    void ShowTeam(engine::GameObject& slot, const TeamInfo& team, bool player);
    void ClearBracket();
    void LightLine(engine::GameObject& half, int line, bool lit);
    int Columns() const;

    engine::Material flagMat_;
};

}  // namespace game
