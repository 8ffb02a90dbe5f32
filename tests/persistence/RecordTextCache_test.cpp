// The kept record text: after every kind of change, a save's text is the whole encoding's.
#include "game/persistence/RecordTextCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "game/persistence/Base64.h"
#include "game/persistence/RecordCodec.h"

namespace persistence {
namespace {

// Takes one record through a chain of edits and, after each, compares the text from a long-lived
// RecordTextCache with a fresh EncodeRecordText of the same record. A second check works one layer
// down: it rewrites part of a base64 text in place with ReencodeBase64 and compares it with
// EncodeBase64 of the whole stream. Layout gives the starting record, seven buildings that all
// differ, so a swap or a removal shows in the text.
NewPlayerData Layout() {
    NewPlayerData d = NewPlayerData::Fresh();
    for (int i = 0; i < 7; ++i) d.buildingsSerializable.push_back({i % 34, 10.0 * i + 0.5, i - 3, 2 * i - 5});
    return d;
}

struct Change {
    const char* what;
    std::function<void(NewPlayerData&)> apply;
};

// Applied one after another to the same record and cache, so each starts from the last.
TEST(RecordTextCache, EveryChangeGivesTheWholeEncodingsText) {
    // The order matters: the swap needs at least five buildings, and there are seven by then,
    // after one was placed and one removed. Writing -0.0 over 0, and then NaN, are the cases where
    // == misleads: 0 == -0.0 holds though the stored bits differ, and NaN is unequal even to
    // itself.
    const Change changes[] = {
        {"nothing", [](NewPlayerData&) {}},
        {"the first lifetime", [](NewPlayerData& d) { d.buildingsSerializable.front().lifetime -= 1; }},
        {"the last lifetime", [](NewPlayerData& d) { d.buildingsSerializable.back().lifetime = 1e300; }},
        {"every lifetime", [](NewPlayerData& d) { for (auto& b : d.buildingsSerializable) b.lifetime *= 0.5; }},
        {"0 to -0", [](NewPlayerData& d) { d.buildingsSerializable[2].lifetime = 0; }},
        {"-0", [](NewPlayerData& d) { d.buildingsSerializable[2].lifetime = -0.0; }},
        {"NaN", [](NewPlayerData& d) { d.buildingsSerializable[3].lifetime = std::numeric_limits<double>::quiet_NaN(); }},
        {"a building placed", [](NewPlayerData& d) { d.buildingsSerializable.push_back({5, 3, 40, 41}); }},
        {"a building removed", [](NewPlayerData& d) { d.buildingsSerializable.erase(d.buildingsSerializable.begin() + 1); }},
        {"a kind replaced", [](NewPlayerData& d) { d.buildingsSerializable[0].buildingType = 33; }},
        {"a building moved", [](NewPlayerData& d) { d.buildingsSerializable[1].y += 1; }},
        {"two swapped", [](NewPlayerData& d) { std::swap(d.buildingsSerializable[1], d.buildingsSerializable[4]); }},
        {"a technology", [](NewPlayerData& d) { d.unlockedTechs[41] = 1; }},
        {"an area", [](NewPlayerData& d) { d.unlockedAreas[3] = 1; }},
        {"an obstacle", [](NewPlayerData& d) { d.obstaclesPositions->Set(119, 0, -1); }},
        {"no grid", [](NewPlayerData& d) { d.obstaclesPositions.reset(); }},
        {"a lifetime without the grid", [](NewPlayerData& d) { d.buildingsSerializable.back().lifetime = 7; }},
        {"the grid back", [](NewPlayerData& d) { d.obstaclesPositions.emplace(); }},
        {"every building gone", [](NewPlayerData& d) { d.buildingsSerializable.clear(); }},
        {"one placed on an empty map", [](NewPlayerData& d) { d.buildingsSerializable.push_back({1, 2, 3, 4}); }},
        {"its lifetime", [](NewPlayerData& d) { d.buildingsSerializable[0].lifetime = 1.25; }},
    };
    NewPlayerData record = Layout();
    RecordTextCache cache;
    for (const Change& change : changes) {
        change.apply(record);
        // Encode gets the record alone, not what was changed, so the cache has to find each
        // difference itself. The first case changes nothing and so checks the first encoding of a
        // new cache.
        EXPECT_EQ(cache.Encode(record), EncodeRecordText(record)) << change.what;
    }
}

TEST(RecordTextCache, RewritingAnyByteRangeMatchesAWholeEncoding) {
    // Streams of every length modulo 3, so the last group is whole, or padded by one or two.
    for (size_t size : {9u, 10u, 11u}) {
        std::vector<uint8_t> bytes(size);
        for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 37 + 1);
        std::string text = EncodeBase64(bytes);
        for (size_t from = 0; from < size; ++from) {
            for (size_t to = from + 1; to <= size; ++to) {
                // XOR with a nonzero value changes every byte of the range. For 2 to 4, bytes 2
                // and 3 sit in different groups of three, so characters 2 to 5 of the text change.
                for (size_t i = from; i < to; ++i) bytes[i] = uint8_t(bytes[i] ^ 0xA5);
                ReencodeBase64(bytes.data(), size, from, to, text);
                ASSERT_EQ(text, EncodeBase64(bytes)) << size << " bytes, " << from << " to " << to;
            }
        }
    }
}

}  // namespace
}  // namespace persistence
