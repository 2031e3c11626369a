/*
 * Shows one achievement as claimed or unclaimed and claims it on a tap. Initiate reads the stored
 * flag at the entry's sibling index on each enable, while LevelLadder judges whether the level is
 * reached and carries out the claim. The look changes to claimed only once the claim has
 * succeeded.
 */
#include "game/progression/LevelAchievement.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteGlow.h"
#include "engine/ui/Button.h"
#include "game/match/AudioManager.h"
#include "game/progression/LevelAchievements.h"
#include "game/progression/LevelLadder.h"
#include "game/progression/ProgressColors.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

void SetShown(const engine::ObjectRef& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

void SetGlow(const engine::ObjectRef& object, engine::Color color) {
    engine::GameObject* o = object.get();
    if (auto* glow = o != nullptr ? o->GetComponent<engine::SpriteGlow>() : nullptr)
        glow->glowColor = color;
}

}  // namespace

LevelAchievement::LevelAchievement() {
    DefineOperation("Initiate", &LevelAchievement::Initiate);
    DefineOperation("OnAchievementClaimPressed", &LevelAchievement::OnAchievementClaimPressed);
}

void LevelAchievement::OnEnable() {
    Initiate();
}

void LevelAchievement::Start() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.AddOperation(this, "OnAchievementClaimPressed");
}

bool LevelAchievement::reached() const {
    return LevelLadder::Reached(levelIndex, GameValues.unlockedLevelIndex);
}

void LevelAchievement::Initiate() {
    const std::vector<bool> claimed = LevelAchievements::Claimed();
    // Sibling order is the key to the stored flags: moving an entry in the panel makes it read
    // another entry's claim. A position past the end of the flags counts as unclaimed.
    const auto position = static_cast<size_t>(transform().GetSiblingIndex());
    isClaimed = position < claimed.size() && claimed[position];
    if (isClaimed) {
        ShowClaimed();
        return;
    }
    SetShown(claimIcon, true);
    SetShown(tickIcon, false);
    // An entry whose level is not reached keeps the outline colour it already has.
    if (reached()) SetGlow(outline, ProgressColors::kWaiting);
}

void LevelAchievement::OnAchievementClaimPressed() {
    // The claim icon also shows on unreached entries, so the tap itself has to check the level.
    if (!reached() || isClaimed) return;
    const auto position = static_cast<size_t>(transform().GetSiblingIndex());
    if (LevelLadder::ClaimAchievement(position) != LevelLadder::ClaimResult::Claimed) {
        Initiate();  // claimed already by the shop, or not stored: show what the store holds
        return;
    }
    isClaimed = true;
    if (engine::GameObject* sounds = engine::GameObject::Find("SceneManager")) {
        if (auto* audio = sounds->GetComponent<AudioManager>()) audio->PlayButtonClick();
    }
    ShowClaimed();
}

void LevelAchievement::ShowClaimed() {
    SetShown(claimIcon, false);
    SetShown(tickIcon, true);
    SetGlow(outline, ProgressColors::kOpen);
}

}  // namespace game
