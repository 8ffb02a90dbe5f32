// The world's draw list: culled and sorted sprites in window pixels, and the overlay.
#include "engine/render/WorldDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/render/LineOverlay.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
// Rebuilds a frame's draw data at each Collect: the camera gives the projection, the registry
// poses the motions and culls, and the sprites left are sorted again with height as an extra key,
// then snapped to pixels. The lists are members that are cleared and refilled, so their storage is
// reused. The sprite and overlay pointers are borrowed from the scene.
constexpr Color kNoCamera = Color::FromBytes(20, 24, 32);
}  // namespace

bool WorldDrawList::Collect(Engine& engine, int width, int height) {
    items_.clear();
    draws_.clear();
    overlay_ = nullptr;
    Camera* cam = Camera::main();
    if (!cam) {
        background_ = kNoCamera;
        return false;
    }
    background_ = cam->backgroundColor;
    const Vec3 c = cam->transform().position();
    projection_ = {cam->PixelsPerUnit(), c.x, c.y, width / 2.0f, height / 2.0f, static_cast<float>(height)};
    // The zero test keeps the first frame from counting as a zoom.
    zooming_ = lastPixelsPerUnit_ != 0 && projection_.ppu != lastPixelsPerUnit_;
    lastPixelsPerUnit_ = projection_.ppu;

    engine.services().sprites->PoseMotions(engine.clock().time());
    engine.services().sprites->Visible(cam->ViewRect(), visible_);
    for (size_t i = 0; i < visible_.size(); ++i) {
        SpriteRenderer* s = visible_[i];
        const Vec3 pos = s->WorldPosition();
        items_.push_back({s->sortingOrder, pos.z, pos.y, static_cast<uint32_t>(i), s});
    }
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        if (a.y != b.y) return a.y > b.y;
        // std::sort is not stable, so the rank is what keeps full ties in the registry's order.
        return a.rank < b.rank;
    });
    const WorldProjection& p = projection_;
    for (const Item& item : items_) {
        const Rect r = item.sprite->WorldRect();
        // With tile edges at 10.4, 20.6 and 30.8, two neighbours span 10 to 21 and 21 to 31,
        // sharing an edge.
        const int x0 = static_cast<int>(std::lround(p.X(r.x))), x1 = static_cast<int>(std::lround(p.X(r.x + r.width)));
        const int y0 = static_cast<int>(std::lround(p.Y(r.y + r.height))), y1 = static_cast<int>(std::lround(p.Y(r.y)));
        // A sprite whose opposite edges round to the same pixel is dropped, such as 10.6 and 11.4,
        // both 11.
        if (x1 <= x0 || y1 <= y0) continue;
        draws_.push_back({item.sprite, x0, y0, x1 - x0, y1 - y0});
    }
    if (const auto* lines = cam->gameObject().GetComponent<LineOverlay>(); lines && lines->visible && lines->isActiveAndEnabled()) {
        overlay_ = lines;
    }
    return true;
}

}  // namespace engine
