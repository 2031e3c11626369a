#include "game/devtools/MenuPanel.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/devtools/CupMenuPanel.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/MenuManager.h"

namespace game {
namespace {

// Opens the panel once the menu start has run (it starts after the menu's own components).
class MenuPanelOpener : public engine::Component {
public:
    std::string panel;
    void Start() override {
        MenuManager* menu = engine::GameObject::FindObjectOfType<MenuManager>();
        if (menu == nullptr) return;
        if (menu->PanelByName(panel) == nullptr) {
            engine::Log::Error("--panel ", panel, ": that panel is not in the menu yet");
            return;
        }
        // The panel asked for stays on screen: the daily rewards do not pop up over it.
        if (menu->dailyBonusPopUpCorotuine.valid()) {
            menu->StopCoroutine(menu->dailyBonusPopUpCorotuine);
            menu->dailyBonusPopUpCorotuine = {};
        }
        if (!OpenCupMenuPanel(*menu, panel)) menu->CallOperation("OpenVLG", panel);
    }
};

}  // namespace

void StartOnMenuPanel(const std::string& panel) {
    // The panel is photographed after a few frames: its pictures must all be there by then.
    kit::SetLateArtAllowed(false);
    engine::SceneManager::sceneLoaded().Subscribe([panel](engine::Scene& scene) {
        if (scene.buildIndex() != kMenuScene) return;
        auto* opener = scene.CreateGameObject("MenuPanelOpener")->AddComponent<MenuPanelOpener>();
        opener->panel = panel;
        opener->executionOrder = 1000;
    });
    engine::SceneManager::LoadScene(kStartScene);
}

}  // namespace game
