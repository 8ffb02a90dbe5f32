// Sprite culling: the grid of still sprites gives the same draw lists as testing every sprite.
#include "engine/render/SpriteRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::Rect;
using engine::SpriteRenderer;

class SpriteRegistryTest : public ::testing::Test {
protected:
    SpriteRenderer* Sprite(engine::Vec3 at, engine::Vec2 size = {32, 32}, int order = 0) {
        auto* s = engine.CreateObject("s").AddComponent<SpriteRenderer>();
        s->size = size;
        s->sortingOrder = order;
        s->transform().SetPosition(at);
        return s;
    }
    // What a test of every sprite gives, in the registry's draw order.
    std::vector<SpriteRenderer*> Expected(const std::vector<SpriteRenderer*>& all, const Rect& view) {
        std::vector<SpriteRenderer*> inside;
        for (SpriteRenderer* s : all) {
            const Rect r = s->WorldRect();
            if (s->Drawn() && r.x + r.width >= view.x && r.x <= view.x + view.width && r.y + r.height >= view.y &&
                r.y <= view.y + view.height) {
                inside.push_back(s);  // `all` is in the order they were enabled
            }
        }
        std::stable_sort(inside.begin(), inside.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            return a->transform().position().z > b->transform().position().z;
        });
        return inside;
    }
    std::vector<SpriteRenderer*> Visible(const Rect& view) {
        std::vector<SpriteRenderer*> out;
        registry().Visible(view, out);
        return out;
    }
    engine::SpriteRegistry& registry() { return *engine.services().sprites; }

    engine::Engine engine;
};

TEST_F(SpriteRegistryTest, GridAgreesWithTestingEverySprite) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> place(-2000, 2000), size(4, 180);
    std::vector<SpriteRenderer*> all;
    for (int i = 0; i < 600; ++i) {
        SpriteRenderer* s = Sprite({place(rng), place(rng), static_cast<float>(i % 3)}, {size(rng), size(rng)}, i % 2);
        if (i % 4 != 0) registry().MarkStill(s);  // a quarter keep moving; big ones stay loose anyway
        if (i % 11 == 0) s->visible = false;
        if (i % 13 == 0) s->SetEnabled(false);
        all.push_back(s);
    }
    EXPECT_GT(registry().stillCount(), 150u);
    // Moving sprites move; a still one is moved and marked again.
    for (size_t i = 0; i < all.size(); i += 4) all[i]->transform().SetPosition({place(rng), place(rng), 0});
    all[1]->transform().SetPosition({1500, -1500, 0});
    registry().MarkStill(all[1]);

    const Rect views[] = {{-100, -100, 200, 200}, {0, 0, 720, 1280}, {-3000, -3000, 6000, 6000}, {1400, -1600, 300, 300},
                          {5000, 5000, 10, 10},   {-129, -129, 1, 1}, {-1e9f, -1e9f, 2e9f, 2e9f}};
    for (const Rect& v : views) {
        EXPECT_EQ(Visible(v), Expected(all, v)) << "view " << v.x << "," << v.y << " " << v.width << "x" << v.height;
    }
}

TEST_F(SpriteRegistryTest, MarkMadeWhileBuildingTakesEffectOnEnableAndEndsOnDisable) {
    SpriteRenderer* tile = nullptr;
    engine.Batch([&] {
        tile = Sprite({16, 16, 0});
        registry().MarkStill(tile);
    });
    EXPECT_EQ(registry().stillCount(), 1u);
    EXPECT_EQ(Visible({0, 0, 64, 64}), std::vector<SpriteRenderer*>{tile});

    tile->SetEnabled(false);
    tile->SetEnabled(true);
    EXPECT_EQ(registry().stillCount(), 0u) << "re-enabled sprites are tested one by one again";
    tile->transform().SetPosition({900, 900, 0});
    EXPECT_EQ(Visible({880, 880, 40, 40}), std::vector<SpriteRenderer*>{tile});
    EXPECT_EQ(registry().size(), 1u);
}

// Sprites leaving from the middle of the registry and of their cells, moving between cells,
// and coming back (last in the enable order) keep the draw lists a test of every sprite gives.
TEST_F(SpriteRegistryTest, ChurnKeepsTheListsOfTestingEverySprite) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> place(-600, 600);
    std::vector<SpriteRenderer*> enabled;  // in the order they were enabled
    std::vector<SpriteRenderer*> off;
    for (int i = 0; i < 200; ++i) {
        SpriteRenderer* s = Sprite({place(rng), place(rng), static_cast<float>(i % 2)}, {24, 24}, i % 3);
        if (i % 5 != 0) registry().MarkStill(s);
        enabled.push_back(s);
    }
    for (int round = 0; round < 150; ++round) {  // leaves 100 enabled
        const size_t k = rng() % enabled.size();
        enabled[k]->SetEnabled(false);
        off.push_back(enabled[k]);
        enabled.erase(enabled.begin() + static_cast<long>(k));
        if (round % 3 == 0) {
            const size_t j = rng() % off.size();
            SpriteRenderer* back = off[j];
            off.erase(off.begin() + static_cast<long>(j));
            back->SetEnabled(true);
            if (round % 2 == 0) registry().MarkStill(back);
            enabled.push_back(back);
        }
        if (round % 7 == 0) {
            SpriteRenderer* moved = enabled[rng() % enabled.size()];
            moved->transform().SetPosition({place(rng), place(rng), 0});
            registry().MarkStill(moved);
        }
    }
    EXPECT_EQ(registry().size(), enabled.size());
    EXPECT_GT(registry().stillCount(), 20u);
    const Rect views[] = {{-100, -100, 200, 200}, {-700, -700, 1400, 1400}, {300, -500, 250, 250}};
    for (const Rect& v : views) {
        EXPECT_EQ(Visible(v), Expected(enabled, v)) << "view " << v.x << "," << v.y << " " << v.width << "x" << v.height;
    }
}

// An offset sprite of an object stands where a child object at that place would put it, also
// when the object is scaled (a building popping in), and its own scale grows it about its pivot.
TEST_F(SpriteRegistryTest, AnOffsetSpriteCoversWhatAChildObjectWouldCover) {
    struct Case {
        engine::Vec2 offset, pivot;
        float scale, objectScale;
    };
    const Case cases[] = {{{0, 5}, {0.5f, 0.5f}, 1, 1},
                          {{5, 12}, {0.5f, 0.5f}, 0.45f, 0.35f},
                          {{0, -12.8f}, {0.5f, 0.5f}, 1.05f, 1},
                          {{-3, 2}, {0, 1}, 0.8f, 1.2f}};
    for (const Case& c : cases) {
        engine::GameObject& object = engine.CreateObject("building");
        object.transform().SetPosition({100, -40, 0});
        object.transform().SetLocalScale({c.objectScale, c.objectScale, 1});
        auto* part = object.AddComponent<SpriteRenderer>();
        part->size = {14, 14};
        part->pivot = c.pivot;
        part->offset = c.offset;
        part->scale = c.scale;
        engine::GameObject& child = engine.CreateObject("part", &object);
        child.transform().SetLocalPosition({c.offset.x, c.offset.y, 0});
        child.transform().SetLocalScale({c.scale, c.scale, 1});
        auto* alone = child.AddComponent<SpriteRenderer>();
        alone->size = {14, 14};
        alone->pivot = c.pivot;

        const Rect a = part->WorldRect(), b = alone->WorldRect();
        EXPECT_NEAR(a.x, b.x, 1e-4f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(a.y, b.y, 1e-4f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(a.width, b.width, 1e-4f);
        EXPECT_NEAR(a.height, b.height, 1e-4f);
        EXPECT_NEAR(part->WorldPosition().y, child.transform().position().y, 1e-4f) << "drawn in the same row order";
    }
}

}  // namespace
