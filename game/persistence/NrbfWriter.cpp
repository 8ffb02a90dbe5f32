// MS-NRBF record writing.
#include "game/persistence/NrbfWriter.h"

#include <cstring>

namespace persistence::nrbf {

// Builds an MS-NRBF stream by appending records to bytes_, with integers in little-endian order.
// The methods check neither order nor ids, so the caller must write the header first, a library
// before the classes that use it, a full class record before any ClassWithId naming it, and
// MessageEnd last. Class records hold only the description; the caller appends the member values
// straight after, in layout order.
void NrbfWriter::Header(int32_t rootId) {
    Record(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(-1);  // header id: no headers
    Int32(kMajorVersion);
    Int32(kMinorVersion);
}

void NrbfWriter::Library(int32_t libraryId, std::string_view name) {
    Record(RecordType::BinaryLibrary);
    Int32(libraryId);
    String(name);
}

void NrbfWriter::ClassWithMembersAndTypes(int32_t objectId, const ClassLayout& layout, int32_t libraryId) {
    Record(RecordType::ClassWithMembersAndTypes);
    ClassInfo(objectId, layout);
    MemberTypeInfo(layout);
    Int32(libraryId);
}

// The same as the record above but with no library id, so no Library call is needed for the class
// itself.
void NrbfWriter::SystemClassWithMembersAndTypes(int32_t objectId, const ClassLayout& layout) {
    Record(RecordType::SystemClassWithMembersAndTypes);
    ClassInfo(objectId, layout);
    MemberTypeInfo(layout);
}

void NrbfWriter::ClassWithId(int32_t objectId, int32_t metadataId) {
    Record(RecordType::ClassWithId);
    Int32(objectId);
    Int32(metadataId);
}

// Writes only the array's header; the caller must follow it with records that fill exactly length
// elements.
void NrbfWriter::ClassArray(int32_t objectId, int32_t length, std::string_view className, int32_t libraryId) {
    Record(RecordType::BinaryArray);
    Int32(objectId);
    Byte(uint8_t(BinaryArrayType::Single));
    Int32(1);
    Int32(length);
    Byte(uint8_t(BinaryType::Class));
    String(className);
    Int32(libraryId);
}

void NrbfWriter::Int32Array(int32_t objectId, const std::vector<int32_t>& values) {
    Record(RecordType::ArraySinglePrimitive);
    Int32(objectId);
    Int32(int32_t(values.size()));
    Byte(uint8_t(PrimitiveType::Int32));
    Int32Values(values);
}

void NrbfWriter::Int32Grid(int32_t objectId, const std::vector<int32_t>& lengths,
                           const std::vector<int32_t>& values) {
    Record(RecordType::BinaryArray);
    Int32(objectId);
    Byte(uint8_t(BinaryArrayType::Rectangular));
    Int32(int32_t(lengths.size()));
    for (int32_t n : lengths) Int32(n);
    Byte(uint8_t(BinaryType::Primitive));
    Byte(uint8_t(PrimitiveType::Int32));
    // The number of values is not written, so it must equal the product of lengths: {2, 3} needs
    // six values.
    Int32Values(values);
}

void NrbfWriter::Int32Values(const std::vector<int32_t>& values) {
    const size_t at = bytes_.size();
    bytes_.resize(at + values.size() * 4);
    // Taken after the resize, which may move the buffer.
    uint8_t* out = bytes_.data() + at;
    for (int32_t v : values) {
        const uint32_t u = uint32_t(v);
        *out++ = uint8_t(u);
        *out++ = uint8_t(u >> 8);
        *out++ = uint8_t(u >> 16);
        *out++ = uint8_t(u >> 24);
    }
}

void NrbfWriter::MemberReference(int32_t idRef) {
    Record(RecordType::MemberReference);
    Int32(idRef);
}

void NrbfWriter::ObjectNull() { Record(RecordType::ObjectNull); }

void NrbfWriter::MessageEnd() { Record(RecordType::MessageEnd); }

void NrbfWriter::Int32(int32_t value) {
    const uint32_t u = uint32_t(value);
    const uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
    bytes_.insert(bytes_.end(), b, b + 4);
}

void PutDouble(uint8_t* at, double value) {
    uint64_t u = 0;
    // Copies the bit pattern, which a cast to an integer would not keep. 1.0 is 0x3FF0000000000000
    // and is written as six zero bytes, F0, 3F.
    std::memcpy(&u, &value, sizeof u);
    for (int i = 0; i < 8; ++i) at[i] = uint8_t(u >> (8 * i));
}

void NrbfWriter::Double(double value) {
    uint8_t b[8];
    PutDouble(b, value);
    bytes_.insert(bytes_.end(), b, b + 8);
}

void NrbfWriter::String(std::string_view text) {
    size_t length = text.size();
    // A length of 300 is written as AC 02. The test comes last so that an empty string still gets
    // its single zero byte.
    do {  // 7 bits per byte, low bits first, high bit set while more follow
        const uint8_t low = uint8_t(length & 0x7F);
        length >>= 7;
        Byte(length ? uint8_t(low | 0x80) : low);
    } while (length);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void NrbfWriter::ClassInfo(int32_t objectId, const ClassLayout& layout) {
    Int32(objectId);
    String(layout.name);
    Int32(int32_t(layout.memberNames.size()));
    for (const std::string& name : layout.memberNames) String(name);
}

void NrbfWriter::MemberTypeInfo(const ClassLayout& layout) {
    // No count is written here; readers use the one from ClassInfo, so memberTypes must be as long
    // as memberNames. All kinds come first, then the details in the same order.
    for (const MemberType& t : layout.memberTypes) Byte(uint8_t(t.kind));
    for (const MemberType& t : layout.memberTypes) {
        switch (t.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: Byte(uint8_t(t.primitive)); break;
            case BinaryType::SystemClass: String(t.className); break;
            case BinaryType::Class:
                String(t.className);
                Int32(t.libraryId);
                break;
            default: break;
        }
    }
}

}  // namespace persistence::nrbf
