// libFuzzer target for the layout-record reader: any bytes, as a raw stream and as record
// text, must give a record or an error; the direct reader of our own layout must agree with
// the general reader; and a record must survive writing and reading again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/persistence/RecordCodec.h"

namespace {

// Records compare as written bytes: a NaN lifetime is never equal to itself.
bool SameOutcome(const persistence::RecordResult& a, const persistence::RecordResult& b) {
    if (a.ok() != b.ok()) return false;
    if (!a.ok()) return a.error().fault == b.error().fault && a.error().ToString() == b.error().ToString();
    return persistence::EncodeRecordStream(a.value()) == persistence::EncodeRecordStream(b.value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const persistence::RecordResult record = persistence::DecodeRecordStream(data, size);
    if (!SameOutcome(record, persistence::DecodeRecordStreamByGraph(data, size))) std::abort();
    if (record.ok()) {
        const std::vector<uint8_t> again = persistence::EncodeRecordStream(record.value());
        const persistence::RecordResult back = persistence::DecodeRecordStream(again.data(), again.size());
        if (!back.ok() || persistence::EncodeRecordStream(back.value()) != again) std::abort();
    }
    (void)persistence::DecodeRecordText(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
