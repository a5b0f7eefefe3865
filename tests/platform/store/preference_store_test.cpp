/*
 * Tests a typed key-value store that keeps its entries in memory and writes them to an SQLite file
 * when one is open. Most checks run twice, once on the live store and once after a reopen, so that
 * an error in the file cannot hide behind the in-memory copy. Other tests prepare damaged, foreign
 * or invalid files by hand and check what the store logs, keeps aside and reads back. The last one
 * kills a writing process and compares the file with what that process had reported. Raw SQL is
 * used beside the store to plant rows and to inspect the result.
 */
#include "platform/store/preference_store.h"

#include "platform/core/log.h"
#include "store_fixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;

namespace {

using namespace storetest;

using Value = std::variant<int, float, std::string>;

// Floats are compared by their bits because == is wrong for this purpose: a NaN never equals
// itself, and -0.0f equals 0.0f.
uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }
float fromBits(uint32_t b) { return std::bit_cast<float>(b); }

// Picks the setter from the type the variant holds, so one table of cases can mix ints, floats and
// strings.
void setValue(const std::string& key, const Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) PreferenceStore::setInt(key, v);
            else if constexpr (std::is_same_v<T, float>) PreferenceStore::setFloat(key, v);
            else PreferenceStore::setString(key, v);
        },
        value);
}

/// Reads the key as the value's own type, with a default that differs from the value.
void expectValue(const std::string& key, const Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) {
                // Flipping the lowest bit always gives a different int, 42 becoming 43 for
                // example, and unlike v + 1 it cannot overflow at the largest int. A store that
                // returned the default would therefore fail.
                EXPECT_EQ(PreferenceStore::getInt(key, v ^ 1), v);
            } else if constexpr (std::is_same_v<T, float>) {
                // The default differs from the value in one bit, so even for a NaN a returned
                // default is told apart from the stored value.
                EXPECT_EQ(bits(PreferenceStore::getFloat(key, fromBits(bits(v) ^ 1))), bits(v));
            } else {
                EXPECT_EQ(PreferenceStore::getString(key, v + "x"), v);
            }
        },
        value);
    // Needed besides the reads above: the key has to be reported as present, whatever value it
    // holds.
    EXPECT_TRUE(PreferenceStore::hasKey(key));
}

// ---------------------------------------------------------------------------------------------
// Values and keys

TEST_F(PreferenceStoreTest, AwkwardKeysAndValuesRoundTripExactlyThroughReopen) {
    struct Case {
        std::string key;
        Value value;
    };
    // The keys differ in ways a careless store would merge: by case alone, or by what follows a
    // NUL byte. Strings with an inner NUL are built with an explicit length, since a plain literal
    // would end at the first one: "nul\0inside" is 3 + 1 + 6 = 10 characters. The quotes and SQL
    // fragments must be stored as plain data.
    const std::vector<Case> cases = {
        {"", std::string("value of the empty key")},
        {"empty string", std::string()},
        {"int max", std::numeric_limits<int>::max()},
        {"int min", std::numeric_limits<int>::min()},
        {"int minus one", -1},
        {"float NaN payload", fromBits(0x7fc12345u)},
        {"float negative NaN", fromBits(0xffc00001u)},
        {"float signalling NaN", fromBits(0x7f800001u)},
        {"float +inf", std::numeric_limits<float>::infinity()},
        {"float -inf", -std::numeric_limits<float>::infinity()},
        {"float -0", -0.0f},
        {"float smallest denormal", std::numeric_limits<float>::denorm_min()},
        {"float max", std::numeric_limits<float>::max()},
        {"float 0.1", 0.1f},
        {"It's \"quoted\"", std::string("it's \"quoted\" too; --")},
        {"'); DROP TABLE preferences; --", std::string("'); DELETE FROM preferences; --")},
        {"ключ 🎯 キー", std::string("значение ✓ 値")},
        {"Case", 1},
        {"case", 2},
        {"nul", std::string("short")},
        {std::string("nul\0inside", 10), std::string("a\0b\0", 4)},
        {std::string(10000, 'k'), std::string(100000, 'v')},
        {"?1 ?2 :name @x $y", std::string("?1 %s %n {}")},
    };
    ASSERT_TRUE(PreferenceStore::open(file));
    // All the cases are written before any is read, so two keys that fell together would show up
    // as one wrong value.
    for (const Case& c : cases) setValue(c.key, c.value);

    for (const char* phase : {"in memory", "after reopen"}) {
        // The reopen happens once, at the start of the second round; the first round must see the
        // store as the setters left it.
        if (std::string(phase) == "after reopen") reopen();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(phase) + ", key \"" + c.key.substr(0, 40) + "\"");
            expectValue(c.key, c.value);
        }
    }
    // One row for each case: no key was merged with another, and none was stored twice.
    EXPECT_EQ(rawQuery(file, "SELECT count(*) FROM preferences"), std::to_string(cases.size()));
}

TEST_F(PreferenceStoreTest, KeyOfAnotherTypeReadsAsDefault) {
    // The enumerators serve as indexes into storedValues below, so their order must match it: Int
    // is 0 and picks 42, Float is 1 and picks 2.5f, String is 2 and picks the text.
    enum Type { Int, Float, String };
    struct Case {
        Type stored;
        Type read;
    };
    // These are all the ordered pairs of two different types; no conversion is made in any
    // direction, not even from int to float.
    const std::vector<Case> cases = {
        {Int, Float}, {Int, String}, {Float, Int}, {Float, String}, {String, Int}, {String, Float},
    };
    const std::vector<Value> storedValues = {42, 2.5f, std::string("text")};
    auto key = [](size_t i) { return "mismatch " + std::to_string(i); };

    ASSERT_TRUE(PreferenceStore::open(file));
    for (size_t i = 0; i < cases.size(); ++i) setValue(key(i), storedValues[cases[i].stored]);
    // A key written again as another type takes the new type.
    PreferenceStore::setInt("retyped", 5);
    PreferenceStore::setString("retyped", "five");

    for (const char* phase : {"in memory", "after reopen"}) {
        if (std::string(phase) == "after reopen") reopen();
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(std::string(phase) + ", case " + std::to_string(i));
            switch (cases[i].read) {
            // The defaults in this switch differ from the stored values, so a converted value,
            // such as 2 from 2.5f, would be noticed.
            case Int: EXPECT_EQ(PreferenceStore::getInt(key(i), 77), 77); break;
            case Float: EXPECT_EQ(PreferenceStore::getFloat(key(i), 7.5f), 7.5f); break;
            case String: EXPECT_EQ(PreferenceStore::getString(key(i), "default"), "default"); break;
            }
            // Reading with the wrong type must not change the entry: it is still there with its
            // own type and value.
            expectValue(key(i), storedValues[cases[i].stored]);
        }
        SCOPED_TRACE(phase);
        // The int 5 is gone once the key holds a string; a key has one type at a time.
        EXPECT_EQ(PreferenceStore::getInt("retyped", -1), -1);
        EXPECT_EQ(PreferenceStore::getString("retyped"), "five");
        EXPECT_EQ(PreferenceStore::getInt("missing", 9), 9);
        EXPECT_EQ(PreferenceStore::getString("missing"), "");
    }
}

TEST_F(PreferenceStoreTest, DeleteKeyAndDeleteAllReachTheFile) {
    ASSERT_TRUE(PreferenceStore::open(file));
    PreferenceStore::setInt("a", 1);
    PreferenceStore::setFloat("b", 2.0f);
    PreferenceStore::setString("c", "3");
    EXPECT_FALSE(PreferenceStore::hasKey("d"));

    PreferenceStore::deleteKey("b");
    // Deleting a key that does not exist has no effect on the others.
    PreferenceStore::deleteKey("never stored");
    for (const char* phase : {"in memory", "after reopen"}) {
        if (std::string(phase) == "after reopen") reopen();
        SCOPED_TRACE(phase);
        EXPECT_TRUE(PreferenceStore::hasKey("a"));
        EXPECT_FALSE(PreferenceStore::hasKey("b"));
        // A deleted key reads as the caller's default, as if it had never been written.
        EXPECT_EQ(PreferenceStore::getFloat("b", -1.0f), -1.0f);
        EXPECT_EQ(PreferenceStore::getString("c"), "3");
    }

    PreferenceStore::deleteAll();
    for (const char* phase : {"in memory", "after reopen"}) {
        if (std::string(phase) == "after reopen") reopen();
        SCOPED_TRACE(phase);
        EXPECT_FALSE(PreferenceStore::hasKey("a"));
        EXPECT_FALSE(PreferenceStore::hasKey("c"));
        EXPECT_EQ(PreferenceStore::getInt("a", 10), 10);
    }

    // The store keeps working after everything is gone.
    PreferenceStore::setInt("d", 4);
    reopen();
    EXPECT_EQ(PreferenceStore::getInt("d"), 4);
    // Counted in the file itself: the rows deleted earlier are really gone, and only "d" is left.
    EXPECT_EQ(rawQuery(file, "SELECT count(*) FROM preferences"), "1");
}

TEST_F(PreferenceStoreTest, OpenReplacesWhatTheFormerDatabaseHeld) {
    fs::path other = dir / "nested" / "folder" / "other.db";
    ASSERT_TRUE(PreferenceStore::open(file));
    PreferenceStore::setInt("first only", 1);

    ASSERT_TRUE(PreferenceStore::open(other)) << "the folder is created on open";
    // Opening a second database drops the entries of the first from memory, so the two never mix.
    EXPECT_FALSE(PreferenceStore::hasKey("first only"));
    PreferenceStore::setInt("other only", 2);

    ASSERT_TRUE(PreferenceStore::open(file));
    // The value was set without a call to save(), and still it is in the file when that is opened
    // again.
    EXPECT_EQ(PreferenceStore::getInt("first only"), 1);
    EXPECT_FALSE(PreferenceStore::hasKey("other only"));

    PreferenceStore::close();
    // A second close in a row is harmless.
    PreferenceStore::close();
    EXPECT_FALSE(PreferenceStore::isOpen());
    EXPECT_FALSE(PreferenceStore::hasKey("first only")) << "close empties the in-memory copy";
}

TEST_F(PreferenceStoreTest, WorksInMemoryWithoutADatabase) {
    LogCapture capture;
    // The test starts with no database open, so what follows touches memory alone.
    EXPECT_FALSE(PreferenceStore::isOpen());
    PreferenceStore::setInt("i", 3);
    PreferenceStore::setFloat("f", NAN);
    PreferenceStore::setString("s", "text");
    PreferenceStore::save();
    EXPECT_EQ(PreferenceStore::getInt("i"), 3);
    EXPECT_TRUE(std::isnan(PreferenceStore::getFloat("f")));
    EXPECT_EQ(PreferenceStore::getString("s"), "text");
    PreferenceStore::deleteKey("i");
    EXPECT_FALSE(PreferenceStore::hasKey("i"));
    PreferenceStore::deleteAll();
    EXPECT_FALSE(PreferenceStore::hasKey("s"));
    // Working without a database is a normal mode: it logs nothing, and as the next check shows,
    // it creates no file either, even when save() is called.
    EXPECT_TRUE(capture.entries().empty());
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(PreferenceStoreTest, UnopenablePathLogsAndFallsBackToMemory) {
    // A regular file where the path needs a folder, so the store cannot create the parent of the
    // second case.
    writeBytes(dir / "plain file", "not a folder");
    struct Case {
        const char* label;
        fs::path path;
    };
    const std::vector<Case> cases = {
        {"a folder", dir},
        {"below a plain file", dir / "plain file" / "preferences.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LogCapture capture;
        EXPECT_FALSE(PreferenceStore::open(c.path));
        EXPECT_FALSE(PreferenceStore::isOpen());
        // One error for each failed open, and it names the path.
        EXPECT_EQ(capture.count(LogLevel::Error), 1);
        EXPECT_TRUE(capture.contains(LogLevel::Error, c.path.string()));

        PreferenceStore::setInt("still works", 8);
        // After the failure the store still takes and returns values, but in memory only.
        EXPECT_EQ(PreferenceStore::getInt("still works"), 8);
        PreferenceStore::close();
    }
    // The failed attempt must not have replaced or changed the file that stood in the way.
    EXPECT_EQ(readBytes(dir / "plain file"), "not a folder");
}

// ---------------------------------------------------------------------------------------------
// Damaged and foreign files

/// Fills `file` with a real store of enough rows to span many pages, then closes it.
void writeRealStore(const fs::path& file) {
    // A fatal assertion returns from this helper alone, not from the test that called it.
    ASSERT_TRUE(PreferenceStore::open(file));
    // 400 values of 200 characters are 80,000 bytes, about twenty pages of 4096 bytes for the
    // values alone. That leaves enough behind the first page to overwrite or cut off.
    for (int i = 0; i < 400; ++i) PreferenceStore::setString("key " + std::to_string(i), std::string(200, 'x'));
    PreferenceStore::setInt("old", 1);
    // Closed before the callers read the bytes, so that the rows are in the main file and no open
    // connection can change it.
    PreferenceStore::close();
}

TEST_F(PreferenceStoreTest, DamagedFileIsKeptAsideAndAFreshOneStarted) {
    struct Case {
        const char* label;
        // Returns the bytes the file shall hold and may also place files beside it, as the
        // write-ahead log case does. It is a plain function pointer, so the lambdas in the table
        // cannot capture anything.
        std::string (*damage)(const fs::path& file);
    };
    const std::vector<Case> cases = {
        {"garbage bytes", [](const fs::path&) { return randomBytes(8192, 1); }},
        {"garbage with a leftover write-ahead log",
         [](const fs::path& f) {
             writeBytes(f.string() + "-wal", randomBytes(4096, 5));
             return randomBytes(8192, 6);
         }},
        {"pages overwritten",
         [](const fs::path& f) {
             writeRealStore(f);
             std::string bytes = readBytes(f);
             std::string garbage = randomBytes(2 * 4096, 2);
             // Replaces two pages' worth of bytes from offset 4096 on, without changing the file's
             // length. The first 4096 bytes, with the SQLite header, stay intact, so the file
             // still looks like a database at its start.
             bytes.replace(4096, garbage.size(), garbage);
             return bytes;
         }},
        {"cut in half",
         [](const fs::path& f) {
             writeRealStore(f);
             std::string bytes = readBytes(f);
             // The header survives here as well, but the database is shorter than it says.
             return bytes.substr(0, bytes.size() / 2);
         }},
        {"someone else's table",
         [](const fs::path& f) {
             // A sound SQLite database whose table has the right name but other columns. It is not
             // corrupt, yet the store cannot use it and must treat it like the damaged ones.
             EXPECT_EQ(rawQuery(f, "CREATE TABLE preferences (name TEXT, data BLOB)"), "");
             EXPECT_EQ(rawQuery(f, "INSERT INTO preferences VALUES ('old', 1)"), "");
             return readBytes(f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts in an empty folder, so the copy kept aside is numbered 1 each time.
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeBytes(file, "");
        std::string damaged = c.damage(file);
        writeBytes(file, damaged);
        fs::path log = file.string() + "-wal";
        // Read before the store opens the file, because opening moves the log away together with
        // it.
        std::string damagedLog = fs::exists(log) ? readBytes(log) : "";

        LogCapture capture;
        ASSERT_TRUE(PreferenceStore::open(file));
        EXPECT_TRUE(PreferenceStore::isOpen());
        // Setting the file aside is reported as a single error, which also names the copy so that
        // a user can find it.
        EXPECT_EQ(capture.count(LogLevel::Error), 1);
        EXPECT_TRUE(capture.contains(LogLevel::Error, "damaged"));
        fs::path aside = file.string() + ".damaged-1";
        EXPECT_TRUE(capture.contains(LogLevel::Error, aside.string()));
        // Compared with == inside EXPECT_TRUE so that a failure does not print thousands of raw
        // bytes.
        EXPECT_TRUE(readBytes(aside) == damaged) << "the damaged file is kept unchanged";
        // Opening a file in write-ahead mode may have left an empty log beside it.
        EXPECT_TRUE(readBytes(aside.string() + "-wal") == damagedLog) << "its log moves with it, unchanged";

        // Some of the damaged files did contain an "old" entry. Nothing is salvaged from them; the
        // new store starts empty.
        EXPECT_FALSE(PreferenceStore::hasKey("old"));
        EXPECT_EQ(PreferenceStore::getInt("old", 5), 5);
        PreferenceStore::setInt("new", 6);

        // Drops the error from the first open, so that the count below covers the reopen alone.
        capture.clear();
        reopen();
        EXPECT_EQ(PreferenceStore::getInt("new"), 6);
        EXPECT_EQ(capture.count(LogLevel::Error), 0);
        // Closed first, so that the integrity check looks at a file the store has finished with.
        PreferenceStore::close();
        EXPECT_EQ(rawQuery(file, "PRAGMA integrity_check"), "ok");
    }
}

TEST_F(PreferenceStoreTest, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    writeBytes(file, randomBytes(4096, 3));
    std::string first = readBytes(file);
    ASSERT_TRUE(PreferenceStore::open(file));
    PreferenceStore::close();

    // Damages the same path again while the first copy still lies beside it. The bytes come from
    // another seed, so the two copies cannot be confused.
    writeBytes(file, randomBytes(4096, 4));
    std::string second = readBytes(file);
    ASSERT_TRUE(PreferenceStore::open(file));
    PreferenceStore::close();

    EXPECT_TRUE(readBytes(file.string() + ".damaged-1") == first);
    // The second copy takes the next free number instead of replacing the first.
    EXPECT_TRUE(readBytes(file.string() + ".damaged-2") == second);
}

TEST_F(PreferenceStoreTest, StoredRowsWithoutAValidValueReadAsMissing) {
    ASSERT_TRUE(PreferenceStore::open(file));
    PreferenceStore::setInt("good", 1);
    PreferenceStore::close();
    // Each row breaks one rule: a known type name, a value of the right SQL type, and a value in
    // range. 1099511627776 is 2^40, too wide for an int. A float is not accepted as a real number
    // or as a negative integer.
    const std::vector<const char*> badRows = {
        "('unknown type', 'colour', 1)",
        "('int as text', 'int', '12')",
        "('int too wide', 'int', 1099511627776)",
        "('float bits negative', 'float', -1)",
        "('float as real', 'float', 1.5)",
        "('string as number', 'string', 5)",
        "('no value', 'int', NULL)",
    };
    for (const char* row : badRows) {
        ASSERT_EQ(rawQuery(file, std::string("INSERT INTO preferences (key, type, value) VALUES ") + row), "");
    }

    LogCapture capture;
    ASSERT_TRUE(PreferenceStore::open(file));
    // One warning for each bad row and no error: single bad rows are skipped, and the file as a
    // whole stays in use, with "good" still readable.
    EXPECT_EQ(capture.count(LogLevel::Warning), static_cast<int>(badRows.size()));
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "int too wide"));
    EXPECT_EQ(PreferenceStore::getInt("good"), 1);
    for (const char* key : {"unknown type", "int as text", "int too wide", "no value"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(PreferenceStore::hasKey(key));
        // A skipped row looks just like a key that was never stored, so the caller gets its own
        // default.
        EXPECT_EQ(PreferenceStore::getInt(key, -3), -3);
    }
    EXPECT_EQ(PreferenceStore::getFloat("float as real", -3.0f), -3.0f);
    EXPECT_EQ(PreferenceStore::getString("string as number", "d"), "d");

    // Writing such a key replaces the bad row.
    PreferenceStore::setInt("int as text", 12);
    capture.clear();
    reopen();
    EXPECT_EQ(PreferenceStore::getInt("int as text"), 12);
    // Looks for this one key and not for silence, since the other bad rows are still in the file
    // and may be reported again.
    EXPECT_FALSE(capture.contains("int as text"));
}

// ---------------------------------------------------------------------------------------------
// Durability

/// Child side: writes "k<i>" = i and "counter" = i forever, reporting each i through the pipe
/// once both calls have returned. Never returns.
[[noreturn]] void runWriter(const fs::path& file, int reportFd) {
    // Nothing may leave this function, or the child would carry on as a second copy of the test
    // program. _exit ends it without running exit handlers or flushing output buffers inherited
    // from the parent. The codes 3, 4 and 5 tell a failed open, a failed report and an exception
    // apart.
    try {
        engine::Log::setPrintLevel(LogLevel::Error);
        if (!PreferenceStore::open(file)) _exit(3);
        for (int i = 0;; ++i) {
            PreferenceStore::setInt(std::string("k").append(std::to_string(i)), i);
            PreferenceStore::setInt("counter", i);
            // Sent only after both writes have returned, so a report of i promises that "k<i>" and
            // the counter are stored. When the pipe is full this call blocks until the parent
            // reads.
            if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
        }
    } catch (...) {
        _exit(5);
    }
}

TEST_F(PreferenceStoreTest, KilledWriterLosesNothingItReported) {
    constexpr int kReportsBeforeKill = 500;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        runWriter(file, fds[1]);
    }
    // The parent must give up its own copy of the writing end. Otherwise the pipe would never
    // report its end after the child has died, and the draining loop below would wait forever.
    close(fds[1]);

    int lastReported = -1;
    int reports = 0;
    // Collects one int, which a read may deliver in pieces, and returns false at the end of the
    // pipe or on an error. An incomplete last report is not counted.
    auto readReport = [&]() {
        int value = 0;
        size_t got = 0;
        while (got < sizeof value) {
            ssize_t n = read(fds[0], reinterpret_cast<char*>(&value) + got, sizeof value - got);
            if (n <= 0) return false;
            got += static_cast<size_t>(n);
        }
        lastReported = value;
        ++reports;
        return true;
    };
    // Ends early if the child stops by itself, since the pipe then reaches its end.
    while (reports < kReportsBeforeKill && readReport()) {
    }
    // SIGKILL cannot be caught, so the child gets no chance to close the database or finish a
    // write.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Reports sent before the kill may still be in the pipe. They are promises too, so they are
    // read before the check begins.
    while (readReport()) {
    }
    close(fds[0]);
    // Makes sure that the kill ended the child. A writer that had already stopped would leave a
    // file that proves nothing about sudden death.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped on its own, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    ASSERT_GE(reports, kReportsBeforeKill);
    // The reports count up from 0 without a gap, so 500 of them end with 499.
    EXPECT_EQ(lastReported, reports - 1);

    EXPECT_EQ(rawQuery(file, "PRAGMA integrity_check"), "ok");
    LogCapture capture;
    ASSERT_TRUE(PreferenceStore::open(file));
    // The file left by the killed process must open as it is, not be set aside as damaged.
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
    int wrong = 0;
    int firstWrong = -1;
    for (int i = 0; i <= lastReported; ++i) {
        // A missing key reads as -1, which is no valid i, so lost and wrong values are both
        // counted. The first one is remembered for the message.
        if (PreferenceStore::getInt("k" + std::to_string(i), -1) != i) {
            if (wrong++ == 0) firstWrong = i;
        }
    }
    EXPECT_EQ(wrong, 0) << "first lost key: k" << firstWrong << " of k0..k" << lastReported;
    // The counter may be ahead of the last report: the child can be killed after it stored 500 and
    // before it reported it, which leaves 499 as the last report.
    EXPECT_GE(PreferenceStore::getInt("counter", -1), lastReported);
}

} // namespace
