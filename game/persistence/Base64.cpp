// Base64 encoding and strict decoding.
#include "game/persistence/Base64.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace persistence {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kNotInAlphabet = -1;

constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& t : table) t = kNotInAlphabet;
    for (int i = 0; i < 64; ++i) table[uint8_t(kAlphabet[i])] = int8_t(i);
    return table;
}
constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

// The 6 bits of a character already at their place in a group of four; a character outside the
// alphabet sets bits above the group's 24, so one test covers all four.
constexpr uint32_t kInvalidGroup = 0xFF000000u;
constexpr std::array<uint32_t, 256> MakePlacedTable(int shift) {
    std::array<uint32_t, 256> table{};
    for (int c = 0; c < 256; ++c) table[size_t(c)] = kDecode[size_t(c)] < 0 ? kInvalidGroup : uint32_t(kDecode[size_t(c)]) << shift;
    return table;
}
constexpr std::array<uint32_t, 256> kPlaced0 = MakePlacedTable(18), kPlaced1 = MakePlacedTable(12),
                                     kPlaced2 = MakePlacedTable(6), kPlaced3 = MakePlacedTable(0);

// The 24 bits of four characters, or kInvalidGroup set when one is outside the alphabet.
inline uint32_t Group(const char* c) {
    return kPlaced0[uint8_t(c[0])] | kPlaced1[uint8_t(c[1])] | kPlaced2[uint8_t(c[2])] |
           kPlaced3[uint8_t(c[3])];
}

inline void StoreBigEndian(uint8_t* p, uint64_t v) {
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    std::memcpy(p, &v, sizeof v);
}

std::string Describe(char c) {
    if (c >= 0x21 && c < 0x7F) return std::string("'") + c + "'";
    static const char kHex[] = "0123456789abcdef";
    return std::string("byte 0x") + kHex[uint8_t(c) >> 4] + kHex[uint8_t(c) & 15];
}

// Writes the characters of the 3-byte groups [first, end) of data at their place in `out`.
void EncodeGroups(const uint8_t* data, size_t size, size_t first, size_t end, char* out) {
    char* o = out + 4 * first;
    size_t i = 3 * first;
    const size_t whole = std::min(3 * end, size / 3 * 3);
    for (; i < whole; i += 3) {
        const uint32_t v = uint32_t(data[i]) << 16 | uint32_t(data[i + 1]) << 8 | data[i + 2];
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = kAlphabet[(v >> 6) & 63];
        *o++ = kAlphabet[v & 63];
    }
    if (i < size && i < 3 * end) {  // the padding '=' are in place already
        const bool two = i + 1 < size;
        const uint32_t v = uint32_t(data[i]) << 16 | (two ? uint32_t(data[i + 1]) << 8 : 0);
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        if (two) *o = kAlphabet[(v >> 6) & 63];
    }
}

}  // namespace

std::string EncodeBase64(const uint8_t* data, size_t size) {
    std::string out((size + 2) / 3 * 4, '=');
    EncodeGroups(data, size, 0, (size + 2) / 3, out.data());
    return out;
}

void ReencodeBase64(const uint8_t* data, size_t size, size_t from, size_t to, std::string& text) {
    if (from >= to || to > size || text.size() != (size + 2) / 3 * 4) return;
    EncodeGroups(data, size, from / 3, (to + 2) / 3, text.data());
}

CodecResult<std::vector<uint8_t>> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) {
        return Fault("Base64 text length " + std::to_string(text.size()) + " is not a multiple of 4",
                     text.size());
    }
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    const size_t dataChars = text.size() - padding;
    // Sized for the last, padded group too, so it never reallocates. Padding leaves 2 or 3
    // characters in that group (a lone one before "===" is caught as a bad character).
    const size_t lastChars = dataChars % 4;
    std::vector<uint8_t> out(dataChars / 4 * 3 + (lastChars ? lastChars - 1 : 0));
    uint8_t* o = out.data();
    const auto badChar = [&](size_t i) {
        return Fault("Base64: " + Describe(text[i]) + " is not in the alphabet" +
                         (text[i] == '=' ? " (padding only at the end)" : ""),
                     i);
    };
    size_t i = 0;
    // Two groups at a time, their 6 bytes stored as one 8-byte word while room for it remains;
    // a bad character stops it and the group-at-a-time loop below names it.
    for (uint8_t* const wordEnd = out.data() + out.size(); i + 8 <= dataChars && o + 8 <= wordEnd;
         i += 8) {
        const uint32_t first = Group(text.data() + i), second = Group(text.data() + i + 4);
        if ((first | second) & kInvalidGroup) break;
        StoreBigEndian(o, uint64_t(first) << 40 | uint64_t(second) << 16);
        o += 6;
    }
    for (; i + 4 <= dataChars; i += 4) {
        const uint32_t bits = Group(text.data() + i);
        if (bits & kInvalidGroup) {
            for (size_t k = i;; ++k) {
                if (kDecode[uint8_t(text[k])] == kNotInAlphabet) return badChar(k);
            }
        }
        *o++ = uint8_t(bits >> 16);
        *o++ = uint8_t(bits >> 8);
        *o++ = uint8_t(bits);
    }
    uint32_t bits = 0;
    int count = 0;
    for (; i < dataChars; ++i, ++count) {
        const int8_t v = kDecode[uint8_t(text[i])];
        if (v == kNotInAlphabet) return badChar(i);
        bits = bits << 6 | uint32_t(v);
    }
    if (count == 2) {
        if (bits & 0xF) return Fault("Base64: non-zero bits in the padded last group", dataChars - 1);
        *o = uint8_t(bits >> 4);
    } else if (count == 3) {
        if (bits & 0x3) return Fault("Base64: non-zero bits in the padded last group", dataChars - 1);
        o[0] = uint8_t(bits >> 10);
        o[1] = uint8_t(bits >> 2);
    }
    return out;
}

}  // namespace persistence
