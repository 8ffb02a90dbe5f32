// Base64: the RFC 4648 vectors and strict decoding with positions.
#include "game/persistence/Base64.h"

#include <gtest/gtest.h>

namespace persistence {
namespace {

// Encodes known byte strings, decodes them again, and then gives the decoder malformed texts.
// BytesOf turns literals into the byte vectors the encoder takes, and each Broken row pairs a text
// with the offset and message fragment its error must carry.
std::vector<uint8_t> BytesOf(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64, EncodesAndDecodesTheRfcVectors) {
    const std::pair<const char*, const char*> vectors[] = {{"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},   {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(EncodeBase64(BytesOf(plain)), encoded);
        const auto decoded = DecodeBase64(encoded);
        ASSERT_TRUE(decoded.ok()) << encoded << ": " << decoded.error().ToString();
        EXPECT_EQ(decoded.value(), BytesOf(plain)) << encoded;
    }
}

TEST(Base64, EveryByteValueSurvives) {
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[size_t(i)] = uint8_t(i);
    const std::string text = EncodeBase64(all);
    // The 256 bytes become 344 characters on a single line, with no wrapping.
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(DecodeBase64(text).value(), all);
}

struct Broken {
    const char* text;
    size_t offset;
    const char* says;
};

TEST(Base64, RefusesMalformedTextWithItsPosition) {
    // The length is judged first: "Zm9v\n" is reported at 5, its length, and not at the line
    // break. In "Zh==" the h stands for 33, binary 100001; only its top two bits belong to the one
    // decoded byte, so the stray low 1 is reported at position 1.
    const Broken cases[] = {
        {"Zm9", 3, "multiple of 4"},        {"Zm9v\n", 5, "multiple of 4"},     {"Zm 9", 2, "byte 0x20"},
        {"Zm=v", 2, "padding only at the end"}, {"Zg=A", 2, "padding"},         {"Zh==", 1, "non-zero bits"},
        {"Zm9=", 2, "non-zero bits"},       {"====", 0, "'='"},                  {"Zm9v-_==", 4, "'-'"},
        {"Zm\x80v", 2, "byte 0x80"},
    };
    for (const Broken& c : cases) {
        const auto decoded = DecodeBase64(c.text);
        ASSERT_FALSE(decoded.ok()) << c.text;
        EXPECT_EQ(decoded.error().offset, c.offset) << c.text << ": " << decoded.error().ToString();
        EXPECT_NE(decoded.error().what.find(c.says), std::string::npos) << decoded.error().what;
    }
}

}  // namespace
}  // namespace persistence
