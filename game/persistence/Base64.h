// Base64 of RFC 4648: standard alphabet, "=" padding, no line breaks. Decoding is strict and
// says which character is wrong.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/CodecResult.h"

namespace persistence {

std::string EncodeBase64(const uint8_t* data, size_t size);
inline std::string EncodeBase64(const std::vector<uint8_t>& bytes) { return EncodeBase64(bytes.data(), bytes.size()); }
// `text` is the encoding of data as it was; bytes [from, to) have changed since: rewrites only
// the characters that cover them.
void ReencodeBase64(const uint8_t* data, size_t size, size_t from, size_t to, std::string& text);

// Offsets in errors are character positions in the text.
CodecResult<std::vector<uint8_t>> DecodeBase64(std::string_view text);

}  // namespace persistence
