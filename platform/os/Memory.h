// How much of the process's memory is resident (what the window start-up and benchmarks report).
#pragma once

#include <cstdint>
#include <optional>

namespace os {

// Resident bytes of this process now; empty where the system does not tell.
std::optional<uint64_t> ResidentBytes();

}  // namespace os
