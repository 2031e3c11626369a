#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>

namespace engine::storage_detail {

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Values of the type column: part of the file format, independent of any enum's order.
constexpr int kStoredInt = 1;
constexpr int kStoredFloat = 2;
constexpr int kStoredString = 3;

// One SQLite connection of PlayerPrefs with its prepared statements.
struct PrefsDatabase {
    enum class Outcome { Ok, Damaged, Failed };
    enum class Mode {
        Memory,     // ":memory:", for a game that has no file
        ReadWrite,  // the game's store: write-ahead log, created when missing
        ReadOnly,   // read and never written: no checkpoint, no schema, no new file
        Check,      // only checks the file, leaving it and its side files as they are
    };
    struct OpenResult {
        Outcome outcome = Outcome::Failed;
        std::unique_ptr<PrefsDatabase> store;
        std::string reason;
    };

    // `checked`: the file has just passed a Check, so ReadWrite need not check it again.
    static OpenResult Open(const std::string& path, Mode mode, bool checked = false);

    // SQLite's message for a failure of this connection.
    std::string Message(int resultCode) const;
    // Runs a statement that answers one text row (a pragma, a count).
    int QueryText(const char* sql, std::string& answer) const;

    Database db;  // declared first: the statements are finalized before it closes
    Statement upsert, select, exists, remove, removeAll, selectAll;
    std::string path;
    bool readOnly = false;
};

}  // namespace engine::storage_detail
