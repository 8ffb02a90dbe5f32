#include "app/server/RateLimits.h"

namespace server {

namespace {
constexpr int64_t kLongestWindow = 3600;  // counters older than this are of no use
}

int64_t RateLimits::WindowStart(const RateLimit& limit) const {
    const int64_t now = clock_();
    return now - now % limit.windowSeconds;
}

std::string RateLimits::Key(const RateLimit& limit, std::string_view who) {
    return std::string(limit.name).append(":").append(who);
}

int64_t RateLimits::RetryAfter(const RateLimit& limit, std::string_view who) {
    const int64_t start = WindowStart(limit);
    if (store_.Attempts(Key(limit, who), start) < limit.most) return 0;
    return start + limit.windowSeconds - clock_();
}

int64_t RateLimits::Count(const RateLimit& limit, std::string_view who) {
    const int64_t start = WindowStart(limit);
    const int64_t count = store_.CountAttempt(Key(limit, who), start);
    // The first count of a window clears out the old ones.
    if (count == 1) store_.ForgetAttempts(start - kLongestWindow);
    return count > limit.most ? start + limit.windowSeconds - clock_() : 0;
}

}  // namespace server
