// Every window shape: the HUD and each panel of the game, drawn by the window's own UI renderer on
// a software surface at window sizes from a small phone's up, some with a status bar and a
// gesture bar over the screen's edges. No control may leave the safe area or lie on another of
// its layer, every button takes a finger (a touch area of at least 44 × 44 points, clear of every
// other button's), no text may be drawn (after wrapping and shrinking to fit) smaller than 12
// pixels, and a panel opened as a player opens it lies clear of every control left shown around it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/sim/SimSession.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/WorldPinned.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/UiRenderer.h"

namespace {

constexpr float kMinTextPixels = 12;

struct WindowSize {
    int w, h;
    float top = 0, bottom = 0;  // pixels the status bar and the gesture bar take
};

std::string Name(const engine::GameObject& g) {
    std::string path = g.name();
    for (const engine::Transform* t = g.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

bool Under(const engine::GameObject& g, const engine::GameObject& root) {
    for (const engine::Transform* t = &g.transform(); t; t = t->parent()) {
        if (&t->gameObject() == &root) return true;
    }
    return false;
}

// A control a player reads or presses: a button's own face, or a text that is no button's label.
// A marker pinned to the map is part of the map, which lies under the whole screen and under every
// panel: where the camera puts it is no one's layout (a wide window shows the next islands' at its edges).
bool IsControl(const engine::UiDrawItem& item) {
    if (game::WorldPinned::MovesWithTheMap(item.graphic->gameObject())) return false;
    engine::GameObject& g = const_cast<engine::GameObject&>(item.graphic->gameObject());
    if (g.GetComponent<engine::Button>()) return item.graphic == g.GetComponent<engine::Graphic>();
    const auto* text = dynamic_cast<const engine::Text*>(item.graphic);
    return text && !text->drawnText().empty() && !engine::UiSystem::ButtonOf(g);
}

float OverlapArea(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

class LayoutShapes : public ::testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        const WindowSize size = GetParam();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        std::string error;
        ASSERT_TRUE(fonts_.Find(error)) << error;
        app::GameOptions options;
        options.persistent = false;
        sprites_ = std::make_unique<sdl::SpriteCache>(renderer_, options.assetsFolder / "sprites");
        texts_ = std::make_unique<sdl::TextCache>(renderer_, fonts_);
        ui_ = std::make_unique<sdl::UiRenderer>(renderer_, *sprites_, fonts_, *texts_);
        session_ = std::make_unique<app::SimSession>(options);
        ASSERT_TRUE(session_->Start(error)) << error;
        Send(R"({"cmd":"screen","size":[)" + std::to_string(size.w) + "," + std::to_string(size.h) +
             R"(],"top":)" + std::to_string(size.top) + R"(,"bottom":)" + std::to_string(size.bottom) + "}");
        Send(R"({"cmd":"frames","n":5})");
        Send(R"({"cmd":"set","field":"money","value":1e12})");
        Send(R"({"cmd":"frames","n":5})");
    }
    void TearDown() override {
        session_.reset();
        ui_.reset();
        texts_.reset();
        sprites_.reset();
        fonts_ = {};
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        TTF_Quit();
        SDL_Quit();
    }

    engine::Engine& engine() { return session_->host().engine(); }
    void Send(const std::string& line) { session_->HandleLine(line, ++line_); }
    void Press(const std::string& id) {
        const std::string answer = session_->HandleLine(R"({"cmd":"press","id":")" + id + "\"}", ++line_);
        ASSERT_NE(answer.find("\"ok\":true"), std::string::npos) << id << ": " << answer;
        Send(R"({"cmd":"frames","n":30})");  // panels slide and pop in a quarter of a second
    }

    // Draws the interface; the items of the draw list and the texts as drawn.
    void Draw() {
        const WindowSize size = GetParam();
        ui_->Draw(engine(), size.w, size.h);
        engine().services().ui->CollectDrawList(items_);
    }

    // Every drawn text under `root` (everything when null) is at least 12 pixels high.
    void ExpectReadable(const engine::GameObject* root, const std::string& layer) {
        for (const sdl::UiRenderer::DrawnText& d : ui_->drawnTexts()) {
            const engine::GameObject& g = d.text->gameObject();
            if (root && !Under(g, *root)) continue;
            if (!OnScreen(d.text->rect()->ScreenRect())) continue;
            EXPECT_GE(d.pixelSize, kMinTextPixels) << layer << ": \"" << d.text->drawnText() << "\" (" << Name(g) << ")";
        }
    }

    bool OnScreen(const engine::Rect& r) const {
        const WindowSize size = GetParam();
        return OverlapArea(r, {0, 0, float(size.w), float(size.h)}) > 0;
    }

    // The controls of one layer stay in the safe area and clear of each other, and each button's
    // touch area is a finger wide and clear of every other button's. A list's items on other
    // pages wait wholly below the screen and are no one's to see.
    void ExpectLaidOut(const engine::GameObject* root, const std::string& layer) {
        const engine::Screen& screen = *engine().services().screen;
        const engine::Rect safe = screen.SafeRect();
        const float finger = engine::UiSystem::kMinTouchPoints * screen.pixelsPerPoint;
        std::vector<const engine::UiDrawItem*> controls;
        for (const engine::UiDrawItem& item : items_) {
            if (root && !Under(item.graphic->gameObject(), *root)) continue;
            if (IsControl(item) && OnScreen(item.screenRect)) controls.push_back(&item);
        }
        const auto touchOf = [&](const engine::UiDrawItem& item) {
            return engine::UiSystem::TouchArea(item.screenRect, screen);
        };
        const auto isButton = [](const engine::UiDrawItem& item) {
            return item.graphic->gameObject().GetComponent<engine::Button>() != nullptr;
        };
        for (size_t i = 0; i < controls.size(); ++i) {
            const engine::Rect& r = controls[i]->screenRect;
            const engine::GameObject& a = controls[i]->graphic->gameObject();
            EXPECT_TRUE(r.x >= safe.x - 0.5f && r.y >= safe.y - 0.5f && r.x + r.width <= safe.x + safe.width + 0.5f &&
                        r.y + r.height <= safe.y + safe.height + 0.5f)
                << layer << ": " << Name(a) << " leaves the safe area";
            if (isButton(*controls[i])) {
                const engine::Rect t = touchOf(*controls[i]);
                EXPECT_TRUE(t.width >= finger - 0.01f && t.height >= finger - 0.01f)
                    << layer << ": " << Name(a) << " takes a touch over only " << t.width << " x " << t.height;
            }
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const engine::GameObject& b = controls[j]->graphic->gameObject();
                if (Under(a, b) || Under(b, a)) continue;
                EXPECT_LE(OverlapArea(r, controls[j]->screenRect), 1.0f) << layer << ": " << Name(a) << " on " << Name(b);
                if (isButton(*controls[i]) && isButton(*controls[j])) {
                    EXPECT_LE(OverlapArea(touchOf(*controls[i]), touchOf(*controls[j])), 1.0f)
                        << layer << ": the touch areas of " << Name(a) << " and " << Name(b) << " overlap";
                }
            }
        }
    }

    // The panel opened last lies clear of every control drawn outside it.
    void ExpectClearOfTheRest(const std::string& panelId) {
        engine::GameObject* panel = engine().services().ui->ids().Find(panelId);
        ASSERT_NE(panel, nullptr) << panelId;
        const engine::Rect box = panel->GetComponent<engine::UiRect>()->ScreenRect();
        for (const engine::UiDrawItem& item : items_) {
            const engine::GameObject& g = item.graphic->gameObject();
            if (Under(g, *panel) || !IsControl(item)) continue;
            EXPECT_LE(OverlapArea(box, item.screenRect), 1.0f) << panelId << " lies on " << Name(g);
        }
    }

    // Every panel of the scene, shown on its own with the panels around it.
    std::vector<engine::Animator*> Panels() {
        std::vector<engine::Animator*> out;
        for (engine::Canvas* c : engine().services().ui->canvases()) Collect(c->transform(), out);
        return out;
    }
    static void Collect(const engine::Transform& t, std::vector<engine::Animator*>& out) {
        if (auto* a = t.gameObject().GetComponent<engine::Animator>(); a && a->isPanel() && t.gameObject().GetComponent<engine::UiRect>()) {
            out.push_back(a);
        }
        for (const engine::Transform* child : t.children()) Collect(*child, out);
    }

    std::unique_ptr<app::SimSession> session_;
    int line_ = 0;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    sdl::FontLibrary fonts_;
    std::unique_ptr<sdl::SpriteCache> sprites_;
    std::unique_ptr<sdl::TextCache> texts_;
    std::unique_ptr<sdl::UiRenderer> ui_;
    std::vector<engine::UiDrawItem> items_;
};

TEST_P(LayoutShapes, TheHudAtRest) {
    Draw();
    ExpectReadable(nullptr, "HUD");
    ExpectLaidOut(nullptr, "HUD");
}

// Each panel forced open over the scene: its own controls and texts.
TEST_P(LayoutShapes, EveryPanelOnItsOwn) {
    for (engine::Animator* panel : Panels()) {
        engine::GameObject& root = panel->gameObject();
        std::vector<std::pair<engine::GameObject*, bool>> activity;
        for (engine::Transform* t = &root.transform(); t; t = t->parent()) {
            engine::GameObject& g = t->gameObject();
            activity.emplace_back(&g, g.activeSelf());
            g.SetActive(true);
            if (auto* a = g.GetComponent<engine::Animator>(); a && a->isPanel() && !a->panelShown()) a->SetTrigger("Show");
        }
        Send(R"({"cmd":"frames","n":30})");
        Draw();
        ExpectReadable(&root, Name(root));
        ExpectLaidOut(&root, Name(root));
        for (auto& [g, active] : activity) {
            if (auto* a = g->GetComponent<engine::Animator>(); a && a->isPanel()) a->SetTrigger("Hide");
            g->SetActive(active);
        }
        Send(R"({"cmd":"frames","n":30})");
    }
}

// The panels a player opens from the HUD and from the more panel, as a player opens them.
TEST_P(LayoutShapes, OpenedPanelsLieClearOfTheHud) {
    struct Flow {
        std::vector<std::string> presses;
        const char* panel;
    } flows[] = {
        {{"GUI.BuildMode"}, "GUI.buildingsList_Panel"},
        {{"GUI.UpgradePanel"}, "GUI.upgradePanel"},
        {{"GUI.ResearchPanel"}, "GUI.researchPanel"},
        {{"GUI.StatsPanel"}, "GUI.statsPanel"},
        {{"GUI.HelpPanel"}, "GUI.helpPanel"},
        {{"GUI.MorePanel"}, "GUI.morePanel"},
        {{"GUI.MorePanel", "GUI.ContactButton"}, "GUI.contactPanel"},
        {{"GUI.MorePanel", "GUI.PrestigePanelShow"}, "GUI.prestigePanel"},
        {{"GUI.MorePanel", "SettingsPanel.ShowPanel"}, "SettingsPanel.settingsPanel"},
        {{"GUI.MorePanel", "SocialPlatforms.ShowAchivementsUI"}, "SocialPlatforms.achievementsPanel"},
    };
    for (const Flow& flow : flows) {
        for (const std::string& id : flow.presses) Press(id);
        Draw();
        ExpectClearOfTheRest(flow.panel);
        // Back closes one panel at a time; waiting past the double-press time keeps the game open.
        for (int i = 0; i < 2; ++i) {
            Send(R"({"cmd":"key","key":"back"})");
            Send(R"({"cmd":"frames","n":150})");
        }
    }
}

std::string SizeName(const ::testing::TestParamInfo<WindowSize>& info) {
    const WindowSize& s = info.param;
    std::string name = std::to_string(s.w) + "x" + std::to_string(s.h);
    if (s.top > 0 || s.bottom > 0) name += "_bars" + std::to_string(int(s.top)) + "_" + std::to_string(int(s.bottom));
    return name;
}

// The phones: a small one without bars over its picture, a tall one with a notch and a gesture
// bar, a tablet with a status bar; then windows of a desktop.
INSTANTIATE_TEST_SUITE_P(WindowSizes, LayoutShapes,
                         ::testing::Values(WindowSize{360, 640}, WindowSize{412, 915, 48, 34},
                                           WindowSize{800, 1280, 24, 0}, WindowSize{540, 960},
                                           WindowSize{1080, 1920}, WindowSize{915, 412}, WindowSize{1280, 720},
                                           WindowSize{1920, 1080}),
                         SizeName);

}  // namespace
