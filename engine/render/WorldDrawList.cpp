// The world's draw list: culled and sorted sprites in window pixels, and the overlay.
#include "engine/render/WorldDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Digest.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/render/LineOverlay.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// Turns the main camera's view into sorted, pixel-snapped sprite rectangles and the digests that
// let two frames be compared. Collect poses and culls through the sprite registry, sorts the
// result as items, projects each one and gives it a look from LookOf; view, overlay and looks are
// then chained into the digests. The lists are members refilled by each Collect, so what the
// accessors return lasts only until the next call. Sprite and overlay addresses are mixed in, so
// digests compare only within one run.
constexpr Color kNoCamera = Color::FromBytes(20, 24, 32);
constexpr uint64_t kDigestSeed = 14695981039346656037ull;

uint64_t MixColor(uint64_t d, const Color& c) { return MixDigest(MixDigest(MixDigest(MixDigest(d, c.r), c.g), c.b), c.a); }

uint64_t LookOf(const SpriteRenderer& s, int x, int y, int w, int h) {
    uint64_t d = MixDigest(kDigestSeed, uint64_t{reinterpret_cast<uintptr_t>(&s)});
    d = MixDigest(d, uint64_t{reinterpret_cast<uintptr_t>(&s.sprite.str())});
    d = MixColor(d, s.color);
    d = MixDigest(MixDigest(d, s.angle), uint64_t{(s.flipX ? 1u : 0u) | (s.flipY ? 2u : 0u)});
    d = MixDigest(MixDigest(d, s.pivot.x), s.pivot.y);
    // Four 16-bit fields, x lowest. Narrowing to uint16_t first keeps a negative coordinate's sign
    // bits out of its neighbours: x -1, y 2, w 3, h 4 give 0x000400030002FFFF.
    const uint64_t place = static_cast<uint64_t>(static_cast<uint16_t>(x)) | static_cast<uint64_t>(static_cast<uint16_t>(y)) << 16 |
                           static_cast<uint64_t>(static_cast<uint16_t>(w)) << 32 | static_cast<uint64_t>(static_cast<uint16_t>(h)) << 48;
    return MixDigest(d, place);
}

}  // namespace

bool WorldDrawList::Collect(Engine& engine, int width, int height) {
    items_.clear();
    draws_.clear();
    overlay_ = nullptr;
    Camera* cam = Camera::main();
    if (!cam) {
        background_ = kNoCamera;
        digest_ = viewDigest_ = MixColor(kDigestSeed, background_);
        return false;
    }
    background_ = cam->backgroundColor;
    const Vec3 c = cam->transform().position();
    projection_ = {cam->PixelsPerUnit(), c.x, c.y, width / 2.0f, height / 2.0f, static_cast<float>(height)};
    // Zero marks that no frame has had a camera yet, so the first one never counts as a zoom.
    zooming_ = lastPixelsPerUnit_ != 0 && projection_.ppu != lastPixelsPerUnit_;
    lastPixelsPerUnit_ = projection_.ppu;

    // Must come before the cull and the position reads below, which work from the poses set here.
    engine.services().sprites->PoseMotions(engine.clock().time());
    engine.services().sprites->Visible(cam->ViewRect(), visible_);
    for (size_t i = 0; i < visible_.size(); ++i) {
        SpriteRenderer* s = visible_[i];
        const Vec3 pos = s->WorldPosition();
        items_.push_back({s->sortingOrder, pos.z, pos.y, static_cast<uint32_t>(i), s});
    }
    // std::sort is not stable; rank settles full ties, so equal sprites cannot swap between frames
    // and change the digest.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        if (a.y != b.y) return a.y > b.y;
        return a.rank < b.rank;
    });
    const WorldProjection& p = projection_;
    for (const Item& item : items_) {
        const Rect r = item.sprite->WorldRect();
        // Rounding edges, not sizes: a tile from 10.4 to 20.6 covers 10 to 21, and its neighbour
        // starting at 20.6 also starts at 21.
        const int x0 = static_cast<int>(std::lround(p.X(r.x))), x1 = static_cast<int>(std::lround(p.X(r.x + r.width)));
        // World y grows up, so the rectangle's upper edge gives the smaller window y.
        const int y0 = static_cast<int>(std::lround(p.Y(r.y + r.height))), y1 = static_cast<int>(std::lround(p.Y(r.y)));
        // A sprite whose edges round to the same pixel, such as 10.1 and 10.4, covers nothing and
        // is left out.
        if (x1 <= x0 || y1 <= y0) continue;
        draws_.push_back({item.sprite, x0, y0, x1 - x0, y1 - y0, LookOf(*item.sprite, x0, y0, x1 - x0, y1 - y0)});
    }
    if (const auto* lines = cam->gameObject().GetComponent<LineOverlay>(); lines && lines->visible && lines->isActiveAndEnabled()) {
        overlay_ = lines;
    }
    viewDigest_ = MixColor(kDigestSeed, background_);
    for (const float v : {p.ppu, p.cx, p.cy, p.halfW, p.halfH, p.height}) viewDigest_ = MixDigest(viewDigest_, v);
    digest_ = MixDigest(viewDigest_, overlayLook());
    for (const WorldSpriteDraw& draw : draws_) digest_ = MixDigest(digest_, draw.look);
    return true;
}

uint64_t WorldDrawList::overlayLook() const {
    // The game sets a grid's lines once; its tint and their number say what is drawn.
    return overlay_ ? MixDigest(MixColor(MixDigest(kDigestSeed, uint64_t{reinterpret_cast<uintptr_t>(overlay_)}), overlay_->color),
                                   uint64_t{overlay_->segments.size()})
                    : 0;
}

}  // namespace engine
