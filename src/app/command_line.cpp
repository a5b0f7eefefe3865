/*
 * Turns the argument list into a CommandLine value in one pass from left to right, without
 * printing or exiting. Each option either sets a field directly or fetches its value through a
 * shared helper and checks it before storing. The first problem is written to the error field,
 * which also ends the pass, so callers need to look at that field before relying on the rest. The
 * list must not include the program's name, which would be reported as an unknown option.
 */
#include "app/command_line.h"

#include "platform/core/text_format.h"

#include <cmath>

namespace {
// Zero passes, negatives don't. A rejected negative may already be in out, so use out only after a
// true result.
bool readInt(const std::string& text, long long& out) { return engine::text::tryParseInt64(text, out) && out >= 0; }
} // namespace

const char* CommandLine::usage() {
    return "Usage: volleyclash [options]\n"
           "  --headless            run without a window (software drawing, no sound device)\n"
           "  --frames N            stop after N frames (N of at least 1)\n"
           "  --seconds S           stop after S seconds of game time (S above 0)\n"
           "  --scene NAME          start in scene NAME instead of the first build scene\n"
           "  --data-dir DIR        keep stored settings and logs in DIR\n"
           "  --assets DIR          read assets from DIR (default: the source tree's assets/)\n"
           "  --seed N              seed the random source (repeatable runs)\n"
           "  --input-script FILE   play scripted touches and keys from a JSON file (see README)\n"
           "  --screenshot FILE     write a PNG of the screen at the end of the run\n"
           "  --screenshot-at F     ... or at frame F instead\n"
           "  --help                this text\n";
}

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine cl;
    // Moves i onto the value, so the loop's own increment then steps past it: with "--frames 10"
    // at index 0, i becomes 1 here and 2 next. On failure it sets the error, leaves i alone and
    // returns null. The pointer refers into args.
    auto needValue = [&](size_t& i, const std::string& flag) -> const std::string* {
        if (i + 1 >= args.size()) {
            cl.error = flag + " needs a value";
            return nullptr;
        }
        // An empty directory or file name would quietly mean the default one (for --data-dir the
        // player's own stored data).
        if (args[i + 1].empty()) {
            cl.error = flag + " needs a value, not an empty text";
            return nullptr;
        }
        return &args[++i];
    };
    // A repeated option overwrites the earlier one, so the last wins.
    for (size_t i = 0; i < args.size() && cl.error.empty(); ++i) {
        const std::string& a = args[i];
        long long n = 0;
        // Help doesn't end the pass, so a bad option after it still sets the error and both can be
        // set.
        if (a == "--headless") cl.headless = true;
        else if (a == "--help" || a == "-h") cl.help = true;
        else if (a == "--frames") {
            if (auto* v = needValue(i, a)) {
                if (readInt(*v, n) && n >= 1) cl.frames = n;
                else cl.error = "--frames takes a whole number of at least 1";
            }
        } else if (a == "--seconds") {
            if (auto* v = needValue(i, a)) {
                float s = 0;
                // Infinity would pass the test against 0, hence the separate finite check.
                if (engine::text::tryParseFloat(*v, s) && std::isfinite(s) && s > 0) cl.seconds = s;
                else cl.error = "--seconds takes a number above 0";
            }
        } else if (a == "--scene") {
            if (auto* v = needValue(i, a)) cl.scene = *v;
        } else if (a == "--data-dir") {
            if (auto* v = needValue(i, a)) cl.dataDir = *v;
        } else if (a == "--assets") {
            if (auto* v = needValue(i, a)) cl.assetsDir = *v;
        } else if (a == "--seed") {
            if (auto* v = needValue(i, a)) {
                // The bound keeps the cast from wrapping where unsigned has 32 bits: 4294967296
                // would become 0.
                if (readInt(*v, n) && n <= 0xffffffffLL) cl.seed = static_cast<unsigned>(n);
                else cl.error = "--seed takes a whole number";
            }
        } else if (a == "--input-script") {
            if (auto* v = needValue(i, a)) cl.inputScript = *v;
        } else if (a == "--screenshot") {
            if (auto* v = needValue(i, a)) cl.screenshot = *v;
        } else if (a == "--screenshot-at") {
            if (auto* v = needValue(i, a)) {
                // Frame 0 is accepted here, whereas --frames starts at 1.
                if (readInt(*v, n)) cl.screenshotAt = n;
                else cl.error = "--screenshot-at takes a frame number";
            }
        } else {
            cl.error = "unknown option " + a;
        }
    }
    return cl;
}
