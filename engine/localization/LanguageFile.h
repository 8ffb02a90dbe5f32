// Reading the language files: the list of languages and one language's texts (a flat JSON
// object of key → text). Errors name the file and, for bad JSON, the line and column.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct Language {
    std::string code;  // "en", "zh-CN"; also the name of its texts file
    std::string name;  // the language's own name for itself
};

using LanguageTexts = std::unordered_map<std::string, std::string>;

bool ReadLanguageList(const std::filesystem::path& file, std::vector<Language>& out, std::string& error);
bool ReadLanguageTexts(const std::filesystem::path& file, LanguageTexts& out, std::string& error);

}  // namespace engine
