/*
 * Assembles a whole match: it loads the tuning, derives the table's measurements from the chosen
 * layout, builds the parts and then connects them. BuildMatchScene sets the order, and each
 * builder returns pointers that later ones take as input. Some objects need each other, such as
 * the screen controller and the score keeper, or the score keeper and the arena generator. Those
 * loops are closed by building one side first and filling in its missing field when the other is
 * made. The helpers here therefore write to objects they did not create, and moving a call can
 * leave a field unset.
 */
#include "game/scenes/MatchScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/ui/UiBuilder.h"
#include "game/arena/CameraResize.h"
#include "game/arena/MapDataLibrary.h"
#include "game/arena/MapGenerator.h"
#include "game/art/PaddleArt.h"
#include "game/match/AudioManager.h"
#include "game/match/ParticleEffectManager.h"
#include "game/match/PlayerMovement.h"
#include "game/match/PuckScript.h"
#include "game/match/ScoreScript.h"
#include "game/match/Timer.h"
#include "game/scenes/MatchInterface.h"
#include "game/scenes/MatchObstacles.h"
#include "game/scenes/MatchPieces.h"
#include "game/scenes/MatchPowerUps.h"
#include "game/scenes/MatchStage.h"
#include "game/scenes/MatchTable.h"
#include "game/scenes/MatchTuning.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/TablePlan.h"
#include "game/screens/UiManager.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

using engine::GameObject;

// Comes before the screens and the score keeper, because BuildMatchInterface takes the controller
// by reference. Its scoreScript is still unset on return; BuildScoreKeeper fills it in.
UiManager* BuildScreenController(const MatchTuning& tuning, const MatchStage& stage,
                                 const MatchPieces& pieces) {
    auto* ui = GameObject::Create("UiManager")->AddComponent<UiManager>();
    ui->ladderOpenCoinAmount = tuning.rewards.ladderOpenCoinAmount;
    ui->audioManager = stage.audio;
    ui->particleEffectManager = stage.effects;
    ui->Player = pieces.red;
    ui->OpponentPlayer = pieces.blue;
    ui->FlagMatPrefab = engine::Material(engine::MaterialLook::FlagWithCasing, "flag");
    ui->flagCasingSprite = PaddleArt::FlagCasing();
    return ui;
}

// The score keeper, and the clock it runs.
ScoreScript* BuildScoreKeeper(const MatchStage& stage, const MatchPieces& pieces,
                              const MatchInterface& screens, UiManager* ui) {
    auto* score = GameObject::Create("ScoreScript")->AddComponent<ScoreScript>();
    score->AiScoreTxt = screens.aiScore;
    score->PlayerScoreTxt = screens.playerScore;
    score->TimerTxt = screens.clock;
    score->pauseButton = screens.pauseButton;
    score->uiManager = ui;
    score->canvasCup = screens.canvasCup;
    score->audioManager = stage.audio;
    score->maxScoreText = screens.maxScore;
    score->timer = stage.timer;
    // Closes the loops: the controller and the puck were made before the score keeper and get
    // their pointer to it only now.
    ui->scoreScript = score;
    pieces.puckScript->ScoreScriptInstance = score;
    Timer* timer = stage.timer;
    // The clock was created with the stage, before the puck and the screens, so its links to them
    // are made here.
    timer->PuckCollection = pieces.puckSkins;
    timer->timerTextDisplay = screens.clock;
    timer->countDownDisplay = screens.countDown;
    timer->tournamentModeDisplay = screens.headline;
    timer->SceneManager = stage.sceneManager;
    timer->puck = pieces.puck;
    timer->scoreScript = score;
    return score;
}

// The arena generator lays the bars and obstacles of the chosen layout and places the rest.
void BuildArenaGenerator(const MatchTuning& tuning, const TablePlan& plan, const MatchTable& table,
                         const MatchObstacles& obstacles, const MatchPieces& pieces,
                         GameObject* border, GameObject* aiKeeper, const MatchInterface& screens,
                         ScoreScript* score) {
    GameObject* arena = GameObject::Create("MapGenerator");
    auto* generator = arena->AddComponent<MapGenerator>();
    generator->barPrefab = table.bar;
    generator->puck = pieces.puckScript;
    // Each triple is a paddle, the goal at its end and that goal's post. Red goes with the
    // player's end and blue with the AI's; swapping a goal without its post would mix the two
    // ends.
    generator->playerRedAndGoalPosition = {pieces.red, table.playerGoal, table.playerPost};
    generator->playerBlueAndGoalPosition = {pieces.blue, table.aiGoal, table.aiPost};
    // This slot has no paddle or goal of its own yet, so two empty markers under the arena stand
    // in for them, and there is no post.
    generator->playerAIAndGoalPosition = {kit::Marker(*arena, "AiSlotPaddle", {}),
                                          kit::Marker(*arena, "AiSlotGoal", {}), nullptr};
    // The puck's box: its Down edge sits on the centre line, its Up edge on the goal line.
    generator->puckBoundary = {&table.puckBox->transform().GetChild(1)->gameObject(),
                               &table.puckBox->transform().GetChild(0)->gameObject(), nullptr};
    generator->borderEdgeCollider = border;
    generator->particleGoalBlue = pieces.goalBlue;
    generator->particleGoalRed = pieces.goalRed;
    generator->loadingPanel = screens.loadingPanel;
    generator->loadingBarImage = screens.loadingFill;
    // Written by index, so parentTransform must already have a slot for each parent. The order is
    // that of barParents: left, right, AI end, player end.
    for (size_t i = 0; i < table.barParents.size(); ++i)
        generator->parentTransform[i] = table.barParents[i];
    generator->mapFeaturePrefabs = {engine::ObjectRef(obstacles.circle),
                                    engine::ObjectRef(obstacles.stick),
                                    engine::ObjectRef(obstacles.portal)};
    // Layouts are pushed in the library's own order, the same order that GameValues.mapDataIndex
    // refers to when the plan is made.
    for (int i = 0; i < kit::Layouts().count(); ++i)
        generator->mapData.push_back(kit::Layouts().Get(i));
    generator->barSprite = plan.barSprite;
    generator->BarColors = tuning.barColors;
    generator->playerBlue = pieces.blue;
    generator->playerRed = pieces.red;
    generator->aiGoalKeeper = aiKeeper;
    // Hands the generator back to the objects that were built before it. Both paddles must already
    // carry a PlayerMovement, as the result of the lookup is used directly.
    score->mapGenerator = generator;
    pieces.puckScript->mapGenerator = generator;
    for (GameObject* p : {pieces.red, pieces.blue})
        p->GetComponent<PlayerMovement>()->mapGenerator = generator;
}

// Fits the table to the screen before the generator starts.
void BuildScreenFitting(const MatchTuning& tuning, const MatchStage& stage,
                        const MatchPieces& pieces) {
    // Sits on the camera's own object and holds the pieces it has to work with, so the stage and
    // the paddles must be built by now.
    auto* fitting = stage.camera->AddComponent<CameraResize>();
    fitting->bgMask = stage.tableMask;
    fitting->bg = stage.background;
    fitting->playerRed = pieces.red;
    fitting->playerBlue = pieces.blue;
    fitting->puck = pieces.puck;
    fitting->marginX = tuning.camera.marginX;
    fitting->marginY = tuning.camera.marginY;
}

}  // namespace

// Expects GameValues.mapDataIndex to name a valid layout before it is called, since the table's
// plan is taken from that layout.
void BuildMatchScene(engine::Scene& scene) {
    // Runs first, so that generated assets are in place before the builders below load pictures
    // and clips.
    kit::EnsureGeneratedAssets();
    const MatchTuning tuning = MatchTuning::Load();
    // One plan is shared by the builders below, which keeps goals, bars, backstop and effects on
    // the same measurements and colours.
    const TablePlan plan = TablePlan::Of(kit::Layouts().Get(GameValues.mapDataIndex),
                                         kit::Layouts().barSprite(), tuning);

    // The parts, in the order they are created: each hands the next what it needs.
    const MatchStage stage = BuildMatchStage(scene, tuning, plan);
    const MatchTable table = BuildMatchTable(scene, tuning, plan);
    const MatchObstacles obstacles = BuildObstacleTemplates(scene, tuning);
    const MatchPieces pieces = BuildPaddlesAndPuck(scene, tuning, plan, table, stage);
    GameObject* border = BuildBackstop(tuning, plan);
    GameObject* aiKeeper = BuildGoalKeepers(tuning, plan);
    // Has to follow both the table and the pieces: the zones refer to the serving spots of the one
    // and the puck's body of the other.
    BuildStallZones(tuning, plan, table, pieces.puckBody);
    BuildPlayerController(pieces);

    // The screens and the referees: score keeper, clock, arena generator, screen fitting.
    UiManager* ui = BuildScreenController(tuning, stage, pieces);
    // The screens are built around the existing controller. The score keeper, the arena generator
    // and the power-ups all read the result, so this comes before them.
    const MatchInterface screens = BuildMatchInterface(*ui, tuning);
    engine::UiBuilder::EventSystem();
    ScoreScript* score = BuildScoreKeeper(stage, pieces, screens, ui);
    // Needs the finished score keeper, because it stores the generator in it.
    BuildArenaGenerator(tuning, plan, table, obstacles, pieces, border, aiKeeper, screens, score);
    BuildPowerUps(scene, plan, stage, pieces, screens, *score);
    BuildScreenFitting(tuning, stage, pieces);
}

}  // namespace game
