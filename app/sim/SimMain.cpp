// `voltmere sim [--data-dir DIR] [--seed N] [--dt SECONDS] [--script FILE] [--developer] [--language CODE]`
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/cli/Commands.h"
#include "app/sim/SimSession.h"
#include "platform/os/DataFolder.h"
#include "platform/os/FolderLock.h"

namespace app {

namespace {

// Runs the game without a window from the command line: reads the options, opens the script, locks
// the data folder if there is one, then starts a session and feeds it commands. Everything that
// can be refused from the arguments is refused before the lock is taken or the session exists. The
// log and errors go to stderr, because stdout carries the answers.
const char* kSimUsage =
    "usage: voltmere sim [--data-dir DIR] [--seed N] [--dt SECONDS] [--script FILE] [--developer] [--language CODE]\n"
    "Runs the game without a window. Reads one JSON command per line (stdin or FILE) and\n"
    "answers each with one JSON line on stdout; the log goes to stderr.\n"
    "  --data-dir DIR   keep the preference store in DIR/prefs.db (default: in memory only)\n"
    "  --seed N         seed of the game's random source (default 0)\n"
    "  --dt SECONDS     fixed frame step, 0 < dt <= 1 (default 1/60)\n"
    "  --script FILE    read commands from FILE instead of stdin\n"
    "  --developer      enable the developer controls\n"
    "  --language CODE  play in this language (\"de\", \"zh-CN\") without changing the stored choice\n"
    "Commands: {\"cmd\":\"help\"} lists them; docs/sim.md describes each.\n";

int UsageError(const std::string& message) {
    std::fprintf(stderr, "voltmere sim: %s\n%s", message.c_str(), kSimUsage);
    return 2;
}

bool ParseNumber(const std::string& text, double& out) {
    // strtod reads nothing from an empty text and leaves `end` on its terminator, which would pass
    // below as 0.
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old value would look like a
    // failure.
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    // The whole text must be used up: "1/60" stops at the slash and is refused, so a step has to
    // be written as a decimal.
    return errno == 0 && end && *end == '\0';
}

}  // namespace

// Returns 0 after a run or the help text, 1 when the session cannot start, and 2 for bad arguments
// or a folder that cannot be locked.
int RunSim(const Args& args) {
    if (WantsHelp(args)) {
        std::fputs(kSimUsage, stdout);
        return 0;
    }
    GameOptions options;
    options.persistent = false;
    std::string script;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` onto the value, so the loop's own step then passes it. Whatever follows is
        // taken, even a word that starts with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--developer") {
            options.developer = true;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return UsageError("--data-dir needs a folder");
            const os::DataFolderResult folder = os::DataFolder(v);
            if (!folder.ok()) return UsageError(folder.error);
            options.dataFolder = folder.path;
            options.persistent = true;
        } else if (a == "--seed") {
            double n = 0;
            // The round trip through an integer catches fractions: 1.5 becomes 1, which differs.
            if (!value(v) || !ParseNumber(v, n) || n < 0 || n != double(uint64_t(n))) {
                return UsageError("--seed needs a whole number >= 0");
            }
            options.seed = uint64_t(n);
        } else if (a == "--dt") {
            double dt = 0;
            // `!(dt > 0)` also refuses "nan", which strtod accepts and `dt <= 0` would let
            // through.
            if (!value(v) || !ParseNumber(v, dt) || !(dt > 0) || dt > 1) {
                return UsageError("--dt needs seconds with 0 < dt <= 1");
            }
            options.step = engine::FixedStep::FromSeconds(dt);
        } else if (a == "--language") {
            if (!value(v) || v.empty()) return UsageError("--language needs a language code such as de or zh-CN");
            options.language = v;
        } else if (a == "--script") {
            if (!value(v)) return UsageError("--script needs a file");
            script = v;
        } else {
            return UsageError("unknown option " + a);
        }
    }
    std::ifstream file;
    if (!script.empty()) {
        file.open(script);
        if (!file) return UsageError("cannot read script " + script);
    }
    // Held until the session has made its last save: a second copy on the folder writes nothing.
    os::FolderHold held;
    if (options.persistent && !(held = os::FolderLock::Take(options.dataFolder)).lock) {
        std::fprintf(stderr, "voltmere sim: %s; nothing was written\n", held.error.c_str());
        return 2;
    }
    // Declared after `held`, so it is destroyed first and the folder stays locked until the
    // session is gone.
    SimSession session(options);
    std::string error;
    if (!session.Start(error)) {
        std::fprintf(stderr, "voltmere sim: %s\n", error.c_str());
        return 1;
    }
    std::ios::sync_with_stdio(false);
    // The answers to single commands do not change the exit code.
    session.Run(script.empty() ? std::cin : file, std::cout);
    return 0;
}

}  // namespace app
