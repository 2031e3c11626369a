#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Creates tweens and runs them once per frame, after Invoke timers and before LateUpdate. A
// tween made now first moves in this frame's tween step, or in the next one when it is made
// by a tween callback. Transform tweens stop silently once their object is destroyed.
class Tweens {
public:
    // World position.
    static Tween Move(Transform& transform, Vector3 to, float duration);
    static Tween MoveLocal(Transform& transform, Vector3 to, float duration);
    static Tween Scale(Transform& transform, Vector3 to, float duration);
    static Tween Scale(Transform& transform, float to, float duration);
    // Local Euler angles, interpolated as numbers: 0 to 360 is a full turn.
    static Tween Rotate(Transform& transform, Vector3 eulerTo, float duration);

    // Random shakes of the local position, scale or Euler angles that fade out and end exactly
    // where they began (default ease Linear). A float strength shakes x and y (position,
    // scale) or z (rotation), the axes a 2-D scene shows. vibrato: swings per second;
    // randomness (degrees, 0..180): how far each swing may stray from straight back.
    static Tween ShakePosition(Transform& transform, float duration, float strength,
                               int vibrato = 10, float randomness = 90.0f);
    static Tween ShakePosition(Transform& transform, float duration, Vector3 strength,
                               int vibrato = 10, float randomness = 90.0f);
    static Tween ShakeScale(Transform& transform, float duration, float strength, int vibrato = 10,
                            float randomness = 90.0f);
    static Tween ShakeScale(Transform& transform, float duration, Vector3 strength,
                            int vibrato = 10, float randomness = 90.0f);
    static Tween ShakeRotation(Transform& transform, float duration, float strength,
                               int vibrato = 10, float randomness = 90.0f);
    static Tween ShakeRotation(Transform& transform, float duration, Vector3 strength,
                               int vibrato = 10, float randomness = 90.0f);

    // Any value reached through a getter and a setter (ints are rounded). Give the tween a
    // target with SetTarget when the setter reaches into an object that may be destroyed.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration);
    static Tween To(std::function<int()> getter, std::function<void(int)> setter, int to,
                    float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                    Vector2 to, float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    Vector3 to, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                    float duration);
    // Lambdas pick the value type from the getter, so a float tween to `0` stays a float tween.
    template <class Getter, class Setter, class Value>
    static Tween To(Getter getter, Setter setter, Value to, float duration) {
        using T = std::decay_t<std::invoke_result_t<Getter&>>;
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, int> ||
                          std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                          std::is_same_v<T, Color>,
                      "tweened values are float, int, Vector2, Vector3 or Color");
        T end;
        if constexpr (std::is_same_v<T, int> && std::is_floating_point_v<Value>) {
            end = static_cast<int>(std::lround(to));
        } else {
            end = static_cast<T>(to);
        }
        return To(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)),
                  end, duration);
    }

    static Sequence CreateSequence();

    // Every tween of the game stops (also those that completing ones start). Returns how
    // many were running.
    static int KillAll(bool complete = false);
    static int Kill(const std::string& id, bool complete = false);
    // The tweens whose target is this lifetime (e.g. GameObject::lifetime()).
    static int Kill(const std::weak_ptr<const void>& target, bool complete = false);
    static int ActiveCount();

private:
    // Hands a new tween to the frame loop.
    static Tween Launch(std::shared_ptr<TweenState> state, float duration);
};

}  // namespace engine
