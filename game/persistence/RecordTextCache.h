// The layout record's text, kept from one save to the next: while the buildings stand where
// they stood (same kinds, same tiles, same order) and research, areas and obstacles are as
// they were, a save rewrites only the lifetimes that changed, not the whole map's text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/persistence/NewPlayerData.h"

namespace persistence {

class RecordTextCache {
public:
    // The same text as EncodeRecordText(record).
    const std::string& Encode(const NewPlayerData& record);

private:
    bool SameLayout(const NewPlayerData& record) const;
    void EncodeWhole(const NewPlayerData& record);
    void RewriteLifetimes(const NewPlayerData& record);

    bool filled_ = false;
    NewPlayerData record_;
    std::vector<uint8_t> stream_;
    std::vector<size_t> lifetimeAt_;
    std::string text_;
};

}  // namespace persistence
