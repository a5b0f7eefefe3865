/*
 * Exercises the web layer against a local HTTP server: fetching, size and time limits,
 * cancellation, opening links and sharing. A Fetcher component awaits a request in a routine and
 * stores the reply, while stepUntil alternates world frames with short sleeps so that worker
 * threads can progress and their results can be delivered. The fixture gives each test a fresh
 * world and an empty data directory, and afterwards undoes the global opener and settings.
 */
#include "platform/web/web.h"

#include "local_http_server.h"
#include "platform/core/core.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Kept outside Fetcher so that it can still be read after the component has been destroyed.
int resumedFetches = 0;

class Fetcher : public Component {
public:
    web::WebReply reply;
    bool finished = false;

    // The URL is taken by value because the routine outlives the call that starts it; a reference
    // could dangle once it suspends. The finished flag is set last, so whoever sees it true also
    // sees the complete reply.
    Routine fetch(std::string url, double timeout, size_t maxBytes) {
        auto request = web::get(url, timeout, maxBytes);
        co_await request->wait();
        ++resumedFetches;
        reply = request->reply();
        finished = true;
    }
};

// A missing file reads as an empty string, so callers that care check for existence separately.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Steps frames (and lets real time pass for the workers) until `done` or the wall-clock bound.
template <class Pred>
bool stepUntil(Pred done, double seconds = 5.0) {
    // The bound is in real time, not frames, because transfers run on real clocks. The condition
    // is tested before the first step, so one that already holds costs no frame.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        World::get().step(1 / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class Web : public ::testing::Test {
protected:
    void SetUp() override {
        World::get().reset();
        web::install();
        resumedFetches = 0;
        // The process id keeps test processes running side by side apart. Tests within one process
        // share the path, hence the removal before it is created.
        dir = fs::temp_directory_path() / ("web_test_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Application::setDataDirectory(dir);
    }
    void TearDown() override {
        World::get().reset();
        // Drops an opener installed by a test, which may hold references to that test's locals.
        web::setUrlOpenerForTests({});
        ProjectSettings::loadText("{}");
        fs::remove_all(dir);
    }
    Fetcher* fetch(const std::string& url, double timeout = 5.0, size_t maxBytes = web::kDefaultMaxBytes) {
        auto* f = GameObject::create("Fetcher")->addComponent<Fetcher>();
        // The routine is started on the component itself, which ties the pending request to the
        // life of its GameObject. The returned pointer must not be used after that object is
        // destroyed.
        f->startRoutine(f->fetch(url, timeout, maxBytes));
        return f;
    }
    fs::path dir;
};

TEST_F(Web, RepliesReachTheWaitingRoutineWithTextStatusAndErrors) {
    testsupport::LocalHttpServer server;
    struct Case {
        std::string path;
        bool ok;
        int status;
        std::string text;
        std::string error;
    };
    // An HTTP error still delivers its status and body; ok and error are what set it apart.
    // "/other" is unknown to the server built without a table, which answers 500 with an empty
    // body.
    const Case cases[] = {
        {"/hello", true, 200, "hello world", ""},
        {"/missing", false, 404, "not here", "HTTP 404"},
        {"/other", false, 500, "", "HTTP 500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Fetcher* f = fetch(server.url(c.path));
        EXPECT_FALSE(f->finished); // never at once: the reply comes through a later frame
        ASSERT_TRUE(stepUntil([&] { return f->finished; }));
        EXPECT_EQ(f->reply.ok, c.ok);
        EXPECT_EQ(f->reply.status, c.status);
        EXPECT_EQ(f->reply.text, c.text);
        EXPECT_EQ(std::string(f->reply.bytes.begin(), f->reply.bytes.end()), c.text);
        EXPECT_EQ(f->reply.error, c.error);
    }
}

TEST_F(Web, StalledServerRunsIntoTheTimeout) {
    testsupport::LocalHttpServer server;
    auto started = std::chrono::steady_clock::now();
    // The server holds this connection open until it is destroyed, so the 0.3 s timeout is what
    // ends the request. The bounds below leave slack for timer precision and slow machines while
    // staying under the 5 s limit of stepUntil.
    Fetcher* f = fetch(server.url("/stall"), 0.3);
    ASSERT_TRUE(stepUntil([&] { return f->finished; }));
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_FALSE(f->reply.ok);
    EXPECT_NE(f->reply.error.find("Timed out"), std::string::npos) << f->reply.error;
    EXPECT_GE(took, 0.25);
    EXPECT_LT(took, 3.0);
}

TEST_F(Web, BodiesPastTheLimitAreRefusedWithOrWithoutALength) {
    testsupport::LocalHttpServer server;
    // "/big" announces its 2 MiB up front, but "/stream" sends no length, so there the limit has
    // to be applied to the bytes as they arrive.
    for (const char* path : {"/big", "/stream"}) {
        SCOPED_TRACE(path);
        Fetcher* f = fetch(server.url(path), 5.0, 64 * 1024);
        ASSERT_TRUE(stepUntil([&] { return f->finished; }));
        EXPECT_FALSE(f->reply.ok);
        EXPECT_EQ(f->reply.error, "Response larger than 65536 bytes");
        EXPECT_TRUE(f->reply.text.empty());
    }
    // The default limit of 1 MiB applies as well.
    Fetcher* f = fetch(server.url("/big"));
    ASSERT_TRUE(stepUntil([&] { return f->finished; }));
    EXPECT_EQ(f->reply.error, "Response larger than 1048576 bytes");
}

TEST_F(Web, OtherSchemesFailAtOnceWithoutReachingAnyone) {
    LogCapture log;
    for (const char* url : {"ftp://127.0.0.1/x", "file:///etc/passwd", "gopher://127.0.0.1", "127.0.0.1/hello", ""}) {
        SCOPED_TRACE(url);
        auto request = web::get(url, 1.0);
        // No frame has been stepped yet: refusal is decided inside web::get. The list includes an
        // address without a scheme and an empty string.
        EXPECT_TRUE(request->done());
        EXPECT_FALSE(request->reply().ok);
        EXPECT_EQ(request->reply().error, "Only http and https URLs can be fetched");
    }
    EXPECT_EQ(web::activeTransfers(), 0);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "refused"));

    // A routine waiting on a refused request still resumes on a later frame with the error.
    Fetcher* f = fetch("ftp://127.0.0.1/x");
    World::get().step(1 / 60.f);
    EXPECT_TRUE(f->finished);
    EXPECT_FALSE(f->reply.ok);
}

TEST_F(Web, DestroyingTheOwnerMidRequestCancelsTheTransfer) {
    testsupport::LocalHttpServer server;
    Fetcher* f = fetch(server.url("/stall"), 30.0);
    // The Ref can be tested after the object is gone, which the raw pointer f cannot.
    Ref<GameObject> owner(f->gameObject());
    // Waits until the server has read the request, so that the cancellation hits a transfer in
    // flight and not one still being set up.
    ASSERT_TRUE(stepUntil([&] { return server.requestsSeen() == 1; }));
    EXPECT_EQ(web::activeTransfers(), 1);

    destroy(owner.get());
    World::get().step(1 / 60.f);
    EXPECT_FALSE(owner);
    // The worker notices well before the 30 s timeout; nothing resumes and nothing is delivered.
    EXPECT_TRUE(stepUntil([] { return web::activeTransfers() == 0; }, 5.0));
    // A few extra frames give a wrongly kept routine the chance to resume. The global counter is
    // checked because f no longer exists.
    World::get().stepFrames(3);
    EXPECT_EQ(resumedFetches, 0);
}

TEST_F(Web, ResetCancelsRequestsHeldOutsideRoutines) {
    testsupport::LocalHttpServer server;
    auto request = web::get(server.url("/stall"), 30.0);
    ASSERT_TRUE(stepUntil([&] { return server.requestsSeen() == 1; }));
    World::get().reset();
    EXPECT_TRUE(stepUntil([] { return web::activeTransfers() == 0; }, 5.0));
    // The handle outlives the reset, but a cancelled request never turns into a completed one.
    EXPECT_FALSE(request->done());
}

TEST_F(Web, OpenUrlTakesOnlyWebAndMailLinksAndPassesThemAsOneArgument) {
    std::vector<std::vector<std::string>> started;
    // Records the argument list instead of launching anything; returning true reports a successful
    // start.
    web::setUrlOpenerForTests([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });
    struct Case {
        std::string url;
        bool opened;
    };
    // The scheme decides, in either letter case. Shell characters and spaces are allowed in an
    // accepted link because it travels as one argument, whereas a leading dash or a line break
    // gets it refused.
    const Case cases[] = {
        {"https://example.com/page?a=1&b=2", true},
        {"http://example.com/$(reboot);ls|cat", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"mailto:team@example.com?subject=Hi there", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"market://details?id=x", false},
        {"-x https://example.com", false},
        {"https://example.com/\nrm -rf /", false},
        {"", false},
    };
    LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        size_t before = started.size();
        EXPECT_EQ(web::openURL(c.url), c.opened);
        // Asserted rather than expected, so that back() below is not called on an empty list.
        ASSERT_EQ(started.size(), before + (c.opened ? 1 : 0));
        if (c.opened) {
            EXPECT_EQ(started.back(), (std::vector<std::string>{"xdg-open", c.url}));
        }
    }
    // One warning for each of the seven refused entries in the table.
    EXPECT_EQ(log.count(LogLevel::Warning), 7);
}

TEST_F(Web, TheRealOpenerGetsTheLinkVerbatimWithoutAShell) {
    const fs::path out = dir / "argv.txt";
    const fs::path script = dir / "opener.sh";
    {
        std::ofstream s(script);
        // Writes each argument on its own line, so a link split at its space would show up as
        // several lines.
        s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out.string() << "'\n";
    }
    fs::permissions(script, fs::perms::owner_all);
    ProjectSettings::loadText(nlohmann::json{{"web", {{"urlOpener", script.string()}}}}.dump());

    // Holds a space, a command substitution and backticks. Had a shell expanded it, the "pwned"
    // file would exist and the recorded text would differ.
    const std::string url = "https://example.com/a b?x=$(touch " + (dir / "pwned").string() + ");echo `id`";
    ASSERT_TRUE(web::openURL(url));
    // The script runs on its own, and its redirection creates the file before anything is written.
    // Waiting for more than the link's length means the trailing newline has arrived too.
    ASSERT_TRUE(stepUntil([&] { return fs::exists(out) && readFile(out).size() > url.size(); }, 5.0));
    EXPECT_EQ(readFile(out), url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));

    ProjectSettings::loadText(R"({"web": {"urlOpener": "/nonexistent/opener"}})");
    LogCapture log;
    EXPECT_FALSE(web::openURL("https://example.com"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Could not start"));
}

TEST_F(Web, ShareWritesTextAndScreenshotIntoTheDataDirectory) {
    const fs::path shot = dir / "shot.png";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // share reads them.
    std::ofstream(shot, std::ios::binary) << "PNGDATA";
    LogCapture log;
    EXPECT_TRUE(web::share("Play with me: https://example.com", shot));
    EXPECT_EQ(readFile(dir / "share" / "text.txt"), "Play with me: https://example.com");
    EXPECT_EQ(readFile(dir / "share" / "screenshot.png"), "PNGDATA");
    EXPECT_TRUE(log.contains((dir / "share" / "text.txt").string()));

    EXPECT_TRUE(web::share("second"));
    // The second share replaces the earlier text instead of appending to it.
    EXPECT_EQ(readFile(dir / "share" / "text.txt"), "second");
    // A screenshot that cannot be found makes the whole share report failure, with the file named
    // in the log.
    EXPECT_FALSE(web::share("third", dir / "missing.png"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "missing.png"));
}

} // namespace
