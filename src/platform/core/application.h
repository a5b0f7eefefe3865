#pragma once
// The running application: quit, frame rate, device language, identifier, data directory.
#include <filesystem>
#include <string>

namespace engine {

class Application {
public:
    /// Asks the main loop to end after this frame; stored settings are already durable.
    static void quit();
    static bool quitRequested();
    static void clearQuitRequest();

    /// The device language as the game's language number and English name. English is 10.
    static int systemLanguage();
    static std::string systemLanguageName();
    static std::string languageName(int language);
    /// Number of a language name ("English" -> 10); -1 when unknown.
    static int languageNumber(const std::string& name);
    /// Overrides the language read from the environment (tests, --language).
    static void setSystemLanguage(int language);

    static std::string identifier();
    static std::string version();
    static std::string platformVersion();
    static const std::filesystem::path& dataDirectory();
    static void setDataDirectory(const std::filesystem::path& dir);
    static const std::filesystem::path& assetsDirectory();
    static void setAssetsDirectory(const std::filesystem::path& dir);
    static bool isHeadless();
    static void setHeadless(bool headless);
    /// Frees assets that nothing references; loaded assets are shared for the run, so cheap.
    static void unloadUnusedAssets();
    /// Whether this is a development build (debug lines are drawn only then).
    static bool isDebugBuild();
};

} // namespace engine
