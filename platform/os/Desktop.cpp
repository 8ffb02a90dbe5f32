// Opening addresses and sharing through the desktop's xdg-open.
#include "platform/os/Desktop.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include <fmt/core.h>

namespace os {
namespace {

// Hands addresses and shared pictures to the desktop through the caller's launcher. An address
// must pass IsOpenableAddress first. Share gathers the picture and its text in the data folder,
// then opens that folder; any failed step returns before the launch.
constexpr const char* kOpener = "xdg-open";
// Keep these in lower case: StartsWithNoCase lowers only the given text.
constexpr const char* kSchemes[] = {"http://", "https://", "mailto:"};

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char wanted, char given) { return std::tolower(static_cast<unsigned char>(given)) == wanted; });
}

bool WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the test because buffered text may fail to reach the disk only now.
    out.close();
    return !out.fail();
}

}  // namespace

bool IsOpenableAddress(const std::string& url) {
    const bool plain = std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte == 0x7F;
    });
    return plain && std::any_of(std::begin(kSchemes), std::end(kSchemes), [&](std::string_view scheme) {
               return url.size() > scheme.size() && StartsWithNoCase(url, scheme);
           });
}

Status OpenAddress(const std::string& url, const Launcher& launch) {
    if (!IsOpenableAddress(url)) {
        return Status::Failed(fmt::format("refused to open \"{}\": only http, https and mailto addresses are opened", url));
    }
    return launch({kOpener, url});
}

Status Share(const std::filesystem::path& picturePath, const std::string& text,
             const std::filesystem::path& dataFolder, const Launcher& launch) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(picturePath, ec)) {
        return Status::Failed(fmt::format("cannot share {}: no such picture", picturePath.string()));
    }
    const std::filesystem::path shared = dataFolder / picturePath.filename();
    // A picture already in the data folder is not copied, since copying a file onto itself fails.
    if (!std::filesystem::equivalent(picturePath, shared, ec)) {
        // On a first share the target does not exist and the comparison may set ec; that is no
        // failure.
        ec.clear();
        std::filesystem::copy_file(picturePath, shared, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) return Status::Failed(fmt::format("cannot copy {} to {}: {}", picturePath.string(), shared.string(), ec.message()));
    }
    std::filesystem::path textFile = shared;
    // Appended to the whole name: shot.png gets shot.png.txt.
    textFile += ".txt";
    if (!WriteText(textFile, text)) return Status::Failed(fmt::format("cannot write {}", textFile.string()));
    return launch({kOpener, dataFolder.string()});
}

}  // namespace os
