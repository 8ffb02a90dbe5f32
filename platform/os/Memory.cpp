// Resident memory from /proc/self/statm (pages), on the systems that have it.
#include "platform/os/Memory.h"

#include <unistd.h>

#include <fstream>

namespace os {

std::optional<uint64_t> ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    uint64_t sizePages = 0, residentPages = 0;
    if (!(statm >> sizePages >> residentPages)) return std::nullopt;
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0) return std::nullopt;
    return residentPages * uint64_t(page);
}

}  // namespace os
