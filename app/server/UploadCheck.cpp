/*
 * Turns a request body into an Upload, or into a message about the first thing wrong with it. The
 * types and ranges of the fields are checked before the store text is decoded, and an Upload is
 * returned only when both have passed. The decoded entries serve just as that test: the upload
 * keeps the text itself, and its figures come from their own fields.
 */
#include "app/server/UploadCheck.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "game/persistence/StoreText.h"

namespace server {

namespace {

using nlohmann::json;

// The parser keeps integers without a minus sign as unsigned. 2^63 would turn negative when read
// as int64_t, so it is refused, and so is 5.0, which is a real.
bool IsInteger(const json& v) {
    return v.is_number_integer() &&
           (!v.is_number_unsigned() || v.get<uint64_t>() <= uint64_t(std::numeric_limits<int64_t>::max()));
}

// The field `name`, or null with `error` set when it is absent or of another type.
const json* Field(const json& body, const char* name, bool (*fits)(const json&), const char* what, std::string& error) {
    const auto found = body.find(name);
    if (found == body.end() || !fits(*found)) {
        error = std::string("\"") + name + "\" must be " + what;
        return nullptr;
    }
    // Points into `body`, which must outlive it.
    return &*found;
}

}  // namespace

std::optional<Upload> ReadUpload(std::string_view body, std::string& error) {
    // With exceptions off, a syntax error gives a discarded value instead of throwing.
    const json parsed = json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        error = "the body must be a JSON object";
        return std::nullopt;
    }
    const auto isText = [](const json& v) { return v.is_string(); };
    // IsInteger comes first, so the value is converted only when it fits.
    const auto isBase = [](const json& v) { return v.is_null() || (IsInteger(v) && v.get<int64_t>() > 0); };
    const auto isAmount = [](const json& v) { return v.is_number() && v.get<double>() >= 0; };
    const auto isCount = [](const json& v) { return IsInteger(v) && v.get<int64_t>() >= 0; };
    const auto isNumber = [](const json& v) { return v.is_number() && std::isfinite(v.get<double>()); };
    // Each field is looked up only when the one before passed. `error` thus keeps the first
    // failure, and testing `prestiges` covers all five.
    const json* store = Field(parsed, "store", isText, "a text (the store text)", error);
    const json* base = store ? Field(parsed, "base", isBase, "null or the id of a copy", error) : nullptr;
    const json* playTime = base ? Field(parsed, "playTime", isAmount, "a number of seconds, 0 or more", error) : nullptr;
    const json* money = playTime ? Field(parsed, "money", isNumber, "a number", error) : nullptr;
    const json* prestiges = money ? Field(parsed, "prestiges", isCount, "a whole number, 0 or more", error) : nullptr;
    if (!prestiges) return std::nullopt;

    Upload upload;
    upload.store = store->get<std::string>();
    if (upload.store.find('\0') != std::string::npos) {
        error = "the store text holds a NUL character";
        return std::nullopt;
    }
    std::vector<engine::PrefEntry> entries;
    if (!persistence::DecodeReplacementStore(upload.store, entries, error)) {
        error = "the store text is refused: " + error;
        return std::nullopt;
    }
    if (!base->is_null()) upload.base = base->get<int64_t>();
    upload.playTime = playTime->get<double>();
    upload.money = money->get<double>();
    upload.prestiges = prestiges->get<int64_t>();
    return upload;
}

}  // namespace server
