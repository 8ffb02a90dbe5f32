// Uptime text: whole seconds since boot.
#include "game/persistence/UptimeText.h"

#include "game/persistence/NumberText.h"

namespace persistence {

std::string FormatUptimeText(int64_t nanos) { return std::to_string(nanos / 1'000'000'000); }

std::optional<double> ParseUptimeText(std::string_view text) { return TryParseNumberText(text); }

}  // namespace persistence
