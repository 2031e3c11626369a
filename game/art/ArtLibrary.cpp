/*
 * Maps resource paths to drawings and decides whether a picture is made now or behind the frames.
 * Add puts a drawing into two places: wrapped by the cache into engine::Resources, for ordinary
 * loads, and bare into Drawings, for LoadLater. Prefetch holds on to what LoadLater started until
 * Picture takes it. The three maps here have no lock, so the methods that use them belong on one
 * thread.
 */
#include "game/art/ArtLibrary.h"

#include <functional>
#include <map>
#include <string>

#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "game/art/ArtCache.h"
#include "game/art/ArtMetrics.h"
#include "game/art/EffectArt.h"
#include "game/art/EnvironmentArt.h"
#include "game/art/IconArt.h"
#include "game/art/PaddleArt.h"
#include "game/art/PowerUpArt.h"
#include "game/art/PuckArt.h"
#include "game/art/TableMaskArt.h"

namespace game {
namespace {

using Maker = std::function<std::shared_ptr<engine::Sprite>()>;

// A drawing itself, without the cache around it, for LoadLater.
struct Drawing {
    Maker make;
    std::string recipe;
};

// A local static, built on first use, so registration does not depend on the order in which
// globals are set up.
std::map<std::string, Drawing>& Drawings() {
    static std::map<std::string, Drawing> drawings;
    return drawings;
}

// Pictures being made behind the frames, by path: the twenty buttons of one size that ask at
// once share one drawing.
std::map<std::string, std::weak_ptr<PendingPicture>>& InFlight() {
    // Weak pointers, so an entry does not keep a picture alive once everyone who asked has let go;
    // lock() then gives null and LoadLater starts afresh.
    static std::map<std::string, std::weak_ptr<PendingPicture>> inFlight;
    return inFlight;
}

// Prefetched pictures not taken yet, by path.
std::map<std::string, std::shared_ptr<PendingPicture>>& Prefetched() {
    // Shared pointers, unlike the map above: between Prefetch and Picture this may be the only
    // owner.
    static std::map<std::string, std::shared_ptr<PendingPicture>> prefetched;
    return prefetched;
}

void Add(const std::string& path, Maker maker, const std::string& recipe = {}) {
    // Copies the maker, so this has to come before the line that moves it into the cache. A path
    // added twice keeps the later drawing.
    Drawings()[path] = {maker, recipe};
    engine::Resources::AddMaker<engine::Sprite>(path,
                                                ArtCache::Picture(path, recipe, std::move(maker)));
}

}  // namespace

// Draws nothing itself: each lambda waits for a load. The index is captured by value because the
// loop is over by then.
void ArtLibrary::RegisterAll() {
    for (int n = 0; n < ArtMetrics::kPaddleSkins; ++n) {
        Add("Paddles/player-" + std::to_string(n), [n] { return PaddleArt::Make(n, false); });
        Add("Paddles/ai-" + std::to_string(n), [n] { return PaddleArt::Make(n, true); });
    }
    for (int n = 0; n < ArtMetrics::kPuckSkins; ++n) {
        Add("Pucks/puck-" + std::to_string(n), [n] { return PuckArt::Make(n); });
        Add(PuckArt::RingPath(n), [n] { return PuckArt::Ring(n); });
    }
    for (const bool angry : {false, true})
        Add(PuckArt::FacePath(angry), [angry] { return PuckArt::Face(angry); });
    Add("Bars/bar", [] { return EffectArt::Bar(); });
    Add("Bars/glow", [] { return EffectArt::BarGlow(false); });
    Add("Bars/glowMore", [] { return EffectArt::BarGlow(true); });
    Add("Effects/spark", [] { return EffectArt::Spark(); });
    Add("Effects/rippleRed", [] { return EffectArt::Ripple(false); });
    Add("Effects/rippleBlue", [] { return EffectArt::Ripple(true); });
    Add("Effects/goalBurst", [] { return EffectArt::GoalBurst(); });
    Add("Effects/star", [] { return EffectArt::Star(); });
    Add("Effects/confetti", [] { return EffectArt::Confetti(); });
    for (int e = 0; e < ArtMetrics::kEnvironments; ++e) {
        const std::string n = std::to_string(e);
        Add("Background/bg-" + n, [e] { return EnvironmentArt::Background(e); });
        Add("Background/fg-" + n, [e] { return EnvironmentArt::Foreground(e); });
        Add("BGAnimTopLayer/topLayer-" + n, [e] { return EnvironmentArt::TopLayer(e); });
    }
    for (int k = 0; k < ArtMetrics::kPowerUpKinds; ++k) {
        Add("Powerups/powerup-" + std::to_string(k), [k] { return PowerUpArt::Make(k); });
    }
    IconArt::RegisterGlyphs();
}

void ArtLibrary::Define(const std::string& path, Maker make) {
    // Both registries, since a cleared resource registry forgets what the drawings still know.
    if (engine::Resources::Has(path) && Drawings().count(path) > 0) return;
    Add(path, std::move(make));
}

std::shared_ptr<engine::Sprite> ArtLibrary::Load(const std::string& path, Maker make) {
    Define(path, std::move(make));
    return engine::Resources::Load<engine::Sprite>(path);
}

std::shared_ptr<PendingPicture> ArtLibrary::LoadLater(const std::string& path) {
    const auto drawing = Drawings().find(path);
    // A path unknown to Drawings can only go through the resource registry, and a picture already
    // made needs no second drawing. Both come back as a pending picture that is ready.
    if (drawing == Drawings().end() || engine::Resources::Made(path)) {
        return PendingPicture::Ready(path, engine::Resources::Load<engine::Sprite>(path));
    }
    // Creates an empty slot on the first request. The reference stays valid while other paths are
    // added, as a std::map does not move its elements.
    std::weak_ptr<PendingPicture>& slot = InFlight()[path];
    // Only one still being made: a finished one may have been dropped (abandoned writes).
    if (std::shared_ptr<PendingPicture> pending = slot.lock(); pending && !pending->ready())
        return pending;
    std::shared_ptr<PendingPicture> pending =
        PendingPicture::Start(path, drawing->second.make, drawing->second.recipe);
    slot = pending;
    return pending;
}

void ArtLibrary::Prefetch(const std::string& path) {
    if (engine::Resources::Made(path) || Prefetched().count(path) > 0) return;
    if (Drawings().count(path) == 0) return;  // nothing to make it from; Picture will say so
    // If another caller is already having this picture made, LoadLater returns that same pending
    // one, so it is drawn once.
    Prefetched()[path] = LoadLater(path);
}

std::shared_ptr<engine::Sprite> ArtLibrary::Picture(const std::string& path) {
    const auto found = Prefetched().find(path);
    if (found == Prefetched().end()) return engine::Resources::Load<engine::Sprite>(path);
    // Copied out first, since erasing the entry destroys the map's own pointer and ends the
    // iterator. Once erased, a prefetched picture is handed out a single time.
    const std::shared_ptr<PendingPicture> pending = found->second;
    Prefetched().erase(found);
    // Something may have loaded it meanwhile: the registry's copy stays the one everybody shares.
    if (engine::Resources::Made(path)) return engine::Resources::Load<engine::Sprite>(path);
    return pending->Take();
}

void ArtLibrary::RegisterTableMasks(const std::vector<TableOutline>& outlines) {
    for (size_t i = 0; i < outlines.size(); ++i) {
        // A copy for the lambda, which may run long after the caller's vector is gone.
        const TableOutline outline = outlines[i];
        const std::string path = TableMaskArt::Path(static_cast<int>(i));
        // The name given to Make is the path without its first five characters: "Maps/mask-3"
        // becomes "mask-3". The recipe ties the cached file to the outline, because the path holds
        // only an index and would stay the same if the layout at that index changed.
        Add(
            path, [outline, path] { return TableMaskArt::Make(outline, path.substr(5)); },
            TableMaskArt::Recipe(outline));
    }
}

}  // namespace game
