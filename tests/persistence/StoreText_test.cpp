// The store text: every value comes back exactly, and a text that is not whole and sound is
// refused with what is wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "game/persistence/RecordCodec.h"
#include "game/persistence/StoreText.h"

namespace {

using engine::PrefEntry;
using persistence::DecodeReplacementStore;
using persistence::DecodeStoreText;
using persistence::EncodeStoreText;

// Floats are compared by bit pattern because == cannot judge the hard cases: a NaN is unequal to
// itself, and -0.0f equals 0.0f although their sign bits differ.
uint32_t Bits(float f) {
    uint32_t b = 0;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

std::vector<PrefEntry> Awkward() {
    persistence::NewPlayerData record = persistence::NewPlayerData::Fresh();
    record.buildingsSerializable.push_back({4, 99.5, -1, 2});
    return {
        {"", std::string("empty key")},
        {"Max", std::numeric_limits<int32_t>::max()},
        {"Min", std::numeric_limits<int32_t>::min()},
        {"NaN", std::numeric_limits<float>::quiet_NaN()},
        {"Zero", -0.0f},
        {"key with spaces\n", std::string("a\0b", 3)},
        {"newData", persistence::EncodeRecordText(record)},
        {"none", std::string()},
    };
}

// The text with its checksum made right again after a change.
std::string Resigned(const std::string& text) {
    // The search runs from the end, so it finds the closing checksum line, and the sum is taken
    // over everything before it.
    const size_t last = text.rfind("crc32 ");
    const std::string body = text.substr(0, last);
    char sum[16];
    // Leading zeros are kept, so a sum of 0x2a is written as 0000002a.
    std::snprintf(sum, sizeof sum, "%08x", persistence::StoreTextChecksum(body));
    return body + "crc32 " + sum + "\n";
}

// Changes the first occurrence only. If there is none, the expectation fails and replace then
// throws, so a case cannot go on with an unchanged text.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(StoreText, EveryEntryComesBackExactly) {
    const std::vector<PrefEntry> entries = Awkward();
    const std::string text = EncodeStoreText(entries);
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // prefix test.
    EXPECT_EQ(text.rfind("voltmere-store 1\nentries 8\n", 0), 0u) << text;
    std::vector<PrefEntry> back;
    std::string error;
    ASSERT_TRUE(DecodeStoreText(text, back, error)) << error;
    ASSERT_EQ(back.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(back[i].key, entries[i].key);
        // The types must agree before std::get<float> is used on the decoded value, as it throws
        // when the variant holds another type.
        ASSERT_EQ(back[i].Type(), entries[i].Type()) << entries[i].key;
        if (const float* f = std::get_if<float>(&entries[i].value)) {
            EXPECT_EQ(Bits(std::get<float>(back[i].value)), Bits(*f)) << entries[i].key;
        } else {
            EXPECT_EQ(back[i].value, entries[i].value) << entries[i].key;
        }
    }
    // A clipboard's line ends and blanks around the text do not matter.
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_TRUE(DecodeStoreText("  \n" + crlf + "\n\n", back, error)) << error;
    // Nor does the byte-order mark an editor may put in front.
    for (const std::string& marked : {"\xEF\xBB\xBF" + text, "\xEF\xBB\xBF" + crlf, "\xEF\xBB\xBF\n " + text}) {
        EXPECT_TRUE(DecodeStoreText(marked, back, error)) << error;
        // The vector still holds the entries of the decode before, so an equal count shows that a
        // decode replaces them and does not append.
        EXPECT_EQ(back.size(), entries.size());
    }
}

TEST(StoreText, ABadTextIsRefusedWithWhatIsWrongAndNothingComesOut) {
    const std::string good = EncodeStoreText(Awkward());
    const std::string intLine = "int TWF4 2147483647\n";
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"empty", " \n\t", "the text is empty"},
        {"not ours", "hello\nworld\n", "line 1: not a Voltmere store text"},
        {"newer version", Resigned(Replaced(good, "voltmere-store 1", "voltmere-store 2")), "version 2; this game reads version 1"},
        {"bad checksum", Replaced(good, "int TWF4 2147483647", "int TWF4 2147483646"), "checksum mismatch"},
        {"truncated", good.substr(0, good.size() / 2), "truncated"},
        {"entry missing", Resigned(Replaced(good, intLine, "")), "says 8 entries, the text holds 7"},
        {"unknown type", Resigned(Replaced(good, "int TWF4", "long TWF4")), "line 4: key \"Max\": unknown type \"long\""},
        {"int too big", Resigned(Replaced(good, "2147483647", "2147483648")), "\"2147483648\" is not a 32-bit integer"},
        {"short float", Resigned(Replaced(good, "float WmVybw== 80000000", "float WmVybw== 800")), "not a float"},
        {"key not Base64", Resigned(Replaced(good, "int TWF4", "int TW!4")), "line 4: the key is not Base64"},
        {"out of order", EncodeStoreText({{"b", 1}, {"a", 1}}), "line 4: key \"a\" is repeated or out of order"},
        {"repeated", EncodeStoreText({{"a", 1}, {"a", 2}}), "line 4: key \"a\" is repeated"},
    };
    for (const Case& c : cases) {
        // One entry is put in beforehand, so the size of 1 checked below shows that a refused text
        // leaves the caller's vector alone.
        std::vector<PrefEntry> out = {{"kept", 1}};
        std::string error;
        EXPECT_FALSE(DecodeStoreText(c.text, out, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": \"" << error << "\"";
        EXPECT_EQ(out.size(), 1u) << c.name;
    }
}

std::string WithBuilding(persistence::BuildingSerializable building) {
    persistence::NewPlayerData record = persistence::NewPlayerData::Fresh();
    record.buildingsSerializable = {{0, 5, 1, 1}, building};
    return EncodeStoreText({{"Money", std::string("12")}, {"newData", persistence::EncodeRecordText(record)}});
}

// Import, paste and restoring a backup take only a save the game can play. The browser's own
// store is read whole all the same: its load sets such a record aside and goes on.
TEST(StoreText, WhatIsToReplaceTheSaveMustHoldALayoutTheGameCanPlay) {
    std::vector<PrefEntry> out;
    std::string error;
    EXPECT_TRUE(DecodeReplacementStore(EncodeStoreText(Awkward()), out, error)) << error;
    EXPECT_EQ(out.size(), Awkward().size());
    struct Case {
        const char* name;
        std::string text;
        const char* says;
        bool wholeText;  // DecodeStoreText still reads it
    };
    const Case cases[] = {
        {"undecodable record", EncodeStoreText({{"newData", std::string("AAEAAAD/////AQAAAAAAAAAM")}}),
         "line 3: the layout record \"newData\" is broken: record stream: stream truncated", true},
        {"record not text", EncodeStoreText({{"newData", 1}}),
         "line 3: the layout record \"newData\" must be a text entry", true},
        {"unknown kind", WithBuilding({99, 1, 2, 2}),
         "line 4: the layout record \"newData\" cannot be played: building 2 of 2 is of kind 99", true},
        {"off the map", WithBuilding({4, 1, 2, 60}), "cannot be played: building 2 of 2 stands on tile (2, 60)", true},
        {"over 16 MB", std::string(persistence::kMaxStoreTextBytes + 1, ' '),
         "the text is over 16 MB, more than any save", false},
    };
    for (const Case& c : cases) {
        // Filled again for each case, because the plain decode at the end of the loop overwrites
        // it whenever the text itself is whole.
        out = {{"kept", 1}};
        EXPECT_FALSE(DecodeReplacementStore(c.text, out, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": \"" << error << "\"";
        EXPECT_EQ(out.size(), 1u) << c.name;
        EXPECT_EQ(DecodeStoreText(c.text, out, error), c.wholeText) << c.name << ": " << error;
    }
}

}  // namespace
