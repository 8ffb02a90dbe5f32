// The LRU of text textures over TextLayout, and the sizes of laid-out texts.
#include "platform/sdl/TextCache.h"

#include <functional>

namespace sdl {

namespace {
// Sizes are small; past this many the table starts again rather than keeping an order of use.
constexpr size_t kSizeCapacity = 4096;
}  // namespace

// Collisions cost only time, because the maps compare whole keys with operator==.
size_t TextCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.text);
    h ^= (static_cast<size_t>(k.choice.own) << 1) ^ (static_cast<size_t>(k.choice.han) << 4) ^ (static_cast<size_t>(k.pixelSize) << 8) ^
         (static_cast<size_t>(k.wrapWidth) << 20) ^ (static_cast<size_t>(k.align) << 40);
    return h;
}

// The floor of 2 keeps the image just rendered and the one fetched before it alive through the
// eviction in Render.
TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts, size_t capacity)
    : renderer_(renderer), fonts_(fonts), capacity_(capacity < 2 ? 2 : capacity) {}

void TextCache::SetScratch(std::string_view text, const FontChoice& choice, int pixelSize, int wrapWidth, LineAlign align) {
    // The scratch key keeps its buffer, so a frame of cached texts allocates nothing.
    scratch_.text.assign(text);
    // Measure and Get share this key, so each field must be set on every call; one left over would
    // look up another text's entry.
    scratch_.choice = choice;
    scratch_.pixelSize = pixelSize;
    scratch_.wrapWidth = wrapWidth;
    scratch_.align = align;
}

TextSize TextCache::Measure(std::string_view text, const FontChoice& choice, int pixelSize, int wrapWidth) {
    if (text.empty() || pixelSize <= 0) return {};
    // Alignment does not change the size, so a fixed Left lets all alignments share one entry.
    SetScratch(text, choice, pixelSize, wrapWidth, LineAlign::Left);
    if (auto it = sizes_.find(scratch_); it != sizes_.end()) return it->second;
    const TextBlock block = LayOutText(fonts_, text, choice, pixelSize, wrapWidth);
    if (sizes_.size() >= kSizeCapacity) sizes_.clear();
    return sizes_.emplace(scratch_, TextSize{block.width, block.height}).first->second;
}

int TextCache::LineHeight(FontRole role, int pixelSize) {
    TTF_Font* font = fonts_.Get(role, pixelSize);
    // Without a font the pixel size stands in for the line height.
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

TextImage TextCache::Render(const Key& key) {
    const TextBlock block = LayOutText(fonts_, key.text, key.choice, key.pixelSize, key.wrapWidth);
    SurfacePtr surface = RenderTextBlock(fonts_, block, key.pixelSize, key.align);
    if (!surface) return {};
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    // A failure is not cached, so the next Get tries again.
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // The raw pointer is taken before the texture moves into the entry, which goes on owning it.
    TextImage image{texture.get(), surface->w, surface->h, InkBounds(*surface)};
    lru_.push_front(key);
    entries_.emplace(key, Entry{std::move(texture), image.w, image.h, image.ink, lru_.begin()});
    while (entries_.size() > capacity_) {
        // The key is read from the list's last node, so the map entry must go before that node
        // does.
        entries_.erase(lru_.back());
        lru_.pop_back();
    }
    return image;
}

// The texture belongs to the cache: use it before later calls can evict it, and do not destroy it.
TextImage TextCache::Get(std::string_view text, const FontChoice& choice, int pixelSize, int wrapWidth, LineAlign align) {
    if (text.empty() || pixelSize <= 0) return {};
    SetScratch(text, choice, pixelSize, wrapWidth, align);
    if (auto it = entries_.find(scratch_); it != entries_.end()) {
        // Splicing moves the node without invalidating the iterator kept in the entry.
        lru_.splice(lru_.begin(), lru_, it->second.use);
        return {it->second.texture.get(), it->second.w, it->second.h, it->second.ink};
    }
    return Render(scratch_);
}

}  // namespace sdl
