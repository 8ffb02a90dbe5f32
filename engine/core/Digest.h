// A running 64-bit digest of values, for telling cheaply whether something drawn changed
// (equal inputs, equal digests; order matters). Not for security or saved data.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine {

inline uint64_t MixDigest(uint64_t digest, uint64_t value) {
    value *= 0xff51afd7ed558ccdull;
    value ^= value >> 33;
    return digest ^ (value + 0x9e3779b97f4a7c15ull + (digest << 6) + (digest >> 2));
}

inline uint64_t MixDigest(uint64_t digest, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return MixDigest(digest, uint64_t{bits});
}

inline uint64_t MixDigest(uint64_t digest, std::string_view text) {
    uint64_t d = MixDigest(digest, uint64_t{text.size()});
    for (size_t i = 0; i < text.size(); i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, text.data() + i, std::min<size_t>(8, text.size() - i));
        d = MixDigest(d, word);
    }
    return d;
}

}  // namespace engine
