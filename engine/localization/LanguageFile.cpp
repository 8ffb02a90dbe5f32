// Reading language files without exceptions: parse errors come back as text.
#include "engine/localization/LanguageFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// The library's tree builder, keeping the parse error's text instead of throwing it.
struct TreeBuilder : nlohmann::detail::json_sax_dom_parser<json> {
    // With exceptions off in the base, a syntax error arrives as a call to parse_error instead of
    // a throw.
    explicit TreeBuilder(json& tree) : json_sax_dom_parser(tree, false) {}
    // Hides the base handler of the same name. sax_parse is a template on the handler's type, so
    // it picks this one without a virtual call. Returning false stops the parse.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& problem) {
        message = problem.what();
        return false;
    }
    std::string message;
};

bool ReadJson(const std::filesystem::path& file, json& out, std::string& error) {
    std::error_code ec;
    // The error_code overload turns a failed lookup into false instead of an exception. A
    // directory fails here too.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = fmt::format("{}: no such file", file.string());
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Checked after the read, because a stream that failed to open just yields an empty text.
    if (in.bad() || !in.is_open()) {
        error = fmt::format("{}: cannot be read", file.string());
        return false;
    }
    TreeBuilder builder(out);
    if (json::sax_parse(text, &builder) && builder.message.empty()) return true;
    error = fmt::format("{}: not valid JSON: {}", file.string(), builder.message);
    return false;
}

// A code names a file, so it may hold only letters, digits and dashes.
bool IsLanguageCode(const std::string& code) {
    // all_of is true for an empty string, hence the separate test. The spelled-out ranges do not
    // depend on the C locale, as isalnum would.
    return !code.empty() && std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    });
}

}  // namespace

// Fills a local list and moves it to `out` only at the end, so a bad entry leaves the caller's
// list as it was.
bool ReadLanguageList(const std::filesystem::path& file, std::vector<Language>& out, std::string& error) {
    json root;
    if (!ReadJson(file, root, error)) return false;
    if (!root.is_array() || root.empty()) {
        error = fmt::format("{}: expected a non-empty list of languages", file.string());
        return false;
    }
    std::vector<Language> languages;
    std::set<std::string> seen;
    for (const json& item : root) {
        // `item` is const, and operator[] on a const object needs the key to exist, so contains()
        // comes first. A missing or non-string code becomes "", which IsLanguageCode refuses.
        const json* code = item.is_object() && item.contains("code") ? &item["code"] : nullptr;
        const std::string text = code && code->is_string() ? code->get<std::string>() : "";
        // insert() reports false for a code already seen. Every earlier entry was pushed, so
        // size() + 1 is the entry's position counted from 1.
        if (!IsLanguageCode(text) || !seen.insert(text).second) {
            error = fmt::format("{}: entry {} needs a \"code\" of letters, digits and dashes, used once: {}",
                                file.string(), languages.size() + 1, item.dump());
            return false;
        }
        // The name is optional: without a string here, the code serves as the name.
        const auto name = item.find("name");
        languages.push_back({text, name != item.end() && name->is_string() ? name->get<std::string>() : text});
    }
    out = std::move(languages);
    return true;
}

bool ReadLanguageTexts(const std::filesystem::path& file, LanguageTexts& out, std::string& error) {
    json root;
    if (!ReadJson(file, root, error)) return false;
    if (!root.is_object()) {
        error = fmt::format("{}: expected an object of key → text", file.string());
        return false;
    }
    LanguageTexts texts;
    for (const auto& [key, value] : root.items()) {
        // One value that is not a string, a nested object included, rejects the whole file, and
        // `out` keeps its old texts.
        if (!value.is_string()) {
            error = fmt::format("{}: the text of \"{}\" is not a string: {}", file.string(), key, value.dump());
            return false;
        }
        texts.emplace(key, value.get<std::string>());
    }
    out = std::move(texts);
    return true;
}

}  // namespace engine
