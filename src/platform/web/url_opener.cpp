/*
 * Checks a link's characters and scheme, builds an argument vector of program and link, and hands
 * it to a test function if one is set, otherwise to a new process. Started processes are not
 * waited for: their ids go into a shared list, which the next start goes through to collect those
 * that have ended.
 */
#include "platform/web/url_opener.h"

#include "platform/core/log.h"
#include "platform/core/project_settings.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace engine::web {
namespace {

UrlOpener& testOpener() {
    static UrlOpener opener;
    return opener;
}

// Openers exit quickly; their ends are collected on the next call so no zombies pile up.
std::vector<pid_t>& children() {
    static std::vector<pid_t> list;
    return list;
}

void reapFinished() {
    std::erase_if(children(), [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 for a child still running, which stays listed. An error means there is
        // nothing left to collect for that id, so it goes as well.
        return r == pid || r < 0;
    });
}

bool allowedScheme(const std::string& url) {
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::string head = lower(url.substr(0, 8));
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0 || head.rfind("mailto:", 0) == 0;
}

bool spawnOpener(const std::vector<std::string>& args) {
    reapFinished();
    std::vector<char*> argv;
    // These pointers borrow the strings in args, which must stay unchanged until the spawn
    // returns.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The call returns the error number itself, so errno is not consulted.
    int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::error("Could not start " + args[0] + " to open a link: " + std::strerror(rc));
        return false;
    }
    children().push_back(pid);
    return true;
}

} // namespace

bool openURL(const std::string& url) {
    bool clean = !url.empty() && std::none_of(url.begin(), url.end(),
                                              [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    if (!clean || !allowedScheme(url)) {
        Log::warning("Refused to open \"" + url + "\": only http, https and mailto links are opened");
        return false;
    }
    std::string program = ProjectSettings::getString("web.urlOpener", "xdg-open");
    // A setting that is present but empty also gets the default.
    if (program.empty()) program = "xdg-open";
    std::vector<std::string> argv{program, url};
    Log::info("Opening " + url);
    if (auto& opener = testOpener()) return opener(argv);
    return spawnOpener(argv);
}

void setUrlOpenerForTests(UrlOpener opener) { testOpener() = std::move(opener); }

} // namespace engine::web
