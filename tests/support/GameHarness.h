#pragma once

#include <functional>
#include <string>

namespace support {

// Starts the engine the way the game does, without a window and on a virtual clock, with a
// save store of its own in a fresh temporary directory.
class GameHarness {
public:
    explicit GameHarness(int screenWidth = 1080, int screenHeight = 2340);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Loads the start scene as the process does and runs until "menu" is the active scene.
    bool Boot(int maxFrames = 10);
    void LoadScene(int buildIndex);
    void Frames(int count);
    // Runs frames until the condition holds; false if it did not within maxFrames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);
    // After loading a match scene: runs until its table is built and its lookup grid is full.
    // The flag may still be down from the last match until the new arena starts.
    bool RunUntilTableReady(int maxFrames = 600);

    // The back key (Escape on a desktop, the system back key on a phone), pressed and released;
    // the press is seen in the next frame and the release in the one after.
    static void PressBack();

    const std::string& dataDir() const { return dataDir_; }
    // Frames last 1/60 s unless a test asks for the match's own 120 per second.
    void SetFrameSeconds(double seconds) { frameSeconds_ = seconds; }
    static constexpr double kFrameSeconds = 1.0 / 60.0;

private:
    std::string dataDir_;
    double frameSeconds_ = kFrameSeconds;
};

}  // namespace support
