#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

namespace game {

// "MainMenueEffects" and "EnableAchivementGlow" are the game's own spelling.
// The main menu's coin text, its play-button flourish and the glow that tells of an
// achievement waiting to be claimed.
class MainMenueEffects : public engine::Component {
public:
    static constexpr float kPlayButtonScale = 80.0f;
    static constexpr float kPlayButtonRise = 20.0f;
    static constexpr float kPlayButtonSeconds = 0.5f;

    engine::Ref<engine::Text> earnedCoinAmountTxt;
    engine::ObjectRef playbutton;
    engine::ObjectRef levelPanel;       // the object of the level panel, once there is one
    engine::ObjectRef AchievementIcon;  // carries an AutoRGBGlowCycle

    MainMenueEffects();
    void EnableAchivementGlow(bool on);
    void AnimatePlayButton();
    engine::Routine SetTextHLG(engine::Ref<engine::Text> text, std::string assignedText);

    // True when some achievement level is reached (index below unlockedLevelIndex + 1) and its
    // claim flag is not set; a level with no flag stored counts as unclaimed.
    static bool AchievementWaiting(const std::vector<int>& achievementLevelIndexes,
                                   int unlockedLevelIndex, const std::vector<bool>& claimed);

    void OnEnable() override;
    void Start() override;

private:
    void WriteCoinText();
    void CheckAchievements();
};

}  // namespace game
