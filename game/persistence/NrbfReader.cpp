// MS-NRBF stream reading into an object graph, with bounds checks on every count.
#include "game/persistence/NrbfReader.h"

#include <algorithm>
#include <limits>

namespace persistence::nrbf {

namespace {

// Turns the bytes of one MS-NRBF stream into a Graph in a single forward pass with one cursor,
// pos_. After the header, library and object records are taken in turn until MessageEnd, which
// must end the input. Class members and non-primitive array elements go through ReadSlot, which
// can meet a whole object in place and recurse into ReadObject, so the graph's vectors may grow
// while an outer object is half read. Classes and arrays are therefore registered under their ids
// before their contents are read. A failure sets error_ and returns false up the call chain.
constexpr int kMaxDepth = 64;  // inline records nested in members; BinaryFormatter nests none
// Checked before ReadBinaryArray sizes its list of lengths, so a corrupt rank cannot ask for a
// huge allocation.
constexpr int32_t kMaxRank = 32;

// Returns null for a code that is no known record type; Describe relies on this to word its
// message.
const char* RecordName(RecordType t) {
    switch (t) {
        case RecordType::SerializedStreamHeader: return "SerializedStreamHeader";
        case RecordType::ClassWithId: return "ClassWithId";
        case RecordType::SystemClassWithMembers: return "SystemClassWithMembers";
        case RecordType::ClassWithMembers: return "ClassWithMembers";
        case RecordType::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
        case RecordType::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
        case RecordType::BinaryObjectString: return "BinaryObjectString";
        case RecordType::BinaryArray: return "BinaryArray";
        case RecordType::MemberPrimitiveTyped: return "MemberPrimitiveTyped";
        case RecordType::MemberReference: return "MemberReference";
        case RecordType::ObjectNull: return "ObjectNull";
        case RecordType::MessageEnd: return "MessageEnd";
        case RecordType::BinaryLibrary: return "BinaryLibrary";
        case RecordType::ObjectNullMultiple256: return "ObjectNullMultiple256";
        case RecordType::ObjectNullMultiple: return "ObjectNullMultiple";
        case RecordType::ArraySinglePrimitive: return "ArraySinglePrimitive";
        case RecordType::ArraySingleObject: return "ArraySingleObject";
        case RecordType::ArraySingleString: return "ArraySingleString";
        case RecordType::MethodCall: return "MethodCall";
        case RecordType::MethodReturn: return "MethodReturn";
    }
    return nullptr;
}

// True for the records that carry an object id of their own. MethodCall and MethodReturn have
// names above but are not among them, so a stream holding either is rejected. ReadObject sends
// whatever it does not recognise to ReadClass, so its callers must pass this test first.
bool IsObjectRecord(RecordType t) {
    switch (t) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: return true;
        default: return false;
    }
}

std::string Describe(uint8_t code) {
    const char* name = RecordName(RecordType(code));
    return name ? std::string(name) + " record" : "unknown record type " + std::to_string(code);
}

}  // namespace

// The reader lives for one call: the graph is moved out on success, and on failure the partly
// filled graph is dropped with it.
CodecResult<Graph> NrbfReader::Read(const uint8_t* data, size_t size) {
    NrbfReader reader(data, size);
    if (!reader.ReadStream()) return reader.error_;
    // The explicit move is needed because a member of a local object is not moved from implicitly
    // on return.
    return std::move(reader.graph_);
}

NrbfReader::NrbfReader(const uint8_t* data, size_t size) : data_(data), size_(size) {
    // The graph keeps the input pointer because raw arrays are stored as offsets into it, not as
    // copies.
    graph_.data = data;
    graph_.size = size;
    // Room for what a layout record of this size holds (a building takes some 33 bytes for its
    // class record and reference, and has four member values), so the vectors rarely grow.
    graph_.classes.reserve(size / 32);
    graph_.values.reserve(size / 8);
}

// Only this loop accepts MessageEnd; inside a member or element position it is an error, so a
// stream cannot end halfway through an object.
bool NrbfReader::ReadStream() {
    if (!ReadHeader()) return false;
    for (;;) {
        const size_t start = pos_;
        uint8_t code = 0;
        // Replaces the general truncation error that Byte has just set.
        if (!Byte(code)) return Fail("stream ends without a MessageEnd record", start);
        if (RecordType(code) == RecordType::MessageEnd) break;
        if (!ReadTopLevel(RecordType(code), start)) return false;
    }
    // MessageEnd has to be the last byte; trailing data is an error, not ignored.
    if (pos_ != size_) {
        return Fail(std::to_string(size_ - pos_) + " bytes after the MessageEnd record", pos_);
    }
    return true;
}

bool NrbfReader::ReadHeader() {
    uint8_t code = 0;
    if (!Byte(code)) return Fail("empty stream", 0);
    if (RecordType(code) != RecordType::SerializedStreamHeader) {
        return Fail("stream does not begin with a SerializedStreamHeader (found " + Describe(code) + ")", 0);
    }
    int32_t headerId = 0, major = 0, minor = 0;
    // The header id is read only to step over it.
    if (!Int32(graph_.rootId) || !Int32(headerId) || !Int32(major) || !Int32(minor)) return false;
    if (major != kMajorVersion || minor != kMinorVersion) {
        // Offset 9 is where the major version starts: 1 byte of record type, then 4 of root id and
        // 4 of header id.
        return Fail("unsupported stream version " + std::to_string(major) + "." + std::to_string(minor), 9);
    }
    return true;
}

bool NrbfReader::ReadTopLevel(RecordType type, size_t start) {
    if (type == RecordType::BinaryLibrary) return ReadLibrary();
    if (!IsObjectRecord(type)) return Fail(Describe(uint8_t(type)) + " where an object record belongs", start);
    int32_t id = 0;
    // Top-level objects start at depth 0. Their id is needed only for registration, so the local
    // copy is dropped.
    return ReadObject(type, start, id, 0);
}

// Reads one record at the cursor. The caller passes nullRun only where one record may fill several
// positions, as in arrays; class members pass null, and a run of nulls is then an error. When a
// run is read, out keeps only its offset and the length goes to nullRun.
bool NrbfReader::ReadSlot(Value& out, int64_t* nullRun, int depth) {
    for (;;) {
        const size_t start = pos_;
        uint8_t code = 0;
        if (!Byte(code)) return Truncated("a member value");
        const RecordType type = RecordType(code);
        // Reset on each pass, so that after a library record the offset is that of the value
        // itself.
        out = Value{};
        out.offset = start;
        switch (type) {
            case RecordType::BinaryLibrary:
                if (!ReadLibrary()) return false;
                continue;  // a library may precede the record that uses it
            case RecordType::MemberPrimitiveTyped: {
                PrimitiveType p{};
                if (!PrimitiveTypeCode(p)) return false;
                return ReadPrimitive(p, out);
            }
            case RecordType::MemberReference:
                out.kind = Value::Kind::Reference;
                // The id is stored unresolved, since the object it names may come later in the
                // stream.
                return Int32(out.ref);
            case RecordType::ObjectNull: return true;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                if (!nullRun) return Fail(Describe(code) + " outside an array", start);
                int32_t n = 0;
                if (type == RecordType::ObjectNullMultiple256) {
                    uint8_t small = 0;
                    if (!Byte(small)) return false;
                    n = small;
                } else if (!Count(n, "null count")) {
                    return false;
                }
                // A zero run must fail here: ReadElements takes a count of 0 to mean that no run
                // was read, and would count the record as one element.
                if (n < 1) return Fail("null run of length 0", start);
                *nullRun = n;
                return true;
            }
            default:
                if (!IsObjectRecord(type)) return Fail(Describe(code) + " where a member value belongs", start);
                // Each inline object adds several C++ stack frames, so the limit keeps a deeply
                // nested stream from exhausting the stack. Objects at depth 64 can still be read,
                // but may not contain inline objects.
                if (depth >= kMaxDepth) return Fail("records nested too deeply", start);
                out.kind = Value::Kind::Reference;
                // The inline object's id is written to out.ref, so an object in place and a
                // reference to one defined elsewhere look the same in the graph.
                return ReadObject(type, start, out.ref, depth + 1);
        }
    }
}

bool NrbfReader::ReadObject(RecordType type, size_t start, int32_t& id, int depth) {
    switch (type) {
        case RecordType::BinaryObjectString: return ReadString(start, id);
        case RecordType::BinaryArray: return ReadBinaryArray(start, id, depth);
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: return ReadArraySingle(type, start, id, depth);
        default: return ReadClass(type, start, id, depth);
    }
}

bool NrbfReader::ReadLibrary() {
    // The record type byte is already consumed, so the record began one byte back.
    const size_t start = pos_ - 1;
    int32_t id = 0;
    std::string name;
    if (!Int32(id) || !LengthPrefixedString(name)) return false;
    if (!graph_.libraries.emplace(id, std::move(name)).second) {
        return Fail("library id " + std::to_string(id) + " defined twice", start);
    }
    return true;
}

// Handles all five class records. ClassWithId reuses the names and types of an earlier class; the
// other four bring their own and become available for reuse under their object id. Both paths end
// with metaIndex set, and the member values follow in the stream.
bool NrbfReader::ReadClass(RecordType type, size_t start, int32_t& id, int depth) {
    size_t metaIndex = 0;
    if (type == RecordType::ClassWithId) {
        int32_t metadataId = 0;
        if (!Int32(id) || !Int32(metadataId)) return false;
        // Remembers the last lookup, so a run of objects of one class searches the map once. An
        // entry cannot go stale: redefining an id fails in RegisterObject and ends the read.
        if (!lastMeta_ || lastMeta_->first != metadataId) {
            const auto it = graph_.metaByObjectId.find(metadataId);
            if (it == graph_.metaByObjectId.end()) {
                return Fail("ClassWithId refers to class metadata " + std::to_string(metadataId) +
                                " that no earlier record defined",
                            start);
            }
            lastMeta_.emplace(metadataId, it->second);
        }
        metaIndex = lastMeta_->second;
    } else {
        // Records without types leave memberTypes empty, which tells ReadMembers to expect a full
        // record for each member.
        ClassMeta meta;
        if (!ReadClassInfo(meta, id)) return false;
        const bool typed = type == RecordType::ClassWithMembersAndTypes ||
                           type == RecordType::SystemClassWithMembersAndTypes;
        if (typed && !ReadMemberTypes(meta)) return false;
        // The library id comes after the member types in the stream, so it cannot be read any
        // earlier. System classes have none.
        if (type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers) {
            if (!Int32(meta.libraryId) || !NeedLibrary(meta.libraryId, pos_ - 4)) return false;
        }
        metaIndex = graph_.metas.size();
        graph_.metas.push_back(std::move(meta));
        // Only records with their own metadata are entered here, so a ClassWithId cannot name
        // another ClassWithId as its source.
        graph_.metaByObjectId[id] = metaIndex;
    }
    const size_t members = graph_.metas[metaIndex].memberNames.size();
    if (members > Remaining()) return Truncated("member values");  // each takes a byte at least
    const size_t firstValue = graph_.values.size();
    // Claims one contiguous block for this object before any member is read. Nested objects append
    // their blocks after it, so firstValue + i stays correct.
    graph_.values.resize(firstValue + members);
    // The index is the position the push_back below will fill, so nothing may be added to classes
    // between the two. Both must precede ReadMembers, where nested classes take the next
    // positions.
    if (!RegisterObject(id, {ObjectEntry::Kind::Class, graph_.classes.size(), start})) return false;
    graph_.classes.push_back({metaIndex, firstValue});
    return ReadMembers(metaIndex, firstValue, depth);
}

bool NrbfReader::ReadClassInfo(ClassMeta& meta, int32_t& id) {
    int32_t count = 0;
    if (!Int32(id) || !LengthPrefixedString(meta.name) || !Count(count, "member count")) return false;
    // Each name needs at least its one-byte length prefix, so a count above the bytes left is
    // false. Checking first keeps the resize in proportion to the input.
    if (size_t(count) > Remaining()) return Fail("member count " + std::to_string(count) + " exceeds the stream", pos_ - 4);
    meta.memberNames.resize(size_t(count));
    for (std::string& name : meta.memberNames) {
        if (!LengthPrefixedString(name)) return false;
    }
    return true;
}

bool NrbfReader::ReadMemberTypes(ClassMeta& meta) {
    const size_t count = meta.memberNames.size();
    if (count > Remaining()) return Truncated("member types");
    meta.memberTypes.resize(count);
    // The stream holds the kinds of all members first and their extra details afterwards, hence
    // two loops. Members of kinds Int32-primitive, String, Class would read as three kind bytes,
    // then a primitive code, nothing, and a class name with library id.
    for (MemberType& t : meta.memberTypes) {
        uint8_t kind = 0;
        if (!Byte(kind)) return false;
        if (kind > uint8_t(BinaryType::PrimitiveArray)) return Fail("unknown member type kind " + std::to_string(kind), pos_ - 1);
        t.kind = BinaryType(kind);
    }
    for (MemberType& t : meta.memberTypes) {
        switch (t.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                if (!PrimitiveTypeCode(t.primitive)) return false;
                break;
            case BinaryType::SystemClass:
                if (!LengthPrefixedString(t.className)) return false;
                break;
            case BinaryType::Class:
                if (!LengthPrefixedString(t.className) || !Int32(t.libraryId)) return false;
                if (!NeedLibrary(t.libraryId, pos_ - 4)) return false;
                break;
            default: break;
        }
    }
    return true;
}

bool NrbfReader::ReadMembers(size_t metaIndex, size_t firstValue, int depth) {
    const size_t count = graph_.metas[metaIndex].memberNames.size();
    for (size_t i = 0; i < count; ++i) {
        // metas and values may grow while nested records are read: index, never hold references
        const ClassMeta& meta = graph_.metas[metaIndex];
        // Filled as a local and copied in afterwards, because a nested object can reallocate
        // values while ReadSlot is still writing its result.
        Value v;
        // A member declared primitive is stored as bare value bytes with no record type in front,
        // so sending it to ReadSlot would take its first byte for a record code.
        if (!meta.memberTypes.empty() && meta.memberTypes[i].kind == BinaryType::Primitive) {
            v.offset = pos_;
            if (!ReadPrimitive(meta.memberTypes[i].primitive, v)) return false;
        } else if (!ReadSlot(v, nullptr, depth)) {
            return false;
        }
        graph_.values[firstValue + i] = v;
    }
    return true;
}

bool NrbfReader::ReadString(size_t start, int32_t& id) {
    std::string text;
    if (!Int32(id) || !LengthPrefixedString(text)) return false;
    // The string is stored at the index registered here, so the push_back has to follow directly.
    if (!RegisterObject(id, {ObjectEntry::Kind::String, graph_.strings.size(), start})) return false;
    graph_.strings.push_back(std::move(text));
    return true;
}

// Handles the three one-dimensional array records. Only the primitive one has a type byte after
// the length; for the others the record type itself gives the element kind.
bool NrbfReader::ReadArraySingle(RecordType type, size_t start, int32_t& id, int depth) {
    ArrayObject array;
    int32_t length = 0;
    if (!Int32(id) || !Count(length, "array length")) return false;
    array.lengths = {length};
    array.count = length;
    if (type == RecordType::ArraySinglePrimitive) {
        array.element.kind = BinaryType::Primitive;
        if (!PrimitiveTypeCode(array.element.primitive)) return false;
    } else {
        array.element.kind = type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
    }
    // RegisterObject also adds an empty array at this index. Nested arrays then take later places,
    // and the finished one is moved into its own at the end, looked up again because arrays may
    // have been reallocated.
    if (!RegisterObject(id, {ObjectEntry::Kind::Array, graph_.arrays.size(), start})) return false;
    if (!ReadElements(array, depth)) return false;
    graph_.arrays[graph_.Find(id)->index] = std::move(array);
    return true;
}

bool NrbfReader::ReadBinaryArray(size_t start, int32_t& id, int depth) {
    ArrayObject array;
    uint8_t shape = 0;
    int32_t rank = 0;
    if (!Int32(id) || !Byte(shape) || !Int32(rank)) return false;
    // The four-byte rank has been read since, so the shape byte lies five back.
    if (shape > uint8_t(BinaryArrayType::RectangularOffset)) return Fail("unknown array shape " + std::to_string(shape), pos_ - 5);
    array.shape = BinaryArrayType(shape);
    if (rank < 1 || rank > kMaxRank) return Fail("array rank " + std::to_string(rank) + " out of range", pos_ - 4);
    const bool single = array.shape == BinaryArrayType::Single || array.shape == BinaryArrayType::SingleOffset ||
                        array.shape == BinaryArrayType::Jagged || array.shape == BinaryArrayType::JaggedOffset;
    if (single && rank != 1) return Fail("a single or jagged array of rank " + std::to_string(rank), pos_ - 4);
    array.lengths.resize(size_t(rank));
    int64_t count = 1;
    for (int32_t& n : array.lengths) {
        if (!Count(n, "array length")) return false;
        // Cannot overflow: the count so far and n are both below 2^31, so the product stays below
        // 2^62. The limit is applied after each dimension to keep that true for the next.
        count *= n;
        if (count > std::numeric_limits<int32_t>::max()) return Fail("array has more than 2^31 elements", pos_ - 4);
    }
    array.count = count;
    const bool offsets = array.shape == BinaryArrayType::SingleOffset ||
                         array.shape == BinaryArrayType::JaggedOffset ||
                         array.shape == BinaryArrayType::RectangularOffset;
    // Lower bounds are stepped over and not kept; entries are numbered from 0 whatever the bounds
    // say.
    for (int32_t i = 0; offsets && i < rank; ++i) {
        int32_t lowerBound = 0;
        if (!Int32(lowerBound)) return false;
    }
    uint8_t kind = 0;
    if (!Byte(kind)) return false;
    if (kind > uint8_t(BinaryType::PrimitiveArray)) return Fail("unknown element type kind " + std::to_string(kind), pos_ - 1);
    array.element.kind = BinaryType(kind);
    switch (array.element.kind) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            if (!PrimitiveTypeCode(array.element.primitive)) return false;
            break;
        case BinaryType::SystemClass:
            if (!LengthPrefixedString(array.element.className)) return false;
            break;
        case BinaryType::Class:
            if (!LengthPrefixedString(array.element.className) || !Int32(array.element.libraryId)) return false;
            if (!NeedLibrary(array.element.libraryId, pos_ - 4)) return false;
            break;
        default: break;
    }
    if (!RegisterObject(id, {ObjectEntry::Kind::Array, graph_.arrays.size(), start})) return false;
    if (!ReadElements(array, depth)) return false;
    graph_.arrays[graph_.Find(id)->index] = std::move(array);
    return true;
}

// Primitive elements of fixed size stay in the input as a byte range, variable-size ones are
// decoded one by one, and all other kinds are read as records. The last form is sparse: each entry
// pairs a position with a value, and nulls get no entry. Three nulls followed by a reference give
// one entry at position 3.
bool NrbfReader::ReadElements(ArrayObject& array, int depth) {
    if (array.element.kind == BinaryType::Primitive) {
        const int size = FixedSize(array.element.primitive);
        if (size > 0) {
            // Compared in 64 bits and before pos_ moves. 1000 four-byte elements need 4000 bytes
            // left.
            if (uint64_t(array.count) * uint64_t(size) > Remaining()) return Truncated("array elements");
            array.raw = true;
            array.rawOffset = pos_;
            pos_ += size_t(array.count) * size_t(size);
            return true;
        }
        if (uint64_t(array.count) > Remaining()) return Truncated("array elements");
        array.entries.reserve(size_t(array.count));
        for (int64_t i = 0; i < array.count; ++i) {
            Value v;
            v.offset = pos_;
            if (!ReadPrimitive(array.element.primitive, v)) return false;
            array.entries.emplace_back(i, v);
        }
        return true;
    }
    // The count alone cannot be checked against the input here, because a null run of five bytes
    // may cover millions of elements. The reservation is capped by the bytes left, since every
    // stored entry takes at least one.
    array.entries.reserve(size_t(std::min<uint64_t>(uint64_t(array.count), Remaining())));
    for (int64_t i = 0; i < array.count;) {
        Value v;
        int64_t nulls = 0;
        if (!ReadSlot(v, &nulls, depth)) return false;
        if (nulls > 0) {
            // With 10 elements and i at 7, a run of 3 ends the array exactly and a run of 4 fails.
            if (nulls > array.count - i) return Fail("null run passes the end of the array", v.offset);
            i += nulls;
            continue;
        }
        if (v.kind != Value::Kind::Null) array.entries.emplace_back(i, v);
        ++i;
    }
    return true;
}

// Reads a bare value whose type is already known. Decimal arrives as text, so out holds an index
// into texts; the other types end up in out.bits.
bool NrbfReader::ReadPrimitive(PrimitiveType type, Value& out) {
    out.kind = Value::Kind::Primitive;
    out.type = type;
    if (type == PrimitiveType::Char) return ReadChar(out);
    if (type == PrimitiveType::Decimal) {
        std::string text;
        if (!LengthPrefixedString(text)) return false;
        out.text = uint32_t(graph_.texts.size());
        graph_.texts.push_back(std::move(text));
        return true;
    }
    const int size = FixedSize(type);
    if (size == 0) return Fail("primitive type " + std::to_string(int(type)) + " carries no value", pos_);
    uint64_t bits = 0;
    if (!Bytes(size_t(size), bits)) return false;
    // For example, an Int16 stored as FE FF is read as 0xFFFE and widened to -2 in 64 bits. Other
    // types keep the bits as read, with zeros above.
    switch (type) {  // sign-extend the signed integers
        case PrimitiveType::SByte: bits = uint64_t(int64_t(int8_t(bits))); break;
        case PrimitiveType::Int16: bits = uint64_t(int64_t(int16_t(bits))); break;
        case PrimitiveType::Int32: bits = uint64_t(int64_t(int32_t(bits))); break;
        default: break;
    }
    out.bits = bits;
    return true;
}

bool NrbfReader::ReadChar(Value& out) {
    const size_t start = pos_;
    uint8_t lead = 0;
    if (!Byte(lead)) return false;
    // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
    // cannot start a character.
    int more = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    if (more < 0) return Fail("invalid UTF-8 in a Char value", start);
    // The mask drops the length bits of the lead byte. For E2 82 AC, more is 2 and the mask 0x0F,
    // leaving 2; the next two bytes add 6 bits each, giving 0x82 and then 0x20AC.
    uint64_t code = more == 0 ? lead : lead & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
        uint8_t next = 0;
        if (!Byte(next)) return false;
        if ((next & 0xC0) != 0x80) return Fail("invalid UTF-8 in a Char value", start);
        code = code << 6 | (next & 0x3F);
    }
    out.bits = code;
    return true;
}

// For arrays this also adds the empty place that entry.index refers to, so callers must pass the
// current arrays.size() as the index. Classes and strings are appended by their callers.
bool NrbfReader::RegisterObject(int32_t id, ObjectEntry entry) {
    if (id == 0) return Fail("object id 0", entry.offset);
    if (!graph_.Add(id, entry)) {
        return Fail("object id " + std::to_string(id) + " defined twice", entry.offset);
    }
    if (entry.kind == ObjectEntry::Kind::Array) graph_.arrays.emplace_back();
    return true;
}

// Libraries must come before their first use; unlike object references, these ids are checked at
// once.
bool NrbfReader::NeedLibrary(int32_t libraryId, size_t at) {
    if (graph_.libraries.count(libraryId)) return true;
    return Fail("library id " + std::to_string(libraryId) + " is not defined before its use", at);
}

bool NrbfReader::Byte(uint8_t& out) {
    if (Remaining() < 1) return Truncated("a byte");
    out = data_[pos_++];
    return true;
}

bool NrbfReader::Int32(int32_t& out) {
    uint64_t bits = 0;
    if (!Bytes(4, bits)) return false;
    out = int32_t(uint32_t(bits));
    return true;
}

bool NrbfReader::Count(int32_t& out, const char* what) {
    if (!Int32(out)) return false;
    if (out < 0) return Fail(std::string("negative ") + what + " " + std::to_string(out), pos_ - 4);
    return true;
}

// Checks before reading, so pos_ never passes size_ and Remaining cannot wrap around. On failure
// the cursor stays where it was.
bool NrbfReader::Bytes(size_t n, uint64_t& out) {
    if (Remaining() < n) return Truncated("a value");
    out = 0;
    for (size_t i = 0; i < n; ++i) out |= uint64_t(data_[pos_ + i]) << (8 * i);
    pos_ += n;
    return true;
}

bool NrbfReader::LengthPrefixedString(std::string& out) {
    const size_t start = pos_;
    uint64_t length = 0;
    for (int i = 0;; ++i) {
        uint8_t b = 0;
        if (!Byte(b)) return false;
        // Four bytes give 28 bits, so the fifth may add only 3, for a 31-bit length. A value up to
        // 7 also has no continuation bit, so the loop ends there at the latest.
        if (i == 4 && b > 0x07) return Fail("string length prefix out of range", start);
        // The low 7 bits come first: AC 02 gives 0x2C + (2 << 7) = 300.
        length |= uint64_t(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) break;
    }
    if (length > Remaining()) return Fail("string of " + std::to_string(length) + " bytes runs past the end", start);
    out.assign(reinterpret_cast<const char*>(data_ + pos_), size_t(length));
    pos_ += size_t(length);
    return true;
}

bool NrbfReader::PrimitiveTypeCode(PrimitiveType& out) {
    uint8_t code = 0;
    if (!Byte(code)) return false;
    out = PrimitiveType(code);
    if (!IsValueType(out)) return Fail("invalid primitive type " + std::to_string(code), pos_ - 1);
    return true;
}

// Returns false so that callers can fail in one statement. A later call overwrites the earlier
// error.
bool NrbfReader::Fail(std::string what, size_t at) {
    error_ = Fault(std::move(what), at);
    return false;
}

// Reports the end of the input as the offset, not the place where the value began.
bool NrbfReader::Truncated(const char* what) {
    return Fail(std::string("stream truncated while reading ") + what, size_);
}

}  // namespace persistence::nrbf
