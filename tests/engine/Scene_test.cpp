// Templates, handles, scene loading and objects kept across loads.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Statics.h"

using namespace engine;

namespace {

// destroyed points at a counter owned by the test; while it is null, OnDestroy counts nothing.
struct Marker : Component {
    int value = 0;
    int* destroyed = nullptr;
    void OnDestroy() override {
        if (destroyed) ++*destroyed;
    }
};

struct NeedsSibling : Component {
    bool sawSibling = false;
    void Awake() override { sawSibling = gameObject().GetComponent<Marker>() != nullptr; }
};

}  // namespace

TEST(Templates, InstantiateNamesTheCopyCloneAndAwakesAfterTheWholeBuild) {
    Engine engine;
    engine.RegisterTemplate("Coal_Tile", [](GameObject& g) {
        // NeedsSibling goes in before Marker: if Awake ran inside AddComponent, its lookup would
        // find no Marker and sawSibling would stay false. With the two lines swapped the test
        // would pass either way.
        g.AddComponent<NeedsSibling>();
        g.AddComponent<Marker>()->value = 42;
    });
    GameObject* made = engine.Instantiate("Coal_Tile", {16, -16, 0});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Coal_Tile(Clone)");
    EXPECT_EQ(made->transform().position(), (Vec3{16, -16, 0}));
    EXPECT_EQ(made->GetComponent<Marker>()->value, 42);
    EXPECT_TRUE(made->GetComponent<NeedsSibling>()->sawSibling);
    EXPECT_EQ(engine.Instantiate("Nope", {}), nullptr);
}

TEST(Handles, ReadAsNullOnceTheObjectIsGoneAndChildrenGoWithTheParent) {
    Engine engine;
    GameObject& parent = engine.CreateObject("parent");
    GameObject& child = engine.CreateObject("child", &parent);
    Ref<Marker> childMarker(child.AddComponent<Marker>());
    Ref<GameObject> parentRef(&parent);
    engine.Destroy(parent);
    // Destroy takes effect at the end of the frame, so the handle still reads as live here. The
    // child is not destroyed directly; its handle reading null after RunFrame shows that the
    // parent took it along.
    EXPECT_TRUE(childMarker);
    engine.RunFrame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childMarker);
    EXPECT_EQ(childMarker.get(), nullptr);
}

TEST(Scenes, LoadingDestroysAllButPersistentObjectsAtTheEndOfTheFrame) {
    Engine engine;
    int destroyed = 0;
    engine.RegisterScene(0, [&](Engine& e) { e.CreateObject("zero").AddComponent<Marker>()->destroyed = &destroyed; });
    engine.RegisterScene(1, [&](Engine& e) { e.CreateObject("one"); });
    engine.LoadSceneNow(0);
    // Made after scene 0 was loaded, so without DontDestroyOnLoad the load of scene 1 would remove
    // it along with "zero".
    GameObject& keeper = engine.CreateObject("keeper");
    engine.DontDestroyOnLoad(keeper);
    engine.LoadScene(1);
    EXPECT_NE(engine.Find("zero"), nullptr);  // not before the frame ends
    engine.RunFrame();
    EXPECT_EQ(engine.activeScene(), 1);
    EXPECT_EQ(engine.Find("zero"), nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_NE(engine.Find("keeper"), nullptr);
    EXPECT_NE(engine.Find("one"), nullptr);
}

namespace {
// ResetStatics takes no arguments, so it has to know these two already. The initial 3 is not zero,
// so a reset that merely cleared the counter would fail the test.
Static<bool> TEST_LOADED{false};
Static<int> TEST_COUNTER{3};
}  // namespace

TEST(Statics, ResetRestoresEveryRegisteredStaticToItsInitialValue) {
    TEST_LOADED = true;
    TEST_COUNTER = 9;
    ResetStatics();
    EXPECT_FALSE(TEST_LOADED);
    EXPECT_EQ(TEST_COUNTER, 3);
}
