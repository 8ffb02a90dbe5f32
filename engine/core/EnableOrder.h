// Enable orders kept in 32 bits (a sprite or collider holds one each, a component its creation
// order, so the bytes count many times): before the next number would wrap, the holders are
// numbered again from 1 in the order they had, so "enabled later" still reads the same.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

// Renumbers `holders` (a holder listed twice counts once) by their `serial`; returns the next
// number to hand out.
template <class T>
uint32_t RenumberInOrder(std::vector<T*> holders, uint32_t T::*serial) {
    std::sort(holders.begin(), holders.end(), [serial](const T* a, const T* b) { return a->*serial < b->*serial; });
    holders.erase(std::unique(holders.begin(), holders.end()), holders.end());
    uint32_t next = 1;
    for (T* h : holders) h->*serial = next++;
    return next;
}

}  // namespace engine
