// The ids docs/ui-ids.md lists in the first cell of its table rows, for the tests that check
// the documented ids against the registered ones.
#pragma once

#include <fstream>
#include <functional>
#include <set>
#include <string>

// Those of them `ours` accepts; empty when the page cannot be read.
inline std::set<std::string> DocumentedIds(const std::function<bool(const std::string&)>& ours) {
    std::ifstream doc(std::string(VOLTMERE_ASSETS_DIR) + "/../docs/ui-ids.md");
    std::set<std::string> listed;
    for (std::string line; std::getline(doc, line);) {
        if (line.rfind("| `", 0) != 0) continue;
        const std::string id = line.substr(3, line.find('`', 3) - 3);
        if (ours(id)) listed.insert(id);
    }
    return listed;
}
