// The preference store in the browser's IndexedDB. The page reads the whole store before the
// game starts; every write hands the whole store, as the game's checked store text
// (game/persistence/StoreText.h), to the page, which journals it in localStorage before
// Write() returns and puts it in one IndexedDB transaction, so a save lands whole or not at
// all and a later save replaces it whole. The transaction completes after Write() returns
// (perhaps never, when the page is going away): the start takes the newer of the two copies.
// One that fails (the storage full) is reported by LastWriteLanded() until a later save, which
// carries every entry again, lands.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace app {

class IndexedDbPrefsBackend : public engine::PrefsBackend {
public:
    bool Load(std::vector<engine::PrefEntry>& out, std::string& error) override;
    bool Write(const std::vector<engine::PrefEntry>& changed, const std::vector<std::string>& deleted,
               std::string& error) override;
    bool LastWriteLanded() const override;

private:
    std::map<std::string, engine::PrefEntry> entries_;
};

}  // namespace app
