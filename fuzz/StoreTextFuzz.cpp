// libFuzzer target for the store text reader (import, paste, backups, the browser's store): any
// bytes, as they come and with a right checksum put under them, must give entries or a reason;
// entries read must write back to a text that reads the same; and what may replace a save must
// read whole and hold a layout the game can play.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/LayoutCheck.h"
#include "game/persistence/PrefKeys.h"
#include "game/persistence/RecordCodec.h"
#include "game/persistence/StoreText.h"

namespace {

using Entries = std::vector<engine::PrefEntry>;

// Entries compare as written text: a NaN float is never equal to itself.
bool Same(const Entries& a, const Entries& b) {
    return persistence::EncodeStoreText(a) == persistence::EncodeStoreText(b);
}

bool Playable(const Entries& entries) {
    for (const engine::PrefEntry& e : entries) {
        if (e.key != persistence::keys::kNewData) continue;
        const std::string* text = std::get_if<std::string>(&e.value);
        if (!text) return false;
        const persistence::RecordResult record = persistence::DecodeRecordText(*text);
        return record.ok() && game::UnplayableLayout(record.value()).empty();
    }
    return true;
}

void Check(std::string_view text) {
    Entries entries;
    std::string error;
    const bool whole = persistence::DecodeStoreText(text, entries, error);
    if (whole != error.empty()) std::abort();
    Entries replacement;
    std::string why;
    const bool replaces = persistence::DecodeReplacementStore(text, replacement, why);
    if (replaces != why.empty()) std::abort();
    if (replaces && (!whole || !Same(replacement, entries) || !Playable(replacement))) std::abort();
    if (!whole) return;
    Entries again;
    if (!persistence::DecodeStoreText(persistence::EncodeStoreText(entries), again, error) || !Same(again, entries)) {
        std::abort();
    }
}

// The input as the body of a text and its checksum line: nearly every mutation breaks the
// checksum, and this way the entries and the record behind it are reached too.
std::string Signed(std::string_view body) {
    std::string text(body);
    if (text.empty() || text.back() != '\n') text += '\n';
    char line[16];
    std::snprintf(line, sizeof line, "crc32 %08x\n", persistence::StoreTextChecksum(text));
    return text + line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Check(input);
    Check(Signed(input));
    return 0;
}
