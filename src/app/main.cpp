// volleyclash: reads the command line, sets up the engine areas, loads the first scene and runs
// the frame loop in a window or headless.
#include "app/command_line.h"
#include "app/register_types.h"
#include "app/startup.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine cl = CommandLine::parse(args);
    if (cl.help) {
        std::fputs(CommandLine::usage(), stdout);
        return 0;
    }
    if (!cl.error.empty()) {
        std::fprintf(stderr, "volleyclash: %s\n%s", cl.error.c_str(), CommandLine::usage());
        return 2;
    }
    return runGame(cl);
}
