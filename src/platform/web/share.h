#pragma once
// Sharing without a system share sheet: the text (a link, a score line) and, when given, a
// screenshot are written to the "share" folder of the data directory, and the log says where,
// so a player can pass them on by hand.
#include <filesystem>
#include <string>

namespace engine::web {

/// Writes `text` to share/text.txt and copies `screenshot` (when not empty) beside it as
/// share/screenshot plus its extension, replacing the last share. False, with a logged error,
/// when something could not be written or the screenshot is missing.
bool share(const std::string& text, const std::filesystem::path& screenshot = {});

} // namespace engine::web
