#pragma once

namespace game {

// The persistent scene loader as the screens below it see it (`PerformanceMonitor` implements it).
class SceneLoader {
public:
    virtual ~SceneLoader() = default;
    virtual void LoadScene(int buildIndex) = 0;

    // Through the live loader when there is one; a match started without the start scene (from
    // the command line or a test) loads directly.
    static void Open(int buildIndex);

protected:
    SceneLoader() = default;
    SceneLoader(const SceneLoader&) = default;
    SceneLoader& operator=(const SceneLoader&) = default;
};

}  // namespace game
