#pragma once

#include <memory>
#include <mutex>

#include "engine/storage/detail/PrefsDatabase.h"

namespace engine::storage_detail {

// What PlayerPrefs and its transactions share: the open connection and the transaction depth.
struct PrefsState {
    std::mutex mutex;
    std::unique_ptr<PrefsDatabase> store;
    bool fileOpen = false;
    bool openFailed = false;     // the memory fallback then says why there is no file
    bool refusalLogged = false;  // a read-only store logs its first refused change only
    int transactionDepth = 0;
    bool transactionFailed = false;                   // a write inside the open transactions failed
    const PrefsDatabase* transactionStore = nullptr;  // the connection the outermost one began on
};

PrefsState& Global();
// The open store, or an in-memory one when nothing was opened (warned once per fallback).
PrefsDatabase* Current(PrefsState& state);

}  // namespace engine::storage_detail
