#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/AnimationClip.h"

namespace engine {

// Plays named states (procedural clips) on independent layers; each frame, in Update, the
// state of every layer poses the object. Play restarts a state from its start.
class Animator : public Component {
public:
    float speed = 1.0f;
    bool useUnscaledTime = false;  // keeps menus moving while the game is paused
    std::string defaultState;      // played on layer 0 whenever the animator is enabled

    void AddState(const std::string& name, AnimationClip clip);
    bool HasState(const std::string& name) const { return states_.count(name) > 0; }

    // Starts `state` on `layer` at normalizedTime (0: its start) and poses the object at once.
    void Play(const std::string& state, int layer = 0, float normalizedTime = 0.0f);
    void Stop(int layer = 0);

    // The state last played on the layer; empty when none.
    const std::string& currentState(int layer = 0) const;
    // Runs completed so far: 0.5 halfway through the first run, 1 or more once a one-shot ended.
    float normalizedTime(int layer = 0) const;
    // A looping state plays until stopped; a one-shot until it reaches its end.
    bool IsPlaying(int layer = 0) const;

    void OnEnable() override;
    void Update() override;

private:
    struct Layer {
        std::string state;
        double time = 0.0;  // seconds into the state
        bool playing = false;
        int startFrame = -1;
    };
    const Layer* FindLayer(int layer) const;
    void Pose(Layer& layer);

    std::map<std::string, AnimationClip> states_;
    std::vector<Layer> layers_;
};

}  // namespace engine
