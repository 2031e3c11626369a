/*
 * Builds a match table's obstacles from the tuning's sizes and colours. The circle, stick and
 * portal become scene templates for later copying, while the two goalkeepers are created at once,
 * one at each end of the table plan. A keeper is split over three objects: a holder with the
 * patrol's limits, a hidden body, and an owner whose movement component points at the other two.
 */
#include "game/scenes/MatchObstacles.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureFactory.h"
#include "game/arena/CircleMovement.h"
#include "game/arena/Portal.h"
#include "game/arena/SetPrefabSize.h"
#include "game/arena/Stick.h"
#include "game/arena/StickMovement.h"
#include "game/match/GoalKeeperMeovement.h"
#include "game/match/LevelGoalKeeperMovement.h"
#include "game/scenes/MatchTuning.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/TablePlan.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using kit::Draw;
using kit::Glow;
using kit::Marker;

GameObject* BuildCircle(engine::Scene& scene, const MatchTuning& tuning) {
    const float radius = tuning.obstacles.circleRadius;
    GameObject* circle = scene.CreateTemplate("Circle(Clone)");
    circle->SetTag("Obstacle");
    // The second argument is pixels per unit, so dividing the 192-pixel ring by the diameter makes
    // the image as wide as the collider: a radius of 0.5 gives 192 / 1.0 = 192, one unit across.
    Draw(*circle,
         Sprite::Create(engine::TextureFactory::Ring(192, 26), 192.0f / (radius * 2.0f), "circle"),
         12, tuning.look.circle);
    circle->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
    circle->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    GameObject* circleGlow = circle->CreateChild("Glow");
    Draw(*circleGlow,
         Sprite::Create(engine::TextureFactory::SoftCircle(192), 192.0f / 1.8f, "glow"), 11,
         tuning.look.circleGlow);
    // The glow flares when the puck hits the circle.
    circleGlow->AddComponent<engine::Animator>()->AddState(
        "ObstacleGlow",
        engine::AnimationClip{0.35f, false, [](GameObject& glow, float t) {
                                  // Half a sine wave, so the glow starts and ends at its normal
                                  // size: 1 at t = 0, 1.45 at t = 0.5 and 1 again at t = 1.
                                  // Scaling only the child leaves the circle's collider alone.
                                  const float flare = 1.0f + 0.45f * std::sin(t * 3.14159265f);
                                  glow.transform().SetLocalScale({flare, flare, 1.0f});
                              }});
    circle->AddComponent<CircleMovement>();
    circle->AddComponent<SetPrefabSize>();
    return circle;
}

// A stick: the root moves, its child "Stick" carries the image, the body and the spin.
GameObject* BuildStick(engine::Scene& scene, const MatchTuning& tuning) {
    const float length = tuning.obstacles.stickLength;
    GameObject* stick = scene.CreateTemplate("StickObstacle");
    stick->SetTag("Obstacle");
    stick->AddComponent<StickMovement>();
    stick->AddComponent<SetPrefabSize>();
    GameObject* stickBar = stick->CreateChild("Stick");
    stickBar->SetTag("Obstacle");
    Draw(*stickBar,
         Sprite::Create(engine::TextureFactory::RoundedRect(320, 40, 20), 320.0f / length, "stick"),
         12, tuning.look.stick);
    stickBar->AddComponent<engine::BoxCollider2D>()->SetSize(
        {length, tuning.obstacles.stickThickness});
    auto* stickBody = stickBar->AddComponent<engine::Rigidbody2D>();
    // Physics may turn the bar but not shift it: without gravity and with its position frozen it
    // keeps its place when struck, and travel is left to the root.
    stickBody->SetGravityScale(0.0f);
    stickBody->SetConstraints(engine::RigidbodyConstraints2D::FreezePosition);
    stickBar->AddComponent<Stick>();
    return stick;
}

GameObject* BuildPortal(engine::Scene& scene, const MatchTuning& tuning) {
    const float radius = tuning.obstacles.portalRadius;
    GameObject* portal = scene.CreateTemplate("Portal");
    // This ring is one unit wide whatever the tuning says; portalRadius sizes only the trigger
    // below, so changing it alters where the portal reacts, not how it looks.
    Draw(*portal, Sprite::Create(engine::TextureFactory::Ring(192, 20), 192.0f / 1.0f, "portal"),
         12, tuning.look.portal);
    auto* portalTrigger = portal->AddComponent<engine::CircleCollider2D>();
    portalTrigger->SetRadius(radius);
    portalTrigger->SetIsTrigger(true);
    portal->AddComponent<Portal>();
    return portal;
}

GoalKeeperMeovement* BuildGoalKeeper(const MatchTuning& tuning, const TablePlan& plan,
                                     const char* name, float y, Color color, bool level) {
    GameObject* holder = GameObject::Create(std::string(name) + "BoundaryHolder");
    // The limits lie 0.4 inside each edge of the goal mouth: a mouth value of 1.5 gives -1.1 and
    // 1.1.
    Marker(*holder, "Left", {-plan.mouth + 0.4f, y, 0.0f});
    Marker(*holder, "Right", {plan.mouth - 0.4f, y, 0.0f});
    GameObject* body = GameObject::Create(name);
    body->SetTag("Obstacle");
    body->transform().SetPosition({0.0f, y, 0.0f});
    Draw(*body,
         Sprite::Create(engine::TextureFactory::RoundedRect(256, 48, 24),
                        256.0f / tuning.goalKeeper.width, "keeper"),
         14, color);
    Glow(*body, color);
    // Only the width is tuned. The fixed height of 0.3 equals the drawn bar's at a width of 1.6,
    // where 48 pixels at 160 per unit come to 0.3.
    body->AddComponent<engine::BoxCollider2D>()->SetSize({tuning.goalKeeper.width, 0.3f});
    body->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // The movement sits on an object of its own, which stays active while the body is hidden, so
    // its Start can still run.
    GameObject* owner = GameObject::Create(std::string(name) + "Movement");
    GoalKeeperMeovement* m = level ? owner->AddComponent<LevelGoalKeeperMovement>()
                                   : owner->AddComponent<GoalKeeperMeovement>();
    m->goalKeeperBoundaryHolder = holder;
    m->goalKeeper = body;
    // The cup final's pace; level play draws its own at Start.
    m->movementSpeed = tuning.goalKeeper.cupFinalSpeed;
    // Hidden until its Start, which runs after the arena generator has gathered the table's
    // obstacles: a keeper gathered with them would be hidden with a lone obstacle (and
    // brought out by the puck in free play).
    body->SetActive(false);
    m->executionOrder = 1;
    return m;
}

}  // namespace

MatchObstacles BuildObstacleTemplates(engine::Scene& scene, const MatchTuning& tuning) {
    MatchObstacles obstacles;
    obstacles.circle = BuildCircle(scene, tuning);
    obstacles.stick = BuildStick(scene, tuning);
    obstacles.portal = BuildPortal(scene, tuning);
    return obstacles;
}

// With a goal line at 4 the keepers stand at y = 3 and y = -3. Only the opponent's gets the level
// movement, and only its owner is returned; the player's simply stays in the scene.
GameObject* BuildGoalKeepers(const MatchTuning& tuning, const TablePlan& plan) {
    GoalKeeperMeovement* aiKeeper =
        BuildGoalKeeper(tuning, plan, "AiGoalKeeper", plan.goalLine - 1.0f, plan.blue, true);
    BuildGoalKeeper(tuning, plan, "PlayerGoalKeeper", -plan.goalLine + 1.0f, plan.red, false);
    return &aiKeeper->gameObject();
}

}  // namespace game
