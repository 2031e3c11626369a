#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

// What one balance run plays: every skill against every opponent, `matches` times each.
struct BalancePlan {
    int matches = 10;
    std::vector<float> skills{0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    std::vector<int> difficulties{0, 1, 2};             // Easy, Medium, Hard in free play
    std::vector<int> levels{0, 19, 63, 127, 199, 254};  // zero-based: levels 1, 20 ... 255
    // A match nobody wins in this much play (a puck stuck for good) counts as unfinished.
    double matchCapSeconds = 600.0;
};

// Plays the plan headless, one match after another through the real match scene, with the
// bot at each skill holding the lower paddle; then prints the table and ends the program.
class BalanceRun : public engine::Component {
public:
    struct Row {
        float skill = 0.0f;
        std::string opponent;
        int played = 0;
        int won = 0;
        int unfinished = 0;
        int goalsFor = 0;
        int goalsAgainst = 0;
        double seconds = 0.0;  // of play, from the end of the countdown to the deciding goal
    };

    BalancePlan plan;

    // Creates the run (it survives the match scenes' loads); it starts at the next frame.
    static void Launch(const BalancePlan& plan);
    static std::string Table(const std::vector<Row>& rows);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    const std::vector<Row>& rows() const { return rows_; }

private:
    void StartNextMatch();
    void Record(int goalsFor, int goalsAgainst, bool finished);
    void Finish();

    std::vector<Row> rows_;
    int nextMatch_ = 0;  // over the whole plan, row after row
    int currentMatch_ = 0;
    bool playing_ = false;
    bool finished_ = false;
    bool loaded_ = false;       // the match scene of the current match is in
    bool seenLoading_ = false;  // its table has begun to load
    bool decided_ = false;      // the deciding goal is in; waiting for the result panel
    double playStart_ = -1.0;
    double loadTime_ = 0.0;
};

}  // namespace game
