#include "game/devtools/MenuPanel.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/devtools/CupMenuPanel.h"
#include "game/devtools/CupSave.h"
#include "game/match/ScoreScript.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/MenuManager.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

constexpr int kWorldCup = 4;

// Opens the panel once the menu start has run (it starts after the menu's own components).
class MenuPanelOpener : public engine::Component {
public:
    std::string panel;
    void Start() override {
        MenuManager* menu = engine::GameObject::FindObjectOfType<MenuManager>();
        if (menu == nullptr) return;
        // The panel asked for stays on screen: the daily rewards do not pop up over it.
        if (menu->dailyBonusPopUpCorotuine.valid()) {
            menu->StopCoroutine(menu->dailyBonusPopUpCorotuine);
            menu->dailyBonusPopUpCorotuine = {};
        }
        if (panel == "canvasCup") {
            // Shown over a match of the cup, as when its final is won.
            if (!CupSave::PlayGroupStage(kWorldCup)) return;
            GameValues.gameMode = 1;
            engine::SceneManager::LoadScene(kCupMatchScene);
            return;
        }
        if (OpenCupMenuPanel(*menu, panel)) return;
        if (menu->PanelByName(panel) == nullptr) {
            engine::Log::Error("--panel ", panel, ": that panel is not in the menu yet");
            return;
        }
        const bool fixture = panel == "leagueFixture" || panel == "worldCupFixture";
        if (fixture && !CupSave::PlayGroupStage(panel == "worldCupFixture" ? kWorldCup : 0)) return;
        menu->CallOperation("OpenVLG", panel);
    }
};

// Shows the cup-won panel once the cup match scene has started.
class CupWonOpener : public engine::Component {
public:
    void Start() override {
        const auto* score = engine::GameObject::FindObjectOfType<ScoreScript>();
        engine::GameObject* panel = score != nullptr ? score->canvasCup.get() : nullptr;
        if (panel == nullptr) {
            engine::Log::Error("--panel canvasCup: the cup match has no cup-won panel");
            return;
        }
        panel->SetActive(true);
    }
};

}  // namespace

void StartOnMenuPanel(const std::string& panel) {
    // The panel is photographed after a few frames: its pictures must all be there by then.
    kit::SetLateArtAllowed(false);
    engine::SceneManager::sceneLoaded().Subscribe([panel](engine::Scene& scene) {
        if (scene.buildIndex() == kCupMatchScene && panel == "canvasCup") {
            auto* opener = scene.CreateGameObject("CupWonOpener")->AddComponent<CupWonOpener>();
            opener->executionOrder = 1000;
            return;
        }
        if (scene.buildIndex() != kMenuScene) return;
        auto* opener = scene.CreateGameObject("MenuPanelOpener")->AddComponent<MenuPanelOpener>();
        opener->panel = panel;
        opener->executionOrder = 1000;
    });
    engine::SceneManager::LoadScene(kStartScene);
}

}  // namespace game
