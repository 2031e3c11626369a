#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Event.h"

union SDL_Event;

namespace engine {

// Who the engine runs for. The host names itself once, first thing, so that every log line,
// console message, save folder and window carries its name and not the engine's.
struct ApplicationIdentity {
    std::string name = "engine";  // log prefix, console messages, the per-user data folder
    std::string title;            // window title; empty: the name
    std::string dataDirVariable;  // environment variable that moves the save store; empty: none
};

struct ApplicationOptions {
    bool headless = false;
    int frames = -1;               // stop after this many frames; -1 runs until quit
    std::optional<uint32_t> seed;  // empty: drawn from the system; logged either way
    std::string dataDir;           // empty: the identity's variable, else the per-user directory
    int windowWidth = 540;         // a phone in portrait, at half its pixels
    int windowHeight = 1170;
    int headlessWidth = 1080;  // the screen a headless run pretends to have
    int headlessHeight = 2340;
    int headlessFrameLimit = 600;  // a headless run without --frames plays this long
    std::string screenshotPath;    // written as PNG after the last frame when set
    std::string language;          // empty: the stored choice; else this one, then stored
};

// The main loop: real clock and an SDL window when there is a display, otherwise a virtual
// clock with no window at all. Frames follow the runtime's order (engine/core/Runtime.h).
class Application {
public:
    // Also names the log's lines.
    static void SetIdentity(ApplicationIdentity identity);
    static const ApplicationIdentity& identity() { return identity_; }

    // Opens the save store, runs frames until quit or the frame limit; returns the exit code.
    static int Run(const ApplicationOptions& options);
    // Ends the run after this frame; Run returns `exitCode` (a driver that failed says so).
    static void Quit(int exitCode = 0);
    // Whether a window could open here (a display, or a named SDL video driver).
    static bool HasDisplay();
    static bool isHeadless() { return headless_; }
    static bool isFocused() { return focused_; }

    // Frames per second asked of the platform; -1 leaves it to the display.
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static int targetFrameRate() { return targetFrameRate_; }

    // Where the save store lives for this run.
    static std::string ResolveDataDir(const std::string& requested);
    static const std::string& persistentDataPath() { return dataPath_; }
    // Run sets it; a host that steps frames itself (a benchmark) may name one.
    static void SetPersistentDataPath(std::string path) { dataPath_ = std::move(path); }

    // Raised with true when the game goes to the background (or loses focus), false on return.
    static Event<bool>& paused();
    // Called by the event pump; also usable by tests.
    static void NotifyPaused(bool paused);
    // One platform event as the pump takes it: input, quit, background and focus, and (headless,
    // where no window reports it) a new screen size. Synthetic events (PlatformEvents) come here.
    static void HandleEvent(const SDL_Event& event);

private:
    static int RunHeadless(const ApplicationOptions& options);
    static int RunWindowed(const ApplicationOptions& options);

    static inline bool headless_ = true;
    static inline bool focused_ = true;
    static inline bool quit_ = false;
    static inline int quitCode_ = 0;
    static inline int targetFrameRate_ = -1;
    static inline std::string dataPath_;
    static inline ApplicationIdentity identity_;
};

}  // namespace engine
