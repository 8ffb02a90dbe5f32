// The protocol's grammar: how a line becomes a command, and the fields each command takes.
#include "app/sim/SimLine.h"

#include <optional>
#include <set>

#include "engine/localization/Utf8.h"

namespace app {

namespace {

using Json = nlohmann::json;

// Turns one line of text into a checked command in stages, each with its own reason for refusal:
// raw bytes, JSON syntax, the shape of the object, the command's name, then its fields.
// ParseCommandLine runs the stages in that order and stops at the first that fails. LineSax builds
// the document while watching for repeated keys and overflowing numbers, and CheckFields holds
// each field against the Grammar row of the command. A Kind is the type a field may have; adding
// one means extending both Fits and KindName.
enum class Kind { Number, Text, Bool, Pair, PairList, TextOrNumber, NumberOrBool };

struct Field {
    const char* name;
    Kind kind;
};

// The fields a command may carry, not those it must: `{"cmd":"press"}` passes here, and
// SimSession::Press itself refuses the missing id.
struct Grammar {
    const char* cmd;
    std::vector<Field> fields;
};

// Alternatives are not held against each other: a tap with both "tile" and "screen" passes, and
// ScreenPointOf then takes "screen" first. Names here must match those of SimCommands(), though
// the order of rows may differ.
const std::vector<Grammar>& Grammars() {
    static const std::vector<Grammar> table = {
        {"frames", {{"n", Kind::Number}}},
        {"advance", {{"seconds", Kind::Number}}},
        {"press", {{"id", Kind::Text}}},
        {"hold", {{"id", Kind::Text}, {"seconds", Kind::Number}}},
        {"tap", {{"tile", Kind::Pair}, {"world", Kind::Pair}, {"screen", Kind::Pair}}},
        {"drag", {{"tiles", Kind::PairList}}},
        {"finger",
         {{"phase", Kind::Text}, {"finger", Kind::Number}, {"tile", Kind::Pair}, {"world", Kind::Pair},
          {"screen", Kind::Pair}}},
        {"camera", {{"center", Kind::Pair}, {"zoom", Kind::TextOrNumber}}},
        {"key", {{"key", Kind::Text}}},
        {"pause", {}},
        {"resume", {}},
        {"clock",
         {{"advance", Kind::Number}, {"uptime", Kind::Number}, {"local", Kind::Text}, {"utcOffset", Kind::Number}}},
        {"restart", {}},
        {"state", {}},
        {"text", {{"id", Kind::Text}}},
        {"ui", {}},
        {"map", {}},
        {"prefs", {}},
        {"set", {{"field", Kind::Text}, {"value", Kind::NumberOrBool}, {"index", Kind::Number}}},
        {"ads",
         {{"fill", Kind::Bool}, {"latency", Kind::Number}, {"network", Kind::Text}, {"viewer", Kind::Text},
          {"stray", Kind::Text}}},
        {"notify", {{"kind", Kind::Text}}},
        {"services", {{"signIn", Kind::Bool}}},
        {"clipboard", {{"set", Kind::Text}}},
        {"cloud", {{"server", Kind::Text}, {"action", Kind::Text}, {"code", Kind::Text}, {"keep", Kind::Text}}},
        {"screen",
         {{"size", Kind::Pair}, {"top", Kind::Number}, {"bottom", Kind::Number}, {"left", Kind::Number},
          {"right", Kind::Number}}},
        {"help", {{"about", Kind::Text}}},
        {"quit", {}},
    };
    return table;
}

// The size is tested before the elements because indexing a const array past its end is undefined.
// CameraCommand reads both elements of "center" with no check of its own and relies on this one.
bool IsPair(const Json& v) { return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number(); }

// The switch has no default, so a compiler can warn when a new Kind is left out.
bool Fits(const Json& v, Kind kind) {
    switch (kind) {
        case Kind::Number: return v.is_number();
        case Kind::Text: return v.is_string();
        case Kind::Bool: return v.is_boolean();
        case Kind::Pair: return IsPair(v);
        case Kind::TextOrNumber: return v.is_string() || v.is_number();
        case Kind::NumberOrBool: return v.is_number() || v.is_boolean();
        case Kind::PairList:
            if (!v.is_array()) return false;
            // An empty list passes, as no item fails; Drag turns it down itself.
            for (const Json& item : v) {
                if (!IsPair(item)) return false;
            }
            return true;
    }
    return false;
}

// Worded to follow "must be" in CheckFields, as in `press: "id" must be a text`.
const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Number: return "a number";
        case Kind::Text: return "a text";
        case Kind::Bool: return "true or false";
        case Kind::Pair: return "a pair of numbers [a,b]";
        case Kind::PairList: return "a list of pairs [[a,b],...]";
        case Kind::TextOrNumber: return "a text or a number";
        case Kind::NumberOrBool: return "a number, or true or false";
    }
    return "?";
}

bool CheckFields(const Json& command, const Grammar& grammar, std::string& error) {
    // Items come in key order, not the order typed, so with several bad fields the alphabetically
    // first is reported: in `{"cmd":"hold","seconds":"x","id":5}` that is "id".
    for (const auto& [key, value] : command.items()) {
        if (key == "cmd") continue;
        const Field* field = nullptr;
        for (const Field& f : grammar.fields) {
            if (key == f.name) field = &f;
        }
        if (!field) {
            error = std::string(grammar.cmd) + ": unknown field \"" + key + "\"";
            return false;
        }
        if (!Fits(value, field->kind)) {
            error = std::string(grammar.cmd) + ": \"" + key + "\" must be " + KindName(field->kind);
            return false;
        }
    }
    return true;
}

bool WellFormedUtf8(std::string_view line) {
    char32_t c = 0;
    for (size_t i = 0; i < line.size();) {
        const size_t n = engine::DecodeUtf8(line, i, c);
        // A length of 0 marks a bad sequence; going on would also leave `i` in place and loop
        // forever.
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Keeps the parser's own reason, so an overflowing number is told apart from bad syntax; and
// stops at a key an object already has, which the document would otherwise keep only once (the
// last), so `{"cmd":"state","cmd":"quit"}` would quit.
struct LineSax : nlohmann::detail::json_sax_dom_parser<Json> {
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;
    // The false turns the base's exceptions off, so failures come back as return values.
    explicit LineSax(Json& result) : Base(result, false) {}
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        // 406 is the library's id for a number too large to hold, such as 1e999.
        overflow = ex.id == 406;
        return false;
    }
    bool start_object(std::size_t size) {
        // Each object gets its own set, so `{"a":{"a":1}}` is no repeat. The push here and the pop
        // in end_object must stay paired, or `key` would look in the wrong object's set.
        keys.emplace_back();
        return Base::start_object(size);
    }
    bool key(std::string& name) {
        if (!keys.back().insert(name).second) {
            repeated = name;
            return false;
        }
        return Base::key(name);
    }
    bool end_object() {
        keys.pop_back();
        return Base::end_object();
    }
    bool overflow = false;
    std::optional<std::string> repeated;
    std::vector<std::set<std::string>> keys;  // the keys of each object being read, innermost last
};

}  // namespace

bool ParseCommandLine(std::string_view line, Json& command, std::string& error) {
    // The JSON reader takes a zero byte as the end of its input, so anything after one would be
    // dropped without a word.
    if (line.find('\0') != std::string_view::npos) {
        error = "the line holds a NUL byte";
        return false;
    }
    if (!WellFormedUtf8(line)) {
        error = "the line is not valid UTF-8";
        return false;
    }
    command = Json();
    LineSax sax(command);
    // The parse is strict: text after the closing brace fails it too. On failure `command` may
    // hold a partly built document, so use it only when the result is true.
    if (!Json::sax_parse(line, &sax) || command.is_discarded()) {
        // Reading stops at the first trouble, so `{"n":1,"n":1e999}` is reported as a repeated
        // key: its second value is never read.
        error = sax.repeated   ? "the key \"" + *sax.repeated + "\" is given twice"
                : sax.overflow ? "a number is out of range"
                               : "not a JSON object";
        return false;
    }
    // Arrays and bare values are valid JSON and get this far. `contains` has to come before the
    // lookup, which would otherwise add a null "cmd" to the object.
    if (!command.is_object() || !command.contains("cmd") || !command["cmd"].is_string()) {
        error = "expected an object with a \"cmd\" text";
        return false;
    }
    const std::string name = command["cmd"].get<std::string>();
    for (const Grammar& g : Grammars()) {
        if (name == g.cmd) return CheckFields(command, g, error);
    }
    error = "unknown command \"" + name + "\" (try {\"cmd\":\"help\"})";
    return false;
}

std::vector<std::string> ProtocolCommandNames() {
    std::vector<std::string> names;
    for (const Grammar& g : Grammars()) names.emplace_back(g.cmd);
    return names;
}

}  // namespace app
