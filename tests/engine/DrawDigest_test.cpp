// The digests a front end redraws by: a frame showing the same world and UI digests the same,
// and every change a player could see changes them.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/render/LineOverlay.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldDrawList.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/UiDrawDigest.h"
#include "tests/engine/UiTestKit.h"

namespace {

using namespace engine;

// A scene small enough to digest by hand: one camera, one line overlay and three sprites at x = 0,
// 20 and 40, all owned by the engine, so the pointers kept here hold only as long as it does. The
// overlay keeps its default visibility, and the "grid shown" case relies on that default being
// hidden.
struct World {
    World() {
        engine.services().screen->width = 400;
        engine.services().screen->height = 600;
        GameObject& cam = engine.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        camera = cam.AddComponent<Camera>();
        camera->orthographicSize = 100;
        grid = cam.AddComponent<LineOverlay>();
        grid->segments.push_back({{-50, 0}, {50, 0}});
        for (int i = 0; i < 3; ++i) {
            sprites.push_back(engine.CreateObject("s").AddComponent<SpriteRenderer>());
            sprites.back()->sprite = "grass";
            sprites.back()->transform().SetPosition({20.0f * static_cast<float>(i), 0, 0});
        }
    }
    // Collects afresh into the same list on each call, so a second call also shows that nothing
    // carries over from the first. The size matches the screen set in the constructor. No frame
    // runs in between: changes are read straight from the components.
    uint64_t Digest() {
        list.Collect(engine, 400, 600);
        return list.digest();
    }
    Engine engine;
    Camera* camera = nullptr;
    LineOverlay* grid = nullptr;
    std::vector<SpriteRenderer*> sprites;
    WorldDrawList list;
};

TEST(DrawDigest, TheWorldDigestFollowsWhatIsSeen) {
    // Each entry changes one visible property, so a failure names the one the digest misses.
    // "order" moves nothing: it only gives sprite 0 another sorting order than its neighbours.
    const std::pair<const char*, std::function<void(World&)>> changes[] = {
        {"tint", [](World& w) { w.sprites[1]->color.a = 0.5f; }},
        {"picture", [](World& w) { w.sprites[1]->sprite = "sand"; }},
        {"turn", [](World& w) { w.sprites[2]->angle = 30; }},
        {"flip", [](World& w) { w.sprites[0]->flipX = true; }},
        {"hidden", [](World& w) { w.sprites[0]->visible = false; }},
        {"moved", [](World& w) { w.sprites[0]->transform().SetPosition({3, 0, 0}); }},
        {"order", [](World& w) { w.sprites[0]->sortingOrder = 5; }},
        {"grid shown", [](World& w) { w.grid->visible = true; }},
        {"camera panned", [](World& w) { w.camera->transform().SetPosition({1, 0, -10}); }},
        {"zoomed", [](World& w) { w.camera->orthographicSize = 90; }},
        {"sea colour", [](World& w) { w.camera->backgroundColor.b = 0.1f; }},
    };
    for (const auto& [what, change] : changes) {
        // A new world for each case keeps the changes from adding up.
        World w;
        const uint64_t first = w.Digest();
        // Without this check, a digest that differed on every call would pass the comparison
        // below.
        EXPECT_EQ(w.Digest(), first) << "nothing changed";
        change(w);
        EXPECT_NE(w.Digest(), first) << what;
    }
}

TEST(DrawDigest, TheUiDigestFollowsWhatIsSeen) {
    // The language stays "en" here, so the cases below can differ only through the collected
    // items.
    const auto digest = [](uikit::UiScene& s) {
        std::vector<UiDrawItem> items;
        s.ui().CollectDrawList(items);
        return UiDrawDigest(items, "en");
    };
    // One widget of each kind the cases touch. The image gets a fill method for the "fill" case to
    // act on, and the line needs its second point because "chart point" edits points[1].
    struct Scene {
        uikit::UiScene ui;
        Image* image;
        Text* text;
        Polyline* line;
        Scene() {
            image = ui.Rect("bar", 10, 10, 200, 40).AddComponent<Image>();
            image->sprite = "lifebar_fill";
            image->fillMethod = FillMethod::Horizontal;
            text = ui.Rect("label", 10, 60, 200, 40).AddComponent<Text>();
            text->text = "1.00";
            line = ui.Rect("chart", 10, 120, 200, 100).AddComponent<Polyline>();
            line->points = {{0, 0}, {1, 1}};
        }
    };
    const std::pair<const char*, std::function<void(Scene&)>> changes[] = {
        {"fill", [](Scene& s) { s.image->SetFillAmount(0.4f); }},
        {"picture", [](Scene& s) { s.image->sprite = "lifebar_bg"; }},
        {"colour", [](Scene& s) { s.text->color.g = 0.2f; }},
        {"text", [](Scene& s) { s.text->text = "2.00"; }},
        {"font size", [](Scene& s) { s.text->fontSize = 30; }},
        {"chart point", [](Scene& s) { s.line->points[1].y = 0.5f; }},
        {"moved", [](Scene& s) { s.text->gameObject().transform().SetLocalPosition({12, 60, 0}); }},
        {"hidden", [](Scene& s) { s.image->gameObject().SetActive(false); }},
    };
    for (const auto& [what, change] : changes) {
        Scene s;
        // Both digests are taken after a frame, so the one after the change is compared with a
        // scene that has already run once.
        s.ui.engine.RunFrame();
        const uint64_t first = digest(s.ui);
        EXPECT_EQ(digest(s.ui), first) << "nothing changed";
        change(s);
        s.ui.engine.RunFrame();
        EXPECT_NE(digest(s.ui), first) << what;
    }
    // The same item list is digested twice, so only the language argument can make the difference.
    uikit::UiScene a;
    a.Rect("label", 10, 60, 200, 40).AddComponent<Text>()->text = "OK";
    std::vector<UiDrawItem> items;
    a.ui().CollectDrawList(items);
    EXPECT_NE(UiDrawDigest(items, "en"), UiDrawDigest(items, "ar")) << "texts are drawn by their language";
}

}  // namespace
