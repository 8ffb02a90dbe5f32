// An upload's body, checked whole before anything is stored: the JSON fields and their
// types, then the store text with the game's own checker (the one `voltmere save import`
// uses: version, checksum, every entry, the layout record).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/server/CloudStore.h"

namespace server {

// The upload, or none with what is wrong in `error`.
std::optional<Upload> ReadUpload(std::string_view body, std::string& error);

}  // namespace server
