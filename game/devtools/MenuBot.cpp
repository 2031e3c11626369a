#include "game/devtools/MenuBot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/devtools/AutoplayBot.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/MenuManager.h"
#include "game/screens/UiManager.h"

namespace game {
namespace {

// Its own finger id: the match bot's finger 1 must not be mistaken for a tap.
constexpr int kFinger = 9;

bool Shown(const engine::ObjectRef& object) {
    const engine::GameObject* o = object.get();
    return o != nullptr && o->activeInHierarchy();
}

}  // namespace

void MenuBot::Launch(std::optional<float> botSkill) {
    engine::GameObject* bot = engine::GameObject::Create("MenuBot");
    bot->AddComponent<MenuBot>();
    engine::DontDestroyOnLoad(bot);
    engine::SceneManager::sceneLoaded().Subscribe([botSkill](engine::Scene& scene) {
        if (scene.buildIndex() != kMatchScene && scene.buildIndex() != kCupMatchScene) return;
        // The match bot plays; the menu bot leaves through the result panel.
        auto* bot = scene.CreateGameObject("AutoplayBot")->AddComponent<AutoplayBot>();
        bot->quitWhenFinished = false;
        bot->skill = botSkill;
    });
    engine::Log::Info("menu bot: playing through the menu as a new player");
    engine::SceneManager::LoadScene(kStartScene);
}

void MenuBot::Fail(const std::string& why) {
    engine::Log::Error("menu bot: ", why);
    stage_ = Stage::Done;
    engine::Application::Quit();
}

void MenuBot::LogPanel() const {
    const MenuManager* menu = engine::GameObject::FindObjectOfType<MenuManager>();
    const engine::GameObject* panel = menu != nullptr ? menu->shownPanel() : nullptr;
    if (panel != nullptr && panel->activeSelf())
        engine::Log::Info("menu bot: panel ", panel->name(), " is open");
}

bool MenuBot::Tap(const std::string& name) {
    engine::GameObject* button = engine::GameObject::Find(name);
    if (button == nullptr) return false;
    const auto* control = button->GetComponent<engine::Selectable>();
    if (control != nullptr && !control->IsInteractable()) return false;
    const engine::Vector2 at = engine::RectTransform::Of(*button).worldRect().center();
    engine::Input::PushFinger(kFinger, engine::TouchPhase::Began, at);
    tapX_ = at.x;
    tapY_ = at.y;
    liftFinger_ = 2;
    engine::Log::Info("menu bot: tapping ", name);
    return true;
}

void MenuBot::Update() {
    if (liftFinger_ >= 0 && --liftFinger_ < 0) {
        engine::Input::PushFinger(kFinger, engine::TouchPhase::Ended, {tapX_, tapY_});
        wait_ = settleFrames;
        return;
    }
    if (liftFinger_ >= 0 || stage_ == Stage::Done) return;
    if (wait_ > 0) {
        if (--wait_ == 0) LogPanel();
        return;
    }
    if (++waited_ > patienceFrames) {
        Fail("gave up waiting in stage " + std::to_string(static_cast<int>(stage_)));
        return;
    }
    const int scene = engine::SceneManager::GetActiveScene().buildIndex();
    switch (stage_) {
        case Stage::Menu:
            if (next_ >= menuPath.size()) {
                if (scene == kMatchScene || scene == kCupMatchScene) {
                    engine::Log::Info("menu bot: the match started");
                    stage_ = Stage::Match;
                    waited_ = 0;
                }
                return;
            }
            if (scene == kMenuScene && Tap(menuPath[next_])) {
                ++next_;
                waited_ = 0;
            }
            return;
        case Stage::Match: {
            const UiManager* ui = UiManager::Instance();
            if (scene == kMenuScene) {
                stage_ = Stage::BackInMenu;
                waited_ = 0;
                engine::Log::Info("menu bot: back in the menu");
                return;
            }
            if (ui == nullptr || !Shown(ui->CanvasRestart)) return;
            if (Tap("MenuBtn")) waited_ = 0;
            return;
        }
        case Stage::BackInMenu:
            if (scene != kMenuScene) return;
            if (Tap("ExitBtn")) {
                engine::Log::Info("menu bot: done");
                stage_ = Stage::Done;
            }
            return;
        case Stage::Done:
            return;
    }
}

}  // namespace game
