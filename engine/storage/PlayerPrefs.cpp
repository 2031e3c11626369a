#include "engine/storage/PlayerPrefs.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/JsonUtility.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

constexpr const char* kMemoryPath = ":memory:";
constexpr int kBusyTimeoutMs = 2000;

// Values of the type column: part of the file format, independent of the enum's order.
constexpr int kStoredInt = 1;
constexpr int kStoredFloat = 2;
constexpr int kStoredString = 3;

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

struct Store {
    Database db;  // declared first: the statements are finalized before it closes
    Statement upsert, select, exists, remove, removeAll, selectAll;
    std::string path;
};

struct State {
    std::mutex mutex;
    std::unique_ptr<Store> store;
    bool fileOpen = false;
};

State& Global() {
    static State state;
    return state;
}

// Resets a cached statement and drops its bindings (they point into the caller's strings).
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

enum class Outcome { Ok, Damaged, Failed };

Outcome Classify(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Outcome::Damaged
                                                                 : Outcome::Failed;
}

std::string Message(sqlite3* db, int resultCode) {
    std::string text = sqlite3_errstr(resultCode);
    if (db != nullptr && sqlite3_errcode(db) == resultCode) text = sqlite3_errmsg(db);
    return text;
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Runs a pragma that answers one text row (journal_mode, quick_check, integrity_check).
int QueryText(sqlite3* db, const char* sql, std::string& answer) {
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

struct OpenResult {
    Outcome outcome = Outcome::Failed;
    std::unique_ptr<Store> store;
    std::string reason;
};

OpenResult Fail(Outcome outcome, std::string reason) {
    OpenResult result;
    result.outcome = outcome;
    result.reason = std::move(reason);
    return result;
}

OpenResult OpenStore(const std::string& path) {
    auto store = std::make_unique<Store>();
    store->path = path;
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    store->db.reset(raw);
    sqlite3* db = store->db.get();
    if (rc != SQLITE_OK) return Fail(Classify(rc), Message(db, rc));
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
#ifdef SQLITE_DBCONFIG_DEFENSIVE
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
#endif
#ifdef SQLITE_DBCONFIG_TRUSTED_SCHEMA
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
#endif

    if (path != kMemoryPath) {
        // Checked before anything is written, so a damaged file is moved aside as found.
        std::string check;
        rc = QueryText(db, "PRAGMA quick_check", check);
        if (rc != SQLITE_OK) return Fail(Classify(rc), Message(db, rc));
        if (check != "ok") return Fail(Outcome::Damaged, "quick_check: " + check);

        std::string mode;
        rc = QueryText(db, "PRAGMA journal_mode=WAL", mode);
        if (rc != SQLITE_OK) return Fail(Classify(rc), Message(db, rc));
        if (mode != "wal") {
            Log::Warning("PlayerPrefs: ", path, " runs in journal mode \"", mode,
                         "\" (write-ahead log unavailable)");
        }
        // With the write-ahead log, NORMAL keeps every committed write through a killed
        // process; only a power loss can drop the latest ones (Save checkpoints them).
        rc = Exec(db, "PRAGMA synchronous=NORMAL");
        if (rc != SQLITE_OK) return Fail(Classify(rc), Message(db, rc));
    }

    rc = Exec(db, kCreateTable);
    if (rc != SQLITE_OK) return Fail(Classify(rc), Message(db, rc));

    const std::pair<const char*, Statement*> statements[] = {
        {kUpsert, &store->upsert}, {kSelect, &store->select},       {kExists, &store->exists},
        {kDelete, &store->remove}, {kDeleteAll, &store->removeAll}, {kSelectAll, &store->selectAll},
    };
    for (const auto& [sql, statement] : statements) {
        rc = Prepare(db, sql, *statement);
        if (rc == SQLITE_ERROR) {
            // A database whose prefs table has another layout is not ours to rewrite.
            return Fail(Outcome::Damaged, "unexpected table layout: " + Message(db, rc));
        }
        if (rc != SQLITE_OK) return Fail(Classify(rc), Message(db, rc));
    }

    OpenResult result;
    result.outcome = Outcome::Ok;
    result.store = std::move(store);
    return result;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(text, length);
}

bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error) || error;  // an unreadable name counts as taken
}

// Renames the database and its side files to a free "<path>.damaged-<stamp>[-n]" name.
bool MoveAside(const std::string& path, std::string& aside, std::string& failure) {
    const std::string base = path + ".damaged-" + UtcStamp();
    aside = base;
    for (int n = 2; Exists(aside) || Exists(aside + "-wal") || Exists(aside + "-shm"); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string from = path + suffix;
        std::error_code error;
        if (!fs::exists(from, error)) continue;
        fs::rename(from, aside + suffix, error);
        if (error) {
            failure = "cannot rename " + from + ": " + error.message();
            return false;
        }
    }
    return true;
}

// The open store, or an in-memory one when nothing was opened (warned once per fallback).
Store* Current(State& state) {
    if (state.store) return state.store.get();
    OpenResult memory = OpenStore(kMemoryPath);
    if (memory.outcome != Outcome::Ok) {
        Log::Error("PlayerPrefs: cannot create the in-memory store: ", memory.reason);
        return nullptr;
    }
    Log::Warning(
        "PlayerPrefs: used before Open; preferences are kept in memory only and are lost when "
        "the game ends");
    state.store = std::move(memory.store);
    return state.store.get();
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

template <class BindValue>
bool Write(const std::string& key, int storedType, BindValue bindValue) {
    State& state = Global();
    std::lock_guard<std::mutex> lock(state.mutex);
    Store* store = Current(state);
    if (store == nullptr) return false;
    StatementUse use(store->upsert.get());
    BindText(use.get(), 1, key);
    sqlite3_bind_int(use.get(), 2, storedType);
    bindValue(use.get(), 3);
    const int rc = sqlite3_step(use.get());
    if (rc != SQLITE_DONE) {
        Log::Error("PlayerPrefs: cannot store \"", key, "\": ", Message(store->db.get(), rc));
        return false;
    }
    return true;
}

// Calls readValue(statement) with the row of key when it is stored with storedType.
template <class Result, class ReadValue>
Result Read(const std::string& key, int storedType, Result fallback, ReadValue readValue) {
    State& state = Global();
    std::lock_guard<std::mutex> lock(state.mutex);
    Store* store = Current(state);
    if (store == nullptr) return fallback;
    StatementUse use(store->select.get());
    BindText(use.get(), 1, key);
    const int rc = sqlite3_step(use.get());
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_int(use.get(), 0) != storedType) return fallback;
        return readValue(use.get(), 1).value_or(fallback);
    }
    if (rc != SQLITE_DONE) {
        Log::Error("PlayerPrefs: cannot read \"", key, "\": ", Message(store->db.get(), rc));
    }
    return fallback;
}

std::optional<int> IntColumn(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 value = sqlite3_column_int64(statement, column);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<float> FloatColumn(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_FLOAT:
            return static_cast<float>(sqlite3_column_double(statement, column));
        // SQLite stores a NaN as NULL.
        case SQLITE_NULL:
            return std::numeric_limits<float>::quiet_NaN();
        default:
            return std::nullopt;
    }
}

std::optional<std::string> StringColumn(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) != SQLITE_TEXT) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int length = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

// Steps a statement that takes the key (or nothing); the caller holds the lock.
int StepKey(Store& store, sqlite3_stmt* statement, const std::string& key, const char* what) {
    StatementUse use(statement);
    if (sqlite3_bind_parameter_count(statement) > 0) BindText(statement, 1, key);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Error("PlayerPrefs: cannot ", what, " \"", key, "\": ", Message(store.db.get(), rc));
    }
    return rc;
}

}  // namespace

bool PlayerPrefs::Open(const std::string& databasePath) {
    State& state = Global();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.store.reset();
    state.fileOpen = false;
    if (databasePath.empty()) {
        Log::Error("PlayerPrefs: cannot open a database without a path");
        return false;
    }
    const fs::path parent = fs::path(databasePath).parent_path();
    if (!parent.empty()) {
        std::error_code error;
        fs::create_directories(parent, error);
        if (error) {
            Log::Error("PlayerPrefs: cannot create the directory ", parent.string(), " for ",
                       databasePath, ": ", error.message());
            return false;
        }
    }

    OpenResult opened = OpenStore(databasePath);
    if (opened.outcome == Outcome::Damaged) {
        opened.store.reset();  // the file must be closed before it is renamed
        std::string aside;
        std::string failure;
        if (!MoveAside(databasePath, aside, failure)) {
            Log::Error("PlayerPrefs: the database ", databasePath, " is damaged (", opened.reason,
                       ") and could not be moved aside: ", failure);
            return false;
        }
        Log::Error("PlayerPrefs: the database ", databasePath, " is damaged (", opened.reason,
                   "); moved it aside to ", aside, " and started a fresh store");
        opened = OpenStore(databasePath);
    }
    if (opened.outcome != Outcome::Ok) {
        Log::Error("PlayerPrefs: cannot open the database ", databasePath, ": ", opened.reason);
        return false;
    }
    state.store = std::move(opened.store);
    state.fileOpen = true;
    return true;
}

void PlayerPrefs::Close() {
    State& state = Global();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.store.reset();
    state.fileOpen = false;
}

bool PlayerPrefs::IsOpen() {
    State& state = Global();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.fileOpen;
}

std::string PlayerPrefs::Path() {
    State& state = Global();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.fileOpen ? state.store->path : std::string();
}

bool PlayerPrefs::SetInt(const std::string& key, int value) {
    return Write(key, kStoredInt,
                 [value](sqlite3_stmt* s, int index) { sqlite3_bind_int(s, index, value); });
}

bool PlayerPrefs::SetFloat(const std::string& key, float value) {
    // A double holds every float exactly, so the float read back is the float stored.
    return Write(key, kStoredFloat, [value](sqlite3_stmt* s, int index) {
        sqlite3_bind_double(s, index, static_cast<double>(value));
    });
}

bool PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    return Write(key, kStoredString,
                 [&value](sqlite3_stmt* s, int index) { BindText(s, index, value); });
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Read(key, kStoredInt, defaultValue, IntColumn);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Read(key, kStoredFloat, defaultValue, FloatColumn);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Read(key, kStoredString, defaultValue, StringColumn);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    State& state = Global();
    std::lock_guard<std::mutex> lock(state.mutex);
    Store* store = Current(state);
    return store != nullptr && StepKey(*store, store->exists.get(), key, "look up") == SQLITE_ROW;
}

bool PlayerPrefs::DeleteKey(const std::string& key) {
    State& state = Global();
    std::lock_guard<std::mutex> lock(state.mutex);
    Store* store = Current(state);
    return store != nullptr && StepKey(*store, store->remove.get(), key, "delete") == SQLITE_DONE &&
           sqlite3_changes(store->db.get()) > 0;
}

bool PlayerPrefs::DeleteAll() {
    State& state = Global();
    std::lock_guard<std::mutex> lock(state.mutex);
    Store* store = Current(state);
    return store != nullptr &&
           StepKey(*store, store->removeAll.get(), "every key", "delete") == SQLITE_DONE;
}

bool PlayerPrefs::Save() {
    State& state = Global();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.fileOpen) return false;
    const int rc = sqlite3_wal_checkpoint_v2(state.store->db.get(), nullptr,
                                             SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Log::Warning("PlayerPrefs: checkpoint of ", state.store->path,
                     " failed: ", Message(state.store->db.get(), rc));
        return false;
    }
    return true;
}

std::vector<PlayerPrefs::Entry> PlayerPrefs::All() {
    State& state = Global();
    std::lock_guard<std::mutex> lock(state.mutex);
    std::vector<Entry> entries;
    Store* store = Current(state);
    if (store == nullptr) return entries;
    StatementUse use(store->selectAll.get());
    sqlite3_stmt* row = use.get();
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        Entry entry;
        entry.key = StringColumn(row, 0).value_or("");
        const int storedType = sqlite3_column_int(row, 1);
        if (storedType == kStoredInt) {
            entry.type = Type::Int;
            entry.intValue = IntColumn(row, 2).value_or(0);
        } else if (storedType == kStoredFloat) {
            entry.type = Type::Float;
            entry.floatValue = FloatColumn(row, 2).value_or(0.0f);
        } else if (storedType == kStoredString) {
            entry.type = Type::String;
            entry.stringValue = StringColumn(row, 2).value_or("");
        } else {
            continue;  // written by something else; Get* ignores it too
        }
        entries.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE) {
        Log::Error("PlayerPrefs: cannot list the keys: ", Message(store->db.get(), rc));
    }
    return entries;
}

std::string PlayerPrefs::DumpJson(bool prettyPrint) {
    auto array = json_detail::Json::array();
    for (const Entry& entry : All()) {
        json_detail::Json item = json_detail::Json::object();
        item["key"] = entry.key;
        switch (entry.type) {
            case Type::Int:
                item["type"] = "int";
                item["value"] = entry.intValue;
                break;
            case Type::Float:
                item["type"] = "float";
                item["value"] = json_detail::FloatToNumber(entry.floatValue);
                break;
            case Type::String:
                item["type"] = "string";
                item["value"] = entry.stringValue;
                break;
        }
        array.push_back(std::move(item));
    }
    return JsonUtility::Dump(array, prettyPrint);
}

bool PlayerPrefs::IntegrityOk() {
    State& state = Global();
    std::lock_guard<std::mutex> lock(state.mutex);
    Store* store = Current(state);
    if (store == nullptr) return false;
    std::string answer;
    const int rc = QueryText(store->db.get(), "PRAGMA integrity_check", answer);
    if (rc != SQLITE_OK) {
        Log::Error("PlayerPrefs: integrity check failed to run: ", Message(store->db.get(), rc));
        return false;
    }
    if (answer != "ok") Log::Error("PlayerPrefs: integrity check of the store: ", answer);
    return answer == "ok";
}

}  // namespace engine
