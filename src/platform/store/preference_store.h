#pragma once
// The game's stored settings: int (32-bit), float (32-bit) and string values under string keys,
// kept in one SQLite database file in the user's data directory.
//
// Reads come from an in-memory copy of every stored value; each write goes to that copy and is
// committed to the database before the call returns (autocommit, WAL journal,
// synchronous=NORMAL), so a crash or kill of the program loses nothing that was written.
// Power loss may still drop the last few writes; that is the price of not syncing every write.
//
// Every key holds exactly one type, stored with the value. Reading a key as another type gives
// the default, with a warning the first time (once per key until it is written or deleted), as
// does reading a missing key, without one. Floats round-trip bit for bit (NaN payloads,
// infinities and -0 included). Keys and values are arbitrary bytes: quotes, unicode, embedded
// NUL characters and the empty string are all fine.
//
// Without an open database (never opened, closed, or the file could not be opened) the store
// works the same way on the in-memory copy alone, which is how tests and tools may use it.
//
// Not thread-safe by design: call it from the main thread only.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
public:
    /// Opens (creating it and its folder if needed) the database file and loads every value
    /// from it, replacing what was in memory; closes any open one first.
    /// A damaged file (integrity check fails, or not a database) is renamed aside to
    /// `<file>.damaged-<n>` (its -wal and -shm companions with it; nothing is deleted), logged
    /// as an error, and a fresh database is started in its place; this still returns true.
    /// A sound database of another program (tables, none of them ours) is kept aside the same
    /// way as `<file>.foreign-<n>`; an empty file is used, with a warning.
    /// A file that can be read but not written (read-only file, folder or medium, full disk):
    /// every value is read from it, nothing in or beside it changes, isReadOnly() turns true
    /// and an error says that changes will not be kept; this returns false.
    /// Returns false, logging an error, when no database can be opened or read at that path at
    /// all; the store then works in memory only, starting empty.
    /// Stored rows that do not hold a valid value of their type are skipped with a warning.
    static bool open(const std::filesystem::path& databaseFile);
    /// Closes the database and empties the in-memory copy. Safe when nothing is open; also
    /// called at program exit.
    static void close();
    /// True while writes reach the database file.
    static bool isOpen();
    /// True when the last open read a file that it could not write: the stored values are
    /// there, but changes hold in memory for this run only.
    static bool isReadOnly();

    static int getInt(std::string_view key, int defaultValue = 0);
    static float getFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string getString(std::string_view key, std::string_view defaultValue = "");

    /// Each setter replaces the key's value and type. A failed database write is logged as an
    /// error; the value then still holds in memory for the rest of the run.
    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    static void setString(std::string_view key, std::string_view value);

    /// True when the key holds a value of any type.
    static bool hasKey(std::string_view key);
    /// Deleting a missing key does nothing.
    static void deleteKey(std::string_view key);
    static void deleteAll();
    /// Every write is already durable when its call returns, so this does nothing; it exists
    /// for callers that mark the points where their settings must be stored.
    static void save();
};

} // namespace engine
