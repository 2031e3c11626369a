/*
 * Springs the title's words from zero scale to full size, staggered, and recolours the third
 * word's glow on a timer. OnEnable starts one coroutine per word and a named repeating call;
 * OnDisable stops the coroutines through the handles kept in routines_.
 */
#include "game/screens/TitleAppearEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/render/SpriteGlow.h"
#include "engine/tween/Tweens.h"

namespace game {

void TitleAppearEffect::OnEnable() {
    engine::Application::SetTargetFrameRate(kFrameRate);
    const std::array<engine::ObjectRef, 3> words{TitleWordFirst, TitleWordSecond, TitleWordThird};
    const std::array<engine::Vector3, 3> sizes{TitleWordFirstSize, TitleWordSecondSize,
                                               TitleWordThirdSize};
    for (const engine::ObjectRef& word : words) {
        // Hidden before the coroutines start, so no word stands at full size while its delay runs.
        if (word) word->transform().SetLocalScale(engine::Vector3::zero());
    }
    for (int i = 0; i < 3; ++i) {
        // The delays come to 0, 0.3 and 0.6 seconds, and the logged numbers to 1, 2 and 3.
        routines_[static_cast<size_t>(i)] = StartCoroutine(
            Appear(words[static_cast<size_t>(i)], sizes[static_cast<size_t>(i)], 0.3f * i, i + 1));
    }
    // One colour change a second however often the title is shown: a repeat left from an earlier
    // showing is replaced, not doubled.
    CancelInvoke(kGlowInvoke);
    // The first change, at 3 seconds, falls while the third word is still growing, from 0.6 to 4.6
    // seconds.
    InvokeRepeating([this] { ChangeGlowColor(); }, kGlowStartSeconds, 1.0f, kGlowInvoke);
}

void TitleAppearEffect::OnDisable() {
    for (engine::RoutineHandle handle : routines_) StopCoroutine(handle);
}

engine::Routine TitleAppearEffect::Appear(engine::ObjectRef word, engine::Vector3 size, float delay,
                                          int number) {
    co_await engine::WaitForSeconds(delay);
    // The word may have been destroyed during the wait.
    if (!word) co_return;
    engine::Tweens::Scale(word->transform(), size, kGrowSeconds)
        .SetEase(engine::Ease::OutElastic)
        .SetTarget(word->lifetime());
    engine::Log::Info("TitleAppearEffect: word ", number, " appears");
}

void TitleAppearEffect::ChangeGlowColor() {
    engine::GameObject* word = TitleWordThird.get();
    auto* glow = word != nullptr ? word->GetComponent<engine::SpriteGlow>() : nullptr;
    if (glow == nullptr) return;
    const auto channel = [] { return static_cast<float>(engine::Random::Range(0, 2)); };
    // Three separate draws, so the channels vary independently; alpha stays at 1.
    const float r = channel();
    const float g = channel();
    const float b = channel();
    glow->glowColor = {r, g, b, 1.0f};
}

}  // namespace game
