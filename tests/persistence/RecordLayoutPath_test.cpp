// The direct read of streams in the written layout against the general object-graph reader: on
// every bent or cut stream both give the same record or the same fault at the same byte.
#include "game/persistence/RecordCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace persistence {
namespace {

std::vector<uint8_t> ReadFixture(const std::string& name) {
    std::ifstream in(std::string(VOLTMERE_TEST_DATA_DIR) + "/saves/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

NewPlayerData Sample(int buildings, bool grid) {
    NewPlayerData d = NewPlayerData::Fresh();
    for (int i = 0; i < buildings; ++i)
        d.buildingsSerializable.push_back({i % 34, 3.5 * i - 2, i - 60, 60 - i});
    if (buildings > 1)
        d.buildingsSerializable[1].lifetime = std::numeric_limits<double>::quiet_NaN();
    d.unlockedTechs[7] = 1;
    if (grid) {
        d.obstaclesPositions->Set(0, 0, -1);
        d.obstaclesPositions->Set(119, 119, 3);
    } else {
        d.obstaclesPositions.reset();
    }
    return d;
}

// Records are compared as written bytes: a NaN lifetime never equals itself.
void ExpectSameOutcome(const std::vector<uint8_t>& bytes, const std::string& what) {
    const RecordResult direct = DecodeRecordStream(bytes.data(), bytes.size());
    const RecordResult general = DecodeRecordStreamByGraph(bytes.data(), bytes.size());
    ASSERT_EQ(direct.ok(), general.ok())
        << what << ": general reader says " << (general.ok() ? "ok" : general.error().ToString());
    if (direct.ok()) {
        EXPECT_EQ(EncodeRecordStream(direct.value()), EncodeRecordStream(general.value())) << what;
    } else {
        EXPECT_EQ(direct.error().ToString(), general.error().ToString()) << what;
        EXPECT_EQ(int(direct.error().fault), int(general.error().fault)) << what;
    }
}

// Where the grid's 14,400 values begin in a stream, or the stream's size when it has no grid.
size_t GridValues(const std::vector<uint8_t>& bytes) {
    const std::vector<uint8_t> header = {7,   6, 0, 0, 0,   2, 2, 0, 0, 0,
                                         120, 0, 0, 0, 120, 0, 0, 0, 0, 8};
    const auto at = std::search(bytes.begin(), bytes.end(), header.begin(), header.end());
    return at == bytes.end() ? bytes.size() : size_t(at - bytes.begin()) + header.size();
}

// Every byte of the records is bent a few ways and the stream cut there; of the grid's values,
// plain numbers to both readers, only the first and the last.
void ExpectAgreementOnBentStreams(const std::vector<uint8_t>& bytes, const std::string& name) {
    const size_t gridValues = GridValues(bytes),
                 gridEnd = std::min(bytes.size(), gridValues + 4 * 14400);
    for (size_t at = 0; at < bytes.size(); ++at) {
        if (at > gridValues && at + 1 < gridEnd) continue;
        for (const uint8_t change : {uint8_t(0x01), uint8_t(0x80), uint8_t(0xFF)}) {
            std::vector<uint8_t> bent = bytes;
            bent[at] ^= change;
            ExpectSameOutcome(
                bent, name + " with byte " + std::to_string(at) + " ^ " + std::to_string(change));
        }
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + ptrdiff_t(at));
        ExpectSameOutcome(cut, name + " cut to " + std::to_string(at) + " bytes");
    }
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    ExpectSameOutcome(longer, name + " with a byte after the end");
}

TEST(RecordLayoutPath, AgreesWithTheGeneralReaderOnBentStreams) {
    for (const int buildings : {0, 1, 4}) {
        ExpectAgreementOnBentStreams(EncodeRecordStream(Sample(buildings, false)),
                                     std::to_string(buildings) + " buildings");
    }
    ExpectAgreementOnBentStreams(EncodeRecordStream(Sample(2, true)), "2 buildings and a grid");
    for (const char* fixture : {"spare-capacity.bin", "null-grid-techs27.bin"}) {
        ExpectAgreementOnBentStreams(ReadFixture(fixture), fixture);
    }
}

// The list's spare capacity as BinaryFormatter may write it: nulls one by one or in runs.
TEST(RecordLayoutPath, SpareCapacityInAnyNullRecords) {
    const std::vector<uint8_t> fixture = ReadFixture("spare-capacity.bin");
    const std::vector<uint8_t> runOf3 = {13, 3};  // ObjectNullMultiple256, 3
    const auto at = std::search(fixture.begin(), fixture.end(), runOf3.begin(), runOf3.end());
    ASSERT_NE(at, fixture.end());
    const RecordResult expected = DecodeRecordStreamByGraph(fixture.data(), fixture.size());
    ASSERT_TRUE(expected.ok()) << expected.error().ToString();
    const struct {
        const char* name;
        std::vector<uint8_t> nulls;
        bool ok;
    } cases[] = {
        {"three ObjectNull", {10, 10, 10}, true},
        {"ObjectNullMultiple", {14, 3, 0, 0, 0}, true},
        {"a run of 1 and a run of 2", {13, 1, 14, 2, 0, 0, 0}, true},
        {"a run past the end", {13, 4}, false},
        {"a run of 0", {13, 0, 13, 3}, false},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes(fixture.begin(), at);
        bytes.insert(bytes.end(), c.nulls.begin(), c.nulls.end());
        bytes.insert(bytes.end(), at + 2, fixture.end());
        const RecordResult got = DecodeRecordStream(bytes.data(), bytes.size());
        ASSERT_EQ(got.ok(), c.ok) << c.name << ": " << (got.ok() ? "ok" : got.error().ToString());
        if (c.ok) {
            EXPECT_EQ(got.value(), expected.value()) << c.name;
        }
        ExpectSameOutcome(bytes, c.name);
    }
}

}  // namespace
}  // namespace persistence
