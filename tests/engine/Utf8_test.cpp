// UTF-8 decoding of good and broken bytes, and encoding back.
#include <gtest/gtest.h>

#include "engine/localization/Utf8.h"

using namespace engine;

TEST(Utf8, DecodesEachLengthAndRefusesBrokenSequences) {
    struct Case {
        std::string text;
        size_t length;
        char32_t code;
    } cases[] = {
        {"A", 1, U'A'},          {"\xC3\xA9", 2, U'é'},   {"\xE2\x82\xAC", 3, U'€'},
        {"\xF0\x9F\x94\x8B", 4, U'\U0001F50B'},
        {"\xC3", 0, 0},          // cut short
        {"\xE2\x28\xA1", 0, 0},  // bad continuation
        {"\xFF", 0, 0},          // no such lead byte
        {"\x80", 0, 0},          // a continuation on its own
    };
    for (const Case& c : cases) {
        char32_t code = 0;
        EXPECT_EQ(DecodeUtf8(c.text, 0, code), c.length) << c.text;
        // A refused sequence has length 0 and no code point, so there is nothing to compare or to
        // encode back.
        if (c.length) {
            EXPECT_EQ(code, c.code) << c.text;
            std::string again;
            AppendUtf8(again, code);
            EXPECT_EQ(again, c.text);
        }
    }
}

TEST(Utf8, NextCodePointReadsBrokenBytesAsReplacementAndMovesOn) {
    // Byte 0 is the a, byte 1 the lone FF, and bytes 2 and 3 together the é: four bytes that read
    // as three code points.
    const std::string text = "a\xFF\xC3\xA9";
    size_t i = 0;
    EXPECT_EQ(NextCodePoint(text, i), U'a');
    EXPECT_EQ(NextCodePoint(text, i), U'\uFFFD');
    // The broken byte moves the index by one, from 1 to 2, so the é behind it is still read whole.
    EXPECT_EQ(i, 2u);
    EXPECT_EQ(NextCodePoint(text, i), U'é');
    EXPECT_EQ(i, text.size());
}
