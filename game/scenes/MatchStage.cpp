/*
 * Sets up what surrounds play: the camera with its layers of scenery, the object that carries
 * sounds and clock, and the particle effects. BuildMatchStage passes one MatchStage through three
 * helpers, and each fills in its own fields, which later builders then use to wire the scene.
 * Several things are left blank or switched off here: the scenery layers get renderers without a
 * sprite, and the glows start inactive. The effects are scene templates, and ParticleEffectManager
 * holds the references to them.
 */
#include "game/scenes/MatchStage.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureFactory.h"
#include "game/arena/EnvironmentManager.h"
#include "game/match/AudioManager.h"
#include "game/match/ParticleEffectManager.h"
#include "game/match/Timer.h"
#include "game/scenes/MatchTuning.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/TablePlan.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using kit::Draw;
using kit::EffectTemplate;

// Camera and the table's dressing.
void BuildCameraAndDressing(MatchStage& stage, const MatchTuning::Look& look) {
    // Bloom is set on the render system and not on an object of this scene, so it does not go away
    // with the scene's objects.
    engine::RenderSystem::SetBloomEnabled(true);
    engine::RenderSystem::SetBloomIntensity(look.bloomIntensity);
    stage.camera = GameObject::Create("Main Camera");
    stage.camera->SetTag("MainCamera");
    stage.camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = stage.camera->AddComponent<engine::Camera>();
    camera->orthographicSize = 10.0f;
    camera->backgroundColor = look.background;

    // The scenery uses negative drawing orders, from -100 for the background up to -80 for the top
    // layer, which keeps it behind the bars, paddles and puck parts with their positive orders.
    // New layers should stay below zero.
    GameObject* background = GameObject::Create("Background");
    // No sprite is given yet. The renderer is kept in the stage because the screen fitting needs
    // it later.
    stage.background = Draw(*background, nullptr, -100);
    GameObject* foreground = GameObject::Create("Foreground");
    Draw(*foreground, nullptr, -90);
    // The environment's extra layers: a grid, the field lines and a slowly drifting glow.
    Draw(*foreground->CreateChild("BgGrid"), nullptr, -89);
    Draw(*foreground->CreateChild("Field-Lines"), nullptr, -88);
    GameObject* middle = foreground->CreateChild("AnimatedBGMiddleLayer");
    // One glow for each of the six environments.
    const std::vector<Color>& hazes = look.hazes.empty() ? MatchTuning::Look{}.hazes : look.hazes;
    // Colours repeat when there are fewer than six: with four, environments 4 and 5 take colours 0
    // and 1. An empty list in the tuning falls back to the defaults of Look, which must not be
    // empty themselves, since the size is a divisor.
    for (size_t e = 0; e < 6; ++e) {
        GameObject* haze = middle->CreateChild(std::to_string(e));
        // 256 pixels at 256 / 14 pixels per unit give a glow 14 units across.
        Draw(*haze, Sprite::Create(engine::TextureFactory::SoftCircle(256), 256.0f / 14.0f, "haze"),
             -87, hazes[e % hazes.size()]);
        // The glows start switched off, so none shows until its environment is chosen.
        haze->SetActive(false);
    }
    GameObject* topLayer = GameObject::Create("TopLayer");
    Draw(*topLayer, nullptr, -80);
    auto* environment =
        GameObject::Create("EnvironmentManager")->AddComponent<EnvironmentManager>();
    environment->background = background;
    environment->foreground = foreground;
    // Called after both layers are assigned and the foreground's children exist; keep it below
    // them.
    environment->Prefetch();
    GameObject* maskObject = GameObject::Create("TableMask");
    stage.tableMask = maskObject->AddComponent<engine::SpriteMask>();
}

// Sounds and the clock live on "SceneManager", as the level buttons and the clock expect.
void BuildSoundsAndClock(MatchStage& stage, const MatchTuning& tuning) {
    stage.sceneManager = GameObject::Create("SceneManager");
    stage.audio = stage.sceneManager->AddComponent<AudioManager>();
    stage.audio->LoadGeneratedClips();
    stage.timer = stage.sceneManager->AddComponent<Timer>();
    // The tuning's times replace whatever the component started with, and do so only after it has
    // been added.
    stage.timer->timeRemaining = tuning.clock.timeRemaining;
    stage.timer->countDownTime = tuning.clock.countDownTime;
}

// Makes the effect templates and stores them in the manager's fields. The goal effects use the
// plan's team colours, so they match the posts.
void BuildEffects(engine::Scene& scene, MatchStage& stage, const MatchTuning::Look& look,
                  const TablePlan& plan) {
    auto* effects =
        GameObject::Create("ParticleEffectManager")->AddComponent<ParticleEffectManager>();
    stage.effects = effects;
    effects->transform().SetPosition({0.0f, 0.0f, 0.0f});
    const Color white = Color::white();
    // The first three effects are in the player's red and the last three in the opponent's blue,
    // each set growing with the lead. For i = 4, lead is 1, which gives "GoalEffect_5" in blue
    // with 110, 8.0 and 0.45. The list is filled in this order, so a position in it stands for
    // both side and lead.
    for (int i = 0; i < 6; ++i) {
        const bool player = i < 3;
        const int lead = i % 3;
        GameObject* t = EffectTemplate(scene, "GoalEffect_" + std::to_string(i + 1),
                                       player ? plan.red : plan.blue, white, 60 + 50 * lead,
                                       6.0f + 2.0f * lead, 0.35f + 0.1f * lead, 1.4f);
        effects->Goal_Particle_Effect.push_back(t->GetComponent<engine::ParticleSystem>());
    }
    effects->WinRibonParticleFX = EffectTemplate(scene, "WinRibonParticleFX", look.winRibbon,
                                                 plan.red, 160, 9.0f, 0.4f, 2.5f);
    effects->Frozen_Particle_Effect = EffectTemplate(
        scene, "Frozen_Particle_Effect", look.frozenEffect, white, 80, 4.0f, 0.3f, 1.2f);
    // Loops over the addresses of the fields so that one call can fill them all. Each slot gets a
    // template of its own, but they share the name "PowerUpEffect" and the same look, so they can
    // be told apart only by the field that holds them.
    for (auto* slot : {&effects->SlowDown_Particle_Effect, &effects->Opponent_Fast_Particle_Effect,
                       &effects->Minify_Particle_Effect, &effects->ScaleDownPuck_Particle_Effect,
                       &effects->PowerUpSpawn_Particle_Effect, &effects->Shake_Particle_Effect,
                       &effects->score2x_Particle_Effect, &effects->ghost_Particle_Effect,
                       &effects->minusGoal_Particle_Effect, &effects->force_Particle_Effect,
                       &effects->bigPuck_Particle_Effect, &effects->bigPaddle_Particle_Effect,
                       &effects->TNT_Text_Particle_Effect, &effects->Thunder_Text_Particle_Effect,
                       &effects->Shoot_Text_Particle_Effect}) {
        *slot =
            EffectTemplate(scene, "PowerUpEffect", look.powerUpEffect, white, 50, 5.0f, 0.3f, 1.0f);
    }
    // A paddle blown up or burnt reads as fire; a shot as a short flash at the shooter.
    const Color fire{1.0f, 0.5f, 0.1f, 1.0f};
    const Color flash{1.0f, 0.9f, 0.5f, 1.0f};
    effects->DestroyWithBomb_Particle_Effect =
        EffectTemplate(scene, "BombEffect", fire, flash, 140, 9.0f, 0.5f, 1.2f);
    effects->DestroyWithFire_Particle_Effect =
        EffectTemplate(scene, "FireHitEffect", fire, flash, 70, 6.0f, 0.35f, 0.7f);
    // Fire and flash trade places here compared with the two effects above, and the numbers are
    // smaller, which keeps a shot from looking like a hit.
    effects->ShootFire_Particle_Effect =
        EffectTemplate(scene, "FireShootEffect", flash, fire, 20, 3.0f, 0.25f, 0.35f);
}

}  // namespace

// Returns the struct by value; it holds plain pointers, so copying it does not copy the objects.
// The three helpers do not read each other's fields.
MatchStage BuildMatchStage(engine::Scene& scene, const MatchTuning& tuning, const TablePlan& plan) {
    MatchStage stage;
    BuildCameraAndDressing(stage, tuning.look);
    BuildSoundsAndClock(stage, tuning);
    BuildEffects(scene, stage, tuning.look, plan);
    return stage;
}

}  // namespace game
