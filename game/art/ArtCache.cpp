/*
 * Keeps generated pictures and sounds on disk as a data file plus a JSON record, and wraps makers
 * so that the disk is tried first. A wrapped maker loads through ReadRecord and a checksum test;
 * on a miss it runs the real maker, returns the result and posts a copy for writing. The write
 * functions return a fault as text, since they may run on the writer thread: Note keeps it in a
 * list shared under a lock, and LogFaults logs it later. A load function reads back the keys its
 * write function stored, so the two must change together.
 */
#include "game/art/ArtCache.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/ImageFile.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/art/ArtCacheWriter.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// FNV-1a over 64-bit words (a byte at a time for the tail): enough to tell a damaged file from
// a sound one, and fast enough to run over every cached picture at each start.
std::string Checksum(const void* data, size_t size) {
    constexpr uint64_t kPrime = 1099511628211ull;
    // The starting value and the prime are part of the stored format: changing either makes every
    // checksum on disk mismatch, and the files are then made again.
    uint64_t hash = 1469598103934665603ull;
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t i = 0;
    // Whole words first, then the rest by bytes: 20 bytes are hashed as two words and four single
    // bytes. The memcpy allows data that is not aligned for a 64-bit read.
    for (; i + 8 <= size; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + i, 8);
        hash = (hash ^ word) * kPrime;
    }
    for (; i < size; ++i) hash = (hash ^ bytes[i]) * kPrime;
    std::ostringstream out;
    out << std::hex << hash;
    return out.str();
}

// Resource paths become file paths under the cache; anything that could leave it is refused.
bool Storable(const std::string& path) {
    // A leading slash matters because joining an absolute path onto a directory with the /
    // operator drops the directory. Two dots are refused wherever they stand, so a name such as
    // "a..b" is not stored either.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) return false;
    for (char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '/' || c == '.';
        // Only these characters pass, which also shuts out backslashes, colons and everything
        // outside ASCII. A refused path is still made by its maker; it is just not cached.
        if (!plain) return false;
    }
    return true;
}

// The extension is appended and never replaces one, so "Bars/glow" gives "Bars/glow.png" and a
// path with a dot of its own keeps its full name.
fs::path FileOf(const std::string& directory, const std::string& path, const char* extension) {
    return fs::path(directory) / (path + extension);
}

// The record of `path`, if one is there and speaks of this version, path and recipe.
std::optional<json> ReadRecord(const std::string& directory, const std::string& path,
                               const std::string& recipe, const char* kind) {
    if (!Storable(path)) return std::nullopt;
    const fs::path file = FileOf(directory, path, ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;  // not made yet: the usual first run
    std::ostringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: text that does not parse comes back as a discarded
    // value, tested just below.
    json record = json::parse(text.str(), nullptr, false);
    const char* fault = nullptr;
    // The object test has to come first, because value() throws on JSON that is not an object. A
    // missing version reads as -1, which never equals kArtVersion, so such a record is refused as
    // well.
    if (record.is_discarded() || !record.is_object()) {
        fault = "is damaged";
    } else if (record.value("version", -1) != ArtCache::kArtVersion) {
        fault = "is of another art version";
    } else if (record.value("path", std::string()) != path ||
               record.value("recipe", std::string()) != recipe ||
               record.value("kind", std::string()) != kind) {
        fault = "describes something else";
    }
    if (fault != nullptr) {
        engine::Log::Warning("art cache: ", file.string(), " ", fault, "; making ", path, " again");
        return std::nullopt;
    }
    return record;
}

// For faults found after ReadRecord has accepted the record. It only logs; the caller returns
// null, and that null is what makes Cached run the maker.
void Distrust(const std::string& path, const std::string& why) {
    engine::Log::Warning("art cache: the cached ", path, " ", why, "; making it again");
}

// Written beside and renamed into place, so a reader never sees half a file.
bool WriteFile(const fs::path& file, const void* data, size_t size) {
    std::error_code error;
    // Resource paths have folders of their own ("Paddles/player-0"), so the parent may not exist
    // yet. The error is not tested here: without the folder the stream cannot open, and the check
    // after the write returns false.
    fs::create_directories(file.parent_path(), error);
    const fs::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) return false;
    }
    // The call resets the error when it succeeds, so the result speaks of the rename alone and not
    // of the folder creation above.
    fs::rename(partial, file, error);
    return !error;
}

// These four fields are the ones ReadRecord compares; a field added to one belongs in the other.
json Header(const std::string& path, const std::string& recipe, const char* kind) {
    return {{"version", ArtCache::kArtVersion}, {"path", path}, {"recipe", recipe}, {"kind", kind}};
}

// The record goes last, so a record on disk always speaks of a complete file beside it.
bool WriteRecord(const std::string& directory, const std::string& path, const json& record) {
    const std::string text = record.dump();
    return WriteFile(FileOf(directory, path, ".json"), text.data(), text.size());
}

// Returns the message instead of logging it, so the same text can go through Report on the calling
// thread or through Note from the writer thread.
std::string CouldNotStore(const std::string& directory, const std::string& path) {
    return "art cache: could not store " + path + " under " + directory;
}

// The files of one picture; empty when written, else what went wrong (the writer thread may
// not log, so the caller does).
std::string WritePicture(const std::string& directory, const std::string& path,
                         const std::string& recipe, const engine::Sprite& sprite) {
    const engine::Texture* texture = sprite.texture().get();
    if (texture == nullptr || !Storable(path)) return CouldNotStore(directory, path);
    const std::vector<uint8_t> png = engine::ImageFile::EncodePng(*texture);
    // The record is not written when the picture fails, which leaves the next load to find either
    // no record or an older one whose checksum must still match the file.
    if (png.empty() || !WriteFile(FileOf(directory, path, ".png"), png.data(), png.size())) {
        return CouldNotStore(directory, path);
    }
    json record = Header(path, recipe, "picture");
    const engine::Rect& rect = sprite.rect();
    record["rect"] = {rect.x, rect.y, rect.width, rect.height};
    record["pivot"] = {sprite.pivot().x, sprite.pivot().y};
    record["pixelsPerUnit"] = sprite.pixelsPerUnit();
    record["name"] = sprite.name();
    // A PNG read back has no name of its own here, so LoadPicture passes this one to ReadPng.
    record["texture"] = texture->name();
    // The filter mode is kept as one yes or no: a mode other than Point comes back as Bilinear.
    record["point"] = texture->filterMode == engine::FilterMode::Point;
    record["width"] = texture->width();
    record["height"] = texture->height();
    // Taken over the raw pixels and not the PNG bytes, so LoadPicture can compare only after
    // decoding. It works because PNG keeps pixels without loss.
    record["checksum"] = Checksum(texture->pixels().data(), texture->pixels().size());
    return WriteRecord(directory, path, record) ? std::string() : CouldNotStore(directory, path);
}

std::string WriteSound(const std::string& directory, const std::string& path,
                       const std::string& recipe, const engine::AudioClip& clip) {
    if (!Storable(path)) return CouldNotStore(directory, path);
    const std::vector<float>& samples = clip.samples();
    const size_t bytes = samples.size() * sizeof(float);
    // The floats go out as they lie in memory, with no header. The record therefore has to carry
    // the channels, the frequency and the count without which the bytes could not be read back.
    if (!WriteFile(FileOf(directory, path, ".pcm"), samples.data(), bytes)) {
        return CouldNotStore(directory, path);
    }
    json record = Header(path, recipe, "sound");
    record["name"] = clip.name();
    record["channels"] = clip.channels();
    record["frequency"] = clip.frequency();
    record["samples"] = samples.size();
    record["checksum"] = Checksum(samples.data(), bytes);
    return WriteRecord(directory, path, record) ? std::string() : CouldNotStore(directory, path);
}

// Turns the text convention of the write functions, where empty means success, into a bool. It
// logs directly, so it is for threads that may log.
bool Report(const std::string& fault) {
    if (fault.empty()) return true;
    engine::Log::Warning(fault);
    return false;
}

// A copy the writer thread can read while the game goes on changing or dropping the original.
std::shared_ptr<const engine::Sprite> Snapshot(const engine::Sprite& sprite) {
    const engine::Texture* texture = sprite.texture().get();
    // A sprite without a texture has no pixels to store; QueuePicture takes the null as a reason
    // to post nothing.
    if (texture == nullptr) return nullptr;
    auto copy = engine::Texture::Create(texture->width(), texture->height(), texture->name());
    copy->pixels() = texture->pixels();
    // Create does not take the filter mode, so it is carried over by hand; otherwise the record
    // would describe the new texture's default.
    copy->filterMode = texture->filterMode;
    return engine::Sprite::Create(copy, sprite.rect(), sprite.pivot(), sprite.pixelsPerUnit(),
                                  sprite.name());
}

// Faults met by the writer thread, logged by the game's own thread.
std::mutex& FaultLock() {
    static std::mutex lock;
    return lock;
}
std::vector<std::string>& Faults() {
    static std::vector<std::string> faults;
    return faults;
}
// Accepts the result of a write function as it is: an empty text means success and adds nothing.
void Note(std::string fault) {
    if (fault.empty()) return;
    std::lock_guard<std::mutex> lock(FaultLock());
    Faults().push_back(std::move(fault));
}
void LogFaults() {
    std::vector<std::string> faults;
    {
        std::lock_guard<std::mutex> lock(FaultLock());
        // Takes the whole list out under the lock and logs after releasing it, so the writer never
        // waits for logging and each fault is logged once.
        faults.swap(Faults());
    }
    for (const std::string& fault : faults) engine::Log::Warning(fault);
}

void QueuePicture(const std::string& directory, const std::string& path, const std::string& recipe,
                  const engine::Sprite& sprite) {
    // Runs on the thread that asked for the picture, which makes it a chance to log what earlier
    // writes left behind.
    LogFaults();
    std::shared_ptr<const engine::Sprite> copy = Snapshot(sprite);
    if (!copy) return;
    // Everything is captured by value, since the job may run after the caller's strings and sprite
    // are gone.
    ArtCacheWriter::Post(
        [directory, path, recipe, copy] { Note(WritePicture(directory, path, recipe, *copy)); });
}

void QueueSound(const std::string& directory, const std::string& path, const std::string& recipe,
                const engine::AudioClip& clip) {
    LogFaults();
    std::shared_ptr<const engine::AudioClip> copy =
        engine::AudioClip::Create(clip.name(), clip.samples(), clip.channels(), clip.frequency());
    if (!copy) return;
    ArtCacheWriter::Post(
        [directory, path, recipe, copy] { Note(WriteSound(directory, path, recipe, *copy)); });
}

// Builds a maker that touches nothing until it is called. Then it tries load, falls back to make,
// and hands the result to store, which only queues the write, so the caller does not wait for the
// disk. T, load and store must belong together: store receives the object that load will later
// have to rebuild.
template <class T, class Load, class Queue>
ArtCache::Maker<T> Cached(std::string path, std::string recipe, ArtCache::Maker<T> make,
                          std::string directory, Load load, Queue store) {
    return [path, recipe, make, directory, load, store] {
        const std::string dir = directory.empty() ? ArtCache::Directory() : directory;
        // With no directory, or with a path that cannot be a file name, the maker behaves as if
        // there were no cache.
        if (dir.empty() || !Storable(path)) return make();
        if (std::shared_ptr<T> cached = load(dir, path, recipe)) return cached;
        std::shared_ptr<T> made = make();
        // A null result is not stored, so a failed drawing is tried again on a later call.
        if (made) store(dir, path, recipe, *made);
        return made;
    };
}

}  // namespace

std::string ArtCache::Directory() {
#ifdef __EMSCRIPTEN__
    return {};  // the page's files live in memory: a cache there would only cost its writing
#else
    const std::string& data = engine::Application::persistentDataPath();
    // The empty case is kept apart because joining "art-cache" to an empty path would give a
    // folder relative to the working directory.
    return data.empty() ? std::string() : (fs::path(data) / "art-cache").string();
#endif
}

ArtCache::Maker<engine::Sprite> ArtCache::Picture(std::string path, std::string recipe,
                                                  Maker<engine::Sprite> make,
                                                  std::string directory) {
    return Cached<engine::Sprite>(std::move(path), std::move(recipe), std::move(make),
                                  std::move(directory), &LoadPicture, &QueuePicture);
}

ArtCache::Maker<engine::AudioClip> ArtCache::Sound(std::string path, std::string recipe,
                                                   Maker<engine::AudioClip> make,
                                                   std::string directory) {
    return Cached<engine::AudioClip>(std::move(path), std::move(recipe), std::move(make),
                                     std::move(directory), &LoadSound, &QueueSound);
}

std::shared_ptr<engine::Sprite> ArtCache::LoadPicture(const std::string& directory,
                                                      const std::string& path,
                                                      const std::string& recipe) {
    const std::optional<json> record = ReadRecord(directory, path, recipe, "picture");
    if (!record) return nullptr;
    const json& r = *record;
    // A missing field becomes an empty array, which the size test below catches before the
    // elements are indexed.
    const json rect = r.value("rect", json::array());
    const json pivot = r.value("pivot", json::array());
    if (rect.size() != 4 || pivot.size() != 2) {
        Distrust(path, "has no complete sprite record");
        return nullptr;
    }
    auto texture = engine::ImageFile::ReadPng(FileOf(directory, path, ".png").string(),
                                              r.value("texture", ""));
    if (!texture) {
        Distrust(path, "has no readable picture");
        return nullptr;
    }
    // The size is compared as well as the checksum, because the checksum sees only a run of bytes:
    // a 2 x 8 and a 4 x 4 picture with the same bytes would hash alike.
    if (texture->width() != r.value("width", -1) || texture->height() != r.value("height", -1) ||
        Checksum(texture->pixels().data(), texture->pixels().size()) !=
            r.value("checksum", std::string())) {
        Distrust(path, "does not match its record");
        return nullptr;
    }
    texture->filterMode =
        r.value("point", false) ? engine::FilterMode::Point : engine::FilterMode::Bilinear;
    return engine::Sprite::Create(texture,
                                  engine::Rect{rect[0].get<float>(), rect[1].get<float>(),
                                               rect[2].get<float>(), rect[3].get<float>()},
                                  {pivot[0].get<float>(), pivot[1].get<float>()},
                                  r.value("pixelsPerUnit", 100.0f), r.value("name", ""));
}

bool ArtCache::StorePicture(const std::string& directory, const std::string& path,
                            const std::string& recipe, const engine::Sprite& sprite) {
    return Report(WritePicture(directory, path, recipe, sprite));
}

std::shared_ptr<engine::AudioClip> ArtCache::LoadSound(const std::string& directory,
                                                       const std::string& path,
                                                       const std::string& recipe) {
    const std::optional<json> record = ReadRecord(directory, path, recipe, "sound");
    if (!record) return nullptr;
    const json& r = *record;
    const long long count = r.value("samples", -1LL);
    // Opened at the end, so that tellg gives the file's length.
    std::ifstream in(FileOf(directory, path, ".pcm"), std::ios::binary | std::ios::ate);
    // The length is checked before a buffer is sized from the count. With four-byte floats, 1000
    // samples need exactly 4000 bytes, and a file cut to 3996 is refused. A record without a count
    // reads as -1 and is refused too.
    if (count < 0 || !in ||
        static_cast<long long>(in.tellg()) != count * static_cast<long long>(sizeof(float))) {
        Distrust(path, "has no sound of the recorded length");
        return nullptr;
    }
    std::vector<float> samples(static_cast<size_t>(count));
    // Back to the start, since the stream was opened at its end.
    in.seekg(0);
    in.read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * sizeof(float)));
    if (!in || Checksum(samples.data(), samples.size() * sizeof(float)) !=
                   r.value("checksum", std::string())) {
        Distrust(path, "does not match its record");
        return nullptr;
    }
    return engine::AudioClip::Create(r.value("name", ""), std::move(samples),
                                     r.value("channels", 0), r.value("frequency", 0));
}

bool ArtCache::StoreSound(const std::string& directory, const std::string& path,
                          const std::string& recipe, const engine::AudioClip& clip) {
    return Report(WriteSound(directory, path, recipe, clip));
}

void ArtCache::StoreOnWriter(const std::string& directory, const std::string& path,
                             const std::string& recipe, const engine::AudioClip& clip) {
    Note(WriteSound(directory, path, recipe, clip));
}

void ArtCache::StoreOnWriter(const std::string& directory, const std::string& path,
                             const std::string& recipe, const engine::Sprite& sprite) {
    Note(WritePicture(directory, path, recipe, sprite));
}

void ArtCache::FinishWrites() {
    ArtCacheWriter::Finish();
    // Only after Finish has joined the thread are the faults of the last jobs in the list.
    LogFaults();
}

void ArtCache::AbandonWrites() {
    ArtCacheWriter::Abandon();
    LogFaults();
}

}  // namespace game
