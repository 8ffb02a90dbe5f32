// The browser store's text: every entry reads back exactly, and a text that is not a store is
// refused with a message, leaving what the caller had.
#include "platform/web/StoreText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using engine::PrefEntry;

// Floats are compared by their bytes because == would take -0.0 for 0.0 and would find a NaN
// unequal to itself. Two NaNs count as the same even when their bits differ. Entries of other
// types are left to the entry's own ==.
bool SameBits(const PrefEntry& a, const PrefEntry& b) {
    if (a.key != b.key || a.Type() != b.Type()) return false;
    if (a.Type() != engine::PrefType::Float) return a == b;
    const float x = std::get<float>(a.value), y = std::get<float>(b.value);
    return std::memcmp(&x, &y, sizeof x) == 0 || (std::isnan(x) && std::isnan(y));
}

TEST(StoreText, EveryKindOfEntryReadsBackExactly) {
    // The values sit at the edges of each type: the integer limits, the smallest and largest
    // floats, the infinities, and texts holding quotes, a backslash, line breaks or bytes beyond
    // ASCII. The last entry has an empty key, which must survive as well.
    const std::vector<PrefEntry> entries = {
        {"int.max", std::numeric_limits<int32_t>::max()},
        {"int.min", std::numeric_limits<int32_t>::min()},
        {"float.tenth", 0.1f},
        {"float.tiny", std::numeric_limits<float>::denorm_min()},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.negative-zero", -0.0f},
        {"float.inf", std::numeric_limits<float>::infinity()},
        {"float.-inf", -std::numeric_limits<float>::infinity()},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
        {"text.empty", std::string()},
        {"text.json-like", std::string(R"({"format":1} "quoted" \ back)")},
        {"text.lines", std::string("one\ntwo\tthree")},
        {"text.arabic-cjk", std::string("\xD8\xA8\xD8\xB9 \xE4\xB8\xAD\xE5\x9B\xBD")},
        {"", 7},
    };
    std::vector<PrefEntry> back;
    std::string error;
    ASSERT_TRUE(web::DecodeStoreText(web::EncodeStoreText(entries), back, error)) << error;
    // The sizes must match before the loop, which indexes back by the length of entries.
    ASSERT_EQ(back.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_TRUE(SameBits(back[i], entries[i])) << entries[i].key;
}

TEST(StoreText, ATextThatIsNotAStoreIsRefusedAndNothingIsReplaced) {
    // The rows go from the outside in: text that does not parse or is no object, then the format
    // number, then the list, then single entries. 2147483648 is one more than an int32_t can hold.
    const struct {
        const char* text;
        const char* named;  // a word of the message
    } cases[] = {
        {"", "not readable"},
        {"{\"format\":1,\"entries\":[", "not readable"},
        {"[1,2]", "not readable"},
        {R"({"format":2,"entries":[]})", "unknown format"},
        {R"({"entries":[]})", "unknown format"},
        {R"({"format":1})", "no list"},
        {R"({"format":1,"entries":[{"key":"a"}]})", "unreadable entry"},
        {R"({"format":1,"entries":[{"key":"a","int":1,"text":"b"}]})", "unreadable entry"},
        {R"({"format":1,"entries":[{"key":"a","int":2147483648}]})", "unreadable entry"},
        {R"({"format":1,"entries":[{"key":"a","int":1.5}]})", "unreadable entry"},
        {R"({"format":1,"entries":[{"key":"a","float":"fast"}]})", "unreadable entry"},
        {R"({"format":1,"entries":[{"key":3,"text":"b"}]})", "unreadable entry"},
    };
    for (const auto& c : cases) {
        // The entry put in beforehand shows whether a refused decode touched the caller's list.
        std::vector<PrefEntry> out = {{"kept", 1}};
        std::string error;
        EXPECT_FALSE(web::DecodeStoreText(c.text, out, error)) << c.text;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.text << " -> " << error;
        // An assertion, since out[0] below needs an element to read.
        ASSERT_EQ(out.size(), 1u) << c.text;
        EXPECT_EQ(out[0].key, "kept");
    }
}

}  // namespace
