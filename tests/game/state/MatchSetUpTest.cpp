#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/arena/CircleMovement.h"
#include "game/arena/Portal.h"
#include "game/arena/StickMovement.h"
#include "game/devtools/DirectMatch.h"
#include "game/match/AiScript.h"
#include "game/match/PuckScript.h"
#include "game/match/ScoreScript.h"
#include "game/progression/StageButton.h"
#include "game/scenes/SceneRegistry.h"
#include "game/state/GameValues.h"
#include "support/GameHarness.h"

// The match set-up the store carries, as the match scene makes it: numbers that travel as plain
// ints (obstacle variations, levels, difficulties, owned power-ups) reach the table as what they
// name.
namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

enum class Kind { None, Circle, Stick, Portal };
enum class Motion { Still, AlongX, AlongY };

// The obstacles on a built table, whatever made them.
struct Obstacles {
    Kind kind = Kind::None;
    std::vector<GameObject*> objects;
};

Obstacles FindObstacles() {
    Obstacles found;
    auto take = [&found](Kind kind, std::vector<GameObject*> objects) {
        if (objects.empty()) return;
        EXPECT_EQ(found.kind, Kind::None) << "one kind of obstacle per table";
        found.kind = kind;
        found.objects = std::move(objects);
    };
    auto objectsOf = [](auto components) {
        std::vector<GameObject*> out;
        for (auto* c : components) out.push_back(&c->gameObject());
        return out;
    };
    take(Kind::Circle, objectsOf(GameObject::FindObjectsOfType<CircleMovement>()));
    take(Kind::Stick, objectsOf(GameObject::FindObjectsOfType<StickMovement>()));
    take(Kind::Portal, objectsOf(GameObject::FindObjectsOfType<Portal>()));
    return found;
}

// The spinning part of a stick obstacle.
engine::Rigidbody2D* StickBody(GameObject& obstacle) {
    engine::Transform* stick = obstacle.transform().Find("Stick");
    return stick != nullptr ? stick->gameObject().GetComponent<engine::Rigidbody2D>() : nullptr;
}

class MatchSetUpTest : public ::testing::Test {
protected:
    // Starts the match as the command line does and runs to the end of its countdown.
    void Play(const DirectMatch& match) {
        StartDirectMatch(match);
        ASSERT_NO_FATAL_FAILURE(RunToPlay());
    }
    // After a match scene was asked for: its table is built and its countdown over.
    void RunToPlay() {
        harness.Frames(1);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kMatchScene);
        ASSERT_TRUE(harness.RunUntilTableReady());
        ASSERT_TRUE(harness.RunUntil([] { return !GameValues.pause; }, 600));
    }

    // Takes the puck out of play far from the obstacles: it leaves the centre (which shows a
    // lone obstacle) and then touches nothing, so only the obstacles' own motion remains.
    void ParkThePuck() {
        GameObject* puck = GameObject::Find("Puck");
        ASSERT_NE(puck, nullptr);
        auto* body = puck->GetComponent<engine::Rigidbody2D>();
        body->SetVelocity({});
        body->SetPosition({0.0f, -6.0f});
        harness.Frames(1);
        body->SetSimulated(false);
    }

    support::GameHarness harness;
};

struct VariationCase {
    int id;
    int count;
    Kind kind;
    Motion motion;
    bool spins;
};

void PrintTo(const VariationCase& c, std::ostream* out) {
    *out << "variation " << c.id;
}

class ObstacleVariationTest : public MatchSetUpTest,
                              public ::testing::WithParamInterface<VariationCase> {};

TEST_P(ObstacleVariationTest, PutsTheObstaclesItNamesOnTheTable) {
    const VariationCase& c = GetParam();
    DirectMatch match;
    match.layout = 2;
    match.obstacles = c.id;
    ASSERT_NO_FATAL_FAILURE(Play(match));
    ASSERT_NO_FATAL_FAILURE(ParkThePuck());

    const Obstacles obstacles = FindObstacles();
    ASSERT_EQ(obstacles.objects.size(), static_cast<size_t>(c.count));
    if (c.count == 0) return;
    EXPECT_EQ(obstacles.kind, c.kind);

    std::vector<Vector3> start;
    std::vector<float> startAngle;
    for (GameObject* o : obstacles.objects) {
        start.push_back(o->transform().position());
        engine::Rigidbody2D* body = c.kind == Kind::Stick ? StickBody(*o) : nullptr;
        startAngle.push_back(body != nullptr ? body->rotation() : 0.0f);
    }
    std::vector<float> reachX(start.size(), 0.0f);
    std::vector<float> reachY(start.size(), 0.0f);
    std::vector<float> spin(start.size(), 0.0f);
    for (int frame = 0; frame < 150; ++frame) {
        harness.Frames(1);
        for (size_t i = 0; i < start.size(); ++i) {
            GameObject* o = obstacles.objects[i];
            const Vector3 at = o->transform().position();
            reachX[i] = std::max(reachX[i], std::fabs(at.x - start[i].x));
            reachY[i] = std::max(reachY[i], std::fabs(at.y - start[i].y));
            if (engine::Rigidbody2D* body = c.kind == Kind::Stick ? StickBody(*o) : nullptr)
                spin[i] = body->rotation() - startAngle[i];
        }
    }
    for (size_t i = 0; i < start.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "obstacle " << i);
        EXPECT_EQ(reachX[i] > 0.5f, c.motion == Motion::AlongX) << reachX[i];
        EXPECT_EQ(reachY[i] > 0.5f, c.motion == Motion::AlongY) << reachY[i];
        if (c.motion != Motion::AlongX) {
            EXPECT_LT(reachX[i], 1e-4f);
        }
        if (c.motion != Motion::AlongY) {
            EXPECT_LT(reachY[i], 1e-4f);
        }
        if (c.kind != Kind::Stick) continue;
        ASSERT_NE(StickBody(*obstacles.objects[i]), nullptr);
        if (c.spins) {
            EXPECT_GT(std::fabs(spin[i]), 5.0f);
        } else {
            EXPECT_EQ(spin[i], 0.0f);
        }
    }
    if (c.spins && c.count == 2) {
        EXPECT_LT(spin[0] * spin[1], 0.0f) << "a pair turns opposite ways";
    }
}

INSTANTIATE_TEST_SUITE_P(AllVariations, ObstacleVariationTest,
                         ::testing::Values(VariationCase{0, 0, Kind::None, Motion::Still, false},
                                           VariationCase{1, 1, Kind::Circle, Motion::Still, false},
                                           VariationCase{2, 1, Kind::Circle, Motion::AlongX, false},
                                           VariationCase{3, 2, Kind::Circle, Motion::Still, false},
                                           VariationCase{4, 2, Kind::Circle, Motion::AlongX, false},
                                           VariationCase{5, 2, Kind::Circle, Motion::AlongY, false},
                                           VariationCase{6, 1, Kind::Stick, Motion::Still, false},
                                           VariationCase{7, 1, Kind::Stick, Motion::Still, true},
                                           VariationCase{8, 1, Kind::Stick, Motion::AlongX, false},
                                           VariationCase{9, 1, Kind::Stick, Motion::AlongX, true},
                                           VariationCase{10, 2, Kind::Stick, Motion::Still, false},
                                           VariationCase{11, 2, Kind::Stick, Motion::Still, true},
                                           VariationCase{12, 2, Kind::Stick, Motion::AlongX, false},
                                           VariationCase{13, 2, Kind::Stick, Motion::AlongY, false},
                                           VariationCase{14, 2, Kind::Stick, Motion::AlongX, true},
                                           VariationCase{15, 2, Kind::Stick, Motion::AlongY, true},
                                           VariationCase{16, 2, Kind::Portal, Motion::Still,
                                                         false}),
                         [](const ::testing::TestParamInfo<VariationCase>& info) {
                             return "Variation" + std::to_string(info.param.id);
                         });

// The ladder walks the fifteen layouts and the seventeen obstacle variations side by side: level
// 17 has the empty table of variation 0 again, level 33 the portals of variation 16.
TEST_F(MatchSetUpTest, LevelButtonsCycleTheLayoutsAndTheObstacleVariations) {
    struct Case {
        int level;
        int layout;
        size_t obstacles;
        Kind kind;
    };
    const Case cases[] = {{16, 1, 2, Kind::Portal},
                          {17, 2, 0, Kind::None},
                          {23, 8, 1, Kind::Stick},
                          {33, 3, 2, Kind::Portal},
                          {254, 14, 2, Kind::Portal}};
    GameValues.totalLevels = 255;  // as the menu sets the ladder up
    GameValues.unlockedLevelIndex = 254;
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        auto* button = GameObject::Create("LevelBtn")->AddComponent<StageButton>();
        button->id = c.level;
        button->OnTap();
        ASSERT_NO_FATAL_FAILURE(RunToPlay());
        EXPECT_TRUE(GameValues.isLevelGame);
        EXPECT_EQ(GameValues.currentLevelIndex, c.level);
        EXPECT_EQ(GameValues.mapDataIndex, c.layout);
        ASSERT_NO_FATAL_FAILURE(ParkThePuck());
        const Obstacles found = FindObstacles();
        EXPECT_EQ(found.objects.size(), c.obstacles);
        EXPECT_EQ(found.kind, c.kind);
    }
}

// The ladder has 255 levels: a level past its end, asked for from the command line, is its
// last, 254, on the last layout with the portals.
TEST_F(MatchSetUpTest, ALevelPastTheLadderPlaysItsLastLevel) {
    DirectMatch match;
    match.level = 1000;
    ASSERT_NO_FATAL_FAILURE(Play(match));
    EXPECT_EQ(GameValues.currentLevelIndex, 254);
    EXPECT_EQ(GameValues.mapDataIndex, 14);
    ASSERT_NO_FATAL_FAILURE(ParkThePuck());
    EXPECT_EQ(FindObstacles().kind, Kind::Portal);
}

// A difficulty travels as its number (0, 1, 2 on the command line): the AI gets faster with it
// and the player's goals are counted under that difficulty's stored key.
TEST_F(MatchSetUpTest, DifficultyNumbersChooseTheAiAndTheScoreKey) {
    const char* const keys[] = {"easy_mode_score", "medium_mode_score", "hard_mode_score"};
    float slower = 0.0f;
    for (int number = 0; number < 3; ++number) {
        SCOPED_TRACE(keys[number]);
        engine::PlayerPrefs::DeleteAll();
        DirectMatch match;
        match.layout = 2;
        match.obstacles = 0;
        match.difficulty = number;
        ASSERT_NO_FATAL_FAILURE(Play(match));
        const AiScript* ai = GameObject::FindObjectOfType<AiScript>();
        ASSERT_NE(ai, nullptr);
        EXPECT_GT(ai->MaxMovementSpeed, slower);
        slower = ai->MaxMovementSpeed;
        auto* score = GameObject::FindObjectOfType<ScoreScript>();
        ASSERT_NE(score, nullptr);
        score->Increment(ScoreScript::kPlayerScore);
        for (int other = 0; other < 3; ++other) {
            EXPECT_EQ(engine::PlayerPrefs::GetInt(keys[other], 0), other == number ? 1 : 0)
                << keys[other];
        }
    }
}

// The power-ups the player owns are kept as their numbers; a level plays the kind its number
// names.
TEST(OwnedPowerUpTest, ALevelPlaysTheKindTheStoredNumberNames) {
    using PowerUps = GameValues::PowerUps;
    struct Case {
        int stored;
        PowerUps kind;
    };
    const Case cases[] = {{1, PowerUps::Freeze},
                          {10, PowerUps::AntiGravity},
                          {11, PowerUps::Grab},
                          {16, PowerUps::DestroyOpponentWithFire}};
    engine::Runtime::Reset();
    auto* button = GameObject::Create("LevelBtn")->AddComponent<StageButton>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        GameValues.PowerUp = PowerUps::None;
        GameValues.availedPowers = {c.stored};
        button->AssignPowerup();
        EXPECT_EQ(GameValues.PowerUp, c.kind);
    }
    engine::Runtime::Reset();
}

}  // namespace
}  // namespace game
