// Small helpers shared by the command-line entry points.
#include "app/cli/Commands.h"

#include <algorithm>

namespace app {

bool WantsHelp(const Args& args) {
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& a) { return a == "--help" || a == "-h"; });
}

}  // namespace app
