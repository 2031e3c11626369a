/*
 * Builds the menu scene from code: camera, sounds, translator, canvas and every menu panel. The
 * tuning is loaded once and handed to all the panel builders, together with the one canvas they
 * build on and the one MenuManager they connect to. That manager gets its sounds and localization
 * object before the first builder runs. The mirrored layout is added after the panels, and the
 * main panel is switched on at the very end.
 */
#include "game/scenes/MenuScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/art/MenuArt.h"
#include "game/match/AudioManager.h"
#include "game/scenes/MenuSceneCupBracket.h"
#include "game/scenes/MenuSceneCupMenu.h"
#include "game/scenes/MenuSceneDaily.h"
#include "game/scenes/MenuSceneKit.h"
#include "game/scenes/MenuSceneLevels.h"
#include "game/scenes/MenuScenePanels.h"
#include "game/scenes/MenuSceneShop.h"
#include "game/scenes/MenuSceneTuning.h"
#include "game/scenes/SceneKit.h"
#include "game/screens/DynamicTranslation.h"
#include "game/screens/LayoutDirection.h"
#include "game/screens/MenuManager.h"

namespace game {

using engine::GameObject;
using engine::UiBuilder;

// The scene argument goes unused: objects are made through GameObject::Create and the UI builders.
void BuildMenuScene(engine::Scene&) {
    kit::EnsureGeneratedAssets();
    MenuArt::RegisterAll();
    const MenuSceneTuning tuning = MenuSceneTuning::Load();
    engine::RenderSystem::SetBloomEnabled(true);

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<engine::Camera>()->backgroundColor = tuning.colors.loadingBackdrop;

    // Sounds live on "SceneManager", as in the match scenes.
    GameObject* sounds = GameObject::Create("SceneManager");
    auto* audio = sounds->AddComponent<AudioManager>();
    audio->LoadMenuClips();

    GameObject* localization = GameObject::Create("LeanLocalization");
    auto* translator = GameObject::Create("DynamicTranslation")->AddComponent<DynamicTranslation>();
    // The same object is given to the menu manager below, so the translator and the menu refer to
    // one localization object.
    translator->leanLocalization = localization;

    GameObject* canvas = UiBuilder::Canvas("Canvas");
    UiBuilder::EventSystem();
    // An environment's picture, darkened, behind every panel.
    engine::Image* backdrop = UiBuilder::Panel(
        *canvas, "Backdrop", menukit::kCentre, {0.0f, 0.0f}, {0.0f, 0.0f}, engine::Color::white(),
        kit::Art("Background/bg-" + std::to_string(tuning.backgroundEnvironment)));
    // The panel is created with zero size, so its extent comes from Stretch alone.
    engine::RectTransform::Of(backdrop->gameObject()).Stretch();
    // The picture and the shade are decoration only; as raycast targets they could catch pointer
    // input.
    backdrop->raycastTarget = false;
    // Created after the backdrop and before the panels, so it darkens the picture without covering
    // the panels. backdropShade is its alpha: 0 leaves the picture as it is, 1 hides it behind
    // black.
    engine::Image* shade = UiBuilder::Panel(*canvas, "Shade", menukit::kCentre, {0.0f, 0.0f},
                                            {0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, tuning.backdropShade});
    engine::RectTransform::Of(shade->gameObject()).Stretch();
    shade->raycastTarget = false;

    auto* menu = GameObject::Create("MenuManager")->AddComponent<MenuManager>();
    menu->audioManager = audio;
    menu->leanLocalization = localization;
    // The builders share this canvas, and new panels belong among these calls, ahead of the layout
    // component added below.
    BuildMainPanel(*canvas, *menu, tuning);
    BuildPlayerPanel(*canvas, *menu, tuning);
    BuildDifficultyPanel(*canvas, *menu, tuning);
    BuildSettingsPanel(*canvas, *menu, tuning);
    BuildLanguagePanel(*canvas, *menu, tuning);
    BuildEnvironmentsPanel(*canvas, *menu, tuning);
    BuildShopPanel(*canvas, *menu, tuning);
    BuildProfilePanel(*canvas, *menu, tuning);
    BuildNoticePanels(*canvas, *menu, tuning);
    BuildLevelPanels(*canvas, *menu, tuning);
    BuildDailyRewardsPanel(*canvas, *menu, tuning);
    BuildCupMenuPanels(*canvas, *menu, tuning);
    // Stores its two panels in menu.leagueFixture and menu.worldCupFixture, so both fields are set
    // once this call returns.
    BuildCupBracketPanels(*canvas, *menu, tuning);
    // Last, so it turns every panel: Arabic and Hebrew get the layout in mirror image.
    canvas->AddComponent<LayoutDirection>();
    // The main panel is the one on screen when the menu starts.
    if (GameObject* main = menu->mainVLG.get()) main->SetActive(true);
    // Not built yet, so their fields stay empty and the menu start skips them: leagueFixture,
    // worldCupFixture (cups).
}

}  // namespace game
