/*
 * Plays a series of bot matches without a person and prints a table of results per skill and
 * opponent. Launch lays out the rows and leaves an object that survives scene changes; Update
 * starts matches, watches the score and moves on when the result panel shows or the time cap
 * passes. The scene-loaded handler puts a bot of the row's skill into each match scene. The
 * running match number ties these together, since dividing it by the matches per row gives the
 * row.
 */
#include "game/devtools/BalanceRun.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/devtools/AutoplayBot.h"
#include "game/devtools/DirectMatch.h"
#include "game/match/ScoreScript.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/UiManager.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

const char* const kDifficultyNames[] = {"Easy", "Medium", "Hard"};

size_t OpponentCount(const BalancePlan& plan) {
    return plan.difficulties.size() + plan.levels.size();
}

}  // namespace

void BalanceRun::Launch(const BalancePlan& plan) {
    engine::GameObject* object = engine::GameObject::Create("BalanceRun");
    engine::DontDestroyOnLoad(object);
    BalanceRun* run = object->AddComponent<BalanceRun>();
    run->plan = plan;
    // StartNextMatch finds the opponent again from the row number alone, so this order must hold:
    // skills outside, then difficulties, then levels.
    for (const float skill : plan.skills) {
        for (const int difficulty : plan.difficulties) {
            Row row;
            row.skill = skill;
            row.opponent = difficulty >= 0 && difficulty < 3 ? kDifficultyNames[difficulty] : "?";
            run->rows_.push_back(row);
        }
        for (const int level : plan.levels) {
            Row row;
            row.skill = skill;
            row.opponent = "Level " + std::to_string(level + 1);
            run->rows_.push_back(row);
        }
    }
    engine::Log::Info("balance: ", run->rows_.size(), " rows of ", plan.matches, " matches");
}

void BalanceRun::OnEnable() {
    engine::SceneManager::sceneLoaded().Subscribe(this, [this](engine::Scene& scene) {
        // Other scenes, and match scenes loaded while no run is playing, get no bot.
        if (scene.buildIndex() != kMatchScene || !playing_) return;
        auto* bot = scene.CreateGameObject("AutoplayBot")->AddComponent<AutoplayBot>();
        // The bot would otherwise end the program after the first result panel.
        bot->quitWhenFinished = false;
        bot->skill = rows_[static_cast<size_t>(currentMatch_ / plan.matches)].skill;
        loaded_ = true;
    });
}

void BalanceRun::OnDisable() {
    engine::SceneManager::sceneLoaded().UnsubscribeOwner(this);
}

void BalanceRun::StartNextMatch() {
    // A plan without rows or with zero matches also ends here, before the division and the
    // remainder below could divide by zero.
    if (nextMatch_ >= static_cast<int>(rows_.size()) * plan.matches) {
        Finish();
        return;
    }
    currentMatch_ = nextMatch_++;
    const size_t row = static_cast<size_t>(currentMatch_ / plan.matches);
    // With three difficulties, one level and ten matches per row, match 57 is in row 5, and 5 % 4
    // = 1 picks the second difficulty for the second skill.
    const size_t opponent = row % OpponentCount(plan);
    DirectMatch match;
    // One table and no power-up for every row, so that the rows differ by the opponent alone.
    match.powerUp = static_cast<int>(GameValues::PowerUps::None);
    if (opponent < plan.difficulties.size()) {
        match.difficulty = plan.difficulties[opponent];
        match.layout = 2;
        match.obstacles = 0;
    } else {
        match.level = plan.levels[opponent - plan.difficulties.size()];
    }
    // The state is reset before the match is started, because the scene-loaded handler tests
    // playing_ and sets loaded_; resetting afterwards could wipe out what it set.
    playing_ = true;
    loaded_ = false;
    seenLoading_ = false;
    decided_ = false;
    playStart_ = -1.0;
    loadTime_ = engine::Time::timeAsDouble();
    StartDirectMatch(match);
}

void BalanceRun::Record(int goalsFor, int goalsAgainst, bool finished) {
    Row& row = rows_[static_cast<size_t>(currentMatch_ / plan.matches)];
    row.played += 1;
    row.goalsFor += goalsFor;
    row.goalsAgainst += goalsAgainst;
    if (finished && goalsFor > goalsAgainst) row.won += 1;
    if (!finished) row.unfinished += 1;
    // A match that never got past loading has no start time and adds nothing to the length, though
    // it still counts as played.
    if (playStart_ >= 0.0) row.seconds += engine::Time::timeAsDouble() - playStart_;
}

void BalanceRun::Update() {
    if (finished_) return;
    // Finish clears playing_ too, but the check above returns first, so this branch runs only
    // before the first match.
    if (!playing_) {
        // Hundreds of matches would bury the table under their log lines; warnings still show.
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        StartNextMatch();
        return;
    }
    const double now = engine::Time::timeAsDouble();
    // Until the new scene is in, the score and the flags are still the last match's.
    const ScoreScript* score =
        loaded_ ? engine::GameObject::FindObjectOfType<ScoreScript>() : nullptr;
    if (loaded_) {
        // The flags may still hold the last match's values until the new table starts loading.
        if (GameValues.isGameLoading) seenLoading_ = true;
        // Play begins once loading has been seen to start and then to end, with the pause over.
        // Testing only for "not loading" could start the clock on flags left from the last match.
        if (playStart_ < 0.0 && seenLoading_ && !GameValues.isGameLoading && !GameValues.pause)
            playStart_ = now;
    }
    // The score stays at its limit until the panel appears, so decided_ keeps later frames from
    // recording the match again.
    if (score != nullptr && !decided_ &&
        (score->PlayerScore() >= score->MaxScore || score->AiScore() >= score->MaxScore)) {
        Record(score->PlayerScore(), score->AiScore(), true);
        decided_ = true;
    }
    const UiManager* ui = loaded_ ? UiManager::Instance() : nullptr;
    const engine::GameObject* result = ui != nullptr ? ui->CanvasRestart.get() : nullptr;
    if (decided_ && result != nullptr && result->activeInHierarchy()) {
        StartNextMatch();
    } else if (now - loadTime_ > plan.matchCapSeconds) {
        if (!decided_) {
            Record(score != nullptr ? score->PlayerScore() : 0,
                   score != nullptr ? score->AiScore() : 0, false);
        }
        StartNextMatch();
    }
}

std::string BalanceRun::Table(const std::vector<Row>& rows) {
    std::string table =
        "skill  opponent   matches  won  win rate  goals for  goals against  length s  "
        "unfinished\n";
    char line[160];
    for (const Row& row : rows) {
        // A row without matches divides by 1 and prints zeros.
        const double n = row.played > 0 ? row.played : 1;
        std::snprintf(line, sizeof line,
                      "%5.2f  %-9s  %7d  %3d  %6.0f %%  %9.2f  %13.2f  %8.1f  %10d\n",
                      static_cast<double>(row.skill), row.opponent.c_str(), row.played, row.won,
                      100.0 * row.won / n, row.goalsFor / n, row.goalsAgainst / n, row.seconds / n,
                      row.unfinished);
        table += line;
    }
    return table;
}

void BalanceRun::Finish() {
    // The level goes back to Info first, or the closing message below would be filtered out.
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    std::fputs(Table(rows_).c_str(), stdout);
    std::fflush(stdout);
    engine::Log::Info("balance: ", nextMatch_, " matches played");
    playing_ = false;
    finished_ = true;
    engine::Application::Quit();
}

}  // namespace game
