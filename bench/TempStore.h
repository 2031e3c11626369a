/*
 * Gives a benchmark its own PlayerPrefs database. PlayerPrefs is used through static calls, so
 * only one such store should exist at a time.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/storage/PlayerPrefs.h"

namespace bench {

// A store in a fresh temporary directory, removed when the benchmark ends.
class TempStore {
public:
    TempStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "neonbench-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string. On failure
        // dir_ stays empty and Open is skipped.
        if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
        ok_ = !dir_.empty() && engine::PlayerPrefs::Open(dir_ + "/prefs.db");
    }
    ~TempStore() {
        // The database is closed before its directory is deleted.
        engine::PlayerPrefs::Close();
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;
    bool ok() const { return ok_; }

private:
    std::string dir_;
    bool ok_ = false;
};

}  // namespace bench
