// Writes the records of an MS-NRBF stream into a byte buffer, little-endian, strings with their
// 7-bit length prefix. It knows the records, not what they describe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/NrbfFormat.h"

namespace persistence::nrbf {

// A member's declared type: its kind plus the extra information that kind carries.
struct MemberType {
    BinaryType kind = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::Int32;  // Primitive, PrimitiveArray
    std::string className;                           // SystemClass, Class
    int32_t libraryId = 0;                           // Class
};

struct ClassLayout {
    std::string name;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;
};

// A Double's 8 bytes, little-endian, at `at` (as Double writes them).
void PutDouble(uint8_t* at, double value);

class NrbfWriter {
public:
    void Header(int32_t rootId);
    void Library(int32_t libraryId, std::string_view name);
    void ClassWithMembersAndTypes(int32_t objectId, const ClassLayout& layout, int32_t libraryId);
    void SystemClassWithMembersAndTypes(int32_t objectId, const ClassLayout& layout);
    void ClassWithId(int32_t objectId, int32_t metadataId);
    // One-dimensional array of class instances; its elements follow as records.
    void ClassArray(int32_t objectId, int32_t length, std::string_view className, int32_t libraryId);
    void Int32Array(int32_t objectId, const std::vector<int32_t>& values);
    // Rectangular array of Int32 (row-major values).
    void Int32Grid(int32_t objectId, const std::vector<int32_t>& lengths, const std::vector<int32_t>& values);
    void MemberReference(int32_t idRef);
    void ObjectNull();
    void MessageEnd();

    // Member values of primitive type, written untyped after their class record.
    void Int32(int32_t value);
    void Double(double value);

    std::vector<uint8_t>& Bytes() { return bytes_; }

private:
    void Record(RecordType type) { Byte(uint8_t(type)); }
    void Byte(uint8_t value) { bytes_.push_back(value); }
    void String(std::string_view text);
    void Int32Values(const std::vector<int32_t>& values);
    void ClassInfo(int32_t objectId, const ClassLayout& layout);
    void MemberTypeInfo(const ClassLayout& layout);

    std::vector<uint8_t> bytes_;
};

}  // namespace persistence::nrbf
