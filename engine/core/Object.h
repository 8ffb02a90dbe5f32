// Base of everything the engine can destroy, and Ref<T>, the handle that reads as null
// once its target is gone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "engine/core/ObjectPool.h"

namespace engine {

// One object's entry in the process's handle table: an index and the generation the entry had
// when the object was made. The entry's generation moves on when the object is destroyed, so an
// old handle never matches again, even once the entry serves a new object. Objects live on the
// frame thread; the table is not shared with others.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool Alive() const;
    bool operator==(const Handle&) const = default;
};

namespace handles {
// The generation of every entry; entry 0 is never used, so a default handle is never alive.
extern uint32_t* generations;
}  // namespace handles

inline bool Handle::Alive() const { return generation != 0 && handles::generations[index] == generation; }

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    Handle handle() const { return handle_; }
    bool Alive() const { return handle_.Alive(); }

    // Objects and components come from the object pool (engine/core/ObjectPool.h); deleting
    // through the virtual destructor hands back the size of what was made.
    static void* operator new(std::size_t bytes) { return pool::Allocate(bytes); }
    static void operator delete(void* place, std::size_t bytes) noexcept { pool::Release(place, bytes); }
    // Over-aligned types keep the general heap.
    static void* operator new(std::size_t bytes, std::align_val_t align) { return ::operator new(bytes, align); }
    static void operator delete(void* place, std::size_t bytes, std::align_val_t align) noexcept {
        ::operator delete(place, bytes, align);
    }

protected:
    // Called by the engine when the destroy is carried out; from then on every Ref is null.
    void MarkDestroyed();

private:
    Handle handle_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), handle_(target ? target->handle() : Handle{}) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), handle_(other.handle_) {}

    T* get() const { return handle_.Alive() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Whether this is a handle to `target`, alive; cheaper than get() for any other target.
    bool Is(const T* target) const { return ptr_ == target && get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    Handle handle_;
};

}  // namespace engine
