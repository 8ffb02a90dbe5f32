// The layout record codec: our streams against BinaryFormatter's fixtures, the general reader
// grammar (forward references, untyped classes, inline records, null runs) and hostile input.
#include "game/persistence/RecordCodec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include <nlohmann/json.hpp>

#include "app/savetool/RecordJson.h"
#include "game/persistence/Base64.h"
#include "game/persistence/NrbfFormat.h"

namespace persistence {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// Checks the codec in three ways: against stored streams with a JSON twin giving the expected
// record, against streams put together record by record, and against damaged input. ReadFixture
// and FixtureRecord load the two halves of a stored case. Stream appends records in call order,
// and MinimalRecord uses it to give the fault cases a valid start. Decode leads to a RecordResult,
// whose error holds a fault kind, a message and an offset.
std::string FixturePath(const std::string& name) { return std::string(VOLTMERE_TEST_DATA_DIR) + "/saves/" + name; }

// A file that cannot be opened gives an empty vector and no error here; the decoder then refuses
// it as an empty stream.
std::vector<uint8_t> ReadFixture(const std::string& name) {
    std::ifstream in(FixturePath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

NewPlayerData FixtureRecord(const std::string& name) {
    std::ifstream in(FixturePath(name));
    NewPlayerData record;
    std::string error;
    // EXPECT and not ASSERT, since ASSERT can only be used in a function returning void.
    // json::parse throws if the file is absent or malformed, which also fails the test.
    EXPECT_TRUE(app::RecordFromJson(nlohmann::json::parse(in), record, error)) << name << ": " << error;
    return record;
}

RecordResult Decode(const std::vector<uint8_t>& bytes) { return DecodeRecordStream(bytes.data(), bytes.size()); }

NewPlayerData Sample(int buildings) {
    NewPlayerData d = NewPlayerData::Fresh();
    // Fields are type, lifetime, x and y. For i = 121 that gives type 19, lifetime 1240.25, x =
    // -59 and y = 58. Multiples of 10.25 are exact in a double, so whole records can be compared
    // with ==.
    for (int i = 0; i < buildings; ++i) d.buildingsSerializable.push_back({i % 34, 10.25 * i, i % 120 - 60, 59 - i % 120});
    d.unlockedTechs[3] = 1;
    d.unlockedAreas[8] = 1;
    // Opposite corners with different values, one of them negative, would show swapped axes or a
    // lost sign.
    d.obstaclesPositions->Set(0, 119, -1);
    d.obstaclesPositions->Set(119, 0, 2);
    return d;
}

// ---- fixtures written by .NET's BinaryFormatter ---------------------------------------

class BinaryFormatterFixture : public testing::TestWithParam<const char*> {};

TEST_P(BinaryFormatterFixture, ReadsAsTheRecordItWasWrittenFrom) {
    const RecordResult got = Decode(ReadFixture(std::string(GetParam()) + ".bin"));
    ASSERT_TRUE(got.ok()) << got.error().ToString();
    EXPECT_EQ(got.value(), FixtureRecord(std::string(GetParam()) + ".json"));
}

INSTANTIATE_TEST_SUITE_P(Saves, BinaryFormatterFixture,
                         testing::Values("empty", "typical", "null-grid-techs27", "techs31", "techs32",
                                         "spare-capacity", "legacy-shape"));

TEST(RecordCodec, WritesTheSameBytesAsBinaryFormatter) {
    // Byte equality is asked only for these five; spare-capacity and legacy-shape are checked for
    // reading alone.
    for (const char* name : {"empty", "typical", "null-grid-techs27", "techs31", "techs32"}) {
        EXPECT_EQ(EncodeRecordStream(FixtureRecord(std::string(name) + ".json")), ReadFixture(std::string(name) + ".bin"))
            << name;
    }
}

TEST(RecordCodec, OldRecordsKeepTheirShape) {
    const NewPlayerData old = Decode(ReadFixture("null-grid-techs27.bin")).value();
    // The tech list keeps the length it was stored with, 27, 31 or 32, and is not padded to a
    // common size.
    EXPECT_EQ(old.unlockedTechs.size(), 27u);
    // A grid stored as null stays absent, which is different from a grid full of zeros.
    EXPECT_FALSE(old.obstaclesPositions.has_value());
    EXPECT_EQ(Decode(ReadFixture("techs31.bin")).value().unlockedTechs.size(), 31u);
    EXPECT_EQ(Decode(ReadFixture("techs32.bin")).value().unlockedTechs.size(), 32u);
}

TEST(RecordCodec, RoundTripsThroughRecordText) {
    for (int n : {0, 1, 3000}) {
        NewPlayerData record = Sample(n);
        // Longer than the lists in the fixtures above, so no fixed upper length can be built into
        // the codec unnoticed.
        record.unlockedTechs.resize(40);
        const std::string text = EncodeRecordText(record);
        // The allowed set has no line breaks, so the text must also be a single line.
        EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        const RecordResult back = DecodeRecordText(text);
        ASSERT_TRUE(back.ok()) << back.error().ToString();
        EXPECT_EQ(back.value(), record) << n << " buildings";
    }
    NewPlayerData noGrid = Sample(2);
    noGrid.obstaclesPositions.reset();
    EXPECT_EQ(DecodeRecordText(EncodeRecordText(noGrid)).value(), noGrid);
}

TEST(RecordCodec, LongStringsGetAMultiByteLengthPrefix) {
    const std::vector<uint8_t> bytes = EncodeRecordStream(Sample(0));
    // The list's type name is 129 bytes long: 0x81 0x01, then the name.
    const std::string name = "System.Collections.Generic.List`1[[BuildingSerializable, ";
    // The search stops at the first character of the name, so the length prefix is the two bytes
    // just before it.
    const auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    ASSERT_NE(at, bytes.end());
    // 129 is written seven bits at a time, low bits first: the low seven are 1, plus 0x80 because
    // more follows, giving 0x81. The remaining 129 >> 7 = 1 gives 0x01.
    EXPECT_EQ(*(at - 2), 0x81);
    EXPECT_EQ(*(at - 1), 0x01);
}

// ---- hand-made streams: the general grammar --------------------------------------------

// Builds streams record by record, including shapes BinaryFormatter does not write.
class Stream {
public:
    // Each call returns the stream itself, so calls can be chained and their order is the byte
    // order.
    Stream& Byte(uint8_t b) { bytes.push_back(b); return *this; }
    Stream& Record(RecordType t) { return Byte(uint8_t(t)); }
    // Low byte first. The cast to unsigned keeps the shift well defined for negative values: -60
    // becomes C4 FF FF FF.
    Stream& I32(int32_t v) {
        for (int i = 0; i < 4; ++i) Byte(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    Stream& F64(double d) {
        uint64_t u;
        std::memcpy(&u, &d, 8);
        for (int i = 0; i < 8; ++i) Byte(uint8_t(u >> (8 * i)));
        return *this;
    }
    // The length goes first, in groups of seven bits with the high bit set while more follow. The
    // loop runs at least once, so an empty string still writes its 0 byte.
    Stream& Str(const std::string& s) {
        size_t n = s.size();
        do {
            Byte(uint8_t((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
            n >>= 7;
        } while (n);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // The root id names the object that holds the record; it need not be the first one defined.
    // The last two numbers are the format version, 1.0.
    Stream& Header(int32_t root) { return Record(RecordType::SerializedStreamHeader).I32(root).I32(-1).I32(1).I32(0); }
    Stream& Library(int32_t id, const std::string& name) { return Record(RecordType::BinaryLibrary).I32(id).Str(name); }
    Stream& Ref(int32_t id) { return Record(RecordType::MemberReference).I32(id); }
    // The elements follow as bare values with no record type in front of each, unlike the elements
    // of an object array.
    Stream& Ints(int32_t id, std::vector<int32_t> v) {
        Record(RecordType::ArraySinglePrimitive).I32(id).I32(int32_t(v.size())).Byte(uint8_t(PrimitiveType::Int32));
        for (int32_t x : v) I32(x);
        return *this;
    }
    Stream& End() { return Record(RecordType::MessageEnd); }
    std::vector<uint8_t> bytes;
};

// The record with its members untyped (ClassWithMembers), objects defined after their use,
// buildings inline in an ArraySingleObject, boxed primitives, and another library name.
TEST(RecordReader, ReadsUntypedClassesForwardReferencesAndInlineRecords) {
    Stream s;
    s.Header(10).Library(7, "Some.Other.Assembly, Version=2.0.0.0");
    s.Record(RecordType::ClassWithMembers).I32(10).Str("Game.Save.LayoutRecord").I32(5);
    for (const char* m : {"version", "unlockedAreas", "buildingsSerializable", "unlockedTechs", "obstaclesPositions"}) s.Str(m);
    s.I32(7);
    s.Record(RecordType::BinaryObjectString).I32(11).Str("v2");
    // Values follow the order of the member names above: areas are object 30, the list 20, techs
    // 40, and the grid is null. None of the three objects exists yet at this point, so the reader
    // has to resolve the ids later.
    s.Ref(30).Ref(20).Ref(40).Record(RecordType::ObjectNull);
    // the list, typed, pointing at an ArraySingleObject defined later
    s.Record(RecordType::SystemClassWithMembersAndTypes).I32(20).Str("List").I32(3).Str("_items").Str("_size").Str("_version");
    // The type tags of all three members come first, then the extra type data. Only the two
    // primitive members have any, so the array member adds nothing to the second group.
    s.Byte(uint8_t(BinaryType::ObjectArray)).Byte(0).Byte(0).Byte(uint8_t(PrimitiveType::Int32)).Byte(uint8_t(PrimitiveType::Int32));
    // _size is 2 while the array below has 4 slots; only the first two are to become buildings.
    s.Ref(21).I32(2).I32(9);
    s.Record(RecordType::ArraySingleObject).I32(21).I32(4);
    // first building inline with types, second by ClassWithId, then two empty slots
    s.Record(RecordType::ClassWithMembersAndTypes).I32(22).Str("B").I32(4).Str("x").Str("y").Str("lifetime").Str("buildingType");
    s.Byte(0).Byte(0).Byte(0).Byte(0);
    // The types are narrower than the fields they fill, so the reader must widen Int16 and Byte to
    // int and Single to double.
    s.Byte(uint8_t(PrimitiveType::Int16)).Byte(uint8_t(PrimitiveType::Int32)).Byte(uint8_t(PrimitiveType::Single)).Byte(uint8_t(PrimitiveType::Byte));
    s.I32(7);
    s.Byte(0xFB).Byte(0xFF).I32(-60);  // x = -5 as Int16
    float f = 2.5f;
    uint32_t fb;
    std::memcpy(&fb, &f, 4);
    // The Single goes out as its raw bits, low byte first, followed by the one-byte building type
    // 33.
    s.I32(int32_t(fb)).Byte(33);
    // Object 23 borrows names and types from object 22, so only values follow: bytes 4 and 0 make
    // x = 4, then come y = 59, lifetime 0 and type 0.
    s.Record(RecordType::ClassWithId).I32(23).I32(22).Byte(4).Byte(0).I32(59).I32(0).Byte(0);
    // One record stands for both empty slots, which brings the array to its full four.
    s.Record(RecordType::ObjectNullMultiple256).Byte(2);
    s.Ints(30, {1, 0, 1});
    s.Ints(40, {0, 1});
    s.End();
    const RecordResult got = Decode(s.bytes);
    ASSERT_TRUE(got.ok()) << got.error().ToString();
    const NewPlayerData& r = got.value();
    ASSERT_EQ(r.buildingsSerializable.size(), 2u);
    // The stream gave x first and the type last, so this holds only if members are matched by name
    // and not by position.
    EXPECT_EQ(r.buildingsSerializable[0], (BuildingSerializable{33, 2.5, -5, -60}));
    EXPECT_EQ(r.buildingsSerializable[1], (BuildingSerializable{0, 0.0, 4, 59}));
    EXPECT_EQ(r.unlockedAreas, (std::vector<int32_t>{1, 0, 1}));
    EXPECT_EQ(r.unlockedTechs, (std::vector<int32_t>{0, 1}));
    EXPECT_FALSE(r.obstaclesPositions.has_value());
}

// A minimal valid record with a list of one building, for the fault cases below to bend.
Stream MinimalRecord(int32_t sizeField = 1, int32_t itemsLength = 1) {
    Stream s;
    s.Header(1).Library(2, "L");
    s.Record(RecordType::ClassWithMembers).I32(1).Str("R").I32(3).Str("buildingsSerializable").Str("unlockedTechs").Str("unlockedAreas").I32(2);
    // Objects 3, 4 and 5 are the list, the techs and the areas, in the order of the names above.
    s.Ref(3).Ref(4).Ref(5);
    s.Record(RecordType::SystemClassWithMembers).I32(3).Str("List").I32(2).Str("_items").Str("_size");
    // The class lists no member types, so its number has to travel as a boxed primitive that
    // states its own type.
    s.Ref(6).Record(RecordType::MemberPrimitiveTyped).Byte(uint8_t(PrimitiveType::Int32)).I32(sizeField);
    s.Ints(4, {}).Ints(5, {});
    // The fields after the id are array kind 0, rank 1 and the length. With itemsLength 2, the
    // single building below leaves one slot open.
    s.Record(RecordType::BinaryArray).I32(6).Byte(0).I32(1).I32(itemsLength).Byte(uint8_t(BinaryType::Object));
    s.Record(RecordType::ClassWithMembers).I32(7).Str("B").I32(4).Str("buildingType").Str("lifetime").Str("x").Str("y").I32(2);
    s.Record(RecordType::MemberPrimitiveTyped).Byte(uint8_t(PrimitiveType::Int32)).I32(5);
    s.Record(RecordType::MemberPrimitiveTyped).Byte(uint8_t(PrimitiveType::Double)).F64(1.5);
    s.Record(RecordType::MemberPrimitiveTyped).Byte(uint8_t(PrimitiveType::Int32)).I32(1);
    s.Record(RecordType::MemberPrimitiveTyped).Byte(uint8_t(PrimitiveType::Int32)).I32(2);
    // Left without a MessageEnd so that callers can append the record for an open slot; each
    // caller must add End itself.
    return s;
}

// Shows that the base is valid, so the cases built on it fail because of what they change.
TEST(RecordReader, MinimalRecordReads) {
    Stream s = MinimalRecord();
    s.End();
    const RecordResult got = Decode(s.bytes);
    ASSERT_TRUE(got.ok()) << got.error().ToString();
    EXPECT_EQ(got.value().buildingsSerializable, (std::vector<BuildingSerializable>{{5, 1.5, 1, 2}}));
}

// The says text is a fragment to be found in the message, not the whole of it.
struct Hostile {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* says;
    RecordFault fault = RecordFault::Malformed;
};

std::vector<Hostile> HostileStreams() {
    std::vector<Hostile> cases;
    // The stream is taken by value because most callers pass a chain on a temporary, which is gone
    // once the statement ends.
    const auto add = [&](const char* name, Stream s, const char* says, RecordFault fault = RecordFault::Malformed) {
        cases.push_back({name, s.bytes, says, fault});
    };
    add("empty", Stream(), "empty stream");
    add("no header", Stream().End(), "does not begin with a SerializedStreamHeader");
    add("version 2", Stream().Record(RecordType::SerializedStreamHeader).I32(1).I32(-1).I32(2).I32(0).End(), "version 2.0");
    add("no end", Stream().Header(1).Ints(1, {1}), "without a MessageEnd");
    add("after end", Stream().Header(1).Ints(1, {1}).End().Byte(0), "after the MessageEnd");
    add("unknown record", Stream().Header(1).Byte(99).End(), "unknown record type 99");
    add("method call", Stream().Header(1).Byte(21).End(), "MethodCall record");
    // Declares about 8 GB of elements but has only the MessageEnd byte after the type.
    add("array of 2^31-1 ints in 20 bytes", Stream().Header(1).Record(RecordType::ArraySinglePrimitive).I32(1).I32(0x7FFFFFFF).Byte(8).End(),
        "truncated");
    // 65536 times 65536 is 2^32, which is 0 in 32-bit arithmetic, so the product has to be formed
    // in a wider type to be caught.
    add("2^31 elements", Stream().Header(1).Record(RecordType::BinaryArray).I32(1).Byte(2).I32(2).I32(65536).I32(65536).Byte(0).Byte(8).End(),
        "more than 2^31");
    add("negative length", Stream().Header(1).Record(RecordType::ArraySingleObject).I32(1).I32(-1).End(), "negative array length");
    // Each name takes at least its length byte, so a billion members cannot fit in what is left.
    add("huge member count", Stream().Header(1).Record(RecordType::SystemClassWithMembers).I32(1).Str("C").I32(1 << 30).End(),
        "exceeds the stream");
    // The prefix FF 7F decodes to 127 + 127 * 128 = 16383 bytes, far more than follow.
    add("string past end", Stream().Header(1).Record(RecordType::BinaryObjectString).I32(1).Byte(0xFF).Byte(0x7F).End(), "runs past the end");
    // Four bytes already supply 28 bits, and the fifth sets seven more where a non-negative 32-bit
    // length has room for three.
    add("six-byte length", Stream().Header(1).Record(RecordType::BinaryObjectString).I32(1).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0x7F).End(),
        "length prefix out of range");
    add("duplicate id", Stream().Header(1).Ints(1, {}).Ints(1, {}).End(), "defined twice");
    add("object id 0", Stream().Header(1).Ints(0, {}).End(), "object id 0");
    add("unknown metadata", Stream().Header(1).Record(RecordType::ClassWithId).I32(2).I32(9).End(), "metadata 9");
    add("undefined library", Stream().Header(1).Record(RecordType::ClassWithMembers).I32(1).Str("C").I32(0).I32(5).End(), "library id 5");
    // A run of nulls fills several array slots, but here a single class member is waiting for its
    // value.
    add("null run outside array", Stream().Header(1).Record(RecordType::SystemClassWithMembers).I32(1).Str("C").I32(1).Str("m")
                                      .Record(RecordType::ObjectNullMultiple256).Byte(3).End(),
        "outside an array");
    add("null run too long", Stream().Header(1).Record(RecordType::ArraySingleObject).I32(1).I32(2)
                                 .Record(RecordType::ObjectNullMultiple256).Byte(3).End(),
        "passes the end");
    add("bad primitive", Stream().Header(1).Record(RecordType::ArraySinglePrimitive).I32(1).I32(1).Byte(4).End(), "invalid primitive type 4");
    // Array kind 0 has one dimension, which contradicts rank 2; a two-dimensional array is written
    // with kind 2.
    add("bad rank", Stream().Header(1).Record(RecordType::BinaryArray).I32(1).Byte(0).I32(2).I32(1).I32(1).Byte(0).Byte(8).End(),
        "rank 2");
    add("root not there", Stream().Header(5).Ints(1, {}).End(), "root object 5");
    // From here on some streams are well formed but hold the wrong thing, which gets its own fault
    // kind.
    add("root is an array", Stream().Header(1).Ints(1, {}).End(), "not a class record", RecordFault::WrongType);
    add("root is another class", Stream().Header(1).Record(RecordType::SystemClassWithMembers).I32(1).Str("Other").I32(0).End(),
        "has no member buildingsSerializable", RecordFault::WrongType);
    add("no object", Stream().Header(0).End(), "holds no object", RecordFault::NoObject);
    {
        Stream s = MinimalRecord(2, 1);
        // The array has one slot, so a _size of 2 would read beyond it.
        add("size above capacity", s.End(), "_size 2 exceeds");
    }
    {
        // The building from MinimalRecord takes slot 0 and the appended null slot 1, which is the
        // index the message names. The null lies within _size and so counts as a missing building,
        // not as spare room.
        Stream s = MinimalRecord(2, 2);
        add("null building", s.Record(RecordType::ObjectNull).End(), "buildingsSerializable[1] is null");
    }
    {
        Stream s = MinimalRecord(2, 2);
        // Forward references are allowed, so an unknown id is known to be wrong only when no later
        // record defines it.
        add("dangling reference", s.Ref(77).End(), "object 77");
    }
    {
        Stream deep;
        deep.Header(1);
        // The only member of each class is the next class, so every record goes one level deeper.
        // The stream then simply stops, and the depth limit has to act before the missing data is
        // noticed.
        for (int i = 0; i < 100; ++i) deep.Record(RecordType::SystemClassWithMembers).I32(i + 1).Str("N").I32(1).Str("n");
        add("deep nesting", deep, "nested too deeply");
    }
    return cases;
}

TEST(RecordReader, RefusesHostileStreamsWithWhatAndWhere) {
    for (const Hostile& c : HostileStreams()) {
        const RecordResult got = Decode(c.bytes);
        ASSERT_FALSE(got.ok()) << c.name;
        EXPECT_NE(got.error().error.what.find(c.says), std::string::npos)
            << c.name << ": expected \"" << c.says << "\" in \"" << got.error().ToString() << "\"";
        // The cast to int lets gtest print the two kinds as numbers.
        EXPECT_EQ(int(got.error().fault), int(c.fault)) << c.name << ": " << got.error().ToString();
        // An offset equal to the size is allowed, as it marks the point where the data ran out.
        EXPECT_LE(got.error().error.offset, c.bytes.size()) << c.name;
    }
}

TEST(RecordReader, EveryTruncationIsAnError) {
    const std::vector<uint8_t> full = EncodeRecordStream(Sample(3));
    // Tries each length below 2000 and every 97th after that, since the grid alone adds 57600
    // bytes. The full length is left out because it decodes.
    for (size_t n = 0; n < full.size(); n += (n < 2000 ? 1 : 97)) {
        const RecordResult got = DecodeRecordStream(full.data(), n);
        ASSERT_FALSE(got.ok()) << "prefix of " << n << " bytes";
    }
}

TEST(RecordReader, FlippedBytesNeverCrash) {
    std::vector<uint8_t> bytes = ReadFixture("legacy-shape.bin");
    std::mt19937 random(5);
    for (int i = 0; i < 3000; ++i) {
        std::vector<uint8_t> bent = bytes;
        const size_t at = random() % 1200;  // the records before the grid's bulk values
        bent[at] = uint8_t(random());
        const RecordResult got = Decode(bent);
        // Success is allowed: the new byte may equal the old one or merely change a stored value.
        // Only the offset of a refusal is checked.
        if (!got.ok()) {
            EXPECT_LE(got.error().error.offset, bent.size());
        }
    }
}

TEST(RecordReader, GridOfAnotherSizeIsRefused) {
    Stream s;
    s.Header(1).Library(2, "L");
    s.Record(RecordType::ClassWithMembers).I32(1).Str("R").I32(4).Str("buildingsSerializable").Str("unlockedTechs")
        .Str("unlockedAreas").Str("obstaclesPositions").I32(2);
    // Techs and areas both point at object 4, so one array serves two members.
    s.Ref(3).Ref(4).Ref(4).Ref(5);
    s.Record(RecordType::BinaryArray).I32(3).Byte(0).I32(1).I32(0).Byte(uint8_t(BinaryType::Object));
    s.Ints(4, {});
    s.Record(RecordType::BinaryArray).I32(5).Byte(2).I32(2).I32(2).I32(3).Byte(0).Byte(8);
    // All six values of the 2x3 grid are present, which leaves its size as the only thing to
    // refuse.
    for (int i = 0; i < 6; ++i) s.I32(i);
    s.End();
    const RecordResult got = Decode(s.bytes);
    ASSERT_FALSE(got.ok());
    EXPECT_NE(got.error().error.what.find("2x3, not 120x120"), std::string::npos) << got.error().ToString();
}

TEST(RecordText, SaysWhichLayerIsBroken) {
    // Eight characters pass the length check, so it is the padding before the x that fails, in the
    // Base64 layer. rfind with position 0 tests whether the message starts with the given words.
    const RecordResult badText = DecodeRecordText("AAEAAA=x");
    ASSERT_FALSE(badText.ok());
    EXPECT_EQ(badText.error().error.what.rfind("record text: ", 0), 0u) << badText.error().ToString();
    // This is valid Base64, but its four bytes end inside the stream header, so the error must
    // come from the next layer.
    const RecordResult badStream = DecodeRecordText(EncodeBase64(std::vector<uint8_t>{0, 1, 0, 0}));
    ASSERT_FALSE(badStream.ok());
    EXPECT_EQ(badStream.error().error.what.rfind("record stream: ", 0), 0u) << badStream.error().ToString();
}

}  // namespace
}  // namespace persistence
