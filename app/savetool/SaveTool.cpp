#include <cstdio>

#include "app/cli/Commands.h"

namespace app {

int RunSaveTool(const Args&) {
    std::fprintf(stderr, "voltmere save: not available yet\n");
    return 2;
}

}  // namespace app
