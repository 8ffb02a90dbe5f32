// Rendered texts kept as white textures (the colour is applied when drawn), keyed by text,
// faces, pixel size, wrap width and alignment; the least recently used go past the capacity.
// Sizes of laid-out texts are kept too, so fitting a text to its box draws it once.
#pragma once

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TextLayout.h"

namespace sdl {

struct TextImage {
    SDL_Texture* texture = nullptr;  // null for an empty text or no font
    int w = 0, h = 0;
    SDL_Rect ink{};  // where the letters are within the w × h image
};

struct TextSize {
    int w = 0, h = 0;
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts, size_t capacity = 384);

    // wrapWidth 0 keeps the text on its lines; otherwise lines wrap at that many pixels.
    TextImage Get(std::string_view text, const FontChoice& choice, int pixelSize, int wrapWidth, LineAlign align);
    // The size the text takes, without rendering it.
    TextSize Measure(std::string_view text, const FontChoice& choice, int pixelSize, int wrapWidth);
    int MeasureWidth(std::string_view text, const FontChoice& choice, int pixelSize) { return Measure(text, choice, pixelSize, 0).w; }
    int LineHeight(FontRole role, int pixelSize);

    size_t size() const { return entries_.size(); }

private:
    struct Key {
        std::string text;
        FontChoice choice;
        int pixelSize, wrapWidth;
        LineAlign align;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        TexturePtr texture;
        int w, h;
        SDL_Rect ink;
        std::list<Key>::iterator use;
    };

    TextImage Render(const Key& key);
    void SetScratch(std::string_view text, const FontChoice& choice, int pixelSize, int wrapWidth, LineAlign align);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    size_t capacity_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::list<Key> lru_;
    std::unordered_map<Key, TextSize, KeyHash> sizes_;
    Key scratch_{};
};

}  // namespace sdl
