// The layout record NewPlayerData as an MS-NRBF stream and as record text (that stream in
// Base64). The stream names its classes as a .NET BinaryFormatter names classes of an assembly
// "Assembly-CSharp"; reading maps members by name and accepts any library and type names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/CodecResult.h"
#include "game/persistence/NewPlayerData.h"

namespace persistence {

inline constexpr const char* kRecordLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Why a stream gave no record.
enum class RecordFault {
    Malformed,  // not a readable stream, or a member of the record is missing or wrong
    WrongType,  // a readable stream whose object is not a layout record
    NoObject,   // a readable stream that holds no object (null root)
};

struct RecordError {
    RecordFault fault = RecordFault::Malformed;
    CodecError error;
    std::string ToString() const { return error.ToString(); }
};

class RecordResult {
public:
    RecordResult(NewPlayerData record) : record_(std::move(record)), ok_(true) {}  // NOLINT
    RecordResult(RecordError error) : error_(std::move(error)) {}                   // NOLINT
    RecordResult(CodecError error) : error_{RecordFault::Malformed, std::move(error)} {}  // NOLINT

    bool ok() const { return ok_; }
    const NewPlayerData& value() const& { return record_; }
    NewPlayerData&& value() && { return std::move(record_); }
    const RecordError& error() const { return error_; }

private:
    NewPlayerData record_;
    RecordError error_;
    bool ok_ = false;
};

// With lifetimeOffsets: where each building's lifetime (8 bytes) sits in the stream, in list order.
std::vector<uint8_t> EncodeRecordStream(const NewPlayerData& record, std::vector<size_t>* lifetimeOffsets = nullptr);
// Streams in the layout written above are read straight into the record; any other stream goes
// through the general object-graph reader.
RecordResult DecodeRecordStream(const uint8_t* data, size_t size);
// The general reader alone. DecodeRecordStream gives the same result for every input.
RecordResult DecodeRecordStreamByGraph(const uint8_t* data, size_t size);

// Record text: the stream in Base64. Errors in the Base64 layer give character positions,
// errors in the stream byte offsets of the decoded stream; the message says which.
std::string EncodeRecordText(const NewPlayerData& record);
RecordResult DecodeRecordText(std::string_view text);

}  // namespace persistence
