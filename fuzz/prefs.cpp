// The preferences store opening whatever file it finds: it always opens, a file it cannot use is
// moved aside exactly as found and logged, and what is written afterwards is read back after a
// reopen.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FuzzSupport.h"

#include "engine/storage/JsonUtility.h"
#include "engine/storage/PlayerPrefs.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

fs::path StoreDirectory() {
    static const fs::path dir = fs::path(fuzz::ScratchDirectory()) / "prefs";
    return dir;
}

// Binary mode keeps the comparison exact to the byte; a file that cannot be opened reads as an
// empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = fuzz::Text(data, size);
    std::error_code ignored;
    // Copies set aside for an earlier input would not match the bytes of this one and would fail
    // the check below, so each run starts from an empty directory.
    fs::remove_all(StoreDirectory(), ignored);
    fs::create_directories(StoreDirectory());
    const fs::path file = StoreDirectory() / "prefs.db";
    {
        // The stream closes with this block, so the bytes are in the file before the store opens
        // it.
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    fuzz::Journal journal;
    FUZZ_CHECK(PlayerPrefs::Open(file.string()), "the store opens whatever file it finds");
    FUZZ_CHECK(!PlayerPrefs::IsReadOnly(), "a writable directory gives a writable store");
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(StoreDirectory())) {
        const std::string name = entry.path().filename().string();
        // Only the damaged file itself must equal the input; -wal and -shm are the endings of
        // SQLite's side files, which have contents of their own.
        if (name.rfind("prefs.db.damaged-", 0) != 0 || name.find("-wal") != std::string::npos ||
            name.find("-shm") != std::string::npos) {
            continue;
        }
        ++aside;
        FUZZ_CHECK(ReadAll(entry.path()) == bytes, "a damaged file is kept as it was found");
    }
    if (aside > 0) FUZZ_CHECK(journal.LoggedProblem(), "a damaged file is logged");
    FUZZ_CHECK(PlayerPrefs::IntegrityOk(), "the open store is sound");

    // Whatever the file held reads out, and the written values survive a reopen.
    FUZZ_CHECK(
        !engine::json_detail::Json::parse(PlayerPrefs::DumpJson(), nullptr, false).is_discarded(),
        "the store dumps as JSON");
    // The input may be a valid store that already has keys starting with "fuzz ", which the writes
    // below could replace. Leaving such keys out of both counts keeps them comparable.
    size_t others = 0;
    for (const auto& entry : PlayerPrefs::All()) {
        others += entry.key.rfind("fuzz ", 0) == 0 ? 0 : 1;
    }
    FUZZ_CHECK(PlayerPrefs::SetInt("fuzz int", 42), "an int is stored");
    FUZZ_CHECK(PlayerPrefs::SetFloat("fuzz float", 0.25f), "a float is stored");
    // The text is cut at 64 bytes and shorter input is taken whole, so an empty input stores an
    // empty text.
    FUZZ_CHECK(PlayerPrefs::SetString("fuzz text", bytes.substr(0, 64)), "a text is stored");
    PlayerPrefs::Close();
    FUZZ_CHECK(PlayerPrefs::Open(file.string()), "the store opens again");
    FUZZ_CHECK(PlayerPrefs::GetInt("fuzz int") == 42, "the int reads back");
    // 0.25 is exact in binary, so plain equality will do.
    FUZZ_CHECK(PlayerPrefs::GetFloat("fuzz float") == 0.25f, "the float reads back");
    FUZZ_CHECK(PlayerPrefs::GetString("fuzz text") == bytes.substr(0, 64), "the text reads back");
    size_t kept = 0;
    for (const auto& entry : PlayerPrefs::All()) kept += entry.key.rfind("fuzz ", 0) == 0 ? 0 : 1;
    FUZZ_CHECK(kept == others, "nothing else was lost");
    // The next input deletes this directory, so the store must not stay open on a file in it.
    PlayerPrefs::Close();
    return 0;
}
