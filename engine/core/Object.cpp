// The handle table: a generation per entry and a list of the entries free for reuse.
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

uint32_t noEntries[1] = {0};

struct Table {
    std::vector<uint32_t> generations{0};  // entry 0 stays unused
    std::vector<uint32_t> free;
};

// Never freed: objects destroyed during the process's exit still find it.
Table& TheTable() {
    static Table* table = new Table;
    return *table;
}

}  // namespace

namespace handles {
uint32_t* generations = noEntries;
}  // namespace handles

Object::Object() {
    Table& table = TheTable();
    if (table.free.empty()) {
        table.generations.push_back(1);
        handles::generations = table.generations.data();
        handle_ = {uint32_t(table.generations.size() - 1), 1};
        return;
    }
    const uint32_t index = table.free.back();
    table.free.pop_back();
    handle_ = {index, table.generations[index]};
}

Object::~Object() {
    Table& table = TheTable();
    MarkDestroyed();
    table.free.push_back(handle_.index);
}

void Object::MarkDestroyed() {
    uint32_t& generation = handles::generations[handle_.index];
    if (generation != handle_.generation) return;
    // 0 is never a live generation: a default handle must not match a worn-out entry.
    if (++generation == 0) generation = 1;
}

}  // namespace engine
