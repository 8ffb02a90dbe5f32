// The store text: writing it, and reading it back only when every part of it is sound.
#include "game/persistence/StoreText.h"

#include <array>
#include <charconv>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fmt/core.h>

#include "game/persistence/LayoutCheck.h"
#include "game/persistence/Base64.h"
#include "game/persistence/PrefKeys.h"
#include "game/persistence/RecordCodec.h"

namespace persistence {
namespace {

// Turns a list of preference entries into lines of text and back. Decoding normalizes the text,
// splits it into views, then checks header, checksum and entries in that order, stopping at the
// first failure; the later steps count on line positions the earlier ones have settled. The path
// for a text that replaces a save wraps this with a size limit before and a check of the layout
// record after. Failures travel as false plus a message, to which the callers add the key, the
// line or the file as it passes up. Results are built in local lists and moved out only on
// success.
constexpr std::string_view kMagic = "voltmere-store";
constexpr std::string_view kEntriesWord = "entries";
constexpr std::string_view kChecksumWord = "crc32";
constexpr const char* kLayoutRecordKey = keys::kNewData;
constexpr const char* kBlanks = " \t\r\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t kFirstEntryLine = 3;  // after the header and the count

// One entry per byte value, for the bit-reflected CRC-32: eight shifts to the right, with the
// polynomial mixed in whenever a 1 bit drops out. For n = 128, seven plain shifts leave 1 and the
// eighth gives 0xEDB88320.
std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// Keys and text values go through Base64 so that blanks and line feeds inside them cannot be taken
// for the separators of the line format.
std::string Base64Of(const std::string& bytes) {
    return EncodeBase64(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// These words are part of the stored format: `DecodeValue` compares against the same three, so a
// change here must be made there too.
const char* TypeWord(engine::PrefType type) {
    switch (type) {
        case engine::PrefType::Int: return "int";
        case engine::PrefType::Float: return "float";
        case engine::PrefType::String: break;
    }
    return "text";
}

// The value's form follows the type it holds: decimal for an int, the bits as eight hexadecimal
// digits for a float (1.0 gives 3f800000), Base64 for a text.
std::string ValueText(const engine::PrefEntry& entry) {
    if (const auto* number = std::get_if<int32_t>(&entry.value)) return std::to_string(*number);
    if (const auto* real = std::get_if<float>(&entry.value)) {
        // The bits, so every float (NaN payloads too) comes back exactly.
        uint32_t bits = 0;
        std::memcpy(&bits, real, sizeof bits);
        return fmt::format("{:08x}", bits);
    }
    return Base64Of(std::get<std::string>(entry.value));
}

// A byte-order mark in front (an editor saving "UTF-8 with BOM") goes, and blanks around the
// text; so do carriage returns a clipboard may have put before line feeds.
std::string Normalized(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    std::string out;
    out.reserve(text.size() + 1);
    for (size_t i = 0; i < text.size(); ++i) {
        // The checksum was computed over bare line feeds, so a pair of carriage return and line
        // feed must shrink to one character before it is checked. A carriage return elsewhere
        // inside the text stays and counts as content.
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    }
    // Trimming took the final line feed away; putting one back ends every line, which `Lines` and
    // the body length in `CheckChecksum` rely on.
    out += '\n';
    return out;
}

// The views point into `text`, so its owner must outlive them. The text must end in a line feed:
// without one the last search finds nothing and `end + 1` wraps round to 0.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (size_t begin = 0; begin < text.size();) {
        const size_t end = text.find('\n', begin);
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

// "<word> <number>" with nothing else; false otherwise.
template <class T>
bool WordAndNumber(std::string_view line, std::string_view word, T& value, int base = 10) {
    // Needs at least one character after the blank, so "entries " fails here and the substring
    // below is never empty.
    if (line.size() <= word.size() + 1 || line.substr(0, word.size()) != word || line[word.size()] != ' ') return false;
    const std::string_view digits = line.substr(word.size() + 1);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // Parsing must use up the whole rest of the line: "entries 12x" fails although 12 was read,
    // and so does a number too large for T. `value` may have been written by then, so it counts
    // only when this returns true.
    return ec == std::errc() && end == digits.data() + digits.size();
}

bool DecodeBytes(std::string_view text, std::string& out) {
    CodecResult<std::vector<uint8_t>> bytes = DecodeBase64(text);
    if (!bytes.ok()) return false;
    out.assign(bytes.value().begin(), bytes.value().end());
    return true;
}

bool DecodeValue(std::string_view type, std::string_view text, engine::PrefEntry& entry, std::string& error) {
    if (type == "int") {
        int32_t number = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The end pointer refuses trailing characters and the error code refuses overflow: "-5" is
        // read, "2147483648" is not.
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) {
            entry.value = number;
            return true;
        }
        error = fmt::format("\"{}\" is not a 32-bit integer", text);
    } else if (type == "float") {
        uint32_t bits = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), bits, 16);
        // Exactly eight digits are required, so a shortened number is refused instead of being
        // read as other bits.
        if (text.size() == 8 && ec == std::errc() && end == text.data() + text.size()) {
            float real = 0;
            std::memcpy(&real, &bits, sizeof real);
            entry.value = real;
            return true;
        }
        error = fmt::format("\"{}\" is not a float (8 hexadecimal digits of its bits)", text);
    } else if (type == "text") {
        std::string bytes;
        if (DecodeBytes(text, bytes)) {
            entry.value = std::move(bytes);
            return true;
        }
        error = "the text value is not Base64";
    } else {
        error = fmt::format("unknown type \"{}\" (int, float or text)", type);
    }
    return false;
}

// One "type key value" line.
bool DecodeEntry(std::string_view line, engine::PrefEntry& entry, std::string& error) {
    const size_t first = line.find(' ');
    const size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    // Exactly two blanks must be present. In "int a2V5 5" they stand at 3 and 8, giving the type
    // "int", the key "a2V5" (decoded: "key") and the value "5". An empty value still passes this
    // split, since only blanks are counted.
    if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos) {
        error = "expected \"type key value\"";
        return false;
    }
    // The key is decoded before the value so that a bad value can be reported under its readable
    // key.
    if (!DecodeBytes(line.substr(first + 1, second - first - 1), entry.key)) {
        error = "the key is not Base64";
        return false;
    }
    if (DecodeValue(line.substr(0, first), line.substr(second + 1), entry, error)) return true;
    error = fmt::format("key \"{}\": {}", entry.key, error);
    return false;
}

// The layout record, when there is one, must be one the game decodes and can play.
bool CheckLayoutRecord(const std::vector<engine::PrefEntry>& entries, std::string& error) {
    // Runs after `DecodeEntries`, whose strict key order allows one match at most. With no layout
    // record the loop ends without an objection.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].key != kLayoutRecordKey) continue;
        const size_t line = i + kFirstEntryLine;
        const std::string* record = std::get_if<std::string>(&entries[i].value);
        if (!record) {
            error = fmt::format("line {}: the layout record \"{}\" must be a text entry", line, kLayoutRecordKey);
            return false;
        }
        const RecordResult decoded = DecodeRecordText(*record);
        if (!decoded.ok()) {
            error = fmt::format("line {}: the layout record \"{}\" is broken: {}", line, kLayoutRecordKey,
                                decoded.error().ToString());
            return false;
        }
        const std::string unplayable = game::UnplayableLayout(decoded.value());
        if (!unplayable.empty()) {
            error = fmt::format("line {}: the layout record \"{}\" cannot be played: {}", line, kLayoutRecordKey,
                                unplayable);
            return false;
        }
    }
    return true;
}

std::string TooLarge() { return fmt::format("the text is over {} MB, more than any save", kMaxStoreTextBytes >> 20); }

bool CheckHeader(const std::vector<std::string_view>& lines, std::string& error) {
    int version = 0;
    if (!WordAndNumber(lines[0], kMagic, version)) {
        error = fmt::format("line 1: not a Voltmere store text (expected \"{} {}\")", kMagic, kStoreTextVersion);
        return false;
    }
    if (version != kStoreTextVersion) {
        error = fmt::format("line 1: store text version {}; this game reads version {}", version, kStoreTextVersion);
        return false;
    }
    return true;
}

bool CheckChecksum(const std::string& text, const std::vector<std::string_view>& lines, std::string& error) {
    uint32_t stated = 0;
    // The last line must be 14 characters: "crc32", a blank and eight digits. A text cut anywhere
    // before its end almost surely fails this, and gets the message about truncation.
    if (lines.size() < 2 || lines.back().size() != kChecksumWord.size() + 9 ||
        !WordAndNumber(lines.back(), kChecksumWord, stated, 16)) {
        error = fmt::format("the text is truncated: its last line is not the checksum (\"{} \" and 8 hexadecimal digits)",
                            kChecksumWord);
        return false;
    }
    // Drops the last line and its line feed but keeps the line feed before it, the same bytes
    // `EncodeStoreText` had in hand when it computed the sum.
    const std::string_view body(text.data(), text.size() - lines.back().size() - 1);
    const uint32_t actual = StoreTextChecksum(body);
    if (actual == stated) return true;
    error = fmt::format("checksum mismatch: the text says {:08x}, its content gives {:08x}; it was changed or damaged",
                        stated, actual);
    return false;
}

bool DecodeEntries(const std::vector<std::string_view>& lines, std::vector<engine::PrefEntry>& entries,
                   std::string& error) {
    size_t count = 0;
    // The size is tested first because the subtraction of 3 below is unsigned and would wrap on a
    // shorter text.
    if (lines.size() < 3 || !WordAndNumber(lines[1], kEntriesWord, count)) {
        error = fmt::format("line 2: expected \"{} N\"", kEntriesWord);
        return false;
    }
    // Header, count and checksum take three lines, so a text of five lines must say "entries 2".
    if (count != lines.size() - 3) {
        error = fmt::format("line 2: says {} entries, the text holds {}", count, lines.size() - 3);
        return false;
    }
    for (size_t i = 2; i + 1 < lines.size(); ++i) {
        engine::PrefEntry entry;
        if (!DecodeEntry(lines[i], entry, error)) {
            error = fmt::format("line {}: {}", i + 1, error);
            return false;
        }
        // Keys must rise strictly: an equal key is a duplicate, a smaller one is out of order, and
        // comparing with the previous entry alone catches both.
        if (!entries.empty() && entry.key <= entries.back().key) {
            error = fmt::format("line {}: key \"{}\" is repeated or out of order", i + 1, entry.key);
            return false;
        }
        entries.push_back(std::move(entry));
    }
    return true;
}

}  // namespace

// The table is built on the first call and reused. Starting from all ones and inverting at the end
// gives 0 for an empty body and cbf43926 for "123456789".
uint32_t StoreTextChecksum(std::string_view body) {
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : body) crc = table[(crc ^ static_cast<uint8_t>(c)) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Writes the entries in the order given, without sorting; a list not in strict key order produces
// a text that `DecodeEntries` refuses. An empty list is valid and gives three lines.
std::string EncodeStoreText(const std::vector<engine::PrefEntry>& entries) {
    std::string text = fmt::format("{} {}\n{} {}\n", kMagic, kStoreTextVersion, kEntriesWord, entries.size());
    for (const engine::PrefEntry& entry : entries) {
        text += fmt::format("{} {} {}\n", TypeWord(entry.Type()), Base64Of(entry.key), ValueText(entry));
    }
    // The sum is taken before this line is appended, so it covers the header, the count and the
    // entries with their line feeds.
    text += fmt::format("{} {:08x}\n", kChecksumWord, StoreTextChecksum(text));
    return text;
}

bool DecodeStoreText(std::string_view text, std::vector<engine::PrefEntry>& out, std::string& error) {
    const std::string normalized = Normalized(text);
    if (normalized.empty()) {
        error = "the text is empty";
        return false;
    }
    // The views refer to `normalized`, which therefore has to stay alive and unchanged until the
    // entries are decoded.
    const std::vector<std::string_view> lines = Lines(normalized);
    std::vector<engine::PrefEntry> entries;
    if (!CheckHeader(lines, error) || !CheckChecksum(normalized, lines, error) ||
        !DecodeEntries(lines, entries, error)) {
        return false;
    }
    out = std::move(entries);
    return true;
}

bool DecodeReplacementStore(std::string_view text, std::vector<engine::PrefEntry>& out, std::string& error) {
    // Tested on the raw text, before normalizing makes a second copy of it.
    if (text.size() > kMaxStoreTextBytes) {
        error = TooLarge();
        return false;
    }
    std::vector<engine::PrefEntry> entries;
    if (!DecodeStoreText(text, entries, error) || !CheckLayoutRecord(entries, error)) return false;
    out = std::move(entries);
    return true;
}

bool ReadReplacementStoreFile(const std::filesystem::path& file, std::vector<engine::PrefEntry>& out,
                              std::string& error) {
    std::error_code ec;
    // The error code overload does not throw; a path that cannot be examined counts as no folder
    // here and is left to the opening below.
    if (std::filesystem::is_directory(file, ec)) {
        error = file.string() + ": is a folder, not a file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    // Read up to one byte past the most a save can be, so a huge file (or an endless pipe)
    // is refused without being held whole.
    std::string text;
    std::array<char, 1 << 16> chunk;
    // The limit is 256 chunks of 64 KB. A file of exactly that size is still read to its end,
    // while a longer one leaves the loop above the limit and `DecodeReplacementStore` refuses it.
    while (in && text.size() <= kMaxStoreTextBytes) {
        in.read(chunk.data(), chunk.size());
        // The last read usually comes up short and sets the fail state, yet its bytes are valid,
        // so they are appended before the loop tests the stream again.
        text.append(chunk.data(), size_t(in.gcount()));
    }
    // The fail state alone is normal at the end of a file, so only a file that did not open or a
    // real read error counts.
    if (!in.is_open() || in.bad()) {
        error = file.string() + ": cannot be read";
        return false;
    }
    if (DecodeReplacementStore(text, out, error)) return true;
    error = file.string() + ": " + error;
    return false;
}

}  // namespace persistence
