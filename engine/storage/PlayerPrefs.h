#pragma once

#include <string>
#include <vector>

namespace engine {

// Typed key-value store of the player's preferences, kept in an SQLite database.
// Every write is its own transaction and is on disk when the call returns; a process
// killed at any moment loses no acknowledged write. Used before Open, the store lives
// in memory only (logged once) so the game goes on.
class PlayerPrefs {
public:
    enum class Type { Int, Float, String };

    struct Entry {
        std::string key;
        Type type = Type::Int;
        int intValue = 0;
        float floatValue = 0.0f;
        std::string stringValue;
    };

    enum class Access {
        ReadWrite,
        // For tools that only look: no file or directory is made, nothing is written or
        // checkpointed, and a missing or damaged file fails.
        ReadOnly,
    };

    // Creates the parent directory when missing. A damaged file is moved aside, as found, to
    // "<path>.damaged-<UTC time>" (with its -wal and -shm) and a fresh store is started; a
    // write-ahead log that would lose changes is copied aside and logged. In a directory that
    // takes no writes an existing save is opened read-only (logged). False, logged, when the
    // database cannot be opened. Reopening closes the previous one.
    static bool Open(const std::string& databasePath, Access access = Access::ReadWrite);
    static void Close();
    // True while a database file is open (not the in-memory fallback).
    static bool IsOpen();
    // True while the open file takes no changes: every Set/Delete then returns false.
    static bool IsReadOnly();
    // The open database file, or empty.
    static std::string Path();

    // False, logged, when the value could not be stored.
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);

    // An absent key, or one stored with another type, gives defaultValue.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static bool HasKey(const std::string& key);
    // True when the key existed.
    static bool DeleteKey(const std::string& key);
    static bool DeleteAll();

    // Writes are already durable against a killed process; this also checkpoints the
    // write-ahead log with syncs, so they survive a power loss too (call on going to the
    // background).
    static bool Save();

    // Every entry, ordered by key.
    static std::vector<Entry> All();
    // A JSON array of {"key":..., "type":"int"|"float"|"string", "value":...}, ordered by key.
    static std::string DumpJson(bool prettyPrint = false);
    // Runs SQLite's full integrity check on the store.
    static bool IntegrityOk();

    // Groups writes so they reach the disk together or not at all (a purchase: the coins and the
    // item). Transactions nest. A write refused or failed inside makes Commit fail; one that ends
    // without Commit is rolled back. Reads inside see its writes.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // False, logged, when anything inside failed: then none of it is stored.
        bool Commit();

    private:
        bool Finish(bool commit);
        const void* store_ = nullptr;  // the connection it began on
        bool began_ = false;
        bool finished_ = false;
    };
};

}  // namespace engine
