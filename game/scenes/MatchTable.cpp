#include "game/scenes/MatchTable.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureFactory.h"
#include "game/arena/BarBacking.h"
#include "game/match/PuckDetection.h"
#include "game/scenes/MatchTuning.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/TablePlan.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::Vector2;
using kit::Art;
using kit::Draw;
using kit::Glow;
using kit::Marker;

// The four quarters of the table: upper-left, upper-right, lower-left, lower-right.
const std::array<Vector2, 4> kQuarters{Vector2{1, 1}, Vector2{-1, 1}, Vector2{1, -1},
                                       Vector2{-1, -1}};

// A box's four edges as children 0..3: Up (y), Down (y), Left (x), Right (x).
GameObject* BoundaryHolder(const std::string& name, float up, float down, float left, float right) {
    GameObject* holder = GameObject::Create(name);
    Marker(*holder, "Up", {0.0f, up, 0.0f});
    Marker(*holder, "Down", {0.0f, down, 0.0f});
    Marker(*holder, "Left", {left, 0.0f, 0.0f});
    Marker(*holder, "Right", {right, 0.0f, 0.0f});
    return holder;
}

// Bars: a slim neon tube whose glow child takes the half's colour.
void BuildBars(engine::Scene& scene, MatchTable& table, const TablePlan& plan) {
    GameObject* bar = scene.CreateTemplate("Bar");
    bar->SetTag("bar");
    const BarSpriteMetrics& metrics = plan.barSprite;
    const auto barArt = Art("Bars/bar");
    std::shared_ptr<Sprite> barSprite =
        barArt ? Sprite::Create(barArt->texture(), barArt->rect(), {0.5f, 0.5f},
                                barArt->rect().height / metrics.length(), "bar")
               : Sprite::Create(
                     engine::TextureFactory::RoundedRect(static_cast<int>(metrics.width),
                                                         static_cast<int>(metrics.height), 8),
                     metrics.pixelsPerUnit, "bar");
    Draw(*bar, barSprite, 10, Color::white());
    bar->AddComponent<engine::BoxCollider2D>()->SetSize(barSprite->worldSize());
    bar->AddComponent<BarBacking>();
    GameObject* barGlow = bar->CreateChild("Glow");
    Draw(*barGlow, Art("Bars/glow"), 9, Color::white());
    table.bar = bar;
    table.barParents = {GameObject::Create("LeftBars"), GameObject::Create("RightBars"),
                        GameObject::Create("AiEndBars"), GameObject::Create("PlayerEndBars")};
}

GameObject* Goal(const char* name, float y, float mouth) {
    GameObject* goal = GameObject::Create(name);
    goal->SetTag(name);
    goal->transform().SetPosition({0.0f, y, 0.0f});
    auto* box = goal->AddComponent<engine::BoxCollider2D>();
    box->SetSize({mouth * 2.0f, 0.6f});
    box->SetIsTrigger(true);
    return goal;
}

GameObject* Post(const char* name, float mouth, Color color) {
    GameObject* post = GameObject::Create(name);
    Draw(*post,
         Sprite::Create(engine::TextureFactory::RoundedRect(256, 24, 12), 256.0f / (mouth * 2.0f),
                        "post"),
         8, color);
    Glow(*post, color, 1.6f, 18);
    return post;
}

GameObject* ServingSpot(const char* name, float y) {
    GameObject* spot = GameObject::Create(name);
    spot->transform().SetPosition({0.0f, y, 0.0f});
    return spot;
}

}  // namespace

MatchTable BuildMatchTable(engine::Scene& scene, const MatchTuning& tuning, const TablePlan& plan) {
    MatchTable table;
    BuildBars(scene, table, plan);

    // Goals, posts, serving spots and the boxes each paddle keeps to.
    table.aiGoal = Goal("AiGoal", plan.goalLine + 0.3f, plan.mouth);
    table.playerGoal = Goal("PlayerGoal", -plan.goalLine - 0.3f, plan.mouth);
    table.aiPost = Post("AiGoalPost", plan.mouth, plan.blue);
    table.playerPost = Post("PlayerGoalPost", plan.mouth, plan.red);
    table.servePlayer = ServingSpot("puckINIPlayerPos", -tuning.puck.servingY);
    table.serveAi = ServingSpot("puckINIAiPos", tuning.puck.servingY);

    const float reach = tuning.paddle.radius + tuning.paddle.centreGap;
    const float goalLine = plan.goalLine;
    table.redBox = BoundaryHolder("PlayerRedBoundaryHolder", -reach, -goalLine + 1.2f,
                                  -plan.halfWidth, plan.halfWidth);
    table.blueBox = BoundaryHolder("PlayerBlueBoundaryHolder", goalLine - 1.2f, reach,
                                   -plan.halfWidth, plan.halfWidth);
    table.puckBox =
        BoundaryHolder("PuckBoundaryHolder", goalLine, 0.0f, -plan.halfWidth, plan.halfWidth);
    return table;
}

// The backstop: four six-point edges, one per quarter. Each runs from the back of the goal post
// to the mouth, along the goal end to the corner (the generator then finds its corner already
// on the table's), and down behind the widest bar, so that on a table whose walls bulge it
// never cuts across the playing surface.
GameObject* BuildBackstop(const MatchTuning& tuning, const TablePlan& plan) {
    GameObject* border = GameObject::Create("Border");
    const float behind = plan.halfWidth + 0.25f;
    const float mouth = plan.mouth;
    const Vector2 corner = plan.corner;
    const std::array<Vector2, 6> quarter{Vector2{-mouth, plan.goalLine + 1.5f},
                                         Vector2{-mouth, plan.goalLine},
                                         corner,
                                         Vector2{-behind, corner.y},
                                         Vector2{-behind, 0.0f},
                                         Vector2{-behind, -0.6f}};
    for (const Vector2 s : kQuarters) {
        std::vector<Vector2> points;
        for (const Vector2 q : quarter) points.push_back({q.x * s.x, q.y * s.y});
        auto* edge = border->AddComponent<engine::EdgeCollider2D>();
        edge->SetPoints(points);
        edge->SetSharedMaterial({0.0f, tuning.table.borderBounciness});
    }
    return border;
}

// One zone in each corner, and a band along the centre line, where two paddles can pin the puck
// between them and no side timer fills.
void BuildStallZones(const MatchTuning& tuning, const TablePlan& plan, const MatchTable& table,
                     engine::Rigidbody2D* puckBody) {
    auto stallZone = [&](Vector2 at, Vector2 size) {
        GameObject* zone = GameObject::Create("StallZone");
        zone->transform().SetPosition({at.x, at.y, 0.0f});
        auto* box = zone->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        auto* stall = zone->AddComponent<PuckDetection>();
        stall->puckRb = puckBody;
        stall->puckINIPlayerPos = table.servePlayer;
        stall->puckINIAiPos = table.serveAi;
    };
    for (const Vector2 s : kQuarters)
        stallZone({s.x * (std::fabs(plan.corner.x) - 0.6f), s.y * (plan.goalLine - 0.6f)},
                  {1.2f, 1.2f});
    stallZone({0.0f, 0.0f}, {plan.halfWidth * 2.0f, tuning.puck.radius * 4.0f});
}

}  // namespace game
