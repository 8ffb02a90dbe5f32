// The browser store's text: the whole preference store as one JSON value,
// {"format":1,"entries":[{"key":"…","int":1},{"key":"…","float":0.5},{"key":"…","text":"…"}]}.
// Floats are written with enough digits to read back bit for bit.
#pragma once

#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace web {

inline constexpr int kStoreTextFormat = 1;

std::string EncodeStoreText(const std::vector<engine::PrefEntry>& entries);
// False with a message naming what is wrong, for a text that is not such a store.
bool DecodeStoreText(const std::string& text, std::vector<engine::PrefEntry>& out, std::string& error);

}  // namespace web
