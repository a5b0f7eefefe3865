/*
 * Gives each test a scratch folder and a closed store, plus helpers that read or alter the
 * database file without going through the store. SetUp only chooses the file's path and does not
 * create the file, so a test can plant its own contents there before the first open. The store is
 * reached through static calls and its state outlives a test object, which is why both SetUp and
 * TearDown close it.
 */
#pragma once
// The preference store tests' shared set-up: a fresh folder per test, and raw access to the
// database file (bytes and SQL on a connection of its own).
#include "platform/store/preference_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace storetest {

namespace fs = std::filesystem;
using engine::PreferenceStore;

// A file that cannot be opened reads as "", just as an empty one does.
inline std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string randomBytes(size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
    return bytes;
}

/// Runs SQL on the file through a connection of its own; returns the first column of the first
/// row ("" when none), or "error: ..." when SQLite refuses.
inline std::string rawQuery(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string answer;
    // Without SQLITE_OPEN_CREATE a missing file is an error rather than a new database.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        answer = std::string("error: ") + sqlite3_errmsg(db);
    } else {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            answer = std::string("error: ") + sqlite3_errmsg(db);
        } else {
            // One step is enough: CREATE or INSERT ends with SQLITE_DONE and leaves the answer
            // empty, so callers compare with "" for success.
            int rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                answer = text ? reinterpret_cast<const char*>(text) : "";
            } else if (rc != SQLITE_DONE) {
                answer = std::string("error: ") + sqlite3_errmsg(db);
            }
        }
        // The statement must go first, because sqlite3_close refuses while one is still
        // outstanding. Finalizing null after a failed prepare does nothing.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return answer;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        PreferenceStore::close();
        static std::atomic<int> serial{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised tests have slashes in their names, which would otherwise turn into nested
        // folders.
        for (char& c : name) {
            if (c == '/') c = '-';
        }
        dir = fs::temp_directory_path() /
              ("vc-store-" + std::to_string(getpid()) + "-" + std::to_string(serial++) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "preferences.db";
    }
    void TearDown() override {
        PreferenceStore::close();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // A failed ASSERT here returns from reopen only; the calling test carries on.
    void reopen() {
        PreferenceStore::close();
        ASSERT_TRUE(PreferenceStore::open(file));
    }

    fs::path dir;
    fs::path file;
};

} // namespace storetest
