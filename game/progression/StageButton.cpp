/*
 * Turns a tap on a level button into a match or into an offer to buy the level. For an open level,
 * BuildStage writes the match settings to GameValues and then loads the scene; the next locked
 * level goes to BuyLevelWithCoins instead. The Assign methods take no arguments and read
 * GameValues, so currentLevelIndex must be set before BuildStage runs, as OnTap does.
 */
#include "game/progression/StageButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/match/AudioManager.h"
#include "game/state/GameValues.h"
#include "game/state/SceneLoader.h"

namespace game {

StageButton::StageButton() {
    // Operations are called by name, as the match screen does when it binds a click to "OnTap", so
    // these strings must match those used by callers.
    DefineOperation("OnTap", &StageButton::OnTap);
    DefineOperation("BuildStage", &StageButton::BuildStage);
    DefineOperation("BuyLevelWithCoins", &StageButton::BuyLevelWithCoins);
}

void StageButton::Awake() {
    sceneManager = engine::GameObject::Find("SceneManager");
    // Without a SceneManager object audioManager is not set here, and OnTap plays its click only
    // when there is one.
    if (engine::GameObject* o = sceneManager.get()) audioManager = o->GetComponent<AudioManager>();
}

void StageButton::OnTap() {
    GameValues.currentLevelIndex = id;
    // With index 4 open of 10 levels, ids 0 to 4 start a match, id 5 opens the offer, and higher
    // ids only play the click.
    if (id <= GameValues.unlockedLevelIndex) {
        BuildStage();
    } else if (GameValues.unlockedLevelIndex + 1 < GameValues.totalLevels &&
               id <= GameValues.unlockedLevelIndex + 1) {
        BuyLevelWithCoins();
    }
    if (AudioManager* audio = audioManager.get()) audio->PlayButtonClick();
}

void StageButton::BuildStage() {
    GameValues.gameMode = 0;
    GameValues.isLevelGame = true;
    AssignPowerup();
    AssignObstacle();
    AssignMap();
    AssignGoalDeviation();
    AssignEnv();
    GameValues.sceneIndexToLoad = 2;
    CallSceneLoad();
}

void StageButton::BuyLevelWithCoins() {
    // The level panel sits above this layer: it is reached by its object's name and the name of
    // its operation, so the buy panel opens without this button knowing the menu.
    if (engine::GameObject* panel = engine::GameObject::Find("levelPanel")) {
        for (const auto& component : panel->components()) {
            // The first component that defines the operation gets the call, and the search ends
            // there.
            if (component->HasOperation(kShowBuyPanel)) {
                component->CallOperation(kShowBuyPanel);
                return;
            }
        }
    }
    engine::Log::Warning("StageButton: level ", id + 1,
                         " is not open yet; it is bought from the level panel");
}

void StageButton::AssignPowerup() {
    const auto& owned = GameValues.availedPowers;
    if (owned.empty()) return;  // nothing owned yet: the current kind stays
    GameValues.PowerUp = static_cast<GameValues::PowerUps>(
        owned[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(owned.size())))]);
}

void StageButton::AssignObstacle() {
    // The remainder cycles through the variations: with 8 combinations, level index 10 gets
    // variation 2. The count must not be zero.
    GameValues.SetObstacleVariation(GameValues.currentLevelIndex %
                                    GameValues.maxObstacleCombinations);
}

void StageButton::AssignMap() {
    GameValues.mapDataIndex = GameValues.currentLevelIndex % GameValues.maxMaps;
}

void StageButton::AssignGoalDeviation() {
    if (GameValues.totalLevels <= 0) return;  // the menu sets the ladder's size at its start
    // The deviation grows with the level: index 25 of 100 gets a quarter of the maximum.
    // Multiplying first matters, since the index divided by the level count in whole numbers would
    // be 0 throughout the ladder.
    GameValues.goalDeviation =
        GameValues.currentLevelIndex * GameValues.maxGoalDeviation / GameValues.totalLevels;
}

void StageButton::AssignEnv() {
    const auto& owned = GameValues.availedEnvironments;
    // With no environment owned, envSpriteNum keeps its current value.
    if (owned.empty()) return;
    GameValues.envSpriteNum =
        owned[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(owned.size())))];
}

void StageButton::CallSceneLoad() {
    SceneLoader::Open(GameValues.sceneIndexToLoad);
}

}  // namespace game
