#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

// A broken promise stops the run with its reason, so libFuzzer keeps the input that broke it.
#define FUZZ_CHECK(condition, why)                                                            \
    do {                                                                                      \
        if (!(condition)) {                                                                   \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", why, __FILE__, __LINE__); \
            std::abort();                                                                     \
        }                                                                                     \
    } while (0)

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A directory of this process only, made on first use and reused by every input.
std::string ScratchDirectory();

// Collects what one input makes the game log (and keeps it off stderr, which would cost more
// than the input itself).
class Journal {
public:
    bool Logged() const { return !capture_.lines().empty(); }
    bool LoggedProblem() const;

private:
    engine::LogCapture capture_;
};

}  // namespace fuzz
