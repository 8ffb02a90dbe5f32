// What each kind of graphic is drawn from, mixed into one digest.
#include "engine/ui/UiDrawDigest.h"

#include "engine/core/Digest.h"
#include "engine/ui/Image.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

// Folds a UI draw list into one number by chaining values in list order. UiDrawDigest starts from
// the item count and language, adds each item's placement and state, then passes its graphic to
// MixGraphic, which adds the colour and the fields of its concrete type. Graphic addresses are
// mixed in, so digests compare only within one run.
uint64_t MixGraphic(uint64_t d, const Graphic& g) {
    d = MixDigest(MixDigest(MixDigest(MixDigest(d, g.color.r), g.color.g), g.color.b), g.color.a);
    if (const auto* image = dynamic_cast<const Image*>(&g)) {
        d = MixDigest(MixDigest(d, image->sprite), image->fillAmount);
        // Doubling the method leaves the lowest bit for the flag: Vertical with preserveAspect
        // gives 5.
        return MixDigest(d, uint64_t{static_cast<unsigned>(image->fillMethod) * 2u + (image->preserveAspect ? 1u : 0u)});
    }
    if (const auto* text = dynamic_cast<const Text*>(&g)) {
        // Uses the drawn text, so each step of a count-up changes the digest while `text` stays
        // put.
        d = MixDigest(MixDigest(MixDigest(d, text->drawnText()), text->font), text->material);
        return MixDigest(MixDigest(d, text->fontSize), uint64_t{static_cast<unsigned>(text->alignment) * 2u + (text->bold ? 1u : 0u)});
    }
    if (const auto* line = dynamic_cast<const Polyline*>(&g)) {
        d = MixDigest(MixDigest(d, line->thickness), uint64_t{line->points.size()});
        for (const Vec2 p : line->points) d = MixDigest(MixDigest(d, p.x), p.y);
    }
    return d;
}

}  // namespace

uint64_t UiDrawDigest(const std::vector<UiDrawItem>& items, std::string_view language) {
    uint64_t d = MixDigest(uint64_t{items.size()}, language);
    for (const UiDrawItem& item : items) {
        d = MixDigest(d, uint64_t{reinterpret_cast<uintptr_t>(item.graphic)});
        const Rect& r = item.screenRect;
        for (const float v : {r.x, r.y, r.width, r.height, item.alpha, item.rotation, item.PixelsPerUnit()}) d = MixDigest(d, v);
        d = MixDigest(d, uint64_t{(item.pressed ? 1u : 0u) | (item.dimmed ? 2u : 0u)});
        // The pivot of a turned picture.
        if (item.rect) d = MixDigest(MixDigest(d, item.rect->pivot.x), item.rect->pivot.y);
        // An item without a graphic still counts through its address of null and its placement.
        if (item.graphic) d = MixGraphic(d, *item.graphic);
    }
    return d;
}

}  // namespace engine
