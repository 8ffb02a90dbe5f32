// The shipped language files: every language has every English text with the same
// placeholders, and every key the code names has an English text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "engine/localization/LanguageFile.h"

namespace {

namespace fs = std::filesystem;

// The folder comes from a build definition, so the test reads the real asset files whatever its
// working directory is.
const fs::path kLang = fs::path(VOLTMERE_ASSETS_DIR) / "lang";

// Reports a file that cannot be read but still returns, so the caller goes on with whatever was
// filled in. ASSERT is no choice here, since it needs a function returning void.
engine::LanguageTexts Texts(const std::string& code) {
    engine::LanguageTexts texts;
    std::string error;
    EXPECT_TRUE(engine::ReadLanguageTexts(kLang / (code + ".json"), texts, error)) << error;
    return texts;
}

// The "{0}", "{1}" … of a text, with how often each appears.
std::map<std::string, int> Placeholders(const std::string& text) {
    std::map<std::string, int> found;
    // The search resumes one character after the last brace, not after its closing one, so in
    // "{{0}" the inner "{0}" is still found.
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        const std::string inside = text.substr(open + 1, close - open - 1);
        // Only digits count as a placeholder, so "{}" and "{name}" are passed over.
        if (!inside.empty() && inside.find_first_not_of("0123456789") == std::string::npos) ++found["{" + inside + "}"];
    }
    return found;
}

TEST(LanguageFiles, EveryLanguageHasEveryEnglishTextWithTheSamePlaceholders) {
    std::vector<engine::Language> languages;
    std::string error;
    // Stops the test on failure, because everything below walks this list.
    ASSERT_TRUE(engine::ReadLanguageList(kLang / "languages.json", languages, error)) << error;
    const engine::LanguageTexts english = Texts("en");
    for (const engine::Language& language : languages) {
        const engine::LanguageTexts texts = Texts(language.code);
        for (const auto& [key, text] : english) {
            const auto found = texts.find(key);
            if (found == texts.end()) {
                ADD_FAILURE() << language.code << ".json has no " << key;
                continue;
            }
            // Compares numbers and counts, not positions: "{0} of {1}" matches "{1}: {0}", but a
            // translation that uses "{0}" twice where English has it once fails.
            EXPECT_EQ(Placeholders(found->second), Placeholders(text)) << language.code << ".json, " << key << ": " << found->second;
            // An empty translation is accepted only where the English text is empty as well.
            EXPECT_FALSE(found->second.empty() && !text.empty()) << language.code << ".json, " << key << " is empty";
        }
        // The other direction: a key left behind after its English text was removed or renamed
        // shows up here.
        for (const auto& entry : texts) EXPECT_TRUE(english.count(entry.first)) << language.code << ".json has " << entry.first << ", which English lacks";
    }
}

// Keys are written whole in the code as "STRING_…", "OBSTACLES_…" or "TUTORIAL_…".
std::set<std::string> KeysNamedIn(const fs::path& folder) {
    std::set<std::string> keys;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        const std::string code{std::istreambuf_iterator<char>(in), {}};
        for (size_t q = code.find('"'); q != std::string::npos; q = code.find('"', q + 1)) {
            const size_t end = code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_", q + 1);
            // A key must run from quote to quote in key characters alone. Otherwise the search
            // goes on from the next quote, which may be the closing one of an ordinary string.
            if (end == std::string::npos || code[end] != '"') continue;
            const std::string word = code.substr(q + 1, end - q - 1);
            for (const char* prefix : {"STRING_", "OBSTACLES_", "TUTORIAL_"}) {
                // The bare prefix is not a key, so a literal such as "STRING_" used for building
                // or testing names is left out.
                if (word.rfind(prefix, 0) == 0 && word.size() > std::string(prefix).size()) keys.insert(word);
            }
            // Jumps to the closing quote so that it is not taken for the start of another string.
            q = end;
        }
    }
    return keys;
}

TEST(LanguageFiles, EveryKeyTheCodeNamesHasAnEnglishText) {
    const engine::LanguageTexts english = Texts("en");
    // The game and app folders are expected next to the assets folder.
    const fs::path source = fs::path(VOLTMERE_ASSETS_DIR).parent_path();
    std::set<std::string> keys = KeysNamedIn(source / "game");
    keys.merge(KeysNamedIn(source / "app"));
    // If the scan found nothing, the loop below would pass without checking a single key.
    EXPECT_GT(keys.size(), 100u) << "the scan finds the code's keys";
    for (const std::string& key : keys) EXPECT_TRUE(english.count(key)) << key << " is not in en.json";
}

}  // namespace
