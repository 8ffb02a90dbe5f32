// Record text from the last save, with only the changed lifetimes rewritten.
#include "game/persistence/RecordTextCache.h"

#include <cstring>

#include "game/persistence/Base64.h"
#include "game/persistence/NrbfWriter.h"
#include "game/persistence/RecordCodec.h"

namespace persistence {

// Keeps the record's last text and patches it in place when only lifetimes differ. The first call,
// or one after a layout change, encodes the whole record and notes where each lifetime sits in the
// stream. Later calls compare the new record with the kept copy and overwrite just those bytes and
// their share of the text. The copy, stream, offsets and text must describe the same record when a
// call ends, because the next call builds on them. The returned reference is to the kept text,
// which a later call may change.
const std::string& RecordTextCache::Encode(const NewPlayerData& record) {
    if (filled_ && SameLayout(record)) {
        RewriteLifetimes(record);
    } else {
        EncodeWhole(record);
    }
    return text_;
}

bool RecordTextCache::SameLayout(const NewPlayerData& record) const {
    const auto& now = record.buildingsSerializable;
    const auto& was = record_.buildingsSerializable;
    // The sizes are compared first, so the loop below can index both lists with one counter.
    if (now.size() != was.size() || record.unlockedTechs != record_.unlockedTechs ||
        record.unlockedAreas != record_.unlockedAreas || record.obstaclesPositions != record_.obstaclesPositions) {
        return false;
    }
    for (size_t i = 0; i < now.size(); ++i) {
        if (now[i].buildingType != was[i].buildingType || now[i].x != was[i].x || now[i].y != was[i].y) return false;
    }
    return true;
}

void RecordTextCache::EncodeWhole(const NewPlayerData& record) {
    lifetimeAt_.clear();
    stream_ = EncodeRecordStream(record, &lifetimeAt_);
    text_ = EncodeBase64(stream_);
    record_ = record;
    filled_ = true;
}

void RecordTextCache::RewriteLifetimes(const NewPlayerData& record) {
    const auto& now = record.buildingsSerializable;
    auto& was = record_.buildingsSerializable;
    for (size_t i = 0; i < now.size(); ++i) {
        // Compared as bits: -0 and 0, or two NaNs, are written differently or alike as their bits are.
        if (std::memcmp(&now[i].lifetime, &was[i].lifetime, sizeof(double)) == 0) continue;
        was[i].lifetime = now[i].lifetime;
        const size_t at = lifetimeAt_[i];
        nrbf::PutDouble(stream_.data() + at, now[i].lifetime);
        // The stream must already hold the new bytes. Base64 turns three bytes into four
        // characters, so a lifetime at bytes 10 to 17 shares the group of bytes 9 to 11 with its
        // neighbour.
        ReencodeBase64(stream_.data(), stream_.size(), at, at + sizeof(double), text_);
    }
}

}  // namespace persistence
