#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {

class Scene;

// The progress of a scene load; done once the new scene has replaced the old one.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }

private:
    friend class Runtime;
    friend struct WorldState;
    bool done_ = false;
};

// Scenes are builder functions registered by build index and name. A load replaces every
// object of the current scene (except those kept by DontDestroyOnLoad) at the end of the frame.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(int buildIndex, std::string name, Builder builder);
    static void ClearRegistry();
    static int sceneCountInBuildSettings();

    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    static Scene& GetActiveScene();
    // Raised after a scene has been built and awoken.
    static Event<Scene&>& sceneLoaded();
};

}  // namespace engine
