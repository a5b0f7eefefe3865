/*
 * Checks analytics event logging and the remote-config fetch cycle against files in the fixture's
 * temporary directory. Logged events are compared in two places, the in-memory list and the
 * JSON-lines file, which also holds the user-id record. Fetch and dependency answers arrive on a
 * worker thread, so the callbacks store what they saw under a mutex and signal a condition
 * variable, and the test thread waits before it reads. Fetched values take effect when they are
 * activated, which the fetch callback does before it reads them back.
 */
#include "services_test_support.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <thread>

using namespace engine;
using namespace engine::services;
using Value = RemoteConfigService::Value;

namespace {

// Parsing runs with exceptions off, so a malformed line stays in the result as a discarded value
// and still counts towards the size. A file that cannot be opened gives an empty vector.
std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
}

/// What a fetch completion saw, written on the worker and read on the main thread after `done`.
struct Completion {
    // Guards the fields below. The worker writes them in record(), and a test that reads them
    // while the service may still be busy takes the lock again.
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    std::thread::id thread;
    RemoteConfigService::FetchOutcome outcome{};
    long long timeshowads = -1;
    std::string unit;

    void record(RemoteConfigService::FetchOutcome o) {
        // What the game does on the worker: activate and copy whole values out.
        RemoteConfigService& rc = remoteConfig();
        // Activation has to come before the reads below. A fetched value that is not yet activated
        // would leave getLong and getString on the former values, such as 0 instead of 2 for
        // "timeshowads" in the local-file test.
        rc.activateFetched();
        std::lock_guard lock(mutex);
        thread = std::this_thread::get_id();
        outcome = o;
        timeshowads = rc.getLong("timeshowads");
        unit = rc.getString("interadmob");
        done = true;
        // Notifying with the mutex held keeps the waiter from returning, and so from destroying
        // this object, while notify_all is still running.
        cv.notify_all();
    }
    // The predicate covers a completion that arrives before the wait begins as well as spurious
    // wake-ups. After five seconds without an answer the result is false, so a lost completion
    // fails the test instead of hanging it.
    bool wait() {
        std::unique_lock lock(mutex);
        return cv.wait_for(lock, std::chrono::seconds(5), [this] { return done; });
    }
};

class AnalyticsAndRemoteConfig : public testsupport::ServicesTest {};

TEST_F(AnalyticsAndRemoteConfig, EventsAreKeptInMemoryAndAppendedAsJsonLines) {
    AnalyticsService& a = analytics();
    a.setUserId("player-1");
    a.logEvent("playoneplayer");
    a.logEvent(AnalyticsService::EventEarnVirtualCurrency, AnalyticsService::ParameterValue, 10LL);
    a.logEvent(AnalyticsService::EventPostScore, AnalyticsService::ParameterScore, 2.5);
    a.logEvent(AnalyticsService::EventUnlockAchievement, AnalyticsService::ParameterAchievementId,
               std::string("quote\"d\n"));

    // Setting the user id is no event, so four entries are expected here but five lines in the
    // file: event k of this list is line k + 1 there.
    ASSERT_EQ(a.sentEvents().size(), 4u);
    EXPECT_EQ(a.sentEvents()[1].name, "earn_virtual_currency");
    EXPECT_EQ(std::get<long long>(a.sentEvents()[1].value), 10);
    // An event logged without a parameter holds std::monostate, and its line in the file has no
    // "parameter" field at all.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(a.sentEvents()[0].value));

    auto lines = readLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["userId"], "player-1");
    EXPECT_EQ(lines[1]["event"], "playoneplayer");
    EXPECT_FALSE(lines[1].contains("parameter"));
    EXPECT_EQ(lines[2]["parameter"], "value");
    EXPECT_EQ(lines[2]["value"], 10);
    EXPECT_EQ(lines[3]["value"], 2.5);
    // The newline inside the value is escaped in the JSON, so the record still takes one physical
    // line and readLines does not split it.
    EXPECT_EQ(lines[4]["value"], "quote\"d\n");
    EXPECT_TRUE(lines[4]["at"].is_number_integer());

    // Switching collection off stops both destinations, and the four events and five lines already
    // recorded stay as they are.
    a.setCollectionEnabled(false);
    a.logEvent("ignored");
    EXPECT_EQ(a.sentEvents().size(), 4u);
    EXPECT_EQ(readLines(dir / "analytics.jsonl").size(), 5u);
    a.clearSentEvents();
    EXPECT_TRUE(a.sentEvents().empty());
}

TEST_F(AnalyticsAndRemoteConfig, LinesLostOnAFullDiskAreReportedOnceAndCounted) {
    // Every write to /dev/full fails as on a full disk, but only once the line leaves the buffer.
    std::filesystem::create_symlink("/dev/full", dir / "analytics.jsonl");
    AnalyticsService& a = analytics();
    LogCapture log;
    a.logEvent("first");
    a.logEvent("second");
    a.setUserId("player-1");
    EXPECT_EQ(a.sentEvents().size(), 2u) << "kept in memory all the same";
    // Three writes fail, two events and the user id, but one error is logged for the whole run of
    // failures.
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "they are lost"));

    // This removes the link, not the device, so the next write can create a regular file under the
    // same name.
    std::filesystem::remove(dir / "analytics.jsonl");
    log.clear();
    a.logEvent("third");
    // The 3 counts "first", "second" and the user-id line. The report comes with the first write
    // that succeeds again.
    EXPECT_TRUE(log.contains(LogLevel::Warning, "3 analytics lines could not be written"));
    auto lines = readLines(dir / "analytics.jsonl");
    // Lost lines are counted but not written later, so the new file starts with "third".
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "third");
    log.clear();
    a.logEvent("fourth");
    // The recovery warning is given once; a further successful write logs nothing.
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(AnalyticsAndRemoteConfig, AnalyticsTakesEventsFromSeveralThreads) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i) analytics().logEvent("tick", "i", static_cast<long long>(i));
        });
    // Joining first means no thread is still appending when the list and the file are read. 4
    // threads times 50 events gives 200 of each.
    for (auto& t : threads) t.join();
    EXPECT_EQ(analytics().sentEvents().size(), 200u);
    auto lines = readLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 200u);
    for (auto& l : lines) EXPECT_EQ(l["event"], "tick"); // no line torn by another
}

TEST_F(AnalyticsAndRemoteConfig, FetchFromTheLocalFileCompletesOnAWorkerThread) {
    // "odd" holds an object, which is none of the value types the service keeps. It causes a
    // warning and is left out of the keys, while the rest of the file is still used.
    writeFile("remote.json", R"({"timeshowads": 2, "interadmob": "unit-remote", "ratio": 0.25, "odd": {"a": 1}})");
    ProjectSettings::loadText(R"({"services": {"remoteConfig": {"file": "remote.json"}}})");
    RemoteConfigService& rc = remoteConfig();
    rc.setDefaults({{"timeshowads", Value(0LL)},
                    {"interadmob", Value(std::string("unit-default"))},
                    {"rewardedvideo", Value(std::string("rv"))}});
    EXPECT_EQ(rc.getLong("timeshowads"), 0);
    EXPECT_EQ(rc.lastFetchInfo().status, RemoteConfigService::LastFetchStatus::Pending);

    LogCapture log;
    Completion c;
    rc.fetch(0, [&c](RemoteConfigService::FetchOutcome o) { c.record(o); });
    ASSERT_TRUE(c.wait());
    // Held to the end of the test so that the fields written by the worker are read under the same
    // mutex.
    std::lock_guard lock(c.mutex);
    EXPECT_NE(c.thread, std::this_thread::get_id());
    EXPECT_EQ(c.outcome, RemoteConfigService::FetchOutcome::Completed);
    EXPECT_EQ(c.timeshowads, 2);
    EXPECT_EQ(c.unit, "unit-remote");
    EXPECT_TRUE(log.contains(LogLevel::Warning, "\"odd\""));
    EXPECT_EQ(rc.lastFetchInfo().status, RemoteConfigService::LastFetchStatus::Success);
    // The keys are the sorted union of defaults and fetched values: "rewardedvideo" comes from the
    // defaults alone and "ratio" from the file alone.
    EXPECT_EQ(rc.keys(), (std::vector<std::string>{"interadmob", "ratio", "rewardedvideo", "timeshowads"}));
    EXPECT_EQ(rc.getString("rewardedvideo"), "rv"); // defaults stay for keys the fetch lacks
    EXPECT_DOUBLE_EQ(rc.getDouble("ratio"), 0.25);
}

TEST_F(AnalyticsAndRemoteConfig, WithoutASourceOrWithABadFileTheFetchFailsAndDefaultsStay) {
    writeFile("broken.json", "[1, 2");
    // Three ways to fail: no file configured, a file with broken JSON, and a file that does not
    // exist.
    for (const char* settings : {"{}", R"({"services": {"remoteConfig": {"file": "broken.json"}}})",
                                 R"({"services": {"remoteConfig": {"file": "absent.json"}}})"}) {
        SCOPED_TRACE(settings);
        // Each round resets the world and loads its settings before it asks for the service, so no
        // round builds on the state of the one before.
        World::get().reset();
        ProjectSettings::loadText(settings);
        RemoteConfigService& rc = remoteConfig();
        rc.setDefaults({{"timeshowads", Value(0LL)}});
        Completion c;
        rc.fetch(0, [&c](RemoteConfigService::FetchOutcome o) { c.record(o); });
        ASSERT_TRUE(c.wait());
        EXPECT_EQ(c.outcome, RemoteConfigService::FetchOutcome::Faulted);
        // record() activates after a failed fetch too. Its field starts at -1, so 0 shows that the
        // default was really read and survived that activation.
        EXPECT_EQ(c.timeshowads, 0);
        EXPECT_EQ(rc.lastFetchInfo().status, RemoteConfigService::LastFetchStatus::Failure);
        EXPECT_EQ(rc.lastFetchInfo().reason, RemoteConfigService::FailureReason::Error);
    }
}

TEST_F(AnalyticsAndRemoteConfig, ValuesConvertBetweenTypesAndCachedFetchesBringNothingNew) {
    auto owned = std::make_unique<RemoteConfigStandIn>();
    RemoteConfigStandIn* rc = owned.get();
    setRemoteConfig(std::move(owned));
    rc->scriptFetch(std::map<std::string, Value>{{"n", Value(12LL)},
                                                 {"t", Value(std::string("34"))},
                                                 {"junk", Value(std::string("3x"))},
                                                 {"f", Value(1.5)},
                                                 {"b", Value(true)}});
    Completion c;
    rc->fetch(3600, [&c](RemoteConfigService::FetchOutcome o) { c.record(o); });
    ASSERT_TRUE(c.wait());
    EXPECT_EQ(rc->getString("n"), "12");
    EXPECT_EQ(rc->getLong("t"), 34);
    // A string converts to a number only as a whole: "34" gives 34, while "3x" gives 0 and not 3.
    // The double 1.5 is cut to 1, and a missing key reads as an empty string or 0.
    EXPECT_EQ(rc->getLong("junk"), 0);
    EXPECT_EQ(rc->getLong("f"), 1);
    EXPECT_EQ(rc->getString("b"), "true");
    EXPECT_TRUE(rc->getBool("n"));
    EXPECT_EQ(rc->getString("missing"), "");
    EXPECT_EQ(rc->getLong("missing"), 0);

    // Within the cache age nothing is fetched again, so there is nothing to activate.
    rc->scriptFetch(std::map<std::string, Value>{{"n", Value(99LL)}});
    Completion again;
    rc->fetch(3600, [&again](RemoteConfigService::FetchOutcome o) { again.record(o); });
    ASSERT_TRUE(again.wait());
    EXPECT_EQ(again.outcome, RemoteConfigService::FetchOutcome::Completed);
    // The second fetch reports Completed although it brought nothing, so the value is still 12
    // from the first script and not 99.
    EXPECT_EQ(rc->getLong("n"), 12);
}

TEST_F(AnalyticsAndRemoteConfig, DependencyCheckAnswersOnAWorkerThread) {
    std::mutex m;
    std::condition_variable cv;
    // Doubles as the "answered" flag: it is empty until the callback has run, and the wait below
    // tests it.
    std::optional<std::thread::id> thread;
    // Starts as a failure value, so the final check can pass only if the callback delivered
    // Available.
    RemoteConfigService::DependencyStatus status = RemoteConfigService::DependencyStatus::UnavailableOther;
    remoteConfig().checkDependencies([&](RemoteConfigService::DependencyStatus s) {
        std::lock_guard lock(m);
        status = s;
        thread = std::this_thread::get_id();
        cv.notify_all();
    });
    std::unique_lock lock(m);
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(5), [&] { return thread.has_value(); }));
    EXPECT_NE(*thread, std::this_thread::get_id());
    EXPECT_EQ(status, RemoteConfigService::DependencyStatus::Available);
}

} // namespace
