#include "game/scenes/MatchScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Resources.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteGlow.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureFactory.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/UiBuilder.h"
#include "game/arena/ArenaGeometry.h"
#include "game/arena/BarBacking.h"
#include "game/arena/CameraResize.h"
#include "game/arena/CircleMovement.h"
#include "game/arena/EnvironmentManager.h"
#include "game/arena/MapDataLibrary.h"
#include "game/arena/MapGenerator.h"
#include "game/arena/Portal.h"
#include "game/arena/SetPrefabSize.h"
#include "game/arena/Stick.h"
#include "game/arena/StickMovement.h"
#include "game/art/ArtLibrary.h"
#include "game/art/SoundLibrary.h"
#include "game/match/AiScript.h"
#include "game/match/AudioManager.h"
#include "game/match/GoalKeeperMeovement.h"
#include "game/match/LevelGoalKeeperMovement.h"
#include "game/match/ParticleEffectManager.h"
#include "game/match/PlayerController.h"
#include "game/match/PlayerMovement.h"
#include "game/match/PuckDetection.h"
#include "game/match/PuckScript.h"
#include "game/match/ScoreScript.h"
#include "game/match/Timer.h"
#include "game/scenes/MatchInterface.h"
#include "game/scenes/MatchTuning.h"
#include "game/screens/UiManager.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::Vector2;
using engine::Vector3;

// The fifteen layouts, read once per process.
const MapDataLibrary& Layouts() {
    static const MapDataLibrary layouts = MapDataLibrary::Load();
    return layouts;
}

std::shared_ptr<Sprite> Art(const std::string& path) {
    return engine::Resources::Load<Sprite>(path);
}

// The generated art and sound are registered once per process; images are drawn on first use.
void EnsureGeneratedAssets() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ArtLibrary::RegisterAll();
    SoundLibrary::RegisterAll();
    std::vector<TableOutline> outlines;
    for (int i = 0; i < Layouts().count(); ++i) {
        const MapData& layout = Layouts().Get(i);
        outlines.push_back({ArenaGeometry::Outline(layout, Layouts().barSprite()),
                            ArenaGeometry::GoalLineY(layout)});
    }
    ArtLibrary::RegisterTableMasks(outlines);
}

engine::SpriteRenderer* Draw(GameObject& o, std::shared_ptr<Sprite> sprite, int order,
                             Color color = Color::white()) {
    auto* r = o.AddComponent<engine::SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    r->color = color;
    return r;
}

void Glow(GameObject& o, Color color, float brightness = 1.3f, int width = 14) {
    auto* glow = o.AddComponent<engine::SpriteGlow>();
    glow->glowColor = color;
    glow->glowBrightness = brightness;
    glow->outlineWidth = width;
}

GameObject* Marker(GameObject& parent, const std::string& name, Vector3 local) {
    GameObject* o = parent.CreateChild(name);
    o->transform().SetLocalPosition(local);
    return o;
}

// A box's four edges as children 0..3: Up (y), Down (y), Left (x), Right (x).
GameObject* BoundaryHolder(const std::string& name, float up, float down, float left, float right) {
    GameObject* holder = GameObject::Create(name);
    Marker(*holder, "Up", {0.0f, up, 0.0f});
    Marker(*holder, "Down", {0.0f, down, 0.0f});
    Marker(*holder, "Left", {left, 0.0f, 0.0f});
    Marker(*holder, "Right", {right, 0.0f, 0.0f});
    return holder;
}

// A one-shot burst that removes its copy when done.
engine::ParticleSystem* Burst(GameObject& o, Color from, Color to, int count, float speed,
                              float size, float life) {
    auto* ps = o.AddComponent<engine::ParticleSystem>();
    ps->main.duration = life + 0.2f;
    ps->main.loop = false;
    ps->main.startLifetime.mode = engine::MinMaxCurve::Mode::TwoConstants;
    ps->main.startLifetime.constantMin = life * 0.5f;
    ps->main.startLifetime.constantMax = life;
    ps->main.startSpeed.mode = engine::MinMaxCurve::Mode::TwoConstants;
    ps->main.startSpeed.constantMin = speed * 0.3f;
    ps->main.startSpeed.constantMax = speed;
    ps->main.startSize.mode = engine::MinMaxCurve::Mode::TwoConstants;
    ps->main.startSize.constantMin = size * 0.5f;
    ps->main.startSize.constantMax = size;
    ps->main.startColor.mode = engine::MinMaxGradient::Mode::TwoColors;
    ps->main.startColor.colorMin = from;
    ps->main.startColor.colorMax = to;
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->main.stopAction = engine::ParticleSystemStopAction::Destroy;
    ps->emission.rateOverTime = engine::MinMaxCurve{0.0f};
    ps->emission.bursts.push_back({});
    ps->emission.bursts.back().count = count;
    ps->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps->shape.radius = 0.15f;
    ps->colorOverLifetime.enabled = true;
    ps->sizeOverLifetime.enabled = true;
    ps->sortingOrder = 40;
    return ps;
}

GameObject* EffectTemplate(engine::Scene& scene, const std::string& name, Color from, Color to,
                           int count, float speed, float size, float life, Vector3 at = {}) {
    GameObject* t = scene.CreateTemplate(name);
    t->transform().SetPosition(at);
    Burst(*t, from, to, count, speed, size, life);
    return t;
}

struct Table {
    GameObject* puck = nullptr;
    GameObject* red = nullptr;
    GameObject* blue = nullptr;
    GameObject* aiGoal = nullptr;
    GameObject* playerGoal = nullptr;
    GameObject* servePlayer = nullptr;
    GameObject* serveAi = nullptr;
};

}  // namespace

void BuildMatchScene(engine::Scene& scene) {
    EnsureGeneratedAssets();
    const MatchTuning tuning = MatchTuning::Load();
    const MapData& layout = Layouts().Get(GameValues.mapDataIndex);
    const float goalLine = ArenaGeometry::GoalLineY(layout);
    // The goal corner, where the first side bar meets the goal end, and the table's widest half.
    const ArenaGeometry::Points outline = ArenaGeometry::Outline(layout, Layouts().barSprite());
    const Vector2 corner{outline.front().x + layout.borderColliderOffset.x,
                         outline.front().y - layout.borderColliderOffset.y};
    float halfWidth = 0.0f;
    for (const Vector2 p : outline) halfWidth = std::max(halfWidth, std::fabs(p.x));
    const float mouth = ArenaGeometry::GoalMouthHalfWidth(layout, Layouts().barSprite());
    const Color red = tuning.barColors.front().playerColor;
    const Color blue = tuning.barColors.front().opponentColor;
    engine::RenderSystem::SetBloomEnabled(true);
    engine::RenderSystem::SetBloomIntensity(0.55f);

    // Camera and the table's dressing.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 10.0f;
    camera->backgroundColor = {0.01f, 0.005f, 0.04f, 1.0f};

    GameObject* background = GameObject::Create("Background");
    auto* bg = Draw(*background, nullptr, -100);
    GameObject* foreground = GameObject::Create("Foreground");
    Draw(*foreground, nullptr, -90);
    // The environment's extra layers: a grid, the field lines and a slowly drifting glow.
    Draw(*foreground->CreateChild("BgGrid"), nullptr, -89);
    Draw(*foreground->CreateChild("Field-Lines"), nullptr, -88);
    GameObject* middle = foreground->CreateChild("AnimatedBGMiddleLayer");
    const Color hazes[] = {{0.5f, 0.3f, 1.0f, 0.18f}, {1.0f, 0.2f, 0.7f, 0.18f},
                           {0.3f, 0.9f, 1.0f, 0.18f}, {1.0f, 0.45f, 0.1f, 0.2f},
                           {0.4f, 1.0f, 0.3f, 0.16f}, {1.0f, 0.4f, 0.8f, 0.2f}};
    for (int e = 0; e < 6; ++e) {
        GameObject* haze = middle->CreateChild(std::to_string(e));
        Draw(*haze, Sprite::Create(engine::TextureFactory::SoftCircle(256), 256.0f / 14.0f, "haze"),
             -87, hazes[e]);
        haze->SetActive(false);
    }
    GameObject* topLayer = GameObject::Create("TopLayer");
    Draw(*topLayer, nullptr, -80);
    auto* environment =
        GameObject::Create("EnvironmentManager")->AddComponent<EnvironmentManager>();
    environment->background = background;
    environment->foreground = foreground;
    GameObject* maskObject = GameObject::Create("TableMask");
    auto* mask = maskObject->AddComponent<engine::SpriteMask>();

    // Sounds and the clock live on "SceneManager", as the level buttons and the clock expect.
    GameObject* sceneManager = GameObject::Create("SceneManager");
    auto* audio = sceneManager->AddComponent<AudioManager>();
    audio->LoadGeneratedClips();
    auto* timer = sceneManager->AddComponent<Timer>();
    timer->timeRemaining = tuning.clock.timeRemaining;
    timer->countDownTime = tuning.clock.countDownTime;

    // Effects.
    auto* effects =
        GameObject::Create("ParticleEffectManager")->AddComponent<ParticleEffectManager>();
    effects->transform().SetPosition({0.0f, 0.0f, 0.0f});
    const Color gold{1.0f, 0.8f, 0.2f, 1.0f};
    const Color white = Color::white();
    for (int i = 0; i < 6; ++i) {
        const bool player = i < 3;
        const int lead = i % 3;
        GameObject* t =
            EffectTemplate(scene, "GoalEffect_" + std::to_string(i + 1), player ? red : blue, white,
                           60 + 50 * lead, 6.0f + 2.0f * lead, 0.35f + 0.1f * lead, 1.4f);
        effects->Goal_Particle_Effect.push_back(t->GetComponent<engine::ParticleSystem>());
    }
    effects->WinRibonParticleFX =
        EffectTemplate(scene, "WinRibonParticleFX", gold, red, 160, 9.0f, 0.4f, 2.5f);
    effects->Frozen_Particle_Effect = EffectTemplate(
        scene, "Frozen_Particle_Effect", {0.6f, 0.9f, 1.0f, 1.0f}, white, 80, 4.0f, 0.3f, 1.2f);
    for (auto* slot :
         {&effects->SlowDown_Particle_Effect, &effects->Opponent_Fast_Particle_Effect,
          &effects->Minify_Particle_Effect, &effects->ScaleDownPuck_Particle_Effect,
          &effects->PowerUpSpawn_Particle_Effect, &effects->Shake_Particle_Effect,
          &effects->score2x_Particle_Effect, &effects->ghost_Particle_Effect,
          &effects->minusGoal_Particle_Effect, &effects->force_Particle_Effect,
          &effects->bigPuck_Particle_Effect, &effects->bigPaddle_Particle_Effect,
          &effects->TNT_Text_Particle_Effect, &effects->Thunder_Text_Particle_Effect,
          &effects->Shoot_Text_Particle_Effect, &effects->DestroyWithBomb_Particle_Effect,
          &effects->DestroyWithFire_Particle_Effect, &effects->ShootFire_Particle_Effect}) {
        *slot = EffectTemplate(scene, "PowerUpEffect", {0.7f, 0.4f, 1.0f, 1.0f}, white, 50, 5.0f,
                               0.3f, 1.0f);
    }

    // Bars: a slim neon tube whose glow child takes the half's colour.
    GameObject* bar = scene.CreateTemplate("Bar");
    bar->SetTag("bar");
    const BarSpriteMetrics metrics = Layouts().barSprite();
    const auto barArt = Art("Bars/bar");
    std::shared_ptr<Sprite> barSprite =
        barArt ? Sprite::Create(barArt->texture(), barArt->rect(), {0.5f, 0.5f},
                                barArt->rect().height / metrics.length(), "bar")
               : Sprite::Create(
                     engine::TextureFactory::RoundedRect(static_cast<int>(metrics.width),
                                                         static_cast<int>(metrics.height), 8),
                     metrics.pixelsPerUnit, "bar");
    Draw(*bar, barSprite, 10, white);
    bar->AddComponent<engine::BoxCollider2D>()->SetSize(barSprite->worldSize());
    bar->AddComponent<BarBacking>();
    GameObject* barGlow = bar->CreateChild("Glow");
    Draw(*barGlow, Art("Bars/glow"), 9, white);
    std::array<GameObject*, 4> parents{
        GameObject::Create("LeftBars"), GameObject::Create("RightBars"),
        GameObject::Create("AiEndBars"), GameObject::Create("PlayerEndBars")};

    // Obstacles: a glowing circle, a spinning stick and a pair of portals.
    GameObject* circle = scene.CreateTemplate("Circle(Clone)");
    circle->SetTag("Obstacle");
    Draw(*circle, Sprite::Create(engine::TextureFactory::Ring(192, 26), 192.0f / 1.1f, "circle"),
         12, gold);
    circle->AddComponent<engine::CircleCollider2D>()->SetRadius(0.55f);
    circle->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    GameObject* circleGlow = circle->CreateChild("Glow");
    Draw(*circleGlow,
         Sprite::Create(engine::TextureFactory::SoftCircle(192), 192.0f / 1.8f, "glow"), 11,
         {1.0f, 0.8f, 0.2f, 0.6f});
    // The glow flares when the puck hits the circle.
    circleGlow->AddComponent<engine::Animator>()->AddState(
        "ObstacleGlow",
        engine::AnimationClip{0.35f, false, [](GameObject& glow, float t) {
                                  const float flare = 1.0f + 0.45f * std::sin(t * 3.14159265f);
                                  glow.transform().SetLocalScale({flare, flare, 1.0f});
                              }});
    circle->AddComponent<CircleMovement>();
    circle->AddComponent<SetPrefabSize>();

    // A stick: the root moves, its child "Stick" carries the image, the body and the spin.
    GameObject* stick = scene.CreateTemplate("StickObstacle");
    stick->SetTag("Obstacle");
    stick->AddComponent<StickMovement>();
    stick->AddComponent<SetPrefabSize>();
    GameObject* stickBar = stick->CreateChild("Stick");
    stickBar->SetTag("Obstacle");
    Draw(*stickBar,
         Sprite::Create(engine::TextureFactory::RoundedRect(320, 40, 20), 320.0f / 2.4f, "stick"),
         12, {0.6f, 1.0f, 0.3f, 1.0f});
    stickBar->AddComponent<engine::BoxCollider2D>()->SetSize({2.4f, 0.3f});
    auto* stickBody = stickBar->AddComponent<engine::Rigidbody2D>();
    stickBody->SetGravityScale(0.0f);
    stickBody->SetConstraints(engine::RigidbodyConstraints2D::FreezePosition);
    stickBar->AddComponent<Stick>();

    GameObject* portal = scene.CreateTemplate("Portal");
    Draw(*portal, Sprite::Create(engine::TextureFactory::Ring(192, 20), 192.0f / 1.0f, "portal"),
         12, {0.7f, 0.4f, 1.0f, 1.0f});
    auto* portalTrigger = portal->AddComponent<engine::CircleCollider2D>();
    portalTrigger->SetRadius(0.45f);
    portalTrigger->SetIsTrigger(true);
    portal->AddComponent<Portal>();

    // Goals, posts, serving spots and the boxes each paddle keeps to.
    Table t;
    t.aiGoal = GameObject::Create("AiGoal");
    t.aiGoal->SetTag("AiGoal");
    t.aiGoal->transform().SetPosition({0.0f, goalLine + 0.3f, 0.0f});
    auto* aiGoalBox = t.aiGoal->AddComponent<engine::BoxCollider2D>();
    aiGoalBox->SetSize({mouth * 2.0f, 0.6f});
    aiGoalBox->SetIsTrigger(true);
    t.playerGoal = GameObject::Create("PlayerGoal");
    t.playerGoal->SetTag("PlayerGoal");
    t.playerGoal->transform().SetPosition({0.0f, -goalLine - 0.3f, 0.0f});
    auto* playerGoalBox = t.playerGoal->AddComponent<engine::BoxCollider2D>();
    playerGoalBox->SetSize({mouth * 2.0f, 0.6f});
    playerGoalBox->SetIsTrigger(true);
    GameObject* aiPost = GameObject::Create("AiGoalPost");
    Draw(*aiPost,
         Sprite::Create(engine::TextureFactory::RoundedRect(256, 24, 12), 256.0f / (mouth * 2.0f),
                        "post"),
         8, blue);
    Glow(*aiPost, blue, 1.6f, 18);
    GameObject* playerPost = GameObject::Create("PlayerGoalPost");
    Draw(*playerPost,
         Sprite::Create(engine::TextureFactory::RoundedRect(256, 24, 12), 256.0f / (mouth * 2.0f),
                        "post"),
         8, red);
    Glow(*playerPost, red, 1.6f, 18);
    t.servePlayer = GameObject::Create("puckINIPlayerPos");
    t.servePlayer->transform().SetPosition({0.0f, -tuning.puck.servingY, 0.0f});
    t.serveAi = GameObject::Create("puckINIAiPos");
    t.serveAi->transform().SetPosition({0.0f, tuning.puck.servingY, 0.0f});

    const float reach = tuning.paddle.radius + tuning.paddle.centreGap;
    GameObject* redBox =
        BoundaryHolder("PlayerRedBoundaryHolder", -reach, -goalLine + 1.2f, -halfWidth, halfWidth);
    GameObject* blueBox =
        BoundaryHolder("PlayerBlueBoundaryHolder", goalLine - 1.2f, reach, -halfWidth, halfWidth);
    GameObject* puckBox =
        BoundaryHolder("PuckBoundaryHolder", goalLine, 0.0f, -halfWidth, halfWidth);

    // Paddles: neon rings with a knob, kinematic so they push the puck.
    auto paddle = [&](const char* name, Color color, GameObject* box) {
        GameObject* p = GameObject::Create(name);
        p->SetTag("Player");
        Draw(*p, Art(std::string(name) == "PlayerBlue" ? "Paddles/ai-0" : "Paddles/player-0"), 20);
        Glow(*p, color);
        auto* body = p->AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetMass(tuning.paddle.mass);
        auto* collider = p->AddComponent<engine::CircleCollider2D>();
        collider->SetRadius(tuning.paddle.radius);
        collider->SetSharedMaterial({0.0f, 0.6f});
        GameObject* freeze = p->CreateChild("FreezeOverlay");
        Draw(*freeze,
             Sprite::Create(engine::TextureFactory::SoftCircle(128), 128.0f / 1.5f, "freeze"), 21,
             {0.6f, 0.9f, 1.0f, 0.7f});
        freeze->SetActive(false);
        auto* movement = p->AddComponent<PlayerMovement>();
        movement->BoundaryHolder = box;
        movement->rb = body;
        movement->PlayerCollider = collider;
        return p;
    };
    t.red = paddle("PlayerRed", red, redBox);
    t.blue = paddle("PlayerBlue", blue, blueBox);
    t.red->transform().SetPosition({0.0f, -goalLine + 1.6f, 0.0f});
    t.blue->transform().SetPosition({0.0f, goalLine - 1.6f, 0.0f});
    auto* ai = t.blue->AddComponent<AiScript>();
    ai->MaxMovementSpeed = tuning.ai.MaxMovementSpeed;
    ai->rb = t.blue->GetComponent<engine::Rigidbody2D>();
    ai->PlayerBoundaryHolder = blueBox;
    ai->PuckBoundaryHolder = puckBox;

    // The puck: a bullet body, bouncy, nearly frictionless, with a light trail.
    t.puck = GameObject::Create("Puck");
    Draw(*t.puck, Art("Pucks/puck-0"), 30);
    Glow(*t.puck, {1.0f, 0.3f, 0.9f, 1.0f}, 1.4f, 16);
    auto* trail = t.puck->AddComponent<engine::TrailRenderer>();
    trail->time = 0.18f;
    trail->startWidth = tuning.puck.radius * 1.6f;
    trail->endWidth = 0.0f;
    trail->additive = true;
    auto* puckBody = t.puck->AddComponent<engine::Rigidbody2D>();
    puckBody->SetGravityScale(0.0f);
    puckBody->SetMass(tuning.puck.mass);
    puckBody->SetDrag(tuning.puck.drag);
    puckBody->SetAngularDrag(2.0f);
    puckBody->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    auto* puckCollider = t.puck->AddComponent<engine::CircleCollider2D>();
    puckCollider->SetRadius(tuning.puck.radius);
    puckCollider->SetSharedMaterial({tuning.puck.friction, tuning.puck.bounciness});
    GameObject* skins = t.puck->CreateChild("PuckCollection");
    for (int i = 0; i < 15; ++i)
        Draw(*skins->CreateChild("Skin " + std::to_string(i)),
             Art("Pucks/puck-" + std::to_string(i)), 31);
    GameObject* light = t.puck->CreateChild("PuckLight");
    Draw(*light, Sprite::Create(engine::TextureFactory::SoftCircle(128), 128.0f / 1.6f, "light"),
         29, {1.0f, 0.4f, 0.9f, 0.35f});
    auto* puck = t.puck->AddComponent<PuckScript>();
    puck->MaxSpeed = tuning.puck.MaxSpeed;
    puck->maxWaitingTime = tuning.puck.maxWaitingTime;
    puck->PuckCollection = skins;
    puck->rb = puckBody;
    puck->puckINIPlayerPos = t.servePlayer;
    puck->puckINIAiPos = t.serveAi;
    puck->audioManager = audio;
    puck->particleEffectManager = &effects->gameObject();
    puck->barGlow = Art("Bars/glow");
    puck->barGlowMore = Art("Bars/glowMore");
    puck->rippleRedSprite = Art("Effects/rippleRed");
    puck->rippleBlueSprite = Art("Effects/rippleBlue");
    puck->rippleColorSprite = puck->rippleRedSprite;
    puck->particlesMatPrefab = engine::Material(engine::MaterialLook::AdditiveGlow, "particles");
    puck->sparkParticlePrefab = EffectTemplate(scene, "Spark", white, gold, 18, 7.0f, 0.14f, 0.35f);
    GameObject* ripple = scene.CreateTemplate("Ripple");
    auto* rippleSystem = Burst(*ripple, white, white, 1, 0.0f, 1.4f, 0.35f);
    rippleSystem->main.startSize = engine::MinMaxCurve{1.4f};
    rippleSystem->texture = puck->rippleRedSprite ? puck->rippleRedSprite->texture() : nullptr;
    puck->ripplePrefab = ripple;
    ai->Puck = puckBody;

    // Goal celebrations at the goal mouths (the arena generator moves them there).
    auto emitter = [&](const char* name, Color color) {
        GameObject* e = GameObject::Create(name);
        auto* ps = Burst(*e, color, white, 120, 8.0f, 0.3f, 1.6f);
        ps->main.stopAction = engine::ParticleSystemStopAction::None;
        ps->cameraShake.enabled = true;
        ps->cameraShake.strength = tuning.camera.goalShake;
        GameObject* ring = e->CreateChild("Ripple");
        auto* rings = Burst(*ring, color, white, 3, 0.0f, 3.0f, 0.8f);
        rings->main.stopAction = engine::ParticleSystemStopAction::None;
        e->SetActive(false);
        return e;
    };
    GameObject* goalBlue = emitter("particleGoalBlue", red);
    GameObject* goalRed = emitter("particleGoalRed", blue);
    goalBlue->transform().SetPosition({0.0f, -goalLine, 0.0f});
    goalRed->transform().SetPosition({0.0f, goalLine, 0.0f});
    puck->particleGoalBlue = goalBlue;
    puck->particleGoalRed = goalRed;

    // The backstop: four six-point edges, upper-left, upper-right, lower-left, lower-right. Each
    // runs from the back of the goal post to the mouth, along the goal end to the corner (the
    // generator then finds its corner already on the table's), and down behind the widest bar,
    // so that on a table whose walls bulge it never cuts across the playing surface.
    GameObject* border = GameObject::Create("Border");
    const float behind = halfWidth + 0.25f;
    const std::array<Vector2, 6> quarter{
        Vector2{-mouth, goalLine + 1.5f}, Vector2{-mouth, goalLine}, corner,
        Vector2{-behind, corner.y},       Vector2{-behind, 0.0f},    Vector2{-behind, -0.6f}};
    const std::array<Vector2, 4> signs{Vector2{1, 1}, Vector2{-1, 1}, Vector2{1, -1},
                                       Vector2{-1, -1}};
    for (const Vector2 s : signs) {
        std::vector<Vector2> points;
        for (const Vector2 q : quarter) points.push_back({q.x * s.x, q.y * s.y});
        auto* edge = border->AddComponent<engine::EdgeCollider2D>();
        edge->SetPoints(points);
        edge->SetSharedMaterial({0.0f, 0.9f});
    }

    // Goalkeepers patrol in front of the goals in later levels and in cup finals.
    auto keeper = [&](const char* name, float y, Color color, bool level) -> GoalKeeperMeovement* {
        GameObject* holder = GameObject::Create(std::string(name) + "BoundaryHolder");
        Marker(*holder, "Left", {-mouth + 0.4f, y, 0.0f});
        Marker(*holder, "Right", {mouth - 0.4f, y, 0.0f});
        GameObject* body = GameObject::Create(name);
        body->SetTag("Obstacle");
        body->transform().SetPosition({0.0f, y, 0.0f});
        Draw(*body,
             Sprite::Create(engine::TextureFactory::RoundedRect(256, 48, 24),
                            256.0f / tuning.goalKeeper.width, "keeper"),
             14, color);
        Glow(*body, color);
        body->AddComponent<engine::BoxCollider2D>()->SetSize({tuning.goalKeeper.width, 0.3f});
        body->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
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
    };
    auto* aiKeeper =
        static_cast<LevelGoalKeeperMovement*>(keeper("AiGoalKeeper", goalLine - 1.0f, blue, true));
    keeper("PlayerGoalKeeper", -goalLine + 1.0f, red, false);

    // Stall zones hand a stuck puck to the other side: one in each corner, and a band along the
    // centre line, where two paddles can pin the puck between them and no side timer fills.
    auto stallZone = [&](Vector2 at, Vector2 size) {
        GameObject* zone = GameObject::Create("StallZone");
        zone->transform().SetPosition({at.x, at.y, 0.0f});
        auto* box = zone->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        auto* stall = zone->AddComponent<PuckDetection>();
        stall->puckRb = puckBody;
        stall->puckINIPlayerPos = t.servePlayer;
        stall->puckINIAiPos = t.serveAi;
    };
    for (const Vector2 s : signs)
        stallZone({s.x * (std::fabs(corner.x) - 0.6f), s.y * (goalLine - 0.6f)}, {1.2f, 1.2f});
    stallZone({0.0f, 0.0f}, {halfWidth * 2.0f, tuning.puck.radius * 4.0f});

    // Input, arena, score, screens.
    auto* controller = GameObject::Create("PlayerController")->AddComponent<PlayerController>();
    controller->AiPlayer = t.blue;
    controller->puck = t.puck;
    for (GameObject* p : {t.red, t.blue})
        p->GetComponent<PlayerMovement>()->Controller = controller;

    auto* ui = GameObject::Create("UiManager")->AddComponent<UiManager>();
    ui->audioManager = audio;
    ui->particleEffectManager = effects;
    ui->Player = t.red;
    ui->OpponentPlayer = t.blue;
    ui->FlagMatPrefab = engine::Material(engine::MaterialLook::FlagWithCasing, "flag");
    const MatchInterface screens = BuildMatchInterface(*ui);
    engine::UiBuilder::EventSystem();

    auto* score = GameObject::Create("ScoreScript")->AddComponent<ScoreScript>();
    score->AiScoreTxt = screens.aiScore;
    score->PlayerScoreTxt = screens.playerScore;
    score->TimerTxt = screens.clock;
    score->pauseButton = screens.pauseButton;
    score->powerupEfeectDuration = screens.powerupDuration;
    score->uiManager = ui;
    score->canvasCup = screens.canvasCup;
    score->audioManager = audio;
    score->maxScoreText = screens.maxScore;
    score->timer = timer;
    ui->scoreScript = score;
    puck->ScoreScriptInstance = score;
    timer->PuckCollection = skins;
    timer->timerTextDisplay = screens.clock;
    timer->countDownDisplay = screens.countDown;
    timer->tournamentModeDisplay = screens.headline;
    timer->SceneManager = sceneManager;
    timer->puck = t.puck;
    timer->scoreScript = score;

    GameObject* arena = GameObject::Create("MapGenerator");
    auto* generator = arena->AddComponent<MapGenerator>();
    generator->barPrefab = bar;
    generator->puck = puck;
    generator->playerRedAndGoalPosition = {t.red, t.playerGoal, playerPost};
    generator->playerBlueAndGoalPosition = {t.blue, t.aiGoal, aiPost};
    generator->playerAIAndGoalPosition = {Marker(*arena, "AiSlotPaddle", {}),
                                          Marker(*arena, "AiSlotGoal", {}), nullptr};
    // The puck's box: its Down edge sits on the centre line, its Up edge on the goal line.
    generator->puckBoundary = {&puckBox->transform().GetChild(1)->gameObject(),
                               &puckBox->transform().GetChild(0)->gameObject(), nullptr};
    generator->borderEdgeCollider = border;
    generator->particleGoalBlue = goalBlue;
    generator->particleGoalRed = goalRed;
    generator->loadingPanel = screens.loadingPanel;
    generator->loadingBarImage = screens.loadingFill;
    for (size_t i = 0; i < parents.size(); ++i) generator->parentTransform[i] = parents[i];
    generator->mapFeaturePrefabs = {engine::ObjectRef(circle), engine::ObjectRef(stick),
                                    engine::ObjectRef(portal)};
    for (int i = 0; i < Layouts().count(); ++i) generator->mapData.push_back(Layouts().Get(i));
    generator->barSprite = metrics;
    generator->BarColors = tuning.barColors;
    generator->playerBlue = t.blue;
    generator->playerRed = t.red;
    generator->aiGoalKeeper = &aiKeeper->gameObject();
    score->mapGenerator = generator;
    puck->mapGenerator = generator;
    for (GameObject* p : {t.red, t.blue})
        p->GetComponent<PlayerMovement>()->mapGenerator = generator;

    auto* fitting = cameraObject->AddComponent<CameraResize>();
    fitting->bgMask = mask;
    fitting->bg = bg;
    fitting->playerRed = t.red;
    fitting->playerBlue = t.blue;
    fitting->puck = t.puck;
    fitting->marginX = tuning.camera.marginX;
    fitting->marginY = tuning.camera.marginY;
}

}  // namespace game
