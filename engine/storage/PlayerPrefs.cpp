/*
 * Stores typed values by key in a SQLite database, through one shared state whose mutex guards
 * access to the store. Open chooses how to open the file: with a writable directory it inspects
 * the files, sets damaged ones aside and opens for writing, otherwise it falls back to reading.
 * The setters run through Write and the getters through Read, which step a cached statement on the
 * store Current returns and tell types apart by a stored tag. The lock is a plain std::mutex, so
 * code that already holds it must not call a public method that locks.
 */
#include "engine/storage/PlayerPrefs.h"

#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/JsonUtility.h"
#include "engine/storage/StoreFiles.h"
#include "engine/storage/WriteAheadLog.h"
#include "engine/storage/detail/PrefsDatabase.h"
#include "engine/storage/detail/PrefsState.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using storage_detail::kStoredFloat;
using storage_detail::kStoredInt;
using storage_detail::kStoredString;
using Store = storage_detail::PrefsDatabase;
using Mode = Store::Mode;
using storage_detail::Current;
using storage_detail::Global;
using State = storage_detail::PrefsState;
using Outcome = Store::Outcome;

// Resets a cached statement and drops its bindings (they point into the caller's strings).
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    // The statements are reused, so each use has to end with a reset: a SELECT left on its row
    // would keep its read transaction open, and the next bind on it would fail with SQLITE_MISUSE.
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

// SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so text must live
// unchanged until StatementUse clears the bindings. Parameter indexes count from 1.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// A read-only store turns every change down, saying so the first time only.
bool Refused(State& state, const Store& store, const std::string& key) {
    if (!store.readOnly) return false;
    if (!state.refusalLogged) {
        // Open clears this flag, so the next store opened read-only logs its first refusal again.
        state.refusalLogged = true;
        Log::Warning("PlayerPrefs: the save ", store.path, " is read-only this session; \"", key,
                     "\" and every later change are not stored");
    }
    return true;
}

// Runs the upsert with the key as parameter 1, the type tag as 2 and the value, bound by
// bindValue, as 3. Takes the lock itself and returns true only when the statement ran to its end.
template <class BindValue>
bool Write(const std::string& key, int storedType, BindValue bindValue) {
    State& state = Global();
    std::lock_guard<std::mutex> lock(state.mutex);
    Store* store = Current(state);
    // A transaction belongs to the store it began on. If that store has been replaced since, a
    // write to the new one would fall outside the transaction, so it is turned down instead of
    // being stored alone.
    const bool outsideTransaction = state.transactionDepth > 0 && store != state.transactionStore;
    // The null test has to come before Refused, which takes the store by reference.
    if (store == nullptr || outsideTransaction || Refused(state, *store, key)) {
        if (outsideTransaction) {
            Log::Error("PlayerPrefs: \"", key, "\" is not stored: the store was reopened while a ",
                       "transaction was open");
        }
        // One write of the transaction did not reach the store, so the whole transaction is marked
        // as failed, here and after a failed step below.
        if (state.transactionDepth > 0) state.transactionFailed = true;
        return false;
    }
    // Declared after the lock and so destroyed before it: the statement is reset while the mutex
    // is still held.
    StatementUse use(store->upsert.get());
    BindText(use.get(), 1, key);
    sqlite3_bind_int(use.get(), 2, storedType);
    bindValue(use.get(), 3);
    const int rc = sqlite3_step(use.get());
    if (rc != SQLITE_DONE) {
        Log::Error("PlayerPrefs: cannot store \"", key, "\": ", store->Message(rc));
        if (state.transactionDepth > 0) state.transactionFailed = true;
        return false;
    }
    return true;
}

// Calls readValue(statement) with the row of key when it is stored with storedType.
template <class Result, class ReadValue>
Result Read(const std::string& key, int storedType, Result fallback, ReadValue readValue) {
    // The fallback covers a missing store, an absent key, another type, an unusable value and a
    // SQLite error; of these, only the SQLite error is logged here.
    State& state = Global();
    std::lock_guard<std::mutex> lock(state.mutex);
    Store* store = Current(state);
    if (store == nullptr) return fallback;
    StatementUse use(store->select.get());
    BindText(use.get(), 1, key);
    const int rc = sqlite3_step(use.get());
    if (rc == SQLITE_ROW) {
        // Nothing is converted between types: a key stored with SetInt and read with GetFloat
        // gives the fallback, even though the number would fit.
        if (sqlite3_column_int(use.get(), 0) != storedType) return fallback;
        // readValue copies the value out of the row, which matters for text: SQLite's pointer to
        // it is no longer valid once the statement is reset on return.
        return readValue(use.get(), 1).value_or(fallback);
    }
    // SQLITE_DONE without a row just means that the key is not stored, so it is not an error.
    if (rc != SQLITE_DONE) {
        Log::Error("PlayerPrefs: cannot read \"", key, "\": ", store->Message(rc));
    }
    return fallback;
}

std::optional<int> IntColumn(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 value = sqlite3_column_int64(statement, column);
    // SQLite integers have up to 64 bits. A stored 3000000000 gives nullopt here, and so the
    // caller's default, instead of wrapping to a negative int.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// NULL counts as a value here, so such a row makes GetFloat return NaN and not its default. An
// integer, text or blob gives nullopt.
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
    // Asked after sqlite3_column_text, so that it counts the bytes of the UTF-8 form just fetched.
    // Passing the length keeps any zero bytes inside the text.
    const int length = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

// Steps a statement that takes the key (or nothing); the caller holds the lock.
int StepKey(Store& store, sqlite3_stmt* statement, const std::string& key, const char* what) {
    StatementUse use(statement);
    // A statement without parameters, such as the one DeleteAll uses, would reject the bind; its
    // key then serves only as wording for the log.
    if (sqlite3_bind_parameter_count(statement) > 0) BindText(statement, 1, key);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Error("PlayerPrefs: cannot ", what, " \"", key, "\": ", store.Message(rc));
    }
    // SQLITE_ROW and SQLITE_DONE are both passed on without a log, as their meaning depends on the
    // caller: HasKey looks for a row, the deletes for the end.
    return rc;
}

// Moves the store's files aside, keeping them as found; false (logged) when they cannot go.
bool SetAside(const std::string& path, const std::string& why) {
    std::string aside;
    std::string failure;
    if (!StoreFiles::MoveAside(path, aside, failure)) {
        Log::Error("PlayerPrefs: the database ", path, " is damaged (", why,
                   ") and could not be moved aside: ", failure);
        return false;
    }
    Log::Error("PlayerPrefs: the database ", path, " is damaged (", why, "); moved it aside to ",
               aside, " and started a fresh store");
    return true;
}

// Keeps a copy of a write-ahead log whose later changes SQLite will not read back.
void ReportLostFrames(const std::string& path) {
    // This has to look at the log before SQLite opens the database, because opening and closing it
    // may change or remove the log.
    const WalInspection wal = WriteAheadLog::Inspect(path + "-wal");
    if (!wal.LosesFrames()) return;
    std::string copy;
    std::string failure;
    const std::string kept = StoreFiles::CopyAside(path, "-wal", copy, failure)
                                 ? "the log as found is kept at " + copy
                                 : "no copy could be kept (" + failure + ")";
    if (wal.headerDamaged) {
        Log::Error("PlayerPrefs: the write-ahead log ", path, "-wal has a damaged header: its ",
                   wal.frames, " frames cannot be read and the changes in them are lost; ", kept);
    } else {
        // firstBad counts from zero, so a value of 4 is reported as frame 5.
        Log::Error("PlayerPrefs: the write-ahead log ", path, "-wal is damaged at frame ",
                   wal.firstBad + 1, " of ", wal.frames, ": ", wal.lost,
                   " intact frames after it cannot be read and their changes are lost; ", kept);
    }
}

// Why the files found must be set aside before SQLite may touch them (empty when they need
// not); sets `checked` when the database has just passed its check.
std::string InspectBeforeOpening(const std::string& path, bool& checked) {
    checked = false;
    const std::optional<std::uintmax_t> size = StoreFiles::Size(path);
    // A log that does not exist counts as 0 bytes, the same as an empty one.
    const std::uintmax_t log = StoreFiles::Size(path + "-wal").value_or(0);
    if (!size || *size == 0) {
        // SQLite would delete this log unread: the database it belongs to is gone.
        if (log > 0) {
            return (size ? "the database is empty (0 bytes)" : "the database is missing") +
                   std::string(" but its write-ahead log holds ") + std::to_string(log) + " bytes";
        }
        if (size) {
            Log::Warning("PlayerPrefs: the database ", path,
                         " is empty (0 bytes): a fresh store starts in it, and any progress "
                         "stored there before is lost");
        }
        // With no database content and no log there is nothing to check, so the caller may skip
        // the check.
        checked = true;
        return {};
    }
    if (log > 0) ReportLostFrames(path);
    const Store::OpenResult check = Store::Open(path, Mode::Check);
    checked = check.outcome == Outcome::Ok;
    // Only damage is a reason to move files. If the check merely failed, checked stays false and
    // the caller goes on to the read-write open, which gives its own verdict.
    return check.outcome == Outcome::Damaged ? check.reason : std::string();
}

bool OpenForWriting(State& state, const std::string& path) {
    bool checked = false;
    const std::string damage = InspectBeforeOpening(path, checked);
    if (!damage.empty()) {
        // When the files cannot be moved, stopping here keeps a fresh store from being started on
        // top of them.
        if (!SetAside(path, damage)) return false;
        checked = true;
    }
    Store::OpenResult opened = Store::Open(path, Mode::ReadWrite, checked);
    // Damage can also show up only in the read-write open. It is handled once: if the second open
    // reports damage too, the outcome test below logs it and gives up.
    if (opened.outcome == Outcome::Damaged) {
        opened.store.reset();  // closed without a checkpoint: the files stay as they were
        if (!SetAside(path, opened.reason)) return false;
        opened = Store::Open(path, Mode::ReadWrite, true);
    }
    if (opened.outcome != Outcome::Ok) {
        Log::Error("PlayerPrefs: cannot open the database ", path, ": ", opened.reason);
        return false;
    }
    // The state receives a store only on success. Open has already emptied it, so a failure leaves
    // no store from before in place.
    state.store = std::move(opened.store);
    return true;
}

bool OpenForReading(State& state, const std::string& path) {
    Store::OpenResult opened = Store::Open(path, Mode::ReadOnly);
    if (opened.outcome == Outcome::Failed && StoreFiles::Size(path + "-wal").value_or(0) > 0) {
        // A process killed while writing can leave the log's shared index in a state a reader
        // may not mend ("locking protocol"): the log is read through an index of this
        // connection's own, in memory, as the game's own first look does; no file changes.
        Store::OpenResult own = Store::Open(path, Mode::Check);
        // Read depends on the select statement, so a store opened for checking is of use only when
        // it has one.
        if (own.outcome == Outcome::Ok && own.store != nullptr && own.store->select) {
            Log::Warning("PlayerPrefs: ", path, ": ", opened.reason,
                         "; read through a log index of its own");
            // This store was opened in Check mode, so the flag is set by hand: Refused and Save go
            // by it to leave the file alone.
            own.store->readOnly = true;
            opened = std::move(own);
        }
    }
    if (opened.outcome != Outcome::Ok) {
        Log::Error("PlayerPrefs: cannot read the database ", path, ": ", opened.reason);
        return false;
    }
    state.store = std::move(opened.store);
    return true;
}

bool OpenStore(State& state, const std::string& path, PlayerPrefs::Access access) {
    if (path.empty()) {
        Log::Error("PlayerPrefs: cannot open a database without a path");
        return false;
    }
    // Returning before the directory is created means that a read-only open of a missing path
    // leaves no new folders behind.
    if (access == PlayerPrefs::Access::ReadOnly) return OpenForReading(state, path);
    const fs::path parent = fs::path(path).parent_path();
    // A bare file name such as "save.db" has an empty parent path, so there is no directory to
    // create.
    if (!parent.empty()) {
        std::error_code error;
        // The error_code overload turns a failure into a logged false instead of an exception. A
        // directory that already exists is not an error.
        fs::create_directories(parent, error);
        if (error) {
            Log::Error("PlayerPrefs: cannot create the directory ", parent.string(), " for ", path,
                       ": ", error.message());
            return false;
        }
    }
    // The directory counts, not just the file, because SQLite creates its -wal and -shm files next
    // to the database.
    if (StoreFiles::DirectoryWritable(parent.string())) return OpenForWriting(state, path);

    // A save on read-only media is still the player's progress: read it, change nothing.
    if (!StoreFiles::Size(path)) {
        Log::Error("PlayerPrefs: the directory of ", path,
                   " is not writable and holds no save; progress cannot be saved this session");
        return false;
    }
    if (!OpenForReading(state, path)) return false;
    Log::Warning("PlayerPrefs: the directory of ", path,
                 " is not writable: the save is read, "
                 "but progress cannot be saved this session");
    return true;
}

}  // namespace

bool PlayerPrefs::Open(const std::string& databasePath, Access access) {
    State& state = Global();
    std::lock_guard<std::mutex> lock(state.mutex);
    // The old store is released first, so reopening the same path does not compete with its own
    // earlier connection. If the new open fails, the old store is not brought back.
    state.store.reset();
    state.fileOpen = OpenStore(state, databasePath, access);
    // Separates a failed Open from a Close, which leaves both flags false.
    state.openFailed = !state.fileOpen;
    state.refusalLogged = false;
    return state.fileOpen;
}
void PlayerPrefs::Close() {
    State& state = Global();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.store.reset();
    state.fileOpen = false;
    state.openFailed = false;
}

bool PlayerPrefs::IsReadOnly() {
    State& state = Global();
    std::lock_guard<std::mutex> lock(state.mutex);
    // fileOpen goes first because it is true only after OpenStore has filled state.store, which
    // makes the dereference valid. Path and Save depend on the same order.
    return state.fileOpen && state.store->readOnly;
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
    // Capturing by reference avoids a copy and is valid because Write steps the statement and
    // clears its bindings before it returns.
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
    // No type is passed, so a key stored with SetString counts as present here while GetInt still
    // returns its default for it.
    return store != nullptr && StepKey(*store, store->exists.get(), key, "look up") == SQLITE_ROW;
}

bool PlayerPrefs::DeleteKey(const std::string& key) {
    State& state = Global();
    std::lock_guard<std::mutex> lock(state.mutex);
    Store* store = Current(state);
    // A DELETE ends with SQLITE_DONE even when no row matched, so the change count decides whether
    // the key existed. It is read under the same lock, before another statement on this connection
    // can replace it.
    return store != nullptr && !Refused(state, *store, key) &&
           StepKey(*store, store->remove.get(), key, "delete") == SQLITE_DONE &&
           sqlite3_changes(store->db.get()) > 0;
}

bool PlayerPrefs::DeleteAll() {
    State& state = Global();
    std::lock_guard<std::mutex> lock(state.mutex);
    Store* store = Current(state);
    // Unlike DeleteKey this does not look at the change count, so clearing a store that is already
    // empty also returns true.
    return store != nullptr && !Refused(state, *store, "every key") &&
           StepKey(*store, store->removeAll.get(), "every key", "delete") == SQLITE_DONE;
}

bool PlayerPrefs::Save() {
    State& state = Global();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.fileOpen || state.store->readOnly) return false;
    // Moves committed changes from the write-ahead log into the main file. PASSIVE copies what it
    // can without waiting for other connections, so a true result does not promise that the whole
    // log was transferred.
    const int rc = sqlite3_wal_checkpoint_v2(state.store->db.get(), nullptr,
                                             SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Log::Warning("PlayerPrefs: checkpoint of ", state.store->path,
                     " failed: ", state.store->Message(rc));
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
            // There is no caller's default to fall back on here, so an unusable value is listed as
            // 0; the float and string branches do the same with 0.0 and an empty text.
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
    // An error partway through is logged, and the entries read up to then are still returned.
    if (rc != SQLITE_DONE) {
        Log::Error("PlayerPrefs: cannot list the keys: ", store->Message(rc));
    }
    return entries;
}

std::string PlayerPrefs::DumpJson(bool prettyPrint) {
    auto array = json_detail::Json::array();
    // All takes the lock and releases it before returning, so this method must not hold it. The
    // loop works on a copy, which later writes do not affect.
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
                // A plain cast to double would print 0.1f as 0.10000000149011612; this gives 0.1.
                // NaN and infinity come out as null, since JSON has no form for them.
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
    // SQLite answers with the single text "ok" when it finds no problem, and otherwise with a
    // description of what is wrong. The check walks the whole database under the lock, so other
    // calls wait until it ends.
    const int rc = store->QueryText("PRAGMA integrity_check", answer);
    if (rc != SQLITE_OK) {
        Log::Error("PlayerPrefs: integrity check failed to run: ", store->Message(rc));
        return false;
    }
    if (answer != "ok") Log::Error("PlayerPrefs: integrity check of the store: ", answer);
    return answer == "ok";
}

}  // namespace engine
