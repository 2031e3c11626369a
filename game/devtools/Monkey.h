#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {
class Button;
}

namespace game {

// Impatient fingers over every scene and panel: a seeded stream of taps, long presses, drags,
// flings, several fingers at once, fingers that never lift, presses on the edges, the back key,
// trips to the background, lost focus and new screen sizes, all fed through the platform's own
// event path. After each batch of events it checks the game is alive (frames advance, every
// transform is finite, the scene is one of the four); a failure prints the seed, the event and the
// events before it, so the same command replays it. It keeps off the quit button and the back key
// on the menu's first panel; when the game quits all the same, it is started again (Restart).
// Its save grows over the run and an advertisement provider now and then shows a video
// (MonkeyWorld), so the screens behind the cup lock and the video panel get their events too.
class Monkey : public engine::Component {
public:
    struct Plan {
        long events = 1000;
        uint32_t seed = 0;
        // Events begin in batches: this many in one frame, then this many frames to the next
        // batch. Gestures last several frames, so a batch's fingers overlap those before it.
        int eventsPerFrame = 3;
        int framesPerEvent = 1;
        // A match longer than this many frames is left with the back key.
        int matchFrames = 60 * 60;
    };

    // Creates the monkey (it survives scene loads) and starts the game at its start scene.
    static void Launch(const Plan& plan);
    // After a run that ended: when the game quit before the last event (as a player may make it
    // quit), starts it again from its start scene with a fresh game context, and the monkey goes
    // on where it was. False when the run is over (finished, failed, or quitting at once).
    static bool Restart();
    // 0 when every event passed and the run reached its end, 1 otherwise.
    static int ExitCode();
    void Update() override;

    Plan plan;

private:
    struct Step {
        int frame = 0;  // when, in frames from now
        enum class Kind {
            Down,
            Move,
            Up,
            BackDown,
            BackUp,
            Background,
            Foreground,
            Blur,
            Focus,
            Resize,
            AdStarts,
            AdEnds
        };
        Kind kind = Kind::Down;
        int finger = 0;
        engine::Vector2 at{};
        int width = 0;  // Resize
        int height = 0;
        bool flag = false;  // AdStarts: no video to show; AdEnds: a rewarded video watched
    };

    uint32_t Next();
    float Uniform(float low, float high);
    int Below(int n);
    engine::Vector2 AnyPoint();
    engine::Vector2 EdgePoint();
    // Moves a point where a finger goes down off every button that would quit the game; false
    // when no such spot was found.
    bool Safe(engine::Vector2& p) const;
    // What this frame's events look at, gathered once per batch.
    void LookAround();
    // Starts a match scene no tap has reached yet; says so, or returns empty.
    std::string Reach();
    // Moves the save on to its next stage when it is due; says so, or returns empty.
    std::string Grow();
    // The scenes and panels the run reached, and the panels it never showed.
    static std::string Coverage();
    bool ButtonPoint(engine::Vector2& at);
    // Plans the next event's steps and returns its description.
    std::string PlanEvent();
    void Gesture(int finger, engine::Vector2 from, engine::Vector2 to, int moves, int holdFrames,
                 int start, bool lift);
    void Run(const Step& step);
    void Fail(const std::string& why);
    bool BackQuits() const;

    std::vector<const engine::Button*> buttons_;  // live this frame
    size_t menuDepth_ = 0;
    int scene_ = -1;
    int wait_ = 0;
    int lastFrame_ = -1;  // when this run's last event began
    int lastBack_ = -1000;
    int matchFrames_ = 0;
    int nextFinger_ = 100;
    int stuck_ = 0;  // fingers down that will never lift
    std::vector<Step> pending_;
};

}  // namespace game
