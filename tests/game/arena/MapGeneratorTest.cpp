/*
 * Exercises the map generator end to end by building a small match scene in code, stepping frames
 * and reading back the objects and the shared GameValues state. The fixture's Reload() clears the
 * world and restores the match defaults, a test then changes settings, and Build() creates the
 * scene and wakes the generator last, so settings must be changed between the two. Expected
 * numbers come from one hand-worked layout, whose outline, goal line and half extents are
 * constants shared by the tests. Runtime, clock, screen size and GameValues are global, which is
 * why the fixture sets them up before a test and puts the engine ones back after it. Parameterised
 * suites cover obstacle placement and hiding, and a clock that charges for each reading drives the
 * test of a grid fill spread over frames.
 */
#include "game/arena/MapGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/arena/ArenaGeometry.h"
#include "game/arena/CircleMovement.h"
#include "game/arena/GridSize.h"
#include "game/arena/MapDataLibrary.h"
#include "game/arena/Portal.h"
#include "game/arena/SetPrefabSize.h"
#include "game/arena/Stick.h"
#include "game/arena/StickMovement.h"
#include "game/match/LevelGoalKeeperMovement.h"
#include "game/match/PuckScript.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Obj = GameValues::MapFeatureObjs;

// Both sizes are even, so the integer halves 54 and 117 are exact. The log test spells all four
// numbers out as text, so it must change together with these.
constexpr int kScreenWidth = 108;
constexpr int kScreenHeight = 234;
constexpr float kFrame = 1.0f / 60.0f;

// A small table whose outline is worked out by hand for a bar image 1.2 units long:
// bar 0 upright at (-4, 6) gives point 0 (-4, 6.6); bar 1 turned 30 degrees at (-4, 3.5) gives
// half = 1.2 * sin(30) * 0.5 = 0.3, so point 1 (-4.3, 4.1) and the centre-line point (-3.7, 0).
MapData HandLayout() {
    MapData layout;
    layout.bars = {{{-4.0f, 6.0f, 0.0f}, 0.0f}, {{-4.0f, 3.5f, 0.0f}, 30.0f}};
    // Both goal-end bars stand at height 7.5, the number kGoalLine repeats; the two must stay
    // equal or the goal-end and clamping checks fail.
    layout.topLeftBars = {{{-3.5f, 7.5f, 0.0f}, 0.0f}, {{-2.3f, 7.5f, 0.0f}, 0.0f}};
    layout.topLeftBarSize = {1.0f, 0.75f, 1.0f};
    layout.borderColliderOffset = {0.1f, 0.2f};
    // Each pair is the goal height, then the paddle height, in the slot order red, blue, AI, puck
    // boundary. The first pair therefore puts the red goal at -7.9 and the red paddle at -5.5.
    layout.goalAndPlayerPos = {{-7.9f, -5.5f}, {7.9f, 5.5f}, {7.7f, 5.0f}, {7.5f, 0.0f}};
    return layout;
}
// Runs from the goal end down to the centre line and holds one point more than the layout has
// bars. It is derived by hand from HandLayout() and the 1.2 unit bar image, so a change to either
// means working it out again.
const std::vector<Vector2> kHandOutline{{-4.0f, 6.6f}, {-4.3f, 4.1f}, {-3.7f, 0.0f}};
constexpr float kGoalLine = 7.5f;
constexpr float kX = 3.7f;  // |X|: the larger x of the last two outline points
constexpr float kY = 4.1f;  // |Y|: the height of the last point above the centre line

// The entries differ from one another, so a match that picks the wrong one shows up as a wrong
// colour.
const std::vector<BarColor> kBarColors{
    {{0.9f, 0.1f, 0.1f, 1.0f}, {0.1f, 0.1f, 0.9f, 1.0f}},
    {{1.0f, 0.5f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.5f, 1.0f}},
    {{1.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 1.0f, 1.0f}},
};

// The size in world units is pixels divided by pixelsPerUnit: 20 x 120 pixels at 100 give an image
// of 0.2 by 1.2 units.
std::shared_ptr<engine::Sprite> MakeSprite(int width, int height, float pixelsPerUnit) {
    return engine::Sprite::Create(engine::Texture::Create(width, height), pixelsPerUnit);
}

// The six points of a border collider in the upper-left quarter, before alignment.
std::vector<Vector2> BorderPoints(float sx, float sy) {
    // The order matters: index 2, (-4.6, 6.9), is the corner that the alignment test expects to be
    // matched to outline point 0.
    const Vector2 upperLeft[] = {{-4.5f, 0.0f}, {-4.5f, 5.0f}, {-4.6f, 6.9f},
                                 {-3.0f, 7.8f}, {-1.5f, 7.8f}, {-1.5f, 8.6f}};
    std::vector<Vector2> out;
    // Factors of -1 mirror the quarter: sx = -1 gives the right side and sy = -1 the lower half,
    // with the point indices unchanged.
    for (Vector2 p : upperLeft) out.push_back({p.x * sx, p.y * sy});
    return out;
}

// The match objects the generator needs, a main camera and the puck.
class MapGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override { Reload(); }
    void TearDown() override {
        // The world, the clock and the resolution outlive a fixture, so all three are put back
        // here; otherwise a later test would start with this one's values.
        engine::Runtime::Reset();
        engine::Runtime::SetClock(std::make_shared<engine::VirtualClock>());  // a test's own goes
        engine::Screen::SetResolution(savedWidth_, savedHeight_);
    }

    // A fresh world with only the camera, and the default match set-up.
    void Reload() {
        // Pointers kept from an earlier Build() belong to the old world once this has run. Only
        // the camera is renewed here, so the others must not be used until Build() has run again.
        engine::Runtime::Reset();
        engine::Screen::SetResolution(kScreenWidth, kScreenHeight);
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = eye->AddComponent<engine::Camera>();
        // The view is 22.75 units high and 22.75 * 108 / 234 = 10.5 wide, which leaves a quarter
        // of a unit on each side of a mask 10 units wide.
        camera->orthographicSize = 11.375f;  // a 10 x 16 mask fitted by width

        // GameValues is not part of the world being reset, so each setting that a test changes is
        // restored here by hand. A test that starts changing another one should add it to this
        // list.
        GameValues.gameMode = 0;
        GameValues.isLevelGame = false;
        GameValues.pause = false;
        GameValues.mapDataIndex = 2;
        GameValues.envSpriteNum = 1;
        GameValues.SetObstacleVariation(0);
        GameValues.bgPixelPerUnit = 100.0f;
        GameValues.bgMaskPixelPerUnit = 100.0f;
    }

    // Builds the scene for the current match set-up; the generator wakes last, as when a
    // builder has made every object.
    void Build() {
        engine::Scene& scene = engine::Runtime::TargetScene();

        // Goal-end copies are later recognised by this template name, and the colour checks read
        // child 0, so Glow has to stay the first child.
        GameObject* bar = scene.CreateTemplate("GoalEndBar");
        bar->SetTag("bar");
        bar->AddComponent<engine::SpriteRenderer>()->sprite = MakeSprite(20, 120, 100.0f);
        bar->CreateChild("Glow")->AddComponent<engine::SpriteRenderer>();

        // By index the parents hold the left bars, the right bars, the top goal end and the bottom
        // goal end; Children() takes the same index.
        for (int i = 0; i < 4; ++i) parents[i] = GameObject::Create("Parent " + std::to_string(i));

        const char* paddleNames[] = {"PlayerRed", "PlayerBlue", "PlayerAI", "PuckBoundaryTop"};
        const char* goalNames[] = {"PlayerGoal", "AiGoal", "AiGoal2", "PuckBoundaryGoal"};
        // The starting heights differ from the layout's, so a slot that was not moved is noticed,
        // while x and z are values the generator must leave alone. The blue goal starts at 9 and
        // the AI one at 9.5, which tells apart whose height is remembered as the default.
        const Vector3 paddleAt[] = {
            {0.5f, -3.0f, -1.0f}, {-0.5f, 3.0f, -1.0f}, {0.0f, 4.0f, -2.0f}, {0.0f, 1.0f, 0.0f}};
        const Vector3 goalAt[] = {
            {0.25f, -9.0f, 2.0f}, {-0.25f, 9.0f, 2.0f}, {0.0f, 9.5f, 0.0f}, {0.0f, 2.0f, 0.0f}};
        for (int k = 0; k < 4; ++k) {
            paddles[k] = GameObject::Create(paddleNames[k]);
            paddles[k]->transform().SetPosition(paddleAt[k]);
            goals[k] = GameObject::Create(goalNames[k]);
            goals[k]->transform().SetPosition(goalAt[k]);
            auto* box = goals[k]->AddComponent<engine::BoxCollider2D>();
            box->SetSize({3.0f, 0.8f});
            box->SetIsTrigger(true);
            // The puck boundary has no post, so posts[3] stays null and is handed to the generator
            // that way.
            if (k < 3) {
                posts[k] = GameObject::Create(std::string(goalNames[k]) + "Post");
                posts[k]->transform().SetPosition({1.0f, 0.0f, 5.0f});
                posts[k]->AddComponent<engine::SpriteRenderer>()->sprite =
                    MakeSprite(40, 100, 100.0f);  // 1 unit high
            }
        }
        // Only the red and blue paddles get a collider, so these two are the ones the collision
        // checks can ask about. Both exist before the generator wakes.
        for (int k = 0; k < 2; ++k) {
            auto* body = paddles[k]->AddComponent<engine::Rigidbody2D>();
            body->SetBodyType(engine::RigidbodyType2D::Kinematic);
            paddles[k]->AddComponent<engine::CircleCollider2D>()->SetRadius(0.6f);
        }

        border = GameObject::Create("Border");
        const Vector2 signs[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
        // The colliders are added upper left, upper right, lower left, lower right. The alignment
        // test walks the same signs by index, so the order is part of the set-up.
        for (Vector2 s : signs) {
            border->AddComponent<engine::EdgeCollider2D>()->SetPoints(BorderPoints(s.x, s.y));
        }
        emitterBlue = GameObject::Create("ParticleGoalBlue");
        emitterBlue->transform().SetPosition({1.0f, 0.0f, 3.0f});
        emitterRed = GameObject::Create("ParticleGoalRed");
        emitterRed->transform().SetPosition({-1.0f, 0.0f, 3.0f});
        panel = GameObject::Create("LoadingPanel");
        // The panel starts hidden and the bar empty, so the loading test sees the generator's own
        // changes and not leftovers of the set-up.
        panel->SetActive(false);
        loadingBar = GameObject::Create("LoadingBar")->AddComponent<engine::Image>();
        loadingBar->fillAmount = 0.0f;

        BuildObstacleTemplates(scene);

        GameObject* puckObject = GameObject::Create("Puck");
        auto* puckBody = puckObject->AddComponent<engine::Rigidbody2D>();
        // Without gravity the puck stays where a test puts it, which the spinning and hiding tests
        // rely on.
        puckBody->SetGravityScale(0.0f);
        puckObject->AddComponent<engine::CircleCollider2D>()->SetRadius(0.4f);
        puck = puckObject->AddComponent<PuckScript>();

        keeper = GameObject::Create("GoalKeeper");
        keeper->transform().SetPosition({0.0f, 8.0f, 0.0f});
        GameObject* keeperHolder = GameObject::Create("GoalKeeperMovement");
        keeperMovement = keeperHolder->AddComponent<LevelGoalKeeperMovement>();
        keeperMovement->goalKeeper = keeper;

        GameObject* host = GameObject::Create("MapGenerator");
        // The host is switched off before the component is added, so the generator does not wake
        // while its fields are still empty. Switching it on at the end wakes it with everything
        // assigned; any new field has to be filled in before that.
        host->SetActive(false);
        generator = host->AddComponent<MapGenerator>();
        generator->barPrefab = bar;
        generator->puck = puck;
        // This order has to match both the paddles and goals arrays above and the pairs in the
        // layout's goalAndPlayerPos, since all of them are joined by index.
        PlayerAndGoalPositions* slots[] = {
            &generator->playerRedAndGoalPosition, &generator->playerBlueAndGoalPosition,
            &generator->playerAIAndGoalPosition, &generator->puckBoundary};
        for (int k = 0; k < 4; ++k) {
            slots[k]->playerPosition = paddles[k];
            slots[k]->goalPosition = goals[k];
            slots[k]->goalPostPosition = posts[k];
        }
        generator->borderEdgeCollider = border;
        generator->particleGoalBlue = emitterBlue;
        generator->particleGoalRed = emitterRed;
        generator->loadingPanel = panel;
        generator->loadingBarImage = loadingBar;
        for (int i = 0; i < 4; ++i) generator->parentTransform[static_cast<size_t>(i)] = parents[i];
        generator->mapFeaturePrefabs = {circleTemplate, stickTemplate, portalTemplate};
        // Fifteen copies make every index from 0 to 14 valid with the same geometry, so the tests
        // that select layout 14 can still use the hand-worked numbers.
        generator->mapData = std::vector<MapData>(15, HandLayout());
        // These repeat the bar template's image, 120 / 100 = 1.2 units long. The outline constants
        // depend on that length, so the two must agree.
        generator->barSprite = {20.0f, 120.0f, 100.0f};
        generator->BarColors = kBarColors;
        generator->playerRed = paddles[0];
        generator->playerBlue = paddles[1];
        // The generator receives the object that carries the movement component, not the
        // goalkeeper it moves; the goalkeeper is reached through that component.
        generator->aiGoalKeeper = &keeperMovement->gameObject();
        host->SetActive(true);
    }

    void BuildObstacleTemplates(engine::Scene& scene) {
        // The placement cases look copies up by this exact name, so it has to stay in step with
        // their name column.
        circleTemplate = scene.CreateTemplate("Circle(Clone)");
        circleTemplate->SetTag("Obstacle");
        circleTemplate->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
        circleTemplate->AddComponent<CircleMovement>();
        circleTemplate->AddComponent<SetPrefabSize>();

        // The root carries the movement while its child carries the body and the box.
        // GetObstacleCollider therefore has to look below the root to find a stick's collider.
        stickTemplate = scene.CreateTemplate("StickObstacle");
        stickTemplate->SetTag("Obstacle");
        stickTemplate->AddComponent<StickMovement>();
        GameObject* stick = stickTemplate->CreateChild("Stick");
        stick->SetTag("Obstacle");
        // The image and box are 0.2 wide and 3 high, so a quarter turn lays the stick across the
        // table.
        stick->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        stick->AddComponent<engine::SpriteRenderer>()->sprite = MakeSprite(20, 300, 100.0f);
        stick->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
        stick->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 3.0f});
        stick->AddComponent<Stick>();

        portalTemplate = scene.CreateTemplate("Portal");
        auto* ring = portalTemplate->AddComponent<engine::CircleCollider2D>();
        ring->SetRadius(0.5f);
        // The portal's ring is a trigger, so it reports contact without blocking the puck
        // physically.
        ring->SetIsTrigger(true);
        portalTemplate->AddComponent<Portal>();
    }

    // Steps frames until the grid is complete; the number of frames it took.
    int RunUntilLoaded(int maxFrames = 400) {
        // At least one frame is stepped even when nothing is loading. If loading never ends the
        // result is maxFrames, so a test that depends on a finished grid checks isGameLoading
        // itself.
        int frames = 0;
        while (frames < maxFrames) {
            engine::Runtime::Step(kFrame);
            ++frames;
            if (!GameValues.isGameLoading) break;
        }
        return frames;
    }

    // Children come in the order of the parent's list, which the bar test relies on to pair copies
    // with their source bar.
    std::vector<GameObject*> Children(int parent) const {
        std::vector<GameObject*> out;
        for (engine::Transform* t : parents[parent]->transform().children()) {
            out.push_back(&t->gameObject());
        }
        return out;
    }

    // Member initialisers run before SetUp() changes the resolution, so these hold the values that
    // TearDown() has to restore.
    int savedWidth_ = engine::Screen::width();
    int savedHeight_ = engine::Screen::height();

    // These are plain pointers into the engine's world and own nothing. They are good only until
    // the next Runtime::Reset().
    engine::Camera* camera = nullptr;
    GameObject* parents[4] = {};
    GameObject* paddles[4] = {};
    GameObject* goals[4] = {};
    GameObject* posts[4] = {};
    GameObject* border = nullptr;
    GameObject* emitterBlue = nullptr;
    GameObject* emitterRed = nullptr;
    GameObject* panel = nullptr;
    engine::Image* loadingBar = nullptr;
    GameObject* circleTemplate = nullptr;
    GameObject* stickTemplate = nullptr;
    GameObject* portalTemplate = nullptr;
    GameObject* keeper = nullptr;
    LevelGoalKeeperMovement* keeperMovement = nullptr;
    PuckScript* puck = nullptr;
    MapGenerator* generator = nullptr;
};

TEST_F(MapGeneratorTest, SlotsTakeTheLayoutHeightsWhenTheGeneratorWakes) {
    // No frame is stepped here, so these values must already be right when the generator has
    // woken, before any Start or update.
    Build();
    struct Expected {
        float paddleY, goalY, postY;
    };
    // Posts sit half their image height beyond the goal line, on the slot's side.
    const Expected expected[] = {
        {-5.5f, -7.9f, -(kGoalLine + 0.5f)},
        {5.5f, 7.9f, kGoalLine + 0.5f},
        {5.0f, 7.7f, kGoalLine + 0.5f},
        {0.0f, 7.5f, 0.0f},
    };
    // The zeros in the y places are fillers; heights are compared with the table above and only x
    // and z are read from these two arrays.
    const Vector3 paddleAt[] = {{0.5f, 0, -1.0f}, {-0.5f, 0, -1.0f}, {0.0f, 0, -2.0f}, {0, 0, 0}};
    const Vector3 goalAt[] = {{0.25f, 0, 2.0f}, {-0.25f, 0, 2.0f}, {0, 0, 0}, {0, 0, 0}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(testing::Message() << "slot " << k);
        const Vector3 paddle = paddles[k]->transform().position();
        const Vector3 goal = goals[k]->transform().position();
        EXPECT_FLOAT_EQ(paddle.y, expected[k].paddleY);
        EXPECT_FLOAT_EQ(paddle.x, paddleAt[k].x);
        EXPECT_FLOAT_EQ(paddle.z, paddleAt[k].z);
        EXPECT_FLOAT_EQ(goal.y, expected[k].goalY);
        EXPECT_FLOAT_EQ(goal.x, goalAt[k].x);
        EXPECT_FLOAT_EQ(goal.z, goalAt[k].z);
        if (posts[k] == nullptr) continue;
        const Vector3 post = posts[k]->transform().position();
        EXPECT_FLOAT_EQ(post.y, expected[k].postY);
        EXPECT_FLOAT_EQ(post.x, 1.0f);
        EXPECT_FLOAT_EQ(post.z, paddleAt[k].z);  // the post goes to its paddle's depth
    }
    // The blue goal's height from before the move, not the 7.9 it has now. The difference between
    // the two, -1.1, is what a level match applies to its goalkeeper.
    EXPECT_FLOAT_EQ(generator->aiGoalDefaultPosY, 9.0f);
    EXPECT_EQ(generator->halfWidth, kScreenWidth / 2);
    EXPECT_EQ(generator->halfHeight, kScreenHeight / 2);
}

TEST_F(MapGeneratorTest, StartLogsTheScreenAndItsHalvesAsTwoWarnings) {
    engine::LogCapture log;
    Build();
    // Start routines run with the first frame, so without this step the messages would not be
    // there yet.
    engine::Runtime::Step(kFrame);
    int warnings = 0;
    for (const auto& line : log.lines()) {
        if (line.level != engine::LogLevel::Warning) continue;
        // Matches are counted instead of merely looked for, so a repeat of one message beside the
        // other brings the total to 3 and fails the test.
        if (line.text.find("width 108, height 234") != std::string::npos) ++warnings;
        if (line.text.find("halfWidth 54, halfHeight 117") != std::string::npos) ++warnings;
    }
    EXPECT_EQ(warnings, 2);
}

TEST_F(MapGeneratorTest, BarsAreMirroredIntoFourQuartersWithTheirNamesTagsAndColours) {
    struct Case {
        int gameMode;
        int env;
        int colourEntry;
    };
    // In free play environment 1 takes entry 1 and environment 2 takes entry 2. The last case
    // keeps environment 2 but expects entry 0, which shows that the game mode wins over the
    // environment.
    const Case cases[] = {{0, 1, 1}, {0, 2, 2}, {1, 2, 0}};  // a cup match takes entry 0
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.gameMode << ", environment " << c.env);
        // Reload() has to come first because it restores the defaults and would overwrite the
        // settings of the case.
        Reload();
        GameValues.gameMode = c.gameMode;
        GameValues.envSpriteNum = c.env;
        Build();
        engine::Runtime::Step(kFrame);
        const BarColor& colours = kBarColors[static_cast<size_t>(c.colourEntry)];
        EXPECT_EQ(generator->opponentColor, colours.opponentColor);
        EXPECT_EQ(generator->playerColor, colours.playerColor);

        const MapData layout = HandLayout();
        for (int side = 0; side < 2; ++side) {
            const std::vector<GameObject*> bars = Children(side);
            // Each layout bar gives an upper and a lower copy on each side, so two bars make four
            // children per parent.
            ASSERT_EQ(bars.size(), 2u * layout.bars.size());
            for (size_t n = 0; n < bars.size(); ++n) {
                const GameObject& b = *bars[n];
                // Copies of one bar are neighbours, so n / 2 leads back to the source: children 2
                // and 3 both come from bar 1. Which of the two is the upper one is read from the
                // sign of y and not assumed.
                const Bars& source = layout.bars[n / 2];
                EXPECT_EQ(b.name(), "Bar " + std::to_string(n / 2));
                EXPECT_EQ(b.tag(), "bar");
                const Vector3 p = b.transform().localPosition();
                const bool upper = p.y > 0.0f;
                EXPECT_FLOAT_EQ(std::fabs(p.y), source.barPosition.y);
                EXPECT_FLOAT_EQ(p.x, side == 0 ? source.barPosition.x : -source.barPosition.x);
                // The upper-left and lower-right copies keep the turn; the other two mirror it.
                const bool keepsTurn = (side == 0) == upper;
                // For bar 1, turned 30 degrees, the upper-left and lower-right copies read 30 and
                // the other two -30. The mirrored angle is expected as a signed value, not as 330.
                EXPECT_FLOAT_EQ(b.transform().localEulerAngles().z,
                                keepsTurn ? source.barRotation : -source.barRotation);
                const auto* glow =
                    b.transform().GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>();
                EXPECT_EQ(glow->color, upper ? colours.opponentColor : colours.playerColor);
            }
        }
        for (int end = 2; end < 4; ++end) {
            const std::vector<GameObject*> bars = Children(end);
            // The layout lists the goal-end bars of one corner only, so each appears twice at
            // either end.
            ASSERT_EQ(bars.size(), 2u * layout.topLeftBars.size());
            for (const GameObject* b : bars) {
                EXPECT_EQ(b->name(), "GoalEndBar");  // goal-end copies keep the template's
                EXPECT_EQ(b->tag(), "bar");
                const Vector3 p = b->transform().position();
                EXPECT_FLOAT_EQ(p.y, end == 2 ? kGoalLine : -kGoalLine);
                // The bar image is upright, so a quarter turn lays it along the goal line.
                EXPECT_FLOAT_EQ(b->transform().eulerAngles().z, 90.0f);
                EXPECT_EQ(b->transform().localScale(), layout.topLeftBarSize);
                const auto* glow =
                    b->transform().GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>();
                EXPECT_EQ(glow->color, end == 2 ? colours.opponentColor : colours.playerColor);
            }
        }
    }
}

TEST_F(MapGeneratorTest, TheOutlineAndItsLinesGoToTheSharedGeometry) {
    Build();
    engine::Runtime::Step(kFrame);
    ASSERT_EQ(GameValues.points.size(), kHandOutline.size());
    for (size_t i = 0; i < kHandOutline.size(); ++i) {
        EXPECT_NEAR(GameValues.points[i].x, kHandOutline[i].x, 1e-5f) << i;
        EXPECT_NEAR(GameValues.points[i].y, kHandOutline[i].y, 1e-5f) << i;
    }
    ASSERT_EQ(GameValues.mc.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const Vector2 a = kHandOutline[i];
        const Vector2 b = kHandOutline[i + 1];
        const float m = (b.y - a.y) / (b.x - a.x);
        EXPECT_NEAR(GameValues.mc[i].x, m, 1e-3f) << i;
        EXPECT_NEAR(GameValues.mc[i].y, a.y - m * a.x, 1e-2f) << i;
    }
    EXPECT_NEAR(generator->LineComponentX(5.0f, 0), -4.0f - 0.3f * (6.6f - 5.0f) / 2.5f, 1e-4f);
    EXPECT_FLOAT_EQ(generator->LineComponentX(5.0f, 1), 0.0f);
}

TEST_F(MapGeneratorTest, BorderCollidersAreShiftedOntoTheOutlineQuarterByQuarter) {
    Build();
    engine::Runtime::Step(kFrame);
    const Vector2 q = BorderPoints(1, 1)[2];
    // With q = (-4.6, 6.9) this is (-4 + 4.6 + 0.1, 6.6 - 6.9 - 0.2) = (0.7, -0.5): the layout's x
    // offset is added and its y offset taken away.
    const Vector2 offset{kHandOutline[0].x - q.x + 0.1f, kHandOutline[0].y - q.y - 0.2f};
    EXPECT_NEAR(generator->offset.x, offset.x, 1e-5f);
    EXPECT_NEAR(generator->offset.y, offset.y, 1e-5f);

    const std::vector<engine::EdgeCollider2D*> colliders =
        border->GetComponents<engine::EdgeCollider2D>();
    const Vector2 signs[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (size_t j = 0; j < 4; ++j) {
        const std::vector<Vector2> before = BorderPoints(signs[j].x, signs[j].y);
        ASSERT_EQ(colliders[j]->pointCount(), 6);
        EXPECT_EQ(generator->edgeCollider2Ds[j].get(), colliders[j]);
        for (size_t k = 0; k < 6; ++k) {
            const Vector2 moved = colliders[j]->points()[k];
            // The one offset is mirrored with the quarter, which keeps the four colliders
            // symmetrical: the lower-right one moves by (-0.7, 0.5).
            EXPECT_NEAR(moved.x, before[k].x + offset.x * signs[j].x, 1e-5f) << j << "," << k;
            EXPECT_NEAR(moved.y, before[k].y + offset.y * signs[j].y, 1e-5f) << j << "," << k;
            // The generator keeps its own copy of the points, and it must equal the collider's
            // exactly, so no tolerance is given.
            EXPECT_EQ(generator->edgeColliderPoints[j][k], moved);
        }
    }
    // The goal-end corner of collider 0 now lies on outline point 0, less the layout's lift.
    EXPECT_NEAR(colliders[0]->points()[2].x, kHandOutline[0].x + 0.1f, 1e-5f);
    // The corner ends at (-3.9, 6.4), which is (-4.6, 6.9) moved by (0.7, -0.5).
    EXPECT_NEAR(colliders[0]->points()[2].y, kHandOutline[0].y - 0.2f, 1e-5f);
}

TEST_F(MapGeneratorTest, GoalEmittersMoveToTheMouthOfTheOppositeGoal) {
    Build();
    engine::Runtime::Step(kFrame);
    // The goals' boxes are 0.8 high; the blue emitter celebrates at the player's goal.
    EXPECT_FLOAT_EQ(emitterBlue->transform().position().y, -7.9f + 0.4f);
    // Half the box height is taken towards the centre from the goal's new height, so the emitters
    // stand at -7.5 and 7.5. Their x and z must keep the values given in Build().
    EXPECT_FLOAT_EQ(emitterRed->transform().position().y, 7.9f - 0.4f);
    EXPECT_FLOAT_EQ(emitterBlue->transform().position().x, 1.0f);
    EXPECT_FLOAT_EQ(emitterRed->transform().position().z, 3.0f);
}

// Positions and spin states are matched to the copies by index, so they are listed in the order
// the copies are made. An empty spinStates skips that check.
struct Placement {
    int variation;
    const char* name;
    int count;
    std::vector<Vector3> positions;
    std::vector<int> spinStates;  // sticks only
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Placement; without it a failing case would be printed as raw bytes.
void PrintTo(const Placement& p, std::ostream* out) {
    *out << "variation " << p.variation;
}

class ObstaclePlacementTest : public MapGeneratorTest,
                              public ::testing::WithParamInterface<Placement> {};

TEST_P(ObstaclePlacementTest, ObstaclesStandWhereTheVariationPutsThem) {
    const Placement& c = GetParam();
    GameValues.SetObstacleVariation(c.variation);
    Build();
    engine::Runtime::Step(kFrame);

    std::vector<GameObject*> copies;
    // Portals are collected from their holder object, while the other kinds come from the puck's
    // own list.
    if (c.variation == 16) {
        GameObject* holder = GameObject::Find("PortalParent");
        ASSERT_NE(holder, nullptr);
        for (engine::Transform* t : holder->transform().children()) {
            copies.push_back(&t->gameObject());
        }
    } else {
        // Hidden ones too: the puck holds every obstacle.
        for (const engine::ObjectRef& o : puck->obstacles) {
            // A stick is listed twice, as its root and as its child "Stick", so the name filter
            // keeps just the roots and the count stays at one per obstacle.
            if (o->name() == c.name) copies.push_back(o.get());
        }
    }
    ASSERT_EQ(copies.size(), static_cast<size_t>(c.count));
    for (int i = 0; i < c.count; ++i) {
        SCOPED_TRACE(testing::Message() << "obstacle " << i);
        const Vector3 p = copies[static_cast<size_t>(i)]->transform().position();
        EXPECT_NEAR(p.x, c.positions[static_cast<size_t>(i)].x, 1e-5f);
        EXPECT_NEAR(p.y, c.positions[static_cast<size_t>(i)].y, 1e-5f);
        // A lone obstacle keeps its template's side factor.
        const int side = c.count < 2 ? 1 : (i == 0 ? -1 : 1);
        // A component that this kind of obstacle does not have comes back null, so each check
        // applies only where it makes sense.
        if (auto* m = copies[static_cast<size_t>(i)]->GetComponent<CircleMovement>()) {
            EXPECT_EQ(m->targetPosMultiplier, side);
        }
        if (auto* m = copies[static_cast<size_t>(i)]->GetComponent<StickMovement>()) {
            EXPECT_EQ(m->targetPosMultiplier, side);
        }
        if (auto* portal = copies[static_cast<size_t>(i)]->GetComponent<Portal>()) {
            EXPECT_EQ(portal->id, i);
        }
        if (!c.spinStates.empty()) {
            EXPECT_EQ(
                copies[static_cast<size_t>(i)]->GetComponentInChildren<Stick>()->stickSpinState,
                c.spinStates[static_cast<size_t>(i)]);
        }
        // Obstacles stop the puck, never a paddle.
        engine::Collider2D* own =
            MapGenerator::GetObstacleCollider(*copies[static_cast<size_t>(i)]);
        // For a stick this is the child's box, for the others a circle on the copy itself. The
        // assertion has to stop the test here because the pointer is dereferenced below.
        ASSERT_NE(own, nullptr);
        for (int k = 0; k < 2; ++k) {
            EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(
                *own, *paddles[k]->GetComponent<engine::Collider2D>()));
        }
        // The exception must be limited to the paddles; if the puck were ignored as well, it would
        // pass straight through.
        EXPECT_FALSE(engine::Physics2D::GetIgnoreCollision(
            *own, *puck->gameObject().GetComponent<engine::Collider2D>()));
    }
}

// Pairs are placed symmetrically about the centre: with kX = 3.7 and kY = 4.1 the first copy
// stands at (1.85, -4.1) and the second at (-1.85, 4.1). Variation 3 keeps both on the centre
// line, and the lone circle of variation 1 stands at the origin.
INSTANTIATE_TEST_SUITE_P(
    Variations, ObstaclePlacementTest,
    ::testing::Values(
        Placement{3, "Circle(Clone)", 2, {{0.5f * kX, 0, 0}, {-0.5f * kX, 0, 0}}, {}},
        Placement{4, "Circle(Clone)", 2, {{0.5f * kX, -kY, 0}, {-0.5f * kX, kY, 0}}, {}},
        Placement{5, "Circle(Clone)", 2, {{0.5f * kX, -kY, 0}, {-0.5f * kX, kY, 0}}, {}},
        Placement{12, "StickObstacle", 2, {{0.5f * kX, -kY, 0}, {-0.5f * kX, kY, 0}}, {0, 2}},
        Placement{14, "StickObstacle", 2, {{0.5f * kX, -kY, 0}, {-0.5f * kX, kY, 0}}, {1, 2}},
        Placement{16, "Portal", 2, {{0.5f * kX, -kY, 0}, {-0.5f * kX, kY, 0}}, {}},
        Placement{1, "Circle(Clone)", 1, {{0, 0, 0}}, {}}),
    [](const testing::TestParamInfo<Placement>& info) {
        // Test names must be unique and made of letters and digits, so a second case with the same
        // variation would need more in its name.
        return "Variation" + std::to_string(info.param.variation);
    });

TEST_F(MapGeneratorTest, TwoClockwiseSticksTurnOppositeWays) {
    GameValues.SetObstacleVariation(11);  // two fixed sticks, spinning
    Build();
    // Out of the sticks' reach, so only the torque turns them.
    puck->gameObject().GetComponent<engine::Rigidbody2D>()->SetPosition({0.0f, -6.0f});
    RunUntilLoaded();
    // 300 frames are five seconds of game time.
    for (int i = 0; i < 300; ++i) engine::Runtime::Step(kFrame);  // past the start delay
    std::vector<float> spins;
    for (Stick* s : GameObject::FindObjectsOfType<Stick>())
        spins.push_back(s->rb->angularVelocity());
    ASSERT_EQ(spins.size(), 2u);
    // Only the signs are compared, because the point is the opposite direction and not the speed.
    EXPECT_GT(spins[0], 0.0f);
    EXPECT_LT(spins[1], 0.0f);
}

struct Hiding {
    int variation;
    int layout;
    bool hidden;
    size_t listed;  // sticks list their root and their "Stick" child
};

void PrintTo(const Hiding& h, std::ostream* out) {
    *out << "variation " << h.variation << " on layout " << h.layout;
}

class ObstacleHidingTest : public MapGeneratorTest, public ::testing::WithParamInterface<Hiding> {};

TEST_P(ObstacleHidingTest, LoneObstaclesAndFixedCirclesOfLayout14WaitForThePuck) {
    const Hiding& c = GetParam();
    // This replaces the default layout 2 that Reload() set, and like the variation it has to be in
    // place before Build().
    GameValues.mapDataIndex = c.layout;
    GameValues.SetObstacleVariation(c.variation);
    Build();
    RunUntilLoaded();
    ASSERT_FALSE(GameValues.isGameLoading);
    ASSERT_EQ(puck->obstacles.size(), c.listed);
    for (const engine::ObjectRef& o : puck->obstacles) {
        ASSERT_TRUE(o);
        // Both the root and the child of a stick must be hidden or shown together, so each listed
        // object is checked.
        EXPECT_EQ(o->activeSelf(), !c.hidden) << o->name();
    }
    // The puck's flag has to agree with what is visible, because it tells whether the obstacles
    // still have to be brought back.
    EXPECT_EQ(puck->singleObstacleEnabled, !c.hidden);

    // The puck brings them back once it leaves the centre, and they keep ignoring paddles.
    puck->gameObject().GetComponent<engine::Rigidbody2D>()->SetPosition({0.0f, -1.0f});
    engine::Runtime::Step(kFrame);
    for (const engine::ObjectRef& o : puck->obstacles) EXPECT_TRUE(o->activeSelf()) << o->name();
    // The ignored pairs are asked for again after the obstacle has been off and on, since a
    // collider that lost them would start to block the paddles.
    engine::Collider2D* own = MapGenerator::GetObstacleCollider(*puck->obstacles[0]);
    EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(
        *own, *paddles[0]->GetComponent<engine::Collider2D>()));
}

// The cases separate the two conditions: variation 3 is hidden on layout 14 but not on layout 2,
// and variation 4 stays visible even on layout 14. Lone obstacles, variations 1 and 8, are hidden
// on the ordinary layout too.
INSTANTIATE_TEST_SUITE_P(Arenas, ObstacleHidingTest,
                         ::testing::Values(Hiding{1, 2, true, 1}, Hiding{8, 2, true, 2},
                                           Hiding{3, 14, true, 2}, Hiding{3, 2, false, 2},
                                           Hiding{4, 14, false, 2}, Hiding{12, 2, false, 4}));

// The virtual clock of a busy machine: every reading of the clock costs `perReading` of work,
// and a frame lasts its own length or its work, whichever is longer, as a window's frame that
// sleeps only for what is left of its length.
class BusyClock final : public engine::VirtualClock {
public:
    explicit BusyClock(double perReading) : perReading_(perReading) {}
    double Now() const override {
        // Reading the clock is what makes time pass within a frame, so code that checks its time
        // budget after each piece of work sees the budget run out.
        work_ += perReading_;
        return VirtualClock::Now() + work_;
    }
    void Advance(double seconds) override {
        // With 200 microseconds a reading, 50 readings make 10 ms and the frame keeps its 16.7 ms,
        // while 100 readings stretch it to 20 ms.
        VirtualClock::Advance(std::max(seconds, work_));
        // The work is now contained in the base time, so it is cleared to avoid counting it twice.
        // As the base moved on by at least that much, Now() never runs backwards.
        work_ = 0.0;
    }

private:
    double perReading_;
    // Mutable because Now() is const in the base class but has to record the cost of each reading.
    mutable double work_ = 0.0;
};

TEST_F(MapGeneratorTest, TheGridFillsOverSeveralFramesBehindTheLoadingPanel) {
    engine::Runtime::SetClock(std::make_shared<BusyClock>(200e-6));  // about 83 cells a frame
    Build();
    EXPECT_TRUE(GameValues.isGameLoading) << "held from the start";

    int frames = 0;
    float lastFill = 0.0f;
    bool fillRose = true;
    while (GameValues.isGameLoading && frames < 1000) {
        engine::Runtime::Step(kFrame);
        ++frames;
        // The last frame hides the panel and fills the bar completely, so the checks for a running
        // load must be skipped for it.
        if (!GameValues.isGameLoading) break;
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_FALSE(GameValues.pause) << "the puck's start waits for the grid";
        fillRose = fillRose && loadingBar->fillAmount >= lastFill && loadingBar->fillAmount < 1.0f;
        lastFill = loadingBar->fillAmount;
    }
    const GridSize size = GridSize::ForScreen(kScreenWidth, kScreenHeight);
    // A frame of 16667 microseconds at 200 a reading leaves room for 83 cells, taking one reading
    // per cell.
    const int cellsPerFrame = 16667 / 200;
    EXPECT_TRUE(fillRose);
    EXPECT_GT(frames, 10);
    // The frame's wait is not charged to its budget: each frame computes a frame's worth.
    EXPECT_LT(frames, static_cast<int>(size.cellCount()) / cellsPerFrame + 5);

    ASSERT_FALSE(GameValues.isGameLoading);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(loadingBar->fillAmount, 1.0f);

    std::vector<Vector2> byCell;
    // The reference grid is filled in one go from the same outline. Comparing the bytes shows that
    // splitting the work over frames changes no cell, not even in the last bit.
    ArenaGeometry::FillGridCellByCell(byCell, size, {}, *camera, GameValues.points, GameValues.mc,
                                      kGoalLine);
    // The sizes must agree before the comparison, or memcmp could read past the end of the shorter
    // grid.
    ASSERT_EQ(GameValues.dict.size(), byCell.size());
    EXPECT_EQ(std::memcmp(GameValues.dict.data(), byCell.data(), byCell.size() * sizeof(Vector2)),
              0);

    // The puck's start routine runs: held for its delay, then free.
    EXPECT_TRUE(GameValues.pause);
    // About 4.2 seconds of frames, longer than the puck's start delay.
    for (int i = 0; i < 250; ++i) engine::Runtime::Step(kFrame);
    EXPECT_FALSE(GameValues.pause);
}

// On the virtual clock no time passes within a frame: the first frame of the fill completes the
// grid, so tests and headless runs replay; a frame of no length at all must not stall it.
TEST_F(MapGeneratorTest, TheVirtualClockFillsTheGridInOneFrameWhateverTheFrameLength) {
    for (const double frame : {static_cast<double>(kFrame), 0.0}) {
        SCOPED_TRACE(frame);
        Reload();
        Build();
        int frames = 0;
        // The loop has to step once before it looks at the flag, and the limit of 50 keeps a fill
        // that stalls on zero-length frames from hanging the run.
        do {
            engine::Runtime::Step(frame);
            ++frames;
        } while (GameValues.isGameLoading && frames < 50);
        EXPECT_EQ(frames, 2) << "start, then one frame of filling";
        EXPECT_FALSE(GameValues.isGameLoading);
    }
}

TEST_F(MapGeneratorTest, TheFilledGridHoldsScreenPointsOnTheTable) {
    Build();
    RunUntilLoaded();
    ASSERT_FALSE(GameValues.isGameLoading);
    // Beyond the goal line the puck is held on it; outside the wall, on the wall.
    const Vector3 farUp = camera->WorldToScreenPoint({0.0f, 20.0f, 0.0f});
    // Height 20 is far above the view, which ends at 11.375, so this also covers a screen point
    // outside the screen.
    EXPECT_NEAR(GameValues.processDictOutput(farUp).y, kGoalLine, 1e-5f);
    const Vector3 farLeft = camera->WorldToScreenPoint({-9.0f, -5.0f, 0.0f});
    // One pixel is 10.5 / 108, about 0.1 unit wide, so the tolerance allows for roughly a pixel.
    EXPECT_NEAR(GameValues.processDictOutput(farLeft).x,
                ArenaGeometry::OutlineX(-5.0f, GameValues.points, GameValues.mc), 0.1f);
}

TEST_F(MapGeneratorTest, ALevelMatchMovesTheGoalkeepersPatrolWithTheGoal) {
    struct Case {
        bool level;
        float keeperY;
    };
    // The AI goal moved from 9 to 7.9: the goalkeeper follows by -1.1 in level play only.
    const Case cases[] = {{true, 8.0f - 1.1f}, {false, 8.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level ? "level" : "free play");
        Reload();
        GameValues.isLevelGame = c.level;
        Build();
        engine::Runtime::Step(kFrame);
        // The goal itself moves in both cases; only the level match takes the goalkeeper along,
        // from 8 to 6.9.
        EXPECT_NEAR(keeper->transform().position().y, c.keeperY, 1e-5f);
    }
}

TEST_F(MapGeneratorTest, MissingSceneReferencesAreLoggedAndLoadingStillEnds) {
    engine::LogCapture log;
    // Variation 4 asks for two circles, so the missing obstacle template is actually needed and
    // gets reported.
    GameValues.SetObstacleVariation(4);
    // A builder that forgot the whole scene: nothing crashes, and loading still ends.
    GameObject::Create("Bare")->AddComponent<MapGenerator>();
    RunUntilLoaded();
    EXPECT_FALSE(GameValues.isGameLoading);
    // Without layouts the fallback one is used, and the outline still has one point per bar plus
    // the point on the centre line.
    EXPECT_EQ(GameValues.points.size(), MapDataLibrary::FallbackLayout().bars.size() + 1);
    // These are fragments of the generator's messages, so rewording a message there means changing
    // it here as well.
    EXPECT_TRUE(log.Contains("no layouts"));
    EXPECT_TRUE(log.Contains("no puck"));
    EXPECT_TRUE(log.Contains("no bar template"));
    EXPECT_TRUE(log.Contains("no template for obstacle kind"));
}

}  // namespace
}  // namespace game
