// The short lists every scene object keeps (its components, its children). The first element
// lives in place, so the many objects holding one (a bar's sprite, a building's bar) have no
// buffer; more go to one buffer from the object pool (frame thread only, as the objects),
// exactly as large as asked for when the count is known beforehand (`reserve`), else doubled
// as it fills.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <memory>
#include <span>
#include <utility>

#include "engine/core/ObjectPool.h"

namespace engine {

// `Size` bounds the count; every slot up to the capacity holds a value (T{} past the end).
template <class T, class Size>
class CompactArray {
public:
    static_assert(alignof(T) <= 8, "pool places are aligned to 8 bytes");

    CompactArray() : one_() {}
    CompactArray(const CompactArray&) = delete;
    CompactArray& operator=(const CompactArray&) = delete;
    ~CompactArray() { Release(); }

    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](size_t i) { return data()[i]; }
    const T& operator[](size_t i) const { return data()[i]; }
    std::span<const T> view() const { return {data(), size_}; }

    // Room for `n` in all, so that adding up to `n` moves nothing.
    void reserve(size_t n) {
        if (n > capacity_) Regrow(std::min<size_t>(n, kMax));
    }

    void push_back(T value) {
        if (size_ == kMax) std::abort();  // a scene object never comes near this many
        if (size_ == capacity_) Regrow(std::min<size_t>(size_t{capacity_} * 2, kMax));
        data()[size_++] = std::move(value);
    }

    // Removes the first element equal to `value`, keeping the order of the rest.
    void erase(const T& value) {
        T* const at = std::find(begin(), end(), value);
        if (at == end()) return;
        std::move(at + 1, end(), at);
        data()[--size_] = T{};
    }

private:
    static constexpr size_t kMax = std::numeric_limits<Size>::max();

    bool inPlace() const { return capacity_ == 1; }
    T* data() { return inPlace() ? &one_ : many_; }
    const T* data() const { return inPlace() ? &one_ : many_; }

    void Regrow(size_t n) {
        T* grown = static_cast<T*>(pool::Allocate(n * sizeof(T)));
        std::uninitialized_value_construct_n(grown, n);
        std::move(begin(), end(), grown);
        Release();
        many_ = grown;
        capacity_ = static_cast<Size>(n);
    }

    void Release() {
        if (inPlace()) {
            one_.~T();
            return;
        }
        std::destroy_n(many_, capacity_);
        pool::Release(many_, capacity_ * sizeof(T));
    }

    union {
        T one_;
        T* many_;
    };
    Size size_ = 0;
    Size capacity_ = 1;
};

}  // namespace engine
