// The object graph read from an MS-NRBF stream: classes with their metadata, arrays, strings
// and the values of their members, all by object id. References are kept as ids, so they may
// point forwards; whoever maps the graph resolves them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/persistence/NrbfFormat.h"
#include "game/persistence/NrbfWriter.h"

namespace persistence::nrbf {

struct Value {
    enum class Kind : uint8_t { Null, Primitive, Reference };

    size_t offset = 0;       // where its record or bytes begin in the stream
    uint64_t bits = 0;       // Primitive: integers sign- or zero-extended, floats as their bits
    int32_t ref = 0;         // Reference: the object id
    uint32_t text = 0;       // Char, Decimal: index into Graph::texts
    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::Null;

    bool IsInteger() const;
    int64_t AsInt64() const { return int64_t(bits); }
    double AsDouble() const;  // Double, Single or an integer type
};

struct ClassMeta {
    std::string name;
    int32_t libraryId = -1;  // -1: a system class, no library
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;  // empty for the records without member types
    int MemberIndex(std::string_view member) const;
};

struct ClassObject {
    size_t meta = 0;        // index into Graph::metas
    size_t firstValue = 0;  // members are Graph::values[firstValue .. + member count)
};

struct ArrayObject {
    BinaryArrayType shape = BinaryArrayType::Single;
    std::vector<int32_t> lengths;
    MemberType element;
    int64_t count = 0;  // number of elements
    // Elements of a fixed-size primitive type stay in the stream: count × size bytes from here.
    bool raw = false;
    size_t rawOffset = 0;
    // Other elements, null ones left out: (element index, value), in index order.
    std::vector<std::pair<int64_t, Value>> entries;
};

struct ObjectEntry {
    enum class Kind : uint8_t { None, Class, Array, String };
    Kind kind = Kind::None;
    size_t index = 0;   // into classes, arrays or strings
    size_t offset = 0;  // where the object's record begins
};

// Borrows the stream it was read from: raw array elements are read from it on demand.
struct Graph {
    const uint8_t* data = nullptr;
    size_t size = 0;
    int32_t rootId = 0;
    std::unordered_map<int32_t, std::string> libraries;
    // Objects by id: small ids (BinaryFormatter counts from 1) in a table, others in a map.
    std::vector<ObjectEntry> denseObjects;  // index = id; kind None where no object has that id
    std::unordered_map<int32_t, ObjectEntry> sparseObjects;
    std::unordered_map<int32_t, size_t> metaByObjectId;
    std::vector<ClassMeta> metas;
    std::vector<ClassObject> classes;
    std::vector<ArrayObject> arrays;
    std::vector<std::string> strings;
    std::vector<Value> values;
    std::vector<std::string> texts;

    const ObjectEntry* Find(int32_t id) const;
    // False when the id is taken already.
    bool Add(int32_t id, const ObjectEntry& entry);
    size_t ObjectCount() const { return objectCount; }
    size_t objectCount = 0;
    int32_t RawInt32(const ArrayObject& array, int64_t index) const;
};

inline bool Value::IsInteger() const {
    switch (type) {
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Int64: return kind == Kind::Primitive;
        default: return false;
    }
}

inline double Value::AsDouble() const {
    if (type == PrimitiveType::Double) {
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    if (type == PrimitiveType::Single) {
        const uint32_t b = uint32_t(bits);
        float f;
        std::memcpy(&f, &b, sizeof f);
        return f;
    }
    return double(AsInt64());
}

inline int ClassMeta::MemberIndex(std::string_view member) const {
    for (size_t i = 0; i < memberNames.size(); ++i) {
        if (memberNames[i] == member) return int(i);
    }
    return -1;
}

inline const ObjectEntry* Graph::Find(int32_t id) const {
    if (id > 0 && size_t(id) < denseObjects.size()) {
        const ObjectEntry& e = denseObjects[size_t(id)];
        return e.kind == ObjectEntry::Kind::None ? nullptr : &e;
    }
    const auto it = sparseObjects.find(id);
    return it == sparseObjects.end() ? nullptr : &it->second;
}

inline bool Graph::Add(int32_t id, const ObjectEntry& entry) {
    // The table grows only as far as the objects read so far justify.
    if (id > 0 && size_t(id) <= 2 * objectCount + 1024) {
        if (size_t(id) >= denseObjects.size()) denseObjects.resize(size_t(id) + 1 + denseObjects.size() / 2);
        ObjectEntry& slot = denseObjects[size_t(id)];
        if (slot.kind != ObjectEntry::Kind::None || sparseObjects.count(id)) return false;
        slot = entry;
    } else {
        if (Find(id) || !sparseObjects.emplace(id, entry).second) return false;
    }
    ++objectCount;
    return true;
}

inline int32_t Graph::RawInt32(const ArrayObject& array, int64_t index) const {
    const uint8_t* p = data + array.rawOffset + size_t(index) * 4;
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

}  // namespace persistence::nrbf
