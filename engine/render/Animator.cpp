/*
 * Runs named clips on layers and poses the object through each clip's sample function. Play sets a
 * layer's clock and poses at once; Update then advances the layers that are playing, and Pose
 * turns their seconds into progress and ends one-shots. A sample function may call back into the
 * animator, so the code avoids using a layer reference after Pose.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// currentState returns a reference, so the empty answer needs a string that outlives the call.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

}  // namespace

void Animator::AddState(const std::string& name, AnimationClip clip) {
    // Layers hold the state's name and not its clip, so replacing a state also changes what a
    // layer already playing it shows from its next pose on.
    states_[name] = std::move(clip);
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    const auto it = states_.find(state);
    if (it == states_.end()) {
        Log::Warning("Animator on '", gameObject().name(), "' has no state \"", state, "\"");
        return;
    }
    if (layer < 0) layer = 0;
    // Layers appear on demand; those skipped on the way have no state and do not play.
    if (static_cast<size_t>(layer) >= layers_.size())
        layers_.resize(static_cast<size_t>(layer) + 1);
    Layer& l = layers_[static_cast<size_t>(layer)];
    l.state = state;
    // Progress becomes seconds: 0.5 of a 2 second clip starts at 1 second.
    l.time = std::max(0.0f, normalizedTime) * std::max(it->second.length, 0.0f);
    l.playing = true;
    l.startFrame = Time::frameCount();  // the frame it starts in shows its first pose
    Pose(l);
}

void Animator::Stop(int layer) {
    if (layer >= 0 && static_cast<size_t>(layer) < layers_.size())
        layers_[static_cast<size_t>(layer)].playing = false;
}

const Animator::Layer* Animator::FindLayer(int layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return nullptr;
    return &layers_[static_cast<size_t>(layer)];
}

const std::string& Animator::currentState(int layer) const {
    const Layer* l = FindLayer(layer);
    return l != nullptr ? l->state : Empty();
}

float Animator::normalizedTime(int layer) const {
    const Layer* l = FindLayer(layer);
    if (l == nullptr || l->state.empty()) return 0.0f;
    const auto it = states_.find(l->state);
    const float length = it != states_.end() ? it->second.length : 0.0f;
    if (length <= 0.0f) return 1.0f;
    return static_cast<float>(l->time / length);
}

bool Animator::IsPlaying(int layer) const {
    const Layer* l = FindLayer(layer);
    return l != nullptr && l->playing;
}

void Animator::OnEnable() {
    if (!defaultState.empty()) Play(defaultState);
}

void Animator::Update() {
    const double dt = (useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
    // By index: a clip may play a state on another layer, which can grow the list.
    for (size_t i = 0; i < layers_.size(); ++i) {
        Layer& l = layers_[i];
        if (!l.playing) continue;
        // A layer that a clip adds during this loop is reached in the same pass; this test keeps
        // its clock at the start.
        if (l.startFrame != Time::frameCount()) l.time += dt;
        Pose(l);
        if (!isActiveAndEnabled()) return;  // a clip may switch its own object off
    }
}

void Animator::Pose(Layer& l) {
    const auto it = states_.find(l.state);
    if (it == states_.end()) {
        l.playing = false;
        return;
    }
    const AnimationClip& clip = it->second;
    const double length = std::max(clip.length, 0.0f);
    float t = 1.0f;
    if (length > 0.0) {
        // A negative speed runs the clock backwards; it holds at the start and does not wrap.
        l.time = std::max(0.0, l.time);
        if (clip.loop) {
            // At 5 seconds into a 2 second loop the remainder is 1, so t is 0.5; at exactly 2
            // seconds it is back to 0.
            t = static_cast<float>(std::fmod(l.time, length) / length);
        } else {
            t = static_cast<float>(std::min(l.time / length, 1.0));
        }
    }
    // Cleared before the last sample, so a clip that plays a new state on its own layer from there
    // keeps it playing.
    if (!clip.loop && (length <= 0.0 || l.time >= length)) l.playing = false;
    // Nothing of `l` is used after the call: the clip may play other states.
    if (clip.sample) clip.sample(gameObject(), t);
}

}  // namespace engine
