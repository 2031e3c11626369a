#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/art/PendingAsset.h"
#include "game/art/TableOutline.h"

namespace game {

// Registers every generated image with engine::Resources under the paths the scenes load.
// Images are drawn on their first Load, so start-up only pays for what a scene shows.
class ArtLibrary {
public:
    // "Paddles/player-N", "Paddles/ai-N", "Pucks/puck-N", "Bars/...", "Effects/...",
    // "Background/bg-E", "Background/fg-E", "BGAnimTopLayer/topLayer-E", "Powerups/powerup-K".
    static void RegisterAll();
    // "Maps/mask-N" for outline N (the arena's layouts, in index order).
    static void RegisterTableMasks(const std::vector<TableOutline>& outlines);
    // Registers a drawing under `path` (through the art cache) unless the path has one: pictures
    // made at whatever size a screen asks for ("Menu/button-WxH") are added when first asked.
    static void Define(const std::string& path,
                       std::function<std::shared_ptr<engine::Sprite>()> make);
    // Define, then the picture, made now (or read from the cache) unless it was made already.
    static std::shared_ptr<engine::Sprite> Load(
        const std::string& path, std::function<std::shared_ptr<engine::Sprite>()> make);
    // The picture at `path` without waiting for its drawing: ready at once when it was loaded
    // or is cached, else drawn behind the frames (the menu's environment previews); every
    // image asking while it is being made shares the one drawing.
    static std::shared_ptr<PendingPicture> LoadLater(const std::string& path);
    // Starts reading (or drawing) the picture at `path` on the art thread for a scene that
    // loads it a little later, so the scene's build goes on meanwhile; Picture then takes it.
    static void Prefetch(const std::string& path);
    // The picture at `path`: the prefetched one (waiting for it if need be), else as loaded.
    static std::shared_ptr<engine::Sprite> Picture(const std::string& path);
};

}  // namespace game
