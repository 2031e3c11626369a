/*
 * Refreshes the main menu's decoration when it is enabled: the stored coin balance goes into a
 * text, and the achievement icon's glow is set by whether a reached level is still unclaimed. The
 * level panel supplies the achievement levels, GameValues the progress and LevelAchievements the
 * claims. A missing object ends the step that needs it and leaves the others to run.
 */
#include "game/screens/MainMenueEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteGlow.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/effects/AutoRGBGlowCycle.h"
#include "game/progression/LevelAchievements.h"
#include "game/screens/LevelPanel.h"
#include "game/state/GameContext.h"

namespace game {

MainMenueEffects::MainMenueEffects() {
    DefineOperation("EnableAchivementGlow", &MainMenueEffects::EnableAchivementGlow);
    DefineOperation("AnimatePlayButton", &MainMenueEffects::AnimatePlayButton);
}

void MainMenueEffects::OnEnable() {
    GameValues.isLevelGame = false;
    WriteCoinText();
    CheckAchievements();
}

void MainMenueEffects::Start() {
    WriteCoinText();
}

void MainMenueEffects::WriteCoinText() {
    if (engine::Text* text = earnedCoinAmountTxt.get()) {
        text->text = std::to_string(engine::PlayerPrefs::GetInt("earnedCoinAmount"));
    }
}

void MainMenueEffects::CheckAchievements() {
    engine::GameObject* panelObject = levelPanel.get();
    auto* panel = panelObject != nullptr ? panelObject->GetComponent<LevelPanel>() : nullptr;
    if (panel == nullptr) {
        engine::Log::Info("MainMenueEffects: no level panel to read achievements from");
        return;
    }
    // The panel fills achievementLevelIndexes here, so this has to come before the list is read
    // below.
    panel->SetAchivementLevelIndexes();
    EnableAchivementGlow(AchievementWaiting(panel->achievementLevelIndexes,
                                            GameValues.unlockedLevelIndex,
                                            LevelAchievements::Claimed()));
}

bool MainMenueEffects::AchievementWaiting(const std::vector<int>& achievementLevelIndexes,
                                          int unlockedLevelIndex,
                                          const std::vector<bool>& claimed) {
    // Levels and claims share the position i. With levels {4, 9}, unlockedLevelIndex 4 and claimed
    // {true}, level 4 is claimed and 9 < 5 fails, so the result is false; with claimed empty,
    // level 4 makes it true.
    for (size_t i = 0; i < achievementLevelIndexes.size(); ++i) {
        const bool reached = achievementLevelIndexes[i] < unlockedLevelIndex + 1;
        const bool isClaimed = i < claimed.size() && claimed[i];
        if (reached && !isClaimed) return true;
    }
    return false;
}

void MainMenueEffects::EnableAchivementGlow(bool on) {
    engine::GameObject* icon = AchievementIcon.get();
    auto* cycle = icon != nullptr ? icon->GetComponent<AutoRGBGlowCycle>() : nullptr;
    if (cycle == nullptr) {
        engine::Log::Warning("MainMenueEffects: the achievement icon has no glow cycle");
        return;
    }
    cycle->SetEnabled(on);
    // Switched off, the halo goes dark rather than freeze on its last colour.
    if (!on) {
        // The icon cannot be null here, since a cycle was found on it above.
        if (auto* glow = icon->GetComponent<engine::SpriteGlow>())
            glow->glowColor = engine::Color::clear();
    }
}

void MainMenueEffects::AnimatePlayButton() {
    engine::GameObject* button = playbutton.get();
    if (button == nullptr) {
        engine::Log::Warning("MainMenueEffects: no play button to animate");
        return;
    }
    engine::Transform& moved = button->transform();
    engine::Tweens::Scale(moved,
                          engine::Vector3{kPlayButtonScale, kPlayButtonScale, kPlayButtonScale},
                          kPlayButtonSeconds)
        .SetTarget(button->lifetime());
    // Measured from this component's own object, not from the button, so a second call aims at the
    // same height instead of climbing further, as long as that object stays put.
    const float height = transform().position().y + kPlayButtonRise;
    engine::Tweens::To([&moved] { return moved.position().y; },
                       [&moved](float y) {
                           // The position is read afresh at each step and just y replaced, so x
                           // and z keep what others set meanwhile.
                           engine::Vector3 p = moved.position();
                           p.y = y;
                           moved.SetPosition(p);
                       },
                       height, kPlayButtonSeconds)
        .SetTarget(button->lifetime());
}

// Both parameters are taken by value because the routine outlives the call once it suspends.
engine::Routine MainMenueEffects::SetTextHLG(engine::Ref<engine::Text> text,
                                             std::string assignedText) {
    if (text) text->text = assignedText;
    co_await engine::WaitForEndOfFrame();
}

}  // namespace game
