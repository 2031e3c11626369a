#pragma once

#include <deque>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Vector2.h"
#include "engine/input/Touch.h"

namespace game {

// Plays the lower paddle for demos and soak runs, through the same touch events a finger
// makes; and, when asked, ends the program once the result panel has been shown.
class AutoplayBot : public engine::Component {
public:
    bool quitWhenFinished = true;
    float reach = 3.0f;  // how far up its half the bot goes for the puck
    // A quick hand, not a teleport: a finger that jumps across the table in one frame hits the
    // puck at hundreds of units per second, which no player does for long.
    float fingerSpeed = 40.0f;
    // From a beginner (0) to an expert (1): slower eyes, a slower hand and a shakier aim below
    // 1. Empty plays as the bot always has, drawing nothing more from the random source.
    std::optional<float> skill;

    // What a skill means for the hand, before the per-rally draws.
    struct Limits {
        float reactionSeconds;  // how old the puck's position is when the bot acts on it
        float fingerSpeed;      // units per second
        float aimError;         // largest miss of the strike point, in units
    };
    static Limits LimitsAt(float skill);

    void Start() override;
    void Update() override;

    int touchesSent() const { return touchesSent_; }

private:
    engine::Vector2 Aim();
    engine::Vector2 SeenPuck(engine::Vector2 now);
    void Touch(engine::TouchPhase phase, engine::Vector2 world);
    bool HoldsPuck() const;

    engine::ObjectRef puck_;
    engine::ObjectRef paddle_;
    engine::ObjectRef cupWon_;  // the cup match scene's cup-won panel, if any
    engine::Vector2 finger_;
    // Where on the far end the next shot goes; drawn anew each time the puck comes over, so a
    // rally against a waiting paddle does not repeat for ever.
    float shotX_ = 0.0f;
    bool puckWasAway_ = true;
    bool fingerDown_ = false;
    int touchesSent_ = 0;
    int framesSinceResult_ = -1;

    // With a skill: the puck as the eyes saw it lately, and this rally's misjudgement.
    struct Sighting {
        double time;
        engine::Vector2 position;
    };
    std::deque<Sighting> seen_;
    Limits limits_{0.0f, 0.0f, 0.0f};
    float reaction_ = 0.0f;
    engine::Vector2 aimMiss_;
    float heldFor_ = 0.0f;    // how long the paddle has held a grabbed puck
    float rattleFor_ = 0.0f;  // how long the puck has stayed about the centre line
};

}  // namespace game
