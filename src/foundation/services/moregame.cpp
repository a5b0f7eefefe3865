/*
 * Runs the download as a chain of coroutines: loadData fetches the list, readList appends the
 * valid entries to linkApp and linkIcon, a random index picks one, and loadIcon fetches and shows
 * its picture. The two vectors are parallel, so a link and its icon share an index. linkMoreGame
 * is set before the icon is requested, so the tile can be tapped while the picture is still
 * loading or after it failed.
 */
#include "foundation/services/moregame.h"

#include "platform/assets/sprite.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/core/random.h"
#include "platform/ui/image.h"
#include "platform/web/request.h"
#include "platform/web/url_opener.h"

#include <pugixml.hpp>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <exception>

using engine::Log;

namespace {

// The result is a view into the caller's characters and is valid only while they live; readList
// copies it into a string at once. The casts are needed because std::isspace is undefined for
// negative char values.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Keeps log lines short: 300 bytes pass whole, 301 bytes give the first 300 and three dots.
std::string shortened(const std::string& text) {
    constexpr size_t kShown = 300;
    return text.size() <= kShown ? text : text.substr(0, kShown) + "...";
}

// PNG stores integers with the most significant byte first: 00 00 04 00 gives 4 * 256 = 1024. The
// caller must make sure that four bytes are readable at p.
uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

} // namespace

void Moregame::reflect(engine::TypeBuilder<Moregame>& t) {
    t.field("ANDROID_URL", &Moregame::ANDROID_URL);
    t.field("IOS_URL", &Moregame::IOS_URL);
    t.field("icon", &Moregame::icon);
    t.field("Sale", &Moregame::Sale);
    t.method("onlcick", &Moregame::onlcick);
    t.method("LoadXMLData", &Moregame::LoadXMLData);
}

bool Moregame::isWebLink(std::string_view link) {
    // Index of the first character after the scheme.
    size_t rest = 0;
    if (startsWithNoCase(link, "https://")) rest = 8;
    else if (startsWithNoCase(link, "http://")) rest = 7;
    else return false;
    if (link.size() == rest || link.size() > 2048) return false;
    static constexpr const char* kAllowed = "-._~:/?#[]@!$&'()*+,;=%";
    for (char c : link) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Blanks, double quotes, angle brackets and backslashes are not in the list, so a single
        // one rejects the whole link.
        if (!std::isalnum(u) && !std::strchr(kAllowed, c)) return false;
    }
    // A host must follow the scheme.
    const char first = link[rest];
    return first != '/' && first != '?' && first != '#';
}

void Moregame::onEnable() { LoadXMLData(); }

void Moregame::onDisable() {
    if (www) stopRoutine(www);
    www = {};
}

void Moregame::LoadXMLData() {
    if (www) stopRoutine(www);
    www = startRoutine(loadData());
}

void Moregame::onlcick() {
    if (linkMoreGame.empty()) {
        Log::info("No other game to open yet");
        return;
    }
    // The entries were checked when the list was read, but the field is public, so the link is
    // checked again right before it leaves the game.
    if (!isWebLink(linkMoreGame)) {
        Log::warning("Refused to open the more-games link \"" + shortened(linkMoreGame) + "\"");
        return;
    }
    engine::web::openURL(linkMoreGame);
}

bool Moregame::readList(const std::string& text) {
    // Declarations are where entity tricks live; a list of games never needs one.
    if (text.find("<!DOCTYPE") != std::string::npos || text.find("<!ENTITY") != std::string::npos) {
        Log::error("The more-games list holds a document type or entity declaration; refused");
        return false;
    }
    pugi::xml_document doc;
    const unsigned options = pugi::parse_default & ~pugi::parse_doctype;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), options);
    if (!parsed) {
        Log::error(std::string("The more-games list is not XML: ") + parsed.description());
        return false;
    }
    pugi::xpath_node_set apps;
    try {
        apps = doc.select_nodes("/moregames/app");
        (void)doc.select_nodes("/moregames/sale"); // sales are listed but not shown
    } catch (const std::exception& e) {
        Log::error(std::string("The more-games list could not be queried: ") + e.what());
        return false;
    }
    if (apps.empty()) {
        Log::info(" something else!");
        return false;
    }
    for (const pugi::xpath_node& node : apps) {
        // A missing child needs no test of its own: pugixml then yields empty text, which
        // isWebLink refuses, and the entry is skipped.
        const std::string link(trimmed(node.node().child("link").text().get()));
        const std::string iconUrl(trimmed(node.node().child("icon").text().get()));
        if (!isWebLink(link) || !isWebLink(iconUrl)) {
            Log::warning("More-games entry skipped: only http and https addresses are used (link \"" + shortened(link) +
                         "\", icon \"" + shortened(iconUrl) + "\")");
            continue;
        }
        // Both vectors grow together or not at all, which keeps their indexes aligned. Nothing is
        // cleared first, so a game kept from three downloads holds three slots in the draw.
        linkApp.push_back(link);
        linkIcon.push_back(iconUrl);
    }
    return true;
}

engine::Routine Moregame::loadData() {
    IdGame = engine::Application::identifier();
    URL_MOREGAME = ANDROID_URL.empty() ? engine::ProjectSettings::getString("hosts.moreGamesList") : ANDROID_URL;
    Log::info("URL_MOREGAME:" + URL_MOREGAME);
    if (URL_MOREGAME.empty()) {
        // An empty address is the set-up without such a list, not a failure.
        Log::info("No more-games list is set up; the tile stays without a game");
        co_return;
    }
    auto request = engine::web::get(URL_MOREGAME, kTimeoutSeconds, kMaxListBytes);
    co_await request->wait();
    const engine::web::WebReply& reply = request->reply();
    Log::info("URL_MOREGAME w.text:" + shortened(reply.text));
    if (!reply.ok) {
        Log::warning("The more-games list could not be loaded: " + reply.error);
        Log::info("don't load!");
        co_return;
    }
    // A successful reply can still carry no list; this exact text or an empty body ends the
    // routine too.
    if (reply.text == "Page not found" || reply.text.empty()) {
        Log::info("don't load!");
        co_return;
    }
    // readList also returns true when it skipped every entry, so the vector is tested as well
    // before an index is drawn from it.
    if (!readList(reply.text) || linkApp.empty()) co_return;

    const int count = static_cast<int>(linkApp.size());
    int index = engine::Random::range(0, count);
    // The first draw is made above and the loop adds at most 20, which makes 21. If every entry is
    // this game, the last draw stands and the loop still ends.
    for (int draws = 1; draws < kMaxDraws && linkApp[index].find(IdGame) != std::string::npos; ++draws)
        index = engine::Random::range(0, count);
    linkMoreGame = linkApp[index];
    // Awaiting the icon here keeps it part of the routine held in www, so hiding the tile stops
    // this download too.
    co_await loadIcon(linkIcon[index]);
}

// The url is taken by value so that the coroutine keeps its own copy; a reference into linkIcon
// would dangle once a later list made the vector grow.
engine::Routine Moregame::loadIcon(std::string url) {
    auto request = engine::web::get(url, kTimeoutSeconds, kMaxIconBytes);
    co_await request->wait();
    const engine::web::WebReply& reply = request->reply();
    if (!reply.ok) {
        Log::warning("The more-games icon could not be loaded: " + reply.error);
        co_return;
    }
    // The header names the size; a picture too large for a tile is refused before decoding.
    const std::vector<uint8_t>& bytes = reply.bytes;
    // A PNG starts with 8 signature bytes and a 4-byte chunk length, so "IHDR" sits at 12, the
    // width at 16 and the height at 20, which takes 24 bytes. Data without that mark skips the
    // size check and is left to fromPngBytes.
    if (bytes.size() >= 24 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
        const uint32_t w = bigEndian32(bytes.data() + 16), h = bigEndian32(bytes.data() + 20);
        if (w > kMaxIconSide || h > kMaxIconSide) {
            Log::error("The more-games icon is " + std::to_string(w) + "x" + std::to_string(h) +
                       " pixels, over the limit of " + std::to_string(kMaxIconSide) + "; not shown");
            co_return;
        }
    }
    engine::Ref<engine::Sprite> sprite = engine::Sprite::fromPngBytes(bytes, kMaxIconBytes);
    if (!sprite) co_return;
    sprite->pivot = {0.0f, 0.0f};
    engine::Image* image = icon ? icon->getComponent<engine::Image>() : nullptr;
    if (!image) {
        Log::warning("The more-games tile has no icon image to show the picture on");
        co_return;
    }
    image->sprite = sprite;
}
