// The store with files that are not its own or cannot be written: another program's database,
// an empty file, a read-only folder or file, a full disk; and keys read as another type.
#include "store_fixture.h"

#include "platform/core/log.h"
#include "support/sqlite_faults.h"

#include <vector>

using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;

namespace {

using namespace storetest;

TEST_F(PreferenceStoreTest, AnotherProgramsDatabaseIsKeptAsideAndAnEmptyFileIsUsedWithAWarning) {
    struct Case {
        const char* label;
        void (*make)(const fs::path& file);
        // The suffix is added to the whole file name, as in preferences.db.foreign-1.
        const char* aside; // the name it is kept under, or null when the file is used
        LogLevel level;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"another program's tables",
         [](const fs::path& f) {
             // SQLite accepts a zero-byte file as an empty database, so the file written just
             // before make is enough for rawQuery to open and fill.
             EXPECT_EQ(rawQuery(f, "CREATE TABLE scores (player TEXT, points INTEGER)"), "");
             EXPECT_EQ(rawQuery(f, "INSERT INTO scores VALUES ('ann', 3)"), "");
         },
         ".foreign-1", LogLevel::Error, "another program"},
        {"another program's view only",
         [](const fs::path& f) { EXPECT_EQ(rawQuery(f, "CREATE VIEW answer AS SELECT 42"), ""); }, ".foreign-1",
         LogLevel::Error, "another program"},
        {"an empty file beside a write-ahead log",
         [](const fs::path& f) { writeBytes(f.string() + "-wal", randomBytes(4096, 9)); }, ".damaged-1",
         LogLevel::Error, "empty beside a write-ahead log"},
        {"an empty file", [](const fs::path&) {}, nullptr, LogLevel::Warning, "empty file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // SetUp runs once for the whole loop, so each case needs its own clean folder. The first
        // two cases both expect the suffix .foreign-1, and a copy left by one could be mistaken
        // for the other's.
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeBytes(file, "");
        c.make(file);
        // Read after make and before open, since open may move the file away.
        const std::string found = readBytes(file);

        LogCapture capture;
        ASSERT_TRUE(PreferenceStore::open(file));
        EXPECT_TRUE(capture.contains(c.level, c.logged));
        EXPECT_TRUE(capture.contains(c.level, file.string()));
        if (c.aside) {
            fs::path aside = file.string() + c.aside;
            EXPECT_TRUE(capture.contains(LogLevel::Error, aside.string()));
            EXPECT_TRUE(readBytes(aside) == found) << "kept exactly as found";
        } else {
            EXPECT_EQ(capture.count(LogLevel::Error), 0);
        }
        PreferenceStore::setInt("new", 6);
        // Drops the messages from the first open, so the emptiness check below covers only what
        // the reopening logs.
        capture.clear();
        // Closing and opening again means the 6 has to come back from the file.
        reopen();
        EXPECT_EQ(PreferenceStore::getInt("new"), 6);
        EXPECT_TRUE(capture.entries().empty()) << "the fresh file is ours from then on";
        PreferenceStore::close();
    }
}

// The store is never opened here: SetUp closed it, and sets and reads are expected to work without
// a file.
TEST_F(PreferenceStoreTest, ReadingAKeyAsAnotherTypeWarnsOnceUntilTheKeyChanges) {
    PreferenceStore::setString("score", "lots");
    PreferenceStore::setInt("name", 3);
    LogCapture capture;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(PreferenceStore::getInt("score", 4), 4);
        EXPECT_EQ(PreferenceStore::getString("name", "anon"), "anon");
        EXPECT_EQ(PreferenceStore::getInt("missing", 1), 1);
    }
    // Three rounds make six mismatched reads but two warnings, one for each key. The missing key
    // returns its default without a warning.
    EXPECT_EQ(capture.count(LogLevel::Warning), 2);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "\"score\" holds a string, not an int; it reads as its default 4"));
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "\"name\" holds an int, not a string"));

    // Once written again the key is sound; a later mismatch is news again.
    capture.clear();
    PreferenceStore::setInt("score", 9);
    EXPECT_EQ(PreferenceStore::getInt("score", 4), 9);
    EXPECT_TRUE(capture.entries().empty());
    PreferenceStore::setFloat("score", 1.5f);
    // The stored 1.5 is not cut down to 1; a float read as an int gives the default 4. The write
    // re-armed the warning for this key, hence one new entry.
    EXPECT_EQ(PreferenceStore::getInt("score", 4), 4);
    EXPECT_EQ(capture.count(LogLevel::Warning), 1);
}

// Each case goes through three stages: a sound file is written and closed, it is opened again
// under a fault, and it is opened once more with the fault gone to show what was kept.
TEST_F(PreferenceStoreTest, AFileThatCannotBeWrittenIsStillReadAndLeftAsItWas) {
    using Kind = testsupport::SqliteFaults::Kind;
    struct Case {
        const char* label;
        Kind kind;
    };
    const std::vector<Case> cases = {
        {"read-only folder", Kind::ReadOnlyFolder},
        {"read-only file", Kind::ReadOnlyFile},
        {"full disk", Kind::FullDisk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(PreferenceStore::open(file));
        PreferenceStore::setString("balance", "1234");
        PreferenceStore::setInt("best", 77);
        PreferenceStore::setFloat("volume", 0.25f);
        // Closing before the snapshot makes the bytes those of a finished file, and makes the next
        // open load the values from disk.
        PreferenceStore::close();
        const std::string before = readBytes(file);

        {
            // The inner block bounds the fault's lifetime, because the reopen after it expects a
            // writable store again.
            testsupport::SqliteFaults faults(c.kind);
            LogCapture capture;
            // False does not mean that nothing was loaded: the store reports itself read-only and
            // still serves the stored values.
            EXPECT_FALSE(PreferenceStore::open(file));
            EXPECT_TRUE(PreferenceStore::isReadOnly());
            EXPECT_FALSE(PreferenceStore::isOpen());
            EXPECT_EQ(PreferenceStore::getString("balance"), "1234");
            EXPECT_EQ(PreferenceStore::getInt("best"), 77);
            EXPECT_EQ(PreferenceStore::getFloat("volume"), 0.25f);
            // Both texts checked below must therefore be in the same single message.
            EXPECT_EQ(capture.count(LogLevel::Error), 1);
            EXPECT_TRUE(capture.contains(LogLevel::Error, "changes made in this run will not be kept"));
            EXPECT_TRUE(capture.contains(LogLevel::Error, file.string()));

            PreferenceStore::setInt("best", 99);
            EXPECT_EQ(PreferenceStore::getInt("best"), 99) << "the run goes on with its own changes";
            // Closed while the fault is still in force, so the changed value 99 has no chance to
            // reach the file afterwards.
            PreferenceStore::close();
        }
        EXPECT_TRUE(readBytes(file) == before) << "nothing in the file changed";
        // Being unwritable must not get a file treated as damaged or foreign and set aside.
        for (const char* companion : {".damaged-1", ".foreign-1"})
            EXPECT_FALSE(fs::exists(file.string() + companion)) << companion;

        reopen();
        EXPECT_FALSE(PreferenceStore::isReadOnly());
        EXPECT_EQ(PreferenceStore::getString("balance"), "1234");
        // The 99 set during the read-only run is gone, and the value from before it is back.
        EXPECT_EQ(PreferenceStore::getInt("best"), 77);
        PreferenceStore::close();
    }
}

} // namespace
