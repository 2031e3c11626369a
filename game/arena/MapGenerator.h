#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/Stopwatch.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/ui/Image.h"
#include "game/arena/BarColor.h"
#include "game/arena/BarSpriteMetrics.h"
#include "game/arena/MapData.h"
#include "game/arena/PlayerAndGoalPositions.h"
#include "game/arena/TablePuck.h"

namespace game {

// Builds the table of a match when the match scene opens: places paddles, goals and posts,
// builds the mirrored bars and the outline, spawns obstacles, moves the border colliders and
// fills the screen-to-table lookup grid over several frames behind the loading panel; fills it
// again, holding play still, whenever the screen is resized.
class MapGenerator : public engine::Component {
public:
    MapGenerator();

    // Scene values, in declaration order.
    engine::ObjectRef barPrefab;  // template: image on itself, coloured image at child 0
    engine::Ref<TablePuck> puck;
    PlayerAndGoalPositions playerRedAndGoalPosition;   // slot 0
    PlayerAndGoalPositions playerBlueAndGoalPosition;  // slot 1
    PlayerAndGoalPositions playerAIAndGoalPosition;    // slot 2
    PlayerAndGoalPositions puckBoundary;               // slot 3
    engine::ObjectRef borderEdgeCollider;              // four edge colliders of six points
    engine::ObjectRef particleGoalBlue;
    engine::ObjectRef particleGoalRed;
    engine::ObjectRef loadingPanel;
    engine::Ref<engine::Image> loadingBarImage;
    std::array<engine::ObjectRef, 4> parentTransform;
    std::array<engine::ObjectRef, 3> mapFeaturePrefabs;  // templates: circle, stick, portal
    std::vector<MapData> mapData;
    BarSpriteMetrics barSprite;
    std::vector<BarColor> BarColors;  // entry 0 in cups, entry n for environment n otherwise
    engine::ObjectRef playerBlue;
    engine::ObjectRef playerRed;
    engine::ObjectRef aiGoalKeeper;  // carries a GoalPatrol

    // Computed at run time.
    engine::Color opponentColor;
    engine::Color playerColor;
    std::array<engine::Ref<engine::EdgeCollider2D>, 4> edgeCollider2Ds;
    std::array<std::array<engine::Vector2, 6>, 4> edgeColliderPoints{};
    engine::Vector2 offset;
    engine::Stopwatch stopwatch;  // the engine's clock: a test's or headless run's fill replays
    float aiGoalDefaultPosY = 0.0f;
    int halfWidth = 0;
    int halfHeight = 0;

    // The layout of this match.
    const MapData& CurrentLayout() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void SetPlayerAndGoalPosition(const PlayerAndGoalPositions& player, int playerPosIndex);
    void InitializeMap();
    void SingleQuadrantBars(int i, engine::Vector3 position, float rotation, engine::Color color,
                            engine::GameObject& parent);
    void SpawnMapFeatureObj();
    static engine::Collider2D* GetObstacleCollider(engine::GameObject& obstacle);
    float LineComponentX(float y, int i) const;
    engine::Routine DictGenerate(int w, int h);

private:
    // Size of the bar image on barPrefab: the outline is computed from it.
    struct BarImage {
        BarSpriteMetrics metrics;
        float upperBoundY = 0.0f;  // upper edge of the image's local bounds
    };

    BarImage ReadBarImage() const;
    void PlaceGoalEndBars(const MapData& layout);
    void BuildSideBarsAndOutline(const MapData& layout);
    void CollectObstacles();
    void AlignBorderColliders(const MapData& layout);
    void PlaceGoalEmitters();
    void StartGridFill();
    void FollowScreen(int width, int height);
    void FinishLoading();

    bool tableBuilt_ = false;
    bool matchStarted_ = false;
};

}  // namespace game
