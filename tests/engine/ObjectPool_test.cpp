// The object pool: places by size class, a freed place served first, alignment, and a scene's
// objects, components and routine frames all handed back when they go.
#include "engine/core/ObjectPool.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace {

namespace pool = engine::pool;

TEST(ObjectPool, AFreedPlaceServesTheNextObjectOfItsClassOnly) {
    void* a = pool::Allocate(100);  // class 104
    void* b = pool::Allocate(104);
    EXPECT_NE(a, b);
    pool::Release(a, 100);
    void* other = pool::Allocate(96);  // another class: not a's place
    EXPECT_NE(other, a);
    void* again = pool::Allocate(97);  // same class as 100
    EXPECT_EQ(again, a);
    for (auto [place, bytes] : {std::pair{again, 97}, {b, 104}, {other, 96}}) pool::Release(place, size_t(bytes));
}

TEST(ObjectPool, PlacesAreAlignedByTheirSizeAndCountedWhileHandedOut) {
    const size_t before = pool::CurrentUsage().inUse;
    for (size_t bytes = 1; bytes <= pool::kLargest + 8; bytes += 7) {
        void* first = pool::Allocate(bytes);
        void* second = pool::Allocate(bytes);
        const size_t rounded = (bytes + 7) / 8 * 8;
        const uintptr_t align = rounded % 16 == 0 ? 16 : 8;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % align, 0u) << bytes;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(second) % align, 0u) << bytes;
        if (bytes <= pool::kLargest) {
            EXPECT_EQ(pool::CurrentUsage().inUse, before + 2 * rounded) << bytes;
        }
        pool::Release(second, bytes);
        pool::Release(first, bytes);
        EXPECT_EQ(pool::CurrentUsage().inUse, before) << bytes;
    }
}

struct Wide : engine::Component {
    double values[20] = {};
};

struct Waiting : engine::Component {
    void Start() override { StartRoutine(Wait()); }
    engine::Routine Wait() {
        for (;;) co_await engine::Wait(1);
    }
};

// Deleting through the base hands back the made type's size: a mismatch would leave the count
// off (and corrupt the class lists).
TEST(ObjectPool, ADestroyedSceneGivesBackEveryPlace) {
    const size_t before = pool::CurrentUsage().inUse;
    {
        engine::Engine engine;
        for (int i = 0; i < 50; ++i) {
            engine::GameObject& object = engine.CreateObject("thing");
            object.AddComponent<Wide>();
            object.AddComponent<Waiting>();
            engine.CreateObject("child", &object).AddComponent<Wide>();
        }
        engine.RunFrame();
        EXPECT_GT(pool::CurrentUsage().inUse, before + 50 * 3 * sizeof(Wide));
        engine.RunFrame();
    }
    EXPECT_EQ(pool::CurrentUsage().inUse, before);
}

}  // namespace
