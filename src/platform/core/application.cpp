/*
 * Keeps process-wide state in statics that the methods read and write. The language comes from an
 * override or else from LANG, and is handled as an index into kLanguages; the data and assets
 * directories are stored paths that callers can replace. The quit flag only records a request: it
 * stays set until clearQuitRequest, and the main loop has to ask for it.
 */
#include "platform/core/application.h"

#include "platform/core/project_settings.h"

#include <array>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {
bool quitFlag = false;
// Negative means no override, so systemLanguage reads the environment.
int languageOverride = -1;
bool headlessFlag = false;
std::filesystem::path& dataDir() {
    static std::filesystem::path d;
    return d;
}
std::filesystem::path& assetsDir() {
    static std::filesystem::path d = VC_DEFAULT_ASSETS_DIR;
    return d;
}

// Language numbers in the order the game's text table names them; English is 10.
constexpr std::array<const char*, 43> kLanguages = {
    "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
    "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
    "French",     "German",   "Greek",   "Hebrew",        "Hungarian",  "Icelandic",         "Indonesian",
    "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
    "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Unknown"};

struct LocaleCode {
    const char* code;
    int language;
};
// Indices into kLanguages, matched by the first two letters. Both "nb" and "no" give 26, and "zh"
// gives 6, so 40 and 41 never come from LANG.
constexpr LocaleCode kLocales[] = {{"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"zh", 6},
                                   {"cs", 7},  {"da", 8},  {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13},
                                   {"fr", 14}, {"de", 15}, {"el", 16}, {"he", 17}, {"hu", 18}, {"is", 19}, {"id", 20},
                                   {"it", 21}, {"ja", 22}, {"ko", 23}, {"lv", 24}, {"lt", 25}, {"nb", 26}, {"no", 26},
                                   {"pl", 27}, {"pt", 28}, {"ro", 29}, {"ru", 30}, {"sh", 31}, {"sk", 32}, {"sl", 33},
                                   {"es", 34}, {"sv", 35}, {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39}};
} // namespace

void Application::quit() { quitFlag = true; }
bool Application::quitRequested() { return quitFlag; }
void Application::clearQuitRequest() { quitFlag = false; }

// The override wins, then LANG: "de_DE.UTF-8" matches "de" and gives 15. An unset value, one
// shorter than two characters such as "C", or an unmatched one such as "POSIX" falls back to 10.
int Application::systemLanguage() {
    if (languageOverride >= 0) return languageOverride;
    const char* lang = std::getenv("LANG");
    if (!lang || std::strlen(lang) < 2) return 10;
    for (const auto& l : kLocales)
        if (std::strncmp(lang, l.code, 2) == 0) return l.language;
    return 10;
}
std::string Application::systemLanguageName() { return languageName(systemLanguage()); }
std::string Application::languageName(int language) {
    // setSystemLanguage accepts any number, so an override past the table must be caught before it
    // is used as an index.
    if (language < 0 || language >= static_cast<int>(kLanguages.size())) return "Unknown";
    return kLanguages[static_cast<size_t>(language)];
}
// Exact, case-sensitive search. "Unknown" is itself an entry and gives 42, while -1 means no entry
// matched.
int Application::languageNumber(const std::string& name) {
    for (size_t i = 0; i < kLanguages.size(); ++i)
        if (name == kLanguages[i]) return static_cast<int>(i);
    return -1;
}
void Application::setSystemLanguage(int language) { languageOverride = language; }

std::string Application::identifier() {
    return ProjectSettings::getString("application.identifier", "com.example.volleyclash");
}
std::string Application::version() { return ProjectSettings::getString("application.version", "1.0"); }
std::string Application::platformVersion() {
    return ProjectSettings::getString("application.platformVersion", "2026.1");
}

// Resolved on first use and then kept, so later changes to the environment have no effect; an
// empty variable counts as unset. The reference is to the stored path itself: setDataDirectory
// changes what earlier callers see through it, and setting an empty path makes the next call
// resolve again. The directory is not created here.
const std::filesystem::path& Application::dataDirectory() {
    auto& d = dataDir();
    if (d.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && *xdg) d = std::filesystem::path(xdg) / "volleyclash";
        else if (home && *home) d = std::filesystem::path(home) / ".local/share/volleyclash";
        else d = std::filesystem::temp_directory_path() / "volleyclash";
    }
    return d;
}
void Application::setDataDirectory(const std::filesystem::path& dir) { dataDir() = dir; }
const std::filesystem::path& Application::assetsDirectory() { return assetsDir(); }
void Application::setAssetsDirectory(const std::filesystem::path& dir) { assetsDir() = dir; }
bool Application::isHeadless() { return headlessFlag; }
void Application::setHeadless(bool headless) { headlessFlag = headless; }
void Application::unloadUnusedAssets() {}
// Decided at compile time by NDEBUG, the macro that also turns off assert.
bool Application::isDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

} // namespace engine
