// The more-games tile against a small HTTP server on 127.0.0.1: hostile entries of the list are
// dropped, another game is chosen, its icon comes once per show, and bad lists or icons leave
// the tile empty.
#include "foundation/services/moregame.h"
#include "platform/web/local_http_server.h"
#include "support/game_setup.h"

#include "platform/core/application.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/core/random.h"
#include "platform/ui/image.h"
#include "platform/web/web.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::World;

namespace {

// Drives the more-games tile from list download to click over loopback HTTP. A test starts its
// servers, writes their addresses into the list, shows the tile with makeTile and steps frames
// through runUntil until a sprite or a log line tells that the tile is finished. The servers count
// requests, which is how repeated or unwanted downloads are noticed. The fixture swaps the URL
// opener for a recorder, so a click ends up in `opened` instead of starting a browser.
const std::vector<uint8_t> kIconPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x11, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x84, 0x19, 0x60, 0x0c, 0x00, 0x47, 0xca, 0x07,
    0xf9, 0x67, 0x59, 0x6e, 0xb7, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

/// The same picture with a header claiming 40000 x 40000 pixels.
std::vector<uint8_t> hugeIconPng() {
    std::vector<uint8_t> png = kIconPng;
    // Width and height are four-byte big-endian numbers at offsets 16 and 20 of a PNG. Their upper
    // two bytes are already zero, so writing 0x9c40 into the lower two gives 40000.
    for (int offset : {16, 20}) {
        png[offset + 2] = 0x9c;
        png[offset + 3] = 0x40;
    }
    return png;
}

using testsupport::LocalHttpServer;

// Copied as a range, so zero bytes inside the picture do not cut the reply short.
std::string bytesText(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

class MoregameTile : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        // A fixed seed makes the tile's random choice the same on every run.
        engine::Random::seed(7);
        engine::web::setUrlOpenerForTests([this](const std::vector<std::string>& argv) {
            // The address is taken from the end of the command line; whatever precedes it is
            // ignored.
            opened.push_back(argv.back());
            return true;
        });
    }
    void TearDown() override {
        World::get().reset();
        // The recorder captures this fixture, so it must be taken out before the fixture goes.
        engine::web::setUrlOpenerForTests({});
    }
    /// The tile as the start screen carries it, shown with `listUrl`.
    Moregame* makeTile(const std::string& listUrl) {
        GameObject* canvas = testsupport::makeReferenceCanvas();
        GameObject* go = GameObject::create("MoreGames", canvas, true);
        // Built while inactive, so that the list address and the icon object are set before the
        // tile starts. Switching it on at the end is what begins the show.
        go->setActive(false);
        tile = go->addComponent<Moregame>();
        tile->ANDROID_URL = listUrl;
        GameObject* iconObject = GameObject::create("Icon", go, true);
        image = iconObject->addComponent<engine::Image>();
        tile->icon = iconObject;
        go->setActive(true);
        return tile;
    }
    /// Frames until `done` holds (at most 5 s of real time).
    static bool runUntil(const std::function<bool()>& done) {
        // The wait is bounded so that a reply that does not come fails the test instead of hanging
        // it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            World::get().step(1 / 60.f);
            // Downloads take real time, not game time. Without the pause the loop would burn
            // through frames while waiting; with it, 5 s allow at most about 2500.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    Moregame* tile = nullptr;
    engine::Image* image = nullptr;
    std::vector<std::string> opened;
};

TEST_F(MoregameTile, HostileEntriesAreDroppedAndTheOtherGamesIconComesOncePerShow) {
    // This link carries the running game's identifier, by which the tile can tell its own entry
    // from the others.
    const std::string own = "https://store.test/app?id=" + engine::Application::identifier();
    std::string list;
    LocalHttpServer server({{"/icon.png", {200, bytesText(kIconPng)}}, {"/own.png", {200, bytesText(kIconPng)}}});
    // Put together after the server has started, since the icon addresses come from it. Of the six
    // app entries, four have a bad link or icon or are this game, which leaves just one to be
    // shown.
    list = "<?xml version=\"1.0\"?>\n<moregames>\n"
           "  <app><link>file:///etc/passwd</link><icon>" +
           server.url("/icon.png") +
           "</icon></app>\n"
           "  <app><link>https://store.test/app?id=x`reboot`</link><icon>" +
           server.url("/icon.png") +
           "</icon></app>\n"
           "  <app><link>; xdg-open https://store.test</link><icon>" +
           server.url("/icon.png") +
           "</icon></app>\n"
           "  <app><link>" +
           own + "</link><icon>" + server.url("/own.png") +
           "</icon></app>\n"
           "  <app><link>\n    https://store.test/app?id=other.game&amp;ref=tile\n  </link><icon>" +
           server.url("/icon.png") +
           "</icon></app>\n"
           "  <app><link>https://store.test/app?id=third</link><icon>file:///etc/shadow</icon></app>\n"
           "  <sale><id>3</id></sale>\n"
           "</moregames>\n";
    LocalHttpServer listServer({{"/list.xml", {200, list}}});

    LogCapture log;
    makeTile(listServer.url("/list.xml"));
    // The sprite comes last, so once it is there the list has been read and the link chosen.
    ASSERT_TRUE(runUntil([&] { return static_cast<bool>(image->sprite); }));
    // This game's own entry stays in the list although it is not shown. The other link arrives
    // trimmed of its line breaks and with &amp; turned into &.
    EXPECT_EQ(tile->linkApp, (std::vector<std::string>{own, "https://store.test/app?id=other.game&ref=tile"}));
    EXPECT_EQ(tile->linkMoreGame, "https://store.test/app?id=other.game&ref=tile");
    EXPECT_EQ(image->sprite->width(), 2);
    EXPECT_EQ(image->sprite->pivot, engine::Vec2(0, 0));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "file:///etc/passwd"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "file:///etc/shadow"));
    // Ten extra frames give a repeated download the chance to show up in the counts.
    World::get().stepFrames(10);
    EXPECT_EQ(listServer.hits("/list.xml"), 1) << "one list download per show";
    EXPECT_EQ(server.hits("/icon.png"), 1) << "one icon download per show";
    // The server also offers /own.png, so fetching the icon of this game's entry would raise the
    // total to 2.
    EXPECT_EQ(server.requestsSeen(), 1) << "nothing else is fetched";

    tile->onlcick();
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.test/app?id=other.game&ref=tile"});
    // Set directly, past the filter on list entries, so this tests the check made at the click
    // itself.
    tile->linkMoreGame = "file:///etc/passwd";
    tile->onlcick();
    EXPECT_EQ(opened.size(), 1u) << "a link that is not http or https is never opened";

    // Shown again: one more list and one more icon; the lists keep what came before.
    tile->gameObject()->setActive(false);
    // Cleared first, or the wait below would end at once on the sprite from the first show.
    image->sprite = {};
    tile->gameObject()->setActive(true);
    ASSERT_TRUE(runUntil([&] { return static_cast<bool>(image->sprite); }));
    World::get().stepFrames(10);
    EXPECT_EQ(listServer.hits("/list.xml"), 2);
    EXPECT_EQ(server.hits("/icon.png"), 2);
    // The second show appends its two accepted links to the two already there.
    EXPECT_EQ(tile->linkApp.size(), 4u);
}

TEST_F(MoregameTile, ListsThatAreMissingDamagedOrDeclareEntitiesLeaveTheTileEmpty) {
    struct Case {
        const char* name;
        LocalHttpServer::Answer answer;
        const char* logged;
    };
    // The HTTP error has a well-formed body, so the status alone must cause the refusal. In the
    // entity case &b; would grow to 4 x 10 = 40 letters, but the declaration is already enough to
    // reject the list.
    const std::vector<Case> cases = {
        {"the page-not-found text", {200, "Page not found"}, "don't load!"},
        {"an empty reply", {200, ""}, "don't load!"},
        {"an HTTP error", {500, "<moregames/>"}, "don't load!"},
        {"entity declarations",
         {200,
          "<?xml version=\"1.0\"?><!DOCTYPE moregames [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
          "<moregames><app><link>https://store.test/&b;</link><icon>https://store.test/i.png</icon></app></moregames>"},
         "entity declaration"},
        {"no app entries", {200, "<moregames><sale/></moregames>"}, " something else!"},
        {"broken XML", {200, "<moregames><app><link>"}, "is not XML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework calls these once per test, not per row, so the loop does it by hand to
        // give every row an empty world and a new tile.
        TearDown();
        SetUp();
        LocalHttpServer server({{"/list.xml", c.answer}});
        // Started before the tile so the message cannot be missed, and new for each row, because
        // several rows wait for the same "don't load!".
        LogCapture log;
        makeTile(server.url("/list.xml"));
        // No sprite will come here, so the log line marks the end of the attempt.
        ASSERT_TRUE(runUntil([&] { return log.contains(c.logged); }));
        World::get().stepFrames(5);
        EXPECT_TRUE(tile->linkApp.empty());
        EXPECT_TRUE(tile->linkMoreGame.empty());
        EXPECT_FALSE(image->sprite);
        // A single request also means that a failed list is not asked for again in these frames,
        // and that no icon is fetched.
        EXPECT_EQ(server.requestsSeen(), 1);
    }

    // A list address that is not http or https never reaches the network.
    TearDown();
    SetUp();
    LogCapture log;
    makeTile("file:///etc/passwd");
    // No server runs here; the refused address ends in the same message as a failed download.
    ASSERT_TRUE(runUntil([&] { return log.contains("don't load!"); }));
    EXPECT_TRUE(tile->linkMoreGame.empty());
}

TEST_F(MoregameTile, AnOnlyEntryOfThisGameIsShownAfterAllDrawsButAnOversizedIconIsNotDecoded) {
    const std::string own = "https://store.test/app?id=" + engine::Application::identifier();
    // The icon server comes first, as its address is written into the list served by the other
    // one.
    LocalHttpServer icons({{"/huge.png", {200, bytesText(hugeIconPng())}}});
    LocalHttpServer lists({{"/list.xml",
                            {200, "<moregames><app><link>" + own + "</link><icon>" + icons.url("/huge.png") +
                                      "</icon></app></moregames>"}}});
    LogCapture log;
    makeTile(lists.url("/list.xml"));
    ASSERT_TRUE(runUntil([&] { return log.contains("over the limit"); }));
    // With no other game to choose, the tile falls back on its own entry, and the link stays set
    // even though the icon is refused.
    EXPECT_EQ(tile->linkMoreGame, own);
    EXPECT_FALSE(image->sprite);
    // Tells the two failures apart: the picture is turned down for its claimed size, before the
    // decoder has a chance to fail on it.
    EXPECT_FALSE(log.contains("could not be decoded"));
}

} // namespace
