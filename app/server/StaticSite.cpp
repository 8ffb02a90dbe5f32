/*
 * Answers GET requests with the files of one folder. The request path is mapped to a file inside
 * that folder; a directory is redirected to its slash form and a missing file gets 404. Otherwise
 * the first precompressed copy the browser accepts is sent, or else the plain file. Files are read
 * whole for each request, so a rebuilt site shows without a restart.
 */
#include "app/server/StaticSite.h"

#include <httplib.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace server {

namespace {

namespace fs = std::filesystem;

// Best first: the encodings the web build writes beside each file.
constexpr std::pair<const char*, const char*> kEncodings[] = {{"br", ".br"}, {"gzip", ".gz"}};

// Takes the plain file's name, not the packed one: app.js.br has to go out as text/javascript. The
// match is exact, so ".PNG" gets the fallback type.
const char* ContentType(const fs::path& file) {
    static const std::pair<const char*, const char*> kTypes[] = {
        {".html", "text/html; charset=utf-8"}, {".js", "text/javascript"},   {".wasm", "application/wasm"},
        {".json", "application/json"},         {".css", "text/css"},         {".svg", "image/svg+xml"},
        {".png", "image/png"},                 {".webmanifest", "application/manifest+json"},
        {".data", "application/octet-stream"}, {".ico", "image/x-icon"},     {".txt", "text/plain; charset=utf-8"},
    };
    const std::string ext = file.extension().string();
    for (const auto& [ending, type] : kTypes) {
        if (ext == ending) return type;
    }
    return "application/octet-stream";
}

// Whether the Accept-Encoding header allows `encoding` (q=0 refuses it).
bool Accepts(const std::string& header, std::string_view encoding) {
    // "gzip;q=0, br" splits into gzip, refused, and br, accepted. Names must match exactly, so "*"
    // selects no packed copy and the plain file is sent.
    std::istringstream parts(header);
    std::string part;
    while (std::getline(parts, part, ',')) {
        const size_t semi = part.find(';');
        std::string name = part.substr(0, semi);
        std::erase(name, ' ');
        std::string params = semi == std::string::npos ? "" : part.substr(semi + 1);
        std::erase(params, ' ');
        // Only zero counts: "q=0.000" refuses, while "q=0.5" accepts like no q at all, as the
        // order of preference comes from kEncodings.
        const bool refused = params.starts_with("q=") && std::strtod(params.c_str() + 2, nullptr) == 0;
        if (name == encoding && !refused) return true;
    }
    return false;
}

bool ReadWhole(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = std::move(text).str();
    return true;
}

// The file a request path names inside `site`; empty when it would leave the folder.
fs::path FileFor(const fs::path& site, const std::string& path) {
    // The leading slash has to go, or joining would discard `site`. Normalizing folds inner steps,
    // so a path that climbs out starts with "..": "/a/../../x" becomes "../x" and is refused,
    // "/a/../b" becomes "b".
    const fs::path relative = fs::path(path).relative_path().lexically_normal();
    if (!relative.empty() && *relative.begin() == "..") return {};
    fs::path file = site / relative;
    if (path.ends_with("/")) file /= "index.html";
    return file;
}

// Sent as it is: a body set with set_content would be compressed again by the HTTP library.
void SendAsIs(httplib::Response& res, std::string body, const char* type) {
    // The library calls the provider after this function has returned, so the lambda shares
    // ownership of the body; copies of the lambda point to the same string.
    auto shared = std::make_shared<const std::string>(std::move(body));
    res.set_content_provider(shared->size(), type,
                             [shared](size_t offset, size_t length, httplib::DataSink& sink) {
                                 return sink.write(shared->data() + offset, length);
                             });
}

void Serve(const fs::path& site, const httplib::Request& req, httplib::Response& res) {
    res.set_header("Cache-Control", "no-cache");  // the service worker keeps the offline copy
    // Keeps a cache from giving a packed answer to a browser that did not accept that encoding.
    res.set_header("Vary", "Accept-Encoding");
    const fs::path file = FileFor(site, req.path);
    std::error_code ec;
    // Without the slash, relative links in the folder's index.html would resolve against its
    // parent. "/docs" is sent to "/docs/", which FileFor turns into docs/index.html.
    if (!file.empty() && fs::is_directory(file, ec)) {
        res.set_redirect(req.path + "/", 301);
        return;
    }
    if (file.empty() || !fs::is_regular_file(file, ec)) {
        res.status = 404;
        return;
    }
    const std::string accepted = req.get_header_value("Accept-Encoding");
    std::string body;
    for (const auto& [encoding, ending] : kEncodings) {
        fs::path packed = file;
        packed += ending;
        // A copy that is missing or cannot be read is passed over for the next encoding, and in
        // the end for the plain file.
        if (Accepts(accepted, encoding) && fs::is_regular_file(packed, ec) && ReadWhole(packed, body)) {
            res.set_header("Content-Encoding", encoding);
            SendAsIs(res, std::move(body), ContentType(file));
            return;
        }
    }
    // The file can vanish or be unreadable even after the test above.
    if (!ReadWhole(file, body)) {
        res.status = 404;
        return;
    }
    SendAsIs(res, std::move(body), ContentType(file));
}

}  // namespace

// The handler keeps its own copy of `site`, as it runs long after this call. Its pattern leaves
// out only paths that begin with /v1/, so "/v1x" is still looked up as a file.
bool ServeSite(httplib::Server& http, const fs::path& site) {
    std::error_code ec;
    if (!fs::is_directory(site, ec)) return false;
    // After the API's routes, so /v1/ never reaches a file.
    http.Get(R"(/(?!v1/).*)", [site](const httplib::Request& req, httplib::Response& res) { Serve(site, req, res); });
    return true;
}

}  // namespace server
