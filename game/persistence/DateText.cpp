// Date text encoding: local-time marker bit, UTC ticks, the 2^62 wrap of early instants.
#include "game/persistence/DateText.h"

#include <charconv>

namespace persistence {

namespace {

// Packs a UTC instant and its marker bits into one signed integer written as decimal text, and
// unpacks it again. Local times pass through LocalToUtc on the way out and get the clock's offset
// added back on the way in. Unreadable or out-of-range input comes back as nullopt.
constexpr uint64_t kLocalBit = uint64_t(1) << 63;
constexpr uint64_t kUtcBit = uint64_t(1) << 62;
constexpr int64_t kTicksMask = int64_t((uint64_t(1) << 62) - 1);
constexpr int64_t kWrap = int64_t(uint64_t(1) << 62);
constexpr int64_t kTicksPerDay = 86400 * os::kTicksPerSecond;
// 9999-12-31 23:59:59.9999999, the last instant a date text can name.
constexpr os::Ticks kMaxTicks = 3'155'378'975'999'999'999;

bool InRange(os::Ticks t) { return t >= 0 && t <= kMaxTicks; }

std::optional<int64_t> ParseInt64(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping before the end means trailing characters, so "12x" is refused, not read as 12.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

os::Ticks OffsetTicks(const os::DeviceClock& clock, os::Ticks utc) {
    return os::Ticks{clock.UtcOffsetSecondsAt(utc)} * os::kTicksPerSecond;
}

}  // namespace

std::string EncodeDateTextUtc(os::Ticks utc) {
    // An instant before year 1 moves to the top of the 62-bit range: -1 is stored as 2^62 - 1,
    // which decoding turns back into -1.
    const int64_t u = utc < 0 ? utc + kWrap : utc;
    return std::to_string(int64_t(uint64_t(u & kTicksMask) | kLocalBit));
}

std::optional<os::Ticks> DecodeDateTextUtc(std::string_view text) {
    const std::optional<int64_t> value = ParseInt64(text);
    if (!value) return std::nullopt;
    const uint64_t bits = uint64_t(*value);
    int64_t ticks = int64_t(bits & uint64_t(kTicksMask));
    if (bits & kLocalBit) {
        if (ticks > kWrap - kTicksPerDay) ticks -= kWrap;
        // Up to a day before year 1 is kept: the local time there can still be valid.
        if (ticks > kMaxTicks) return std::nullopt;
        return ticks;
    }
    if (!InRange(ticks)) return std::nullopt;
    if (!(bits & kUtcBit)) return std::nullopt;  // an unmarked time: its zone is unknown
    return ticks;
}

os::Ticks LocalToUtc(os::Ticks local, const os::DeviceClock& clock) {
    // The first lookup treats local time as UTC, so it can land past an offset change. With +1h
    // becoming +2h at 01:00 UTC, local 01:30 gives the guess 23:30, whose offset +1h yields the
    // right 00:30.
    const os::Ticks guess = local - OffsetTicks(clock, local);
    return local - OffsetTicks(clock, guess);
}

std::string FormatDateText(os::Ticks local, const os::DeviceClock& clock) {
    return EncodeDateTextUtc(LocalToUtc(local, clock));
}

std::optional<os::Ticks> ParseDateText(std::string_view text, const os::DeviceClock& clock) {
    const std::optional<os::Ticks> utc = DecodeDateTextUtc(text);
    if (!utc) return std::nullopt;
    const os::Ticks local = *utc + OffsetTicks(clock, *utc);
    // Checked after the offset is added: one hour before year 1 in UTC is valid at +2h, but not at
    // +0h.
    if (!InRange(local)) return std::nullopt;
    return local;
}

}  // namespace persistence
