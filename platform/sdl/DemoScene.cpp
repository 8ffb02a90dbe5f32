// The demo scene's map, camera, grid overlay and HUD.
#include "platform/sdl/DemoScene.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/TouchCameraController.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/render/LineOverlay.h"
#include "engine/render/SpriteMotion.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace sdl {

namespace {

using engine::Vec2;
using engine::Vec3;

// Builds a fixed scene by arithmetic on tile coordinates, so the same options place the same
// sprites each time. BuildDemoScene makes the camera object first, because the grid overlay and
// the optional Motion live on it; Map then lays out the world and Hud adds the controls. While the
// map is built, WorkingParts hands rotors and smoke to Motion, which later poses them from game
// time. HUD and world meet in the BUILD button, whose handler flips the grid and sends the panel
// the matching trigger.
constexpr int kMin = -60, kMax = 59;
const std::array<const char*, 12> kBuildings = {"coalplant", "generator1", "office1", "windplant", "solarplant", "gasplant",
                                                "nuclearreactor", "generator2", "office3", "researchcenter", "battery", "fusionreactor"};

// Tile x spans 32x - 32 to 32x, so tile edges fall on multiples of 32: tile 0 is centred at -16
// and tile 1 at 16.
Vec3 TileCentre(int x, int y) { return {32.0f * x - 16, 32.0f * y - 16, 0}; }

// The position is set before the sprite is marked still; callers use the returned reference to
// change only its size, angle or colour afterwards.
engine::SpriteRenderer& Sprite(engine::Engine& e, const std::string& sprite, Vec3 at, int order, engine::Color tint = engine::kWhite) {
    auto* s = e.CreateObject(sprite).AddComponent<engine::SpriteRenderer>();
    s->sprite = sprite;
    s->sortingOrder = order;
    s->color = tint;
    s->transform().SetPosition(at);
    e.services().sprites->MarkStill(s);  // the map never moves
    return *s;
}

// Turns the rotors and pulses the smoke from game time, as the game's plants do (in place: the
// sprites are still ones, kept by place).
class Motion : public engine::Component, public engine::SpriteMotion {
public:
    // Borrowed pointers, filled by WorkingParts in map order. The sprites must outlive this
    // component's use of them, and an entry's index sets its phase in Pose.
    std::vector<engine::SpriteRenderer*> rotors, smoke;

    void OnEnable() override { engine().services().sprites->AddMotion(this); }
    void OnDisable() override { engine().services().sprites->RemoveMotion(this); }
    // Each pose is computed from absolute time, not from the previous pose, so skipped or uneven
    // frames cause no drift.
    void Pose(double gameTime) override {
        const auto t = static_cast<float>(gameTime);
        // One turn takes 3 seconds, and the index staggers rotors by 10 degrees. At t = 4, rotor 3
        // gets -480 - 30 = -510, which fmod brings to -150.
        for (size_t i = 0; i < rotors.size(); ++i) rotors[i]->angle = std::fmod(-120.0f * t - 10.0f * static_cast<float>(i % 12), 360.0f);
        for (size_t i = 0; i < smoke.size(); ++i) {
            // Alpha swings between 0.3 and 1, so smoke never vanishes entirely; the index shifts
            // the phase so that neighbours in the list do not pulse together.
            smoke[i]->color.a = 0.65f + 0.35f * std::sin(3 * t + static_cast<float>(i % 7));
        }
    }
};

// What the game adds to a building that works: a turning rotor, smoke, or a glow behind it
// (a still picture of the motion unless `motion`, at the cost of drawing it).
void WorkingParts(engine::Engine& e, std::string_view building, Vec3 at, int x, int y, Motion* motion) {
    if (building == "windplant") {
        engine::SpriteRenderer& rotor = Sprite(e, "windplant_rotor", {at.x, at.y + 5, 0}, 3);
        // The remainder keeps its sign, so tiles at negative coordinates may start at a positive
        // angle: x = -1, y = 0 gives 70 degrees. With a Motion, Pose replaces this angle.
        rotor.angle = -10.0f * static_cast<float>((x * 7 + y * 3) % 12);
        if (motion) motion->rotors.push_back(&rotor);
    } else if (building == "coalplant" || building == "gasplant") {
        engine::SpriteRenderer& smoke = Sprite(e, "fx_smoke", {at.x + 5, at.y + 12, 0}, 3);
        smoke.size = {14, 14};
        if (motion) motion->smoke.push_back(&smoke);
    } else if (building != "office1" && building != "office3" && building != "researchcenter" && building != "battery") {
        // The generators, the solar plant and both reactors end up here. Order 1 puts the glow
        // under the building's 2, and 38 units lets it show past the 32-unit tile.
        Sprite(e, "fx_glow", at, 1, {1, 0.55f, 0.2f, 0.6f}).size = {38, 38};
    }
}

void Map(engine::Engine& e, bool everyTile, Motion* motion) {
    // The farthest tile centre is about 86 tiles from the origin, so a radius of 200 makes every
    // tile count as inland.
    const int r = everyTile ? 200 : 9;
    for (int y = kMin; y <= kMax; ++y) {
        for (int x = kMin; x <= kMax; ++x) {
            // Distance in tiles from the world origin to the tile's centre; the 0.5 matches the
            // half-tile shift in TileCentre.
            const float d = std::hypot(static_cast<float>(x) - 0.5f, static_cast<float>(y) - 0.5f);
            const Vec3 at = TileCentre(x, y);
            if (!everyTile && d > r + 1.5f) {
                // Sea is laid only in a patch around the island; beyond it no sprite is made and
                // the camera's background colour shows.
                if (std::abs(x) <= 24 && std::abs(y) <= 30) Sprite(e, (x * 7 + y * 3) % 5 == 0 ? "sea_1" : "sea_0", at, 0);
                continue;
            }
            Sprite(e, d > r ? "sand" : "grass", at, 0);
            const bool built = everyTile || ((x * 5 + y * 3) % 4 == 0 && d < r - 1);
            if (built && d <= r) {
                // The mask clears the sign bit so the index cannot be negative: x = -1, y = -1
                // gives -48, masked to 2147483600, remainder 8, "office3".
                const size_t kind = static_cast<size_t>((x * 31 + y * 17) & 0x7fffffff) % kBuildings.size();
                // Every seventh plant has worn out: drawn tinted, as the game shows an expired plant.
                const bool expired = (x * 13 + y * 7) % 7 == 0;
                const bool turbine = std::string_view(kBuildings[kind]) == "windplant";
                Sprite(e, turbine ? "windplant_tower" : kBuildings[kind], at, 2,
                       expired ? engine::Color{0.55f, 0.55f, 0.6f, 1} : engine::kWhite);
                // A worn-out plant loses its smoke or glow, but a turbine keeps its rotor, since
                // its base sprite is only the tower.
                if (!expired || turbine) WorkingParts(e, kBuildings[kind], at, x, y, motion);
            } else if (!everyTile && d < r && (x + y * 2) % 9 == 0) {
                Sprite(e, (x + y) % 2 ? "tree_0" : "mountain_0", at, 1);
            }
        }
    }
}

// Where the anchors span the parent, size is added to the parent's extent, so a negative value is
// a margin: the top bar's -48 leaves 24 at each side.
engine::GameObject& UiNode(engine::Engine& e, const std::string& name, engine::GameObject& parent, Vec2 anchorMin, Vec2 anchorMax,
                           Vec2 pivot, Vec2 position, Vec2 size) {
    engine::GameObject& g = e.CreateObject(name, &parent);
    auto* rect = g.AddComponent<engine::UiRect>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return g;
}

engine::Text* Label(engine::Engine& e, engine::GameObject& parent, const std::string& text, float size, engine::TextAlign align,
                    Vec2 position = {}, Vec2 box = {0, 0}) {
    engine::GameObject& g = UiNode(e, "Text", parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, position, box);
    auto* t = g.AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = align;
    return t;
}

void Hud(engine::Engine& e, engine::LineOverlay& grid) {
    engine::GameObject& root = e.CreateObject("HUD");
    root.AddComponent<engine::UiRect>();
    root.AddComponent<engine::Canvas>();

    // The resource bar along the top.
    engine::GameObject& top = UiNode(e, "TopBar", root, {0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-48, 150});
    top.AddComponent<engine::Image>()->sprite = "panel_dark";
    engine::GameObject& coin = UiNode(e, "Coin", top, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {28, 0}, {96, 96});
    coin.AddComponent<engine::Image>()->sprite = "icon_money";
    Label(e, top, "1.23M", 64, engine::TextAlign::MiddleLeft, {150, 22}, {-170, -60})->color = engine::Color::FromBytes(255, 210, 63);
    Label(e, top, "+4.56K/s", 38, engine::TextAlign::MiddleLeft, {150, -34}, {-170, -90})->color = engine::Color::FromBytes(168, 245, 184);
    engine::GameObject& bar = UiNode(e, "PowerBar", top, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-36, 0}, {380, 48});
    bar.AddComponent<engine::Image>()->sprite = "lifebar_bg";
    // Same rectangle as the bar; the fill amount sets how much of the image shows, so the node
    // itself is not resized.
    engine::GameObject& fill = UiNode(e, "Fill", bar, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* fillImage = fill.AddComponent<engine::Image>();
    fillImage->sprite = "lifebar_fill";
    fillImage->fillMethod = engine::FillMethod::Horizontal;
    fillImage->SetFillAmount(0.62f);

    // The build panel slides up from the bottom while build mode is on.
    engine::GameObject& panel = UiNode(e, "BuildPanel", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 190}, {-48, 300});
    panel.AddComponent<engine::Image>()->sprite = "panel_light";
    panel.AddComponent<engine::Animator>()->MakePanel(false, engine::PanelMotion::SlideUp, 0.3f);
    Label(e, panel, "TAP A FREE TILE TO PLACE A COAL BURNER", 44, engine::TextAlign::MiddleCenter, {0, 0}, {-60, -40})->color =
        engine::Color::FromBytes(43, 49, 64);

    // Spans 40 to 170 above the bottom edge, leaving a gap of 20 below the build panel, which
    // starts at 190.
    engine::GameObject& build = UiNode(e, "BuildButton", root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {440, 130});
    build.AddComponent<engine::Image>()->sprite = "button_green";
    auto* button = build.AddComponent<engine::Button>();
    Label(e, build, "BUILD", 60, engine::TextAlign::MiddleCenter, {0, 4}, {-40, -20});
    e.services().ui->ids().Register("Demo.BuildMode", build);
    // The handler holds Refs and checks both before use, because the grid belongs to the camera
    // object and may not live as long as the button.
    engine::Ref<engine::Animator> panelAnim(panel.GetComponent<engine::Animator>());
    engine::Ref<engine::LineOverlay> gridRef(&grid);
    button->onClick.AddListener(build, [panelAnim, gridRef] {
        engine::LineOverlay* g = gridRef.get();
        if (!g || !panelAnim) return;
        // Grid visibility is the only record of build mode; the panel's trigger is derived from
        // the new value, so each press sends both the same way.
        g->visible = !g->visible;
        panelAnim->SetTrigger(g->visible ? "Show" : "Hide");
    });
}

}  // namespace

void BuildDemoScene(engine::Engine& e, const DemoOptions& options) {
    e.Batch([&] {
        engine::GameObject& camObject = e.CreateObject("Main Camera");
        camObject.SetTag("MainCamera");
        camObject.transform().SetPosition({0, 0, -10});
        auto* cam = camObject.AddComponent<engine::Camera>();
        cam->orthographicSize = options.orthographicSize;
        cam->backgroundColor = engine::Color::FromBytes(36, 112, 192);
        auto* controller = camObject.AddComponent<engine::TouchCameraController>();
        controller->bounds = {-1600, -1600, 3200, 3200};
        controller->minOrthographicSize = 160;
        controller->maxOrthographicSize = 700;
        auto* grid = camObject.AddComponent<engine::LineOverlay>();
        // Starting at -1600, which is -50 tiles, in steps of 32 keeps the lines on tile edges.
        for (int y = -1600; y < 1800; y += 32) grid->segments.push_back({{-1600, static_cast<float>(y)}, {1600, static_cast<float>(y)}});
        for (int x = -1600; x < 1600; x += 32) grid->segments.push_back({{static_cast<float>(x), -1600}, {static_cast<float>(x), 1800}});
        // Without a Motion, Map still creates rotors and smoke, which keep their starting angle
        // and colour.
        Map(e, options.everyTileBuilt, options.moving ? camObject.AddComponent<Motion>() : nullptr);
        Hud(e, *grid);
    });
}

}  // namespace sdl
