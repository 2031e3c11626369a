#pragma once

#include <chrono>

namespace engine {

// Where frame time comes from: the real clock in a window, a virtual one headless and in tests.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;  // seconds
};

class RealClock final : public Clock {
public:
    RealClock() : start_(std::chrono::steady_clock::now()) {}
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

// Moves only when advanced. Tests may derive one that also charges time for work done.
class VirtualClock : public Clock {
public:
    double Now() const override { return now_; }
    virtual void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0.0;
};

}  // namespace engine
