/*
 * Handlers of the menu's play and shop buttons write the player's choices into the shared
 * GameValues and open the next panel with OpenVLG. A match starts by loading the scene after the
 * current one in build order, either from SetDifficulty or from the shop's next button. The shop's
 * entry points share one panel, so they set its tabs and next button before opening it. The flags
 * IsMultiplayer and isLevelGame, set on the way, later decide where that next button leads.
 */
#include "game/screens/MenuManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/screens/MenuPanelShow.h"
#include "game/state/GameValues.h"
#include "game/state/SceneLoader.h"

// How the menu sets a match up (quick play, free play, levels) and the shop's ways in.
namespace game {
namespace {

using engine::GameObject;
using menupanel::Show;

}  // namespace

void MenuManager::SetDefaultGameSceneValues() {
    GameValues.isLevelGame = false;
    GameValues.mapDataIndex = 0;
    GameValues.PowerUp = GameValues::PowerUps::None;
    GameValues.numOfMapFeatureObj = 0;
    GameValues.MapFeatureObj = GameValues::MapFeatureObjs::Circle;
    GameValues.MapFeatureObjMove = GameValues::MapFeatureObjMoves::FixedPlace;
    GameValues.StickSpinOption = GameValues::StickSpinOptions::SpinOff;
}

void MenuManager::OnEnv() {
    PlayClick();
    OpenVLG(environmentsPanel.get());
    GameValues.gameMode = 0;
    SetDefaultGameSceneValues();
}

void MenuManager::OnSelectEnv(int) {
    PlayClick();
    OpenVLG(playerVLG.get());
}

// Clears isLevelGame as well, so a level flag left by an earlier visit to OnSetLevelStore cannot
// send the shop's next button to the level panel.
void MenuManager::SetMultiPlayer(bool isMultiPlayer) {
    PlayClick();
    GameValues.IsMultiplayer = isMultiPlayer;
    GameValues.isLevelGame = false;
}

void MenuManager::SetDifficulty(int difficulty) {
    PlayClick();
    // The cast checks no range, so callers must pass a number that Difficulties defines; the three
    // handlers below pass 0, 1 and 2.
    GameValues.Difficulty = static_cast<GameValues::Difficulties>(difficulty);
    // Relies on the build order: from a menu at build index 1 this loads scene 2.
    GameValues.sceneIndexToLoad = engine::SceneManager::GetActiveScene().buildIndex() + 1;
    engine::Log::Info("menu: starting a match, difficulty ", difficulty, ", two players ",
                      GameValues.IsMultiplayer);
    SceneLoader::Open(GameValues.sceneIndexToLoad);
}

void MenuManager::SetEasyDifficulty() {
    SetDifficulty(0);
}

void MenuManager::SetMediumDifficulty() {
    SetDifficulty(1);
}

void MenuManager::SetHardDifficulty() {
    SetDifficulty(2);
}

void MenuManager::OnFreeplayPanelLoad() {
    PlayClick();
    GameValues.gameMode = 0;
    // Free play chooses in the shop's item containers, then goes on with the next button.
    if (freeplayPanel.get() == shopPanel.get()) {
        ShowShopTabs(ShopTabs::Items);
        Show(nextButton.get(), true);
    }
    OpenVLG(freeplayPanel.get());
}

void MenuManager::OnStageLoad() {
    GameValues.gameMode = 0;
    OpenVLG(levelPanel.get());
}

// Two players go straight into a match, whatever isLevelGame says. A single player goes on to the
// level panel in a level game, otherwise to the panel passed in.
void MenuManager::OnShopNextButton(GameObject* panel) {
    if (GameValues.IsMultiplayer) {
        GameValues.sceneIndexToLoad = engine::SceneManager::GetActiveScene().buildIndex() + 1;
        engine::Log::Info("menu: starting a match of two players");
        SceneLoader::Open(GameValues.sceneIndexToLoad);
        return;
    }
    OpenVLG(GameValues.isLevelGame ? levelPanel.get() : panel);
}

// The shop's ways in.
void MenuManager::ShowShopTabs(ShopTabs tabs) {
    GameObject* shop = shopPanel.get();
    engine::Transform* row = shop != nullptr ? shop->transform().Find("MainTabs") : nullptr;
    // Without a shop or its MainTabs row the tabs stay as they are, and callers still open their
    // panel.
    if (row == nullptr) return;
    for (int i = 0; i < row->childCount(); ++i) {
        GameObject& tab = row->GetChild(i)->gameObject();
        const bool daily = tab.name() == "DailyBonusBtn";
        // DailyBonus leaves just DailyBonusBtn, Paddles just PaddleBtn, and Items shows every tab
        // except DailyBonusBtn, so PaddleBtn is among them. Renaming a tab object changes which
        // case it falls in.
        tab.SetActive(tabs == ShopTabs::DailyBonus ? daily
                      : tabs == ShopTabs::Paddles  ? tab.name() == "PaddleBtn"
                                                   : !daily);
    }
}

void MenuManager::OnShopLoad(bool isCoin) {
    PlayClick();
    ShowShopTabs(isCoin ? ShopTabs::DailyBonus : ShopTabs::Items);
    Show(nextButton.get(), !isCoin);
    OpenVLG(shopPanel.get());
}

// Unlike OnShopLoad, this keeps the next button hidden for both kinds of visit.
void MenuManager::OnSeMenuStore(bool isCoin) {
    PlayClick();
    ShowShopTabs(isCoin ? ShopTabs::DailyBonus : ShopTabs::Items);
    Show(nextButton.get(), false);
    OpenVLG(shopPanel.get());
}

void MenuManager::OnSetLevelStore() {
    PlayClick();
    ShowShopTabs(ShopTabs::Paddles);
    Show(nextButton.get(), true);
    // Makes OnShopNextButton lead to the level panel, provided IsMultiplayer is false.
    GameValues.isLevelGame = true;
    OpenVLG(shopPanel.get());
}

void MenuManager::ShopNextByName(std::string field) {
    OnShopNextButton(PanelByName(field));
}

}  // namespace game
