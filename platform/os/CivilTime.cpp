// Gregorian calendar arithmetic on ticks, and ISO local times.
#include "platform/os/CivilTime.h"

#include <cstdio>

namespace os {

namespace {

// Converts between calendar fields and ticks by way of a day count, and reads and writes ISO text.
// Both directions count years from 1 March, which puts the leap day last, and group them in
// 400-year eras of 146097 days. Only the parser checks ranges; the conversions take their fields
// as given.
constexpr int64_t kTicksPerDay = 86400 * kTicksPerSecond;

// Days from 0001-01-01 to the given date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    // Rounds down for negative years too, keeping yoe within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Five months from March make 153 days. 1 March gives 0; 1 January has month index 10 and
    // gives 1532 / 5 = 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysFrom0000_03_01 = era * 146097 + doe;
    return daysFrom0000_03_01 - 306;  // 0001-01-01 is day 306 of that count
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table.
int DaysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

Ticks TicksFromCivil(const CivilTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * kTicksPerDay +
           (int64_t(t.hour) * 3600 + t.minute * 60 + t.second) * kTicksPerSecond;
}

CivilTime CivilFromTicks(Ticks ticks) {
    int64_t days = ticks / kTicksPerDay;
    int64_t rest = ticks % kTicksPerDay;
    // Division rounds toward zero, so tick -1 first gives day 0 and rest -1; this turns it into
    // the last tick of day -1.
    if (rest < 0) {
        rest += kTicksPerDay;
        --days;
    }
    const int64_t z = days + 306;  // back to the count from 0000-03-01
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. On the era's last day, 146096 - 100 + 4 - 1
    // = 145999 gives year 399; without the last term it would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    CivilTime t;
    t.day = int(doy - (153 * mp + 2) / 5 + 1);
    t.month = int(mp < 10 ? mp + 3 : mp - 9);
    t.year = int(yoe + era * 400 + (t.month <= 2));
    // Fractions of a second are dropped here.
    const int64_t secs = rest / kTicksPerSecond;
    t.hour = int(secs / 3600);
    t.minute = int(secs / 60 % 60);
    t.second = int(secs % 60);
    return t;
}

std::optional<CivilTime> ParseIsoLocal(const std::string& text) {
    CivilTime t;
    char sep = 0;
    int consumed = 0;
    // %n is not counted in the result, so a full match gives 6.
    const int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d%n", &t.year, &t.month, &t.day, &sep,
                              &t.hour, &t.minute, &consumed);
    if (n != 6 || (sep != 'T' && sep != ' ')) return std::nullopt;
    size_t pos = size_t(consumed);
    if (pos < text.size()) {
        int more = 0;
        if (std::sscanf(text.c_str() + pos, ":%2d%n", &t.second, &more) != 1) return std::nullopt;
        pos += size_t(more);
    }
    // Trailing text, such as a Z after the seconds, is refused.
    if (pos != text.size()) return std::nullopt;
    // %2d also accepts a sign, hence the tests below zero. The month is tested before DaysInMonth
    // uses it.
    if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > DaysInMonth(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59 ||
        t.hour < 0 || t.minute < 0 || t.second < 0) {
        return std::nullopt;
    }
    return t;
}

std::string FormatIso(const CivilTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return buf;
}

}  // namespace os
