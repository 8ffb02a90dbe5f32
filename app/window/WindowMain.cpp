#include <cstdio>

#include "app/cli/Commands.h"

namespace app {

int RunWindow(const Args&) {
    std::fprintf(stderr, "voltmere: the window is not available yet; try `voltmere sim`\n");
    return 2;
}

}  // namespace app
