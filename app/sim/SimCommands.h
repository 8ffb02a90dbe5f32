// The table of sim commands: name, usage, and the handler (null until the game part it
// needs exists, in which case the command answers why).
#pragma once

#include <vector>

#include "app/sim/SimSession.h"

namespace app {

struct SimCommand {
    const char* name;
    const char* usage;
    SimSession::Answer (*run)(SimSession&, const SimSession::Json&);
    const char* unavailable;  // why it cannot run yet, when run is null
};

const std::vector<SimCommand>& SimCommands();
const SimCommand* FindSimCommand(const std::string& name);

}  // namespace app
