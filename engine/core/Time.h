/*
 * Keeps one program-wide set of clock values that Runtime, as friend, writes and other code reads
 * through static getters. The time scale is the exception, since callers may set it. Inside a
 * fixed step deltaTime() and time() switch to the fixed values, so the same game code works in
 * both kinds of update.
 */
#pragma once

namespace engine {

// Frame time, written by the runtime at the start of each frame and of each fixed step.
class Time {
public:
    // Game time: scaled by timeScale and capped per frame.
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float time() { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
    static double realtimeAsDouble() { return realtime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static int frameCount() { return frameCount_; }
    static float timeScale() { return timeScale_; }
    // Negative scales are stored as 0 (-2 becomes 0), so a caller can stop game time but not ask
    // for it to run backwards.
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static bool inFixedTimeStep() { return inFixedStep_; }

private:
    friend class Runtime;

    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    // Totals are doubles because a float past 131072 seconds moves only in steps of 1/64 s,
    // coarser than one fixed step.
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double realtime_ = 0.0;
    static inline double fixedTime_ = 0.0;
    static inline float fixedDeltaTime_ = 1.0f / 120.0f;
    static inline float maximumDeltaTime_ = 1.0f / 3.0f;
    static inline float timeScale_ = 1.0f;
    static inline int frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
