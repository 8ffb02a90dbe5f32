#include <cstdio>

#include "app/cli/Commands.h"

namespace app {

int RunSim(const Args&) {
    std::fprintf(stderr, "voltmere sim: not available yet\n");
    return 2;
}

}  // namespace app
