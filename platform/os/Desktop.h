// Handing things to the desktop: opening a web or mail address in the user's programs, and
// the share action (the picture and its text land in the data folder, which is then shown).
#pragma once

#include <filesystem>
#include <string>

#include "platform/os/Process.h"
#include "platform/os/Status.h"

namespace os {

// Only http:, https: and mailto: addresses with no blanks or control characters.
bool IsOpenableAddress(const std::string& url);

// Starts xdg-open with the address as its single argument; anything else is refused.
Status OpenAddress(const std::string& url, const Launcher& launch = LaunchDetached);

// Copies the picture into the data folder (unless it is there already), writes the text next
// to it as <picture name>.txt and opens the folder.
Status Share(const std::filesystem::path& picturePath, const std::string& text,
             const std::filesystem::path& dataFolder, const Launcher& launch = LaunchDetached);

}  // namespace os
