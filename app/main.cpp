// voltmere: the desktop game, `voltmere sim` (headless protocol), `voltmere save` (save tool) and
// `voltmere server` (cloud saves).
#include <cstdio>
#include <string>

#include "app/cli/Commands.h"

namespace {

// Chooses the entry point from the first argument alone. The words sim, server and save hand over
// the arguments that follow them, help prints this text to standard output, and anything else, an
// empty command line included, goes to the window.
const char* kUsage =
    "usage: voltmere [--data-dir DIR] [--developer] [--language CODE] [--screenshot FILE --after SECONDS]   play in a window\n"
    "       voltmere [--data-dir DIR] --print-layout [ID] | --print-tile X Y    where a control or tile is, for tests\n"
    "       voltmere sim [--help] ...                                       headless line protocol\n"
    "       voltmere save [--help] ...                                      inspect saves and layout records\n"
    "       voltmere server [--help] --listen HOST:PORT ...                 the cloud save service\n";

}  // namespace

#ifndef VOLTMERE_HAS_WINDOW
// Stands in when VOLTMERE_HAS_WINDOW is not defined, so the call in main still links.
int app::RunWindow(const Args&) {
    std::fprintf(stderr, "voltmere: this build has no window; use `voltmere sim`\n");
    return 2;
}
#endif

int main(int argc, char** argv) {
    app::Args args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "sim") return app::RunSim({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "server") return app::RunServer({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "save") return app::RunSaveTool({args.begin() + 1, args.end()});
    // Help counts here only as the first word: with `--developer --help` both words go on to
    // RunWindow.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    return app::RunWindow(args);
}
