/*
 * Turns the server's command line into ServerOptions, stopping at the first problem with a message
 * in `error`. One pass over the arguments stores each flag's value, in whatever order the flags
 * come. The checks that need the whole line follow it: an address was given, the certificate has
 * its key, the site is a folder. The database URL is passed on unchecked.
 */
#include "app/server/ServerOptions.h"

#include <charconv>
#include <filesystem>

namespace server {

const char* const kServerUsage =
    "usage: voltmere server --listen HOST:PORT [--db URL] [--site DIR] [--cert FILE --key FILE]\n"
    "The cloud save service (docs/cloud.md). Prints \"listening on http(s)://HOST:PORT\" first.\n"
    "  --listen HOST:PORT  the address to listen on (port 0: any free port)\n"
    "  --db URL            sqlite:PATH (default sqlite:voltmere-cloud.db) or postgresql://USER@HOST:PORT/DB\n"
    "  --site DIR          also serve the browser build's site folder (build/wasm/site)\n"
    "  --cert FILE --key FILE  a PEM certificate and its private key: serve over HTTPS\n";

namespace {

// Splits at the last colon, since an IPv6 host has colons of its own: "[::1]:8080" gives host
// "::1" and port 8080. `options` is changed only once the port has passed.
bool ParseListen(const std::string& text, ServerOptions& options, std::string& error) {
    const size_t colon = text.rfind(':');
    // -1 stands for a missing colon, an empty host or an unreadable number, so one message covers
    // them.
    int port = -1;
    if (colon != std::string::npos && colon > 0) {
        const char* end = text.data() + text.size();
        auto [stop, ec] = std::from_chars(text.data() + colon + 1, end, port);
        // The number must reach the end of the text: "80x" stops at the x and is refused.
        if (ec != std::errc() || stop != end) port = -1;
    }
    if (port < 0 || port > 65535) {
        error = "--listen needs HOST:PORT with a port from 0 to 65535, not \"" + text + "\"";
        return false;
    }
    options.host = text.substr(0, colon);
    // [::1]:8080 names an IPv6 address.
    if (options.host.size() > 2 && options.host.front() == '[' && options.host.back() == ']') {
        options.host = options.host.substr(1, options.host.size() - 2);
    }
    options.port = port;
    return true;
}

}  // namespace

std::optional<ServerOptions> ParseServerOptions(const app::Args& args, std::string& error) {
    ServerOptions options;
    bool listen = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Null both for an unknown flag and for --listen, whose text is parsed rather than stored,
        // so the next test has to name --listen.
        std::string* value = flag == "--db"     ? &options.db
                             : flag == "--site" ? &options.site
                             : flag == "--cert" ? &options.cert
                             : flag == "--key"  ? &options.key
                                                : nullptr;
        if (flag != "--listen" && !value) {
            error = "unknown option \"" + flag + "\"";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        // The next argument is the value whatever it looks like: "--db --site" sets db to
        // "--site". A repeated flag replaces the earlier value.
        const std::string& text = args[++i];
        if (value) {
            *value = text;
        } else if (!ParseListen(text, options, error)) {
            return std::nullopt;
        }
        listen = listen || flag == "--listen";
    }
    if (!listen) {
        error = "--listen HOST:PORT is needed";
        return std::nullopt;
    }
    // Differs when just one of the two is set; with neither the server speaks plain HTTP.
    if (options.cert.empty() != options.key.empty()) {
        error = "--cert and --key go together (a certificate and its private key)";
        return std::nullopt;
    }
    // With an error code, a path that cannot be examined counts as no folder instead of throwing.
    std::error_code ec;
    if (!options.site.empty() && !std::filesystem::is_directory(options.site, ec)) {
        error = options.site + " is not a folder (the site: build it with scripts/web.sh --build-only)";
        return std::nullopt;
    }
    return options;
}

}  // namespace server
