/*
 * Keeps finished text layouts in a list ordered by use, with a hash index from text and settings
 * to list entries. Get drops everything if the font generation has moved, then returns a stored
 * layout or makes one through TextRenderer and trims the oldest. Layouts are shared pointers, so
 * an evicted one lives on while a caller holds it.
 */
#include "engine/text/TextCache.h"

#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

#include "engine/text/FontLibrary.h"
#include "engine/text/TextRenderer.h"

namespace engine {
namespace {

struct Key {
    std::string text;
    TextSettings settings;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    size_t operator()(const Key& k) const {
        size_t h = std::hash<std::string>{}(k.text);
        // Mixing depends on order, so equal values in different fields still tend to give
        // different hashes. Equality on the full key settles collisions.
        auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(std::hash<std::string>{}(k.settings.family));
        mix(static_cast<size_t>(k.settings.style));
        mix(static_cast<size_t>(k.settings.pixelSize));
        mix(k.settings.rightToLeft ? 1 : 0);
        mix(static_cast<size_t>(k.settings.alignment));
        mix(static_cast<size_t>(k.settings.wrapWidth));
        mix(std::hash<float>{}(k.settings.lineSpacing));
        return h;
    }
};

struct Entry {
    Key key;
    std::shared_ptr<const TextLayout> layout;
};

struct State {
    std::list<Entry> order;  // most recently used first
    // List iterators survive splicing and the removal of other entries, so the index needs no
    // update when an entry moves.
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index;
    size_t capacity = TextCache::kDefaultCapacity;
    uint64_t hits = 0;
    uint64_t misses = 0;
    uint64_t fontGeneration = 0;
};

State& S() {
    static State state;
    return state;
}

void Trim(State& s) {
    while (s.order.size() > s.capacity) {
        // The index goes first, because the key it is erased by lives in the list entry that
        // pop_back destroys.
        s.index.erase(s.order.back().key);
        s.order.pop_back();
    }
}

}  // namespace

std::shared_ptr<const TextLayout> TextCache::Get(const std::string& text,
                                                 const TextSettings& settings) {
    State& s = S();
    // The counters are left alone here; only Clear resets them.
    if (s.fontGeneration != FontLibrary::generation()) {
        s.order.clear();
        s.index.clear();
        s.fontGeneration = FontLibrary::generation();
    }
    Key key{text, settings};
    if (auto it = s.index.find(key); it != s.index.end()) {
        ++s.hits;
        s.order.splice(s.order.begin(), s.order, it->second);
        return it->second->layout;
    }
    ++s.misses;
    auto layout = std::make_shared<const TextLayout>(TextRenderer::Layout(text, settings));
    if (s.capacity == 0) return layout;
    s.order.push_front({key, layout});
    s.index.emplace(std::move(key), s.order.begin());
    // The new entry is at the front, so it survives: with capacity 2, a third text evicts the one
    // unused longest.
    Trim(s);
    return layout;
}

void TextCache::Clear() {
    State& s = S();
    s.order.clear();
    s.index.clear();
    s.hits = 0;
    s.misses = 0;
}

void TextCache::SetCapacity(size_t capacity) {
    State& s = S();
    s.capacity = capacity;
    Trim(s);
}

size_t TextCache::capacity() {
    return S().capacity;
}
size_t TextCache::size() {
    return S().order.size();
}
uint64_t TextCache::hits() {
    return S().hits;
}
uint64_t TextCache::misses() {
    return S().misses;
}

}  // namespace engine
