// Reads any MS-NRBF stream of objects (classes, arrays, strings, libraries, references in any
// order) into a Graph. Malformed, truncated or hostile input gives an error with its byte
// offset; nothing is allocated beyond what the input's size can justify.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "game/persistence/CodecResult.h"
#include "game/persistence/NrbfGraph.h"

namespace persistence::nrbf {

class NrbfReader {
public:
    // The graph borrows `data`, which must outlive it.
    static CodecResult<Graph> Read(const uint8_t* data, size_t size);

private:
    NrbfReader(const uint8_t* data, size_t size);

    bool ReadStream();
    bool ReadHeader();
    bool ReadTopLevel(RecordType type, size_t start);
    // A member or element position: a value, or (runs allowed) a count of nulls.
    bool ReadSlot(Value& out, int64_t* nullRun, int depth);
    bool ReadObject(RecordType type, size_t start, int32_t& id, int depth);
    bool ReadLibrary();
    bool ReadClass(RecordType type, size_t start, int32_t& id, int depth);
    bool ReadClassInfo(ClassMeta& meta, int32_t& id);
    bool ReadMemberTypes(ClassMeta& meta);
    bool ReadMembers(size_t metaIndex, size_t firstValue, int depth);
    bool ReadString(size_t start, int32_t& id);
    bool ReadArraySingle(RecordType type, size_t start, int32_t& id, int depth);
    bool ReadBinaryArray(size_t start, int32_t& id, int depth);
    bool ReadElements(ArrayObject& array, int depth);
    bool ReadPrimitive(PrimitiveType type, Value& out);
    bool ReadChar(Value& out);
    bool RegisterObject(int32_t id, ObjectEntry entry);
    bool NeedLibrary(int32_t libraryId, size_t at);

    bool Byte(uint8_t& out);
    bool Int32(int32_t& out);
    bool Count(int32_t& out, const char* what);  // a non-negative int32
    bool Bytes(size_t n, uint64_t& out);         // n ≤ 8 little-endian bytes
    bool LengthPrefixedString(std::string& out);
    bool PrimitiveTypeCode(PrimitiveType& out);
    size_t Remaining() const { return size_ - pos_; }
    bool Fail(std::string what, size_t at);
    bool Truncated(const char* what);

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    Graph graph_;
    CodecError error_;
    // Runs of ClassWithId records name the same metadata.
    std::optional<std::pair<int32_t, size_t>> lastMeta_;  // metadata id, index into metas
};

}  // namespace persistence::nrbf
