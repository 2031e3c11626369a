/*
 * Looks up processed copies of textures in one shared cache and makes them through TextureFactory
 * on a miss. Get builds a key from the source's id and version, the rounded area and the settings,
 * evicts until the new image fits, then stamps the entry as most recently used. Expand is separate
 * geometry for drawing the padded results.
 */
#include "engine/render/DerivedTextures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace engine {
namespace {

// Halos of big sprites are big: the cache is bounded by entries and by pixels (16 MB of RGBA).
constexpr size_t kCapacity = 256;
constexpr size_t kPixelBudget = 4u * 1024u * 1024u;

using Key = std::tuple<uint64_t, uint64_t, int, int, int, int, int, int, int, int>;

// lastUse is the cache clock's value at the latest Get; the smallest one is evicted first.
struct Entry {
    PaddedTexture image;
    uint64_t lastUse = 0;
};

struct Cache {
    std::map<Key, Entry> entries;
    uint64_t clock = 0;
    size_t pixels = 0;
};

size_t PixelsOf(const PaddedTexture& image) {
    return image.texture ? static_cast<size_t>(image.texture->width()) *
                               static_cast<size_t>(image.texture->height())
                         : 0;
}

// The cache must not be empty, since the first entry is read straight away.
void EvictOldest(Cache& cache) {
    auto oldest = cache.entries.begin();
    for (auto e = cache.entries.begin(); e != cache.entries.end(); ++e) {
        if (e->second.lastUse < oldest->second.lastUse) oldest = e;
    }
    cache.pixels -= PixelsOf(oldest->second.image);
    cache.entries.erase(oldest);
}

Cache& TheCache() {
    static Cache cache;
    return cache;
}

int Round(float v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace

// The reference points into the cache and lasts until that entry is evicted by a later Get or
// dropped by Clear, so it should not be kept.
const PaddedTexture& DerivedTextures::Get(const Texture& source, Rect area, Kind kind, int size,
                                          float threshold, float gain) {
    Cache& cache = TheCache();
    // A gain of 1.1 becomes 4 quarters and shares the image for 1.0; the minimum is one quarter.
    const int quarters = std::max(1, Round(gain * 4.0f));
    const Key key{source.id(),
                  source.version(),
                  Round(area.x),
                  Round(area.y),
                  Round(area.width),
                  Round(area.height),
                  static_cast<int>(kind),
                  size,
                  Round(threshold * 1000.0f),
                  quarters};
    auto it = cache.entries.find(key);
    if (it == cache.entries.end()) {
        Entry entry;
        switch (kind) {
            case Kind::Blurred:
                entry.image = TextureFactory::Blurred(source, area, size);
                break;
            case Kind::Halo:
                entry.image = TextureFactory::Halo(source, area, size, threshold,
                                                   static_cast<float>(quarters) / 4.0f);
                break;
            case Kind::Outline:
                entry.image = TextureFactory::Outline(source, area, size);
                break;
        }
        const size_t pixels = PixelsOf(entry.image);
        // Evicting before inserting protects the new image. One larger than the whole budget
        // empties the cache and is still stored.
        while (!cache.entries.empty() &&
               (cache.entries.size() >= kCapacity || cache.pixels + pixels > kPixelBudget))
            EvictOldest(cache);
        cache.pixels += pixels;
        it = cache.entries.emplace(key, std::move(entry)).first;
    }
    it->second.lastUse = ++cache.clock;
    return it->second.image;
}

int DerivedTextures::count() {
    return static_cast<int>(TheCache().entries.size());
}

void DerivedTextures::Clear() {
    TheCache().entries.clear();
    TheCache().pixels = 0;
}

// Padding 10 on an area 100 wide moves the corners out by a tenth of the quad's width at both
// ends. An empty side gets no growth, which avoids dividing by zero.
void DerivedTextures::Expand(const Vector2 c[4], Rect area, int padding, Vector2 out[4]) {
    const float fx = area.width > 0.0f ? static_cast<float>(padding) / area.width : 0.0f;
    const float fy = area.height > 0.0f ? static_cast<float>(padding) / area.height : 0.0f;
    const Vector2 across = (c[1] - c[0]) * fx;  // along the texture's rows
    const Vector2 down = (c[3] - c[0]) * fy;    // along its columns
    out[0] = c[0] - across - down;
    out[1] = c[1] + across - down;
    out[2] = c[2] + across + down;
    out[3] = c[3] - across + down;
}

}  // namespace engine
