#pragma once

#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

// The lines captured at `level` that contain `naming` (every line at that level when it is
// empty). Tests check that a fault was reported, how gravely and what it names, never its wording.
inline int Logged(const LogCapture& log, LogLevel level, std::string_view naming = {}) {
    int count = 0;
    for (const LogCapture::Line& line : log.lines()) {
        if (line.level == level && line.text.find(naming) != std::string::npos) ++count;
    }
    return count;
}

}  // namespace engine
