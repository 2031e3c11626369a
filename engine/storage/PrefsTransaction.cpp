/*
 * Builds nested write groups on SQLite savepoints: the constructor opens one, and Finish ends it
 * for both Commit and the destructor. The nesting depth, the failed flag and the outermost store
 * live in the shared state and are touched only under its mutex. One failure spoils the whole nest
 * until the depth is back at zero.
 */
#include <sqlite3.h>

#include <mutex>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/detail/PrefsState.h"

namespace engine {

using storage_detail::Current;
using storage_detail::Global;
using State = storage_detail::PrefsState;
using Store = storage_detail::PrefsDatabase;

PlayerPrefs::Transaction::Transaction() {
    State& state = Global();
    std::lock_guard<std::mutex> lock(state.mutex);
    Store* store = Current(state);
    if (state.transactionDepth++ == 0) state.transactionStore = store;
    if (store == nullptr || store->readOnly || store != state.transactionStore) {
        state.transactionFailed = true;
        return;
    }
    // Every level uses the same name; SQLite matches the most recent one, and releasing the
    // outermost commits.
    const int rc = sqlite3_exec(store->db.get(), "SAVEPOINT neon_tx", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Log::Error("PlayerPrefs: cannot begin a transaction: ", store->Message(rc));
        state.transactionFailed = true;
        return;
    }
    store_ = store;
    began_ = true;
}

PlayerPrefs::Transaction::~Transaction() {
    if (!finished_) Finish(false);
}

bool PlayerPrefs::Transaction::Commit() {
    if (finished_) {
        Log::Error("PlayerPrefs: a transaction was committed twice");
        return false;
    }
    return Finish(true);
}

bool PlayerPrefs::Transaction::Finish(bool commit) {
    State& state = Global();
    std::lock_guard<std::mutex> lock(state.mutex);
    finished_ = true;
    // Pairs with the constructor's increment, which happens even when no savepoint was opened.
    --state.transactionDepth;
    Store* store = state.store.get();
    // A store closed or reopened meanwhile took the open savepoint with it.
    const bool sameStore = began_ && store != nullptr && store == store_;
    bool stored = false;
    if (commit && sameStore && !state.transactionFailed) {
        const int rc = sqlite3_exec(store->db.get(), "RELEASE neon_tx", nullptr, nullptr, nullptr);
        stored = rc == SQLITE_OK;
        if (!stored) Log::Error("PlayerPrefs: cannot commit a transaction: ", store->Message(rc));
    } else if (commit) {
        Log::Error("PlayerPrefs: a transaction is not stored: ",
                   !sameStore ? "the store changed while it was open" : "a write inside failed");
    }
    if (!stored && sameStore) {
        // ROLLBACK TO undoes the writes but leaves the savepoint open, so RELEASE must follow.
        sqlite3_exec(store->db.get(), "ROLLBACK TO neon_tx; RELEASE neon_tx", nullptr, nullptr,
                     nullptr);
    }
    // A failure at depth 2 still fails the outer Commit at depth 1; the flag clears only here.
    if (state.transactionDepth == 0) {
        state.transactionFailed = false;
        state.transactionStore = nullptr;
    }
    return stored;
}

}  // namespace engine
