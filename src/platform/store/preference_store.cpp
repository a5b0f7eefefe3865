#include "platform/store/preference_store.h"

#include "platform/core/log.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <system_error>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace engine {
namespace {

// One row per key; `value` has no declared type so SQLite keeps exactly what is bound.
// Floats are kept as their 32-bit pattern in an INTEGER: a REAL column would turn NaN into NULL.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS preferences ("
                                     "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, value FROM preferences";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM preferences";

constexpr std::string_view kTypeInt = "int";
constexpr std::string_view kTypeFloat = "float";
constexpr std::string_view kTypeString = "string";

// Long enough to ride out a brief lock by another copy of the game, short enough not to be
// noticed as a hang.
constexpr int kBusyTimeoutMilliseconds = 1000;

using Value = std::variant<int, float, std::string>;

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

struct State {
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values;
    // Keys already reported as read with the wrong type: a label read every frame must not
    // flood the log. A key leaves the set when it is written or deleted.
    std::unordered_set<std::string, KeyHash, std::equal_to<>> reportedMismatches;
    std::filesystem::path file;
    // The file was read but cannot be written: changes hold for this run only.
    bool readOnly = false;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    // Runs at program exit. Must not log: the log's own statics may already be gone.
    ~State() { closeDatabase(); }

    void closeDatabase() {
        for (sqlite3_stmt** stmt : {&upsert, &remove, &removeAll}) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }
};

State& state() {
    static State s;
    return s;
}

enum class OpenResult { Opened, Damaged, Foreign, Failed };

struct OpenAttempt {
    OpenResult result = OpenResult::Failed;
    std::string reason;
};

bool isDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

OpenAttempt failure(sqlite3* db, int rc, bool errorMeansDamage = false) {
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    bool damaged = isDamageCode(rc) || (errorMeansDamage && (rc & 0xff) == SQLITE_ERROR);
    return {damaged ? OpenResult::Damaged : OpenResult::Failed, std::move(reason)};
}

std::string_view columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (!text) return {};
    return {text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))};
}

int bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would bind as NULL instead of "".
    const char* data = text.data() ? text.data() : "";
    return sqlite3_bind_text64(stmt, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

/// Runs a statement whose answer is one text row (a pragma) and returns SQLite's result code.
int runForText(sqlite3* db, const char* sql, std::string& row) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) row = std::string(columnText(stmt, 0));
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::optional<Value> decodeRow(std::string_view type, sqlite3_stmt* stmt, int column) {
    int storage = sqlite3_column_type(stmt, column);
    if (type == kTypeString && storage == SQLITE_TEXT) return Value(std::string(columnText(stmt, column)));
    if (storage != SQLITE_INTEGER) return std::nullopt;
    sqlite3_int64 number = sqlite3_column_int64(stmt, column);
    if (type == kTypeInt && number >= std::numeric_limits<int32_t>::min() &&
        number <= std::numeric_limits<int32_t>::max()) {
        return Value(static_cast<int>(number));
    }
    if (type == kTypeFloat && number >= 0 && number <= std::numeric_limits<uint32_t>::max()) {
        return Value(std::bit_cast<float>(static_cast<uint32_t>(number)));
    }
    return std::nullopt;
}

/// Fills the in-memory copy from the table; rows that hold no valid value are left out.
OpenAttempt loadValues(State& s) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(s.db, kSelectAll, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return failure(s.db, rc, true);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key(columnText(stmt, 0));
        std::string_view type = columnText(stmt, 1);
        if (std::optional<Value> value = decodeRow(type, stmt, 2)) {
            s.values.insert_or_assign(std::move(key), std::move(*value));
        } else {
            Log::warning(fmt::format("PreferenceStore: stored setting \"{}\" in {} holds no valid value of "
                                     "type \"{}\"; it reads as missing",
                                     key, s.file.string(), type));
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        s.values.clear();
        return failure(s.db, rc);
    }
    return {OpenResult::Opened, {}};
}

/// One attempt at opening `s.file`; on anything but Opened the connection is closed again.
OpenAttempt tryOpen(State& s) {
    auto attempt = [&]() -> OpenAttempt {
        int rc = sqlite3_open_v2(s.file.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return failure(s.db, rc);
        // A file we may not write falls back to read-only silently; every write would fail.
        if (sqlite3_db_readonly(s.db, "main") == 1) return {OpenResult::Failed, "the file is read-only"};
        sqlite3_busy_timeout(s.db, kBusyTimeoutMilliseconds);
        // Until the file is accepted, closing must not fold a write-ahead log into it (or delete
        // the log): a damaged file and its log are kept aside exactly as found.
        sqlite3_db_config(s.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        // A file that is not a database at all fails here with SQLITE_NOTADB.
        std::string check;
        rc = runForText(s.db, "PRAGMA integrity_check", check);
        if (rc != SQLITE_OK) return failure(s.db, rc);
        if (check != "ok") {
            // The report can run to one line per page; its start says enough for the log.
            std::replace(check.begin(), check.end(), '\n', ' ');
            constexpr size_t kReportLength = 160;
            if (check.size() > kReportLength) check = check.substr(0, kReportLength) + " ...";
            return {OpenResult::Damaged, "integrity check: " + check};
        }

        // Someone else's table under our name is refused before anything in the file changes,
        // so the copy kept aside is exactly what was found.
        std::string tables;
        rc = runForText(s.db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'preferences'",
                        tables);
        if (rc != SQLITE_OK) return failure(s.db, rc);
        if (tables != "0") {
            sqlite3_stmt* probe = nullptr;
            rc = sqlite3_prepare_v2(s.db, kSelectAll, -1, &probe, nullptr);
            sqlite3_finalize(probe);
            if (rc != SQLITE_OK) return failure(s.db, rc, true);
        } else {
            // A sound database without our table is another program's file: never add to it.
            std::string objects;
            rc = runForText(s.db, "SELECT count(*) FROM sqlite_schema", objects);
            if (rc != SQLITE_OK) return failure(s.db, rc);
            if (objects != "0")
                return {OpenResult::Foreign, fmt::format("it holds {} tables or indexes of another program "
                                                         "and no settings",
                                                         objects)};
        }

        sqlite3_db_config(s.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

        std::string journal;
        rc = runForText(s.db, "PRAGMA journal_mode=WAL", journal);
        if (rc != SQLITE_OK) return failure(s.db, rc);
        if (journal != "wal") {
            // Still crash-safe with a rollback journal, only slower; not worth refusing the file.
            Log::warning(fmt::format("PreferenceStore: {} cannot use a write-ahead log (journal mode \"{}\")",
                                     s.file.string(), journal));
        }
        rc = sqlite3_exec(s.db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failure(s.db, rc);
        rc = sqlite3_exec(s.db, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failure(s.db, rc);
        for (auto [sql, stmt] : {std::pair{kUpsert, &s.upsert}, {kDelete, &s.remove}, {kDeleteAll, &s.removeAll}}) {
            rc = sqlite3_prepare_v3(s.db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
            if (rc != SQLITE_OK) return failure(s.db, rc, true);
        }
        return loadValues(s);
    };
    OpenAttempt result = attempt();
    if (result.result != OpenResult::Opened) s.closeDatabase();
    return result;
}

/// A "file:" name for `file` that tells SQLite nothing will change the file while it is open,
/// so it reads the file alone: no lock, no shared-memory index and no write-ahead log is made.
std::string immutableName(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    std::string uri = "file:";
    for (unsigned char c : (ec ? file : absolute).string()) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos;
        uri += plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    }
    return uri + "?immutable=1";
}

/// Reads every value of a file that cannot be written (a read-only file, folder or medium, a
/// full disk) without changing anything beside or in it; the connection is closed again.
/// `immutable` tells whether the file had to be read alone, without its write-ahead log.
OpenAttempt readWithoutWriting(State& s, bool& immutable) {
    auto attempt = [&](const std::string& name, int flags) -> OpenAttempt {
        int rc = sqlite3_open_v2(name.c_str(), &s.db, flags, nullptr);
        if (rc != SQLITE_OK) return failure(s.db, rc);
        sqlite3_busy_timeout(s.db, kBusyTimeoutMilliseconds);
        std::string check;
        rc = runForText(s.db, "PRAGMA integrity_check", check);
        if (rc != SQLITE_OK) return failure(s.db, rc);
        if (check != "ok") return {OpenResult::Damaged, "integrity check failed"};
        std::string tables;
        rc = runForText(s.db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'preferences'",
                        tables);
        if (rc != SQLITE_OK) return failure(s.db, rc);
        if (tables == "0") return {OpenResult::Foreign, "it holds no settings"};
        return loadValues(s);
    };
    // A write-ahead file needs its shared-memory index, which a read-only folder or a full disk
    // may not let SQLite make; read the file as it stands then.
    OpenAttempt result = attempt(s.file.string(), SQLITE_OPEN_READONLY);
    if (result.result == OpenResult::Failed) {
        s.closeDatabase();
        s.values.clear();
        result = attempt(immutableName(s.file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        immutable = true;
    }
    s.closeDatabase();
    if (result.result != OpenResult::Opened) s.values.clear();
    return result;
}

bool isEmptyFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == 0 && !ec;
}

/// Moves the file and its journal companions to the first free `.<tag>-<n>` name.
bool moveAside(const std::filesystem::path& file, std::string_view tag, std::filesystem::path& aside,
               std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    auto taken = [&](const fs::path& base) {
        for (const char* suffix : {"", "-wal", "-shm"}) {
            if (fs::exists(fs::path(base.string() + suffix), ec)) return true;
        }
        return false;
    };
    for (int n = 1;; ++n) {
        aside = fs::path(fmt::format("{}.{}-{}", file.string(), tag, n));
        if (!taken(aside)) break;
    }
    // The write-ahead log must move with its file: a fresh file would take in its pages. So any
    // rename that fails refuses the path altogether.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path from(file.string() + suffix);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, fs::path(aside.string() + suffix), ec);
        if (ec) {
            error = fmt::format("cannot rename {}: {}", from.string(), ec.message());
            return false;
        }
    }
    return true;
}

/// Steps a prepared write statement whose parameters are bound; false (and the reason in the
/// log) when the change did not reach the file. `key` is only for the message.
bool commit(State& s, sqlite3_stmt* stmt, std::string_view verb, std::optional<std::string_view> key) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE) return true;
    std::string what = key ? fmt::format("{} \"{}\"", verb, *key) : std::string(verb);
    Log::error(fmt::format("PreferenceStore: could not {} in {}: {}; the change holds for this run only", what,
                           s.file.string(), sqlite3_errmsg(s.db)));
    return false;
}

void storeRow(State& s, std::string_view key, std::string_view type, const Value& value) {
    if (!s.db) return;
    sqlite3_stmt* stmt = s.upsert;
    bindText(stmt, 1, key);
    bindText(stmt, 2, type);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int64(stmt, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int64(stmt, 3, std::bit_cast<uint32_t>(*f));
    } else {
        bindText(stmt, 3, std::get<std::string>(value));
    }
    commit(s, stmt, "store", key);
}

template <class T>
void set(std::string_view key, std::string_view type, T value) {
    State& s = state();
    if (auto reported = s.reportedMismatches.find(key); reported != s.reportedMismatches.end())
        s.reportedMismatches.erase(reported);
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        it = s.values.emplace(std::string(key), Value(std::move(value))).first;
    } else {
        it->second = std::move(value);
    }
    storeRow(s, key, type, it->second);
}

const char* typeName(size_t index) {
    switch (index) {
    case 0: return "an int";
    case 1: return "a float";
    default: return "a string";
    }
}

std::string shown(int value) { return std::to_string(value); }
std::string shown(float value) { return fmt::format("{}", value); }
std::string shown(const std::string& value) { return fmt::format("\"{}\"", value); }

/// The value under `key` when it holds a T; a key of another type is reported once.
template <class T>
const T* find(std::string_view key, const T& defaultValue) {
    State& s = state();
    auto it = s.values.find(key);
    if (it == s.values.end()) return nullptr;
    if (const T* value = std::get_if<T>(&it->second)) return value;
    if (s.reportedMismatches.insert(std::string(key)).second) {
        constexpr size_t wanted = std::is_same_v<T, int> ? 0 : std::is_same_v<T, float> ? 1 : 2;
        Log::warning(fmt::format("PreferenceStore: stored setting \"{}\" holds {}, not {}; it reads as its "
                                 "default {}",
                                 key, typeName(it->second.index()), typeName(wanted), shown(defaultValue)));
    }
    return nullptr;
}

} // namespace

bool PreferenceStore::open(const std::filesystem::path& databaseFile) {
    close();
    State& s = state();
    s.file = databaseFile;

    std::error_code ec;
    if (databaseFile.has_parent_path()) std::filesystem::create_directories(databaseFile.parent_path(), ec);
    if (ec) {
        Log::error(fmt::format("PreferenceStore: cannot create the folder of {}: {}; settings stay in memory only",
                               databaseFile.string(), ec.message()));
        return false;
    }

    // SQLite would take an empty file for a fresh database and throw away a log beside it.
    const std::filesystem::path log = databaseFile.string() + "-wal";
    const bool empty = isEmptyFile(databaseFile);
    const bool besideALog = std::filesystem::is_regular_file(log, ec) && !isEmptyFile(log);
    OpenAttempt attempt = empty && besideALog
                              ? OpenAttempt{OpenResult::Damaged, "the file is empty beside a write-ahead log"}
                              : tryOpen(s);
    if (empty && attempt.result == OpenResult::Opened)
        Log::warning(
            fmt::format("PreferenceStore: {} was an empty file; started fresh settings in it", databaseFile.string()));
    if (attempt.result == OpenResult::Damaged || attempt.result == OpenResult::Foreign) {
        const bool damaged = attempt.result == OpenResult::Damaged;
        const std::string_view what = damaged ? "is damaged" : "belongs to another program";
        std::filesystem::path aside;
        std::string moveError;
        if (!moveAside(databaseFile, damaged ? "damaged" : "foreign", aside, moveError)) {
            Log::error(fmt::format("PreferenceStore: {} {} ({}) and {}; settings stay in memory only",
                                   databaseFile.string(), what, attempt.reason, moveError));
            return false;
        }
        Log::error(fmt::format("PreferenceStore: {} {} ({}); kept it as {} and started fresh settings",
                               databaseFile.string(), what, attempt.reason, aside.string()));
        attempt = tryOpen(s);
    }
    if (attempt.result != OpenResult::Opened) {
        // Whatever kept the file from being written, what it holds is still the player's.
        if (std::filesystem::is_regular_file(databaseFile, ec) && !isEmptyFile(databaseFile)) {
            bool immutable = false;
            OpenAttempt read = readWithoutWriting(s, immutable);
            if (read.result == OpenResult::Opened) {
                s.readOnly = true;
                const bool logUnread = immutable && std::filesystem::is_regular_file(log, ec) && !isEmptyFile(log);
                Log::error(fmt::format("PreferenceStore: cannot write {} ({}); read its {} stored settings{}, but "
                                       "changes made in this run will not be kept",
                                       databaseFile.string(), attempt.reason, s.values.size(),
                                       logUnread ? " (not the latest ones in its write-ahead log)" : ""));
                return false;
            }
        }
        Log::error(fmt::format("PreferenceStore: cannot open {}: {}; settings stay in memory only",
                               databaseFile.string(), attempt.reason));
        return false;
    }
    return true;
}

void PreferenceStore::close() {
    State& s = state();
    s.closeDatabase();
    s.values.clear();
    s.reportedMismatches.clear();
    s.file.clear();
    s.readOnly = false;
}

bool PreferenceStore::isOpen() { return state().db != nullptr; }
bool PreferenceStore::isReadOnly() { return state().readOnly; }

int PreferenceStore::getInt(std::string_view key, int defaultValue) {
    const int* value = find<int>(key, defaultValue);
    return value ? *value : defaultValue;
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) {
    const float* value = find<float>(key, defaultValue);
    return value ? *value : defaultValue;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = find<std::string>(key, std::string(defaultValue));
    return value ? *value : std::string(defaultValue);
}

void PreferenceStore::setInt(std::string_view key, int value) { set(key, kTypeInt, value); }
void PreferenceStore::setFloat(std::string_view key, float value) { set(key, kTypeFloat, value); }
void PreferenceStore::setString(std::string_view key, std::string_view value) {
    set(key, kTypeString, std::string(value));
}

bool PreferenceStore::hasKey(std::string_view key) { return state().values.contains(key); }

void PreferenceStore::deleteKey(std::string_view key) {
    State& s = state();
    if (auto reported = s.reportedMismatches.find(key); reported != s.reportedMismatches.end())
        s.reportedMismatches.erase(reported);
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    if (!s.db) return;
    bindText(s.remove, 1, key);
    commit(s, s.remove, "delete", key);
}

void PreferenceStore::deleteAll() {
    State& s = state();
    s.values.clear();
    s.reportedMismatches.clear();
    if (s.db) commit(s, s.removeAll, "delete every key", std::nullopt);
}

void PreferenceStore::save() {}

} // namespace engine
