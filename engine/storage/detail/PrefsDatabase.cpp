#include "engine/storage/detail/PrefsDatabase.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/StoreFiles.h"

namespace engine::storage_detail {
namespace {

using Outcome = PrefsDatabase::Outcome;
using Mode = PrefsDatabase::Mode;

constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kSelect = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kExists = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs ORDER BY key";
constexpr const char* kHasTable =
    "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'";

Outcome Classify(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Outcome::Damaged
                                                                 : Outcome::Failed;
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Runs a statement and gives its first text row (journal_mode, integrity_check, a count).
int QueryRow(sqlite3* db, const char* sql, std::string& answer) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        answer = text != nullptr ? text : "";
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Prepare(sqlite3* db, const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return rc;
}

// A file name as an SQLite URI path: only the characters that would end the path are escaped.
std::string Uri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%') {
            uri += "%25";
        } else if (c == '?') {
            uri += "%3f";
        } else if (c == '#') {
            uri += "%23";
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

bool HasLog(const std::string& path) {
    return StoreFiles::Size(path + "-wal").value_or(0) > 0;
}

// The log and its index are made beside the database: a folder that takes no new file makes the
// store refuse writes however sound the file.
bool FolderWritable(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

// How to reach a file without SQLite making or changing a single file: with no write-ahead log
// there is nothing but the database to read (immutable); otherwise the log is read through the
// existing index (read-only), or, for a check, through one held in memory (exclusive locking).
int Connect(const std::string& path, Mode mode, sqlite3** raw) {
    switch (mode) {
        case Mode::Memory:
            return sqlite3_open_v2(":memory:", raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr);
        case Mode::ReadWrite:
            return sqlite3_open_v2(path.c_str(), raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr);
        case Mode::ReadOnly:
        case Mode::Check:
            break;
    }
    const int readOnly = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    if (!HasLog(path)) {
        return sqlite3_open_v2(Uri(path, "mode=ro&immutable=1").c_str(), raw, readOnly, nullptr);
    }
    if (mode == Mode::Check) {
        return sqlite3_open_v2(path.c_str(), raw, SQLITE_OPEN_READWRITE, nullptr);
    }
    // Without an index SQLite must build one (a new -shm file): the one change it cannot avoid.
    const bool hasIndex = StoreFiles::Size(path + "-shm").has_value();
    return sqlite3_open_v2(Uri(path, hasIndex ? "mode=ro&readonly_shm=1" : "mode=ro").c_str(), raw,
                           readOnly, nullptr);
}

using Result = PrefsDatabase::OpenResult;

Result Fail(Outcome outcome, std::string reason) {
    Result result;
    result.outcome = outcome;
    result.reason = std::move(reason);
    return result;
}

}  // namespace

int PrefsDatabase::QueryText(const char* sql, std::string& answer) const {
    return QueryRow(db.get(), sql, answer);
}

std::string PrefsDatabase::Message(int resultCode) const {
    std::string text = sqlite3_errstr(resultCode);
    if (db && sqlite3_errcode(db.get()) == resultCode) text = sqlite3_errmsg(db.get());
    return text;
}

Result PrefsDatabase::Open(const std::string& path, Mode mode, bool checked) {
    auto store = std::make_unique<PrefsDatabase>();
    store->path = mode == Mode::Memory ? std::string(":memory:") : path;
    store->readOnly = mode == Mode::ReadOnly;
    sqlite3* raw = nullptr;
    int rc = Connect(path, mode, &raw);
    store->db.reset(raw);
    sqlite3* db = raw;
    const PrefsDatabase& self = *store;
    if (rc != SQLITE_OK) return Fail(Classify(rc), self.Message(rc));
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
#ifdef SQLITE_DBCONFIG_DEFENSIVE
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
#endif
#ifdef SQLITE_DBCONFIG_TRUSTED_SCHEMA
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
#endif
    // Until the file is known good, closing must not checkpoint the log into it: a damaged
    // file is set aside as it was found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (mode == Mode::Check && HasLog(path)) {
        // The log's index is kept in this process's memory: the -shm file is never touched.
        rc = Exec(db, "PRAGMA locking_mode=EXCLUSIVE");
        if (rc != SQLITE_OK) return Fail(Classify(rc), self.Message(rc));
    }

    if (mode != Mode::Memory && !(mode == Mode::ReadWrite && checked)) {
        std::string check;
        // The full check: the quick one passes keys out of order, and then lookups miss
        // stored keys. The store is small enough for it to cost next to nothing.
        rc = QueryRow(db, "PRAGMA integrity_check", check);
        // The check fails with a plain error only on a file SQLite cannot read at all (a header
        // that names an unsupported format): damage too, or the save would never open again.
        if (rc == SQLITE_ERROR) return Fail(Outcome::Damaged, self.Message(rc));
        if (rc != SQLITE_OK) return Fail(Classify(rc), self.Message(rc));
        if (check != "ok") {
            std::replace(check.begin(), check.end(), '\n', ' ');  // one log line
            return Fail(Outcome::Damaged, "integrity_check: " + check);
        }
    }

    if (mode == Mode::ReadWrite) {
        std::string journal;
        rc = QueryRow(db, "PRAGMA journal_mode=WAL", journal);
        // A header whose write version SQLite does not know opens read-only without a word (or
        // refuses the switch to the log, the first write); unless the file or its folder is
        // write-protected, that is damage: no change would be kept.
        const bool refused =
            rc == SQLITE_READONLY || (rc == SQLITE_OK && sqlite3_db_readonly(db, "main") == 1);
        if (refused && access(path.c_str(), W_OK) == 0 && FolderWritable(path)) {
            return Fail(Outcome::Damaged, "its header allows no writes");
        }
        if (rc != SQLITE_OK) return Fail(Classify(rc), self.Message(rc));
        if (journal != "wal") {
            Log::Warning("PlayerPrefs: ", path, " runs in journal mode \"", journal,
                         "\" (write-ahead log unavailable)");
        }
        // With the write-ahead log, NORMAL keeps every committed write through a killed
        // process; only a power loss can drop the latest ones (Save checkpoints them).
        rc = Exec(db, "PRAGMA synchronous=NORMAL");
        if (rc != SQLITE_OK) return Fail(Classify(rc), self.Message(rc));
    }

    std::string tables = "1";
    if (mode == Mode::ReadOnly || mode == Mode::Check) {
        rc = QueryRow(db, kHasTable, tables);
        if (rc != SQLITE_OK) return Fail(Classify(rc), self.Message(rc));
    }
    if (tables == "0") {
        if (mode == Mode::Check) return Result{Outcome::Ok, std::move(store), {}};
        // A store nobody has written to yet: an empty table of this connection's own (TEMP
        // lives in memory, never in the file) answers every read.
        rc = Exec(db, "PRAGMA temp_store=MEMORY");
        if (rc == SQLITE_OK)
            rc = Exec(db,
                      "CREATE TEMP TABLE prefs (key TEXT PRIMARY KEY NOT NULL, "
                      "type INTEGER NOT NULL, value) WITHOUT ROWID");
    } else if (mode != Mode::ReadOnly && mode != Mode::Check) {
        rc = Exec(db, kCreateTable);
    }
    if (rc != SQLITE_OK) return Fail(Classify(rc), self.Message(rc));

    const std::pair<const char*, Statement*> statements[] = {
        {kUpsert, &store->upsert}, {kSelect, &store->select},       {kExists, &store->exists},
        {kDelete, &store->remove}, {kDeleteAll, &store->removeAll}, {kSelectAll, &store->selectAll},
    };
    for (const auto& [sql, statement] : statements) {
        rc = Prepare(db, sql, *statement);
        if (rc == SQLITE_ERROR) {
            // A database whose prefs table has another layout is not ours to rewrite.
            return Fail(Outcome::Damaged, "unexpected table layout: " + self.Message(rc));
        }
        if (rc != SQLITE_OK) return Fail(Classify(rc), self.Message(rc));
    }
    // Known good: from now on a normal close folds the log back into the file.
    if (mode == Mode::ReadWrite || mode == Mode::Memory) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    return Result{Outcome::Ok, std::move(store), {}};
}

}  // namespace engine::storage_detail
