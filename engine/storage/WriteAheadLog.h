#pragma once

#include <cstddef>
#include <string>

namespace engine {

// What SQLite's recovery will keep of a write-ahead log, worked out from the file alone (SQLite
// reads frames up to the first one that fails its checksum and silently drops the rest).
// Frames of an older log generation (other salts) and a torn last write are normal; intact
// frames of this generation beyond a damaged one are changes that will be lost.
struct WalInspection {
    bool headerDamaged = false;  // the log has frames but a header SQLite rejects
    std::size_t frames = 0;      // complete frames in the file
    std::size_t kept = 0;        // frames recovery keeps (up to the last commit it can read)
    std::size_t firstBad = 0;    // index of the first frame that fails, when lost > 0
    std::size_t lost = 0;        // intact frames of this generation after the first bad one

    bool LosesFrames() const { return headerDamaged || lost > 0; }
};

class WriteAheadLog {
public:
    // An absent, empty or unreadable file inspects as a log with nothing to lose.
    static WalInspection Inspect(const std::string& walPath);
};

}  // namespace engine
