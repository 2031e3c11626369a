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

    // Creates the parent directory when missing. A damaged file is moved aside to
    // "<path>.damaged-<UTC time>" (with its -wal and -shm) and a fresh store is started.
    // False, logged, when the database cannot be opened. Reopening closes the previous one.
    static bool Open(const std::string& databasePath);
    static void Close();
    // True while a database file is open (not the in-memory fallback).
    static bool IsOpen();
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
};

}  // namespace engine
