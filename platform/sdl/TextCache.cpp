// Text rasterizing with SDL_ttf (HarfBuzz-shaped) and the LRU of text textures.
#include "platform/sdl/TextCache.h"

#include <functional>

namespace sdl {

size_t TextCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.text);
    h ^= (static_cast<size_t>(k.role) << 1) ^ (static_cast<size_t>(k.pixelSize) << 8) ^ (static_cast<size_t>(k.wrapWidth) << 20) ^
         (static_cast<size_t>(k.align) << 40);
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts, size_t capacity)
    : renderer_(renderer), fonts_(fonts), capacity_(capacity < 2 ? 2 : capacity) {}

int TextCache::MeasureWidth(std::string_view text, FontRole role, int pixelSize) {
    TTF_Font* font = fonts_.Get(role, pixelSize);
    if (!font || text.empty()) return 0;
    scratch_.text.assign(text);
    FontLibrary::PrepareShaping(font, scratch_.text);
    int w = 0, h = 0;
    TTF_SizeUTF8(font, scratch_.text.c_str(), &w, &h);
    return w;
}

int TextCache::LineHeight(FontRole role, int pixelSize) {
    TTF_Font* font = fonts_.Get(role, pixelSize);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

TextImage TextCache::Render(const Key& key) {
    TTF_Font* font = fonts_.Get(key.role, key.pixelSize);
    if (!font) return {};
    std::string shaped = key.text;
    FontLibrary::PrepareShaping(font, shaped);
    TTF_SetFontWrappedAlign(font, key.align == LineAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : key.align == LineAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_CENTER);
    const SDL_Color white{255, 255, 255, 255};
    SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(font, shaped.c_str(), white, static_cast<Uint32>(key.wrapWidth)));
    if (!surface) return {};
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    TextImage image{texture.get(), surface->w, surface->h};
    lru_.push_front(key);
    entries_.emplace(key, Entry{std::move(texture), image.w, image.h, lru_.begin()});
    while (entries_.size() > capacity_) {
        entries_.erase(lru_.back());
        lru_.pop_back();
    }
    return image;
}

TextImage TextCache::Get(std::string_view text, FontRole role, int pixelSize, int wrapWidth, LineAlign align) {
    if (text.empty() || pixelSize <= 0) return {};
    // The scratch key keeps its buffer, so a frame of cached texts allocates nothing.
    scratch_.text.assign(text);
    scratch_.role = role;
    scratch_.pixelSize = pixelSize;
    scratch_.wrapWidth = wrapWidth;
    scratch_.align = align;
    if (auto it = entries_.find(scratch_); it != entries_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second.use);
        return {it->second.texture.get(), it->second.w, it->second.h};
    }
    return Render(scratch_);
}

}  // namespace sdl
