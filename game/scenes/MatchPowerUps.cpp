/*
 * Builds the power-up side of a match and wires it to one PowerUpManager. The pickup, the bolt,
 * the fire attack and the marker are scene templates, while the duration bar is a plain object
 * that starts hidden. BuildPowerUps takes what was made earlier (effects, paddles, puck, screens,
 * score keeper) and stores references to it in the manager, so those objects must exist before it
 * is called. The bolt reaches the manager indirectly: BuildFireAttack puts it in the attack's
 * firePrefab and returns the attack.
 */
#include "game/scenes/MatchPowerUps.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureFactory.h"
#include "engine/render/TrailRenderer.h"
#include "game/match/ParticleEffectManager.h"
#include "game/match/ScoreScript.h"
#include "game/powerups/FireBolt.h"
#include "game/powerups/FireManager.h"
#include "game/powerups/PowerUp.h"
#include "game/powerups/PowerUpManager.h"
#include "game/scenes/MatchInterface.h"
#include "game/scenes/MatchPieces.h"
#include "game/scenes/MatchStage.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/TablePlan.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using kit::Art;
using kit::Draw;
using kit::Glow;

// Radii are in world units. The bolt's pictures and trail are derived from kBoltRadius too, so
// changing it resizes the look and the hit area together.
constexpr float kPickupRadius = 0.45f;
constexpr float kBoltRadius = 0.22f;
constexpr float kBoltMass = 0.5f;
constexpr float kBarLength = 4.0f;
const Color kFire{1.0f, 0.55f, 0.12f, 1.0f};

std::shared_ptr<Sprite> Disc(float across, const char* name) {
    constexpr int kPixels = 128;
    return Sprite::Create(engine::TextureFactory::SoftCircle(kPixels), kPixels / across, name);
}

GameObject* BuildPickup(engine::Scene& scene) {
    GameObject* pickup = scene.CreateTemplate("PowerUp");
    Draw(*pickup, Art("Powerups/powerup-0"), 15);
    Glow(*pickup, {0.8f, 0.6f, 1.0f, 1.0f});
    auto* collider = pickup->AddComponent<engine::CircleCollider2D>();
    collider->SetRadius(kPickupRadius);
    collider->SetIsTrigger(true);
    auto* powerUp = pickup->AddComponent<PowerUp>();
    powerUp->pickupEffect = kit::EffectTemplate(scene, "PickupEffect", {0.8f, 0.6f, 1.0f, 1.0f},
                                                Color::white(), 60, 6.0f, 0.35f, 0.8f);
    return pickup;
}

GameObject* BuildFireAttack(engine::Scene& scene) {
    GameObject* bolt = scene.CreateTemplate("FireBolt");
    // 0.22 * 3 = 0.66 units across, wider than the collider's 0.44, so the soft rim reaches past
    // the area that hits. The pale core is about 0.31 across and sits one order higher to stay on
    // top.
    Draw(*bolt, Disc(kBoltRadius * 3.0f, "fireBolt"), 40, kFire);
    GameObject* core = bolt->CreateChild("Core");
    Draw(*core, Disc(kBoltRadius * 1.4f, "fireCore"), 41, {1.0f, 0.95f, 0.7f, 1.0f});
    auto* trail = bolt->AddComponent<engine::TrailRenderer>();
    trail->time = 0.25f;
    // As wide as the collider (0.44) at the bolt, then tapering to nothing while the colour fades
    // to zero alpha, so the tail has no hard end.
    trail->startWidth = kBoltRadius * 2.0f;
    trail->endWidth = 0.0f;
    trail->additive = true;
    trail->startColor = kFire;
    trail->endColor = {1.0f, 0.2f, 0.05f, 0.0f};
    auto* body = bolt->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0.0f);
    body->SetMass(kBoltMass);
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    auto* collider = bolt->AddComponent<engine::CircleCollider2D>();
    collider->SetRadius(kBoltRadius);
    collider->SetIsTrigger(true);
    bolt->AddComponent<FireBolt>();

    GameObject* attack = scene.CreateTemplate("FireManager");
    // A burning ring on the shooting paddle while the attack lasts.
    GameObject* flame = attack->CreateChild("Flame");
    // 128 pixels at 128 / 1.9 pixels per unit make a ring 1.9 units across.
    Draw(*flame, Sprite::Create(engine::TextureFactory::Ring(128, 12), 128.0f / 1.9f, "flame"), 19,
         kFire);
    attack->AddComponent<FireManager>()->firePrefab = bolt;
    return attack;
}

GameObject* BuildMarker(engine::Scene& scene) {
    GameObject* marker = scene.CreateTemplate("CantMove");
    Draw(*marker, Art("Powerups/powerup-15"), 22, {1.0f, 1.0f, 1.0f, 0.9f});
    marker->transform().SetLocalScale({0.8f, 0.8f, 1.0f});
    return marker;
}

// The duration bar: a dim track and, as child 0, the fill that empties over the effect.
GameObject* BuildDurationBar(const TablePlan& plan) {
    GameObject* bar = GameObject::Create("PowerupEffectDuration");
    bar->transform().SetPosition({0.0f, -plan.goalLine * 0.5f, 0.0f});
    constexpr int kW = 16;
    constexpr int kH = 256;
    // 256 / 4 = 64 pixels per unit, so the 16-pixel width comes out as 0.25 units. Fill and track
    // share the value and so cover each other exactly.
    const float ppu = kH / kBarLength;
    // Created before the track to take index 0; the drawing orders 61 and 60, not the child order,
    // put it on top.
    GameObject* fill = bar->CreateChild("Fill");
    Draw(*fill,
         Sprite::Create(engine::TextureFactory::RoundedRect(kW, kH, kW / 2), ppu, "durationFill"),
         61);
    Glow(*fill, Color::white(), 1.2f, 6);
    GameObject* track = bar->CreateChild("Track");
    Draw(*track, Sprite::Create(engine::TextureFactory::RoundedRect(kW, kH, kW / 2), ppu, "track"),
         60, {1.0f, 1.0f, 1.0f, 0.18f});
    bar->SetActive(false);
    return bar;
}

}  // namespace

// The fields are filled after AddComponent has returned, so the manager cannot rely on them while
// it is being added. stage.effects must not be null, because it is dereferenced for its game
// object.
void BuildPowerUps(engine::Scene& scene, const TablePlan& plan, const MatchStage& stage,
                   const MatchPieces& pieces, const MatchInterface& screens, ScoreScript& score) {
    auto* manager = GameObject::Create("PowerUpManager")->AddComponent<PowerUpManager>();
    manager->ParticleEffectManagerObj = &stage.effects->gameObject();
    manager->playerRed = pieces.red;
    manager->playerBlue = pieces.blue;
    manager->puck = pieces.puck;
    manager->powerUpPrefab = BuildPickup(scene);
    manager->powerupEffectScreen = screens.powerupEffectScreen;
    GameObject* bar = BuildDurationBar(plan);
    manager->powerupEffectDuration = bar;
    // The manager and the score keeper hold the same bar, so a change made through one is seen by
    // the other.
    score.powerupEfeectDuration = bar;
    manager->SceneManager = stage.sceneManager;
    manager->fireManagerPrefab = BuildFireAttack(scene);
    manager->cantMoveEffect = BuildMarker(scene);
    manager->scoreScript = &score;
}

}  // namespace game
