/*
 * Builds a small air hockey match in memory for each test and gives the test handles to drive it.
 * SetUp resets the engine, writes the global match settings and then calls Build, which makes the
 * camera first, next the lookup grid that needs it, and then the objects under one inactive root
 * that is switched on at the end. Tests reach the result through the raw pointers kept as members
 * and move time on with Frames or FixedSteps. The layout, screen size and camera size are
 * constants here, which lets the map library and the grid be computed once and reused.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/SdlEvents.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/arena/ArenaGeometry.h"
#include "game/arena/GridSize.h"
#include "game/arena/MapDataLibrary.h"
#include "game/arena/MapGenerator.h"
#include "game/match/AiScript.h"
#include "game/match/AudioManager.h"
#include "game/match/ParticleEffectManager.h"
#include "game/match/PlayerController.h"
#include "game/match/PlayerMovement.h"
#include "game/match/PuckScript.h"
#include "game/match/ScoreScript.h"
#include "game/powerups/PowerUpManager.h"
#include "game/state/CupInfo.h"
#include "game/state/GameValues.h"

namespace game::matchtest {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr int kScreenW = 1080;
constexpr int kScreenH = 2340;
constexpr int kLayout = 2;
// Fitted as the match fits a 10 x 16 table mask on a tall phone.
constexpr float kOrthographicSize = 11.375f;
// One 120th of a second, so 120 frames of this length make one second of real time.
constexpr float kStep = 1.0f / 120.0f;

// Counts the fixed steps that ran, so a test can speak in steps whatever the frame pacing.
class StepCounter : public engine::Component {
public:
    // Only grows. A test reads it before and after and uses the difference, as one frame need not
    // run exactly one fixed step once the time scale is changed.
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

inline std::shared_ptr<engine::Sprite> BlankSprite(int width, int height, const std::string& name) {
    return engine::Sprite::Create(engine::Texture::Create(width, height, name), 100.0f, name);
}

// 80 samples on one channel at 8000 per second, so each clip lasts 10 ms. The name is what
// PlayedCount looks for, so clips that a test must tell apart need different names.
inline std::shared_ptr<engine::AudioClip> Silence(const std::string& name) {
    return engine::AudioClip::Create(name, std::vector<float>(80, 0.0f), 1, 8000);
}

// A small match: the real table grid of one layout, both paddles with their boundary holders,
// the puck with its skins, both goals, the score keeper, the sounds and the goal effects.
// Objects are built under an inactive root and woken together, as a scene builder does.
class MatchScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::AudioBackend::UseRecording();
        engine::Screen::SetResolution(kScreenW, kScreenH);
        engine::Resources::SetDataDirectory(std::string(NEONHOCKEY_BINARY_DIR) + "/data");
        // A fixed seed makes the random draws of a match the same from run to run.
        engine::Random::InitState(20240611u);
        GameValues.gameMode = 0;
        GameValues.isLevelGame = false;
        GameValues.mapDataIndex = kLayout;
        GameValues.numOfMapFeatureObj = 0;
        GameValues.IsMultiplayer = false;
        GameValues.Difficulty = GameValues::Difficulties::Medium;
        GameValues.isGameLoading = false;
        GameValues.pause = false;
        GameValues.vibrate = true;
        GameValues.puckHitByLastPlayer = nullptr;
        // Called after the defaults above, so an override can replace them, yet before Build, so
        // the object pointers of the fixture are still null there.
        BeforeBuild();
        Build();
    }
    // The scene goes first, then the process-wide settings are put back, so the next test does not
    // inherit the screen size, data directory or frame rate of this one.
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Application::SetTargetFrameRate(savedFrameRate_);
        engine::Screen::SetResolution(kScreenW, kScreenH);
        engine::Resources::SetDataDirectory({});
    }

    // Lets a test change the set-up that creation reads.
    virtual void BeforeBuild() {}

    // Loaded on the first call and kept for the whole run. Within the fixture that first call
    // comes from Build, after SetUp has set the data directory.
    static const MapDataLibrary& Library() {
        static const MapDataLibrary library = MapDataLibrary::Load();
        return library;
    }
    const MapData& Layout() const { return Library().Get(kLayout); }

    // The lookup grid of the layout on this screen, filled once per run of the suite.
    void FillGrid() {
        // Kept between tests because the work depends only on constants: screen size, kLayout and
        // the camera placed by Build. An override of BeforeBuild that changes
        // GameValues.mapDataIndex therefore still gets the grid of kLayout.
        static std::vector<Vector2> grid, outline, lines;
        if (grid.empty()) {
            // The order is fixed: the line coefficients come from the outline, and the grid fill
            // takes both. The fill also reads the camera, so Build must have created it.
            outline = ArenaGeometry::Outline(Layout(), Library().barSprite());
            lines = ArenaGeometry::LineCoefficients(outline);
            const GridCursor done = ArenaGeometry::FillGridRows(
                grid, GridSize::ForScreen(kScreenW, kScreenH), {}, *camera, outline, lines,
                ArenaGeometry::GoalLineY(Layout()));
            ASSERT_TRUE(done.complete);
        }
        // Assigned on each call, not only when the grid is computed, because the static vectors
        // outlast a test while the match settings are set up anew for each one.
        GameValues.dict = grid;
        GameValues.points = outline;
        GameValues.mc = lines;
    }

    // Needs root, which Build creates before its first call to this. The position is local to
    // root.
    GameObject* Child(const std::string& name, Vector3 at, const std::string& tag = "Untagged") {
        GameObject* o = root->CreateChild(name);
        o->transform().SetLocalPosition(at);
        o->SetTag(tag);
        return o;
    }
    // The four children share one name, so only their order tells them apart: top, bottom, left,
    // right. Each marker carries its limit on one axis and zero on the other, for example {0, up,
    // 0}.
    GameObject* Holder(const std::string& name, float up, float down, float left, float right) {
        GameObject* holder = Child(name, {});
        const Vector3 corners[] = {{0, up, 0}, {0, down, 0}, {left, 0, 0}, {right, 0, 0}};
        for (const Vector3& c : corners)
            holder->CreateChild("Edge")->transform().SetLocalPosition(c);
        return holder;
    }
    // Gives a paddle its physics and picture. Gravity is off because the table is seen from above,
    // and y runs along its length instead of up.
    engine::Rigidbody2D* Paddle(GameObject* o) {
        auto* body = o->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0.0f);
        o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.6f);
        o->AddComponent<engine::SpriteRenderer>()->sprite = BlankSprite(120, 120, "paddle");
        return body;
    }
    // The object keeps the given name, and the tests find the effects spawned on a bar by the
    // names Spark and Ripple. Looping is off so that an effect can run out after its duration.
    engine::ObjectRef EffectTemplate(const std::string& name, float duration) {
        GameObject* t = engine::SceneManager::GetActiveScene().CreateTemplate(name);
        auto* ps = t->AddComponent<engine::ParticleSystem>();
        ps->main.duration = duration;
        ps->main.loop = false;
        return t;
    }

    // The steps depend on each other: FillGrid needs the camera, Child needs root, and the puck
    // and paddles need the generator, score keeper, sounds and holders made before them.
    void Build() {
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = eye->AddComponent<engine::Camera>();
        camera->orthographicSize = kOrthographicSize;
        FillGrid();

        GameObject* shelf = GameObject::Create("Shelf");  // stays inactive: the table is ready made
        shelf->SetActive(false);
        generator = shelf->CreateChild("MapGenerator")->AddComponent<MapGenerator>();
        // Pushed in library order, so an index such as kLayout picks the same layout from the
        // generator as from the library.
        for (int i = 0; i < Library().count(); ++i) generator->mapData.push_back(Library().Get(i));
        generator->barSprite = Library().barSprite();
        GameObject* bar = engine::SceneManager::GetActiveScene().CreateTemplate("Bar");
        bar->AddComponent<engine::SpriteRenderer>()->sprite = BlankSprite(20, 120, "bar");
        generator->barPrefab = bar;
        generator->playerColor = {1.0f, 0.3f, 0.85f, 1.0f};
        generator->opponentColor = {0.35f, 0.6f, 1.0f, 1.0f};

        root = GameObject::Create("Match");
        // Inactive while the parts are wired, so that components do not wake with references still
        // unset. The fields assigned after each AddComponent below rely on this.
        root->SetActive(false);

        controller = Child("PlayerController", {})->AddComponent<PlayerController>();

        score = Child("ScoreKeeper", {})->AddComponent<ScoreScript>();
        score->mapGenerator = generator;

        audio = Child("AudioManager", {})->AddComponent<AudioManager>();
        audio->Goal = Silence("goal");
        audio->GameStart = Silence("start");
        audio->PuckCollision = Silence("league");
        audio->obstacleHit = Silence("obstacle");
        // The index becomes part of the clip name, so a test can tell which of the 29 hit sounds
        // was played.
        for (int i = 0; i < 29; ++i)
            audio->PuckHitAudioEffects.push_back(Silence("hit" + std::to_string(i)));

        effects = Child("Effects", {0.0f, 1.0f, 0.0f})->AddComponent<ParticleEffectManager>();
        // Names count from 1 while the list counts from 0: Goal1 is at index 0 and Goal6 at index
        // 5. The goal tests look the effects up by these names.
        for (int i = 1; i <= 6; ++i) {
            GameObject* t =
                engine::SceneManager::GetActiveScene().CreateTemplate("Goal" + std::to_string(i));
            effects->Goal_Particle_Effect.push_back(t->AddComponent<engine::ParticleSystem>());
        }

        // The serve points lie at equal distances on either side of the centre line, the player's
        // at y = -3.2 and the opponent's at y = 3.2.
        GameObject* playerServe = Child("PuckPlayerServe", {0.0f, -3.2f, 0.0f});
        GameObject* aiServe = Child("PuckAiServe", {0.0f, 3.2f, 0.0f});
        GameObject* goalBlue = Child("ParticleGoalBlue", {0.0f, -7.8f, 0.0f});
        goalBlue->AddComponent<engine::ParticleSystem>();
        goalBlue->CreateChild("Ring")->AddComponent<engine::ParticleSystem>();
        goalBlue->SetActive(false);
        GameObject* goalRed = Child("ParticleGoalRed", {0.0f, 7.8f, 0.0f});
        goalRed->AddComponent<engine::ParticleSystem>();
        goalRed->CreateChild("Ring")->AddComponent<engine::ParticleSystem>();
        goalRed->SetActive(false);

        GameObject* puckObject = Child("Puck", {});
        puckBody = puckObject->AddComponent<engine::Rigidbody2D>();
        // No gravity and no drag, so between contacts the puck's speed changes only where a script
        // changes it.
        puckBody->SetGravityScale(0.0f);
        puckBody->SetDrag(0.0f);
        // Continuous detection keeps a fast puck from jumping over a thin collider between two
        // steps.
        puckBody->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
        auto* puckCollider = puckObject->AddComponent<engine::CircleCollider2D>();
        puckCollider->SetRadius(0.4f);
        puckCollider->SetSharedMaterial({0.02f, 0.92f});
        puckObject->AddComponent<engine::SpriteRenderer>()->sprite = BlankSprite(80, 80, "puck");
        // PuckCollection must be created before Halo: a test fetches the halo as child 1 of the
        // puck. The skins are told apart by their index from 0 to 14.
        GameObject* skins = puckObject->CreateChild("PuckCollection");
        for (int i = 0; i < 15; ++i) skins->CreateChild("Skin" + std::to_string(i));
        puckObject->CreateChild("Halo");
        puck = puckObject->AddComponent<PuckScript>();
        puck->ScoreScriptInstance = score;
        puck->audioManager = audio;
        puck->mapGenerator = generator;
        puck->particleEffectManager = &effects->gameObject();
        puck->puckINIPlayerPos = playerServe;
        puck->puckINIAiPos = aiServe;
        puck->particleGoalBlue = goalBlue;
        puck->particleGoalRed = goalRed;
        puck->sparkParticlePrefab = EffectTemplate("Spark", 0.5f);
        puck->ripplePrefab = EffectTemplate("Ripple", 0.5f);
        // Both glow pictures have the same size but are separate sprites, so a test can see which
        // one a bar shows by comparing the pointers.
        puck->barGlow = BlankSprite(40, 140, "glow");
        puck->barGlowMore = BlankSprite(40, 140, "glowMore");
        puck->rippleRedSprite = BlankSprite(64, 64, "rippleRed");
        puck->rippleBlueSprite = BlankSprite(64, 64, "rippleBlue");
        puck->particlesMatPrefab =
            engine::Material(engine::MaterialLook::AdditiveGlow, "particles");
        // Sits on the puck object, so the count that FixedSteps waits for advances only while that
        // object is active.
        steps = puckObject->AddComponent<StepCounter>();

        // Each paddle is given its own half, leaving a strip from y = -0.6 to 0.6 that neither
        // range covers. Their start positions at y = -5 and 5 lie inside these ranges.
        GameObject* redHolder = Holder("PlayerRedBoundaryHolder", -0.6f, -6.4f, -3.0f, 3.0f);
        GameObject* blueHolder = Holder("PlayerBlueBoundaryHolder", 6.4f, 0.6f, -3.0f, 3.0f);
        GameObject* puckHolder = Holder("PuckBoundaryHolder", 8.0f, 0.0f, -4.0f, 4.0f);

        GameObject* red = Child("PlayerRed", {0.0f, -5.0f, 0.0f}, "Player");
        redBody = Paddle(red);
        redMove = red->AddComponent<PlayerMovement>();
        redMove->BoundaryHolder = redHolder;
        redMove->Controller = controller;
        redMove->mapGenerator = generator;

        GameObject* blue = Child("PlayerBlue", {0.0f, 5.0f, 0.0f}, "Player");
        blueBody = Paddle(blue);
        blueMove = blue->AddComponent<PlayerMovement>();
        blueMove->BoundaryHolder = blueHolder;
        blueMove->Controller = controller;
        blueMove->mapGenerator = generator;
        // Only the blue paddle gets the AI. It shares the blue holder with the movement script, so
        // both work within the same limits.
        ai = blue->AddComponent<AiScript>();
        ai->PlayerBoundaryHolder = blueHolder;
        ai->PuckBoundaryHolder = puckHolder;
        ai->Puck = puckBody;

        controller->AiPlayer = blue;
        controller->puck = puckObject;

        // The box is 1 high and centred at 8.3, so it covers y from 7.8 to 8.8 and x from -1.5 to
        // 1.5. The player's goal mirrors it below, and ShootInto depends on these numbers.
        GameObject* aiGoal = Child("AiGoal", {0.0f, 8.3f, 0.0f}, "AiGoal");
        auto* aiGoalBox = aiGoal->AddComponent<engine::BoxCollider2D>();
        aiGoalBox->SetSize({3.0f, 1.0f});
        aiGoalBox->SetIsTrigger(true);
        GameObject* playerGoal = Child("PlayerGoal", {0.0f, -8.3f, 0.0f}, "PlayerGoal");
        auto* playerGoalBox = playerGoal->AddComponent<engine::BoxCollider2D>();
        playerGoalBox->SetSize({3.0f, 1.0f});
        playerGoalBox->SetIsTrigger(true);

        // Wakes the whole match at once, now that the references are in place. The sounds are
        // initialised after that, and one frame is run before the test body begins.
        root->SetActive(true);
        audio->AudioInit();
        Frames(1);  // every Start runs
    }

    // The length is real time. At a time scale of 0.25 a frame moves game time by only a quarter
    // of it, so four default frames are needed for one 120th of a second of game time.
    void Frames(int count, double seconds = kStep) {
        for (int i = 0; i < count; ++i) engine::Runtime::Step(seconds);
    }
    // Runs frames until `steps` more fixed steps have run.
    void FixedSteps(int count) {
        // The target is fixed before the loop. The loop ends only if fixed steps keep running, so
        // the time scale must be above zero and the puck object active.
        const int until = steps->steps + count;
        while (steps->steps < until) engine::Runtime::Step(kStep);
    }

    Vector2 ScreenOf(Vector2 world) const {
        return camera->WorldToScreenPoint({world.x, world.y, 0.0f}).xy();
    }
    float UnitsPerPixel() const { return camera->WorldUnitsPerPixel(); }

    // SDL finger events carry positions normalised to the window, y from the top.
    static SDL_Event FingerAt(Uint32 type, SDL_FingerID finger, Vector2 screen) {
        // Screen points count y from the bottom, hence the flip: the point (540, 585) on the 1080
        // x 2340 screen becomes (0.5, 0.75).
        return sdl_events::Finger(type, finger, screen.x / kScreenW, 1.0f - screen.y / kScreenH);
    }
    static void Touch(Uint32 type, SDL_FingerID finger, Vector2 screen) {
        engine::Input::Push(FingerAt(type, finger, screen));
    }

    // A running total by clip name. Tests that expect a further sound compare with the earlier
    // total, as in 1 and then 2.
    int PlayedCount(const std::string& clip) const {
        int n = 0;
        for (const auto& p : engine::AudioBackend::played()) n += p.clip == clip ? 1 : 0;
        return n;
    }

    // Engine settings the game context does not hold, put back when the test ends.
    int savedFrameRate_ = engine::Application::targetFrameRate();
    // These pointers own nothing. They are set by Build and refer to objects of the scene, so they
    // are of no use after TearDown has reset the runtime.
    engine::Camera* camera = nullptr;
    GameObject* root = nullptr;
    MapGenerator* generator = nullptr;
    PlayerController* controller = nullptr;
    ScoreScript* score = nullptr;
    AudioManager* audio = nullptr;
    ParticleEffectManager* effects = nullptr;
    PuckScript* puck = nullptr;
    engine::Rigidbody2D* puckBody = nullptr;
    StepCounter* steps = nullptr;
    engine::Rigidbody2D* redBody = nullptr;
    engine::Rigidbody2D* blueBody = nullptr;
    PlayerMovement* redMove = nullptr;
    PlayerMovement* blueMove = nullptr;
    AiScript* ai = nullptr;
};

}  // namespace game::matchtest
