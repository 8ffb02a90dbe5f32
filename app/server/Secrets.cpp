/*
 * Makes random device tokens and link codes, brings a typed code into the form NewLinkCode writes,
 * and hashes text to hex. Both generators draw from OpenSSL's random source and throw when it
 * fails. Tokens and hashes go through one hex writer, so both come out in lowercase.
 */
#include "app/server/Secrets.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cctype>
#include <stdexcept>

namespace server {

namespace {

constexpr size_t kTokenBytes = 32;

// Throws on failure, so a caller never goes on with bytes that were not filled.
void RandomBytes(unsigned char* out, size_t n) {
    if (RAND_bytes(out, int(n)) != 1) throw std::runtime_error("the system's random source failed");
}

std::string Hex(const unsigned char* bytes, size_t n) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < n; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

}  // namespace

std::string NewDeviceToken() {
    std::array<unsigned char, kTokenBytes> bytes;
    RandomBytes(bytes.data(), bytes.size());
    return Hex(bytes.data(), bytes.size());
}

std::string NewLinkCode() {
    // Bytes past the last whole multiple of the alphabet are drawn again, so every
    // character is equally likely.
    constexpr unsigned kUsable = 256 - 256 % kLinkCodeAlphabet.size();
    std::string code;
    // With 31 characters kUsable is 256 - 8 = 248. Byte 247 gives index 30, the last character;
    // bytes 248 to 255 add nothing and the loop goes round again.
    while (code.size() < kLinkCodeLength) {
        unsigned char byte;
        RandomBytes(&byte, 1);
        if (byte < kUsable) code += kLinkCodeAlphabet[byte % kLinkCodeAlphabet.size()];
    }
    return code;
}

std::string NormalLinkCode(std::string_view typed) {
    std::string code;
    for (char c : typed) {
        if (c == ' ' || c == '-') continue;
        // toupper is undefined for negative values, which a plain char can hold, hence the cast.
        const char upper = char(std::toupper(static_cast<unsigned char>(c)));
        if (kLinkCodeAlphabet.find(upper) == std::string_view::npos) return {};
        code += upper;
    }
    return code.size() == kLinkCodeLength ? code : std::string();
}

bool IsDeviceToken(std::string_view text) {
    // Uppercase hex is refused below, as NewDeviceToken never writes it.
    if (text.size() != kTokenBytes * 2) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f')) return false;
    }
    return true;
}

std::string Sha256Hex(std::string_view data) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest;
    unsigned length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    return Hex(digest.data(), length);
}

}  // namespace server
