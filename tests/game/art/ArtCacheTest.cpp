#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "game/art/ArtCache.h"
#include "game/art/ArtCacheWriter.h"
#include "game/art/ArtLibrary.h"
#include "game/art/EffectArt.h"
#include "game/art/EnvironmentArt.h"
#include "game/art/MenuArt.h"
#include "game/art/SoundLibrary.h"
#include "game/art/TableMaskArt.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::AudioClip;
using engine::Resources;
using engine::Sprite;

class ArtCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/neonhockey-artcache-XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        dataDir = made;
        cacheDir = dataDir + "/art-cache";
    }
    void TearDown() override {
        ArtCache::FinishWrites();
        engine::Application::SetPersistentDataPath({});
        Resources::Clear();
        std::error_code ignored;
        fs::remove_all(dataDir, ignored);
    }
    // Every picture and sound of the libraries, registered afresh with the cache in `data`.
    static void RegisterWithData(const std::string& data) {
        engine::Application::SetPersistentDataPath(data);
        Resources::Clear();
        ArtLibrary::RegisterAll();
        SoundLibrary::RegisterAll();
    }
    static void ExpectSameSprite(const Sprite& cached, const Sprite& made) {
        EXPECT_EQ(cached.texture()->pixels(), made.texture()->pixels());
        EXPECT_EQ(cached.texture()->width(), made.texture()->width());
        EXPECT_EQ(cached.texture()->filterMode, made.texture()->filterMode);
        EXPECT_EQ(cached.texture()->name(), made.texture()->name());
        EXPECT_EQ(cached.rect().x, made.rect().x);
        EXPECT_EQ(cached.rect().y, made.rect().y);
        EXPECT_EQ(cached.rect().width, made.rect().width);
        EXPECT_EQ(cached.rect().height, made.rect().height);
        EXPECT_EQ(cached.pivot().x, made.pivot().x);
        EXPECT_EQ(cached.pivot().y, made.pivot().y);
        EXPECT_EQ(cached.pixelsPerUnit(), made.pixelsPerUnit());
        EXPECT_EQ(cached.name(), made.name());
    }
    // A maker that counts how often it really draws.
    ArtCache::Maker<Sprite> CountingSpark() {
        return [this] {
            ++drawn;
            return EffectArt::Spark();
        };
    }
    static void Overwrite(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    static void FlipByte(const fs::path& file) {
        std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
        f.seekg(static_cast<std::streamoff>(fs::file_size(file) / 2));
        const char c = static_cast<char>(f.get());
        f.seekp(static_cast<std::streamoff>(fs::file_size(file) / 2));
        f.put(static_cast<char>(c ^ 0x5A));
    }

    std::string dataDir;
    std::string cacheDir;
    int drawn = 0;
};

// What comes back from the cache is what the generator draws and synthesises, bit for bit.
TEST_F(ArtCacheTest, ACachedAssetIsTheGeneratedOneExactly) {
    const std::vector<std::string> pictures = {"Paddles/player-3",
                                               "Paddles/ai-1",
                                               "Pucks/puck-7",
                                               "Background/bg-2",
                                               "Background/fg-4",
                                               "Bars/glowMore",
                                               "Effects/rippleBlue",
                                               "Powerups/powerup-9",
                                               "Effects/confetti",
                                               "Bars/bar",
                                               "BGAnimTopLayer/topLayer-0"};
    const std::vector<std::string> sounds = {"Audio/Goal", SoundLibrary::PuckHitPath(4)};
    RegisterWithData({});  // no cache: the generator's own results
    std::vector<std::shared_ptr<Sprite>> made;
    for (const std::string& p : pictures) made.push_back(Resources::Load<Sprite>(p));
    std::vector<std::shared_ptr<AudioClip>> heard;
    for (const std::string& p : sounds) heard.push_back(Resources::Load<AudioClip>(p));

    RegisterWithData(dataDir);
    for (const std::string& p : pictures) ASSERT_NE(Resources::Load<Sprite>(p), nullptr);
    for (const std::string& p : sounds) ASSERT_NE(Resources::Load<AudioClip>(p), nullptr);
    ArtCache::FinishWrites();
    for (size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(pictures[i]);
        const auto cached = ArtCache::LoadPicture(cacheDir, pictures[i], {});
        ASSERT_NE(cached, nullptr);
        ExpectSameSprite(*cached, *made[i]);
    }
    for (size_t i = 0; i < sounds.size(); ++i) {
        SCOPED_TRACE(sounds[i]);
        const auto cached = ArtCache::LoadSound(cacheDir, sounds[i], {});
        ASSERT_NE(cached, nullptr);
        EXPECT_EQ(cached->samples(), heard[i]->samples());
        EXPECT_EQ(cached->channels(), heard[i]->channels());
        EXPECT_EQ(cached->frequency(), heard[i]->frequency());
        EXPECT_EQ(cached->name(), heard[i]->name());
    }
}

// Files that cannot be trusted are made again and rewritten; the next run reads them again.
TEST_F(ArtCacheTest, DamagedOrStaleFilesAreMadeAgain) {
    const std::string path = "Effects/spark";
    const fs::path picture = fs::path(cacheDir) / (path + ".png");
    const fs::path record = fs::path(cacheDir) / (path + ".json");
    struct Damage {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Damage> damages = {
        {"no picture", [&] { fs::remove(picture); }},
        {"a picture cut short", [&] { fs::resize_file(picture, fs::file_size(picture) / 2); }},
        {"a picture with a flipped byte", [&] { FlipByte(picture); }},
        {"a picture that is no PNG", [&] { Overwrite(picture, "not a picture"); }},
        {"a record that is no JSON", [&] { Overwrite(record, "{\"version\":"); }},
        {"a record of another art version",
         [&] {
             Overwrite(record,
                       "{\"version\":0,\"path\":\"Effects/spark\",\"recipe\":\"\","
                       "\"kind\":\"picture\"}");
         }},
        {"a record without its sprite",
         [&] {
             Overwrite(record, "{\"version\":" + std::to_string(ArtCache::kArtVersion) +
                                   ",\"path\":\"Effects/spark\",\"recipe\":\"\","
                                   "\"kind\":\"picture\"}");
         }},
    };
    const auto reference = EffectArt::Spark();
    ASSERT_NE(ArtCache::Picture(path, {}, CountingSpark(), cacheDir)(), nullptr);
    ArtCache::FinishWrites();
    ASSERT_EQ(drawn, 1);
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        d.apply();
        drawn = 0;
        const auto loaded = ArtCache::Picture(path, {}, CountingSpark(), cacheDir)();
        ArtCache::FinishWrites();
        EXPECT_EQ(drawn, 1) << "made again";
        ASSERT_NE(loaded, nullptr);
        ExpectSameSprite(*loaded, *reference);
        drawn = 0;
        const auto again = ArtCache::Picture(path, {}, CountingSpark(), cacheDir)();
        EXPECT_EQ(drawn, 0) << "rewritten, then read";
        ASSERT_NE(again, nullptr);
        ExpectSameSprite(*again, *reference);
    }
    // Another recipe (a table mask of a changed outline) is not this file.
    drawn = 0;
    ArtCache::Picture(path, "outline 2", CountingSpark(), cacheDir)();
    EXPECT_EQ(drawn, 1);
}

TEST_F(ArtCacheTest, ADamagedSoundIsMadeAgain) {
    const std::string path = "Audio/ButtonClick";
    RegisterWithData(dataDir);
    const auto made = Resources::Load<AudioClip>(path);
    ASSERT_NE(made, nullptr);
    ArtCache::FinishWrites();
    const fs::path pcm = fs::path(cacheDir) / (path + ".pcm");
    for (int damage = 0; damage < 2; ++damage) {
        SCOPED_TRACE(damage == 0 ? "a flipped byte" : "cut short");
        if (damage == 0) FlipByte(pcm);
        if (damage == 1) fs::resize_file(pcm, fs::file_size(pcm) - 4);
        EXPECT_EQ(ArtCache::LoadSound(cacheDir, path, {}), nullptr);
        RegisterWithData(dataDir);
        const auto again = Resources::Load<AudioClip>(path);
        ArtCache::FinishWrites();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->samples(), made->samples());
        ASSERT_NE(ArtCache::LoadSound(cacheDir, path, {}), nullptr) << "rewritten";
    }
}

// The maker hands its picture over before the files are written (a first start does not wait
// for compression); what reaches the disk is the picture as made, even if the game changes its
// copy meanwhile, and it serves the next start.
TEST_F(ArtCacheTest, TheWriteAfterTheMakerStillServesTheNextStart) {
    const std::string path = "Effects/spark";
    std::mutex gate;
    std::unique_lock<std::mutex> held(gate);
    ArtCacheWriter::Post([&gate] { std::lock_guard<std::mutex> wait(gate); });  // a busy writer

    const auto made = ArtCache::Picture(path, {}, CountingSpark(), cacheDir)();
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(fs::exists(fs::path(cacheDir) / (path + ".json"))) << "the maker waited";
    const auto reference = EffectArt::Spark();
    std::fill(made->texture()->pixels().begin(), made->texture()->pixels().end(), uint8_t{0});
    held.unlock();
    ArtCache::FinishWrites();

    drawn = 0;
    const auto next = ArtCache::Picture(path, {}, CountingSpark(), cacheDir)();
    EXPECT_EQ(drawn, 0) << "read from the cache";
    ASSERT_NE(next, nullptr);
    ExpectSameSprite(*next, *reference);
}

// A picture asked for without waiting is drawn on the writer's thread, stored there, joins the
// resources when taken, and is read back by the next start.
TEST_F(ArtCacheTest, APictureMadeLaterServesThisRunAndTheNext) {
    const std::string path = "Background/bg-4";
    RegisterWithData(dataDir);
    std::mutex gate;
    std::unique_lock<std::mutex> held(gate);
    ArtCacheWriter::PostFirst([&gate] { std::lock_guard<std::mutex> wait(gate); });

    const auto later = ArtLibrary::LoadLater(path);
    ASSERT_NE(later, nullptr);
    EXPECT_FALSE(later->ready()) << "drawn on the game's thread";
    held.unlock();
    const auto made = later->Take();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Resources::Load<Sprite>(path), made) << "the resources share the one drawing";
    ExpectSameSprite(*made, *EnvironmentArt::Background(4));
    ArtCache::FinishWrites();

    ASSERT_NE(ArtCache::LoadPicture(cacheDir, path, {}), nullptr) << "stored by the writer";

    RegisterWithData(dataDir);  // the next start, which reads it back on the writer's thread
    const auto next = ArtLibrary::LoadLater(path)->Take();
    ASSERT_NE(next, nullptr);
    ExpectSameSprite(*next, *made);
}

// A table mask asked for without waiting is drawn behind the frames too, and stored with the
// outline it was drawn from, so that the next start trusts it.
TEST_F(ArtCacheTest, ATableMaskMadeLaterIsStoredWithItsOutline) {
    const TableOutline outline{{{-4.5f, 8.0f}, {-4.5f, 0.0f}}, 8.0f};
    const std::string path = TableMaskArt::Path(0);
    RegisterWithData(dataDir);
    ArtLibrary::RegisterTableMasks({outline});
    std::mutex gate;
    std::unique_lock<std::mutex> held(gate);
    ArtCacheWriter::PostFirst([&gate] { std::lock_guard<std::mutex> wait(gate); });

    const auto later = ArtLibrary::LoadLater(path);
    EXPECT_FALSE(later->ready()) << "drawn on the game's thread";
    held.unlock();
    const auto made = later->Take();
    ASSERT_NE(made, nullptr);
    ExpectSameSprite(*made, *TableMaskArt::Make(outline, "mask-0"));
    ArtCache::FinishWrites();
    EXPECT_NE(ArtCache::LoadPicture(cacheDir, path, TableMaskArt::Recipe(outline)), nullptr)
        << "stored under the outline's recipe";
}

// The menu's buttons and header glows: one picture per size for every panel, kept in the cache.
TEST_F(ArtCacheTest, AMenuPictureIsOnePerSizeAndReadBackByTheNextStart) {
    RegisterWithData(dataDir);
    const auto button = MenuArt::Button(300, 100);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(MenuArt::Button(300, 100), button) << "drawn once for every button of the size";
    EXPECT_NE(MenuArt::Button(300, 120), button);
    const auto glow = MenuArt::TitleGlow(490, 150);
    ArtCache::FinishWrites();

    RegisterWithData(dataDir);  // the next start
    const auto cached = ArtCache::LoadPicture(cacheDir, MenuArt::ButtonPath(300, 100), {});
    ASSERT_NE(cached, nullptr);
    ExpectSameSprite(*cached, *button);
    const auto cachedGlow = ArtCache::LoadPicture(cacheDir, MenuArt::TitleGlowPath(490, 150), {});
    ASSERT_NE(cachedGlow, nullptr);
    ExpectSameSprite(*cachedGlow, *glow);
}

// A picture a scene will load a little later is read on the art thread meanwhile; the load then
// takes that one, and a picture already made is not made again.
TEST_F(ArtCacheTest, APrefetchedPictureIsMadeBehindTheBuildAndTakenOnce) {
    const std::string path = "Background/fg-3";
    RegisterWithData(dataDir);
    std::mutex gate;
    std::unique_lock<std::mutex> held(gate);
    ArtCacheWriter::PostFirst([&gate] { std::lock_guard<std::mutex> wait(gate); });
    ArtLibrary::Prefetch(path);
    EXPECT_FALSE(Resources::Made(path)) << "made on the game's thread";
    held.unlock();
    const auto taken = ArtLibrary::Picture(path);
    ASSERT_NE(taken, nullptr);
    ExpectSameSprite(*taken, *EnvironmentArt::Foreground(3));
    EXPECT_EQ(Resources::Load<Sprite>(path), taken) << "the scene's later loads share it";

    ArtLibrary::Prefetch(path);  // made already: nothing to start
    EXPECT_EQ(ArtLibrary::Picture(path), taken);
}

// A cache folder about to be removed (a test's scratch directory): what waits to be made is
// dropped, so the owner does not wait for pictures nobody will see; a later start makes again.
TEST_F(ArtCacheTest, AbandonedWritesMakeNothingMoreAndTheWriterWorksAgainAfter) {
    const std::string path = "Background/bg-4";
    RegisterWithData(dataDir);
    std::mutex gate;
    std::unique_lock<std::mutex> held(gate);
    ArtCacheWriter::PostFirst([&gate] { std::lock_guard<std::mutex> wait(gate); });
    const auto dropped = ArtLibrary::LoadLater(path);
    ASSERT_NE(dropped, nullptr);

    std::thread abandon([] { ArtCache::AbandonWrites(); });
    while (!ArtCacheWriter::Abandoning()) std::this_thread::yield();
    held.unlock();
    abandon.join();
    EXPECT_FALSE(ArtCacheWriter::Abandoning());
    ASSERT_TRUE(dropped->ready()) << "nobody waits on a dropped picture";
    EXPECT_EQ(dropped->Take(), nullptr);
    EXPECT_EQ(ArtCache::LoadPicture(cacheDir, path, {}), nullptr) << "nothing was made";

    RegisterWithData(dataDir);
    const auto made = ArtLibrary::LoadLater(path)->Take();
    ASSERT_NE(made, nullptr) << "the writer makes again after";
    ExpectSameSprite(*made, *EnvironmentArt::Background(4));
}

// Without a data directory (tests that step frames themselves) nothing is written anywhere.
TEST_F(ArtCacheTest, WithoutADataDirectoryNothingIsCached) {
    engine::Application::SetPersistentDataPath({});
    EXPECT_EQ(ArtCache::Directory(), "");
    ArtCache::Picture("Effects/spark", {}, CountingSpark())();
    ArtCache::Picture("Effects/spark", {}, CountingSpark())();
    EXPECT_EQ(drawn, 2);
    EXPECT_TRUE(fs::is_empty(dataDir));
}

}  // namespace
}  // namespace game
