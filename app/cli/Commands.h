// The command-line entry points of the voltmere program.
#pragma once

#include <string>
#include <vector>

namespace app {

using Args = std::vector<std::string>;

int RunSim(const Args& args);        // voltmere sim ...
int RunSaveTool(const Args& args);   // voltmere save ...
int RunWindow(const Args& args);     // voltmere [--data-dir DIR] ... (the desktop game)
int RunServer(const Args& args);     // voltmere server ... (the cloud save service)

// True when args holds --help or -h.
bool WantsHelp(const Args& args);

}  // namespace app
