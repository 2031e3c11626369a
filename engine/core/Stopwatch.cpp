/*
 * Measures seconds since the last Restart on the runtime's clock, so under a virtual clock it
 * moves only when advanced.
 */
#include "engine/core/Stopwatch.h"

#include <cmath>

#include "engine/core/Runtime.h"

namespace engine {

void Stopwatch::Restart() {
    start_ = Runtime::RealtimeNow();
}

double Stopwatch::ElapsedSeconds() const {
    return Runtime::RealtimeNow() - start_;
}

long long Stopwatch::ElapsedMilliseconds() const {
    return static_cast<long long>(std::floor(ElapsedSeconds() * 1000.0));
}

}  // namespace engine
