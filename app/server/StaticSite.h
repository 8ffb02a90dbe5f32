// The browser build's site (--site DIR) beside the API, so one server hosts the game and
// its cloud copy. A file's precompressed copy (FILE.br, FILE.gz) is sent with its
// Content-Encoding when the browser accepts it, as platform/web/serve.py does.
#pragma once

#include <filesystem>

namespace httplib {
class Server;
}

namespace server {

// Every GET outside /v1/ is a file of `site`. False when `site` is not a folder.
bool ServeSite(httplib::Server& http, const std::filesystem::path& site);

}  // namespace server
