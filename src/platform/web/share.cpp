/*
 * Writes a share as plain files, the text first and then the optional screenshot, and stops at the
 * first failure it detects. The steps are not undone: when the screenshot fails, the new text file
 * stays although the result is false.
 */
#include "platform/web/share.h"

#include "platform/core/application.h"
#include "platform/core/log.h"

#include <fstream>
#include <system_error>

namespace engine::web {

bool share(const std::string& text, const std::filesystem::path& screenshot) {
    namespace fs = std::filesystem;
    const fs::path folder = Application::dataDirectory() / "share";
    std::error_code ec;
    // A folder that already exists is no error; the error code overload reports failures without
    // throwing.
    fs::create_directories(folder, ec);
    if (ec) {
        Log::error("Could not make the share folder " + folder.string() + ": " + ec.message());
        return false;
    }
    const fs::path textFile = folder / "text.txt";
    {
        std::ofstream out(textFile, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            Log::error("Could not write the shared text to " + textFile.string());
            return false;
        }
    }
    Log::info("Shared text written to " + textFile.string());
    if (screenshot.empty()) return true;

    // The extension includes its dot, so "shot.png" is stored as "screenshot.png".
    fs::path target = folder / ("screenshot" + screenshot.extension().string());
    // A directory is refused here too, not just a missing path.
    if (!fs::is_regular_file(screenshot, ec)) {
        Log::error("Screenshot to share not found: " + screenshot.string());
        return false;
    }
    fs::copy_file(screenshot, target, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        Log::error("Could not copy the screenshot to " + target.string() + ": " + ec.message());
        return false;
    }
    Log::info("Shared screenshot written to " + target.string());
    return true;
}

} // namespace engine::web
