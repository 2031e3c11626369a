/*
 * Assembles the moving pieces of a match: two paddles, the puck and a celebration at each goal,
 * wired to one another and to the table and stage passed in. The paddles come first, then the
 * puck, whose body the AI on the blue paddle needs, then the goal emitters, which the puck's
 * script needs. The results gather in one MatchPieces, which BuildPlayerController reads to link
 * the paddles to their controller, so it has to run second.
 */
#include "game/scenes/MatchPieces.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureFactory.h"
#include "engine/render/TrailRenderer.h"
#include "game/match/AiScript.h"
#include "game/match/AudioManager.h"
#include "game/match/ParticleEffectManager.h"
#include "game/match/PlayerController.h"
#include "game/match/PlayerMovement.h"
#include "game/match/PuckScript.h"
#include "game/scenes/MatchPuckVariants.h"
#include "game/scenes/MatchStage.h"
#include "game/scenes/MatchTable.h"
#include "game/scenes/MatchTuning.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/TablePlan.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using kit::Art;
using kit::Burst;
using kit::Draw;
using kit::Glow;

// A neon ring with a knob, kinematic so it pushes the puck.
GameObject* BuildPaddle(const MatchTuning& tuning, const char* name, Color color, GameObject* box) {
    GameObject* p = GameObject::Create(name);
    p->SetTag("Player");
    // The name is compared as text to pick the image, so only the exact "PlayerBlue" gets the AI's
    // art; renaming that paddle would change its look.
    Draw(*p, Art(std::string(name) == "PlayerBlue" ? "Paddles/ai-0" : "Paddles/player-0"), 20);
    Glow(*p, color);
    auto* body = p->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetMass(tuning.paddle.mass);
    auto* collider = p->AddComponent<engine::CircleCollider2D>();
    collider->SetRadius(tuning.paddle.radius);
    // The pair is friction, then bounciness: with zero friction the rim itself adds no grip when
    // the puck glances off it.
    collider->SetSharedMaterial({0.0f, tuning.paddle.bounciness});
    GameObject* freeze = p->CreateChild("FreezeOverlay");
    Draw(*freeze, Sprite::Create(engine::TextureFactory::SoftCircle(128), 128.0f / 1.5f, "freeze"),
         21, tuning.look.freeze);
    freeze->SetActive(false);
    auto* movement = p->AddComponent<PlayerMovement>();
    movement->BoundaryHolder = box;
    movement->rb = body;
    movement->PlayerCollider = collider;
    return p;
}

// The puck: a bullet body, bouncy, nearly frictionless, with a light trail.
void BuildPuck(engine::Scene& scene, const MatchTuning& tuning, const MatchTable& table,
               const MatchStage& stage, MatchPieces& pieces) {
    const Color white = Color::white();
    pieces.puck = GameObject::Create("Puck");
    GameObject* puckObject = pieces.puck;
    Draw(*puckObject, Art("Pucks/puck-0"), 30);
    Glow(*puckObject, tuning.look.puckGlow, 1.4f, 16);
    auto* trail = puckObject->AddComponent<engine::TrailRenderer>();
    trail->time = tuning.puck.trailTime;
    // The trail begins at 1.6 radii, a little narrower than the puck's two, and tapers to nothing:
    // a radius of 0.25 gives 0.4 against a puck 0.5 across.
    trail->startWidth = tuning.puck.radius * 1.6f;
    trail->endWidth = 0.0f;
    trail->additive = true;
    auto* puckBody = puckObject->AddComponent<engine::Rigidbody2D>();
    pieces.puckBody = puckBody;
    puckBody->SetGravityScale(0.0f);
    puckBody->SetMass(tuning.puck.mass);
    puckBody->SetDrag(tuning.puck.drag);
    puckBody->SetAngularDrag(tuning.puck.angularDrag);
    // Continuous detection sweeps the path between physics steps, which keeps a fast puck from
    // jumping through a thin wall.
    puckBody->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    auto* puckCollider = puckObject->AddComponent<engine::CircleCollider2D>();
    puckCollider->SetRadius(tuning.puck.radius);
    puckCollider->SetSharedMaterial({tuning.puck.friction, tuning.puck.bounciness});
    puckBody->SetFreezeRotation(true);  // only the variants that tumble may turn
    GameObject* skins = BuildPuckVariants(scene, *puckObject, tuning);
    pieces.puckSkins = skins;
    GameObject* light = puckObject->CreateChild("PuckLight");
    Draw(*light, Sprite::Create(engine::TextureFactory::SoftCircle(128), 128.0f / 1.6f, "light"),
         29, tuning.look.puckLight);
    auto* puck = puckObject->AddComponent<PuckScript>();
    pieces.puckScript = puck;
    puck->MaxSpeed = tuning.puck.MaxSpeed;
    puck->maxWaitingTime = tuning.puck.maxWaitingTime;
    puck->PuckCollection = skins;
    puck->rb = puckBody;
    puck->puckINIPlayerPos = table.servePlayer;
    puck->puckINIAiPos = table.serveAi;
    puck->audioManager = stage.audio;
    // The effects manager is handed over as its object, not as the component, and is dereferenced
    // here, so the stage must already hold one.
    puck->particleEffectManager = &stage.effects->gameObject();
    puck->barGlow = Art("Bars/glow");
    puck->barGlowMore = Art("Bars/glowMore");
    puck->rippleRedSprite = Art("Effects/rippleRed");
    puck->rippleBlueSprite = Art("Effects/rippleBlue");
    // Red is the starting colour; this copy has to come after rippleRedSprite is loaded, or it
    // would be empty.
    puck->rippleColorSprite = puck->rippleRedSprite;
    puck->particlesMatPrefab = engine::Material(engine::MaterialLook::AdditiveGlow, "particles");
    puck->sparkParticlePrefab =
        kit::EffectTemplate(scene, "Spark", white, tuning.look.spark, 18, 7.0f, 0.14f, 0.35f);
    GameObject* ripple = scene.CreateTemplate("Ripple");
    auto* rippleSystem = Burst(*ripple, white, white, 1, 0.0f, 1.4f, 0.35f);
    rippleSystem->main.startSize = engine::MinMaxCurve{1.4f};
    // The image may be missing, in which case the texture is left null instead of being read
    // through an empty reference.
    rippleSystem->texture = puck->rippleRedSprite ? puck->rippleRedSprite->texture() : nullptr;
    puck->ripplePrefab = ripple;
}

// A goal celebration at a goal mouth.
GameObject* BuildGoalEmitter(const MatchTuning& tuning, const char* name, Color color) {
    const Color white = Color::white();
    GameObject* e = GameObject::Create(name);
    auto* ps = Burst(*e, color, white, 120, 8.0f, 0.3f, 1.6f);
    // With no stop action the emitter outlives its burst, so the pointers kept in the pieces and
    // in PuckScript stay valid and it can play again for a later goal.
    ps->main.stopAction = engine::ParticleSystemStopAction::None;
    ps->cameraShake.enabled = true;
    ps->cameraShake.strength = tuning.camera.goalShake;
    GameObject* ring = e->CreateChild("Ripple");
    auto* rings = Burst(*ring, color, white, 3, 0.0f, 3.0f, 0.8f);
    rings->main.stopAction = engine::ParticleSystemStopAction::None;
    e->SetActive(false);
    return e;
}

}  // namespace

MatchPieces BuildPaddlesAndPuck(engine::Scene& scene, const MatchTuning& tuning,
                                const TablePlan& plan, const MatchTable& table,
                                const MatchStage& stage) {
    MatchPieces pieces;
    pieces.red = BuildPaddle(tuning, "PlayerRed", plan.red, table.redBox);
    pieces.blue = BuildPaddle(tuning, "PlayerBlue", plan.blue, table.blueBox);
    // Each paddle starts 1.6 in front of its own goal line: a goal line at 4 puts red at -2.4 and
    // blue at 2.4.
    pieces.red->transform().SetPosition({0.0f, -plan.goalLine + 1.6f, 0.0f});
    pieces.blue->transform().SetPosition({0.0f, plan.goalLine - 1.6f, 0.0f});
    auto* ai = pieces.blue->AddComponent<AiScript>();
    ai->MaxMovementSpeed = tuning.ai.MaxMovementSpeed;
    ai->rb = pieces.blue->GetComponent<engine::Rigidbody2D>();
    ai->PlayerBoundaryHolder = table.blueBox;
    ai->PuckBoundaryHolder = table.puckBox;

    BuildPuck(scene, tuning, table, stage, pieces);
    // Only now is there a body to point at; before BuildPuck this field of the pieces is still
    // null.
    ai->Puck = pieces.puckBody;

    // Goal celebrations at the goal mouths (the arena generator moves them there).
    pieces.goalBlue = BuildGoalEmitter(tuning, "particleGoalBlue", plan.red);
    pieces.goalRed = BuildGoalEmitter(tuning, "particleGoalRed", plan.blue);
    // The colours follow the end of the table, not the names: goalBlue is drawn in red at the red
    // paddle's goal, and goalRed in blue at the blue paddle's.
    pieces.goalBlue->transform().SetPosition({0.0f, -plan.goalLine, 0.0f});
    pieces.goalRed->transform().SetPosition({0.0f, plan.goalLine, 0.0f});
    pieces.puckScript->particleGoalBlue = pieces.goalBlue;
    pieces.puckScript->particleGoalRed = pieces.goalRed;
    return pieces;
}

void BuildPlayerController(const MatchPieces& pieces) {
    auto* controller = GameObject::Create("PlayerController")->AddComponent<PlayerController>();
    controller->AiPlayer = pieces.blue;
    controller->puck = pieces.puck;
    // Both paddles need the PlayerMovement that BuildPaddle adds, since the lookup's result is
    // used at once; the two then share this one controller.
    for (GameObject* p : {pieces.red, pieces.blue})
        p->GetComponent<PlayerMovement>()->Controller = controller;
}

}  // namespace game
