/*
 * One table holds the slot, renderer, peak and fade of each sound outside the puck hits, and
 * everything here reads it. RegisterAll gives the resource system a maker per path, so a sound is
 * rendered when its maker runs, not at registration. LoadLater looks the slot up in the same table
 * and hands the same work to a pending clip. Both routes end in the same finishing step, so a
 * sound comes out alike whichever one makes it.
 */
#include "game/art/SoundLibrary.h"

#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Resources.h"
#include "game/art/ArtCache.h"
#include "game/art/ArtMetrics.h"
#include "game/art/MusicLoop.h"
#include "game/art/PendingAsset.h"
#include "game/art/SoundEffects.h"

namespace game {
namespace {

struct Recipe {
    const char* slot;
    std::function<PcmBuffer()> render;
    float peak;     // loudness of the finished clip
    float fadeOut;  // seconds; 0 for the loop, whose ends already meet
};

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"bgMusic", MusicLoop::Render, 0.85f, 0.0f},
        {"PuckCollision", SoundEffects::PuckCollision, 0.8f, 0.02f},
        {"Goal", SoundEffects::Goal, 0.85f, 0.15f},
        {"LostGame", SoundEffects::LostGame, 0.8f, 0.2f},
        {"WonGame", SoundEffects::WonGame, 0.85f, 0.2f},
        {"ButtonClick", SoundEffects::ButtonClick, 0.6f, 0.01f},
        {"GameStart", SoundEffects::GameStart, 0.8f, 0.03f},
        {"Countdown_Female", SoundEffects::CountdownFemale, 0.85f, 0.05f},
        {"Positive_Effect", SoundEffects::PositiveEffect, 0.75f, 0.1f},
        {"Freeze_1", SoundEffects::Freeze, 0.8f, 0.15f},
        {"small_1", SoundEffects::Small, 0.75f, 0.05f},
        {"thunderSfx", SoundEffects::Thunder, 0.88f, 0.2f},
        {"bombSfx", SoundEffects::Bomb, 0.88f, 0.2f},
        {"fireShootSfx", SoundEffects::FireShoot, 0.8f, 0.05f},
        {"fireHitSfx", SoundEffects::FireHit, 0.85f, 0.1f},
        {"PowerUpEffect", SoundEffects::PowerUpEffect, 0.75f, 0.1f},
        {"PowerUpVoice", SoundEffects::PowerUpVoice, 0.85f, 0.05f},
        {"obstacleHit", SoundEffects::ObstacleHit, 0.75f, 0.03f},
    };
    return recipes;
}

std::shared_ptr<engine::AudioClip> Finish(PcmBuffer buffer, float peak, float fadeOut,
                                          const std::string& name) {
    buffer.Normalize(peak);
    // A fade at the ends of the looping music would be heard as a dip at each repeat, so a zero
    // fade-out skips the short fade-in as well.
    if (fadeOut > 0.0f) buffer.FadeEdges(0.002f, fadeOut);
    return buffer.ToClip(name);
}

}  // namespace

const std::vector<std::string>& SoundLibrary::SlotNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Recipe& r : Recipes()) out.emplace_back(r.slot);
        return out;
    }();
    return names;
}

std::shared_ptr<PendingClip> SoundLibrary::LoadLater(const std::string& slot) {
    const std::string path = "Audio/" + slot;
    const Recipe* found = nullptr;
    for (const Recipe& r : Recipes()) {
        // The slots in the table are distinct, so at most one row matches and the scan needs no
        // early exit.
        if (slot == r.slot) found = &r;
    }
    // A slot without a row, such as a puck hit, also takes this way: there is no recipe to run
    // later, so the resource system answers at once.
    if (found == nullptr || engine::Resources::Made(path)) {
        return PendingClip::Ready(path, engine::Resources::Load<engine::AudioClip>(path));
    }
    // The callable may run after this call has returned, so it captures its own copy and not the
    // local pointer.
    const Recipe recipe = *found;
    return PendingClip::Start(path, [recipe] {
        return Finish(recipe.render(), recipe.peak, recipe.fadeOut, recipe.slot);
    });
}

std::string SoundLibrary::PuckHitPath(int n) {
    return "Audio/PuckHit-" + std::to_string(n);
}

void SoundLibrary::RegisterAll() {
    for (const Recipe& r : Recipes()) {
        const Recipe recipe = r;
        const std::string path = "Audio/" + std::string(r.slot);
        engine::Resources::AddMaker<engine::AudioClip>(
            path, ArtCache::Sound(path, {}, [recipe] {
                return Finish(recipe.render(), recipe.peak, recipe.fadeOut, recipe.slot);
            }));
    }
    for (int n = 0; n < ArtMetrics::kPuckHitClips; ++n) {
        engine::Resources::AddMaker<engine::AudioClip>(
            PuckHitPath(n), ArtCache::Sound(PuckHitPath(n), {}, [n] {
                return Finish(SoundEffects::PuckHit(n), 0.8f, 0.02f,
                              "PuckHit-" + std::to_string(n));
            }));
    }
}

}  // namespace game
