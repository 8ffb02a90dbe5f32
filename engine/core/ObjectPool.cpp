#include "engine/core/ObjectPool.h"

#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VOLTMERE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VOLTMERE_ASAN 1
#endif
#endif

#ifdef VOLTMERE_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace engine::pool {
namespace {

constexpr size_t kStep = 8;
constexpr size_t kClasses = kLargest / kStep;
// Blocks double from small to large, so a class that holds a few objects keeps little spare.
constexpr size_t kFirstBlock = 4 * 1024;
constexpr size_t kLargestBlock = 64 * 1024;

// Free and not yet handed out places stay poisoned under the address sanitizer, so a use after
// destruction is still reported although the memory is not given back to the heap.
void Poison([[maybe_unused]] void* place, [[maybe_unused]] size_t bytes) {
#ifdef VOLTMERE_ASAN
    ASAN_POISON_MEMORY_REGION(place, bytes);
#endif
}

void Unpoison([[maybe_unused]] void* place, [[maybe_unused]] size_t bytes) {
#ifdef VOLTMERE_ASAN
    ASAN_UNPOISON_MEMORY_REGION(place, bytes);
#endif
}

struct FreePlace {
    FreePlace* next;
};

struct SizeClass {
    FreePlace* free = nullptr;  // most recently freed first: still warm
    char* next = nullptr;       // the unused rest of the newest block
    char* end = nullptr;
    size_t blockBytes = kFirstBlock / 2;
};

struct Pool {
    SizeClass classes[kClasses];
    std::vector<void*> blocks;  // every block, kept for the life of the process
    Usage usage;
};

// Never freed: objects destroyed during the process's exit still return their places here.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

size_t ClassIndex(size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kStep; }

void NewBlock(Pool& pool, SizeClass& sizeClass) {
    if (sizeClass.blockBytes < kLargestBlock) sizeClass.blockBytes *= 2;
    char* block = static_cast<char*>(::operator new(sizeClass.blockBytes));
    pool.blocks.push_back(block);
    pool.usage.held += sizeClass.blockBytes;
    Poison(block, sizeClass.blockBytes);
    sizeClass.next = block;
    sizeClass.end = block + sizeClass.blockBytes;
}

}  // namespace

void* Allocate(size_t bytes) {
    if (bytes > kLargest) return ::operator new(bytes);
    Pool& pool = ThePool();
    const size_t index = ClassIndex(bytes);
    const size_t size = (index + 1) * kStep;
    SizeClass& sizeClass = pool.classes[index];
    pool.usage.inUse += size;
    if (FreePlace* place = sizeClass.free) {
        Unpoison(place, size);
        sizeClass.free = place->next;
        return place;
    }
    if (size_t(sizeClass.end - sizeClass.next) < size) NewBlock(pool, sizeClass);
    char* place = sizeClass.next;
    sizeClass.next += size;
    Unpoison(place, size);
    return place;
}

void Release(void* place, size_t bytes) noexcept {
    if (!place) return;
    if (bytes > kLargest) {
        ::operator delete(place);
        return;
    }
    const size_t index = ClassIndex(bytes);
    Pool& pool = ThePool();
    SizeClass& sizeClass = pool.classes[index];
    pool.usage.inUse -= (index + 1) * kStep;
    auto* freed = static_cast<FreePlace*>(place);
    freed->next = sizeClass.free;
    sizeClass.free = freed;
    Poison(place, (index + 1) * kStep);
}

Usage CurrentUsage() { return ThePool().usage; }

}  // namespace engine::pool
