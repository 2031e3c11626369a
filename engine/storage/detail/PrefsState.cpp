/*
 * Hands out the one preferences state of the process and gives callers a connection, falling back
 * to an in-memory store when none is open.
 */
#include "engine/storage/detail/PrefsState.h"

#include "engine/core/Log.h"

namespace engine::storage_detail {

PrefsState& Global() {
    static PrefsState state;
    return state;
}

PrefsDatabase* Current(PrefsState& state) {
    if (state.store) return state.store.get();
    PrefsDatabase::OpenResult memory = PrefsDatabase::Open({}, PrefsDatabase::Mode::Memory);
    if (memory.outcome != PrefsDatabase::Outcome::Ok) {
        Log::Error("PlayerPrefs: cannot create the in-memory store: ", memory.reason);
        return nullptr;
    }
    Log::Warning(
        "PlayerPrefs: ",
        state.openFailed ? "no save store could be opened (see above)" : "used before Open",
        "; preferences are kept in memory only and are lost when the game ends");
    // Once stored, later calls return it at the top, so the warning is not repeated.
    state.store = std::move(memory.store);
    return state.store.get();
}

}  // namespace engine::storage_detail
