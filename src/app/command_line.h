#pragma once
// The command line of volleyclash.
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool headless = false;
    bool help = false;
    std::optional<long long> frames; // stop after this many frames
    std::optional<double> seconds;   // stop after this many seconds of game time
    std::string scene;               // start here instead of the first build scene
    std::string dataDir;
    std::string assetsDir;
    std::optional<unsigned> seed;
    std::string inputScript;
    std::string screenshot; // written at the end of the run (or at screenshotAt)
    std::optional<long long> screenshotAt;
    std::string error; // set when the arguments could not be read

    static CommandLine parse(const std::vector<std::string>& args);
    static const char* usage();
};
