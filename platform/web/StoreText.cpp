// Store text encoding: one JSON object per entry, its type named by its value's field.
#include "platform/web/StoreText.h"

#include <cmath>
#include <limits>
#include <variant>

#include <nlohmann/json.hpp>

namespace web {

namespace {

using Json = nlohmann::json;

Json EntryJson(const engine::PrefEntry& e) {
    // A list of pairs that each start with a string becomes a JSON object, so this is an object
    // with one field, not an array.
    Json j = {{"key", e.key}};
    switch (e.Type()) {
        case engine::PrefType::Int: j["int"] = std::get<int32_t>(e.value); break;
        case engine::PrefType::Float: {
            // JSON has no infinities or NaN: those go as their names.
            const float f = std::get<float>(e.value);
            // Widening to double is exact for a float, so the digits written for the double narrow
            // back to the same float.
            j["float"] = std::isfinite(f) ? Json(double(f)) : Json(std::isnan(f) ? "NaN" : f > 0 ? "Infinity" : "-Infinity");
            break;
        }
        case engine::PrefType::String: j["text"] = std::get<std::string>(e.value); break;
    }
    return j;
}

// Accepts whole numbers too, so 1 reads as 1.0f. On failure out keeps its value.
bool ReadFloat(const Json& v, float& out) {
    if (v.is_number()) {
        out = float(v.get<double>());
        return true;
    }
    if (!v.is_string()) return false;
    const std::string name = v.get<std::string>();
    if (name == "NaN") out = std::numeric_limits<float>::quiet_NaN();
    else if (name == "Infinity") out = std::numeric_limits<float>::infinity();
    else if (name == "-Infinity") out = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
}

bool ReadEntry(const Json& j, engine::PrefEntry& e) {
    // Exactly two fields are allowed: the key and one value. That rules out an entry with both an
    // int and a text, so the order of the lookups below does not matter.
    if (!j.is_object() || !j.contains("key") || !j["key"].is_string() || j.size() != 2) return false;
    e.key = j["key"].get<std::string>();
    if (const auto it = j.find("int"); it != j.end()) {
        if (!it->is_number_integer()) return false;
        const int64_t v = it->get<int64_t>();
        // Tested at 64 bits before narrowing: 2147483648 is refused instead of wrapping to a
        // negative value.
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
        e.value = int32_t(v);
        return true;
    }
    if (const auto it = j.find("float"); it != j.end()) {
        float f = 0;
        if (!ReadFloat(*it, f)) return false;
        e.value = f;
        return true;
    }
    // A text field of another type falls through to the final false.
    if (const auto it = j.find("text"); it != j.end() && it->is_string()) {
        e.value = it->get<std::string>();
        return true;
    }
    return false;
}

}  // namespace

std::string EncodeStoreText(const std::vector<engine::PrefEntry>& entries) {
    Json list = Json::array();
    for (const engine::PrefEntry& e : entries) list.push_back(EntryJson(e));
    // Keys and texts have to be valid UTF-8, because dump throws on other bytes.
    return Json{{"format", kStoreTextFormat}, {"entries", std::move(list)}}.dump();
}

bool DecodeStoreText(const std::string& text, std::vector<engine::PrefEntry>& out, std::string& error) {
    // The last argument turns parse exceptions off; malformed text gives a discarded value
    // instead, tested next.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "the browser's saved game is not readable (not a JSON object)";
        return false;
    }
    // The contains test comes first because indexing a const object with a missing key is
    // undefined. A format of another type, such as the string "1", compares unequal and is
    // refused.
    if (!j.contains("format") || j["format"] != kStoreTextFormat) {
        error = "the browser's saved game has an unknown format (this page reads format " +
                std::to_string(kStoreTextFormat) + ")";
        return false;
    }
    if (!j.contains("entries") || !j["entries"].is_array()) {
        error = "the browser's saved game has no list of entries";
        return false;
    }
    // Entries gather in a local list and move to out at the end, so a bad entry halfway leaves out
    // as it was.
    std::vector<engine::PrefEntry> entries;
    for (const Json& item : j["entries"]) {
        engine::PrefEntry e;
        if (!ReadEntry(item, e)) {
            // The entry is quoted up to 120 bytes, which keeps a long text from flooding the
            // message.
            error = "the browser's saved game has an unreadable entry: " + item.dump().substr(0, 120);
            return false;
        }
        entries.push_back(std::move(e));
    }
    out = std::move(entries);
    return true;
}

}  // namespace web
