// Device tokens and link codes: made from the system's cryptographic random source, and
// kept by the server only as SHA-256 hashes.
#pragma once

#include <string>
#include <string_view>

namespace server {

// Characters of a link code: no 0/O, 1/I/L to confuse when it is read off one screen and
// typed on another.
inline constexpr std::string_view kLinkCodeAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
// 31^12 (about 2^59) codes, of which an address may try 10 in 10 minutes.
inline constexpr size_t kLinkCodeLength = 12;

// 256 random bits as 64 lowercase hex digits.
std::string NewDeviceToken();
std::string NewLinkCode();

// What a player typed, as a code to look up: case and blanks or dashes between groups do not
// matter. Empty when it cannot be a code.
std::string NormalLinkCode(std::string_view typed);
bool IsDeviceToken(std::string_view text);

// SHA-256 as 64 lowercase hex digits.
std::string Sha256Hex(std::string_view data);

}  // namespace server
