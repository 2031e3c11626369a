#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/text/TextLayout.h"
#include "engine/text/TextSettings.h"

namespace engine {

// Recently drawn texts, so a frame does not shape and draw again a text that did not change.
// Least recently used entries go first; entries stay across scenes and are dropped when the
// fonts change. Layouts handed out stay valid after they leave the cache.
class TextCache {
public:
    static constexpr size_t kDefaultCapacity = 256;

    static std::shared_ptr<const TextLayout> Get(const std::string& text,
                                                 const TextSettings& settings);

    // Drops every entry and zeroes the counters.
    static void Clear();
    static void SetCapacity(size_t capacity);
    static size_t capacity();
    static size_t size();
    static uint64_t hits();
    static uint64_t misses();
};

}  // namespace engine
