// Writing NewPlayerData as BinaryFormatter lays it out, and mapping any stream's object graph
// back onto the record by member names.
#include "game/persistence/RecordCodec.h"

#include <array>
#include <cstring>
#include <limits>

#include "game/persistence/Base64.h"
#include "game/persistence/NrbfReader.h"
#include "game/persistence/NrbfWriter.h"

namespace persistence {

namespace {

using namespace nrbf;

// Object ids of the written stream. The list's item array takes the id after the grid, 7, or the
// grid's own 6 when the record has none, and the buildings are numbered on from there.
// EncodeRecordStream and WrittenLayoutReader both depend on these numbers; RecordMapper follows
// whatever references it finds.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kListId = 3;
constexpr int32_t kTechsId = 4;
constexpr int32_t kAreasId = 5;
constexpr int32_t kGridId = 6;

constexpr const char* kBuildingClass = "BuildingSerializable";

// The type argument carries its library name inside the text. The record's member type and the
// list's own class record both use this string, so they agree.
std::string ListClassName() {
    return std::string("System.Collections.Generic.List`1[[") + kBuildingClass + ", " + kRecordLibrary + "]]";
}

MemberType Primitive(PrimitiveType t) { return {BinaryType::Primitive, t, {}, 0}; }

// Names and types are parallel lists, and their order is the order in which the member values must
// follow the class record: three references from WriteRecordHead, then the grid reference or a
// null.
const ClassLayout& RecordLayout() {
    static const ClassLayout layout{
        "NewPlayerData",
        {"buildingsSerializable", "unlockedTechs", "unlockedAreas", "obstaclesPositions"},
        {{BinaryType::SystemClass, PrimitiveType::Int32, ListClassName(), 0},
         {BinaryType::PrimitiveArray, PrimitiveType::Int32, {}, 0},
         {BinaryType::PrimitiveArray, PrimitiveType::Int32, {}, 0},
         {BinaryType::SystemClass, PrimitiveType::Int32, "System.Int32[,]", 0}}};
    return layout;
}

// The item array is a separate object reached by a reference, while _size and _version stand
// inline after it as plain Int32 values.
const ClassLayout& ListLayout() {
    static const ClassLayout layout{
        ListClassName(),
        {"_items", "_size", "_version"},
        {{BinaryType::Class, PrimitiveType::Int32, std::string(kBuildingClass) + "[]", kLibraryId},
         Primitive(PrimitiveType::Int32),
         Primitive(PrimitiveType::Int32)}};
    return layout;
}

// Member order fixes the bytes of each building: 4 for the type, 8 for the lifetime and 4 each for
// x and y. EncodeRecordStream writes in this order and BuildingRecords reads at these offsets, so
// the three must change together.
const ClassLayout& BuildingLayout() {
    static const ClassLayout layout{
        kBuildingClass,
        {"buildingType", "lifetime", "x", "y"},
        {Primitive(PrimitiveType::Int32), Primitive(PrimitiveType::Double), Primitive(PrimitiveType::Int32),
         Primitive(PrimitiveType::Int32)}};
    return layout;
}

// Walks the graph from the root along the record's known shape; every step checks what it finds,
// so a hostile graph (cycles, wrong kinds) ends in an error, never in a loop.
class RecordMapper {
public:
    // Keeps a reference, so the graph must outlive the mapper.
    explicit RecordMapper(const Graph& graph) : graph_(graph) {}

    // Builds the record member by member and returns the first fault found. A partly filled record
    // is never returned.
    RecordResult Map() {
        // Offset 1 is where the header's root id stands, right after the record type byte.
        if (graph_.rootId == 0) return RecordError{RecordFault::NoObject, Fault("stream holds no object", 1)};
        const ObjectEntry* root = graph_.Find(graph_.rootId);
        if (!root) return Malformed("root object " + std::to_string(graph_.rootId) + " is not in the stream", 1);
        if (root->kind != ObjectEntry::Kind::Class) {
            return RecordError{RecordFault::WrongType, Fault("the stored object is not a class record", root->offset)};
        }
        const ClassObject& object = graph_.classes[root->index];
        const ClassMeta& meta = graph_.metas[object.meta];
        // Checked before any value is read, because Member uses the index it gets without testing
        // for a missing name. A readable object without these members counts as the wrong type,
        // not as a malformed stream.
        for (const char* member : {"buildingsSerializable", "unlockedTechs", "unlockedAreas"}) {
            if (meta.MemberIndex(member) < 0) {
                return RecordError{RecordFault::WrongType,
                                   Fault("the stored object " + meta.name + " has no member " + member, root->offset)};
            }
        }
        NewPlayerData record;
        if (!Buildings(Member(object, "buildingsSerializable"), record.buildingsSerializable) ||
            !Ints(Member(object, "unlockedTechs"), "unlockedTechs", record.unlockedTechs) ||
            !Ints(Member(object, "unlockedAreas"), "unlockedAreas", record.unlockedAreas)) {
            return error_;
        }
        // The grid is optional: an object whose class lacks the member still gives a record, just
        // without obstacles.
        if (meta.MemberIndex("obstaclesPositions") >= 0 && !Grid(Member(object, "obstaclesPositions"), record)) {
            return error_;
        }
        return record;
    }

private:
    // An object's values lie together in the order of its class metadata, so the third member is
    // at firstValue + 2. The member must exist; callers test MemberIndex first.
    const Value& Member(const ClassObject& object, const char* name) const {
        const ClassMeta& meta = graph_.metas[object.meta];
        return graph_.values[object.firstValue + size_t(meta.MemberIndex(name))];
    }

    // The object a member points to; a null member gives nullptr with no error.
    bool Target(const Value& v, const std::string& what, const ObjectEntry*& out) {
        out = nullptr;
        if (v.kind == Value::Kind::Null) return true;
        if (v.kind != Value::Kind::Reference) return Fail(what + " is a primitive value, not an object", v.offset);
        // Find gives null for an unknown id, which is a fault here, unlike a null member, which
        // the caller has to judge.
        out = graph_.Find(v.ref);
        return out || Fail(what + " refers to object " + std::to_string(v.ref) + ", which is not in the stream", v.offset);
    }

    // Adds the kind check to Target. A null member still passes with out left null, which is what
    // Grid needs.
    bool Deref(const Value& v, ObjectEntry::Kind kind, const std::string& what, const ObjectEntry*& out) {
        if (!Target(v, what, out)) return false;
        if (out && out->kind != kind) {
            return Fail(what + (kind == ObjectEntry::Kind::Array ? " is not an array" : " is not a class record"),
                        out->offset);
        }
        return true;
    }

    // The strictest of the three lookups: after true, out points to an object of the wanted kind.
    bool Required(const Value& v, ObjectEntry::Kind kind, const std::string& what, const ObjectEntry*& out) {
        if (!Deref(v, kind, what, out)) return false;
        return out || Fail(what + " is null", v.offset);
    }

    // Takes the buildings either as a plain array or as a class with _items and _size. The list is
    // recognised by those two members, not by its class name.
    bool Buildings(const Value& v, std::vector<BuildingSerializable>& out) {
        const std::string what = "buildingsSerializable";
        const ObjectEntry* entry = nullptr;
        if (!Target(v, what, entry)) return false;
        if (!entry) return Fail(what + " is null", v.offset);
        if (entry->kind == ObjectEntry::Kind::String) return Fail(what + " is a string", entry->offset);
        if (entry->kind == ObjectEntry::Kind::Array) {  // stored as a plain array
            const ArrayObject& items = graph_.arrays[entry->index];
            return Elements(items, items.count, entry->offset, out);
        }
        const ClassObject& list = graph_.classes[entry->index];
        const ClassMeta& meta = graph_.metas[list.meta];
        if (meta.MemberIndex("_items") < 0 || meta.MemberIndex("_size") < 0) {
            return Fail(what + " (" + meta.name + ") is not a list: no _items and _size", entry->offset);
        }
        const Value& size = Member(list, "_size");
        // The sign is checked first, so the comparison with the array's count below works on a
        // real count.
        if (!size.IsInteger() || size.AsInt64() < 0) return Fail(what + "._size is not a count", size.offset);
        const ObjectEntry* itemsEntry = nullptr;
        if (!Required(Member(list, "_items"), ObjectEntry::Kind::Array, what + "._items", itemsEntry)) return false;
        const ArrayObject& items = graph_.arrays[itemsEntry->index];
        if (size.AsInt64() > items.count) {
            return Fail(what + "._size " + std::to_string(size.AsInt64()) + " exceeds its array of " +
                            std::to_string(items.count),
                        size.offset);
        }
        // Only the first _size items are read. A list with capacity 4 and size 3 gives three
        // buildings, and its spare slot is never looked at.
        return Elements(items, size.AsInt64(), itemsEntry->offset, out);
    }

    bool Elements(const ArrayObject& items, int64_t count, size_t offset, std::vector<BuildingSerializable>& out) {
        if (items.lengths.size() != 1 || items.raw) return Fail("buildingsSerializable items are not objects", offset);
        out.reserve(size_t(count));
        // entries holds index and value pairs in rising order and may leave out null slots, so
        // this cursor runs beside i. With entries for 0 and 2, the step for i = 1 finds index 2
        // and reports item 1 as null.
        size_t next = 0;
        for (int64_t i = 0; i < count; ++i) {
            // A lambda, so that the text is put together only when there is a fault to report and
            // not for every building.
            const auto what = [i] { return "buildingsSerializable[" + std::to_string(i) + "]"; };
            if (next >= items.entries.size() || items.entries[next].first != i) return Fail(what() + " is null", offset);
            const Value& v = items.entries[next++].second;
            // The usual case is tested directly without building a name. Whenever this test fails,
            // Required fails as well and supplies the matching message.
            const ObjectEntry* entry = v.kind == Value::Kind::Reference ? graph_.Find(v.ref) : nullptr;
            if (!entry || entry->kind != ObjectEntry::Kind::Class) {  // let the general path word the fault
                if (!Required(v, ObjectEntry::Kind::Class, what(), entry)) return false;
            }
            BuildingSerializable b;
            if (!Building(graph_.classes[entry->index], b)) {
                // An offset of 0 means the member is missing and has no place of its own, so the
                // building's offset is reported instead.
                return Fail(what() + "." + fieldFault_, fieldOffset_ ? fieldOffset_ : entry->offset);
            }
            out.push_back(b);
        }
        return true;
    }

    // Member faults of a building are worded once the caller knows which building it was.
    bool Building(const ClassObject& object, BuildingSerializable& b) {
        // The members are read in turn and the first one that fails stops the chain, so
        // fieldFault_ describes that member.
        const std::array<int, 4>& slots = BuildingSlots(object.meta);
        return Int(object, slots[0], "buildingType", b.buildingType) &&
               Real(object, slots[1], "lifetime", b.lifetime) && Int(object, slots[2], "x", b.x) &&
               Int(object, slots[3], "y", b.y);
    }

    // Buildings share one class metadata: member positions are looked up once per metadata.
    const std::array<int, 4>& BuildingSlots(size_t meta) {
        // A building with different metadata refreshes the slots. A name the class lacks leaves a
        // negative slot, which Field turns into a fault.
        if (meta != slotsMeta_) {
            slotsMeta_ = meta;
            const ClassMeta& m = graph_.metas[meta];
            slots_ = {m.MemberIndex("buildingType"), m.MemberIndex("lifetime"), m.MemberIndex("x"), m.MemberIndex("y")};
        }
        return slots_;
    }

    const Value* Field(const ClassObject& object, int slot, const char* name) {
        if (slot < 0) {
            FieldFault(std::string(name) + " is missing", 0);
            return nullptr;
        }
        return &graph_.values[object.firstValue + size_t(slot)];
    }

    // Returns false so that a reader can report and leave in one statement. The text names only
    // the member; Elements puts the building's index in front.
    bool FieldFault(std::string what, size_t offset) {
        fieldFault_ = std::move(what);
        fieldOffset_ = offset;
        return false;
    }

    bool Int(const ClassObject& object, int slot, const char* name, int32_t& out) {
        const Value* v = Field(object, slot, name);
        if (!v) return false;
        // The value counts, not the width it was stored with: a 64-bit 7 is accepted, while
        // 3000000000 is refused because it would not survive the cast below.
        if (!v->IsInteger() || v->AsInt64() < std::numeric_limits<int32_t>::min() ||
            v->AsInt64() > std::numeric_limits<int32_t>::max()) {
            return FieldFault(std::string(name) + " is not a 32-bit integer", v->offset);
        }
        out = int32_t(v->AsInt64());
        return true;
    }

    bool Real(const ClassObject& object, int slot, const char* name, double& out) {
        const Value* v = Field(object, slot, name);
        if (!v) return false;
        // Whole numbers and single precision are accepted too and widened to double; other
        // primitives, such as a boolean, are refused.
        const bool number = v->IsInteger() || (v->kind == Value::Kind::Primitive &&
                                               (v->type == PrimitiveType::Double || v->type == PrimitiveType::Single));
        if (!number) return FieldFault(std::string(name) + " is not a number", v->offset);
        out = v->AsDouble();
        return true;
    }

    bool Int32Elements(const ObjectEntry& entry, const std::string& what, size_t rank, std::vector<int32_t>& out) {
        const ArrayObject& array = graph_.arrays[entry.index];
        // rank is 1 for the tech and area lists and 2 for the grid. The array must hold raw Int32
        // data, because RawInt32 reads elements straight from it by flat index.
        if (array.lengths.size() != rank || !array.raw || array.element.primitive != PrimitiveType::Int32) {
            return Fail(what + " is not " + (rank == 1 ? "an int array" : "a two-dimensional int array"), entry.offset);
        }
        out.resize(size_t(array.count));
        for (int64_t i = 0; i < array.count; ++i) out[size_t(i)] = graph_.RawInt32(array, i);
        return true;
    }

    // Unlike the grid, these arrays may not be null; an empty array is fine and gives an empty
    // vector.
    bool Ints(const Value& v, const char* what, std::vector<int32_t>& out) {
        const ObjectEntry* entry = nullptr;
        return Required(v, ObjectEntry::Kind::Array, what, entry) && Int32Elements(*entry, what, 1, out);
    }

    bool Grid(const Value& v, NewPlayerData& record) {
        const ObjectEntry* entry = nullptr;
        if (!Deref(v, ObjectEntry::Kind::Array, "obstaclesPositions", entry)) return false;
        if (!entry) return true;  // records of older versions carry none
        const ArrayObject& array = graph_.arrays[entry->index];
        // Sizes are compared only when there are two dimensions. Any other rank goes on to
        // Int32Elements, which refuses it with its own message.
        if (array.lengths.size() == 2 &&
            (array.lengths[0] != ObstacleGrid::kSize || array.lengths[1] != ObstacleGrid::kSize)) {
            return Fail("obstaclesPositions is " + std::to_string(array.lengths[0]) + "x" +
                            std::to_string(array.lengths[1]) + ", not 120x120",
                        entry->offset);
        }
        // The grid has to exist before its cells can be filled. If filling fails, Map returns the
        // error and drops the record with it.
        record.obstaclesPositions.emplace();
        return Int32Elements(*entry, "obstaclesPositions", 2, record.obstaclesPositions->Cells());
    }

    // Stores the fault for Map to return and gives false, so checks can be chained with || and &&.
    bool Fail(std::string what, size_t offset) {
        error_ = Fault("record stream: " + std::move(what), offset);
        return false;
    }

    RecordResult Malformed(std::string what, size_t offset) {
        Fail(std::move(what), offset);
        return error_;
    }

    const Graph& graph_;
    CodecError error_;
    std::string fieldFault_;
    size_t fieldOffset_ = 0;
    // No metadata has this index, so the first building always triggers the lookup in
    // BuildingSlots.
    size_t slotsMeta_ = size_t(-1);
    std::array<int, 4> slots_{};
};

// Streams laid out exactly as EncodeRecordStream writes them, which is also how BinaryFormatter
// lays out the record (any _version, spare list capacity as null runs), read straight into the
// record without building the object graph. Every byte is checked against that layout; on any
// difference it gives up and the general reader takes the stream, which also words the faults.
// The stream up to the record's first three members: header, library, the record's class
// and the references to the list and the two arrays.
void WriteRecordHead(NrbfWriter& w) {
    // EncodeRecordStream and WrittenLayoutReader both take the head from here, so a change to it
    // reaches writing and fast reading alike.
    w.Header(kRootId);
    w.Library(kLibraryId, kRecordLibrary);
    w.ClassWithMembersAndTypes(kRootId, RecordLayout(), kLibraryId);
    // These point forward to objects that come later in the stream. The fourth member is left to
    // the caller, since it depends on whether there is a grid.
    w.MemberReference(kListId);
    w.MemberReference(kTechsId);
    w.MemberReference(kAreasId);
}

class WrittenLayoutReader {
public:
    // Borrows the bytes and moves at_ forward as parts match. It is not moved back after a
    // mismatch, so a reader that has returned false is spent.
    WrittenLayoutReader(const uint8_t* data, size_t size) : at_(data), end_(data + size) {}

    bool Read(NewPlayerData& record) {
        // The expected bytes come from the writer itself and are made once, on the first read.
        static const std::vector<uint8_t> head = Written(WriteRecordHead);
        static const std::vector<uint8_t> list =
            Written([](NrbfWriter& w) { w.SystemClassWithMembersAndTypes(kListId, ListLayout()); });
        // Written with no values, this is the grid's record up to its cells, which Values reads
        // separately.
        static const std::vector<uint8_t> gridHead = Written([](NrbfWriter& w) {
            w.Int32Grid(kGridId, {ObstacleGrid::kSize, ObstacleGrid::kSize}, {});
        });
        if (!Expect(head)) return false;
        // Only looks at the byte without taking it, because Reference expects to consume the
        // record type itself.
        const bool hasGrid = Remaining() > 0 && *at_ == uint8_t(RecordType::MemberReference);
        if (hasGrid ? !Reference(kGridId) : !Expect(uint8_t(RecordType::ObjectNull))) return false;
        const int32_t itemsId = hasGrid ? kGridId + 1 : kGridId;
        int32_t size = 0, version = 0;
        // The values follow the list's member order: item reference, size, version. The version is
        // read to get past it, and any number is accepted.
        if (!Expect(list) || !Reference(itemsId) || !Int32(size) || !Int32(version) || size < 0 ||
            !Ints(kTechsId, record.unlockedTechs) || !Ints(kAreasId, record.unlockedAreas)) {
            return false;
        }
        if (hasGrid) {
            // Values reads as many numbers as the vector already holds, so the grid has to be
            // created first.
            record.obstaclesPositions.emplace();
            if (!Expect(gridHead) || !Values(record.obstaclesPositions->Cells())) return false;
        }
        // The message end must also be the end of the data; a stream with extra bytes behind it
        // goes to the general reader.
        return Buildings(itemsId, size, record.buildingsSerializable) &&
               Expect(uint8_t(RecordType::MessageEnd)) && at_ == end_;
    }

private:
    // One byte of record type and four of object id.
    static constexpr size_t kReferenceBytes = 5;
    // 4 for the type, 8 for the lifetime, 4 for x and 4 for y.
    static constexpr size_t kBuildingValueBytes = 20;
    // One byte of record type, the object's own id and the id of the object whose metadata it
    // shares.
    static constexpr size_t kClassWithIdBytes = 9;

    template <class F>
    static std::vector<uint8_t> Written(F&& write) {
        NrbfWriter w;
        write(w);
        return std::move(w.Bytes());
    }

    size_t Remaining() const { return size_t(end_ - at_); }

    static uint32_t Load32(const uint8_t* p) {
        // Put together byte by byte, so the result depends neither on the machine's byte order nor
        // on alignment. The casts come before the shifts to keep the top byte out of a signed int.
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }

    // Does no bounds check; a caller must have made sure of the bytes beforehand, as References
    // and BuildingRecords do for their whole run.
    int32_t Int32At(size_t ahead) const { return int32_t(Load32(at_ + ahead)); }

    bool Expect(const std::vector<uint8_t>& bytes) {
        if (Remaining() < bytes.size() || std::memcmp(at_, bytes.data(), bytes.size()) != 0) {
            return false;
        }
        at_ += bytes.size();
        return true;
    }

    bool Expect(uint8_t byte) {
        if (Remaining() < 1 || *at_ != byte) return false;
        ++at_;
        return true;
    }

    bool Int32(int32_t& out) {
        if (Remaining() < 4) return false;
        out = int32_t(Load32(at_));
        at_ += 4;
        return true;
    }

    // The id must be exactly the one the writer would have given; a stream numbered differently is
    // left to the general reader.
    bool Reference(int32_t id) {
        int32_t got = 0;
        return Expect(uint8_t(RecordType::MemberReference)) && Int32(got) && got == id;
    }

    bool Values(std::vector<int32_t>& out) {
        // Divides what is left instead of multiplying the count, which cannot overflow.
        if (Remaining() / 4 < out.size()) return false;
        for (size_t i = 0; i < out.size(); ++i) out[i] = int32_t(Load32(at_ + 4 * i));
        at_ += 4 * out.size();
        return true;
    }

    bool Ints(int32_t id, std::vector<int32_t>& out) {
        int32_t got = 0, length = 0;
        // The head is the record type, id, length and element type, 10 bytes in all, so an array
        // of three numbers takes 22. The length is held against the bytes left before resize, so a
        // wild length never leads to a large allocation.
        if (!Expect(uint8_t(RecordType::ArraySinglePrimitive)) || !Int32(got) || got != id ||
            !Int32(length) || length < 0 || !Expect(uint8_t(PrimitiveType::Int32)) ||
            Remaining() / 4 < size_t(length)) {
            return false;
        }
        out.resize(size_t(length));
        return Values(out);
    }

    // The item array, its references and the list's spare capacity, then the buildings.
    bool Buildings(int32_t itemsId, int32_t size, std::vector<BuildingSerializable>& out) {
        if (Remaining() < 14) return false;
        // Read ahead of its turn: 1 byte of type, 4 of id, 1 of shape and 4 of rank come before
        // it. The head is then written anew with this length and compared, which checks every
        // other field.
        const int32_t length = int32_t(Load32(at_ + 10));  // after record type, id, shape and rank
        const auto array = [&](NrbfWriter& w) {
            w.ClassArray(itemsId, length, kBuildingClass, kLibraryId);
        };
        // The length may exceed the size, since a list keeps spare capacity: 8 slots for 5
        // buildings means five references and then exactly three nulls. The test against size also
        // rules out a negative length.
        if (length < size || !Expect(Written(array)) || !References(itemsId + 1, size) ||
            !NullRuns(int64_t(length) - size)) {
            return false;
        }
        // An empty list has no building and therefore no class record to expect.
        return size == 0 || BuildingRecords(itemsId + 1, size, out);
    }

    // References to `count` objects numbered on from `firstId`.
    bool References(int32_t firstId, int32_t count) {
        // One check covers the whole run, so the loop can read without testing each step.
        if (Remaining() / kReferenceBytes < size_t(count)) return false;
        for (int32_t i = 0; i < count; ++i, at_ += kReferenceBytes) {
            const bool next =
                at_[0] == uint8_t(RecordType::MemberReference) && Int32At(1) == firstId + i;
            if (!next) return false;
        }
        return true;
    }

    // The first building with its class record, the others naming its metadata.
    bool BuildingRecords(int32_t firstId, int32_t count, std::vector<BuildingSerializable>& out) {
        const auto first = [&](NrbfWriter& w) {
            w.ClassWithMembersAndTypes(firstId, BuildingLayout(), kLibraryId);
        };
        // The first building needs 20 bytes after its class record and each further one 29, so
        // three need 20 + 2 * 29 = 78. The count must be at least 1 here, which Buildings ensures
        // by returning early for 0.
        if (!Expect(Written(first)) || Remaining() < kBuildingValueBytes ||
            (Remaining() - kBuildingValueBytes) / (kClassWithIdBytes + kBuildingValueBytes) <
                size_t(count - 1)) {
            return false;
        }
        out.resize(size_t(count));
        for (int32_t i = 0; i < count; ++i) {
            if (i > 0) {
                // Record type, own id and metadata id have to match; ids run on without gaps and
                // all name the first building.
                const bool same = at_[0] == uint8_t(RecordType::ClassWithId) &&
                                  Int32At(1) == firstId + i && Int32At(5) == firstId;
                if (!same) return false;
                at_ += kClassWithIdBytes;
            }
            BuildingSerializable& b = out[size_t(i)];
            b.buildingType = Int32At(0);
            // The two halves are joined as an integer and copied bit for bit, so the double keeps
            // its exact value.
            const uint64_t lifetime = uint64_t(Load32(at_ + 4)) | uint64_t(Load32(at_ + 8)) << 32;
            std::memcpy(&b.lifetime, &lifetime, sizeof b.lifetime);
            b.x = Int32At(12);
            b.y = Int32At(16);
            at_ += kBuildingValueBytes;
        }
        return true;
    }

    // The unused capacity of the list: nulls, one by one or in runs, exactly `count` of them.
    bool NullRuns(int64_t count) {
        while (count > 0) {
            if (Remaining() < 1) return false;
            const RecordType type = RecordType(*at_++);
            int64_t run = 1;
            // The short form holds its count in one byte, the long form in four, and a plain null
            // record stands for one. A gap of 300 may come as one long run or as 255 and 45.
            if (type == RecordType::ObjectNullMultiple256) {
                if (Remaining() < 1) return false;
                run = *at_++;
            } else if (type == RecordType::ObjectNullMultiple) {
                int32_t n = 0;
                if (!Int32(n)) return false;
                run = n;
            } else if (type != RecordType::ObjectNull) {
                return false;
            }
            // A run of zero would make no progress, and one beyond the rest would claim slots the
            // array does not have.
            if (run < 1 || run > count) return false;
            count -= run;
        }
        return true;
    }

    const uint8_t* at_;
    const uint8_t* end_;
};

}  // namespace

// When lifetimeOffsets is given, the byte position of each building's lifetime is appended to it
// in building order. Entries already in the vector are kept.
std::vector<uint8_t> EncodeRecordStream(const NewPlayerData& record, std::vector<size_t>* lifetimeOffsets) {
    const int32_t count = int32_t(record.buildingsSerializable.size());
    const bool hasGrid = record.obstaclesPositions.has_value();
    const int32_t itemsId = hasGrid ? kGridId + 1 : kGridId;
    NrbfWriter w;
    // Only an estimate to avoid regrowth. A building takes 34 bytes, 5 for its reference and 29
    // for its record; 14400 is the number of cells in a 120 by 120 grid.
    w.Bytes().reserve(size_t(1024 + 40 * count + (hasGrid ? 4 * 14400 : 0) +
                             4 * (record.unlockedTechs.size() + record.unlockedAreas.size())));
    // From here on the order of records must match WrittenLayoutReader::Read. If the two differ,
    // decoding drops to the slower graph reader.
    WriteRecordHead(w);
    if (hasGrid) {
        w.MemberReference(kGridId);
    } else {
        w.ObjectNull();
    }
    w.SystemClassWithMembersAndTypes(kListId, ListLayout());
    w.MemberReference(itemsId);
    w.Int32(count);  // _size
    w.Int32(count);  // _version: one per Add, as a list built by adding has it
    w.Int32Array(kTechsId, record.unlockedTechs);
    w.Int32Array(kAreasId, record.unlockedAreas);
    if (hasGrid) w.Int32Grid(kGridId, {ObstacleGrid::kSize, ObstacleGrid::kSize}, record.obstaclesPositions->Cells());
    // The array is exactly as long as the list, with no spare capacity, so no null records follow
    // the references.
    w.ClassArray(itemsId, count, kBuildingClass, kLibraryId);
    for (int32_t i = 0; i < count; ++i) w.MemberReference(itemsId + 1 + i);
    for (int32_t i = 0; i < count; ++i) {
        const BuildingSerializable& b = record.buildingsSerializable[size_t(i)];
        // The first building carries the full class description, and the others point to it by its
        // id, which saves repeating the names and types.
        if (i == 0) {
            w.ClassWithMembersAndTypes(itemsId + 1, BuildingLayout(), kLibraryId);
        } else {
            w.ClassWithId(itemsId + 1 + i, itemsId + 1);
        }
        w.Int32(b.buildingType);
        // Taken just before the lifetime is written, so it marks the first of its 8 bytes, the
        // form PutDouble writes.
        if (lifetimeOffsets) lifetimeOffsets->push_back(w.Bytes().size());
        w.Double(b.lifetime);
        w.Int32(b.x);
        w.Int32(b.y);
    }
    w.MessageEnd();
    // Bytes() returns a reference, so without the move the whole buffer would be copied.
    return std::move(w.Bytes());
}

RecordResult DecodeRecordStream(const uint8_t* data, size_t size) {
    NewPlayerData record;
    // A failed fast read may leave record half filled. It is not used after that; the general
    // reader starts again from the first byte with its own record.
    if (WrittenLayoutReader(data, size).Read(record)) return record;
    return DecodeRecordStreamByGraph(data, size);
}

// The general way in, for streams with other ids, other record order or further members. It gives
// the same record as the fast path for a stream both can read.
RecordResult DecodeRecordStreamByGraph(const uint8_t* data, size_t size) {
    CodecResult<Graph> graph = NrbfReader::Read(data, size);
    // Puts the layer's name in front and keeps the offset the reader reported.
    if (!graph.ok()) return Fault("record stream: " + graph.error().what, graph.error().offset);
    return RecordMapper(graph.value()).Map();
}

std::string EncodeRecordText(const NewPlayerData& record) { return EncodeBase64(EncodeRecordStream(record)); }

// Base64 faults are marked "record text:", which tells them from the "record stream:" faults found
// after decoding.
RecordResult DecodeRecordText(std::string_view text) {
    CodecResult<std::vector<uint8_t>> bytes = DecodeBase64(text);
    if (!bytes.ok()) return Fault("record text: " + bytes.error().what, bytes.error().offset);
    return DecodeRecordStream(bytes.value().data(), bytes.value().size());
}

}  // namespace persistence
