#pragma once
// Opening a link outside the game: a web page in the desktop's browser or a mail link in its
// mail program. Only http, https and mailto links are opened; anything else is refused with a
// logged message. The opener ("web.urlOpener" in settings.json, default xdg-open) is started
// directly with the link as its one argument, never through a shell, so nothing in a link is
// ever interpreted.
#include <functional>
#include <string>
#include <vector>

namespace engine::web {

/// Starts the opener for `url`; false (and a logged message) when refused or when it cannot start.
bool openURL(const std::string& url);

/// Receives the argument vector instead of a started process, and answers for it (tests).
/// An empty function brings back the real opener.
using UrlOpener = std::function<bool(const std::vector<std::string>& argv)>;
void setUrlOpenerForTests(UrlOpener opener);

} // namespace engine::web
