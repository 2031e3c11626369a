#pragma once

namespace engine {

// A millisecond stopwatch on the runtime's clock: real time in a window; in tests and headless
// runs the virtual clock, which stands still within a frame, so what it measures replays.
class Stopwatch {
public:
    // Starts from now.
    void Restart();
    double ElapsedSeconds() const;
    // Whole milliseconds since the last restart.
    long long ElapsedMilliseconds() const;

private:
    double start_ = 0.0;
};

}  // namespace engine
