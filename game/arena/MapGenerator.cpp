/*
 * Builds the table for the chosen layout and then starts the match. Awake records the screen
 * halves and sets the heights of goals and paddles; Start creates bars, outline, obstacles, border
 * and emitters, in an order where later steps read the outline that earlier ones left in
 * GameValues. A coroutine then fills the lookup grid in batches spread over frames, and its last
 * batch clears the loading flag and starts the puck's opening routine. A screen resize after the
 * table is built repeats only the grid fill.
 */
#include "game/arena/MapGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/ArenaGeometry.h"
#include "game/arena/CircleMovement.h"
#include "game/arena/GoalPatrol.h"
#include "game/arena/GridCursor.h"
#include "game/arena/GridSize.h"
#include "game/arena/MapDataLibrary.h"
#include "game/arena/Portal.h"
#include "game/arena/Stick.h"
#include "game/arena/StickMovement.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Obj = GameValues::MapFeatureObjs;
using Move = GameValues::MapFeatureObjMoves;
using Spin = GameValues::StickSpinOptions;

// The least a layout needs before anything can be read from it without going out of range.
bool Readable(const MapData& layout) {
    // Four slots are required because Awake places slots 0 to 3; the first bar of each list is the
    // least the geometry can start from.
    return !layout.bars.empty() && !layout.topLeftBars.empty() &&
           layout.goalAndPlayerPos.size() >= 4;
}

// One shared instance, so references to it stay valid and Awake can recognise it by its address.
const MapData& BuiltInLayout() {
    static const MapData layout = MapDataLibrary::FallbackLayout();
    return layout;
}

// Changes the height only; x and z keep the values set in the scene.
void SetY(GameObject& object, float y) {
    Vector3 p = object.transform().position();
    p.y = y;
    object.transform().SetPosition(p);
}

// The tint goes to the image on the bar's first child, not to a renderer on the bar itself. A bar
// without one is left as it is, with a warning.
void Colour(GameObject& bar, engine::Color color) {
    engine::Transform* child =
        bar.transform().childCount() > 0 ? bar.transform().GetChild(0) : nullptr;
    engine::SpriteRenderer* image =
        child != nullptr ? child->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    if (image == nullptr) {
        engine::Log::Warning("MapGenerator: bar '", bar.name(),
                             "' has no image at child 0 to colour");
        return;
    }
    image->color = color;
}

// Prefers a collider on the object itself and searches its children only when it has none.
engine::Collider2D* ColliderOf(GameObject& object) {
    if (auto* own = object.GetComponent<engine::Collider2D>()) return own;
    return object.GetComponentInChildren<engine::Collider2D>(true);
}

// World height of a goal's box collider; 0 when there is none.
float BoxHeight(GameObject& goal) {
    const auto* box = goal.GetComponent<engine::BoxCollider2D>();
    if (box == nullptr) {
        engine::Log::Warning("MapGenerator: goal '", goal.name(),
                             "' has no box collider; its emitter sits on the goal's centre");
        return 0.0f;
    }
    // The box size is in local units, so the world scale is applied; the absolute value keeps the
    // height positive for a goal flipped by a negative scale. A size of 0.5 at scale -2 gives 1.
    return box->size().y * std::fabs(goal.transform().lossyScale().y);
}

}  // namespace

MapGenerator::MapGenerator() = default;

// Chooses again on each call from the current index, clamped into the list, so index 20 among 15
// layouts means 14. The reference may point into mapData, so callers must not change that list
// while they hold it.
const MapData& MapGenerator::CurrentLayout() const {
    if (mapData.empty()) return BuiltInLayout();
    const int last = static_cast<int>(mapData.size()) - 1;
    const MapData& chosen =
        mapData[static_cast<std::size_t>(std::clamp(GameValues.mapDataIndex, 0, last))];
    return Readable(chosen) ? chosen : BuiltInLayout();
}

void MapGenerator::Awake() {
    // Set before Start, which sizes the lookup grid from these halves.
    const GridSize size = GridSize::ForScreen(engine::Screen::width(), engine::Screen::height());
    halfWidth = size.halfWidth;
    halfHeight = size.halfHeight;

    const int index = GameValues.mapDataIndex;
    if (mapData.empty()) {
        engine::Log::Error("MapGenerator: no layouts were given; playing on the built-in one");
    } else if (index < 0 || index >= static_cast<int>(mapData.size())) {
        engine::Log::Error("MapGenerator: there is no layout ", index, " among ", mapData.size(),
                           "; using the nearest one");
    }
    // Compares addresses, not contents: it is true only when the chosen entry was refused, even if
    // some entry happens to equal the built-in layout.
    if (!mapData.empty() && &CurrentLayout() == &BuiltInLayout()) {
        engine::Log::Error("MapGenerator: layout ", index,
                           " lacks bars, goal-end bars or its four slots; playing on the "
                           "built-in one");
    }

    // Must be read before the slots are applied, since they move this goal. Start uses the
    // difference: a goal moved from 8.0 to 8.3 shifts the goalkeeper's patrol by 0.3.
    if (GameObject* aiGoal = playerBlueAndGoalPosition.goalPosition.get()) {
        aiGoalDefaultPosY = aiGoal->transform().position().y;
    }
    SetPlayerAndGoalPosition(playerRedAndGoalPosition, 0);
    SetPlayerAndGoalPosition(playerBlueAndGoalPosition, 1);
    SetPlayerAndGoalPosition(playerAIAndGoalPosition, 2);
    SetPlayerAndGoalPosition(puckBoundary, 3);
}

void MapGenerator::OnEnable() {
    // Registered under this object as owner, which is the key OnDisable uses to remove it; the
    // callback captures `this` and must not outlive it.
    engine::Screen::resized().Subscribe(this, [this](int w, int h) { FollowScreen(w, h); });
}

void MapGenerator::OnDisable() {
    engine::Screen::resized().UnsubscribeOwner(this);
}

void MapGenerator::Start() {
    const MapData& layout = CurrentLayout();
    // The outline has one point more than there are bars, and one coefficient pair per bar: 7 bars
    // give 8 points and 7 pairs. InitializeMap replaces both with computed values.
    GameValues.points.assign(layout.bars.size() + 1, Vector2{});
    GameValues.mc.assign(layout.bars.size(), Vector2{});
    engine::Log::Warning("MapGenerator: screen width ", engine::Screen::width(), ", height ",
                         engine::Screen::height());
    engine::Log::Warning("MapGenerator: halfWidth ", halfWidth, ", halfHeight ", halfHeight);

    InitializeMap();

    if (GameValues.isLevelGame) {
        GameObject* aiGoal = playerBlueAndGoalPosition.goalPosition.get();
        GoalPatrol* keeper = aiGoalKeeper ? aiGoalKeeper->GetComponent<GoalPatrol>() : nullptr;
        if (keeper != nullptr && aiGoal != nullptr) {
            // Works because Awake has already moved the goal; the offset is its present height
            // less the one saved before the move.
            keeper->ModifyLeftRightPosY(aiGoal->transform().position().y - aiGoalDefaultPosY);
        } else {
            engine::Log::Warning(
                "MapGenerator: no goalkeeper or AI goal; the goalkeeper's patrol is not moved");
        }
    }
}

// Applies one slot's heights to a paddle and goal, each optional on its own, and then places the
// goal post if the slot has one.
void MapGenerator::SetPlayerAndGoalPosition(const PlayerAndGoalPositions& player,
                                            int playerPosIndex) {
    const MapData& layout = CurrentLayout();
    if (playerPosIndex < 0 || playerPosIndex >= static_cast<int>(layout.goalAndPlayerPos.size())) {
        engine::Log::Error("MapGenerator: there is no slot ", playerPosIndex);
        return;
    }
    const GoalAndPlayerPos& slot =
        layout.goalAndPlayerPos[static_cast<std::size_t>(playerPosIndex)];
    GameObject* paddle = player.playerPosition.get();
    GameObject* goal = player.goalPosition.get();
    if (paddle != nullptr) SetY(*paddle, slot.playerPos);
    if (goal != nullptr) SetY(*goal, slot.goalPos);
    if (paddle == nullptr || goal == nullptr) {
        engine::Log::Warning("MapGenerator: slot ", playerPosIndex,
                             " lacks its paddle or its goal; only what is there is placed");
    }

    GameObject* post = player.goalPostPosition.get();
    // A slot without a post is normal, so this returns without a warning.
    if (post == nullptr) return;
    const auto* image = post->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (image == nullptr) {
        engine::Log::Warning("MapGenerator: goal post '", post->name(),
                             "' has no image; placed by its centre");
    }
    const float halfHeight = image != nullptr ? image->bounds().extents.y : 0.0f;
    const float side = playerPosIndex == 0 ? -1.0f : 1.0f;
    Vector3 p = post->transform().position();
    // Puts a centred post image with its inner edge on the goal line. With the line at 8 and a
    // half height of 0.4, the post goes to 8.4, or to -8.4 for slot 0, whose end is the lower one.
    p.y = side * (ArenaGeometry::GoalLineY(layout) + halfHeight);
    // Takes the paddle's depth, so the post is layered with it whatever z it had in the scene.
    if (paddle != nullptr) p.z = paddle->transform().position().z;
    post->transform().SetPosition(p);
}

// The order matters. Colours are picked before any bar is made, the outline comes before the
// coefficients derived from it, and obstacles are spawned before they are collected. The obstacle
// positions and the border both read the outline, and the grid fill needs outline and coefficients
// complete.
void MapGenerator::InitializeMap() {
    const MapData& layout = CurrentLayout();
    if (GameObject* panel = loadingPanel.get()) panel->SetActive(true);
    GameValues.isGameLoading = true;

    // Only game mode 0 takes its colours from the environment; the other modes use entry 0.
    const int colourIndex = GameValues.gameMode != 0 ? 0 : GameValues.envSpriteNum;
    if (colourIndex >= 0 && colourIndex < static_cast<int>(BarColors.size())) {
        opponentColor = BarColors[static_cast<std::size_t>(colourIndex)].opponentColor;
        playerColor = BarColors[static_cast<std::size_t>(colourIndex)].playerColor;
    } else if (!BarColors.empty()) {
        engine::Log::Error("MapGenerator: no bar colours for environment ", colourIndex,
                           "; using those of entry 0");
        opponentColor = BarColors[0].opponentColor;
        playerColor = BarColors[0].playerColor;
    } else {
        engine::Log::Error("MapGenerator: no bar colours at all; the bars stay white");
        opponentColor = engine::Color::white();
        playerColor = engine::Color::white();
    }

    PlaceGoalEndBars(layout);
    BuildSideBarsAndOutline(layout);
    // Taken from the outline after any lift was added to it, so the lines match the points that
    // the rest of the game reads.
    GameValues.mc = ArenaGeometry::LineCoefficients(GameValues.points);
    SpawnMapFeatureObj();
    CollectObstacles();
    AlignBorderColliders(layout);
    PlaceGoalEmitters();

    if (GameObject* panel = loadingPanel.get()) panel->SetActive(true);
    // From here on a resize refills the grid; before this it only updates the halves, which the
    // first fill then uses.
    tableBuilt_ = true;
    StartGridFill();
}

void MapGenerator::StartGridFill() {
    const GridSize size{halfWidth, halfHeight};
    // Resizes the grid and zeroes each cell, so nothing computed for an earlier screen remains. A
    // screen of 1080 x 1920 gives 541 columns of 961 rows, 519901 cells.
    GameValues.dict.assign(size.cellCount(), Vector2{});
    StartCoroutine(DictGenerate(0, 0));
}

void MapGenerator::FollowScreen(int width, int height) {
    const GridSize size = GridSize::ForScreen(width, height);
    halfWidth = size.halfWidth;
    halfHeight = size.halfHeight;
    if (!tableBuilt_) return;  // the start-up fills the grid for the size of its moment
    engine::Log::Info("MapGenerator: the screen is now ", width, " x ", height,
                      "; filling the lookup grid again");
    // Every cell depends on the screen, even at the same halves: the fill for the old size is
    // dropped (it is the generator's only routine) and play holds still as it does at loading.
    StopAllCoroutines();
    GameValues.isGameLoading = true;
    // Starts again from the first cell with the new halves. Bars, obstacles and border are in
    // world units and are not rebuilt.
    StartGridFill();
}

// Measures the image on the bar template itself, so the outline agrees with what is drawn. Without
// a usable image it returns the metrics that came with the layouts, with the upper bound computed
// from them.
MapGenerator::BarImage MapGenerator::ReadBarImage() const {
    const GameObject* bar = barPrefab.get();
    const auto* image = bar != nullptr ? bar->GetComponent<engine::SpriteRenderer>() : nullptr;
    const engine::Sprite* sprite = image != nullptr ? image->sprite.get() : nullptr;
    // Height and pixels per unit must be positive because the bar length is their quotient; the
    // negated test also turns away NaN.
    if (sprite == nullptr || !sprite->texture() || sprite->texture()->height() <= 0 ||
        !(sprite->pixelsPerUnit() > 0.0f)) {
        engine::Log::Warning(
            "MapGenerator: the bar template has no usable image; the outline follows the "
            "layouts' bar metrics");
        return {barSprite, barSprite.upperBoundY()};
    }
    BarImage read;
    read.metrics.width = static_cast<float>(sprite->texture()->width());
    read.metrics.height = static_cast<float>(sprite->texture()->height());
    read.metrics.pixelsPerUnit = sprite->pixelsPerUnit();
    read.upperBoundY = sprite->bounds().max().y;
    // The small tolerance ignores float rounding. A real difference is only reported, and the
    // measured image is still the one used.
    if (std::fabs(read.metrics.length() - barSprite.length()) > 1e-4f) {
        engine::Log::Warning("MapGenerator: the bar image is ", read.metrics.length(),
                             " units long, the layouts were drawn for ", barSprite.length(),
                             "; the outline follows the image");
    }
    return read;
}

void MapGenerator::PlaceGoalEndBars(const MapData& layout) {
    GameObject* bar = barPrefab.get();
    if (bar == nullptr) {
        engine::Log::Error("MapGenerator: no bar template; the table has no goal-end bars");
        return;
    }
    GameObject* aiEnd = parentTransform[2].get();
    GameObject* playerEnd = parentTransform[3].get();
    if (aiEnd == nullptr || playerEnd == nullptr) {
        engine::Log::Warning("MapGenerator: a goal-end parent is missing; its bars go to the root");
    }
    // The template stands upright; a quarter turn lays it across the table. The layout's own
    // rotation is not read for these bars.
    const Vector3 across{0.0f, 0.0f, 90.0f};
    for (const Bars& t : layout.topLeftBars) {
        const Vector3 p = t.barPosition;
        struct Copy {
            Vector3 position;
            GameObject* parent;
            engine::Color color;
        };
        // One quarter is mirrored into four: (-3.85, 8) also gives (-3.85, -8), (3.85, 8) and
        // (3.85, -8). The sign of y decides parent and colour. Only the first copy keeps the
        // layout's z; the mirrored ones lie at z 0.
        const Copy copies[] = {
            {{p.x, p.y, p.z}, aiEnd, opponentColor},
            {{p.x, -p.y, 0.0f}, playerEnd, playerColor},
            {{-p.x, p.y, 0.0f}, aiEnd, opponentColor},
            {{-p.x, -p.y, 0.0f}, playerEnd, playerColor},
        };
        for (const Copy& c : copies) {
            GameObject* copy = engine::Instantiate(
                bar, c.position, across, c.parent != nullptr ? &c.parent->transform() : nullptr);
            if (copy == nullptr) continue;
            copy->transform().SetLocalScale(layout.topLeftBarSize);
            Colour(*copy, c.color);
        }
    }
}

void MapGenerator::BuildSideBarsAndOutline(const MapData& layout) {
    const BarImage bar = ReadBarImage();
    // Computed before the checks for template and parents, because obstacles, border and grid need
    // the outline even when no side bar can be drawn.
    GameValues.points = ArenaGeometry::Outline(layout, bar.metrics);
    // A pivot off the image's centre moves the upper corner the outline starts from.
    const float lift = bar.upperBoundY - bar.metrics.upperBoundY();
    if (lift != 0.0f) {
        // Stops one short, so the last point keeps its height: of 8 points, 0 to 6 are lifted.
        for (std::size_t i = 0; i + 1 < GameValues.points.size(); ++i) {
            GameValues.points[i].y += lift;
        }
    }

    GameObject* left = parentTransform[0].get();
    GameObject* right = parentTransform[1].get();
    if (barPrefab.get() == nullptr || left == nullptr || right == nullptr) {
        engine::Log::Error(
            "MapGenerator: no bar template or side-bar parent; the side walls are not drawn");
        return;
    }
    for (std::size_t i = 0; i < layout.bars.size(); ++i) {
        const Bars& b = layout.bars[i];
        const Vector3 p = b.barPosition;
        const int n = static_cast<int>(i);
        // Mirroring across one axis reverses a bar's slant, and across both restores it. A bar at
        // (-4.2, 5) turned by 10 degrees becomes -10 at (-4.2, -5) and at (4.2, 5), and 10 again
        // at (4.2, -5). Positions are local, so they count from the left or right parent.
        SingleQuadrantBars(n, {p.x, p.y, p.z}, b.barRotation, opponentColor, *left);
        SingleQuadrantBars(n, {p.x, -p.y, 0.0f}, -b.barRotation, playerColor, *left);
        SingleQuadrantBars(n, {-p.x, p.y, 0.0f}, -b.barRotation, opponentColor, *right);
        SingleQuadrantBars(n, {-p.x, -p.y, 0.0f}, b.barRotation, playerColor, *right);
    }
}

void MapGenerator::SingleQuadrantBars(int i, Vector3 position, float rotation, engine::Color color,
                                      GameObject& parent) {
    GameObject* bar = barPrefab.get();
    if (bar == nullptr) return;
    // Parented first and placed afterwards, so position and rotation are set relative to the side
    // parent.
    GameObject* copy = engine::Instantiate(bar, &parent.transform());
    if (copy == nullptr) return;
    // The number is the bar's place in the layout, so the four mirrored copies share one name.
    copy->SetName("Bar " + std::to_string(i));
    copy->SetTag("bar");
    copy->transform().SetLocalPosition(position);
    copy->transform().SetLocalEulerAngles({0.0f, 0.0f, rotation});
    Colour(*copy, color);
}

// Spawns the chosen obstacles and, when there are at least two, spreads them over opposite halves
// of the table. It reads the outline, so it must run after the side bars. Choices that do not fit
// the kind are overwritten in GameValues first, so later readers see the corrected ones.
void MapGenerator::SpawnMapFeatureObj() {
    GameObject* portalParent = nullptr;
    if (GameValues.MapFeatureObj == Obj::Portal) {
        // Portals come as a pair, whatever number was chosen.
        GameValues.numOfMapFeatureObj = 2;
        portalParent = GameObject::Create("PortalParent");
    } else if (GameValues.MapFeatureObj == Obj::Circle) {
        GameValues.StickSpinOption = Spin::SpinOff;
    }
    const int count = GameValues.numOfMapFeatureObj;
    if (count <= 0) return;

    const int kind = static_cast<int>(GameValues.MapFeatureObj);
    // The enum's value is the index into the template list, so the order of that list must follow
    // the enum.
    GameObject* prefab = kind >= 0 && kind < static_cast<int>(mapFeaturePrefabs.size())
                             ? mapFeaturePrefabs[static_cast<std::size_t>(kind)].get()
                             : nullptr;
    if (prefab == nullptr) {
        engine::Log::Error("MapGenerator: no template for obstacle kind ", kind,
                           "; the table has no obstacles");
        return;
    }
    const std::vector<Vector2>& points = GameValues.points;
    const std::size_t n = points.size();

    for (int i = 0; i < count; ++i) {
        // Created at the origin, where a lone obstacle stays.
        GameObject* copy = engine::Instantiate(prefab, Vector3::zero(), Vector3::zero());
        if (copy == nullptr) continue;

        if (engine::Collider2D* own = GetObstacleCollider(*copy)) {
            // Lets both paddles pass through the obstacle.
            for (const engine::ObjectRef& paddle : {playerBlue, playerRed}) {
                engine::Collider2D* other = paddle ? ColliderOf(*paddle) : nullptr;
                if (other != nullptr) engine::Physics2D::IgnoreCollision(*own, *other);
            }
        } else {
            engine::Log::Warning("MapGenerator: obstacle '", copy->name(), "' has no collider");
        }

        // With one obstacle, or an outline too short to measure, the rest is skipped: the copy
        // keeps the template's spin and direction settings.
        if (count < 2 || n < 2) continue;
        // The outline lies at x <= 0, so the larger x is the one nearer the centre. From -4.2 and
        // -3.6 it takes -3.6, which puts the obstacles at x 1.8 and -1.8.
        const float x = std::max(points[n - 2].x, points[n - 1].x);
        const float y = points[n - 2].y;
        // Fixed obstacles sit on the centre line at y 0. Portals are excepted and are set apart in
        // height even when fixed.
        const bool still = GameValues.MapFeatureObjMove == Move::FixedPlace &&
                           GameValues.MapFeatureObj != Obj::Portal;
        const float v = still ? 0.0f : (i == 0 ? -1.0f : 1.0f);
        copy->transform().SetPosition(
            {(i == 0 ? 0.5f : -0.5f) * std::fabs(x), v * std::fabs(y), 0.0f});

        // Only obstacles after the first get a spin state here; the first keeps the one from its
        // template. Anticlockwise gives 1, any other option gives 2.
        if (i >= 1 && GameValues.MapFeatureObj == Obj::Stick) {
            if (Stick* stick = copy->GetComponentInChildren<Stick>(true)) {
                stick->stickSpinState =
                    GameValues.StickSpinOption == Spin::AntiClockwiseSpin ? 1 : 2;
            }
        }
        // Has the same sign as the starting height of a moving obstacle: the first begins in the
        // lower half with -1, later ones in the upper half with 1.
        const int multiplier = i == 0 ? -1 : 1;
        if (auto* shuttle = copy->GetComponent<StickMovement>()) {
            shuttle->targetPosMultiplier = multiplier;
        }
        if (auto* shuttle = copy->GetComponent<CircleMovement>()) {
            shuttle->targetPosMultiplier = multiplier;
        }
        if (GameValues.MapFeatureObj == Obj::Portal) {
            // The pair gets ids 0 and 1, which tell the two portals apart.
            if (auto* portal = copy->GetComponent<Portal>()) portal->id = i;
            if (portalParent != nullptr) copy->transform().SetParent(&portalParent->transform());
        }
    }
}

engine::Collider2D* MapGenerator::GetObstacleCollider(GameObject& obstacle) {
    return ColliderOf(obstacle);
}

// Depends on the shared outline and its coefficients, so the answer is meaningful only once
// InitializeMap has computed both.
float MapGenerator::LineComponentX(float y, int i) const {
    return ArenaGeometry::LineComponentX(y, i, GameValues.points, GameValues.mc);
}

void MapGenerator::CollectObstacles() {
    // Finds obstacles by tag, so it must follow the spawning; tagged objects placed in the scene
    // by other means are included.
    const std::vector<GameObject*> found = GameObject::FindGameObjectsWithTag("Obstacle");
    // Hides a lone obstacle, and fixed circles on layout 14. The hidden objects are still handed
    // to the puck below, so it holds references to them too.
    const bool hide = GameValues.numOfMapFeatureObj == 1 ||
                      (GameValues.mapDataIndex == 14 && GameValues.MapFeatureObj == Obj::Circle &&
                       GameValues.MapFeatureObjMove == Move::FixedPlace);
    std::vector<engine::ObjectRef> obstacles(found.begin(), found.end());
    if (hide) {
        for (GameObject* o : found) o->SetActive(false);
    }
    if (TablePuck* p = puck.get()) {
        p->obstacles = std::move(obstacles);
    } else {
        engine::Log::Error("MapGenerator: no puck to hand the obstacles to");
    }
}

void MapGenerator::AlignBorderColliders(const MapData& layout) {
    GameObject* border = borderEdgeCollider.get();
    const std::vector<engine::EdgeCollider2D*> colliders =
        border != nullptr ? border->GetComponents<engine::EdgeCollider2D>()
                          : std::vector<engine::EdgeCollider2D*>{};
    // All counts are checked before anything is moved, so the border is shifted as a whole or not
    // at all. `usable` in the loop condition also keeps the index inside a list that is too short.
    bool usable = colliders.size() >= edgeCollider2Ds.size();
    for (std::size_t j = 0; usable && j < edgeCollider2Ds.size(); ++j) {
        usable = colliders[j]->pointCount() == static_cast<int>(edgeColliderPoints[j].size());
    }
    if (!usable || GameValues.points.empty()) {
        engine::Log::Error(
            "MapGenerator: the border needs four edge colliders of six points; it is left "
            "where it is");
        return;
    }
    for (std::size_t j = 0; j < edgeCollider2Ds.size(); ++j) {
        edgeCollider2Ds[j] = colliders[j];
        // Starts from the colliders' present points, so the shape drawn in the scene is kept and
        // only shifted.
        const std::vector<Vector2>& own = colliders[j]->points();
        std::copy(own.begin(), own.end(), edgeColliderPoints[j].begin());
    }

    // Point 2 of the first collider is the anchor brought to the start of the outline, adjusted by
    // the layout's offset. With the anchor at (-4, 7), the outline at (-4.2, 7.9) and a layout
    // offset of (0.1, 0.2), the shift is (-0.1, 0.7). A second run on the same layout would shift
    // by nothing, rounding aside.
    const Vector2 q = edgeColliderPoints[0][2];
    const Vector2 first = GameValues.points[0];
    offset = {first.x - q.x + layout.borderColliderOffset.x,
              first.y - q.y - layout.borderColliderOffset.y};
    // The one shift is mirrored per quarter, so the colliders must be attached in the order upper
    // left, upper right, lower left, lower right.
    const Vector2 signs[] = {{1.0f, 1.0f}, {-1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}};
    for (std::size_t j = 0; j < edgeCollider2Ds.size(); ++j) {
        for (Vector2& p : edgeColliderPoints[j]) {
            p += Vector2{offset.x * signs[j].x, offset.y * signs[j].y};
        }
        edgeCollider2Ds[j]->SetPoints({edgeColliderPoints[j].begin(), edgeColliderPoints[j].end()});
    }
}

void MapGenerator::PlaceGoalEmitters() {
    GameObject* playerGoal = playerRedAndGoalPosition.goalPosition.get();
    GameObject* aiGoal = playerBlueAndGoalPosition.goalPosition.get();
    GameObject* blue = particleGoalBlue.get();
    GameObject* red = particleGoalRed.get();
    if (blue != nullptr && playerGoal != nullptr) {
        // Each emitter goes to the edge of the goal that faces the table: the upper edge here, the
        // lower edge for the AI goal. A goal at -8.3 with height 0.6 puts it at -8.0.
        SetY(*blue, playerGoal->transform().position().y + 0.5f * BoxHeight(*playerGoal));
    }
    if (red != nullptr && aiGoal != nullptr) {
        SetY(*red, aiGoal->transform().position().y - 0.5f * BoxHeight(*aiGoal));
    }
    if (blue == nullptr || red == nullptr || playerGoal == nullptr || aiGoal == nullptr) {
        engine::Log::Warning(
            "MapGenerator: a goal or a goal emitter is missing; not all "
            "emitters are placed");
    }
}

// Fills one batch of cells from column w, row h, then starts a new routine at the cell where it
// stopped. Each run waits a frame first, so the batches fall in separate frames and the loading
// bar can move.
engine::Routine MapGenerator::DictGenerate(int w, int h) {
    // Copied before the wait, so a run left over from before a resize would index the new grid
    // with the old size; FollowScreen therefore stops it before refilling.
    const GridSize size{halfWidth, halfHeight};
    stopwatch.Restart();
    if (engine::Image* bar = loadingBarImage.get()) {
        bar->fillAmount = ArenaGeometry::FillProgress({w, h, false}, size);
    }
    co_await engine::NextFrame();
    // Waiting for the frame is not work: counted, it would eat the whole budget of a frame and
    // leave one cell per frame.
    stopwatch.Restart();

    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        engine::Log::Error("MapGenerator: no main camera to fill the lookup grid; waiting for one");
        co_await engine::WaitUntil([] { return engine::Camera::main() != nullptr; });
        // Nothing has been written yet, so the same cell is passed on; the new run also measures
        // its time and previous frame afresh after the wait.
        StartCoroutine(DictGenerate(w, h));
        co_return;
    }
    const float previousFrame = engine::Time::unscaledDeltaTime();
    // A frame that took no time (a virtual clock held still) sets no budget: by the rule it
    // would allow one cell a frame, and the loading panel would stay up for hours.
    ArenaGeometry::Budget spent;
    if (previousFrame > 0.0f) {
        spent = [this, previousFrame] {
            return ArenaGeometry::FrameBudgetSpent(stopwatch.ElapsedMilliseconds(), previousFrame);
        };
    }
    // Writes into the shared grid and returns the next cell to compute, or a completed cursor when
    // none is left.
    const GridCursor next = ArenaGeometry::FillGridRows(
        GameValues.dict, size, {w, h, false}, *camera, GameValues.points, GameValues.mc,
        ArenaGeometry::GoalLineY(CurrentLayout()), spent);
    if (!next.complete) {
        StartCoroutine(DictGenerate(next.column, next.row));
        co_return;
    }
    FinishLoading();
}

void MapGenerator::FinishLoading() {
    if (engine::Image* bar = loadingBarImage.get()) bar->fillAmount = 1.0f;
    GameValues.isGameLoading = false;
    if (GameObject* panel = loadingPanel.get()) panel->SetActive(false);
    // The flag and the panel are reset before this test, so play resumes after a refill without
    // the opening routine running a second time.
    if (matchStarted_) return;  // refilled for a resized screen: the match goes on as it was
    matchStarted_ = true;
    if (TablePuck* p = puck.get()) {
        // Run as the puck's own routine, so the generator's StopAllCoroutines on a later resize
        // does not cut it off.
        p->StartCoroutine(p->GameStartWithDelay());
    } else {
        engine::Log::Error("MapGenerator: no puck to start the match with");
    }
}

}  // namespace game
