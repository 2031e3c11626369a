#pragma once

#include <string>

namespace engine {

// Device services: vibration, and facts the game only writes to its log.
class Device {
public:
    // A short rumble where the device has one; nothing where not (or headless).
    static void Vibrate();
    static int vibrationCount() { return vibrations_; }  // what a headless run would have felt

    static bool IsChromeOS();
    static bool IsPCGamesDevice();
    static bool HasKeyboard();
    static std::string Describe();  // platform, CPU count, memory, display, for the log

private:
    static inline int vibrations_ = 0;
};

}  // namespace engine
