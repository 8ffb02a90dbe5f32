// `voltmere server` command line.
#pragma once

#include <optional>
#include <string>

#include "app/cli/Commands.h"

namespace server {

struct ServerOptions {
    std::string host;
    int port = 0;  // 0: any free port (the first line of output tells which)
    std::string db = "sqlite:voltmere-cloud.db";
    std::string site;  // the browser build to serve too, when set
    std::string cert;  // PEM certificate and key: HTTPS
    std::string key;
};

extern const char* const kServerUsage;

// The options, or none with a message for the player in `error`.
std::optional<ServerOptions> ParseServerOptions(const app::Args& args, std::string& error);

}  // namespace server
