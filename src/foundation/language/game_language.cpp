/*
 * Serves texts by id from one static table. getText asks gameTexts, which has loadLanguage read
 * and parse a resource when no table is held yet; later lookups only search the parsed entries.
 * Texts are handed out as copies, while references from gameTexts point into the table and dangle
 * after resetForTests.
 */
#include "foundation/language/game_language.h"

#include "platform/assets/resources.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/static_resets.h"
#include "platform/core/text_format.h"
#include "platform/ui/text.h"

#include <algorithm>

#include <memory>
#include <optional>

namespace {

// Empty until the first lookup of the run.
std::optional<GameLanguage::GameTexts>& tableOfTheRun() {
    // A function-local static is built on the first call, so lookups work even from other static
    // initialisers, whatever their order.
    static std::optional<GameLanguage::GameTexts> table;
    return table;
}

// Replaces only a backslash directly followed by n; any other backslash stays, also one at the
// very end. There is no escape for the backslash itself: two backslashes and an n give one
// backslash and a line break.
std::string unescapeLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Counts code points by skipping UTF-8 continuation bytes (10xxxxxx): the two bytes C3 A9 count as
// one. A combining mark counts on its own.
size_t characters(std::string_view utf8) {
    return static_cast<size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

GameLanguage::GameTexts::GameTexts(std::string_view str) {
    for (const std::string& line : engine::text::split(str, '\n')) {
        const std::vector<std::string> parts = engine::text::split(line, '|');
        // The size test must come first, since a line without a bar has no parts[1] to read.
        if (parts.size() < 2 || parts[0].empty() || parts[1].empty()) continue;
        values.push_back(GameText{"", parts[0], unescapeLineBreaks(parts[1])});
        const std::string& text = values.back().text;
        // Only warns: the entry keeps its full text.
        if (characters(text) > engine::Text::kMaxShownCharacters)
            engine::Log::warning("Text table: the text of '" + parts[0].substr(0, 80) + "' holds " +
                                 std::to_string(characters(text)) + " characters; a label shows only its first " +
                                 std::to_string(engine::Text::kMaxShownCharacters));
    }
}

// Lowers the case of each entry it passes, so the cost of a lookup grows with the table. The
// pointer returned is into values and is lost when that vector grows.
const GameLanguage::GameText* GameLanguage::GameTexts::find(std::string_view name) const {
    const std::string wanted = engine::text::toLower(name);
    for (const GameText& entry : values)
        if (engine::text::toLower(entry.name) == wanted) return &entry;
    return nullptr;
}

std::string GameLanguage::GameTexts::getText(std::string_view name) const {
    if (name.empty()) return {};
    if (const GameText* entry = find(name)) return entry->text;
    engine::Log::error("Error text at nameID=" + std::string(name));
    return {};
}

std::string GameLanguage::GameTexts::getFont(std::string_view name) const {
    if (name.empty()) return {};
    if (const GameText* entry = find(name)) return entry->font;
    engine::Log::error("Error FONT at nameID=" + std::string(name));
    return {};
}

std::string GameLanguage::getText(std::string_view nameID) { return gameTexts().getText(nameID); }

const GameLanguage::GameTexts& GameLanguage::gameTexts() {
    auto& table = tableOfTheRun();
    // A table without entries still counts as loaded, so a failed load isn't tried again on each
    // lookup.
    if (!table) table = loadLanguage(engine::Application::systemLanguage());
    return *table;
}

std::string GameLanguage::loadLanguageFile(int language) {
    const std::string name = engine::Application::languageName(language);
    const std::string candidates[] = {
        languageFolder + std::to_string(language),
        languageFolder + engine::text::toLower(name),
        languageFolder + name,
    };
    // The first resource that loads ends the search even when its text is empty; the empty result
    // then sends loadLanguage to English.
    for (const std::string& resource : candidates)
        if (auto asset = engine::Resources::load<engine::TextAsset>(resource)) return asset->text();
    return {};
}

GameLanguage::GameTexts GameLanguage::loadLanguage(int language) {
    std::string text = loadLanguageFile(language);
    if (text.empty()) {
        // When English itself was asked for, there is no switch to announce; the same load is
        // repeated before the error is logged.
        if (language != kEnglish)
            engine::Log::info("No texts for language " + std::to_string(language) + "; showing the English texts");
        text = loadLanguageFile(kEnglish);
        if (text.empty()) engine::Log::error("The English text table " + languageFolder + "10 is missing or empty");
    }
    return GameTexts(text);
}

// The constant exists for its initialiser, which registers the reset during static initialisation.
[[maybe_unused]] static const bool resetsWithWorld = engine::StaticResets::add(&GameLanguage::resetForTests);

void GameLanguage::resetForTests() { tableOfTheRun().reset(); }
