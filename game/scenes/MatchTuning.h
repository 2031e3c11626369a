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
        float angularDrag = 2.0f;
        float trailTime = 0.18f;  // seconds the light trail lingers
    };
    struct Paddle {
        float radius = 0.6f;
        float mass = 5.0f;
        float centreGap = 0.15f;  // how close to the centre line a paddle's box reaches
        float bounciness = 0.6f;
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

    struct Table {
        float borderBounciness = 0.9f;  // the backstop behind the walls
    };
    // Obstacle sizes before the environment's pixel-density correction.
    struct Obstacles {
        float circleRadius = 0.55f;
        float stickLength = 2.4f;
        float stickThickness = 0.3f;
        float portalRadius = 0.45f;
    };
    struct Rewards {
        // A level's first win once the whole ladder is open (else the state store's 30).
        int ladderOpenCoinAmount = 6000;
    };
    // The table's neon: what glows and in which colour.
    struct Look {
        float bloomIntensity = 0.55f;
        engine::Color background{0.01f, 0.005f, 0.04f, 1.0f};  // behind the table
        // Environment n's slowly drifting glow (cycled if there are fewer entries).
        std::vector<engine::Color> hazes{{0.5f, 0.3f, 1.0f, 0.18f}, {1.0f, 0.2f, 0.7f, 0.18f},
                                         {0.3f, 0.9f, 1.0f, 0.18f}, {1.0f, 0.45f, 0.1f, 0.2f},
                                         {0.4f, 1.0f, 0.3f, 0.16f}, {1.0f, 0.4f, 0.8f, 0.2f}};
        engine::Color circle{1.0f, 0.8f, 0.2f, 1.0f};
        engine::Color circleGlow{1.0f, 0.8f, 0.2f, 0.6f};
        engine::Color stick{0.6f, 1.0f, 0.3f, 1.0f};
        engine::Color portal{0.7f, 0.4f, 1.0f, 1.0f};
        engine::Color puckGlow{1.0f, 0.3f, 0.9f, 1.0f};
        engine::Color puckLight{1.0f, 0.4f, 0.9f, 0.35f};
        engine::Color spark{1.0f, 0.8f, 0.2f, 1.0f};
        engine::Color freeze{0.6f, 0.9f, 1.0f, 0.7f};  // over a frozen paddle
        engine::Color winRibbon{1.0f, 0.8f, 0.2f, 1.0f};
        engine::Color frozenEffect{0.6f, 0.9f, 1.0f, 1.0f};
        engine::Color powerUpEffect{0.7f, 0.4f, 1.0f, 1.0f};
    };
    // The overlay, pause and result panels.
    struct Screens {
        struct Colors {
            engine::Color main{0.15f, 0.95f, 1.0f, 1.0f};      // captions, labels, the loading bar
            engine::Color highlight{1.0f, 0.2f, 0.85f, 1.0f};  // the headline, the main buttons
            engine::Color coin{1.0f, 0.75f, 0.2f, 1.0f};       // coins, the clock, a draw
            engine::Color alert{1.0f, 0.3f, 0.35f, 1.0f};      // the player's score, a loss
            engine::Color win{0.5f, 1.0f, 0.35f, 1.0f};        // a win, a power-up's time left
            engine::Color button{0.3f, 0.35f, 1.0f, 1.0f};     // the other buttons
            engine::Color nextButton{0.2f, 0.8f, 0.45f, 1.0f};
            engine::Color shade{0.02f, 0.01f, 0.08f, 0.86f};  // behind the panels
            engine::Color loadingBackdrop{0.02f, 0.01f, 0.07f, 1.0f};
            engine::Color finalScore{0.92f, 0.95f, 1.0f, 1.0f};
            engine::Color coinPopup{0.1f, 0.05f, 0.2f, 0.95f};
        };
        struct TextSizes {
            int score = 110;
            int resultCaption = 110;  // "YOU WIN!", "DRAW", "YOU LOSE", "PAUSED"
            int headline = 72;        // "GET READY", "EXTRA TIME", "KNOCKOUT"
            int countDown = 64;       // grows to five times this on every number
            int finalScore = 84;
            int coinPopup = 120;
            int cupWon = 120;
        };
        // The big reward pop-up: it grows in, holds, and shrinks away.
        struct CoinPopup {
            float seconds = 2.8f;
            float growSeconds = 0.35f;
            float shrinkSeconds = 0.4f;
        };
        Colors colors;
        TextSizes textSizes;
        CoinPopup coinPopup;
    };

    Puck puck;
    Paddle paddle;
    Ai ai;
    Clock clock;
    GoalKeeper goalKeeper;
    CameraFit camera;
    std::vector<BarColor> barColors;
    Table table;
    Obstacles obstacles;
    Rewards rewards;
    Look look;
    Screens screens;

    static MatchTuning Load();
    // Reads text already loaded; `source` names it in log lines.
    static MatchTuning FromText(const std::string& text, const std::string& source);

private:
    static MatchTuning Checked(const std::optional<engine::json_detail::Json>& json,
                               const std::string& why, const std::string& source);
};

NEON_JSON_RECORD(MatchTuning::Puck, radius, mass, drag, bounciness, friction, MaxSpeed,
                 maxWaitingTime, servingY, angularDrag, trailTime);
NEON_JSON_RECORD(MatchTuning::Paddle, radius, mass, centreGap, bounciness);
NEON_JSON_RECORD(MatchTuning::Ai, MaxMovementSpeed);
NEON_JSON_RECORD(MatchTuning::Clock, timeRemaining, countDownTime);
NEON_JSON_RECORD(MatchTuning::GoalKeeper, cupFinalSpeed, width);
NEON_JSON_RECORD(MatchTuning::CameraFit, marginX, marginY, goalShake);
NEON_JSON_RECORD(MatchTuning::Table, borderBounciness);
NEON_JSON_RECORD(MatchTuning::Obstacles, circleRadius, stickLength, stickThickness, portalRadius);
NEON_JSON_RECORD(MatchTuning::Rewards, ladderOpenCoinAmount);
NEON_JSON_RECORD(MatchTuning::Look, bloomIntensity, background, hazes, circle, circleGlow, stick,
                 portal, puckGlow, puckLight, spark, freeze, winRibbon, frozenEffect,
                 powerUpEffect);
NEON_JSON_RECORD(MatchTuning::Screens::Colors, main, highlight, coin, alert, win, button,
                 nextButton, shade, loadingBackdrop, finalScore, coinPopup);
NEON_JSON_RECORD(MatchTuning::Screens::TextSizes, score, resultCaption, headline, countDown,
                 finalScore, coinPopup, cupWon);
NEON_JSON_RECORD(MatchTuning::Screens::CoinPopup, seconds, growSeconds, shrinkSeconds);
NEON_JSON_RECORD(MatchTuning::Screens, colors, textSizes, coinPopup);
NEON_JSON_RECORD(MatchTuning, puck, paddle, ai, clock, goalKeeper, camera, barColors, table,
                 obstacles, rewards, look, screens);

}  // namespace game
