// libFuzzer target for the layout-record reader: any bytes, as a raw stream and as record
// text, must give a record or an error, and a record must survive writing and reading again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/persistence/RecordCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const persistence::RecordResult record = persistence::DecodeRecordStream(data, size);
    if (record.ok()) {
        const std::vector<uint8_t> again = persistence::EncodeRecordStream(record.value());
        const persistence::RecordResult back = persistence::DecodeRecordStream(again.data(), again.size());
        // Compared as written bytes: a NaN lifetime is never equal to itself.
        if (!back.ok() || persistence::EncodeRecordStream(back.value()) != again) std::abort();
    }
    (void)persistence::DecodeRecordText(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
