// What an object keeps in its compact lists and its kept label: children in parenting order as
// they come and go, components in the order added whatever the template's last count was, and
// a name and a tag that change one at a time.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct Counted : Component {
    int* destroyed = nullptr;
    void OnDestroy() override { ++*destroyed; }
};

std::vector<GameObject*> ChildrenOf(const GameObject& g) {
    std::vector<GameObject*> out;
    for (Transform* t : g.transform().children()) out.push_back(&t->gameObject());
    return out;
}

}  // namespace

// One child lives in place, more in a buffer: leaving from either end or the middle, and
// coming back, keeps the others' order.
TEST(ObjectLists, ChildrenKeepTheirOrderAsTheyLeaveAndComeBack) {
    struct Case {
        int children, leaving;
    };
    const Case cases[] = {{1, 0}, {2, 0}, {2, 1}, {3, 1}, {5, 0}, {5, 2}, {5, 4}};
    for (const Case& c : cases) {
        Engine engine;
        GameObject& parent = engine.CreateObject("parent");
        GameObject& elsewhere = engine.CreateObject("elsewhere");
        std::vector<GameObject*> kids;
        for (int i = 0; i < c.children; ++i) kids.push_back(&engine.CreateObject("kid", &parent));
        ASSERT_EQ(ChildrenOf(parent), kids);

        GameObject* leaving = kids[size_t(c.leaving)];
        leaving->transform().SetParent(&elsewhere.transform());
        kids.erase(kids.begin() + c.leaving);
        EXPECT_EQ(ChildrenOf(parent), kids) << c.children << " children, leaving " << c.leaving;
        EXPECT_EQ(ChildrenOf(elsewhere), std::vector<GameObject*>{leaving});

        leaving->transform().SetParent(&parent.transform());
        kids.push_back(leaving);
        EXPECT_EQ(ChildrenOf(parent), kids) << c.children << " children, back at the end";
        EXPECT_TRUE(elsewhere.transform().children().empty());
    }
}

// A copy is sized to its template's last count: a build that adds more, or fewer, than the last
// one still gets every component, in order, and destroys each once.
TEST(ObjectLists, ATemplateWhoseCountChangesKeepsEveryComponent) {
    Engine engine;
    int count = 0;
    int destroyed = 0;
    engine.RegisterTemplate("Varies", [&](GameObject& g) {
        for (int i = 0; i < count; ++i) g.AddComponent<Counted>()->destroyed = &destroyed;
    });
    int made = 0;
    for (int n : {7, 7, 9, 1, 0, 3, 2}) {
        count = n;
        GameObject* g = engine.Instantiate("Varies", {});
        ASSERT_EQ(g->components().size(), size_t(n));
        g->AddComponent<Counted>()->destroyed = &destroyed;  // one more after the build
        ASSERT_EQ(g->components().size(), size_t(n + 1));
        for (size_t i = 0; i < g->components().size(); ++i) {
            EXPECT_NE(dynamic_cast<Counted*>(g->components()[i].get()), nullptr);
        }
        EXPECT_EQ(g->GetComponent<Counted>(), g->components().front().get());
        made += n + 1;
        engine.Destroy(*g);
        engine.RunFrame();
        EXPECT_EQ(destroyed, made) << "after a copy of " << n;
    }
}

TEST(ObjectLists, NameAndTagChangeOneAtATime) {
    Engine engine;
    GameObject& a = engine.CreateObject("Plant");
    GameObject& b = engine.CreateObject("Plant");
    EXPECT_EQ(a.tag(), "Untagged");
    a.SetTag("Generator");
    EXPECT_EQ(a.name(), "Plant");
    EXPECT_EQ(b.tag(), "Untagged") << "an object of the same name keeps its own tag";
    a.SetName("Burner");
    EXPECT_EQ(a.tag(), "Generator");
    EXPECT_EQ(b.name(), "Plant");
    b.SetTag("Generator");
    b.SetName("Burner");
    EXPECT_EQ(&a.name(), &b.name());
    EXPECT_EQ(&a.tag(), &b.tag());
}
