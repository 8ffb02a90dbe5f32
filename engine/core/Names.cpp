// The pool of kept names: a node set, so a kept name never moves.
#include "engine/core/Names.h"

#include <unordered_set>

namespace engine {

const std::string& InternedName(std::string text) {
    // Never freed: objects destroyed during the process's exit still read their names.
    static auto* pool = new std::unordered_set<std::string>;
    return *pool->insert(std::move(text)).first;
}

}  // namespace engine
