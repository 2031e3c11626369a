#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/storage/JsonUtility.h"
#include "game/arena/BarColor.h"

namespace game {

// The match scenes' scene values, read from data/match/tuning.json. A file that cannot be read,
// a field that is missing, of the wrong kind or out of its range (MatchTuning.cpp lists the
// ranges) is logged with the file and the field, and the built-in value plays.
struct MatchTuning {
    static constexpr const char* kTuningPath = "match/tuning.json";

    struct Puck {
        float radius = 0.4f;
        float mass = 1.0f;
        float drag = 0.25f;
        float bounciness = 0.92f;
        float friction = 0.02f;
        float MaxSpeed = 22.0f;
        float maxWaitingTime = 6.0f;
        float servingY = 3.2f;
    };
    struct Paddle {
        float radius = 0.6f;
        float mass = 5.0f;
        float centreGap = 0.15f;  // how close to the centre line a paddle's box reaches
    };
    struct Ai {
        float MaxMovementSpeed = 10.0f;
    };
    struct Clock {
        float timeRemaining = 90.0f;
        int countDownTime = 3;
    };
    struct GoalKeeper {
        float cupFinalSpeed = 1.2f;  // a cup keeper steps twice a frame: 2.4 u/s in all
        float width = 1.6f;
    };
    struct CameraFit {
        float marginX = 0.5f;
        float marginY = 2.0f;
        float goalShake = 0.18f;  // world units the picture jumps when a goal goes in
    };

    Puck puck;
    Paddle paddle;
    Ai ai;
    Clock clock;
    GoalKeeper goalKeeper;
    CameraFit camera;
    std::vector<BarColor> barColors;

    static MatchTuning Load();
    // Reads text already loaded; `source` names it in log lines.
    static MatchTuning FromText(const std::string& text, const std::string& source);

private:
    static MatchTuning Checked(const std::optional<engine::json_detail::Json>& json,
                               const std::string& why, const std::string& source);
};

NEON_JSON_RECORD(MatchTuning::Puck, radius, mass, drag, bounciness, friction, MaxSpeed,
                 maxWaitingTime, servingY);
NEON_JSON_RECORD(MatchTuning::Paddle, radius, mass, centreGap);
NEON_JSON_RECORD(MatchTuning::Ai, MaxMovementSpeed);
NEON_JSON_RECORD(MatchTuning::Clock, timeRemaining, countDownTime);
NEON_JSON_RECORD(MatchTuning::GoalKeeper, cupFinalSpeed, width);
NEON_JSON_RECORD(MatchTuning::CameraFit, marginX, marginY, goalShake);
NEON_JSON_RECORD(MatchTuning, puck, paddle, ai, clock, goalKeeper, camera, barColors);

}  // namespace game
