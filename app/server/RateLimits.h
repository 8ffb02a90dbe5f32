// How often an address or an account may try something. The counters are rows of the
// database (fixed windows), so every server process behind one database counts alike.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/server/CloudStore.h"

namespace server {

struct RateLimit {
    std::string_view name;  // part of the counter's key
    int64_t most;           // attempts allowed per window
    int64_t windowSeconds;
};

// Wrong, expired or used link codes from one address.
inline constexpr RateLimit kLinkFailuresPerAddress{"link-failures", 10, 600};
// Link codes one account asks for: it never has more than these waiting to be guessed.
inline constexpr RateLimit kLinkCodesPerAccount{"link-codes", 10, 600};
// Devices linked to one account.
inline constexpr RateLimit kLinksPerAccount{"links", 20, 600};
// New accounts from one address.
inline constexpr RateLimit kAccountsPerAddress{"accounts", 30, 3600};

using Clock = std::function<int64_t()>;  // seconds since 1970 (UTC)

class RateLimits {
public:
    RateLimits(CloudStore& store, Clock clock) : store_(store), clock_(std::move(clock)) {}

    // Seconds to wait before `who` may try again, 0 when it has attempts left.
    int64_t RetryAfter(const RateLimit& limit, std::string_view who);
    // Counts one attempt; the seconds to wait when it went past the limit, else 0.
    int64_t Count(const RateLimit& limit, std::string_view who);

private:
    int64_t WindowStart(const RateLimit& limit) const;
    static std::string Key(const RateLimit& limit, std::string_view who);

    CloudStore& store_;
    Clock clock_;
};

}  // namespace server
